/*
 * Drives a whole game session from the command line's options and turns its outcome into an exit
 * code. The script is read before the session starts, and the replay hook starts on the running
 * engine before anything is drawn or written. Each frame then goes through the same steps:
 * scripted input, replay, engine, output files, replay check. The result is 0 for a full run,
 * kReplayDiffers when playing back a replay fails, and 2 for other errors.
 */
#include "platform/app/Headless.h"

#include <cstdio>

#include "platform/app/InputScript.h"
#include "platform/app/Replay.h"
#include "platform/app/RunFigures.h"
#include "platform/app/Session.h"
#include "platform/app/TreeDump.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"

namespace kp {

int RunHeadless(const RunOptions& o) {
  InputScript script;
  std::string error;
  if (!o.inputScript.empty() && !script.Load(o.inputScript, &error)) {
    std::fprintf(stderr, "kobbin-plane: %s\n", error.c_str());
    return 2;
  }
  Session session;
  if (!session.Start(o, nullptr, &error)) {
    std::fprintf(stderr, "kobbin-plane: %s\n", error.c_str());
    return 2;
  }
  Engine& engine = session.GetEngine();
  RenderSystem* render = engine.Module<RenderSystem>();
  // Asked before a frame runs, because the picture has to be drawn during the frame that
  // writeOutputs saves afterwards.
  auto wantsShot = [&](long frame) {
    for (auto& [f, file] : o.screenshots)
      if (f == frame) return true;
    return false;
  };
  auto writeOutputs = [&](long frame) {
    for (auto& [f, file] : o.screenshots)
      if (f == frame && render && !render->SaveScreenshot(file, &error)) {
        std::fprintf(stderr, "kobbin-plane: %s\n", error.c_str());
        return false;
      }
    for (auto& [f, file] : o.dumps)
      if (f == frame && !WriteTreeDump(engine, file, &error, o.dumpOnly)) {
        std::fprintf(stderr, "kobbin-plane: %s\n", error.c_str());
        return false;
      }
    return true;
  };
  ReplayHook replay;
  if (!replay.Start(o, engine, &error)) {
    std::fprintf(stderr, "kobbin-plane: %s\n", error.c_str());
    return replay.Playing() ? kReplayDiffers : 2;
  }
  // Frame 0 is the state after loading, before the engine has run a frame, so its picture is drawn
  // on the spot.
  if (wantsShot(0) && render) render->DrawNow();
  if (!writeOutputs(0)) return 2;
  // The figures a long run watches: after loading, now and then, and at the end.
  auto figures = [&](long frame) {
    if (o.verbose) Log::Info(RunFiguresLine(frame, MeasureRunFigures(engine)));
  };
  figures(0);
  long ran = 0;
  ScriptedPointer pointer(o.width, o.height);
  for (long frame = 1; frame <= o.frames && !session.QuitAsked(); ++frame) {
    bool pause = false, resume = false;
    InputEvents events = pointer.Next(script.EventsAt(frame), &pause, &resume);
    // When a script gives both for one frame, the pause is passed on first, whatever their order
    // in the file.
    if (pause) replay.ApplicationPause(true);
    if (resume) replay.ApplicationPause(false);
    replay.BeforeFrame();
    if (wantsShot(frame) && render) render->DrawNextFrame();
    engine.Frame(events);
    // A scene that cannot be loaded ends a headless run: whoever runs it must see the fault.
    if (session.SceneLoads().Failed(&error)) {
      std::fprintf(stderr, "kobbin-plane: %s\n", error.c_str());
      return 2;
    }
    if (!writeOutputs(frame)) return 2;
    ran = frame;
    // The last frame is left out here because the call after the loop reports it; otherwise its
    // line would appear twice.
    if (frame % kRunFiguresEvery == 0 && frame < o.frames) figures(frame);
    if (!replay.AfterFrame(&error)) {
      std::fprintf(stderr, "kobbin-plane: %s\n", error.c_str());
      return replay.Playing() ? kReplayDiffers : 2;
    }
  }
  // The loop also ends when the game asks to quit, so a playback can stop short without any single
  // frame having differed.
  if (replay.Playing() && engine.FrameCount() < o.frames) {
    std::fprintf(stderr,
                 "kobbin-plane: replay %s: the run ended after frame %ld, the recording goes on "
                 "to frame %ld\n",
                 o.replayFile.c_str(), engine.FrameCount(), o.frames);
    return kReplayDiffers;
  }
  if (!replay.Finish(&error)) {
    std::fprintf(stderr, "kobbin-plane: %s\n", error.c_str());
    return 2;
  }
  figures(ran);
  session.Finish();
  return 0;
}

}  // namespace kp
