// The real game binary, headless, on a fixture scene: scripted input, tree dumps, exit codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Data(const std::string& sub) { return std::string(KP_TEST_DATA_DIR) + "/" + sub; }

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct RunResult {
  int code = -1;
  std::string out, err;
};

// A scratch folder for one test's files.
class RunnerHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("kp-runner-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::string File(const std::string& name, const std::string& text) const {
    fs::path p = dir / name;
    std::ofstream(p) << text;
    return p.string();
  }

  RunResult Run(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{KP_GAME_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string s(*e);
      if (s.rfind("SDL_VIDEODRIVER=", 0) != 0 && s.rfind("SDL_AUDIODRIVER=", 0) != 0)
        env.push_back(s);
    }
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("HOME=" + dir.string());  // whatever the game keeps per user stays here
    std::vector<char*> cenv;
    for (auto& e : env) cenv.push_back(const_cast<char*>(e.c_str()));
    cenv.push_back(nullptr);

    std::string outPath = (dir / "stdout.txt").string(), errPath = (dir / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    RunResult r;
    int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      ADD_FAILURE() << "cannot start " << cargv[0] << ": " << std::strerror(rc);
      return r;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadAll(outPath);
    r.err = ReadAll(errPath);
    return r;
  }

  json Dump(const std::string& name) const {
    std::string text = ReadAll(dir / name);
    json j = json::parse(text, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << name << " is not JSON: " << text.substr(0, 200);
    return j;
  }

  std::vector<std::string> HeadlessOn(const std::string& content) const {
    return {"--headless", "--content", Data(content)};
  }

  fs::path dir;
};

const json* Object(const json& dump, const std::string& path) {
  for (auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

void ExpectAt(const json& dump, const std::string& path, float x, float y, float z) {
  const json* o = Object(dump, path);
  ASSERT_NE(o, nullptr) << path << " missing at frame " << dump["frame"];
  const json& p = (*o)["position"];
  EXPECT_NEAR(p[0].get<double>(), x, 1e-3) << path << " at frame " << dump["frame"];
  EXPECT_NEAR(p[1].get<double>(), y, 1e-3) << path << " at frame " << dump["frame"];
  EXPECT_NEAR(p[2].get<double>(), z, 1e-3) << path << " at frame " << dump["frame"];
}

bool ActiveAt(const json& dump, const std::string& path) {
  const json* o = Object(dump, path);
  EXPECT_NE(o, nullptr) << path;
  return o && (*o)["active"].get<bool>();
}

const char* kScript =
    "# pointer in window pixels from the top left\n"
    "5 down 100 200\n"
    "8 move 300 400\n"
    "15 up 320 480   # lets go\n"
    "20 back\n";

TEST_F(RunnerHeadless, ScriptedRunDumpsTheTree) {
  std::string script = File("input.txt", kScript);
  std::vector<std::string> args = HeadlessOn("runner");
  for (std::string a : {"--frames", "60", "--input", script.c_str()}) args.push_back(a);
  for (int f : {0, 4, 10, 20, 40, 60}) {
    args.push_back("--dump-tree");
    args.push_back(std::to_string(f) + ":" + (dir / ("f" + std::to_string(f) + ".json")).string());
  }
  RunResult r = Run(args);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");

  json f0 = Dump("f0.json"), f4 = Dump("f4.json"), f10 = Dump("f10.json"), f20 = Dump("f20.json"),
       f40 = Dump("f40.json"), f60 = Dump("f60.json");
  EXPECT_EQ(f0["frame"], 0);
  EXPECT_EQ(f10["frame"], 10);
  EXPECT_EQ(f60["frame"], 60);
  EXPECT_EQ(f0["scene"], "RunnerStart");
  EXPECT_EQ(f0["timeScale"], 1.0);

  // Before the press nothing follows; while held it follows (y flips: 960 - 400 = 560 px).
  ExpectAt(f0, "Follower", 0, 0, 2);
  ExpectAt(f4, "Follower", 0, 0, 2);
  ExpectAt(f10, "Follower", 3.0f, 5.6f, 2);
  ExpectAt(f20, "Follower", 3.2f, 4.8f, 2);

  // The release switched the lamp off, with its child.
  EXPECT_TRUE(ActiveAt(f10, "Lamp"));
  EXPECT_TRUE(ActiveAt(f10, "Lamp/Bulb"));
  EXPECT_FALSE(ActiveAt(f20, "Lamp"));
  EXPECT_FALSE(ActiveAt(f20, "Lamp/Bulb"));
  const json* lamp = Object(f20, "Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ((*lamp)["tag"], "Light");
  EXPECT_EQ((*lamp)["layer"], "Props");
  EXPECT_EQ((*Object(f20, "Controls"))["components"],
            json({"TestReleaseSwitch", "TestBackTimeScale", "TestSceneSwitch"}));

  // 6 units a second, 1/60 s frames; the back key paused time after frame 20.
  ExpectAt(f10, "Drifter", 1.0f, 0, 0);
  ExpectAt(f20, "Drifter", 2.0f, 0, 0);
  EXPECT_EQ(f20["timeScale"], 0.0);
  ExpectAt(f40, "Drifter", 2.0f, 0, 0);

  // Frame 50 loaded the next scene.
  EXPECT_EQ(f40["scene"], "RunnerStart");
  EXPECT_EQ(f60["scene"], "RunnerNext");
  EXPECT_EQ(Object(f60, "Follower"), nullptr);
  ExpectAt(f60, "Arrived", 1, 2, 3);
}

TEST_F(RunnerHeadless, TheSameRunRepeatsExactly) {
  std::string script = File("input.txt", kScript);
  std::string dumps[2];
  for (int i = 0; i < 2; ++i) {
    std::vector<std::string> args = HeadlessOn("runner");
    std::string out = (dir / ("run" + std::to_string(i) + ".json")).string();
    for (std::string a :
         {"--frames", "30", "--seed", "5", "--input", script.c_str(), "--dump-tree"})
      args.push_back(a);
    args.push_back("30:" + out);
    RunResult r = Run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    dumps[i] = ReadAll(out);
  }
  EXPECT_FALSE(dumps[0].empty());
  EXPECT_EQ(dumps[0], dumps[1]);
}

TEST_F(RunnerHeadless, SceneByNameOrIndexAndFrameTime) {
  struct Case {
    std::vector<std::string> extra;
    std::string scene;
    float drifterX;  // after 6 frames; NAN: no drifter
  };
  const Case cases[] = {
      {{}, "RunnerStart", 0.6f},
      {{"--scene", "RunnerNext"}, "RunnerNext", NAN},
      {{"--scene", "1"}, "RunnerNext", NAN},
      {{"--scene", "0", "--dt", "0.05"}, "RunnerStart", 1.8f},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = HeadlessOn("runner");
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    for (std::string a : {"--frames", "6", "--dump-tree"}) args.push_back(a);
    args.push_back("6:" + (dir / "d.json").string());
    RunResult r = Run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    json d = Dump("d.json");
    EXPECT_EQ(d["scene"], c.scene);
    if (!std::isnan(c.drifterX)) ExpectAt(d, "Drifter", c.drifterX, 0, 0);
  }
}

TEST_F(RunnerHeadless, BadRunsPrintOneLineAndExitWith2) {
  std::string badScript = File("bad.txt", "1 down 5 5\n\n7 jump 1 2\n");
  std::string shortScript = File("short.txt", "3 move 10\n");
  std::string frameZeroScript = File("zero.txt", "0 down 5 5\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> expect;
  };
  const std::string runner = Data("runner");
  const std::vector<Case> cases = {
      {"negative frame count", {"--headless", "--content", runner, "--frames", "-1"}, {"--frames"}},
      {"unknown option", {"--headless", "--content", runner, "--bogus"}, {"--bogus"}},
      {"dump without a frame",
       {"--headless", "--content", runner, "--dump-tree", "out.json"},
       {"FRAME:FILE"}},
      {"zero frame time", {"--headless", "--content", runner, "--dt", "0"}, {"--dt"}},
      {"unknown input event",
       {"--headless", "--content", runner, "--input", badScript},
       {"bad.txt", "line 3", "jump"}},
      {"input event without its position",
       {"--headless", "--content", runner, "--input", shortScript},
       {"short.txt", "line 1"}},
      {"missing input script",
       {"--headless", "--content", runner, "--input", (dir / "none.txt").string()},
       {"none.txt"}},
      {"bad content",
       {"--headless", "--content", Data("runner-bad")},
       {"runner-bad/scenes/Broken.json", "Holder/Arm", "TestDrifter.speed"}},
      {"missing content folder",
       {"--headless", "--content", (dir / "nothing").string()},
       {"build.json"}},
      {"unknown scene", {"--headless", "--content", runner, "--scene", "Elsewhere"}, {"Elsewhere"}},
      {"input event at frame 0, before the first frame",
       {"--headless", "--content", runner, "--input", frameZeroScript},
       {"zero.txt", "line 1"}},
      {"dump after the last frame",
       {"--headless", "--content", runner, "--frames", "5", "--dump-tree",
        "9:" + (dir / "late.json").string()},
       {"late.json", "--frames 5"}},
      {"dump that cannot be written",
       {"--headless", "--content", runner, "--frames", "2", "--dump-tree",
        "1:" + (dir / "no/such/dir/d.json").string()},
       {"d.json"}},
  };
  for (const Case& c : cases) {
    RunResult r = Run(c.args);
    EXPECT_EQ(r.code, 2) << c.what << "\n" << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ":\n" << r.err;
    EXPECT_TRUE(!r.err.empty() && r.err.back() == '\n') << c.what;
    for (auto& part : c.expect)
      EXPECT_NE(r.err.find(part), std::string::npos) << c.what << ": " << part << "\n" << r.err;
  }
}

}  // namespace
