// `kobbin-plane profile show` and `profile set`: the decoded profile as support sees it, read
// without changes, and the exit code 2 for bad input.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "profile/ProfileKeys.h"
#include "profile/StageProgress.h"
#include "tests/profile/ProfileTestSupport.h"

using kp::Store;
using namespace profile;

namespace {

struct ShowRun {
  int code = -1;
  std::string out;  // stdout and stderr
};

// The game binary with `args` (shell words); stdout and stderr together.
ShowRun RunBinary(const std::string& args) {
  std::string cmd = std::string(KP_GAME_BINARY) + " " + args + " 2>&1";
  ShowRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

ShowRun Show(const std::string& path) { return RunBinary("profile show --profile '" + path + "'"); }

class ProfileCommand : public kptest::ProfileFixture {
 protected:
  // Writes a profile file through the game's own writers.
  void Prepare(const std::function<void()>& fill) {
    std::string error;
    ASSERT_TRUE(Store::Open(path, &error)) << error;
    fill();
    Store::Close();
  }
  kptest::TempDir dir;
  std::string path = dir.File("profile.db");
};

void Has(const std::string& out, const std::string& part) {
  EXPECT_NE(out.find(part), std::string::npos) << "missing \"" << part << "\" in:\n" << out;
}

}  // namespace

TEST_F(ProfileCommand, ShowsEveryDecodedValue) {
  Prepare([] {
    SetPlaneLevels(MainRun().kobbinPlane, kptest::SampleLevels());
    SetPlanePurse(MainRun().kobbinPlane, {1234, 56000, 2, 0, 1, 3});
    KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
    WriteMaxStage(4);
    Store::Save();
  });
  ShowRun r = Show(path);
  EXPECT_EQ(r.code, 0) << r.out;
  Has(r.out, "profile:    " + path);
  Has(r.out, "  health          3\n");
  Has(r.out, "  armor           10\n");
  Has(r.out, "  double stars    2\n");
  Has(r.out, "  bomb            10\n");
  Has(r.out, "stars:      1234\n");
  Has(r.out, "best score: 56000\n");
  Has(r.out, "  laser           2\n");
  Has(r.out, "  bomb            3\n");
  Has(r.out, "trusted max stage: 4 (\"MaxStage\" 4, shadows agree)");
}

TEST_F(ProfileCommand, ReportsWhatTheGameWouldDoWithoutDoingIt) {
  struct Case {
    const char* what;
    std::function<void()> fill;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"new profile",
       [] { Store::SetInt("SoundOn", 1); },
       {"records:    none yet", "trusted max stage: 1 (no \"MaxStage\" yet)"}},
      {"edited max stage",
       [] {
         KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
         WriteMaxStage(2);
         Store::SetInt(kMaxStageKey, 9);
       },
       {"trusted max stage: 1 (\"MaxStage\" 9, shadows DO NOT agree)"}},
      {"unreadable levels",
       [] {
         KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
         Store::SetString(kLevelsKey, kptest::WithField(EncodeLevels({}), 2, "oops"));
       },
       {"unreadable: record \"Sarma\" field 3 (main gun) \"oops\" is not a whole number"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    Prepare(c.fill);
    ShowRun r = Show(path);
    EXPECT_EQ(r.code, 0) << r.out;
    for (const std::string& s : c.shown) Has(r.out, s);
  }
  // The unreadable record is still there, untouched.
  std::string error;
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  EXPECT_EQ(Store::GetString(kLevelsKey), kptest::WithField(EncodeLevels({}), 2, "oops"));
  EXPECT_FALSE(Store::HasKey("SarmaUnreadable"));
  Store::UseMemory();
}

TEST_F(ProfileCommand, MissingFileIsReportedNotCreated) {
  std::string missing = dir.File("nowhere/profile.db");
  ShowRun r = Show(missing);
  EXPECT_EQ(r.code, 2);
  Has(r.out, "no profile at " + missing);
  EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
}

TEST_F(ProfileCommand, BadInputExitsWith2LikeEveryOtherCommand) {
  std::filesystem::create_directories(dir.File("folder"));
  struct Case {
    const char* what;
    std::string args;
    std::string said;
  };
  const Case cases[] = {
      {"show of a device", "profile show --profile /dev/null", "no profile at /dev/null"},
      {"set into a folder", "profile set guns=3 --profile '" + dir.File("folder") + "'",
       "is a folder"},
      {"set of an unknown name", "profile set luck=3 --profile '" + path + "'", "not NAME=VALUE"},
      {"set of a level out of range", "profile set guns=11 --profile '" + path + "'",
       "guns must be a whole number from 0 to 10"},
      {"set of a number too long",
       "profile set stars=99999999999999999999 --profile '" + path + "'",
       "stars must be a whole number from 0 to 1000000000"},
      {"set without words", "profile set --profile '" + path + "'", "NAME=VALUE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowRun r = RunBinary(c.args);
    EXPECT_EQ(r.code, 2) << r.out;
    Has(r.out, c.said);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing was written";
  EXPECT_FALSE(std::filesystem::exists("/dev/null.lock"));
}
