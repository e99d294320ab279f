#pragma once
// Shared by the tests that play the game binary headless: a scratch folder named after the
// running test with a profile path in it, runs of the binary on that profile with the dummy
// drivers, taps for the input script, and the trees the runs dump.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/profile/GameBinary.h"

namespace kptest {

// A window point, in pixels from the top left.
struct Point {
  int x, y;
};

// A tap at `p` in the input script: down at `frame`, up at the next.
inline std::string Tap(long frame, Point p) {
  const std::string at = " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
  return std::to_string(frame) + " down" + at + std::to_string(frame + 1) + " up" + at;
}
inline std::string Tap(long frame, int x, int y) { return Tap(frame, Point{x, y}); }

// The object at `path` in a dumped tree, or null.
inline const nlohmann::json* Find(const nlohmann::json& dump, const std::string& path) {
  for (const nlohmann::json& o : dump.at("objects"))
    if (o.at("path") == path) return &o;
  return nullptr;
}

// The object at `path` in a dumped tree; a failure, and a null value, where there is none.
inline const nlohmann::json& Object(const nlohmann::json& dump, const std::string& path) {
  static const nlohmann::json none;
  if (dump.is_discarded()) {
    ADD_FAILURE() << "no tree to find " << path << " in";
    return none;
  }
  if (const nlohmann::json* o = Find(dump, path)) return *o;
  ADD_FAILURE() << "no " << path << " at frame " << dump.at("frame");
  return none;
}

class BinaryRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("kp-" + std::string(test->test_suite_name()) + "-" + std::to_string(::getpid()) + "-" +
           test->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    profile = (dir / "profile.db").string();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // The binary with `args` (shell words): its stdout, with its stderr in `err`; a failure when
  // it exits other than with 0.
  std::string Game(const std::string& args, std::string* err = nullptr) const {
    GameRun r = RunGameApart(args, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ");
    EXPECT_EQ(r.code, 0) << args << "\n" << r.err;
    if (err) *err = r.err;
    return r.out;
  }
  void SetProfile(const std::string& values) const {
    Game("profile set " + values + " --profile " + profile);
  }
  std::string ShowProfile() const { return Game("profile show --profile " + profile); }

  // A headless run on the profile with `args` (the content, the scene, the frames), `script` as
  // its input, the tree dumped after each frame of `at`: the trees by frame, a failure for any
  // not written (a discarded value stands in for it).
  std::map<long, nlohmann::json> RunHeadless(const std::string& args, const std::string& script,
                                             const std::vector<long>& at,
                                             std::string* err = nullptr) const {
    const std::filesystem::path input = dir / "input.txt";
    std::ofstream(input) << script;
    std::string line =
        "--headless --profile " + profile + " --input " + input.string() + " " + args;
    for (long f : at) {
      std::filesystem::remove(DumpPath(f));
      line += " --dump-tree " + std::to_string(f) + ":" + DumpPath(f).string();
    }
    Game(line, err);
    std::map<long, nlohmann::json> dumps;
    for (long f : at) {
      std::ifstream in(DumpPath(f));
      nlohmann::json& d = dumps[f] = nlohmann::json::parse(in, nullptr, false);
      EXPECT_FALSE(d.is_discarded()) << "no tree dumped after frame " << f;
    }
    return dumps;
  }

  std::filesystem::path dir;
  std::string profile;

 private:
  std::filesystem::path DumpPath(long frame) const {
    return dir / ("tree-" + std::to_string(frame) + ".json");
  }
};

}  // namespace kptest
