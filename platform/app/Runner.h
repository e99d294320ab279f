#pragma once
// The game binary's command line: the game in a window, headless runs for tests and tools,
// and extra commands the game adds ("profile show").

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Design.h"

namespace kp {

struct RunOptions {
  bool headless = false;
  std::string scene;  // name or build index; empty: the first scene of the build list
  long frames = 600;  // headless: frames to run
  double dt = 1.0 / 60.0;
  unsigned long long seed = 1;
  std::string inputScript;
  std::vector<std::pair<long, std::string>> dumps;        // after frame N, write the tree
  std::vector<std::pair<long, std::string>> screenshots;  // after frame N, write a PNG
  std::string contentDir;
  std::string profilePath;  // empty: the player's profile in a window, a scratch one headless
  bool fullscreen = false;
  int fpsCap = 0;
  bool showFrameRate = false;  // the frame-rate display over every scene
  int width = kDesignWidth, height = kDesignHeight;
  bool verbose = false;
  // --now: the local time the run starts at (the wall clock the game reads runs on from it).
  std::optional<std::time_t> now;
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

// Parses the command line and runs; the process exit code. Bad options or content: one
// message on stderr and 2.
int RunMain(int argc, char** argv, const std::vector<Command>& commands = {});

// Runs the game with parsed options.
int RunGame(const RunOptions& options);

}  // namespace kp
