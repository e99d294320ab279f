// The gameplay and shop copies of the profile: creation, loading, saving, and that each one
// reads exactly what the other wrote.
#include "profile/ProfileKeys.h"
#include "profile/StageProgress.h"
#include "profile/StoreKeys.h"
#include "tests/profile/ProfileTestSupport.h"

using kp::Store;
using namespace profile;

namespace {

// Fills one copy of the profile, saves it, then builds the other side from the store and compares.
// The gameplay copy is MainRun().kobbinPlane, loaded by CreatePlane; the shop copy is the Shop
// object plus Menus().shop, loaded by CreateShop. Values pass between them through two text
// records, one for the levels and one for the purse. These globals and the Store are reached
// statically, so the order of steps matters: CreatePlane rereads the records only at stage 1 or
// with the checkpoint flag set.
class ProfileMirror : public kptest::ProfileFixture {};

// Decodes both records straight from the store, so a record that was never written cannot hide
// behind a correct live copy. A failed ASSERT returns from this helper only; the calling test runs
// on.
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
  MainRun().kobbinPlane.stars =
      77;  // whatever a previous run left behind is replaced by the defaults
  CreatePlane();
  EXPECT_EQ(MainRun().kobbinPlane.stars, 0);
  EXPECT_EQ(MainRun().kobbinPlane.health, 1000);
  EXPECT_EQ(MainRun().kobbinPlane.healthStart, 1000);
  EXPECT_EQ(TrustedMaxStage(), 1);
  EXPECT_FALSE(MenuManager::BestScoreToShow()) << "a new player's main menu hides the best score";

  // Created and flushed at once: reopening finds the records.
  ASSERT_TRUE(Store::Open(dir.File("profile.db"), &error)) << error;
  ExpectNewProfileStored();
  EXPECT_FALSE(Store::HasKey(kPlainStarsKey)) << "only the shop writes the plain copies";
  // The Store is shared by the whole process, so it is taken off this file before dir goes out of
  // scope.
  Store::UseMemory();
}

TEST_F(ProfileMirror, FreshInstallInTheMenusCreatesRecordsAndMarksTheTutorial) {
  Shop* shop = CreateShop();
  ExpectNewProfileStored();
  EXPECT_EQ(Store::GetInt(kTutorialCompletedKey), 1);
  EXPECT_EQ(shop->currentStateHealth, 0);
  EXPECT_EQ(Menus().shop.stars, 0);

  // The value 2 differs from the 1 that a new profile gets, so a second CreateShop that wrote the
  // flag again would show.
  Store::SetInt(kTutorialCompletedKey, 2);
  CreateShop();
  EXPECT_EQ(Store::GetInt(kTutorialCompletedKey), 2) << "an existing flag is left as it is";
}

TEST_F(ProfileMirror, NewProfileTakesTheMenuManagerDefaults) {
  MenuManager::defaultStarsNumber = 300;
  MenuManager::defaultArmorLvl = 2;
  MenuManager::defaultBombWeaponNumber = 1;
  CreatePlane();
  // The defaults are statics and would leak into later tests. Resetting them before CreateShop
  // also shows that the shop's 300 stars come from the stored record, not from the defaults.
  MenuManager::defaultStarsNumber = 0;
  MenuManager::defaultArmorLvl = 0;
  MenuManager::defaultBombWeaponNumber = 0;
  EXPECT_EQ(MainRun().kobbinPlane.stars, 300);
  EXPECT_EQ(MainRun().kobbinPlane.armorLvl, 2);
  EXPECT_EQ(MainRun().kobbinPlane.armor, 400);
  EXPECT_EQ(MainRun().kobbinPlane.bombWeaponNumber, 1);
  EXPECT_EQ(MainRun().kobbinPlane.highScore, 0);
  Shop* shop = CreateShop();
  EXPECT_EQ(shop->currentStateArmor, 2);
  EXPECT_EQ(Menus().shop.stars, 300);
}

TEST_F(ProfileMirror, GameplayWriterReadsTheSameThroughTheShop) {
  SetPlaneLevels(MainRun().kobbinPlane, kptest::SampleLevels());
  SetPlanePurse(MainRun().kobbinPlane, kptest::SamplePurse());
  KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
  Shop* shop = CreateShop();
  EXPECT_EQ(ShopLevels(*shop), kptest::SampleLevels());
  EXPECT_EQ(ShopPurse(), kptest::SamplePurse());
}

TEST_F(ProfileMirror, ShopWriterReadsTheSameInGameplay) {
  Shop* shop = CreateShop();
  SetShopLevels(*shop, kptest::SampleLevels());
  SetShopPurse(kptest::SamplePurse());
  shop->SavePlaneState();

  // Without this flag CreatePlane at stage 4 would keep what is in memory and not read the shop's
  // records.
  MainRun().levelGenerator.checkpoint = true;  // a run started from the menus
  MainRun().levelGenerator.currentStage = 4;
  CreatePlane();
  EXPECT_EQ(PlaneLevels(MainRun().kobbinPlane), kptest::SampleLevels());
  EXPECT_EQ(PlanePurse(MainRun().kobbinPlane), kptest::SamplePurse());
  // Derived from the loaded levels (health 3, armor 10, main gun 0, laser 6, tesla 8, ...).
  EXPECT_EQ(MainRun().kobbinPlane.health, 1300);
  EXPECT_EQ(MainRun().kobbinPlane.armorStart, 1200);
  EXPECT_EQ(MainRun().kobbinPlane.mainGunDamage, 50);
  EXPECT_EQ(MainRun().kobbinPlane.laserDamage, 105);
  EXPECT_EQ(MainRun().kobbinPlane.teslaDamage, 85);
  EXPECT_FLOAT_EQ(MainRun().kobbinPlane.shieldDuration, 13.0f);
}

TEST_F(ProfileMirror, ShopWriterAlsoWritesThePlainCopies) {
  Shop* shop = CreateShop();
  SetShopLevels(*shop, kptest::SampleLevels());
  // With 1200 stars the plain HighScore comes to 36 + 6000 = 6036. It is worked out from levels
  // and stars, not copied from the purse's best score.
  Menus().shop.stars = 1200;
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
  // Neither purse save below may alter this text, so it is compared again at the end.
  const std::string levelsText = Store::GetString(kLevelsKey);

  // A daily reward in the menus...
  Menus().shop.stars = 640;
  Menus().shop.bladesNumber = 2;
  ASSERT_TRUE(SaveShopPurse());
  MainRun().levelGenerator.checkpoint = true;
  CreatePlane();
  EXPECT_EQ(MainRun().kobbinPlane.stars, 640);
  EXPECT_EQ(MainRun().kobbinPlane.bladesWeaponNumber, 2);

  // ...then stars gathered in flight, saved at a stage clear.
  MainRun().kobbinPlane.stars = 910;
  MainRun().kobbinPlane.highScore = 5000;
  ASSERT_TRUE(SavePlanePurse(MainRun().kobbinPlane));
  // Building the shop again loads its copy from the store, so 910 and 5000 must have come through
  // the purse record.
  CreateShop();
  EXPECT_EQ(Menus().shop.stars, 910);
  EXPECT_EQ(Menus().shop.highScore, 5000);
  EXPECT_EQ(Store::GetString(kLevelsKey), levelsText);
}

TEST_F(ProfileMirror, OnlyARunStartReloadsTheGameplayCopy) {
  SetPlanePurse(MainRun().kobbinPlane, {100, 0, 0, 0, 0, 0});
  SetPlaneLevels(MainRun().kobbinPlane, {});
  KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
  struct Case {
    int stage;
    bool checkpoint;
    bool reloads;
  };
  // Stage 1 reloads with or without the flag; the later stages reload only with it. So {3, true}
  // gives the stored 100 stars, while {3, false} keeps the 555 in memory.
  for (const Case& c : {Case{1, false, true}, Case{1, true, true}, Case{3, true, true},
                        Case{3, false, false}, Case{12, false, false}}) {
    // What the run has gathered so far.
    MainRun().kobbinPlane.stars = 555;
    // The health points are worked out from the stored health level, which is 0 here, so a reload
    // gives 1000 and not 42.
    MainRun().kobbinPlane.health = 42;
    MainRun().kobbinPlane.armorLvl = 6;
    MainRun().levelGenerator.currentStage = c.stage;
    MainRun().levelGenerator.checkpoint = c.checkpoint;
    CreatePlane();
    EXPECT_EQ(MainRun().kobbinPlane.stars, c.reloads ? 100 : 555)
        << "stage " << c.stage << (c.checkpoint ? " from the menus" : "");
    EXPECT_EQ(MainRun().kobbinPlane.health, c.reloads ? 1000 : 42) << "stage " << c.stage;
    EXPECT_EQ(MainRun().kobbinPlane.armorLvl, c.reloads ? 0 : 6) << "stage " << c.stage;
  }
}
