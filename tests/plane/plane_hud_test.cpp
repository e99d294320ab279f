// The plane's HUD and art on Woods: the power-up badges pop in and blink out with the effect,
// the red overlay pulses at low health, the armor bar shows only with armor, the plane bursts
// at its death and flies in again at its revival.
#include <gtest/gtest.h>

#include <filesystem>

#include "plane/KobbinPlane.h"
#include "platform/anim/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/Text.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "profile/ProfileKeys.h"
#include "shell/RunState.h"
#include "tests/plane/WoodsRun.h"
#include "tests/plane/WoodsScene.h"

namespace {

// Flies the real Woods scene and checks what the HUD draws, and in which animator state, after
// power-ups, damage, healing, death and revival. A fixture test calls Fly() first: it loads the
// scene, takes off with a tap and fills `plane`. The test then acts on `plane` directly, steps the
// scene at 60 frames to the second and looks objects up by name. The last test needs no fixture:
// it runs the game from a touch script and reads the bars from its dump.
class WoodsHud : public ::testing::Test {
 protected:
  void SetUp() override { kp::Store::UseMemory(); }
  void TearDown() override {
    // The scene goes before the store is set again, so its objects are torn down with the store
    // they ran on still in place.
    scene.Unload();
    kp::Store::UseMemory();
  }
  // Starts a flight on Woods; with `armorLvl` the profile has that armor level.
  void Fly(int armorLvl = 0) {
    // At 0 nothing is written, and the flight starts from whatever the store already holds.
    if (armorLvl > 0) {
      profile::Levels levels{};
      levels[profile::kArmorLvl] = armorLvl;
      profile::SetPlaneLevels(MainRun().kobbinPlane, levels);
      // The level must be saved before the scene loads, since the plane takes its armor from the
      // stored profile when it starts.
      KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
    }
    std::string error;
    ASSERT_TRUE(scene.Load(&error)) << error;
    scene.Tap(woods::Scene::Point(270, 450));
    scene.Frames(40);
    // Fetched anew on each call: a second Fly() after an Unload() has another plane, and the old
    // pointer must not be used.
    plane = KobbinPlane::Instance();
    ASSERT_NE(plane, nullptr);
  }
  // Adding 0.5 rounds to the nearest frame, so a product a hair under a whole number does not lose
  // a frame to the cast: 2.9 s is 174 frames.
  void Seconds(float s) { scene.Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // A missing object or animator gives a text instead of a crash, so the failed comparison names
  // the object.
  std::string State(const char* name) {
    kp::Object* o = scene.Named(name);
    kp::Animator* a = o ? o->Get<kp::Animator>() : nullptr;
    return a ? a->CurrentStateName() : "(no animator on " + std::string(name) + ")";
  }
  // The renderer must be enabled and the object active together with its parents; a missing object
  // or renderer counts as not drawn.
  bool Drawn(const char* name) {
    kp::Object* o = scene.Named(name);
    kp::Renderer* r = o ? o->Get<kp::Renderer>() : nullptr;
    return r && r->Enabled() && o->ActiveInHierarchy();
  }

  woods::Scene scene;
  KobbinPlane* plane = nullptr;
};

TEST_F(WoodsHud, ABadgeShowsWhileItsPowerUpIsOn) {
  Fly();
  struct Case {
    const char* indicator;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*start)(KobbinPlane&);
    // A pointer to member, read as `plane->*c.flag`, lets one loop check a different flag for each
    // case.
    bool KobbinPlane::*flag;
  };
  const Case cases[] = {
      {"IndicatorShield", [](KobbinPlane& k) { k.StartShield(); }, &KobbinPlane::shieldActive},
      {"IndicatorMagnet", [](KobbinPlane& k) { k.StartMagnet(); }, &KobbinPlane::magnetActive},
      {"IndicatorDoubleStars", [](KobbinPlane& k) { k.StartDoubleStars(); },
       &KobbinPlane::doubleStarsActive},
  };
  // The cases share one flight, so each must end with its badge hidden again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.indicator);
    EXPECT_EQ(State(c.indicator), "Hidden");
    EXPECT_FALSE(Drawn(c.indicator));
    c.start(*plane);
    scene.Frames(2);
    EXPECT_EQ(State(c.indicator), "IndicatorArrival");
    EXPECT_TRUE(Drawn(c.indicator));
    Seconds(2.9f);
    EXPECT_TRUE(plane->*c.flag);
    EXPECT_TRUE(Drawn(c.indicator));
    Seconds(0.2f);  // 3.1 s: 1 s before its 4 s are over it starts to leave
    EXPECT_EQ(State(c.indicator), "IndicatorDeparting");
    // 2 + 174 + 12 frames have passed; 120 more make 308, about 5.13 s, just past the 5 s the
    // effect stays on.
    Seconds(2.0f);
    EXPECT_FALSE(plane->*c.flag);
    EXPECT_EQ(State(c.indicator), "Hidden");
    EXPECT_FALSE(Drawn(c.indicator));
  }
  // The shield and the magnet show on the plane while they are on.
  kp::Object* shield = scene.Named("Shield");
  ASSERT_NE(shield, nullptr);
  plane->StartShield();
  EXPECT_TRUE(shield->ActiveSelf());
  Seconds(5.1f);
  EXPECT_FALSE(shield->ActiveSelf());
}

TEST_F(WoodsHud, TheRedOverlayPulsesAtLowHealthAndStopsWithTheDeath) {
  Fly();
  // A reference, so `run.health` below is the health at that moment.
  KobbinPlaneState& run = MainRun().kobbinPlane;
  EXPECT_FALSE(Drawn("DangerZone"));
  // Leaves exactly 60 health, whatever the plane had before.
  plane->TakeDamage(run.health - 60);
  scene.Frames(2);
  EXPECT_EQ(State("DangerZone"), "DangerZoneBlink");
  EXPECT_TRUE(Drawn("DangerZone"));
  plane->AddHealthPercent(25);
  scene.Frames(2);
  // The pulse does not cut straight to "Hidden": it passes through "Default" first and is hidden
  // within the next 0.6 s.
  EXPECT_EQ(State("DangerZone"), "Default");
  Seconds(0.6f);
  EXPECT_EQ(State("DangerZone"), "Hidden");
  EXPECT_FALSE(Drawn("DangerZone"));
  plane->TakeDamage(run.health - 60);
  scene.Frames(2);
  EXPECT_EQ(State("DangerZone"), "DangerZoneBlink");
  // Damage equal to the health left is enough to kill.
  plane->TakeDamage(run.health);
  scene.Frames(2);
  EXPECT_EQ(State("DangerZone"), "Default") << "the death stops the pulse";
}

TEST_F(WoodsHud, TheArmorBarShowsOnlyWithArmor) {
  Fly();
  // The lookup has to find objects that are switched off too, as the result is used at once.
  EXPECT_FALSE(scene.Named("KobbinArmor")->ActiveSelf());
  EXPECT_EQ(scene.Named("HealthBarText")->Get<kp::Text>()->text, "1000");
  EXPECT_EQ(plane->damagedPlaneHolder->name, "DamagedPlaneLV1");
  scene.Unload();
  Fly(5);
  EXPECT_TRUE(scene.Named("KobbinArmor")->ActiveSelf());
  EXPECT_EQ(scene.Named("ArmorBarText")->Get<kp::Text>()->text, "700");
  EXPECT_EQ(plane->damagedPlaneHolder->name, "DamagedPlaneLV2");
  // The armor takes the whole hit while it lasts: 700 - 350 = 350, and the health stays at 1000.
  plane->TakeDamage(350);
  EXPECT_EQ(scene.Named("ArmorBarText")->Get<kp::Text>()->text, "350");
  EXPECT_EQ(scene.Named("HealthBarText")->Get<kp::Text>()->text, "1000");
}

TEST_F(WoodsHud, ThePlaneBurstsAtItsDeathAndFliesInAgain) {
  Fly();
  KobbinPlaneState& run = MainRun().kobbinPlane;
  kp::Object* body = scene.Named("KobbinPlane");
  kp::Object* blast = scene.Named("DeathExplosion");
  // Both pointers are used to the end of the test: death switches the body off and the revival
  // switches the same object on again.
  ASSERT_TRUE(body && blast);
  plane->TakeDamage(run.health - 150);
  // Read without a frame in between, so the damage state must follow the hit at once; 150 health
  // is left here.
  EXPECT_EQ(plane->damagedState, 8);
  plane->TakeDamage(run.health);
  scene.Frames(20);
  EXPECT_TRUE(blast->ActiveSelf());
  EXPECT_FALSE(body->ActiveSelf());
  EXPECT_FALSE(plane->damagedPlaneHolder->ActiveSelf());
  // With the 20 frames above this is 110 frames, about 1.8 s after the death.
  Seconds(1.5f);
  EXPECT_FALSE(blast->ActiveSelf()) << "the blast is over";
  EXPECT_FALSE(body->ActiveSelf()) << "and the plane is gone";
  plane->NewPlane();
  Seconds(3.5f);
  EXPECT_TRUE(body->ActiveSelf());
  EXPECT_TRUE(Drawn("KobbinPlane"));
  EXPECT_TRUE(plane->damagedPlaneHolder->ActiveSelf());
  EXPECT_EQ(plane->damagedState, 0);

  // A revival paid before the blast is over still brings the plane back, and the blast goes.
  plane->TakeDamage(run.health);
  scene.Frames(10);
  // Without a blast still running, the early revival would not be tested at all.
  ASSERT_TRUE(blast->ActiveSelf());
  plane->NewPlane();
  Seconds(3.5f);
  EXPECT_TRUE(body->ActiveSelf());
  EXPECT_TRUE(Drawn("KobbinPlane"));
  EXPECT_FALSE(blast->ActiveSelf());
}

// The game binary's dumps of a flight: the bars with their numbers, the armor bar only with
// armor bought, the damage overlays of the plane's armor tier.
TEST(WoodsHudDump, TheBarsShowThePlanesNumbers) {
  struct Case {
    const char* values;
    bool armorBar;
    const char* armorText;
    const char* holder;
  };
  const Case cases[] = {
      {"stars=10", false, "0", "DamagedPlaneLV1"},
      {"armor=5", true, "700", "DamagedPlaneLV2"},
      {"armor=9", true, "1100", "DamagedPlaneLV3"},
  };
  const std::string hud = "Canvas/ResumeOverlay/HUD/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    std::string profile = woods::MakeProfile(c.values);
    auto run = woods::Run("5 down 270 450\n6 up 270 450\n", {60}, 60, "--profile " + profile);
    // The profile's whole directory can go now, as the checks below read only the dump.
    std::filesystem::remove_all(std::filesystem::path(profile).parent_path());
    ASSERT_EQ(run.size(), 1u);
    // Indexed by frame number, not by position.
    const woods::Dump& d = run[60];
    EXPECT_EQ(d.Active(hud + "KobbinArmor"), c.armorBar);
    // The text is looked up even when the bar is off: the first case expects "0" there.
    const nlohmann::json* armor = d.Find(hud + "KobbinArmor/KobbinArmorBar/ArmorBarText");
    ASSERT_NE(armor, nullptr);
    EXPECT_EQ(armor->value("text", ""), c.armorText);
    const nlohmann::json* health = d.Find(hud + "KobbinHealth/KobbinHealthBar/HealthBarText");
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->value("text", ""), "1000");
    EXPECT_EQ(d.Find(hud + "ScoreText")->value("text", ""), "SCORE: 0");
    const nlohmann::json* plane = d.Find(woods::kPlane);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->at("fields").at("KobbinPlane").at("damagedPlaneHolder"), c.holder);
  }
}

}  // namespace
