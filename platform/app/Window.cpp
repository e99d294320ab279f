/*
 * Opens an SDL window and renderer, starts a session in it and drives the engine in fixed steps
 * until the player, the session or a replay ends the run. A pass of the loop empties SDL's event
 * queue into WindowEvents, adds the measured time to an accumulator and runs an engine frame for
 * each whole step in it. The replay hook is called before and after a frame, and a scene that
 * fails to load is dealt with between frames. Set-up failures, failed replays and a scene that
 * cannot be replaced come back as the exit code.
 */
#include "platform/app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/app/Replay.h"
#include "platform/app/Session.h"
#include "platform/app/WindowEvents.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"

namespace kp {

namespace {

std::string PicturesPath() {
  std::string dir;
  if (const char* x = std::getenv("XDG_PICTURES_DIR"))
    dir = x;
  else if (const char* home = std::getenv("HOME"))
    dir = std::string(home) + "/Pictures";
  else
    dir = ".";
  // With an error code this does not throw; the path comes back even when the directory could not
  // be made.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  return dir + "/kobbin-plane-" + stamp + ".png";
}

// This binary as a shell word, so that the hint can be pasted as it stands.
std::string ThisProgram() {
  std::error_code ec;
  std::string path = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec || path.empty()) return "kobbin-plane";
  // A path of these characters alone means the same to a shell without quotes.
  if (path.find_first_not_of(
          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") ==
      std::string::npos)
    return path;
  // Inside single quotes only the quote itself is special: it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Seconds on the system's monotonic clock, the one start-up measurements compare against.
double MonotonicSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int RunWindow(const RunOptions& o) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::string self = ThisProgram();
    std::fprintf(stderr,
                 "kobbin-plane: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                 "  Run it headless:  %s --headless --frames 600 --screenshot 600:shot.png\n"
                 "  or under Xvfb:    xvfb-run -a -s '-screen 0 540x960x24' %s\n",
                 self.c_str(), self.c_str());
    return 2;
  }
  // SIGTERM and SIGINT are the runner's (QuitSignal), read once a frame like in headless runs.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Touches arrive as mouse events, the only pointer events WindowEvents handles; the mouse makes
  // no touches in return.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "kobbin-plane: cannot open the display: %s\n", SDL_GetError());
    return 2;
  }
  WindowEvents::StartPads();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow("Kobbin Plane", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window) {
    std::fprintf(stderr, "kobbin-plane: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 2;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Without an accelerated renderer SDL's software one takes over, asked for without vsync, so the
  // loop's own timing sets the pace.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "kobbin-plane: cannot draw in the window: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 2;
  }
  // SDL scales drawing to the real window size and maps mouse positions back, so events arrive in
  // units of o.width by o.height.
  SDL_RenderSetLogicalSize(renderer, o.width, o.height);

  // The block below ends before SDL is shut down, so the session, the replay hook and the gamepads
  // are destroyed while the renderer and SDL still exist.
  int code = 0;
  {
    Session session;
    std::string error;
    if (!session.Start(o, renderer, &error)) {
      std::fprintf(stderr, "kobbin-plane: %s\n", error.c_str());
      code = 2;
    } else if (ReplayHook replay; !replay.Start(o, session.GetEngine(), &error)) {
      std::fprintf(stderr, "kobbin-plane: %s\n", error.c_str());
      code = replay.Playing() ? kReplayDiffers : 2;
      // The session did start, so it is finished here; after a failed Start it is not.
      session.Finish();
    } else {
      Engine& engine = session.GetEngine();
      RenderSystem* render = engine.Module<RenderSystem>();
      bool quit = false, fullscreen = o.fullscreen;
      WindowEvents events(o.width, o.height);
      Uint64 freq = SDL_GetPerformanceFrequency(), last = SDL_GetPerformanceCounter();
      double accumulator = 0;
      std::string lastSceneError;
      bool firstFrameLogged = false;
      while (!quit && !session.QuitAsked()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
          switch (events.Handle(e)) {
            case WindowEvents::Outcome::Quit:
              // Leaves the switch only: the queue is still emptied, and frames already due still
              // run.
              quit = true;
              break;
            case WindowEvents::Outcome::ToggleFullscreen:
              fullscreen = !fullscreen;
              SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
              break;
            case WindowEvents::Outcome::Screenshot:
              if (render) {
                std::string path = PicturesPath();
                if (render->SaveScreenshot(path, &error))
                  Log::Notice("screenshot saved: " + path);
                else
                  Log::Error("screenshot: " + error);
              }
              break;
            case WindowEvents::Outcome::FocusLost:
              replay.ApplicationPause(true);
              break;
            case WindowEvents::Outcome::FocusGained:
              replay.ApplicationPause(false);
              last = SDL_GetPerformanceCounter();  // no jump in time after the background
              accumulator = 0;
              break;
            case WindowEvents::Outcome::None:
              break;
          }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        accumulator += static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        // After a one-second stall with a dt of 1/60, four frames run and the rest of the time is
        // dropped.
        accumulator = std::min(accumulator, o.dt * 4);  // catch up at most a few frames
        // The 0.1 ms of slack lets a refresh that comes slightly early count: with a dt of 1/60,
        // 16.6 ms is enough for a frame, and the missing 0.07 ms is carried on as a negative
        // remainder.
        if (accumulator + 1e-4 < o.dt) {
          SDL_Delay(1);
          continue;
        }
        while (accumulator + 1e-4 >= o.dt && !session.QuitAsked()) {
          accumulator -= o.dt;
          InputEvents input = events.TakeFrame(static_cast<float>(o.dt));
          replay.BeforeFrame();
          engine.Frame(input);
          if (!replay.AfterFrame(&error)) {
            std::fprintf(stderr, "kobbin-plane: %s\n", error.c_str());
            code = replay.Playing() ? kReplayDiffers : 2;
            quit = true;
            break;
          }
          // Asked after AfterFrame, so that a difference in the last recorded frame is still
          // reported.
          if (replay.PlayedOut()) {
            Log::Notice("replay " + o.replayFile + ": played to the end, as recorded");
            quit = true;
            break;
          }
          if (!firstFrameLogged) {
            firstFrameLogged = true;
            char stamp[64];
            std::snprintf(stamp, sizeof stamp, "%.6f", MonotonicSeconds());
            Log::Info(std::string("first frame drawn at monotonic ") + stamp + " s");
          }
          // A damaged scene file: say what is wrong and go back to a scene that works.
          if (session.SceneLoads().Failed(&error)) {
            // A scene that asks again for the damaged one would repeat the line every time.
            if (error != lastSceneError) Log::Error(error);
            // Kept before the next call, which is handed the same string for its own error.
            lastSceneError = error;
            if (!session.SceneLoads().ReturnToWorkingScene(&error)) {
              std::fprintf(stderr, "kobbin-plane: %s\n", error.c_str());
              code = 2;
              quit = true;
              break;
            }
          }
        }
        // Equal means out of step: awake is wanted while the screen saver is on, or the reverse.
        // SDL is told only then, not on every pass.
        if (Screen::KeepAwakeRequested() == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
          if (Screen::KeepAwakeRequested())
            SDL_DisableScreenSaver();
          else
            SDL_EnableScreenSaver();
        }
        // Waits the cap's frame time less one step: a cap of 30 with a dt of 1/60 gives 33.3 -
        // 16.7, cut to 16 ms; a cap of 60 or more gives 0.
        if (o.fpsCap > 0)
          SDL_Delay(static_cast<Uint32>(std::max(0.0, 1000.0 / o.fpsCap - 1000.0 * o.dt)));
      }
      // The replay is closed before the session whose engine it was started with.
      if (!replay.Finish(&error)) {
        std::fprintf(stderr, "kobbin-plane: %s\n", error.c_str());
        code = 2;
      }
      session.Finish();
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}

}  // namespace kp
