// The other keys' readers: what an absent key means.
#include "profile/StoreKeys.h"
#include "tests/profile/ProfileTestSupport.h"

using kp::Store;
using namespace profile;

// Checks the readers of single profile keys by writing raw integers and strings through Store and
// expecting the reader to hand back the stored value, or its own fallback where the key was never
// set. Writes last through a test, so later checks build on earlier ones.
class ProfileKeysTest : public kptest::ProfileFixture {};

TEST_F(ProfileKeysTest, AbsentKeysReadAsTheirOwnersExpect) {
  EXPECT_EQ(StoredControlType(), std::nullopt);
  // This reader falls back to 1, where its neighbours say nullopt.
  EXPECT_EQ(StoredSixDayCount(), 1);
  EXPECT_EQ(StoredText(kQuitTimeKey), std::nullopt);
  EXPECT_EQ(StoredText(kChosenLanguageKey), std::nullopt);

  // The music switch counts only beside the sound switch.
  Store::SetInt(kMusicOnKey, 0);
  EXPECT_FALSE(StoredSoundSwitches().has_value());
  Store::SetInt(kSoundOnKey, 1);
  ASSERT_TRUE(StoredSoundSwitches().has_value());
  EXPECT_EQ(StoredSoundSwitches()->soundOn, 1);
  EXPECT_EQ(StoredSoundSwitches()->musicOn, 0);

  Store::SetInt(kControlTypeKey, 2);
  Store::SetInt(kSixDayCountKey, 3);
  Store::SetString(kChosenLanguageKey, "_sr");
  EXPECT_EQ(StoredControlType(), 2);
  EXPECT_EQ(StoredSixDayCount(), 3);
  EXPECT_EQ(StoredText(kChosenLanguageKey), "_sr");
}

TEST_F(ProfileKeysTest, LaunchesCountFromOne) {
  EXPECT_EQ(CountLaunch(), 1);
  EXPECT_EQ(CountLaunch(), 2);
  Store::SetInt(kAppStartedNumberKey, 0);  // reset by the rating prompt
  // CountLaunch adds one to the stored number, writes it back and returns it, so 0 and an absent
  // key both give 1.
  EXPECT_EQ(CountLaunch(), 1);
  EXPECT_EQ(Store::GetInt(kAppStartedNumberKey), 1);
}

TEST_F(ProfileKeysTest, NamedKeysAndFreshFlags) {
  EXPECT_EQ(UpgradeLevelKey(10), "UpgradeLevel10");
  EXPECT_EQ(PageVisitedKey("Brenholt"), "LikeBrenholt");
  EXPECT_EQ(DefaultUpgradesStatesInfo(), "0#0#0#0#0#0#0#0#0#0#0#0#");
}
