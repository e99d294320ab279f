// `kobbin-plane profile show`: the decoded profile as support sees it, read without changes.
#include <sys/wait.h>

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

ShowRun Show(const std::string& path) {
  std::string cmd = std::string(KP_GAME_BINARY) + " profile show --profile '" + path + "' 2>&1";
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
  EXPECT_EQ(r.code, 1);
  Has(r.out, "no profile at " + missing);
  EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
}
