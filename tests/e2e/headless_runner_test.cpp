// The real game binary, headless, on a fixture scene: scripted input, tree dumps, exit codes,
// signals, log lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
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

#include "platform/store/Store.h"
#include "tests/e2e/BinaryRun.h"

// Launches the game as a child process and judges it from outside, by its exit code, the text it
// printed and the JSON trees it wrote. Start builds the argument and environment arrays and
// spawns, Wait reaps the child and gathers its results, and Run joins the two; the signal test
// calls Start alone because it has to act while the child lives. Input scripts, content folders,
// dumps and profiles are made in the test's own folder. The two output files there have fixed
// names, so a new Start overwrites what the run before printed.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Data(const std::string& sub) { return std::string(KP_TEST_DATA_DIR) + "/" + sub; }

using kptest::ReadAll;

struct RunResult {
  // Stays -1 when the child could not be started, a value no finished run can give, so a check for
  // 0 or 2 fails.
  int code = -1;
  std::string out, err;
};

// Runs of the binary from a scratch folder of the test's own, by argument lists: the exit code
// of a signal, an environment of the test's choosing.
class RunnerHeadless : public kptest::BinaryRun {
 protected:
  // The name may hold a subfolder, as in "broken/scenes/RunnerNext.json", but that folder must
  // exist already, since a stream does not create it. An existing file is replaced. The temporary
  // stream closes at the end of its statement, so the text is on disk before a child is started.
  std::string File(const std::string& name, const std::string& text) const {
    fs::path p = dir / name;
    std::ofstream(p) << text;
    return p.string();
  }

  // Starts the game binary with `args`; its output goes to files read by Wait. Variables named
  // in `unset` are left out of its environment.
  pid_t Start(const std::vector<std::string>& args,
              const std::vector<std::string>& unset = {}) const {
    std::vector<std::string> argv{KP_GAME_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    // Filled only once argv is complete: the pointers lead into its strings, and a later push_back
    // could move them and leave the pointers dangling. The array ends with a null pointer because
    // posix_spawn takes no count.
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string s(*e);
      // rfind with position 0 is a test for a prefix. Inherited driver settings are dropped so
      // that the dummy ones added below are the only entries of those names.
      bool keep = s.rfind("SDL_VIDEODRIVER=", 0) != 0 && s.rfind("SDL_AUDIODRIVER=", 0) != 0;
      // The "=" makes the whole name match: leaving out DISPLAY drops "DISPLAY=:0" but would keep
      // a variable called DISPLAY_SIZE.
      for (const std::string& u : unset) keep = keep && s.rfind(u + "=", 0) != 0;
      if (keep) env.push_back(s);
    }
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("HOME=" + dir.string());  // whatever the game keeps per user stays here
    // As with cargv, the pointers are taken after the last push_back to env.
    std::vector<char*> cenv;
    for (auto& e : env) cenv.push_back(const_cast<char*>(e.c_str()));
    cenv.push_back(nullptr);

    // The child opens both files itself as its descriptors 1 and 2. With files in place of pipes
    // nobody has to read while it runs, so a long output cannot block it, and O_TRUNC removes what
    // an earlier run left.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, OutPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, ErrPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    // posix_spawn returns the error number and does not report through errno, hence strerror(rc)
    // below. It takes the path as given, without a search through PATH.
    int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      ADD_FAILURE() << "cannot start " << cargv[0] << ": " << std::strerror(rc);
      // 0 is no child's id; Wait and the signal test both take it as "not started".
      return 0;
    }
    return pid;
  }

  RunResult Wait(pid_t pid) const {
    RunResult r;
    // waitpid with 0 would wait for any child of the process group, so a failed start must not get
    // that far.
    if (pid <= 0) return r;
    int status = 0;
    waitpid(pid, &status, 0);
    // The shell's convention for a death by signal: SIGSEGV, 11 on Linux, gives 139. A run that
    // dies this way therefore cannot pass for an exit with 0 or 2.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadAll(OutPath());
    r.err = ReadAll(ErrPath());
    return r;
  }

  RunResult Run(const std::vector<std::string>& args,
                const std::vector<std::string>& unset = {}) const {
    return Wait(Start(args, unset));
  }

  std::string OutPath() const { return (dir / "stdout.txt").string(); }
  std::string ErrPath() const { return (dir / "stderr.txt").string(); }

  json Dump(const std::string& name) const {
    std::string text = ReadAll(dir / name);
    // With exceptions turned off a parse error gives a discarded value, which the next line
    // reports together with the first 200 characters of the text.
    json j = json::parse(text, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << name << " is not JSON: " << text.substr(0, 200);
    return j;
  }

  // The run exits with 2 and one readable line on stderr holding every part of `expect`.
  void ExpectRefused(const std::string& what, const std::vector<std::string>& args,
                     const std::vector<std::string>& expect) const {
    RunResult r = Run(args);
    EXPECT_EQ(r.code, 2) << what << "\n" << r.err;
    // This check and the next belong together: one newline in all, and it is the last character.
    // The count alone would also accept "text\nmore", where a second line is left unfinished.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << what << ":\n" << r.err;
    EXPECT_TRUE(!r.err.empty() && r.err.back() == '\n') << what;
    // The limit also holds when the argument itself is longer, such as the event word of 5000
    // letters, so the message has to shorten what it quotes.
    EXPECT_LT(r.err.size(), 300u) << what << ": one readable line:\n" << r.err;
    for (auto& part : expect)
      EXPECT_NE(r.err.find(part), std::string::npos) << what << ": " << part << "\n" << r.err;
  }

  std::vector<std::string> HeadlessOn(const std::string& content) const {
    return {"--headless", "--content", Data(content)};
  }
};

using kptest::Find;

// The ASSERT leaves only this helper, not the test that called it: a missing object is reported
// once and the caller goes on with its next check.
void ExpectAt(const json& dump, const std::string& path, float x, float y, float z) {
  const json* o = Find(dump, path);
  ASSERT_NE(o, nullptr) << path << " missing at frame " << dump["frame"];
  const json& p = (*o)["position"];
  EXPECT_NEAR(p[0].get<double>(), x, 1e-3) << path << " at frame " << dump["frame"];
  EXPECT_NEAR(p[1].get<double>(), y, 1e-3) << path << " at frame " << dump["frame"];
  EXPECT_NEAR(p[2].get<double>(), z, 1e-3) << path << " at frame " << dump["frame"];
}

// A missing object fails the EXPECT and then counts as inactive. ASSERT cannot be used here, as it
// needs a function that returns void. An EXPECT_FALSE around this call thus still fails the test
// for an object that is gone.
bool ActiveAt(const json& dump, const std::string& path) {
  const json* o = Find(dump, path);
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
  // The list needs one element type, so the script's path goes in as a C string beside the
  // literals; each is turned into a std::string on the way.
  for (std::string a : {"--frames", "60", "--input", script.c_str()}) args.push_back(a);
  // The frames are chosen around the script: 0 and 4 come before the press at 5, 10 after the move
  // at 8, 20 after the release at 15 and on the frame of the back key itself, 40 while time stands
  // still, 60 after the scene change.
  for (int f : {0, 4, 10, 20, 40, 60}) {
    args.push_back("--dump-tree");
    args.push_back(std::to_string(f) + ":" + (dir / ("f" + std::to_string(f) + ".json")).string());
  }
  RunResult r = Run(args);
  ASSERT_EQ(r.code, 0) << r.err;
  // Without --verbose a good run prints nothing on stderr.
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
  // 100 pixels make one unit: x 300 becomes 3.0 and the flipped y of 560 becomes 5.6. The release
  // at 320, 480 gives 3.2 and (960 - 480) / 100 = 4.8 at frame 20.
  ExpectAt(f10, "Follower", 3.0f, 5.6f, 2);
  ExpectAt(f20, "Follower", 3.2f, 4.8f, 2);

  // The release switched the lamp off, with its child.
  EXPECT_TRUE(ActiveAt(f10, "Lamp"));
  EXPECT_TRUE(ActiveAt(f10, "Lamp/Bulb"));
  EXPECT_FALSE(ActiveAt(f20, "Lamp"));
  EXPECT_FALSE(ActiveAt(f20, "Lamp/Bulb"));
  const json* lamp = Find(f20, "Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ((*lamp)["tag"], "Light");
  EXPECT_EQ((*lamp)["layer"], "Props");
  // JSON arrays compare element by element, so the order of the components counts too.
  EXPECT_EQ((*Find(f20, "Controls"))["components"],
            json({"TestReleaseSwitch", "TestBackTimeScale", "TestSceneSwitch"}));

  // 6 units a second, 1/60 s frames; the back key paused time after frame 20.
  ExpectAt(f10, "Drifter", 1.0f, 0, 0);
  ExpectAt(f20, "Drifter", 2.0f, 0, 0);
  EXPECT_EQ(f20["timeScale"], 0.0);
  ExpectAt(f40, "Drifter", 2.0f, 0, 0);

  // Frame 50 loaded the next scene.
  EXPECT_EQ(f40["scene"], "RunnerStart");
  // The change of scene came although the time scale had been 0 since frame 20, so it does not
  // wait for scaled time.
  EXPECT_EQ(f60["scene"], "RunnerNext");
  EXPECT_EQ(Find(f60, "Follower"), nullptr);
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
  // Checked first because two empty dumps would also be equal. The comparison after it is on the
  // raw text, so even a last digit that differs between the runs fails.
  EXPECT_FALSE(dumps[0].empty());
  EXPECT_EQ(dumps[0], dumps[1]);
}

TEST_F(RunnerHeadless, SceneByNameOrIndexAndFrameTime) {
  struct Case {
    std::vector<std::string> extra;
    std::string scene;
    float drifterX;  // after 6 frames; NAN: no drifter
  };
  // The drifter moves 6 units a second: six frames of 1/60 s give 0.6, six of 0.05 s give 6 * 0.05
  // * 6 = 1.8. Scene numbers count from 0, so "1" is the second scene, and with no --scene the run
  // starts in the first.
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
  std::string farScript = File("far.txt", "99999999999999999999999 down 5 5\n");
  // A copy of the fixture whose second scene, loaded by the first at frame 50, is damaged.
  fs::copy(Data("runner"), dir / "broken", fs::copy_options::recursive);
  // Replaces the copied file with one whose speed is a string where a number belongs. The scene is
  // met only at frame 50, so its case below runs 60 frames, and the refusal has to come out of the
  // middle of play with the same exit code and single line.
  File("broken/scenes/RunnerNext.json",
       R"({"objects": [{"name": "Shelf", "children": [{"name": "Arm", "components": [)"
       R"({"type": "TestDrifter", "speed": "fast"}]}]}]})");
  // 32 digits, more than a 64-bit integer holds, so the number has to be refused while it is being
  // read, before any comparison with the allowed range.
  const std::string huge = "99999999999999999999999999999999";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> expect;
  };
  const std::string runner = Data("runner");
  const std::vector<Case> cases = {
      {"negative frame count",
       {"--headless", "--content", runner, "--frames", "-1"},
       {"--frames", "must be a whole number from 0 to 10000000"}},
      {"frame count too long for any number",
       {"--headless", "--content", runner, "--frames", huge},
       {"--frames", huge, "must be a whole number from 0 to 10000000"}},
      {"negative seed", {"--headless", "--content", runner, "--seed", "-3"}, {"--seed", "-3"}},
      {"seed too long", {"--headless", "--content", runner, "--seed", huge}, {"--seed"}},
      {"frame rate cap out of range",
       {"--headless", "--content", runner, "--fps-cap", "5000"},
       {"--fps-cap", "from 0 to 1000"}},
      {"frame time of ages",
       {"--headless", "--content", runner, "--dt", "1e300"},
       {"--dt", "from 0.001 to 1"}},
      {"dump frame too long",
       {"--headless", "--content", runner, "--dump-tree", huge + ":" + (dir / "d.json").string()},
       {"FRAME must be a whole number from 0 to 10000000"}},
      {"input script frame too long",
       {"--headless", "--content", runner, "--input", farScript},
       {"far.txt", "line 1", "from 1 to 10000000"}},
      {"input script that is a folder",
       {"--headless", "--content", runner, "--input", dir.string()},
       {dir.string(), "folder"}},
      {"profile that is a device",
       {"--headless", "--content", runner, "--profile", "/dev/null"},
       {"/dev/null", "not a profile file"}},
      {"profile that is a folder",
       {"--headless", "--content", runner, "--profile", dir.string()},
       {dir.string(), "folder"}},
      {"scene damaged, met during play",
       {"--headless", "--content", (dir / "broken").string(), "--frames", "60"},
       {"\"RunnerNext\"", "broken/scenes/RunnerNext.json", "Shelf/Arm", "TestDrifter.speed"}},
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
       {(dir / "nothing").string(), "build.json"}},
      {"content folder without a build list",
       {"--headless", "--content", (dir / "broken" / "scenes").string()},
       {(dir / "broken" / "scenes").string(), "holds no build.json"}},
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
  for (const Case& c : cases) ExpectRefused(c.what, c.args, c.expect);
}

TEST_F(RunnerHeadless, HostileContentPrintsOneLineAndExitsWith2) {
  // Content folders of one scene "Hostile", or with a damaged build list.
  auto folder = [&](const std::string& name, const std::string& build, const std::string& scene) {
    // Makes the parent folder along with "scenes", which File needs for both of its writes.
    fs::create_directories(dir / name / "scenes");
    File(name + "/build.json", build);
    // An empty scene text means no scene file at all; the case with the damaged build list has to
    // fail before a scene is looked for.
    if (!scene.empty()) File(name + "/scenes/Hostile.json", scene);
    return (dir / name).string();
  };
  const std::string hostile = R"({"scenes": ["Hostile"]})";
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> expect;
  };
  // The folders are written while this list is built, before the first run. 1e400 is past the
  // largest double, about 1.8e308, and begins at column 13 of its line. In the last case ten rows
  // of 10000 cells make 100010 objects with the rows themselves, so the limit of 100000 is passed
  // in Row9, the tenth row counted from 0.
  const std::vector<Case> cases = {
      {"build list with a number beyond the range of a double",
       folder("range", R"({"scenes": [1e400]})", ""),
       {"range/build.json", "line 1, column 13", "beyond the range"}},
      {"scene nested deeper than any content",
       folder("deep", hostile, std::string(100000, '[') + std::string(100000, ']')),
       {"deep/scenes/Hostile.json", "nested more than 64 deep"}},
      {"repeat inside a repeat",
       folder("repeats", hostile,
              R"({"objects": [{"name": "Row{i}", "repeat": 10000, "children": [)"
              R"({"name": "Cell{i}", "repeat": 10000}]}]})"),
       {"repeats/scenes/Hostile.json", "Row9/Cell", "field \"repeat\"", "100000 objects"}},
  };
  for (const Case& c : cases) {
    RunResult r = Run({"--headless", "--content", c.content, "--frames", "2"});
    EXPECT_EQ(r.code, 2) << c.what << "\n" << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ":\n" << r.err;
    EXPECT_LT(r.err.size(), 300u) << c.what << ": one readable line:\n" << r.err;
    for (auto& part : c.expect)
      EXPECT_NE(r.err.find(part), std::string::npos) << c.what << ": " << part << "\n" << r.err;
  }
}

TEST_F(RunnerHeadless, VerboseTellsWhatTheRunDid) {
  // 60 frames, because the second scene loads at frame 50 and its log line is expected too.
  RunResult r = Run({"--headless", "--content", Data("runner"), "--frames", "60", "--verbose"});
  ASSERT_EQ(r.code, 0) << r.err;
  for (const char* line :
       {"profile: a scratch one in memory", "modules started: rendering",
        "scene \"RunnerStart\" loaded", "scene \"RunnerNext\" loaded", "quitting after frame 60"})
    EXPECT_NE(r.err.find(std::string("kobbin-plane: info: ") + line), std::string::npos)
        << line << "\n"
        << r.err;
  // The loop above looks for known texts anywhere in the log; this one turns it round and requires
  // the label on each line, so an unexpected message or a warning fails the test.
  std::istringstream lines(r.err);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("kobbin-plane: info: ", 0), 0u) << "labelled as information: " << line;
}

TEST_F(RunnerHeadless, TermAndIntEndTheRunAsTheApplicationsQuitDoes) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    // A profile for each signal, so the second round cannot take the first one's lock file or
    // saved keys for its own.
    fs::path profile = dir / ("profile-" + std::to_string(sig) + ".db");
    fs::path lock = profile.string() + ".lock";
    // Ten million frames: far longer than the test waits.
    pid_t pid = Start({"--headless", "--content", Data("runner"), "--scene", "RunnerLong",
                       "--frames", "10000000", "--profile", profile.string()});
    ASSERT_GT(pid, 0);
    // The lock file appears once the profile is open, after the handlers are in place.
    for (int i = 0; i < 20000 && !fs::exists(lock); ++i) usleep(1000);
    ASSERT_TRUE(fs::exists(lock)) << "the run never opened its profile";
    ASSERT_EQ(kill(pid, sig), 0);
    int status = 0;
    pid_t done = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs and its id once it has ended, so
    // done stays 0 only when the time runs out.
    for (int i = 0; i < 20000 && (done = waitpid(pid, &status, WNOHANG)) == 0; ++i) usleep(1000);
    if (done == 0) {
      // The child is killed and reaped before the test gives up; otherwise it would play on
      // towards its ten million frames.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "still running 20 s after the signal";
    }
    // A process that SIGTERM or SIGINT ends by default counts as signalled, not exited. Passing
    // here means the game caught the signal and returned by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadAll(ErrPath());
    EXPECT_EQ(ReadAll(ErrPath()), "");
    // The last three endings are those of SQLite's side files. They are looked for before the
    // profile is opened below, since opening it in this process could create such files anew.
    for (const char* beside : {".lock", "-wal", "-shm", "-journal"})
      EXPECT_FALSE(fs::exists(profile.string() + beside)) << beside;

    // The quit callbacks ran before the profile was saved and closed, long before the end.
    std::string error;
    ASSERT_TRUE(kp::Store::Open(profile.string(), &error)) << error;
    // Both values are fetched before UseMemory takes the store off the profile, and checked only
    // afterwards, so a failed check leaves no file open.
    bool quitSeen = kp::Store::HasKey("QuitFrame");
    int quitFrame = kp::Store::GetInt("QuitFrame");
    kp::Store::UseMemory();
    EXPECT_TRUE(quitSeen);
    // A run that reached its full length would not prove that the signal ended it.
    EXPECT_LT(quitFrame, 10000000);
  }
}

TEST_F(RunnerHeadless, WithoutADisplayTheHintNamesThisBinary) {
  // This run is without --headless, and both variables are left out because either one, X11's or
  // Wayland's, would name a display.
  RunResult r = Run({"--content", Data("runner")}, {"DISPLAY", "WAYLAND_DISPLAY"});
  EXPECT_EQ(r.code, 2);
  // canonical resolves links and relative parts; the hint is expected to print the path in that
  // form, ready to be copied into a shell.
  std::string self = fs::canonical(KP_GAME_BINARY).string();
  EXPECT_NE(r.err.find("no display found"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("  " + self + " --headless"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("540x960x24' " + self + "\n"), std::string::npos) << r.err;
}

// What a careless or hostile user may give: each is refused before the run in one short line
// that says what the game takes.
TEST_F(RunnerHeadless, HostileValuesAreRefusedInOneShortLine) {
  const std::string runner = Data("runner");
  const std::string fifo = (dir / "fifo").string();
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so the game
  // has to look at the kind of file first or the test would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string large = File("large.txt", "1 down 5 5\n");
  // 16 << 20 is 16777216 bytes, and the file is one byte longer. The added bytes are zeros after a
  // valid first line.
  fs::resize_file(large, (16 << 20) + 1);
  const std::string digits(400, '9');
  struct Case {
    std::string what;
    std::vector<std::string> args;  // after --headless --content runner
    std::vector<std::string> expect;
  };
  std::vector<Case> cases;
  // "0.0009" lies just under the lower limit, and "1/60" begins with a valid 1, so the whole text
  // must be a number. "nan" compares false with both limits, so a check that only asks "too small
  // or too large" would let it through.
  for (const char* dt : {"nan", "inf", "-inf", "-0.5", "0", "1e-300", "0.0009", "1e9", "", "1/60"})
    cases.push_back({std::string("frame time ") + dt, {"--dt", dt}, {"--dt", "from 0.001 to 1"}});
  // The seed's upper limit is 2^64 - 1; C's strtoull would take "-1" and wrap it round to just
  // that value, so the sign needs a check of its own. The 407 characters of the dump case are the
  // 400 digits and the seven of ":d.json", as the whole argument is quoted.
  const std::vector<Case> more = {
      {"negative seed", {"--seed", "-1"}, {"--seed", "\"-1\"", "from 0 to 18446744073709551615"}},
      {"empty scene", {"--scene", ""}, {"--scene", "empty"}},
      {"a line break in a scene name",
       {"--scene", "Woods\nWoods"},
       {"--scene", "\"Woods\\nWoods\"", "not a scene name"}},
      {"empty input script", {"--input", ""}, {"--input", "empty"}},
      {"empty profile", {"--profile", ""}, {"--profile", "empty"}},
      {"empty frame count", {"--frames", ""}, {"--frames", "from 0 to 10000000"}},
      {"frame count of 400 digits",
       {"--frames", digits},
       {"--frames", "\"999", "...\" (400 characters)", "from 0 to 10000000"}},
      {"frame time of 400 digits", {"--dt", digits}, {"--dt", "(400 characters)"}},
      {"dump frame of 400 digits", {"--dump-tree", digits + ":d.json"}, {"(407 characters)"}},
      {"a line break in a number", {"--frames", "1\n2"}, {"--frames", "\"1\\n2\""}},
      {"input script that is a device",
       {"--input", "/dev/zero"},
       {"/dev/zero", "not a regular file"}},
      {"input script that is a pipe", {"--input", fifo}, {fifo, "not a regular file"}},
      {"input script too large", {"--input", large}, {"large.txt", "16 MiB"}},
      {"pointer at nan",
       {"--input", File("nan.txt", "1 down nan 5\n")},
       {"nan.txt", "line 1", "X \"nan\"", "finite"}},
      {"pointer at minus infinity",
       {"--input", File("inf.txt", "1 down 5 5\n2 move 5 -inf\n")},
       {"inf.txt", "line 2", "Y \"-inf\"", "finite"}},
      {"pointer beyond any number",
       {"--input", File("beyond.txt", "1 down 5 1e400\n")},
       {"beyond.txt", "line 1", "Y \"1e400\""}},
      {"input frame one past the last",
       {"--input", File("past.txt", "3 down 1 1\n10000001 up 1 1\n")},
       {"past.txt", "line 2", "\"10000001\"", "from 1 to 10000000"}},
      {"input event of 5000 letters",
       {"--input", File("word.txt", "2 " + std::string(5000, 'x') + "\n")},
       {"word.txt", "line 1", "(5000 characters)"}},
  };
  cases.insert(cases.end(), more.begin(), more.end());
  for (const Case& c : cases) {
    std::vector<std::string> args = HeadlessOn("runner");
    args.insert(args.end(), c.args.begin(), c.args.end());
    ExpectRefused(c.what, args, c.expect);
  }
  // These two stand outside the table because its arguments follow a good --content: the first
  // replaces that folder, the second is the profile command, which is not a run.
  ExpectRefused("empty content folder", {"--headless", "--content", ""}, {"--content", "empty"});
  ExpectRefused("profile command with an empty profile", {"profile", "show", "--profile", ""},
                {"--profile", "empty"});
}

// A scrolling ground whose loop has no length would loop for ever in a frame: the scene is
// refused when it is read, by file, object and field.
TEST_F(RunnerHeadless, AGroundLoopOfNoLengthIsRefusedWithItsField) {
  // One field is wrong in each case and the other is valid, so the field named in the message has
  // to be the one at fault.
  const std::pair<const char*, const char*> cases[] = {
      {R"("tileHeight": 0, "tilesInLoop": 3)", "MoveBg.tileHeight"},
      {R"("tileHeight": -28, "tilesInLoop": 3)", "MoveBg.tileHeight"},
      {R"("tileHeight": 28, "tilesInLoop": 0)", "MoveBg.tilesInLoop"},
  };
  int n = 0;
  for (auto& [fields, field] : cases) {
    std::string name = "ground" + std::to_string(n++);
    fs::create_directories(dir / name / "scenes");
    File(name + "/build.json", R"({"scenes": ["Ground"]})");
    // The fields are pasted as they are into the component, after its type. The tile is a child of
    // the ground, which is why the message must give the path Ground/Tile.
    File(name + "/scenes/Ground.json",
         std::string(R"({"objects": [{"name": "Ground", "children": [{"name": "Tile", )") +
             R"("components": [{"type": "MoveBg", )" + fields + "}]}]}]}");
    ExpectRefused(fields, {"--headless", "--content", (dir / name).string(), "--frames", "5"},
                  {name + "/scenes/Ground.json", "Ground/Tile", field});
  }
}

// A pointer outside the window stops at its edge, as a finger does at the screen's.
TEST_F(RunnerHeadless, ScriptedPointerStopsAtTheWindowEdge) {
  std::string script = File("edge.txt", "2 down -100 5000\n4 move 9999 -50\n6 move 3e38 -3e38\n");
  std::vector<std::string> args = HeadlessOn("runner");
  for (std::string a : {"--frames", "7", "--input", script.c_str()}) args.push_back(a);
  // Each dump comes one frame after an event, so it shows the effect of that event before the next
  // one.
  for (int f : {3, 5, 7}) {
    args.push_back("--dump-tree");
    args.push_back(std::to_string(f) + ":" + (dir / ("f" + std::to_string(f) + ".json")).string());
  }
  RunResult r = Run(args);
  ASSERT_EQ(r.code, 0) << r.err;
  ExpectAt(Dump("f3.json"), "Follower", 0, 0, 2);  // the bottom left corner
  // In a window of 540 by 960, x 9999 stops at 540 and y -50 at 0, which flips to 960: 5.4 and 9.6
  // units. 3e38 still fits a float, so the script accepts it, and frame 7 gives the same corner.
  ExpectAt(Dump("f5.json"), "Follower", 5.4f, 9.6f, 2);
  ExpectAt(Dump("f7.json"), "Follower", 5.4f, 9.6f, 2);

  // In flight, a pointer that far away once left the plane's rotation not a number for good.
  std::string flight = File("far.txt",
                            "5 down 270 450\n6 up 270 450\n60 down 3e38 -3e38\n"
                            "70 move 270 600\n150 up 270 600\n");
  // Without --content the binary plays its own content. The far press at frame 60 is followed by
  // ordinary positions from 70 on, and the dump waits until 160, so a rotation spoiled at 60 would
  // still show.
  r = Run({"--headless", "--scene", "Woods", "--frames", "160", "--input", flight, "--dump-tree",
           "160:" + (dir / "woods.json").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  json woods = Dump("woods.json");
  const json* plane = Find(woods, "KobbinPlaneGameplayHOLDER/BodyHolder/KobbinPlane");
  ASSERT_NE(plane, nullptr);
  // The JSON library writes a value that is not a number as null, so is_number tells a spoiled
  // angle from a real one.
  for (const json& angle : (*plane)["rotation"]) EXPECT_TRUE(angle.is_number()) << angle;
}

}  // namespace
