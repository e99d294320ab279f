// The tutorial's boss plane and its clip events on the script's level: placed by the script,
// its healths never grown past the below-stage-10 rule, its later waves armed at once, its main
// gun started with the first wave, its secret weapon 3 s after it is told; the arrival held
// until the script resumes it, and the bomb's blast.
#include <gtest/gtest.h>

#include "bosses/BossFlow.h"
#include "platform/anim/Animation.h"
#include "platform/render/Camera.h"
#include "tests/tutorial/ScriptLevel.h"
#include "tutorial/Tut_BossPlane.h"
#include "tutorial/Tut_BossReady.h"

// Counts the messages "MainGunFireStart" that reach its object.
class GunStartProbe : public kp::Component {
  KP_COMPONENT(GunStartProbe)
  int started = 0;
  void MainGunFireStart() { ++started; }
};
KP_REGISTER(GunStartProbe) { t.Op("MainGunFireStart", &GunStartProbe::MainGunFireStart); }

namespace {

using kptest::ScriptLevel;

class ScriptBoss : public ScriptLevel {
 protected:
  // The boss brought in as mark 43 brings it, at `stage`, its small turrets' kind at 100.
  Tut_BossPlane* BringBoss(int stage) {
    TutorialRun().levelGenerator.currentStage = stage;
    kp::Object* holder = Named("BossPlaneHOLDER_Ultimate");
    auto* boss = holder->Get<Tut_BossPlane>();
    boss->smallWingTurretHealth = 100;
    holder->SetActive(true);
    Frames(1);
    return boss;
  }
};

TEST_F(ScriptBoss, ThePlaneBossIsPlacedAndFightsAsTheTutorialsOwn) {
  Tut_BossPlane* boss = BringBoss(12);
  // Stage 12 would grow the healths with the stage; the tutorial's keeps the lower rule.
  EXPECT_EQ(boss->smallWingTurretHealth,
            bossflow::PartHealth(100, 9, TutorialRun().kobbinPlane.mainGunLvl));
  EXPECT_NE(boss->smallWingTurretHealth,
            bossflow::PartHealth(100, 12, TutorialRun().kobbinPlane.mainGunLvl));

  kp::Camera* cam = kp::Camera::Main();
  ASSERT_NE(cam, nullptr);
  boss->GetObject()->SendMessage("FirstPositionBoss");
  kp::Vec3 at = boss->transform().Position();
  EXPECT_EQ(at.x, 0);
  EXPECT_FLOAT_EQ(at.y, cam->transform().Position().y + 7);
  EXPECT_FLOAT_EQ(at.z, -19.5f);
  EXPECT_EQ(boss->cameraOffsetY, 8);
  EXPECT_TRUE(boss->bossCanMove);
  EXPECT_TRUE(boss->GetObject()->Child(0)->Get<kp::Animation>()->IsPlaying("Tut_BossPlaneArrival"));

  // Arming the first wave starts the main gun; the next waves need no 0.75 s.
  auto* gun = Named("PlaneMainGunHolder")->Add<GunStartProbe>();
  boss->GetObject()->SendMessage("FireAway");
  EXPECT_EQ(gun->started, 1);
  EXPECT_EQ(boss->currentWave, 2);
  boss->currentWave = 0;
  boss->EnableSecondWave();
  EXPECT_EQ(boss->currentWave, 2) << "the second wave was not armed at once";
  boss->EnableThirdWave();
  EXPECT_EQ(boss->currentWave, 1) << "the third wave was not armed at once";
  EXPECT_EQ(MainRun().levelGenerator.currentStage, 1) << "the game's stage was touched";
}

// The approach hands the flight back at normal time (the flight controller sped the scene up
// for the boss) and, with no plane in the scene, still arrives.
TEST_F(ScriptBoss, TheApproachEndsAtNormalTime) {
  Tut_BossPlane* boss = BringBoss(1);
  kp::Time::setTimeScale(5);
  boss->AdjustSpeed();
  Frames(30);
  EXPECT_FLOAT_EQ(kp::Time::timeScale(), 1);
  EXPECT_TRUE(boss->GetObject()->Child(0)->Get<kp::Animation>()->IsPlaying());
}

TEST_F(ScriptBoss, TheSecretWeaponComesThreeSecondsAfterItIsLaunched) {
  Tut_BossPlane* boss = BringBoss(1);
  boss->GetObject()->SendMessage("LaunchSecretWeapon");
  Frames(60 * 3 - 6);
  EXPECT_FALSE(Active("Weapon"));
  Frames(12);
  EXPECT_TRUE(Active("Weapon"));
}

TEST_F(ScriptBoss, TheArrivalWaitsForTheScriptAndTheBombBlastShowsItsCloud) {
  BringBoss(1);
  kp::Object* animated = Named("BossPlaneHOLDER_Ultimate")->Child(0);
  auto* anim = animated->Get<kp::Animation>();
  auto* events = animated->Get<Tut_BossReady>();
  ASSERT_NE(events, nullptr);
  anim->Play("Tut_BossPlaneArrival");
  events->TemporarilyStop();
  EXPECT_EQ(anim->State("Tut_BossPlaneArrival")->speed, 0);
  // Mark 51 sets it going again.
  events_->Fire(51);
  EXPECT_EQ(anim->State("Tut_BossPlaneArrival")->speed, 1);

  Named("Weapon")->SetActive(true);
  animated->SendMessage("BombExplode");
  EXPECT_TRUE(Active("BombCloud"));
  EXPECT_FALSE(Active("Weapon"));
  EXPECT_TRUE(Named("Main Camera")->Get<kp::Animation>()->IsPlaying());
}

}  // namespace
