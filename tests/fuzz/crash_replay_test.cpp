// Every input a fuzzer run found crashing, hanging or breaking a reader's promise is kept under
// fuzz/crashes/<target>/ and replayed here through the same entry point, each in a child
// process, so that a fault fixed once stays fixed. fuzz/crashes/<target>/INDEX says what each
// input did ("NAME: what went wrong"); fuzz/crashes/OPEN lists "target/NAME" for inputs that
// still fail, which are reported but not run.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fuzz/targets/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kSecondsPerInput = 60;
constexpr int kThrew = 3;  // the child's exit code when an exception escaped the reader

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const fs::path& p) {
  std::vector<std::string> out;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') out.push_back(line);
  return out;
}

// NAME -> description, from the target's INDEX.
std::map<std::string, std::string> Index(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const std::string& line : Lines(dir / "INDEX")) {
    size_t colon = line.find(": ");
    out[line.substr(0, colon)] = colon == std::string::npos ? "" : line.substr(colon + 2);
  }
  return out;
}

// How the entry point ended on `input` in a child process: "" when it returned.
std::string RunInChild(kpfuzz::Entry run, const std::string& input) {
  pid_t pid = fork();
  if (pid == 0) {
    alarm(kSecondsPerInput);
#ifndef __SANITIZE_ADDRESS__
    rlimit memory{4ull << 30, 4ull << 30};  // an input that makes too much ends here
    setrlimit(RLIMIT_AS, &memory);
#endif
    try {
      run(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "exception: %s\n", e.what());
      _exit(kThrew);
    } catch (...) {
      _exit(kThrew);
    }
    _exit(0);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return "could not be run";
  if (WIFEXITED(status) && WEXITSTATUS(status) == kThrew) return "an exception escaped";
  if (WIFEXITED(status))
    return WEXITSTATUS(status) == 0 ? "" : "exited with " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
    return "ran over " + std::to_string(kSecondsPerInput) + " s";
  return std::string("ended by signal ") + strsignal(WTERMSIG(status));
}

TEST(FuzzCrashReplay, EveryKeptInputNowReadsWithoutFault) {
  const fs::path root = KP_FUZZ_CRASH_DIR;
  std::set<std::string> open;
  for (const std::string& line : Lines(root / "OPEN")) open.insert(line);
  std::vector<std::string> stillOpen;
  for (const kpfuzz::Target& target : kpfuzz::Targets()) {
    const fs::path dir = root / target.name;
    if (!fs::is_directory(dir)) continue;
    std::map<std::string, std::string> index = Index(dir);
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name == "INDEX") continue;
      const std::string id = std::string(target.name) + "/" + name;
      EXPECT_TRUE(index.count(name)) << id << " is not described in " << (dir / "INDEX");
      if (open.count(id)) {
        stillOpen.push_back(id);
        continue;
      }
      std::string fault = RunInChild(target.run, ReadAll(entry.path()));
      EXPECT_EQ(fault, "") << id << " (" << index[name] << ")";
    }
  }
  for (const std::string& id : stillOpen)
    std::printf("not run yet, still failing: %s\n", id.c_str());
}

}  // namespace
