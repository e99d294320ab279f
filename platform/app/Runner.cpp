/*
 * Turns the command line into a RunOptions and starts a headless or a window run with it, or runs
 * one of the game's own commands instead. Parsing leaves numbers and FRAME:FILE pairs as text; the
 * steps after it check that text and fill the options. Commands are answered first, so the checks
 * on playing options apply to a game run alone. A check that fails prints its message and returns
 * 2 before anything starts. The recording to replay is applied near the end, and the dump and
 * screenshot frames are compared with the frame count after that.
 */
#include "platform/app/Runner.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>

#include "platform/app/Headless.h"
#include "platform/app/OptionNumbers.h"
#include "platform/app/QuitSignal.h"
#include "platform/app/Replay.h"
#include "platform/app/Window.h"
#include "platform/engine/Log.h"
#include "platform/services/Clock.h"

namespace kp {

namespace {

// Splits at the first colon, so a file name may hold more of them: "120:a:b.json" gives frame 120
// and file "a:b.json". An empty frame or file name is refused, and `out` is written only on
// success.
bool ParseFrameFile(const std::string& text, std::pair<long, std::string>& out) {
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  unsigned long long frame = 0;
  if (!ReadWholeNumber(text.substr(0, colon), 0, kMaxFrames, &frame)) return false;
  out = {static_cast<long>(frame), text.substr(colon + 1)};
  return true;
}

// The options that take numbers arrive as text and are read here, so that the message gives
// the range that the game accepts.
struct NumberOption {
  // The name and the text are borrowed, not copied: the strings they point to must outlive the
  // list.
  const char* name;
  const std::string* text;
  unsigned long long min, max;
  // Called only with a value that ReadWholeNumber accepted for [min, max], so it can narrow the
  // number without checking again.
  std::function<void(unsigned long long)> store;
};

// Options that were not given are passed over and keep their defaults. Reading stops at the first
// bad value; those before it are already stored, so a caller has to give up the run on false, as
// RunMain does.
bool ReadNumbers(const CLI::App& app, const std::vector<NumberOption>& options) {
  for (const NumberOption& n : options) {
    // Each name must be an option registered on `app`, as CLI11 throws when asked to count one it
    // does not know.
    if (app.count(n.name) == 0) continue;
    unsigned long long value = 0;
    if (!ReadWholeNumber(*n.text, n.min, n.max, &value)) {
      std::fprintf(stderr, "kobbin-plane: %s: %s %s\n", n.name, Quoted(*n.text).c_str(),
                   WholeNumberRange(n.min, n.max).c_str());
      return false;
    }
    n.store(value);
  }
  return true;
}

// Seconds per frame, in the range a run can use.
bool ReadFrameTime(const CLI::App& app, const std::string& text, double* out) {
  // Not given is a success that leaves `*out` alone, so the default of RunOptions stands.
  if (app.count("--dt") == 0) return true;
  double dt = 0;
  if (!ReadFiniteNumber(text, &dt) || dt < kMinFrameTime || dt > kMaxFrameTime) {
    std::fprintf(stderr, "kobbin-plane: --dt: %s must be a number of seconds from %g to %g\n",
                 Quoted(text).c_str(), kMinFrameTime, kMaxFrameTime);
    return false;
  }
  *out = dt;
  return true;
}

// An option given with an empty value would quietly mean its default (the first scene, the
// player's own profile): refused instead.
bool EmptyGiven(const CLI::App& app, const char* name, const std::string& value,
                const char* wanted) {
  // The count is needed because an option left out leaves the same empty string as one given as
  // "".
  if (app.count(name) == 0 || !value.empty()) return false;
  std::fprintf(stderr, "kobbin-plane: %s: the value is empty; give %s\n", name, wanted);
  return true;
}

// A --content folder that holds no build list is refused by its full path: the content's own
// messages name files from the folder's last part on.
bool CheckContentDir(const std::string& dir) {
  namespace fs = std::filesystem;
  // The error_code forms are used so that a file system error ends in one of the messages below
  // and not in an exception. If the full path cannot be made, the folder is shown as it was typed.
  std::error_code ec;
  fs::path full = fs::absolute(dir, ec).lexically_normal();
  std::string shown = ec ? dir : full.string();
  if (!fs::is_directory(dir, ec)) {
    std::fprintf(stderr,
                 "kobbin-plane: --content: %s is not a folder (it should hold build.json)\n",
                 shown.c_str());
    return false;
  }
  if (!fs::exists(fs::path(dir) / "build.json", ec)) {
    std::fprintf(stderr, "kobbin-plane: --content: %s holds no build.json\n", shown.c_str());
    return false;
  }
  return true;
}

}  // namespace

// Options are bound to local variables by reference and filled by app.parse, so nothing read from
// them means anything before that call. The order of the steps after it matters: commands, empty
// values, replay conflicts, numbers, game options, frame files, content folder, replay, last
// frame.
int RunMain(int argc, char** argv, const std::vector<Command>& commands,
            const std::vector<GameOption>& options) {
  CLI::App app{"Kobbin Plane: fly, shoot, collect stars."};
  app.set_version_flag("--version", "kobbin-plane 0.1");
  RunOptions o;
  std::vector<std::string> dumps, shots;
  std::string framesText, dtText, seedText, fpsCapText;
  app.add_flag("--headless", o.headless,
               "Run without a window or audio device, at a fixed frame time");
  app.add_option("--scene", o.scene, "Scene to start in, by name or build index");
  app.add_option("--frames", framesText, "Headless: frames to run before quitting (default 600)")
      ->type_name("N");
  app.add_option("--dt", dtText, "Seconds per frame (default 1/60)")->type_name("SECONDS");
  app.add_option("--seed", seedText, "Seed of the random numbers (default 1)")->type_name("N");
  app.add_option("--input", o.inputScript, "Scripted input, one event a line");
  app.add_option("--dump-tree", dumps,
                 "FRAME:FILE: write the object tree after that frame (repeatable)");
  app.add_option("--dump-only", o.dumpOnly,
                 "TYPE,PATH,...: the dumps keep only the objects with one of these components "
                 "or at or under one of these paths")
      ->delimiter(',')
      ->type_name("LIST");
  app.add_option("--screenshot", shots, "FRAME:FILE: save a PNG after that frame (repeatable)");
  app.add_option("--content", o.contentDir, "Folder of the game's data files");
  app.add_option("--profile", o.profilePath, "Profile file to use instead of the player's own");
  app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
  app.add_option("--fps-cap", fpsCapText, "Highest frame rate in a window (0: the display's)")
      ->type_name("N");
  app.add_flag("--fps", o.showFrameRate, "Show the frame rate over every scene");
  std::string nowText;
  app.add_option("--now", nowText, "Local date and time the run starts at")
      ->type_name("YYYY-MM-DDTHH:MM:SS");
  app.add_option("--record", o.recordFile, "Record the run (seed, input, checksums) in FILE")
      ->type_name("FILE");
  app.add_option("--replay", o.replayFile, "Play back the run recorded in FILE")->type_name("FILE");
  app.add_flag("--verbose", o.verbose, "Log more: scenes loaded, modules started, frames run");
  // Sized once for all the options: CLI11 keeps a reference to each element, and growing the
  // vector later would leave those references dangling.
  std::vector<std::string> gameTexts(options.size());
  // A vector<bool> has no real bool to bind a flag to, so each flag sets its entry through a
  // callback that holds its index.
  std::vector<bool> gameFlags(options.size(), false);
  for (size_t i = 0; i < options.size(); ++i) {
    if (options[i].flag) {
      app.add_flag_callback(
          options[i].name, [&gameFlags, i] { gameFlags[i] = true; }, options[i].help);
      continue;
    }
    app.add_option(options[i].name, gameTexts[i], options[i].help)->type_name("N");
  }

  // Extra commands: "profile show" becomes a subcommand "profile" with a subcommand "show".
  std::map<std::string, CLI::App*> groups;
  // A leaf pairs the subcommand of a command's last word with the command itself, which stays
  // owned by `commands`.
  std::vector<std::pair<CLI::App*, const Command*>> leaves;
  std::vector<std::string> commandArgs;
  for (const Command& c : commands) {
    CLI::App* parent = &app;
    // The key is the path of words so far, so commands share their common part. For "profile show"
    // and "profile reset", "/profile" is made once and found again the second time; adding it
    // twice would make CLI11 throw.
    std::string key;
    for (size_t i = 0; i < c.words.size(); ++i) {
      key += "/" + c.words[i];
      auto it = groups.find(key);
      if (it == groups.end()) {
        CLI::App* sub = parent->add_subcommand(c.words[i], i + 1 == c.words.size() ? c.help : "");
        // Bound to the same string at every level, so the option may stand after any of the
        // command's words.
        sub->add_option("--profile", o.profilePath,
                        "Profile file to use instead of the player's own");
        it = groups.emplace(key, sub).first;
      }
      parent = it->second;
    }
    // All commands share one list of arguments, which is handed to the command that runs.
    if (c.takesArgs) parent->add_option("args", commandArgs, c.argsHelp);
    leaves.emplace_back(parent, &c);
  }

  try {
    // Help and version requests arrive as exceptions derived from ParseError, so they must be
    // caught before it; otherwise --help would be reported as an error with exit code 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "kobbin-plane: %s (see --help)\n", e.what());
    return 2;
  }
  for (auto& [key, sub] : groups)
    if (sub->parsed() && EmptyGiven(*sub, "--profile", o.profilePath, "a profile file")) return 2;
  // Leaves go before groups, because "profile show" marks "profile" as parsed too. Looking at the
  // groups first would refuse it as lacking a command; here only "profile" alone gets that far.
  for (auto& [sub, command] : leaves)
    if (sub->parsed()) return command->run(CommandContext{o.profilePath, commandArgs});
  for (auto& [key, sub] : groups)
    if (sub->parsed()) {
      std::fprintf(stderr, "kobbin-plane: %s needs a command (see --help)\n",
                   sub->get_name().c_str());
      return 2;
    }

  if (EmptyGiven(app, "--scene", o.scene, "a scene name or build index") ||
      EmptyGiven(app, "--input", o.inputScript, "an input script") ||
      EmptyGiven(app, "--content", o.contentDir, "a folder of data files") ||
      EmptyGiven(app, "--profile", o.profilePath, "a profile file") ||
      EmptyGiven(app, "--record", o.recordFile, "a file to record the run in") ||
      EmptyGiven(app, "--replay", o.replayFile, "a recorded run"))
    return 2;
  // A replay brings its own input, seed, frame time, scene and game options.
  if (app.count("--replay")) {
    // --frames is left out of this list on purpose: it may be given with a replay, and framesGiven
    // records that it was.
    std::vector<std::string> taken = {"--record", "--input", "--seed", "--dt", "--scene", "--now"};
    for (const GameOption& g : options) taken.push_back(g.name);
    for (const std::string& name : taken)
      if (app.count(name)) {
        std::fprintf(stderr,
                     "kobbin-plane: --replay plays the run as it was recorded: %s is not taken "
                     "with it\n",
                     name.c_str());
        return 2;
      }
  }
  // No scene is named with a control character, and a line break would split the message.
  if (app.count("--now")) {
    o.now = services::ParseLocalDateTime(nowText);
    if (!o.now) {
      std::fprintf(stderr,
                   "kobbin-plane: --now: %s is not a local date and time YYYY-MM-DDTHH:MM:SS "
                   "(from 1970, a day and an hour that exist)\n",
                   Quoted(nowText).c_str());
      return 2;
    }
  }
  // The cast matters where char is signed: the bytes of a UTF-8 name from 0x80 up would be
  // negative there, and so count as control characters.
  if (std::any_of(o.scene.begin(), o.scene.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
    std::fprintf(stderr, "kobbin-plane: --scene: %s is not a scene name or build index\n",
                 Quoted(o.scene).c_str());
    return 2;
  }
  if (!ReadNumbers(app,
                   {
                       {"--frames", &framesText, 0, kMaxFrames,
                        [&](unsigned long long v) {
                          o.frames = static_cast<long>(v);
                          // Tells an explicit --frames 600 from the default of 600.
                          o.framesGiven = true;
                        }},
                       {"--seed", &seedText, 0, std::numeric_limits<unsigned long long>::max(),
                        [&](unsigned long long v) { o.seed = v; }},
                       {"--fps-cap", &fpsCapText, 0, 1000,
                        [&](unsigned long long v) { o.fpsCap = static_cast<int>(v); }},
                   }) ||
      !ReadFrameTime(app, dtText, &o.dt))
    return 2;
  // Switches are stored in this loop, numbers only when ReadNumbers runs below. So the set-ups of
  // the switches given come before those of the numbers, whatever their order in `options`;
  // gameValues is filled in the same order.
  std::vector<NumberOption> gameNumbers;
  for (size_t i = 0; i < options.size(); ++i) {
    const GameOption& g = options[i];
    if (g.flag) {
      if (gameFlags[i]) {
        o.gameValues.emplace_back(g.name, 1);
        // The function is copied into the set-up, which therefore does not depend on `options`
        // when it runs later.
        o.setUps.push_back([apply = g.apply](std::string& scene) { apply(1, scene); });
      }
      continue;
    }
    // Borrows the name from `options` and the text from gameTexts, both of which stay in place
    // until the numbers are read.
    gameNumbers.push_back({g.name.c_str(), &gameTexts[i], g.min, g.max,
                           [&o, name = g.name, apply = g.apply](unsigned long long v) {
                             o.gameValues.emplace_back(name, v);
                             o.setUps.push_back(
                                 [apply, v](std::string& scene) { apply(v, scene); });
                           }});
  }
  // Comes before ReadNumbers so that an empty value is reported as empty, not as a number out of
  // range.
  for (size_t i = 0; i < options.size(); ++i)
    if (!options[i].flag &&
        EmptyGiven(app, options[i].name.c_str(), gameTexts[i], "a whole number"))
      return 2;
  if (!ReadNumbers(app, gameNumbers)) return 2;
  // Both lists hold the same form of text, and the address of the list decides where a pair goes:
  // "120:tree.json" in `dumps` adds {120, "tree.json"} to o.dumps.
  for (auto* list : {&dumps, &shots}) {
    for (const std::string& given : *list) {
      std::pair<long, std::string> p;
      if (!ParseFrameFile(given, p)) {
        std::fprintf(stderr, "kobbin-plane: %s should be FRAME:FILE, FRAME %s\n",
                     Quoted(given).c_str(), WholeNumberRange(0, kMaxFrames).c_str());
        return 2;
      }
      (list == &dumps ? o.dumps : o.screenshots).push_back(p);
    }
  }
  if (!o.contentDir.empty() && !CheckContentDir(o.contentDir)) return 2;
  // No set-up or game value is in `o` yet at this point, since the game's options were refused
  // together with --replay.
  if (!o.replayFile.empty()) {
    std::string error;
    if (!ApplyReplay(o, options, &error)) {
      std::fprintf(stderr, "kobbin-plane: %s\n", error.c_str());
      return 2;
    }
  }
  // With --frames 600, "600:a.json" is accepted and "601:a.json" refused. The test stands after
  // ApplyReplay so that it sees the options as the run will start with them. A window run has no
  // last frame to compare with.
  if (o.headless)
    for (auto* list : {&o.dumps, &o.screenshots})
      for (auto& [frame, file] : *list)
        if (frame > o.frames) {
          std::fprintf(stderr, "kobbin-plane: \"%ld:%s\" is after the last frame (--frames %ld)\n",
                       frame, file.c_str(), o.frames);
          return 2;
        }
  return RunGame(o);
}

int RunGame(const RunOptions& o) {
  // Set before the run starts, so that the log lines written while it loads follow --verbose too.
  Log::SetVerbose(o.verbose);
  CatchQuitSignals();
  if (o.headless) return RunHeadless(o);
  return RunWindow(o);
}

}  // namespace kp
