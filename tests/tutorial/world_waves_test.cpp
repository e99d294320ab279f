// The tutorial's spawn markers on the game's content: eight launches give the tutorial waves
// Basic 2, 1, 3, 4, 5, 6, 7, 8 in that order, each the game's wave flown by the tutorial's wave
// and enemy components and recoloured; a ninth launch makes none and says so; none of it touches
// the game family's run, whose waves stay the game's own.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "profile/PlaneProfile.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tutorial/Tut_Enemy.h"
#include "tutorial/Tut_EnemySpawn.h"
#include "tutorial/Tut_SetEnemyWave.h"
#include "world/EnemySpawn.h"
#include "world/SetEnemyWave.h"

namespace {

// Each goes into an object name together with a grade, such as "EnemyYelow2", and the same name
// makes up that object's sprite path.
const char* const kColours[] = {"Blue", "Yelow", "Orange"};

// Runs the real wave content with stand-alone colour references: nine body sprites (three colours
// in three grades) and three hit sprites, one a grade. Their "test/" paths are made up here, so an
// enemy that shows one can only have got it from these references.
class TutorialWaves : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRun(Family::Main);
    ResetRun(Family::Tutorial);
    engine_ = std::make_unique<kp::Engine>(kptest::ConfigFor(kp::DefaultContentDir()));
    engine_->CreateObject("EnemyBulletPool");
    // The colour references a stage carries, each with a sprite of its own.
    kp::Object* refs = engine_->CreateObject("EnemyReferences");
    for (const char* colour : kColours)
      for (int grade = 1; grade <= 3; ++grade) {
        std::string name = std::string("Enemy") + colour + std::to_string(grade);
        engine_->CreateObject(name, refs)->Add<kp::SpriteRenderer>()->sprite = "test/" + name;
        bodies_.insert("test/" + name);
      }
    for (int grade = 1; grade <= 3; ++grade) {
      std::string name = "Enemy" + std::to_string(grade) + "Hit";
      engine_->CreateObject(name, refs)->Add<kp::SpriteRenderer>()->sprite = "test/" + name;
      hits_.insert("test/" + name);
    }
  }
  void TearDown() override {
    engine_.reset();
    ResetRun(Family::Main);
    ResetRun(Family::Tutorial);
  }
  // Works for either family's marker; the caller picks the component, and x tells the markers
  // apart when a wave's position is compared with its marker's.
  template <class Marker>
  Marker* MarkerAt(const std::string& name, float x) {
    kp::Object* o = engine_->CreateObject(name);
    o->transform.SetPosition({x, 30, 0});
    return o->Add<Marker>();
  }
  // An enemy sits two levels below its slot: wave, slot, the slot's first child, then that one's
  // first child. Nothing is checked on the way, so the wave must be complete and the slot below
  // ChildCount().
  static kp::Object* EnemyOf(kp::Object* wave, int slot) {
    return wave->Child(slot)->Child(0)->Child(0);
  }

  std::unique_ptr<kp::Engine> engine_;
  std::set<std::string> bodies_, hits_;
};

TEST_F(TutorialWaves, EightLaunchesGiveTheRowInOrderRecolouredThenNone) {
  TutorialRun().moveBg.canMove = true;
  // A tutorial plane with its health at level 4 and its main gun at 10.
  profile::Levels levels{};
  // The two levels differ so that the wrong rule shows: in the goblin table health level 4 gives
  // 400, while main gun level 10 would give 1000.
  levels[profile::kHealthLvl] = 4;
  levels[profile::kMainGunLvl] = 10;
  // Must come before the first launch, because the enemies' health is read straight after each
  // launch with no frame in between.
  profile::SetPlaneLevels(TutorialRun().kobbinPlane, levels);
  // Three markers take turns: the row is the run's, not a marker's.
  Tut_SetEnemyWave* markers[] = {MarkerAt<Tut_SetEnemyWave>("A", -4),
                                 MarkerAt<Tut_SetEnemyWave>("B", 0),
                                 MarkerAt<Tut_SetEnemyWave>("C", 4)};
  // Indexed by launch, not by wave number: wave 2 flies before wave 1, and from the third launch
  // on the two agree.
  const int row[] = {2, 1, 3, 4, 5, 6, 7, 8};
  for (int launch = 0; launch < 8; ++launch) {
    int n = row[launch];
    SCOPED_TRACE("launch " + std::to_string(launch + 1) + ", wave " + std::to_string(n));
    // A flies launches 1, 4 and 7 and so waves 2, 4 and 7; B flies waves 1, 5 and 8, and C 3 and
    // 6. If each marker kept its own index, the first three launches would all give wave 2.
    Tut_SetEnemyWave* marker = markers[launch % 3];
    marker->SetEnemyFromPrefab();
    kp::Object* wave = marker->EnemyWave.Get();
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->name, "EnemyWave" + std::to_string(n) + std::string(kp::kCopySuffix));
    EXPECT_EQ(wave->transform.Position().x, marker->transform().Position().x);
    EXPECT_NE(wave->Get<Tut_EnemySpawn>(), nullptr);
    // The game's wave of the same number, slot for slot.
    kp::Object* game = engine_->Instantiate("EnemyWaves/Basic/EnemyWaveBasic" + std::to_string(n),
                                            kp::Vec3{40, 0, 0});
    ASSERT_NE(game, nullptr);
    // The tutorial's component must be put on the launched copy alone; a fresh copy of the same
    // content still comes without it.
    EXPECT_EQ(game->Get<Tut_EnemySpawn>(), nullptr);
    // An assertion that stops the test, as the loop below uses the same slot number in both waves.
    ASSERT_EQ(wave->ChildCount(), game->ChildCount());
    for (int slot = 0; slot < wave->ChildCount(); ++slot) {
      kp::Object* enemy = EnemyOf(wave, slot);
      auto* tut = enemy->Get<Tut_Enemy>();
      ASSERT_NE(tut, nullptr) << "slot " << slot;
      // The cast asks what the component really is, which finding it as an Enemy does not settle.
      EXPECT_EQ(dynamic_cast<Tut_Enemy*>(EnemyOf(game, slot)->Get<Enemy>()), nullptr);
      EXPECT_EQ(tut->SubKind(), EnemyOf(game, slot)->Get<Enemy>()->SubKind());
      // Health level 4: 400, and the sub-kind's pair bonus.
      EXPECT_EQ(tut->health, 400 + world::TutorialAirBasicBonus(tut->SubKind()));
      // The same figure TutorialEnemyBulletDamage gives for stage 1, a twentieth of the 1100 in
      // the tutorial's health table.
      EXPECT_EQ(tut->damage, 55);
      EXPECT_TRUE(bodies_.count(enemy->Get<kp::SpriteRenderer>()->sprite))
          << enemy->Get<kp::SpriteRenderer>()->sprite;
      // The hit picture is on the enemy's second child and must be one of the three hit
      // references, so a body sprite there would fail.
      EXPECT_TRUE(hits_.count(enemy->Child(1)->Get<kp::SpriteRenderer>()->sprite));
    }
    engine_->Destroy(game);
  }
  EXPECT_EQ(TutorialRun().setEnemyWave.currentIndex, 8);

  // Capture starts only here, so lines logged by the eight good launches do not enter the count.
  kptest::LogCapture log;
  markers[0]->SetEnemyFromPrefab();
  markers[1]->SetEnemyFromPrefab();
  EXPECT_EQ(markers[0]->EnemyWave.Get(), nullptr) << "the last wave made is not this launch's";
  ASSERT_EQ(log.lines.size(), 2u) << "one line a launch past the row";
  EXPECT_NE(log.lines[0].find("object \"A\": Tut_SetEnemyWave: all 8 tutorial waves have flown"),
            std::string::npos)
      << log.lines[0];
  // Launches past the row leave the index at 8 rather than moving it to 10.
  EXPECT_EQ(TutorialRun().setEnemyWave.currentIndex, 8);
}

TEST_F(TutorialWaves, TheTutorialsRunLeavesTheGamesAsANewProcessHasIt) {
  TutorialRun().moveBg.canMove = true;
  // Set in the tutorial's run only; the game's stage is compared with an untouched run below.
  TutorialRun().levelGenerator.currentStage = 3;
  Tut_SetEnemyWave* marker = MarkerAt<Tut_SetEnemyWave>("Tutorial", 0);
  for (int i = 0; i < 3; ++i) marker->SetEnemyFromPrefab();
  ASSERT_NE(marker->EnemyWave.Get(), nullptr);
  // The marker holds its latest wave, so this is the first enemy of the third launch.
  Tut_Enemy* shot = EnemyOf(marker->EnemyWave.Get(), 0)->Get<Tut_Enemy>();
  ASSERT_NE(shot, nullptr);
  // Far beyond what a goblin plane can have (at most 1000 from the table and 45 of bonus), so one
  // hit kills at any plane level.
  shot->TakeDamage(100000);
  EXPECT_EQ(TutorialRun().kobbinPlane.score, 75) << "25 x the tutorial's stage";
  EXPECT_EQ(TutorialRun().kobbinPlane.enemiesKilledFromLastCollectable, 0)
      << "a tutorial kill counts towards no power-up";

  // A newly made run gives the expected values, so the test need not repeat the starting numbers
  // and keeps up if they change.
  const RunState fresh(Family::Main);
  RunState& game = MainRun();
  EXPECT_EQ(game.setEnemyWave.currentIndex, fresh.setEnemyWave.currentIndex);
  EXPECT_EQ(game.setEnemyWave.randomNumber, fresh.setEnemyWave.randomNumber);
  EXPECT_EQ(game.setEnemyWave.randomNumberOld, fresh.setEnemyWave.randomNumberOld);
  EXPECT_EQ(game.kobbinPlane.score, fresh.kobbinPlane.score);
  EXPECT_EQ(game.kobbinPlane.enemiesKilledFromLastCollectable,
            fresh.kobbinPlane.enemiesKilledFromLastCollectable);
  EXPECT_EQ(game.levelGenerator.currentStage, fresh.levelGenerator.currentStage);
  EXPECT_EQ(game.enemy.bulletIndex, fresh.enemy.bulletIndex);

  // A game marker then draws from the game's own run and makes the game's waves.
  MainRun().moveBg.canMove = true;
  SetEnemyWave* own = MarkerAt<SetEnemyWave>("Game", 0);
  own->SetEnemyFromPrefab();
  ASSERT_NE(own->EnemyWave.Get(), nullptr);
  EXPECT_EQ(own->EnemyWave->name.rfind("EnemyWaveBasic", 0), 0u) << own->EnemyWave->name;
  EXPECT_EQ(own->EnemyWave->Get<Tut_EnemySpawn>(), nullptr);
  EXPECT_NE(own->EnemyWave->Get<EnemySpawn>(), nullptr);
  // The game's launch does not step this index, and the tutorial's three launches stay counted in
  // their own run.
  EXPECT_EQ(MainRun().setEnemyWave.currentIndex, 0);
  EXPECT_EQ(TutorialRun().setEnemyWave.currentIndex, 3);
}

}  // namespace
