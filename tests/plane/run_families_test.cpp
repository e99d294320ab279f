// The game's flight controller and the tutorial's variant side by side in one process, each on
// its own run state, and a game run after the tutorial's starting from the stored profile.
#include <gtest/gtest.h>

#include "plane/Bullet.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/plane/FamilyEngine.h"
#include "tutorial/Tut_KobbinPlane.h"
#include "tutorial/Tut_PlaneManager.h"

namespace {

// Loads the game's and the tutorial's flight controllers in one process and checks that neither
// reaches the other's components, guns, bullets or run state. Instance() answers for the game and
// InFamily(Family::Tutorial) for the tutorial, with their values in MainRun() and TutorialRun().
// The tests start each side by hand, step the engine shared by both and compare the two states.
// The last one loads Woods twice, alone and after a tutorial run, and expects the same start.
class RunFamilies : public kptest::FamilyEngine {
 protected:
  // The scene comes from the tests' own "families" data, whereas "Woods" is loaded by its name
  // alone.
  void LoadTwoRigs() { Load("TwoRigs", kptest::DataDir("families")); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame();
  }
};

// An unset pointer gives "(none)", so a missing pool shows up as a failed comparison and not as a
// crash.
std::string Name(const kp::Ptr<kp::Object>& o) { return o ? o->name : "(none)"; }

// The bullet of `pool` furthest up the screen, or null when none is in flight.
kp::Object* FlyingBullet(const kp::Ptr<kp::Object>& pool) {
  kp::Object* best = nullptr;
  // Testing `pool` in the loop condition lets an unset pool fall through to the null result.
  for (int i = 0; pool && i < pool->ChildCount(); ++i) {
    kp::Object* b = pool->Child(i);
    // A bullet that is `available` is parked in its pool; only the others are in flight.
    if (!b->Get<PoolBullet>()->available &&
        (!best || b->transform.Position().y > best->transform.Position().y))
      best = b;
  }
  return best;
}

}  // namespace

TEST_F(RunFamilies, EachFamilyReachesOnlyItsOwnComponents) {
  LoadTwoRigs();  // the tutorial's rig comes first in the scene
  // Instance() must return the game's controller although the tutorial's rig stands first in the
  // scene.
  PlaneManager* game = PlaneManager::Instance();
  PlaneManager* tutorial = PlaneManager::InFamily(Family::Tutorial);
  ASSERT_TRUE(game && tutorial);
  EXPECT_EQ(game->GetObject()->name, "MainPlane");
  // The tutorial's controller is also a PlaneManager, so the pointer type alone does not tell them
  // apart; the cast does.
  EXPECT_EQ(dynamic_cast<Tut_PlaneManager*>(game), nullptr);
  EXPECT_NE(dynamic_cast<Tut_PlaneManager*>(tutorial), nullptr);
  EXPECT_EQ(KobbinPlane::Instance()->GetObject()->name, "MainPlane");
  KobbinPlane* tutorialPlane = KobbinPlane::InFamily(Family::Tutorial);
  ASSERT_NE(tutorialPlane, nullptr);
  // Peer() has to stay within the family, or one rig's plane would set up the other's guns.
  EXPECT_EQ(tutorialPlane->Peer<PlaneManager>(), tutorial);
  EXPECT_EQ(game->Peer<KobbinPlane>(), KobbinPlane::Instance());

  // Each plane's start set up its own controller's guns, from its own tables.
  EXPECT_EQ(Name(game->mainGun.bulletPool), "BulletPool3 (copy)");
  EXPECT_EQ(Name(game->mainGun.activeGuns), "Level2");
  // The game's wing and side guns have no pool with this profile, which is why the loop over the
  // bullets below tests `bulletPool` first.
  EXPECT_FALSE(game->wingGun.bulletPool);
  EXPECT_FALSE(game->sideGun.bulletPool);
  EXPECT_NEAR(game->mainGun.fireRate, 0.35f, 1e-6);
  EXPECT_EQ(Name(tutorial->mainGun.bulletPool), "TutorialBulletPool10 (copy)");
  EXPECT_EQ(Name(tutorial->wingGun.bulletPool), "TutorialWingBulletPool10 (copy)");
  EXPECT_EQ(Name(tutorial->sideGun.bulletPool), "TutorialSideBulletPool10 (copy)");
  EXPECT_EQ(Name(tutorial->mainGun.activeGuns), "Level4");
  EXPECT_EQ(Name(tutorial->wingGun.activeGuns), "Level3");
  EXPECT_EQ(Name(tutorial->sideGun.activeGuns), "SideGuns");
  EXPECT_NEAR(tutorial->mainGun.fireRate, 0.175f, 1e-6);
  EXPECT_NEAR(tutorial->wingGun.fireRate, 0.175f, 1e-6);
  EXPECT_FLOAT_EQ(tutorial->sideGun.fireRate, 0.425f);
  auto sprite = [](PlaneManager* p) { return p->planeChild->Get<kp::SpriteRenderer>()->sprite; };
  EXPECT_EQ(sprite(game), "plane/plane_body");
  // The expected sprite is read from a reference object in the scene instead of being written out
  // here.
  EXPECT_EQ(sprite(tutorial), engine_->FindPath("PlaneReferences/KobbinPlaneArmor3Gameplay")
                                  ->Get<kp::SpriteRenderer>()
                                  ->sprite);
  // Goes through each bullet of each pool that is set, as a single one with the wrong owner would
  // tie the two rigs together.
  for (PlaneManager* p : {game, tutorial})
    for (Gun* gun : {&p->mainGun, &p->wingGun, &p->sideGun})
      for (int i = 0; gun->bulletPool && i < gun->bulletPool->ChildCount(); ++i)
        ASSERT_EQ(gun->bulletPool->Child(i)->Get<PoolBullet>()->owner.Get(), p)
            << Name(gun->bulletPool) << " bullet " << i;

  // The same stored profile, each family's tables.
  EXPECT_EQ(MainRun().kobbinPlane.stars, 300);
  // The stars match because both runs read one stored profile; health and prices differ because
  // each family has its own tables, 1000 against 2000 and 400 against 200.
  EXPECT_EQ(TutorialRun().kobbinPlane.stars, 300);
  EXPECT_EQ(MainRun().kobbinPlane.health, 1000);
  EXPECT_EQ(TutorialRun().kobbinPlane.health, 2000);
  EXPECT_EQ(MainRun().kobbinPlane.tables->laserWeaponPrice, 400);
  EXPECT_EQ(TutorialRun().kobbinPlane.tables->laserWeaponPrice, 200);
}

TEST_F(RunFamilies, TheTwoRunsSideBySideKeepTheirOwnValues) {
  LoadTwoRigs();
  PlaneManager* game = PlaneManager::Instance();
  PlaneManager* tutorial = PlaneManager::InFamily(Family::Tutorial);
  ASSERT_TRUE(game && tutorial);

  game->StartPlaying();
  EXPECT_TRUE(MainRun().gameManager.canMove);
  EXPECT_TRUE(MainRun().moveBg.canMove);
  EXPECT_EQ(MainRun().popUpHandler.popupType, 0);
  EXPECT_FALSE(TutorialRun().gameManager.canMove);
  EXPECT_FALSE(TutorialRun().moveBg.canMove);
  // Still 5, while the game's went to 0 when it started playing.
  EXPECT_EQ(TutorialRun().popUpHandler.popupType, 5);

  // Only the game's guns fire, from the game's plane.
  Frames(30);
  kp::Object* shot = FlyingBullet(game->mainGun.bulletPool);
  ASSERT_NE(shot, nullptr);
  // The bullet's x is held against its own plane's, which shows the rig it was fired from.
  EXPECT_NEAR(shot->transform.Position().x, game->transform().Position().x, 1.0f);
  EXPECT_EQ(FlyingBullet(tutorial->mainGun.bulletPool), nullptr);
  // Then the tutorial's, from the tutorial's plane.
  tutorial->StartPlaying();
  Frames(5);
  shot = FlyingBullet(tutorial->mainGun.bulletPool);
  ASSERT_NE(shot, nullptr);
  EXPECT_NEAR(shot->transform.Position().x, tutorial->transform().Position().x, 1.0f);

  // A touch during the tutorial's boss scene holds the tutorial's finger only.
  tutorial->bossTimePart = true;
  kp::InputEvents touch;
  // One frame with the touch both pressed and held, as when a finger has just come down.
  touch.pressed = touch.held = true;
  touch.position = {270, 700};
  engine_->Frame(touch);
  EXPECT_TRUE(TutorialRun().planeManager.pressedAndHold);
  EXPECT_FALSE(MainRun().planeManager.pressedAndHold);
  // The time scale is not kept per family: this is the engine's one clock, so the game's rig runs
  // at 5 too.
  EXPECT_FLOAT_EQ(kp::Time::timeScale(), 5.0f) << "the tutorial's boss scene runs fast";

  // Values written in one family stay there.
  MainRun().planeManager.controlType = 2;
  // Adds to the state it is handed: 300 + 50 = 350 for the tutorial, while the game keeps 300.
  KobbinPlane::AddStars(TutorialRun().kobbinPlane, 50);
  TutorialRun().levelGenerator.currentStage = 4;
  EXPECT_EQ(TutorialRun().planeManager.controlType, 1);
  EXPECT_EQ(MainRun().kobbinPlane.stars, 300);
  EXPECT_EQ(TutorialRun().kobbinPlane.stars, 350);
  EXPECT_EQ(MainRun().levelGenerator.currentStage, 1);
}

TEST_F(RunFamilies, AGameRunAfterTheTutorialStartsFromTheStoredProfile) {
  struct Snapshot {
    int stars, health, controlType, stage, popupType;
    bool canMove;
    std::string pool;
    float fireRate;
    // The defaulted comparison covers every member, so a field added to the struct is compared
    // without further work.
    bool operator==(const Snapshot&) const = default;
  };
  // Copies the values out, because `run` refers to the live state, which the next load changes.
  auto woods = [&] {
    Load("Woods");
    PlaneManager* game = PlaneManager::Instance();
    const RunState& run = MainRun();
    return Snapshot{run.kobbinPlane.stars,          run.kobbinPlane.health,
                    run.planeManager.controlType,   run.levelGenerator.currentStage,
                    run.popUpHandler.popupType,     run.gameManager.canMove,
                    Name(game->mainGun.bulletPool), game->mainGun.fireRate};
  };
  Snapshot alone = woods();
  // Checks the baseline itself, so that two equally wrong runs cannot pass as equal.
  EXPECT_EQ(alone.stars, 300);
  EXPECT_EQ(alone.pool, "BulletPool3 (copy)");

  // Starts over and stores main gun level 3 and 300 stars, the profile the first run showed; with
  // another one the snapshots would differ for reasons unrelated to the tutorial.
  Fresh();
  profile::PlaneProfile stored;
  stored.mainGunLvl = 3;
  stored.stars = 300;
  profile::SavePlaneProfile(stored);
  LoadTwoRigs();
  PlaneManager* tutorial = PlaneManager::InFamily(Family::Tutorial);
  ASSERT_NE(tutorial, nullptr);
  tutorial->StartPlaying();
  Frames(60);
  // From here the tutorial's state is moved away from the game's starting values, so a game run
  // that picked up any of them would not match.
  KobbinPlane::AddStars(TutorialRun().kobbinPlane, 500);
  TutorialRun().planeManager.controlType = 2;
  TutorialRun().levelGenerator.currentStage = 3;
  // The oddest of these values: 7 health could not pass for a fresh start.
  TutorialRun().kobbinPlane.health = 7;

  // Woods is loaded straight after the tutorial run, with no Fresh() in between.
  Snapshot afterTutorial = woods();
  EXPECT_TRUE(afterTutorial == alone)
      << "stars " << afterTutorial.stars << ", health " << afterTutorial.health << ", control type "
      << afterTutorial.controlType << ", stage " << afterTutorial.stage << ", pool "
      << afterTutorial.pool;
}
