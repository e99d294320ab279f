// The gunboat bosses as the stages make them ("Boss/BossShipHOLDER1..3", each its hull wired a
// part a step): the part list of each level holds the level's parts in wave order, each part
// once, unarmed, counted off the wing it sits on, and the parts' healths add up to the boss's
// total (a total the parts cannot take to 0 would leave the boss standing); a wing's sponson and
// a side laser's engine show their wrecks when they fall; a laser's shot puts a burning beam out.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bosses/BossVehicle.h"
#include "bosses/FireLaserEvent.h"
#include "bosses/parts/ShipParts.h"
#include "bosses/parts/SmallWingTurretBullet.h"
#include "platform/physics/Collider2D.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GameScene.h"
#include "world/EnemyDamage.h"

namespace {

class ShipBoss : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    std::string error;
    engine_ = kptest::LoadGameScene("Ship1", &error,
                                    kptest::ConfigFor(kptest::DataDir("bosses_hulls")), true);
    ASSERT_NE(engine_, nullptr) << error;
    // Only the wired boss: the scene's own hull goes.
    engine_->Destroy(engine_->Find("Boss"));
  }
  void TearDown() override {
    engine_.reset();
    kp::Store::UseMemory();
    ResetRun(Family::Main);
  }
  // The boss of `level`, made where a stage holds it and past its creation.
  BossShip* Make(int level) {
    kp::Object* o =
        engine_->Instantiate("Boss/BossShipHOLDER" + std::to_string(level), kp::Vec3{0, 7, 0});
    BossShip* boss = o ? o->Get<BossShip>() : nullptr;
    kptest::RunFrames(*engine_, 2);
    return boss;
  }
  template <class T>
  T* Part(BossShip* boss, const std::string& path) {
    kp::Object* o = boss->object().Find(path);
    return o ? o->Get<T>() : nullptr;
  }
  static void Fall(BossPart* part) {
    ASSERT_NE(part, nullptr);
    part->TakeDamage(part->health);
  }
  kptest::LogCapture log_;
  std::unique_ptr<kp::Engine> engine_;
};

template <class F>
void Walk(kp::Object& o, F f) {
  f(o);
  for (int i = 0; i < o.ChildCount(); ++i) Walk(*o.Child(i), f);
}

const std::string kBody = "AnimationHolder/ShipBodyHolder/";

TEST_F(ShipBoss, EachLevelListsItsPartsOnceInWaveOrderUnarmedAndTheirHealthsMakeTheTotal) {
  struct Case {
    int level;
    std::vector<std::string> types;  // the list's part kinds, in order
    const char* weapon;
  };
  const std::string B = "BottomTurret", L = "BottomLaserGun", M = "MiddleTurret",
                    S = "MiddleLaserGun", T = "TopTurret", G = "ShipMainGun";
  const Case cases[] = {
      {1, {B, B, M, M, G}, "BossWeapon/PlaneUniqueWeapon1_Waves"},
      {2, {B, B, L, M, S, M, S, G}, "BossWeapon/PlaneUniqueWeapon5_Bombs"},
      {3, {B, B, L, M, S, M, S, T, T, G}, "BossWeapon/PlaneUniqueWeapon3_FourLasers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    BossShip* boss = Make(c.level);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->bossLevel, c.level);
    std::vector<kp::Ptr<kp::Object>>& list = boss->CurrentParts();
    ASSERT_EQ(list.size(), c.types.size());
    ASSERT_EQ(static_cast<size_t>(boss->turretsFirstWave + boss->turretsSecondWave +
                                  boss->turretsThirdWave),
              c.types.size());
    std::set<kp::Object*> listed;
    int sum = 0, left = 0, right = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      kp::Object* o = list[i].Get();
      ASSERT_NE(o, nullptr) << i;
      EXPECT_TRUE(listed.insert(o).second) << o->Path() << " twice";
      auto* part = o->Get<BossPart>();
      ASSERT_NE(part, nullptr) << o->Path();
      EXPECT_EQ(part->Type().name, c.types[i]) << i;
      EXPECT_EQ(part->Boss(), boss) << o->Path();
      auto* box = o->Get<kp::Collider2D>();
      ASSERT_NE(box, nullptr) << o->Path();
      EXPECT_FALSE(box->Enabled()) << o->Path() << ": hit before its wave";
      EXPECT_GT(part->health, 0) << o->Path();
      sum += part->health;
      if (c.types[i] == M || c.types[i] == S) (part->leftWing ? left : right) += 1;
      if (auto* turret = dynamic_cast<TurretPart*>(part)) {
        kp::Object* bullet = turret->bulletPool ? turret->bulletPool->Child(0) : nullptr;
        ASSERT_NE(bullet, nullptr) << o->Path();
        EXPECT_NE(bullet->Get<SmallWingTurretBullet>(), nullptr) << o->Path();
      }
      if (auto* gun = dynamic_cast<MainGunPart*>(part)) {
        ASSERT_NE(gun->fireEvent.Get(), nullptr);
        EXPECT_EQ(gun->fireEvent->uniqueWeapon, c.weapon);
      }
    }
    EXPECT_EQ(sum, boss->healthStart) << "the parts can take the boss's total to 0";
    EXPECT_EQ(left, boss->leftWingCount);
    EXPECT_EQ(right, boss->rightWingCount);
    int parts = 0;
    Walk(boss->object(), [&](kp::Object& o) {
      if (!o.Get<BossPart>()) return;
      ++parts;
      EXPECT_TRUE(listed.count(&o)) << o.Path() << ": a part no wave arms";
    });
    EXPECT_EQ(parts, static_cast<int>(list.size()));
    engine_->Destroy(&boss->object());
    kptest::RunFrames(*engine_, 1);
  }
  // The vehicle finds every part its waves need (the scene has no boss bar: that it may say).
  for (const std::string& line : log_.lines)
    EXPECT_EQ(line.find("parts its waves need"), std::string::npos) << line;
}

TEST_F(ShipBoss, ASponsonShowsItsWreckWithItsWingsLastPartAndASideLaserItsEngines) {
  BossShip* boss = Make(2);
  ASSERT_NE(boss, nullptr);
  kp::Object& root = boss->object();
  kp::Object* leftNormal = root.Find("AnimationHolder/LeftWingHolder/Normal");
  kp::Object* leftDamaged = root.Find("AnimationHolder/LeftWingHolder/Damaged");
  kp::Object* rightNormal = root.Find("AnimationHolder/RightWingHolder/Normal");
  ASSERT_TRUE(leftNormal && leftDamaged && rightNormal);
  const std::string engine = kBody + "LaserLeftHolder/AnimationHolder/";

  Fall(Part<MiddleLaserGun>(boss, engine + "LaserGunRoot/LaserGun/Laser"));
  EXPECT_TRUE(root.Find(engine + "Damaged")->ActiveInHierarchy()) << "the engine's wreck";
  EXPECT_FALSE(root.Find(engine + "Normal")->ActiveInHierarchy());
  EXPECT_TRUE(leftNormal->ActiveInHierarchy()) << "the wing still has its turret";
  EXPECT_FALSE(leftDamaged->ActiveInHierarchy());

  Fall(Part<MiddleTurret>(
      boss, "AnimationHolder/LeftWingHolder/MiddleTurretLeft/AnimationHolder/Gun/Turret"));
  EXPECT_EQ(boss->leftWingCount, 0);
  EXPECT_FALSE(leftNormal->ActiveInHierarchy()) << "the whole normal sponson goes";
  EXPECT_TRUE(leftDamaged->ActiveInHierarchy());
  EXPECT_TRUE(rightNormal->ActiveInHierarchy()) << "the other wing stands";
  EXPECT_EQ(boss->rightWingCount, 2);
}

TEST_F(ShipBoss, ALaserShotPutsOutABeamThatBurnsAndDrawsItBackIn) {
  BossShip* boss = Make(3);
  ASSERT_NE(boss, nullptr);
  for (std::string holder : {"MainLaser/AnimationHolder/LaserHolder/AnimationHolder/",
                             "LaserRightHolder/AnimationHolder/"}) {
    SCOPED_TRACE(holder);
    auto* part = Part<LaserPart>(boss, kBody + holder + "LaserGunRoot/LaserGun/Laser");
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->laserEvent.Get(), nullptr);
    kp::Object* beam = part->laserEvent->Laser.Get();
    ASSERT_NE(beam, nullptr);
    kp::Object* burn = beam->Child(0);
    ASSERT_NE(burn, nullptr);
    // At rest it is out of sight and burns nothing.
    EXPECT_FALSE(burn->ActiveInHierarchy());
    EXPECT_NEAR(beam->transform.localScale.y, 0, 1e-6);
    part->FireLaser();
    kptest::RunFrames(*engine_, 90);  // the charge, then the beam grows out
    EXPECT_TRUE(burn->ActiveInHierarchy());
    EXPECT_NEAR(beam->transform.localScale.y, 1, 1e-3);
    ASSERT_NE(burn->Get<EnemyDamage>(), nullptr);
    EXPECT_EQ(burn->Get<EnemyDamage>()->damage, LaserPart::kBeamDamage);
    EXPECT_EQ(burn->layer, "EnemyBullet");
    EXPECT_EQ(burn->tag, "Laser");
    kptest::RunFrames(*engine_, 180);  // its two seconds, then drawn in
    EXPECT_NEAR(beam->transform.localScale.y, 0, 1e-3);
  }
}

}  // namespace
