// Records that cannot be read: the profile is reset, the old text kept, the log told once.
#include "profile/ProfileKeys.h"
#include "profile/ProfileRecords.h"
#include "profile/StoreKeys.h"
#include "tests/profile/ProfileTestSupport.h"

using kp::Store;
using namespace profile;

namespace {

class ProfileRecovery : public kptest::ProfileFixture {};

std::string LevelsWithField(int pos, const std::string& text) {
  return kptest::WithField(EncodeLevels(kptest::SampleLevels()), pos, text);
}

struct BadProfile {
  const char* what;
  std::optional<std::string> levels;  // nothing: key absent
  std::optional<std::string> purse;
  std::string logged;  // part of the one log line
};

std::vector<BadProfile> BadProfiles() {
  std::string goodLevels = EncodeLevels(kptest::SampleLevels());
  std::string goodPurse = EncodePurse(kptest::SamplePurse());
  return {
      {"too few level fields", "3817#1046", goodPurse, "record \"Sarma\" has 2 fields, needs 12"},
      {"a level that is not a number", LevelsWithField(3, "x1"), goodPurse,
       "record \"Sarma\" field 4 (wing gun) \"x1\" is not a whole number"},
      {"a level above 10", LevelsWithField(0, std::to_string(kLevelOffsets[0] + 11)), goodPurse,
       "field 1 (health) is level 11"},
      {"too few purse fields", goodLevels, std::string("7309#12011#436"),
       "record \"Uzengije\" has 3 fields, needs 6"},
      {"a purse field that is not a number", goodLevels, std::string("a#b#c#d#e#f"),
       "record \"Uzengije\" field 1 (stars) \"a\""},
      {"the purse missing", goodLevels, std::nullopt, "record \"Uzengije\" is missing"},
      {"the levels missing", std::nullopt, goodPurse, "record \"Sarma\" is missing"},
  };
}

void Plant(const BadProfile& bad) {
  if (bad.levels) Store::SetString(kLevelsKey, *bad.levels);
  if (bad.purse) Store::SetString(kPurseKey, *bad.purse);
}

}  // namespace

TEST_F(ProfileRecovery, EachLoaderResetsKeepsTheTextAndSaysSoOnce) {
  for (bool inShop : {false, true}) {
    for (const BadProfile& bad : BadProfiles()) {
      SCOPED_TRACE(std::string(bad.what) + (inShop ? " (shop)" : " (gameplay)"));
      kptest::ResetProcessState();
      Store::SetInt(kTutorialCompletedKey, 2);
      Plant(bad);
      MainRun().kobbinPlane.stars = 999;
      kptest::LogLines log;
      Shop* shop = nullptr;
      if (inShop)
        shop = CreateShop();
      else
        CreatePlane();

      // Defaults in the mirror and in the store.
      if (inShop) {
        EXPECT_EQ(ShopLevels(*shop), Levels{});
        EXPECT_EQ(ShopPurse(), Purse{});
      } else {
        EXPECT_EQ(PlaneLevels(MainRun().kobbinPlane), Levels{});
        EXPECT_EQ(PlanePurse(MainRun().kobbinPlane), Purse{});
        EXPECT_EQ(MainRun().kobbinPlane.health, 1000);
      }
      RecordsView now = ViewRecords();
      EXPECT_TRUE(now.readable) << now.problem;
      EXPECT_EQ(now.levels, Levels{});
      EXPECT_EQ(now.purse, Purse{});

      // The old text is kept, word for word.
      EXPECT_EQ(Store::HasKey("SarmaUnreadable"), bad.levels.has_value());
      EXPECT_EQ(Store::GetString("SarmaUnreadable"), bad.levels.value_or(""));
      EXPECT_EQ(Store::HasKey("UzengijeUnreadable"), bad.purse.has_value());
      EXPECT_EQ(Store::GetString("UzengijeUnreadable"), bad.purse.value_or(""));

      ASSERT_EQ(log.lines.size(), 1u);
      const std::string& line = log.lines[0];
      EXPECT_NE(line.find("profile (in memory)"), std::string::npos) << line;
      EXPECT_NE(line.find(bad.logged), std::string::npos) << line;
      EXPECT_NE(line.find("reset to defaults"), std::string::npos) << line;
      EXPECT_NE(line.find(bad.levels ? "SarmaUnreadable" : "UzengijeUnreadable"), std::string::npos)
          << line;
    }
  }
}

TEST_F(ProfileRecovery, ALaterBadRecordNeverOverwritesAnEarlierBackup) {
  kptest::LogLines log;
  Store::SetString(kLevelsKey, "first");
  Store::SetString(kPurseKey, "1");
  CreatePlane();
  Store::SetString(kLevelsKey, "second");
  MainRun().levelGenerator.checkpoint = true;
  CreatePlane();
  EXPECT_EQ(Store::GetString("SarmaUnreadable"), "first");
  EXPECT_EQ(Store::GetString("SarmaUnreadable2"), "second");
  EXPECT_EQ(Store::GetString("UzengijeUnreadable"), "1");
  EXPECT_EQ(Store::GetString("UzengijeUnreadable2"), EncodePurse({})) << "the reset purse";
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(ProfileRecovery, ResetAndBackupReachTheDiskTogether) {
  kptest::TempDir dir;
  std::string path = dir.File("profile.db"), error;
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  Store::SetString(kLevelsKey, "3817#oops");
  Store::SetString(kPurseKey, EncodePurse(kptest::SamplePurse()));
  ASSERT_TRUE(Store::Save());
  {
    kptest::LogLines log;
    CreateShop();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path), std::string::npos) << "names the file: " << log.lines[0];
  }
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  EXPECT_EQ(Store::GetString("SarmaUnreadable"), "3817#oops");
  EXPECT_EQ(Store::GetString("UzengijeUnreadable"), EncodePurse(kptest::SamplePurse()));
  EXPECT_TRUE(ViewRecords().readable);
  Store::UseMemory();
}

TEST_F(ProfileRecovery, ALaterStageSceneLeavesABadRecordForTheNextRunStart) {
  Store::SetString(kLevelsKey, "bad");
  Store::SetString(kPurseKey, "bad");
  MainRun().kobbinPlane.stars = 70;
  MainRun().levelGenerator.currentStage = 2;
  kptest::LogLines log;
  CreatePlane();
  EXPECT_EQ(MainRun().kobbinPlane.stars, 70);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(Store::GetString(kLevelsKey), "bad");
}
