#pragma once
// The game binary's command line: the game in a window, headless runs for tests and tools,
// and extra commands the game adds ("profile show").

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Design.h"

namespace kp {

struct ReplayData;

struct RunOptions {
  bool headless = false;
  std::string scene;  // name or build index; empty: the first scene of the build list
  long frames = 600;  // headless: frames to run
  double dt = 1.0 / 60.0;
  unsigned long long seed = 1;
  std::string inputScript;
  std::vector<std::pair<long, std::string>> dumps;  // after frame N, write the tree
  std::vector<std::string> dumpOnly;  // the dumps keep only these components' and paths' objects
  std::vector<std::pair<long, std::string>> screenshots;  // after frame N, write a PNG
  std::string contentDir;
  std::string profilePath;  // empty: the player's profile in a window, a scratch one headless
  bool fullscreen = false;
  int fpsCap = 0;
  bool showFrameRate = false;  // the frame-rate display over every scene
  int width = kDesignWidth, height = kDesignHeight;
  bool verbose = false;
  // What the game's own options set up once the engine is made, before the first scene is
  // chosen; each may name that scene when none was asked for (GameOption).
  std::vector<std::function<void(std::string& scene)>> setUps;
  // --now: the local time the run starts at (the wall clock the game reads runs on from it).
  std::optional<std::time_t> now;
  bool framesGiven = false;  // --frames was given (a replay runs its own frames otherwise)
  // The game options given, by name, as the setUps above apply them (a recording keeps them).
  std::vector<std::pair<std::string, unsigned long long>> gameValues;
  std::string recordFile;                    // --record: the run is written there (Replay.h)
  std::string replayFile;                    // --replay: the run recorded there is played back
  std::shared_ptr<const ReplayData> replay;  // the recording read, with seed and dt set above
  // A scratch profile in memory even in a window (the playback of a run made on one).
  bool scratchProfile = false;
};

struct CommandContext {
  std::string profilePath;
  std::vector<std::string> args;  // the words after the command
};

struct Command {
  std::vector<std::string> words;  // {"profile", "show"}
  std::string help;
  std::function<int(const CommandContext&)> run;
  bool takesArgs = false;
  std::string argsHelp;
};

// A whole-number option the game adds to playing ("--stage N"): refused outside [min, max] as
// the engine's own numbers are. `apply` runs once the engine is made, before the first scene
// is loaded, with the scene asked for by --scene (empty: none), which it may set.
struct GameOption {
  std::string name;  // "--stage"
  std::string help;
  unsigned long long min = 0, max = 0;
  std::function<void(unsigned long long value, std::string& scene)> apply;
  // A switch that takes no value ("--autopilot"): given, `apply` runs with 1.
  bool flag = false;
};

// Parses the command line and runs; the process exit code. Bad options or content: one
// message on stderr and 2.
int RunMain(int argc, char** argv, const std::vector<Command>& commands = {},
            const std::vector<GameOption>& options = {});

// Runs the game with parsed options.
int RunGame(const RunOptions& options);

}  // namespace kp
