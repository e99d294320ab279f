// The plane's bars and visible damage: the nine damage stages and their thresholds, overlays
// that change only with the stage, the overlay set of each armor tier, healing capped at the
// full value, the low-health overlay, the numbers on the HUD.
#include <gtest/gtest.h>

#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "tests/plane/PlaneRange.h"

namespace {

using planerange::Range;

// Health out of 1000, and the stage the plane shows after coming from `before`.
TEST_F(Range, EveryTenthOfHealthLostShowsOneMoreOverlay) {
  struct Case {
    int before, health, stage;
  };
  const Case cases[] = {
      {0, 1000, 0},
      {0, 901, 0},
      {0, 899, 1},
      {0, 800, 1},
      {0, 799, 2},
      {0, 700, 2},
      {0, 699, 3},
      {0, 500, 4},
      {0, 300, 6},
      {0, 299, 7},
      {0, 200, 7},
      {0, 199, 8},
      {0, 100, 8},
      {0, 99, 9},
      {0, 1, 9},
      // Exactly 0.9 keeps whatever shows.
      {0, 900, 0},
      {3, 900, 3},
      {9, 900, 9},
  };
  Load();
  KobbinPlaneState& run = MainRun().kobbinPlane;
  ASSERT_EQ(run.healthStart, 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " then health " + std::to_string(c.health));
    run.health = c.before == 0 ? 1000 : 1000 - 100 * c.before - 50;
    plane_->SetHealthBar();
    ASSERT_EQ(plane_->damagedState, c.before);
    run.health = c.health;
    plane_->SetHealthBar();
    EXPECT_EQ(plane_->damagedState, c.stage);
    EXPECT_EQ(Shown("DamagedPlaneLV1"), c.stage);
    EXPECT_EQ(Shown("DamagedPlaneLV2") + Shown("DamagedPlaneLV3"), 0) << "only the tier's own";
  }
  // The same thresholds for any full value.
  EXPECT_EQ(KobbinPlane::DamageStageFor(1800.0f / 2000.0f, 4), 4);
  EXPECT_EQ(KobbinPlane::DamageStageFor(1799.0f / 2000.0f, 4), 1);
  EXPECT_EQ(KobbinPlane::DamageStageFor(0.0f, 0), 9);
}

TEST_F(Range, OverlaysAreSetOnlyWhenTheStageChanges) {
  Load();
  KobbinPlaneState& run = MainRun().kobbinPlane;
  run.health = 650;
  plane_->SetHealthBar();
  ASSERT_EQ(Shown("DamagedPlaneLV1"), 3);
  kp::Object* first = Path("Plane/BodyHolder/KobbinPlane/DamagedPlaneLV1/Damage0");
  first->SetActive(false);
  run.health = 610;  // still stage 3
  plane_->SetHealthBar();
  EXPECT_FALSE(first->ActiveSelf()) << "an unchanged stage leaves the overlays alone";
  run.health = 590;
  plane_->SetHealthBar();
  EXPECT_EQ(Shown("DamagedPlaneLV1"), 4);
  run.health = 1000;
  plane_->SetHealthBar();
  EXPECT_EQ(Shown("DamagedPlaneLV1"), 0);
  EXPECT_EQ(plane_->lastDamagedState, 0);
}

TEST_F(Range, EachArmorTierHasItsOwnOverlaysAndOnlyArmorShowsTheArmorBar) {
  struct Case {
    int armorLvl;
    const char* holder;
    bool armorBar;
    const char* armorText;
  };
  const Case cases[] = {
      {0, "DamagedPlaneLV1", false, ""},     {1, "DamagedPlaneLV1", true, "300"},
      {3, "DamagedPlaneLV1", true, "500"},   {4, "DamagedPlaneLV2", true, "600"},
      {7, "DamagedPlaneLV2", true, "900"},   {8, "DamagedPlaneLV3", true, "1000"},
      {10, "DamagedPlaneLV3", true, "1200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("armor level " + std::to_string(c.armorLvl));
    Load(c.armorLvl);
    ASSERT_TRUE(plane_->damagedPlaneHolder);
    EXPECT_EQ(plane_->damagedPlaneHolder->name, c.holder);
    EXPECT_EQ(Path("Canvas/KobbinArmor")->ActiveSelf(), c.armorBar);
    EXPECT_EQ(Path("Canvas/KobbinArmor/KobbinArmorBar/ArmorBarText")->Get<kp::Text>()->text,
              c.armorText);
    MainRun().kobbinPlane.health = 150;
    plane_->SetHealthBar();
    EXPECT_EQ(Shown(c.holder), 8);
  }
}

// Health and armor pick-ups heal a quarter of the table's full value at the plane's level,
// never past it; the bars and their numbers follow.
TEST_F(Range, PickUpsHealAQuarterOfTheFullValueAndNoMore) {
  struct Case {
    const char* pickUp;
    int level, before, after;
  };
  const Case cases[] = {
      {"PowerUp_Health (copy)", 0, 500, 750},    {"PowerUp_Health (copy)", 0, 900, 1000},
      {"PowerUp_Health (copy)", 10, 1000, 1500}, {"PowerUp_Health (copy)", 10, 1600, 2000},
      {"PowerUp_Health (copy)", 5, 1500, 1500},  {"PowerUp_Armor (copy)", 3, 0, 125},
      {"PowerUp_Armor (copy)", 3, 450, 500},     {"PowerUp_Armor (copy)", 10, 100, 400},
  };
  for (const Case& c : cases) {
    bool health = std::string(c.pickUp).find("Health") != std::string::npos;
    SCOPED_TRACE(std::string(c.pickUp) + " at level " + std::to_string(c.level) + " from " +
                 std::to_string(c.before));
    Load(health ? -1 : c.level);
    KobbinPlaneState& run = MainRun().kobbinPlane;
    if (health) {
      run.healthLvl = c.level;
      run.healthStart = run.tables->healthValues[static_cast<size_t>(c.level)];
      run.health = c.before;
    } else {
      run.armor = c.before;
    }
    Touch("PickUps/" + std::string(c.pickUp));
    int now = health ? run.health : run.armor;
    EXPECT_EQ(now, c.after);
    const char* text = health ? "Canvas/KobbinHealthBar/HealthBarText"
                              : "Canvas/KobbinArmor/KobbinArmorBar/ArmorBarText";
    EXPECT_EQ(Path(text)->Get<kp::Text>()->text, std::to_string(c.after));
    float full = static_cast<float>(health ? run.healthStart : run.armorStart);
    const char* bar = health ? "Canvas/KobbinHealthBar" : "Canvas/KobbinArmor/KobbinArmorBar";
    EXPECT_FLOAT_EQ(Path(bar)->Get<kp::Image>()->fillAmount, static_cast<float>(c.after) / full);
  }
}

TEST_F(Range, AHitLowersTheBarsItTakesFrom) {
  Load(1);  // 300 armor
  KobbinPlaneState& run = MainRun().kobbinPlane;
  plane_->TakeDamage(150);
  EXPECT_FLOAT_EQ(plane_->armorFillRate, 0.5f);
  EXPECT_FLOAT_EQ(plane_->healthFillRate, 1.0f);
  plane_->TakeDamage(350);  // 150 armor, then 200 health
  EXPECT_EQ(run.armor, 0);
  EXPECT_EQ(run.health, 800);
  EXPECT_FLOAT_EQ(plane_->armorFillRate, 0.0f);
  EXPECT_FLOAT_EQ(plane_->healthFillRate, 0.8f);
  EXPECT_EQ(plane_->damagedState, 1);
  // An empty armor table (no armor bought) reads as an empty bar, never a division by 0.
  run.armorStart = 0;
  plane_->SetArmorBar();
  EXPECT_FLOAT_EQ(plane_->armorFillRate, 0.0f);
}

// The low-health overlay pulses at a tenth of health or less, stops above it, and stops for
// good once the plane is down.
TEST_F(Range, TheDangerOverlayPulsesAtLowHealthAndStopsAtTheEnd) {
  struct Step {
    int health;
    bool blinking;
  };
  const Step steps[] = {{500, false}, {100, true}, {60, true},   {101, false},
                        {10, true},   {0, false},  {1000, false}};
  Load();
  KobbinPlaneState& run = MainRun().kobbinPlane;
  for (const Step& s : steps) {
    SCOPED_TRACE("health " + std::to_string(s.health));
    run.health = s.health;
    plane_->SetHealthBar();
    EXPECT_EQ(plane_->dangerZoneBlinking, s.blinking);
  }
}

TEST_F(Range, TheDeathHidesTheOverlaysAndTheRevivalBringsThemBack) {
  Load();
  KobbinPlaneState& run = MainRun().kobbinPlane;
  run.health = 450;
  plane_->SetHealthBar();
  plane_->TakeDamage(450);
  EXPECT_EQ(run.health, 0);
  EXPECT_FALSE(plane_->damagedPlaneHolder->ActiveSelf());
  EXPECT_EQ(Path("Canvas/KobbinHealthBar/HealthBarText")->Get<kp::Text>()->text, "0");
  plane_->NewPlane();
  EXPECT_TRUE(plane_->damagedPlaneHolder->ActiveSelf());
  EXPECT_EQ(run.health, 1000);
  EXPECT_EQ(Shown("DamagedPlaneLV1"), 0);
}

}  // namespace
