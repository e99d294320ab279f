// The guarded max stage and its update at a stage clear.
#include "profile/ProfileKeys.h"
#include "profile/StageProgress.h"
#include "tests/profile/ProfileTestSupport.h"

using kp::Store;
using namespace profile;

namespace {

// Checks the highest stage reached, kept as one plain key and two shadow keys with differing
// offsets, and the best score offered for display. WriteMaxStage sets all three keys;
// TrustedMaxStage returns the plain value only when both shadows match it and falls back to 1
// otherwise. UpdateMaxStageAtStageClear compares the cleared stage with that trusted value, and
// writes and returns true only when the stage is higher. Its write reaches the disk with the purse
// save that follows.
class ProfileStage : public kptest::ProfileFixture {};

struct Raw {
  bool present;
  int maxStage, shadow1, shadow2;
  bool operator==(const Raw&) const = default;
};
// Reads the keys without judging them; present tells an absent max stage from a stored number.
Raw ReadRaw() {
  return {Store::HasKey(kMaxStageKey), Store::GetInt(kMaxStageKey),
          Store::GetInt(kMaxStageShadowKeys[0]), Store::GetInt(kMaxStageShadowKeys[1])};
}

}  // namespace

TEST_F(ProfileStage, TrustedMaxStageNeedsBothShadows) {
  EXPECT_EQ(TrustedMaxStage(), 1) << "no MaxStage yet";
  WriteMaxStage(6);
  EXPECT_EQ(TrustedMaxStage(), 6);
  EXPECT_NE(Store::GetInt(kMaxStageShadowKeys[0]), 6) << "shadows are stored with an offset";
  EXPECT_NE(Store::GetInt(kMaxStageShadowKeys[0]), Store::GetInt(kMaxStageShadowKeys[1]));

  Store::SetInt(kMaxStageKey, 9);  // edited by hand
  EXPECT_EQ(TrustedMaxStage(), 1);
  // The view reports the raw 9 together with the mismatch, while TrustedMaxStage answers 1.
  MaxStageView v = ViewMaxStage();
  EXPECT_TRUE(v.present);
  EXPECT_EQ(v.stored, 9);
  EXPECT_FALSE(v.shadowsAgree);

  // Makes all three keys agree again, so that the deleted shadow is the only difference.
  WriteMaxStage(6);
  Store::DeleteKey(kMaxStageShadowKeys[1]);
  EXPECT_EQ(TrustedMaxStage(), 1) << "a missing shadow is a mismatch";
}

TEST_F(ProfileStage, ClearingAStageNotAboveTheTrustedMaxWritesNothing) {
  WriteMaxStage(4);
  Raw before = ReadRaw();
  for (int stage : {1, 3, 4}) {
    EXPECT_FALSE(UpdateMaxStageAtStageClear(stage)) << stage;
    EXPECT_EQ(ReadRaw(), before) << stage;
  }
  EXPECT_TRUE(UpdateMaxStageAtStageClear(5));
  EXPECT_EQ(TrustedMaxStage(), 5);
}

TEST_F(ProfileStage, EditedMaxStageCountsAsStageOneAtStageClear) {
  // No shadows are written, so 9 counts as 1. Clearing stage 1 is not above that; clearing 2 is,
  // and the stored number drops from 9 to 2.
  Store::SetInt(kMaxStageKey, 9);
  EXPECT_FALSE(UpdateMaxStageAtStageClear(1));
  EXPECT_EQ(Store::GetInt(kMaxStageKey), 9);
  EXPECT_TRUE(UpdateMaxStageAtStageClear(2)) << "stage 2 is above the demoted stage 1";
  EXPECT_EQ(Store::GetInt(kMaxStageKey), 2);
  EXPECT_EQ(TrustedMaxStage(), 2);
}

TEST_F(ProfileStage, StageClearIsDurableWithThePurseSave) {
  kptest::TempDir dir;
  std::string path = dir.File("profile.db"), error;
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  CreatePlane();
  MainRun().levelGenerator.currentStage = 3;
  ASSERT_TRUE(UpdateMaxStageAtStageClear(MainRun().levelGenerator.currentStage));
  MainRun().kobbinPlane.stars = 321;
  // No Save is called before the reopening, so this call must flush the max stage too, and the
  // update has to come before it.
  ASSERT_TRUE(SavePlanePurse(MainRun().kobbinPlane));
  ASSERT_TRUE(Store::Open(path, &error)) << error;  // reopen: only what was flushed is there
  EXPECT_EQ(TrustedMaxStage(), 3);
  Purse purse{};
  std::string why;
  ASSERT_TRUE(DecodePurse(Store::GetString(kPurseKey), &purse, &why)) << why;
  EXPECT_EQ(purse[kStars], 321);
  Store::UseMemory();
}

TEST(ProfileBestScore, ShownOnlyWhenThePurseHoldsOneAboveZero) {
  auto purseWith = [](int best) {
    Purse p = kptest::SamplePurse();
    p[kBestScore] = best;
    return std::optional<std::string>(EncodePurse(p));
  };
  EXPECT_EQ(BestScoreToShow(std::nullopt), std::nullopt) << "no purse record";
  EXPECT_EQ(BestScoreToShow(purseWith(0)), std::nullopt);
  EXPECT_EQ(BestScoreToShow(purseWith(-40)), std::nullopt);
  EXPECT_EQ(BestScoreToShow(purseWith(1)), 1);
  EXPECT_EQ(BestScoreToShow(purseWith(48210)), 48210);
  EXPECT_EQ(BestScoreToShow(std::string("1#2")), std::nullopt) << "unreadable";
}
