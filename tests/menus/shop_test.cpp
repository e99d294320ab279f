// The hangar shop in the test scene that holds only the hangar, open (tests/data/shop): its
// creation from the stored profile, the buy buttons and the explanation pop-up, as the player
// presses them, and what each leaves in the store.
#include "menus/Shop.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/MenuRunState.h"
#include "menus/ScrollShop.h"
#include "menus/ShopLines.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/Store.h"
#include "profile/ProfileRecords.h"
#include "profile/RecordCodec.h"
#include "profile/StoreKeys.h"
#include "shell/RunState.h"
#include "shell/SoundManager.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using kp::Store;
using profile::Levels;
using profile::Purse;

// Ends in a slash so that a line's holder name can be appended directly; the paths built from it
// add their own slash after that.
const std::string kList = "Canvas/ShopMenu/UpgradeList/ScrollView/ScollingHolder/";
const std::string kPopUp = "Canvas/ShopMenu/ExplanationPopUp/AnimationHolder";

class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  // The engine goes before the reset, so that whatever its components still write while being torn
  // down is wiped and cannot reach the next test.
  void TearDown() override {
    engine_.reset();
    Reset();
  }
  // Store, menus, run and sound settings live outside the engine and would carry over from one
  // test to the next. Tests that loop over several profiles call this again for each case.
  static void Reset() {
    Store::UseMemory();
    ResetMenus();
    ResetRun(Family::Main);
    SoundManager::soundOn = 1;
    SoundManager::forceTurnOff = false;
  }

  // A stored profile: levels in the record's order, stars, and the explanation flags (none:
  // the key absent).
  static void StoreProfile(const Levels& levels, int stars, const char* flags = nullptr) {
    // The profile has to be written before Open(), because the shop takes its levels, stars and
    // flags from the store when the scene loads.
    profile::WriteLevels(levels);
    Purse purse{};
    purse[profile::kStars] = stars;
    profile::WritePurse(purse);
    if (flags) Store::SetString(profile::kUpgradesStatesInfoKey, flags);
    // 2 is the value left behind once the hangar introduction has been shown, so these profiles
    // count as having seen it.
    Store::SetInt(profile::kTutorialCompletedKey, 2);
  }
  // One flag for each of the twelve lines, in line order, each followed by '#'. With all of them
  // at 1, a press buys at once instead of opening the explanation.
  static constexpr const char* kAllExplained = "1#1#1#1#1#1#1#1#1#1#1#1#";

  // Builds a new engine over the shop test data and loads the scene from whatever the store holds
  // at that moment. A reference from an earlier Open() is dead after the next one, since the
  // engine that owned that shop is gone.
  Shop& Open() {
    engine_.reset();  // engines nest: the one before goes first
    engine_ = std::make_unique<kp::Engine>(kptest::ConfigFor(kptest::DataDir("shop")));
    engine_->AddModule(kp::CreateAnimationModule(engine_->Config()));
    std::string error;
    EXPECT_TRUE(engine_->LoadSceneNow("ShopScene", &error)) << error;
    // One frame is run so that the scene's first update is behind it before a test reads labels
    // and tints.
    engine_->Frame();
    shop_ = engine_->FindPath("Canvas/ShopMenu")->Get<Shop>();
    return *shop_;
  }
  void Frames(int n) { kptest::RunFrames(*engine_, n); }
  // A path that leads nowhere is reported by name, which tells a renamed scene object apart from a
  // wrong value.
  kp::Object* At(const std::string& path) {
    kp::Object* o = engine_->FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  std::string Line(int i) { return kList + shop::HolderName(i); }
  std::string PriceText(int i) {
    return At(Line(i) + "/HeaderAndScaleHolder/Price")->Get<kp::Text>()->text;
  }
  // Mark k of the line's level scale, counted from 0: at level 3 marks 0 to 2 are active and 3 to
  // 9 are not.
  kp::Object* Pip(int i, int k) { return At(Line(i) + "/HeaderAndScaleHolder/State")->Child(k); }
  kp::Color ButtonTint(int i) {
    return At(Line(i) + "/" + shop::ButtonName(i))->Get<kp::Image>()->color;
  }
  kp::Color PlusTint(int i) {
    return At(Line(i) + "/" + shop::ButtonName(i) + "/BuyPlus")->Get<kp::Image>()->color;
  }
  // The plate behind the line's name is Blue while the next level is affordable and plain white
  // otherwise, unlike the button, which goes between Green and Grey.
  kp::Color PlateTint(int i) { return At(Line(i) + "/UpgradeNameHolder")->Get<kp::Image>()->color; }
  bool Interactable(int i) {
    return At(Line(i) + "/" + shop::ButtonName(i))->Get<kp::Button>()->interactable;
  }
  // The marker of a line not yet explained is found by position, as the second child of the
  // holder's second child, so reordering those children in the scene breaks this lookup.
  bool NewMarker(int i) { return At(Line(i))->Child(1)->Child(1)->ActiveSelf(); }
  std::string Shown(const char* name) {
    kp::Object* o = nullptr;
    engine_->ForEachObject([&](kp::Object& x) {
      if (!o && x.name == name) o = &x;
    });
    return o ? o->Get<kp::Text>()->text : "<none>";
  }
  // The header clip is the shop's answer to a press that the stars do not cover, so it tells a
  // refused purchase from a press that did nothing.
  bool NoStarsPlaying() {
    return At("Canvas/ShopMenu/HeaderShop/AnimationHolder")
        ->Get<kp::Animation>()
        ->IsPlaying("HangarNoStars");
  }
  // In these tests 2 means that the shop is open with nothing over it, and 3 that the explanation
  // pop-up is open.
  int PopUpType() { return Menus().menuManager.popupType; }
  // Reads the records back from the store instead of asking the shop, so a purchase that changed
  // the screen but was not saved shows up. LoadRecords fills both records, hence the unused purse.
  static Levels StoredLevels() {
    Levels l{};
    Purse p{};
    profile::LoadRecords(&l, &p);
    return l;
  }
  static int StoredStars() {
    Levels l{};
    Purse p{};
    profile::LoadRecords(&l, &p);
    return p[profile::kStars];
  }

  std::unique_ptr<kp::Engine> engine_;
  // Borrowed from the scene: it belongs to engine_ and is valid only as long as that engine lives.
  Shop* shop_ = nullptr;
};

bool Same(kp::Color a, kp::Color b) { return a == b; }

// Nothing is stored beforehand, so this covers what the shop makes of an empty store: level 0
// everywhere, no stars, and a flags text written out in full.
TEST_F(ShopTest, AFreshProfileIsCreatedWithTwelveUnexplainedLinesAllGreyAndNoAffordableUpgrade) {
  Shop& shop = Open();
  EXPECT_EQ(Shop::Instance(), &shop);
  EXPECT_EQ(Store::GetString(profile::kUpgradesStatesInfoKey), "0#0#0#0#0#0#0#0#0#0#0#0#");
  // The shop marks the tutorial seen (1) when it is made; the menu manager's first opening of
  // the shop then turns it to 2 (the hangar introduction is shown once).
  EXPECT_EQ(Store::GetInt(profile::kTutorialCompletedKey), 2);
  EXPECT_EQ(StoredLevels(), Levels{});
  EXPECT_EQ(Menus().shopNotification.numberNotification, 0);
  EXPECT_EQ(Shown("StarsNumberShopText"), "0");
  for (int i = 0; i < shop::kLineCount; ++i) {
    SCOPED_TRACE(shop::kLines[i].name);
    // Tables are indexed by the current level, so entry 0 is the price of the first upgrade.
    EXPECT_EQ(PriceText(i), std::to_string((*shop::kLines[i].prices)[0]));
    EXPECT_EQ(NewMarker(i), i != shop::kHealth) << "health has nothing to explain";
    EXPECT_TRUE(Same(ButtonTint(i), shop.Grey));
    EXPECT_TRUE(Same(PlateTint(i), kp::Color(1, 1, 1, 1)));
    for (int k = 0; k < 10; ++k) EXPECT_FALSE(Pip(i, k)->ActiveSelf());
  }
}

// Each line reads its own level and table: the pick-ups share the magnet's prices, the laser the
// tesla's, at every level.
TEST_F(ShopTest, PriceLabelsFollowEachLinesLevelAndTable) {
  // One row per level, with the label expected for each group of lines that share a price table.
  struct Case {
    int level;
    const char* magnet;  // magnet, shield and double stars
    const char* tesla;   // tesla and laser
    const char* bomb;
    const char* blades;
  };
  // Levels 0 and 9 are the two ends of a table with ten prices. Level 10 has no next price and
  // shows FULL.
  for (const Case& c :
       {Case{0, "150", "500", "600", "400"}, Case{3, "700", "1200", "1300", "1100"},
        Case{9, "2500", "5000", "6000", "4000"}, Case{10, "FULL", "FULL", "FULL", "FULL"}}) {
    SCOPED_TRACE(c.level);
    // The store and the menu state still hold the previous row's profile, so each pass starts from
    // an empty one.
    Reset();
    Levels levels{};
    for (int f : {profile::kMagnetLvl, profile::kShieldLvl, profile::kDoubleStarsLvl,
                  profile::kTeslaLvl, profile::kLaserLvl, profile::kBombLvl, profile::kBladesLvl})
      levels[f] = c.level;
    // No stars at all: a price label depends on the level and not on whether the player can pay.
    StoreProfile(levels, 0, "0#0#0#0#0#0#0#0#0#0#0#0#");
    Open();
    for (int line : {shop::kMagnet, shop::kShield, shop::kDoubleStars})
      EXPECT_EQ(PriceText(line), c.magnet);
    for (int line : {shop::kTesla, shop::kLaser}) EXPECT_EQ(PriceText(line), c.tesla);
    EXPECT_EQ(PriceText(shop::kBomb), c.bomb);
    EXPECT_EQ(PriceText(shop::kBlades), c.blades);
    // At level 3 marks 0, 1 and 2 are lit; at level 10 all ten are.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Pip(shop::kTesla, k)->ActiveSelf(), k < c.level);
    // Lack of stars does not disable a button, since a press must still explain the line or answer
    // that stars are missing. Only the full level does.
    EXPECT_EQ(Interactable(shop::kLaser), c.level < 10);
  }
}

TEST_F(ShopTest, StarsExactlyThePriceShowGreenAndBuyDownToZero) {
  // Armor costs 200 at level 0, so the balance equals the price, the edge where a comparison with
  // "more than" instead of "at least" would show grey.
  StoreProfile(Levels{}, 200, kAllExplained);
  Shop& shop = Open();
  EXPECT_TRUE(Same(ButtonTint(shop::kArmor), shop.Green));
  EXPECT_TRUE(Same(PlusTint(shop::kArmor), shop.Green));
  EXPECT_TRUE(Same(PlateTint(shop::kArmor), shop.Blue));
  EXPECT_TRUE(Same(ButtonTint(shop::kBomb), shop.Grey)) << "600 is more than 200";
  // Eight lines cost 200 or less at level 0: health, armor, the three guns and the pick-ups.
  EXPECT_EQ(Menus().shopNotification.numberNotification, 8);

  // 200 - 200 leaves 0 stars at level 1, where the next price is 300. One purchase therefore has
  // to change the balance, label, marks and tints together.
  shop.UpgradeArmor();
  EXPECT_EQ(Menus().shop.stars, 0);
  EXPECT_EQ(shop.currentStateArmor, 1);
  EXPECT_EQ(PopUpType(), 2) << "an explained line buys without the pop-up";
  EXPECT_EQ(Shown("StarsNumberShopText"), "0");
  EXPECT_EQ(PriceText(shop::kArmor), "300");
  EXPECT_TRUE(Pip(shop::kArmor, 0)->ActiveSelf());
  EXPECT_FALSE(Pip(shop::kArmor, 1)->ActiveSelf());
  EXPECT_TRUE(Same(ButtonTint(shop::kArmor), shop.Grey));
  // The refresh covers the other lines too: health was affordable at 200 stars and no longer is at
  // 0.
  EXPECT_TRUE(Same(PlateTint(shop::kHealth), kp::Color(1, 1, 1, 1))) << "nothing is affordable now";
  Levels expected{};
  expected[profile::kArmorLvl] = 1;
  EXPECT_EQ(StoredLevels(), expected);
  EXPECT_EQ(StoredStars(), 0);
  // Besides the record, a purchase writes the armor level under a key of its own, and the level
  // reached under a key made from that level.
  EXPECT_EQ(Store::GetInt("ArmorLvl"), 1);
  EXPECT_EQ(Store::GetInt(profile::UpgradeLevelKey(1)), 1);
  // The badge count is refreshed only by star gains, not by purchases.
  EXPECT_EQ(Menus().shopNotification.numberNotification, 8);

  // With nothing left, the next press answers with the header's animation and changes nothing.
  shop.UpgradeArmor();
  EXPECT_EQ(shop.currentStateArmor, 1);
  EXPECT_TRUE(NoStarsPlaying());
}

// The first press of every line but health opens its explanation, affordable or not; buying
// from it marks the line explained, and later presses buy at once.
TEST_F(ShopTest, TheFirstPressExplainsTheLineThenBuyingFromThePopUpMarksItForDirectBuys) {
  // No flags are given, so the shop starts with each line unexplained although 1000 stars would
  // pay for the gun.
  StoreProfile(Levels{}, 1000);
  Shop& shop = Open();
  // The press only opens the pop-up: level and stars stay as they were, and clickedUpgrade keeps
  // the line that BuyFromInfoScreen() will buy.
  shop.UpgradeMainGun();
  EXPECT_EQ(shop.currentStateMainGun, 0);
  EXPECT_EQ(Menus().shop.stars, 1000);
  EXPECT_EQ(PopUpType(), 3);
  EXPECT_EQ(shop.clickedUpgrade, shop::kMainGun);
  EXPECT_EQ(Shown("UpgradeTitleText"), "Main Gun");
  EXPECT_EQ(Shown("UpgradeDescriptionText"),
            "Main weapon.\n\nUpgrade to increase damage and fire rate.");
  EXPECT_EQ(Shown("UpgradePriceText"), "200");
  // The picture is taken from the line's own reference image, so the two sprites are compared
  // rather than a fixed name.
  EXPECT_EQ(
      At("Canvas/ShopMenu/References/ReferenceImageExplanationMainGun")->Get<kp::Image>()->sprite,
      At(kPopUp + "/Content/Panel/ExplanationImage")->Get<kp::Image>()->sprite);
  // Thirty frames let the arrival animation finish; the content is then active and fully opaque,
  // and the list below is cut off from input.
  Frames(30);
  EXPECT_TRUE(At(kPopUp + "/Content")->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(At(kPopUp)->Get<kp::CanvasGroup>()->alpha, 1);
  EXPECT_FALSE(kp::GroupsLetInputThrough(*At(Line(shop::kHealth) + "/UpgradeHealthButton")))
      << "the list under the pop-up takes no taps";

  // The purchase pays 200 of the 1000 stars, closes the pop-up and sets the third flag, the main
  // gun's, leaving the others at 0.
  shop.BuyFromInfoScreen();
  EXPECT_EQ(shop.currentStateMainGun, 1);
  EXPECT_EQ(Menus().shop.stars, 800);
  EXPECT_EQ(PopUpType(), 2);
  EXPECT_EQ(Store::GetString(profile::kUpgradesStatesInfoKey), "0#0#1#0#0#0#0#0#0#0#0#0#");
  EXPECT_FALSE(NewMarker(shop::kMainGun));
  EXPECT_TRUE(NewMarker(shop::kArmor));
  // The pop-up type changes at once, but the content stays until the closing animation has run, so
  // frames are needed before it is found inactive and the list takes taps again.
  Frames(30);
  EXPECT_FALSE(At(kPopUp + "/Content")->ActiveInHierarchy()) << "the arrival ran backwards";
  EXPECT_TRUE(kp::GroupsLetInputThrough(*At(Line(shop::kHealth) + "/UpgradeHealthButton")));

  // Now explained, the gun goes from level 1 to 2 without the pop-up: 800 - 400 leaves 400.
  shop.UpgradeMainGun();
  EXPECT_EQ(shop.currentStateMainGun, 2);
  EXPECT_EQ(Menus().shop.stars, 400);
  EXPECT_EQ(PopUpType(), 2);

  // Health never explains itself: it buys at once, or answers that stars are missing.
  shop.UpgradeHealth();
  EXPECT_EQ(shop.currentStateHealth, 1);
  EXPECT_EQ(Menus().shop.stars, 200);
  // The first health upgrade took 200 of the 400 stars. The second costs more than the 200 left,
  // so level and balance stay and the header clip plays.
  shop.UpgradeHealth();
  EXPECT_EQ(shop.currentStateHealth, 1);
  EXPECT_EQ(PopUpType(), 2);
  EXPECT_TRUE(NoStarsPlaying());
}

// Blades cost 400 against 100 stars. Explaining does not depend on the balance, but the flag is
// set by a purchase and not by reading, so the line stays marked as new after the failed buy.
TEST_F(ShopTest, AnUnaffordableLineStillExplainsItselfAndItsBuyButtonLeavesThePopUpOpen) {
  StoreProfile(Levels{}, 100);
  Shop& shop = Open();
  shop.UpgradeBlades();
  EXPECT_EQ(PopUpType(), 3);
  EXPECT_EQ(Shown("UpgradePriceText"), "400");
  EXPECT_EQ(Shown("UpgradeDescriptionText"),
            "<color=#0000ff>Manual activation</color>\n\nUnlock Blades super weapon which circles "
            "around plane and provides additional damage.\n\nUpgrade to increase damage.");
  shop.BuyFromInfoScreen();
  EXPECT_EQ(PopUpType(), 3);
  EXPECT_TRUE(NoStarsPlaying());
  EXPECT_EQ(Menus().shop.currentStateBlades, 0);
  EXPECT_EQ(Store::GetString(profile::kUpgradesStatesInfoKey), "0#0#0#0#0#0#0#0#0#0#0#0#");
  EXPECT_TRUE(NewMarker(shop::kBlades));
  shop.HideExplanationPopUp();
  EXPECT_EQ(PopUpType(), 2);
}

TEST_F(ShopTest, TheTenthLevelShowsFullDisablesTheButtonAndGreysTheLine) {
  Levels levels{};
  // One below the top: the last upgrade costs 7000 - 500 = 6500 stars.
  levels[profile::kArmorLvl] = 9;
  StoreProfile(levels, 7000, kAllExplained);
  Shop& shop = Open();
  EXPECT_TRUE(Same(ButtonTint(shop::kArmor), shop.Green));
  shop.UpgradeArmor();
  EXPECT_EQ(shop.currentStateArmor, 10);
  EXPECT_EQ(Menus().shop.stars, 500);
  EXPECT_EQ(PriceText(shop::kArmor), "FULL");
  EXPECT_FALSE(Interactable(shop::kArmor));
  // The star beside the price goes away too, as FULL is not an amount.
  EXPECT_FALSE(At(Line(shop::kArmor) + "/HeaderAndScaleHolder/StarIcon")->ActiveSelf());
  EXPECT_TRUE(Same(ButtonTint(shop::kArmor), shop.Grey));
  EXPECT_TRUE(Same(PlateTint(shop::kArmor), kp::Color(1, 1, 1, 1)));
  EXPECT_TRUE(Pip(shop::kArmor, 9)->ActiveSelf());
  EXPECT_EQ(Store::GetInt(profile::UpgradeLevelKey(10)), 10);
  shop.UpgradeArmor();  // a full line: nothing at all
  EXPECT_EQ(shop.currentStateArmor, 10);
  EXPECT_EQ(Menus().shop.stars, 500);
  // A full line is turned away before the stars are looked at, so the missing-stars clip must not
  // play even though 500 are left.
  EXPECT_FALSE(NoStarsPlaying());
}

// A stored flags text shorter than the twelve lines (an older or damaged profile) reads "0" for
// the lines it lacks and is kept as it is until a flag changes.
TEST_F(ShopTest, AShortFlagsTextReadsTheMissingLinesAsUnexplained) {
  // Three flags and no closing '#': health 0, armor and main gun 1, and nothing for the nine lines
  // after them.
  StoreProfile(Levels{}, 1000, "0#1#1");
  Shop& shop = Open();
  EXPECT_EQ(Store::GetString(profile::kUpgradesStatesInfoKey), "0#1#1");
  EXPECT_FALSE(NewMarker(shop::kArmor));
  EXPECT_FALSE(NewMarker(shop::kMainGun));
  for (int i = shop::kWingGun; i < shop::kLineCount; ++i) EXPECT_TRUE(NewMarker(i)) << i;
  shop.UpgradeArmor();  // explained: buys
  EXPECT_EQ(shop.currentStateArmor, 1);
  shop.UpgradeLaser();  // not explained
  EXPECT_EQ(PopUpType(), 3);
  shop.BuyFromInfoScreen();
  EXPECT_EQ(Menus().shop.currentStateLaser, 1);
  // Buying armor, already explained, changes no flag. The laser's purchase sets the eleventh one
  // and writes the text out to all twelve, with 0 for the lines that were lacking.
  EXPECT_EQ(Store::GetString(profile::kUpgradesStatesInfoKey), "0#1#1#0#0#0#0#0#0#0#1#0#");
}

TEST_F(ShopTest, TheHangarShowsTheArmorTierAndGunIconsOfTheLevels) {
  struct Case {
    int armor, mainGun, wingGun, sideGun;
    int tier;  // the child of KobbinPlane shown
    const char* mainIcon;
    const char* wingIcon;  // null: the icon is off
    const char* sideIcon;
  };
  // The main gun has an icon even at level 0, while wing and side guns show none until their first
  // level.
  const char* own = "shop/gun_lvl1";
  // The rows sit on both sides of the limits: gun icons change at levels 4 and 8, so 3 still gives
  // the first and 7 the second; armor 4 and 7 give tier 1, and 8 gives tier 2.
  for (const Case& c : {Case{0, 0, 0, 0, 0, own, nullptr, nullptr},
                        Case{4, 3, 1, 3, 1, own, "shop/gun_lvl1", "shop/gun_lvl1"},
                        Case{7, 4, 7, 4, 1, "shop/gun_lvl2", "shop/gun_lvl2", "shop/gun_lvl2"},
                        Case{8, 8, 10, 8, 2, "shop/gun_lvl3", "shop/gun_lvl3", "shop/gun_lvl3"}}) {
    SCOPED_TRACE(c.armor);
    Reset();
    Levels levels{};
    levels[profile::kArmorLvl] = c.armor;
    levels[profile::kMainGunLvl] = c.mainGun;
    levels[profile::kWingGunLvl] = c.wingGun;
    levels[profile::kSideGunLvl] = c.sideGun;
    StoreProfile(levels, 0);
    Open();
    kp::Object* plane = At("Canvas/ShopMenu/Hangar/KobbinPlane");
    // Exactly one tier may be active, or two plane pictures would lie over each other.
    for (int t = 0; t < 3; ++t) EXPECT_EQ(plane->Child(t)->ActiveSelf(), t == c.tier) << t;
    auto icon = [&](const char* gun) {
      return At(std::string("Canvas/ShopMenu/Hangar/GunSlots/") + gun + "Slot/" + gun)
          ->Get<kp::Image>();
    };
    EXPECT_TRUE(icon("MainGun")->Enabled());
    EXPECT_EQ(icon("MainGun")->sprite, c.mainIcon);
    EXPECT_EQ(icon("WingGun")->Enabled(), c.wingIcon != nullptr);
    // The sprite is compared only where an icon is expected, because a switched-off image has no
    // defined one.
    if (c.wingIcon) {
      EXPECT_EQ(icon("WingGun")->sprite, c.wingIcon);
    }
    EXPECT_EQ(icon("SideGun")->Enabled(), c.sideIcon != nullptr);
    if (c.sideIcon) {
      EXPECT_EQ(icon("SideGun")->sprite, c.sideIcon);
    }
  }
}

// A purchase moves the hangar the same way: the first side gun shows its icon with sparks, the
// fourth armor level puts on the second tier.
TEST_F(ShopTest, PurchasesChangeTheHangarAtTheSameLevels) {
  Levels levels{};
  // One level short of the second tier, so a single armor purchase crosses the limit.
  levels[profile::kArmorLvl] = 3;
  StoreProfile(levels, 5000, kAllExplained);
  Shop& shop = Open();
  kp::Object* side = At("Canvas/ShopMenu/Hangar/GunSlots/SideGunSlot/SideGun");
  EXPECT_FALSE(side->Get<kp::Image>()->Enabled());
  shop.UpgradeSideGun();
  EXPECT_TRUE(side->Get<kp::Image>()->Enabled());
  EXPECT_EQ(side->Get<kp::Image>()->sprite, "shop/gun_lvl1");
  EXPECT_TRUE(
      At("Canvas/ShopMenu/Hangar/SideGunParticles")->Get<kp::ParticleSystem>()->IsPlaying());
  // Checked before armor is bought: each purchase starts its own sparks, and the side gun's must
  // not set off the armor's.
  EXPECT_FALSE(At("Canvas/ShopMenu/Hangar/ArmorParticles")->Get<kp::ParticleSystem>()->IsPlaying());
  shop.UpgradeArmor();
  kp::Object* plane = At("Canvas/ShopMenu/Hangar/KobbinPlane");
  EXPECT_FALSE(plane->Child(0)->ActiveSelf());
  EXPECT_TRUE(plane->Child(1)->ActiveSelf());
  EXPECT_TRUE(At("Canvas/ShopMenu/Hangar/ArmorParticles")->Get<kp::ParticleSystem>()->IsPlaying());
}

// The one-time introduction, as the menu manager starts it: nothing under it answers until a tap
// on its dark background sends it away.
TEST_F(ShopTest, TheHangarIntroductionCoversTheHangarUntilItsBackgroundIsTapped) {
  Shop& shop = Open();
  const std::string intro = "Canvas/ShopMenu/BossHealthArmorScoreHolder";
  // Starts the panel's arrival and switches the dark background on by hand, so the test does not
  // depend on the menu manager's own timing.
  At(intro + "/AnimationHolder")->Get<kp::Animation>()->Play();
  At(intro + "/BlackBackground")->SetActive(true);
  Frames(40);
  EXPECT_TRUE(At(intro + "/AnimationHolder/Panel")->ActiveInHierarchy());
  const std::string armorButton = Line(shop::kArmor) + "/UpgradeArmorButton";
  EXPECT_FALSE(kp::GroupsLetInputThrough(*At(armorButton)));
  EXPECT_FALSE(kp::GroupsLetInputThrough(*At("Canvas/ShopMenu/ButtonBack")));
  At(intro + "/BlackBackground")->Get<kp::Button>()->Click();
  // The background goes at once on the tap, while the panel leaves with its animation and is
  // checked after thirty more frames.
  EXPECT_FALSE(At(intro + "/BlackBackground")->ActiveSelf());
  Frames(30);
  EXPECT_FALSE(At(intro + "/AnimationHolder/Panel")->ActiveInHierarchy());
  EXPECT_TRUE(kp::GroupsLetInputThrough(*At(armorButton)));
  // The tap that closed the introduction bought nothing underneath.
  EXPECT_EQ(shop.currentStateArmor, 0);
}

TEST_F(ShopTest, TheShopTurnsTheLogosMuteOffAndTheArrowsMoveTheListWithinItsEnds) {
  // Set after SetUp() and before Open(), so that the shop is created with the sound forced off.
  SoundManager::soundOn = 0;
  SoundManager::forceTurnOff = true;
  Open();
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_FALSE(SoundManager::forceTurnOff);

  auto* arrows = At("Canvas/ShopMenu/UpgradeList")->Get<ScrollShop>();
  auto* bar = At("Canvas/ShopMenu/UpgradeList/Scrollbar")->Get<kp::Scrollbar>();
  ASSERT_NE(arrows, nullptr);
  // 1 is the top of the list and 0 its bottom, so an upward step from here has nowhere to go.
  EXPECT_FLOAT_EQ(bar->value, 1);
  arrows->ScrollUp();
  EXPECT_FLOAT_EQ(bar->value, 1);
  arrows->ScrollDown();
  // One press moves the bar by 0.05: 1 - 0.05 = 0.95.
  EXPECT_FLOAT_EQ(bar->value, 0.95f);
  Frames(2);
  EXPECT_GT(At("Canvas/ShopMenu/UpgradeList/ScrollView")->Get<kp::ScrollView>()->scrollPosition.y,
            0)
      << "the list follows its bar";
  // Less than one step from the bottom: 0.02 - 0.05 would be -0.03, and the bar must stop at 0.
  bar->value = 0.02f;
  arrows->ScrollDown();
  EXPECT_FLOAT_EQ(bar->value, 0);
}

}  // namespace
