// The tutorial's plane variants on a two-rig fixture: the super-weapon lesson as the flight
// controller and the pop-ups see it, the tutorial plane's contacts beside the game's, and its
// death, which always ends in the comic and leaves the game's run as if the tutorial had not run.
#include <gtest/gtest.h>

#include "plane/Bullet.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/plane/FamilyEngine.h"
#include "tutorial/Tut_Bullet.h"
#include "tutorial/Tut_KobbinPlane.h"
#include "tutorial/Tut_PlaneManager.h"
#include "tutorial/Tut_PopUpHandler.h"
#include "world/Enemy.h"
#include "world/EnemyDamage.h"

// Stands in for the tutorial script on "Tutorial": counts the lesson's calls.
class TestLessonScript : public kp::Component {
  // The flight controller reaches the lesson by a message to the object "Tutorial", so this class
  // needs only that one operation; its count tells a test how many lifts were passed on.
  KP_COMPONENT(TestLessonScript)
  int forced = 0;
  void ForceClickedYES() { ++forced; }
};
// The string is the name a sent message is matched by, so it has to stay "ForceClickedYES" even if
// the method is renamed.
KP_REGISTER(TestLessonScript) { t.Op("ForceClickedYES", &TestLessonScript::ForceClickedYES); }

// Stands in for a pooled enemy bullet.
class TestTutorialShot : public kp::Component {
  KP_COMPONENT(TestTutorialShot)
  int resets = 0;
  void ResetBullet() { ++resets; }
};
KP_REGISTER(TestTutorialShot) { t.Op("ResetBullet", &TestTutorialShot::ResetBullet); }

namespace {

// A test calls LoadTutorial first, then TakeOff if it needs the flight under way, and only then
// sends touches or changes the lesson's stage. After Fresh, LoadTutorial has to run again, because
// it is what points the four members at the new scene's objects.
class TutorialPlane : public kptest::FamilyEngine {
 protected:
  // The fixture with the script's stand-in and the objects the lesson names.
  void LoadTutorial() {
    Load("TwoRigs", kptest::DataDir("tutorial_plane"));
    script_ = engine_->CreateObject("Tutorial")->Add<TestLessonScript>();
    engine_->CreateObject("Arrow");
    engine_->CreateObject("BossHealthArmorScoreHolderForce");
    popups_ = engine_->CreateObject("TutorialPopUps")->Add<Tut_PopUpHandler>();
    flight_ = PlaneManager::InFamily(Family::Tutorial);
    plane_ = KobbinPlane::InFamily(Family::Tutorial);
    // A failed ASSERT returns from this helper only, not from the test that called it; the same
    // holds for the one in TakeOff.
    ASSERT_TRUE(flight_ && plane_);
    engine_->Frame();
  }
  void Frames(int n, const kp::InputEvents& input = {}) {
    for (int i = 0; i < n; ++i) engine_->Frame(input);
  }
  // Touch at (x, y): down this frame, then held and moved for `frames`, then lifted.
  void Press(float x, float y) {
    kp::InputEvents e;
    // The first frame of a touch carries both flags; Hold then sends held with moved, and Lift
    // sends released alone.
    e.pressed = e.held = true;
    e.position = {x, y};
    engine_->Frame(e);
  }
  void Hold(float x, float y, int frames) {
    kp::InputEvents e;
    e.held = e.moved = true;
    e.position = {x, y};
    // The same event goes in on every frame, so the finger jumps to (x, y) on the first one and
    // rests there for the others.
    Frames(frames, e);
  }
  void Lift(float x, float y) {
    kp::InputEvents e;
    e.released = true;
    e.position = {x, y};
    engine_->Frame(e);
  }
  // The flight under way and slow time allowed (0.5 s after the take-off).
  void TakeOff() {
    flight_->StartPlaying();
    // At 60 frames a second 40 frames are about 0.67 s, which clears the 0.5 s with some margin.
    Frames(40);
    ASSERT_EQ(flight_->dontSlowTime, 0);
  }

  kp::Ptr<TestLessonScript> script_;
  kp::Ptr<Tut_PopUpHandler> popups_;
  PlaneManager* flight_ = nullptr;
  KobbinPlane* plane_ = nullptr;
};

TEST_F(TutorialPlane, TheLessonsReleasePathsAsTheFlightControllerSeesThem) {
  struct Case {
    const char* what;
    int stage;  // Run().tutorialEvents.expectingRelease when the finger lifts
    // In order: the drag changes the plane's x, the lift leaves the time scale at 0.1, and the
    // lift sets releasedFinger.
    bool steers, slowTime, released;
    int forced;
  };
  const Case cases[] = {
      {"before the lesson a lift is an ordinary slow time", 0, true, true, false, 0},
      {"the lesson waits for the lift: the weapons open", 1, true, false, true, 1},
      {"the forced step: no steering, no lesson call", 2, false, false, false, 0},
      {"after the lesson a lift is an ordinary slow time", 3, true, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    LoadTutorial();
    TakeOff();
    TutorialEventsState& lesson = TutorialRun().tutorialEvents;
    // Set after the take-off, so that all four rows fly up in the same way and differ only from
    // here on.
    lesson.expectingRelease = c.stage;
    // The forced step holds the menu open, as the script's forced click does.
    if (c.stage == 2) flight_->menuIsActive = true;
    kp::Vec3 before = flight_->transform().Position();
    Press(270, 600);
    Hold(420, 500, 20);
    kp::Vec3 after = flight_->transform().Position();
    // The drag runs from x 270 to x 420. The comparison is exact, so in the forced step even the
    // smallest sideways drift fails the row.
    EXPECT_EQ(after.x != before.x, c.steers) << before.x << " -> " << after.x;
    Lift(420, 500);
    EXPECT_EQ(kp::Time::timeScale() == 0.1f, c.slowTime) << kp::Time::timeScale();
    EXPECT_EQ(lesson.releasedFinger, c.released);
    EXPECT_EQ(script_->forced, c.forced);
    // Holds in all four rows: whatever the lift leads to, the press must be over afterwards.
    EXPECT_FALSE(TutorialRun().planeManager.pressedAndHold);
    // The game's flight controller saw none of it.
    EXPECT_FALSE(MainRun().tutorialEvents.releasedFinger);
    EXPECT_EQ(MainRun().tutorialEvents.expectingRelease, 0);
  }
}

TEST_F(TutorialPlane, TheForcedStepRefusesToResumeUntilAWeaponIsUsed) {
  LoadTutorial();
  TakeOff();
  TutorialEventsState& lesson = TutorialRun().tutorialEvents;
  kp::Object* panel = engine_->Find("BossHealthArmorScoreHolderForce");
  lesson.expectingRelease = 2;
  // At stage 2 the call has to come to nothing; the two frames give a delayed start the chance to
  // show itself.
  popups_->ResumeGame();
  Frames(2);
  EXPECT_FALSE(TutorialRun().popUpHandler.gameStarted) << "resumed during the forced step";

  // One charge is given so that the use has something to spend, and the count must then go from 1
  // to 0.
  TutorialRun().kobbinPlane.teslaWeaponNumber = 1;
  kp::Time::setTimeScale(0.01f);
  popups_->UseTesla();
  EXPECT_EQ(lesson.expectingRelease, 3);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(TutorialRun().kobbinPlane.teslaWeaponNumber, 0);
  EXPECT_FLOAT_EQ(kp::Time::timeScale(), 1.0f);

  // The same call as before, now at stage 3, goes through, which shows that the stage was what
  // held it back.
  popups_->ResumeGame();
  Frames(2);
  EXPECT_TRUE(TutorialRun().popUpHandler.gameStarted);
  // A weapon used after the lesson changes nothing of it.
  panel->SetActive(true);
  // The first use took the only charge, so a second is needed for this use to be a real one.
  TutorialRun().kobbinPlane.teslaWeaponNumber = 1;
  popups_->UseTesla();
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(lesson.expectingRelease, 3);
}

TEST_F(TutorialPlane, ContactsFollowTheTutorialsTableBesideTheGames) {
  struct Case {
    const char* what;
    const char* layer;
    const char* tag;
    bool shield;
    int gameDamage, tutorialDamage;
    bool reset;  // the tutorial sends the shot back to its pool
  };
  // Taken from the profile and not written as a number, so the game's mace row follows any change
  // of that table.
  const int mace = profile::MaceDamage(1);
  const Case cases[] = {
      {"a plain shot", "EnemyBullet", "Untagged", false, 40, 40, true},
      {"a shielded shot", "EnemyBullet", "Untagged", true, 0, 0, true},
      {"a mace is a plain shot", "EnemyBullet", "Mace", false, mace, 40, true},
      {"a mine is a plain shot", "EnemyBullet", "MineExplosion", false, 100, 40, true},
      {"a long bullet is a plain shot", "EnemyBullet", "LongBullet", false, 40, 40, true},
      {"enemy blades are a plain shot", "EnemyBullet", "Blades", false, 40, 40, true},
      {"a meteor", "EnemyPlane", "Meteor", false, 750, 750, false},
      {"a shielded meteor", "EnemyPlane", "Meteor", true, 0, 0, false},
      {"the secret weapon is nothing to the game", "Default", "SecretWeapon", false, 0, 5000,
       false},
      {"the secret weapon goes through the shield", "Default", "SecretWeapon", true, 0, 5000,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    LoadTutorial();
    KobbinPlane* game = KobbinPlane::Instance();
    kp::Object* shot = engine_->CreateObject("Shot");
    shot->layer = c.layer;
    shot->tag = c.tag;
    auto* shape = shot->Add<kp::BoxCollider2D>();
    auto* counter = shot->Add<TestTutorialShot>();
    auto* damage = shot->Add<EnemyDamage>();
    // The frame runs before the damage and the healths are set, so nothing the new components do
    // in it, nor a contact made in it, can alter the sums below.
    engine_->Frame();
    damage->damage = 40;
    for (KobbinPlane* p : {game, plane_}) {
      // The largest loss in the table is 5000, which leaves 1000 of 6000, so no row ends in a
      // death.
      p->Run().kobbinPlane.health = p->Run().kobbinPlane.healthStart = 6000;
      p->shieldActive = c.shield;
    }
    // The contact is handed over directly, once to each plane, with the same shot. A mine, for
    // example, takes the game's plane from 6000 to 5900 and the tutorial's to 5960, the 40 coming
    // from the shot's EnemyDamage.
    game->OnTriggerEnter2D(*shape);
    int resetsByGame = counter->resets;
    plane_->OnTriggerEnter2D(*shape);
    EXPECT_EQ(6000 - MainRun().kobbinPlane.health, c.gameDamage);
    EXPECT_EQ(6000 - TutorialRun().kobbinPlane.health, c.tutorialDamage);
    // The game's plane may reset the shot too, so only the resets added after its turn count for
    // the tutorial.
    EXPECT_EQ(counter->resets - resetsByGame, c.reset ? 1 : 0);
  }
}

TEST_F(TutorialPlane, ARamCostsTheTutorialPlaneAFixed50AndShootsTheEnemyDownAsInTheGame) {
  struct Case {
    int enemyHealth;
    bool shield;
    int gameDamage, tutorialDamage;
  };
  // An enemy of 200 costs the game's plane 200 and one of 4000 costs it 500, while the tutorial's
  // loses 50 to both. The shield saves either plane but not the enemy.
  const Case cases[] = {{200, false, 200, 50}, {4000, false, 500, 50}, {200, true, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "enemy health " << c.enemyHealth << ", shield " << c.shield);
    Fresh();
    LoadTutorial();
    KobbinPlane* game = KobbinPlane::Instance();
    for (KobbinPlane* p : {game, plane_}) {
      // Each plane rams an enemy of its own, since the first ram already shoots its enemy down.
      kp::Object* craft = engine_->CreateObject("Craft");
      craft->layer = "EnemyPlane";
      auto* shape = craft->Add<kp::BoxCollider2D>();
      auto* enemy = craft->Add<Enemy>();
      engine_->Frame();
      enemy->health = c.enemyHealth;
      p->Run().kobbinPlane.health = p->Run().kobbinPlane.healthStart = 6000;
      p->shieldActive = c.shield;
      p->OnTriggerEnter2D(*shape);
      // Either sign is enough: health used up, or an enemy already on its way down.
      EXPECT_TRUE(enemy->health <= 0 || enemy->Dying()) << "the rammed enemy is shot down";
    }
    EXPECT_EQ(6000 - MainRun().kobbinPlane.health, c.gameDamage);
    EXPECT_EQ(6000 - TutorialRun().kobbinPlane.health, c.tutorialDamage);
  }
}

TEST_F(TutorialPlane, DeathAlwaysEndsInTheComicAndTheGameRunStartsAfreshAfterIt) {
  struct Snapshot {
    int stars, health, controlType, stage, popupType, kills;
    std::string pool;
    float fireRate;
    // Compares every field, the fire rate exactly, so a field added to Snapshot is checked without
    // further work.
    bool operator==(const Snapshot&) const = default;
  };
  auto woods = [&] {
    Load("Woods", "");
    const RunState& run = MainRun();
    PlaneManager* game = PlaneManager::Instance();
    return Snapshot{run.kobbinPlane.stars,
                    run.kobbinPlane.health,
                    run.planeManager.controlType,
                    run.levelGenerator.currentStage,
                    run.popUpHandler.popupType,
                    run.kobbinPlane.numberOfKills,
                    game->mainGun.bulletPool ? game->mainGun.bulletPool->name : "",
                    game->mainGun.fireRate};
  };
  // The game's start with no tutorial before it, kept as the measure for the one taken at the end.
  Snapshot alone = woods();

  Fresh();
  SetUp();
  LoadTutorial();
  // The tutorial's pools are flown by the tutorial's bullets.
  for (Gun* gun : {&flight_->mainGun, &flight_->wingGun, &flight_->sideGun}) {
    ASSERT_TRUE(gun->bulletPool);
    for (int i = 0; i < gun->bulletPool->ChildCount(); ++i) {
      kp::Object* b = gun->bulletPool->Child(i);
      // Both kinds are accepted for all three guns; the check is that no bullet of the game's own
      // classes is left in a pool.
      EXPECT_TRUE(b->Get<Tut_Bullet>() || b->Get<Tut_SideBullet>()) << b->name;
    }
  }
  TakeOff();
  // Silenced first, so that the switch back to true can be seen to come from the death.
  TutorialRun().dialogKobbin.kobbinCanSpeak = false;
  // This and the 500 stars are marks left on the tutorial's run; if the two runs shared state,
  // they would turn up in the last snapshot.
  TutorialRun().planeManager.controlType = 2;
  KobbinPlane::AddStars(TutorialRun().kobbinPlane, 500);
  kp::Time::setTimeScale(0.1f);
  // The blow must be at least the health the plane has here; what is left is then exactly 0, not a
  // negative number.
  plane_->TakeDamage(5000);
  EXPECT_EQ(TutorialRun().kobbinPlane.health, 0);
  EXPECT_FLOAT_EQ(kp::Time::timeScale(), 1.0f);
  EXPECT_EQ(TutorialRun().kobbinPlane.numberOfKills, 0) << "no second chance is counted";
  // Neither the keep-playing (3) nor the game-over (4) screen, now or later.
  popups_->ShowSlowTimeScreen();
  // 270 frames are 4.5 s, just short of the hero's line. The 60 that follow reach 5.5 s, and the
  // last 130 reach about 7.7 s, past the comic's 7 s. Checking inside the loop catches a screen
  // that shows for a single frame.
  for (int frame = 0; frame < 60 * 5 - 30; ++frame) {
    engine_->Frame();
    ASSERT_NE(TutorialRun().popUpHandler.popupType, 3);
    ASSERT_NE(TutorialRun().popUpHandler.popupType, 4);
  }
  EXPECT_FALSE(TutorialRun().dialogKobbin.kobbinCanSpeak);
  Frames(60);
  EXPECT_TRUE(TutorialRun().dialogKobbin.kobbinCanSpeak) << "5 s after the death the hero speaks";
  EXPECT_FALSE(engine_->Find("ComicStandIn"));
  Frames(2 * 60 + 10);
  EXPECT_TRUE(engine_->Find("ComicStandIn")) << "the comic scene is loaded 7 s after the death";

  // There is no Fresh before this load, on purpose: the game has to start clean straight after the
  // comic, with whatever the tutorial left behind.
  Snapshot afterTutorial = woods();
  EXPECT_TRUE(afterTutorial == alone)
      << "stars " << afterTutorial.stars << ", health " << afterTutorial.health << ", control type "
      << afterTutorial.controlType << ", pool " << afterTutorial.pool;
}

}  // namespace
