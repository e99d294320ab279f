#pragma once
// Shared by the tests that run the game binary itself: its exit code and output.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/profile/ProfileTestSupport.h"

namespace kptest {

struct GameRun {
  int code = -1;
  std::string out;  // stdout, with stderr too unless it was read apart
  std::string err;  // stderr, when it was read apart
};

// Runs the shell command `cmd`; what it writes to stdout lands in `out`.
inline GameRun RunCommand(const std::string& cmd) {
  GameRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The game binary with `args` (shell words); stdout and stderr together in `out`.
inline GameRun RunGame(const std::string& args) {
  return RunCommand(std::string(KP_GAME_BINARY) + " " + args + " 2>&1");
}

// The game binary with `args`, stdout and stderr apart; `prefix` goes before it on the command
// line (variables for its environment, or a command that runs it as another user).
inline GameRun RunGameApart(const std::string& args, const std::string& prefix = "") {
  std::string errFile = std::filesystem::temp_directory_path() /
                        ("kp-profile-err-" + std::to_string(::getpid()) + ".txt");
  GameRun r = RunCommand(prefix + KP_GAME_BINARY + " " + args + " 2>'" + errFile + "'");
  r.err = ReadAll(errFile);
  std::filesystem::remove(errFile);
  return r;
}

}  // namespace kptest
