// The gameplay and shop copies of the profile: creation, loading, saving, and that each one
// reads exactly what the other wrote.
#include "profile/ProfileKeys.h"
#include "profile/StageProgress.h"
#include "profile/StoreKeys.h"
#include "tests/profile/ProfileTestSupport.h"

using kp::Store;
using namespace profile;

namespace {

class ProfileMirror : public kptest::ProfileFixture {};

void ExpectNewProfileStored() {
  Levels levels{};
  Purse purse{};
  std::string why;
  ASSERT_TRUE(Store::HasKey(kLevelsKey));
  ASSERT_TRUE(Store::HasKey(kPurseKey));
  ASSERT_TRUE(DecodeLevels(Store::GetString(kLevelsKey), &levels, &why)) << why;
  ASSERT_TRUE(DecodePurse(Store::GetString(kPurseKey), &purse, &why)) << why;
  EXPECT_EQ(levels, Levels{});
  EXPECT_EQ(purse, Purse{});
}

}  // namespace

TEST_F(ProfileMirror, FreshInstallInGameplayCreatesZeroRecordsOnDisk) {
  kptest::TempDir dir;
  std::string error;
  ASSERT_TRUE(Store::Open(dir.File("profile.db"), &error)) << error;
  KobbinPlane::stars = 77;  // whatever a previous run left behind is replaced by the defaults
  CreatePlane();
  EXPECT_EQ(KobbinPlane::stars, 0);
  EXPECT_EQ(KobbinPlane::health, 1000);
  EXPECT_EQ(KobbinPlane::healthStart, 1000);
  EXPECT_EQ(TrustedMaxStage(), 1);
  EXPECT_FALSE(MenuManager::BestScoreToShow()) << "a new player's main menu hides the best score";

  // Created and flushed at once: reopening finds the records.
  ASSERT_TRUE(Store::Open(dir.File("profile.db"), &error)) << error;
  ExpectNewProfileStored();
  EXPECT_FALSE(Store::HasKey(kPlainStarsKey)) << "only the shop writes the plain copies";
  Store::UseMemory();
}

TEST_F(ProfileMirror, FreshInstallInTheMenusCreatesRecordsAndMarksTheTutorial) {
  Shop* shop = CreateShop();
  ExpectNewProfileStored();
  EXPECT_EQ(Store::GetInt(kTutorialCompletedKey), 1);
  EXPECT_EQ(shop->currentStateHealth, 0);
  EXPECT_EQ(Shop::stars, 0);

  Store::SetInt(kTutorialCompletedKey, 2);
  CreateShop();
  EXPECT_EQ(Store::GetInt(kTutorialCompletedKey), 2) << "an existing flag is left as it is";
}

TEST_F(ProfileMirror, NewProfileTakesTheMenuManagerDefaults) {
  MenuManager::defaultStarsNumber = 300;
  MenuManager::defaultArmorLvl = 2;
  MenuManager::defaultBombWeaponNumber = 1;
  CreatePlane();
  MenuManager::defaultStarsNumber = 0;
  MenuManager::defaultArmorLvl = 0;
  MenuManager::defaultBombWeaponNumber = 0;
  EXPECT_EQ(KobbinPlane::stars, 300);
  EXPECT_EQ(KobbinPlane::armorLvl, 2);
  EXPECT_EQ(KobbinPlane::armor, 400);
  EXPECT_EQ(KobbinPlane::bombWeaponNumber, 1);
  EXPECT_EQ(KobbinPlane::highScore, 0);
  Shop* shop = CreateShop();
  EXPECT_EQ(shop->currentStateArmor, 2);
  EXPECT_EQ(Shop::stars, 300);
}

TEST_F(ProfileMirror, GameplayWriterReadsTheSameThroughTheShop) {
  SetPlaneLevels(kptest::SampleLevels());
  SetPlanePurse(kptest::SamplePurse());
  KobbinPlane::SavePlaneState();
  Shop* shop = CreateShop();
  EXPECT_EQ(ShopLevels(*shop), kptest::SampleLevels());
  EXPECT_EQ(ShopPurse(), kptest::SamplePurse());
}

TEST_F(ProfileMirror, ShopWriterReadsTheSameInGameplay) {
  Shop* shop = CreateShop();
  SetShopLevels(*shop, kptest::SampleLevels());
  SetShopPurse(kptest::SamplePurse());
  shop->SavePlaneState();

  LevelGenerator::checkpoint = true;  // a run started from the menus
  LevelGenerator::currentStage = 4;
  CreatePlane();
  EXPECT_EQ(PlaneLevels(), kptest::SampleLevels());
  EXPECT_EQ(PlanePurse(), kptest::SamplePurse());
  // Derived from the loaded levels (health 3, armor 10, main gun 0, laser 6, tesla 8, ...).
  EXPECT_EQ(KobbinPlane::health, 1300);
  EXPECT_EQ(KobbinPlane::armorStart, 1200);
  EXPECT_EQ(KobbinPlane::mainGunDamage, 50);
  EXPECT_EQ(KobbinPlane::laserDamage, 105);
  EXPECT_EQ(KobbinPlane::teslaDamage, 85);
  EXPECT_FLOAT_EQ(KobbinPlane::shieldDuration, 13.0f);
}

TEST_F(ProfileMirror, ShopWriterAlsoWritesThePlainCopies) {
  Shop* shop = CreateShop();
  SetShopLevels(*shop, kptest::SampleLevels());
  Shop::stars = 1200;
  shop->SavePlaneState();
  Levels levels = kptest::SampleLevels();
  for (int i = 0; i < kLevelCount; ++i)
    EXPECT_EQ(Store::GetInt(kPlainLevelKeys[i]), levels[i]) << kPlainLevelKeys[i];
  EXPECT_EQ(Store::GetInt("Stars"), 1200);
  // Shield 9 x magnet 4 + 5 x stars.
  EXPECT_EQ(Store::GetInt("HighScore"), 9 * 4 + 5 * 1200);
}

TEST_F(ProfileMirror, PurseWritersRewriteOnlyThePurse) {
  Shop* shop = CreateShop();
  SetShopLevels(*shop, kptest::SampleLevels());
  shop->SavePlaneState();
  const std::string levelsText = Store::GetString(kLevelsKey);

  // A daily reward in the menus...
  Shop::stars = 640;
  Shop::bladesNumber = 2;
  ASSERT_TRUE(SaveShopPurse());
  LevelGenerator::checkpoint = true;
  CreatePlane();
  EXPECT_EQ(KobbinPlane::stars, 640);
  EXPECT_EQ(KobbinPlane::bladesWeaponNumber, 2);

  // ...then stars gathered in flight, saved at a stage clear.
  KobbinPlane::stars = 910;
  KobbinPlane::highScore = 5000;
  ASSERT_TRUE(SavePlanePurse());
  CreateShop();
  EXPECT_EQ(Shop::stars, 910);
  EXPECT_EQ(Shop::highScore, 5000);
  EXPECT_EQ(Store::GetString(kLevelsKey), levelsText);
}

TEST_F(ProfileMirror, OnlyARunStartReloadsTheGameplayCopy) {
  SetPlanePurse({100, 0, 0, 0, 0, 0});
  SetPlaneLevels({});
  KobbinPlane::SavePlaneState();
  struct Case {
    int stage;
    bool checkpoint;
    bool reloads;
  };
  for (const Case& c : {Case{1, false, true}, Case{1, true, true}, Case{3, true, true},
                        Case{3, false, false}, Case{12, false, false}}) {
    // What the run has gathered so far.
    KobbinPlane::stars = 555;
    KobbinPlane::health = 42;
    KobbinPlane::armorLvl = 6;
    LevelGenerator::currentStage = c.stage;
    LevelGenerator::checkpoint = c.checkpoint;
    CreatePlane();
    EXPECT_EQ(KobbinPlane::stars, c.reloads ? 100 : 555)
        << "stage " << c.stage << (c.checkpoint ? " from the menus" : "");
    EXPECT_EQ(KobbinPlane::health, c.reloads ? 1000 : 42) << "stage " << c.stage;
    EXPECT_EQ(KobbinPlane::armorLvl, c.reloads ? 0 : 6) << "stage " << c.stage;
  }
}
