// The wave count-down: the last part of a wave arms the next (by the boss's call or routine,
// by boss and wave), a wing shows its damage only when its last part falls, and a part that
// two shots kill in one step is counted once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/parts/PlaneParts.h"
#include "shell/RunState.h"
#include "tests/bosses/PartsRange.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using kptest::Events;
using kptest::PartsRange;

// The ops the parts called on their boss, without their frames.
std::vector<std::string> Calls() {
  std::vector<std::string> out;
  for (const std::string& e : Events()) out.push_back(e.substr(0, e.find('@')));
  return out;
}

TEST_F(PartsRange, TheLastPartOfAWaveArmsTheNext) {
  struct Case {
    const char* what;
    const char* boss;
    std::vector<const char*> wave;  // in the order they fall
    const char* call;               // what the last one calls on its boss
  };
  const Case cases[] = {
      {"plane, first wave",
       "Fixture/PlaneBoss",
       {"SmallWingTurretHolder/Turret/SmallWingTurret", "TailGunHolder/Gun/TailGun"},
       "EnableSecondWave"},
      {"plane, second wave",
       "Fixture/PlaneBoss",
       {"WingTurretHolder1Left/Turret/WingTurret", "WingLaserGunHolder/Gun/WingLaserGun",
        "WingTurretHolderLeft/Turret/WingTurret", "WingLaserGunSmallHolder/Gun/WingLaserGun"},
       "EnableThirdWave"},
      {"ship, first wave: its routine",
       "Fixture/ShipBoss",
       {"BottomLaserGunHolder/Gun/BottomLaserGun", "BottomTurretHolder/Turret/BottomTurret"},
       "EnableSecondWaveCoroutine"},
      {"ship, second wave",
       "Fixture/ShipBoss",
       {"MiddleTurretHolderLeft/Turret/MiddleTurret"},
       "EnableThirdWave"},
      {"tank, first wave: its routine",
       "Fixture/TankBoss",
       {"BottomTurretTankHolder/Turret/BottomTurretTank"},
       "EnableSecondWaveCoroutine"},
      {"tank, the cannon last of the second wave: the third wave's routine",
       "Fixture/TankBoss",
       {"CannonHolder/Mount/Pipes/CannonTank"},
       "EnableThirdWaveCoroutine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    BossVehicle* boss = MakeBoss(c.boss);
    ASSERT_NE(boss, nullptr);
    boss->currentWave = static_cast<int>(c.wave.size());
    boss->leftWingCount = boss->rightWingCount = 2;
    boss->health = 100000;
    for (size_t i = 0; i < c.wave.size(); ++i) {
      auto* part = PartOf<BossPart>(boss, c.wave[i]);
      ASSERT_NE(part, nullptr) << c.wave[i];
      Arm(part);
      Frames(1);
      EXPECT_TRUE(Events().empty()) << "no call before the wave is down";
      part->TakeDamage(part->health + 5);
      EXPECT_EQ(boss->currentWave, static_cast<int>(c.wave.size() - i - 1));
    }
    EXPECT_EQ(Calls(), std::vector<std::string>{c.call});
  }
}

TEST_F(PartsRange, AWingShowsItsDamageOnlyWhenItsLastPartFalls) {
  BossVehicle* boss = MakeBoss("Fixture/PlaneBoss");
  boss->currentWave = 4;
  boss->leftWingCount = boss->rightWingCount = 2;
  kp::Object& root = boss->object();
  auto fall = [&](const char* path) {
    auto* part = PartOf<BossPart>(boss, path);
    ASSERT_NE(part, nullptr) << path;
    part->TakeDamage(part->health);
  };

  fall("WingTurretHolder1Left/Turret/WingTurret");
  EXPECT_EQ(boss->leftWingCount, 1);
  EXPECT_TRUE(Shown(root.Find("LeftWingNormal")));
  EXPECT_FALSE(Shown(root.Find("LeftWingDamaged")));
  EXPECT_TRUE(root.Find("EngineLargeNormal")->ActiveSelf());

  fall("WingTurretHolderLeft/Turret/WingTurret");
  EXPECT_EQ(boss->leftWingCount, 0);
  EXPECT_FALSE(Shown(root.Find("LeftWingNormal")));
  EXPECT_TRUE(Shown(root.Find("LeftWingDamaged")));
  // Each engine swaps to its damaged twin only where it was on.
  EXPECT_FALSE(root.Find("EngineLargeNormal")->ActiveSelf());
  EXPECT_TRUE(root.Find("EngineLargeDamaged")->ActiveSelf());
  EXPECT_FALSE(root.Find("EngineSmallDamaged")->ActiveSelf());
  EXPECT_EQ(boss->rightWingCount, 2) << "the other wing keeps its count";
  EXPECT_TRUE(Shown(root.Find("RightWingNormal")));

  fall("WingLaserGunHolder/Gun/WingLaserGun");
  EXPECT_TRUE(Shown(root.Find("RightWingNormal")));
  fall("WingLaserGunSmallHolder/Gun/WingLaserGun");
  EXPECT_TRUE(Shown(root.Find("RightWingDamaged")));
  EXPECT_FALSE(Shown(root.Find("RightWingNormal")));
  EXPECT_TRUE(root.Find("OtherEngineDamaged")->ActiveSelf());
  EXPECT_FALSE(root.Find("OtherEngineNormal")->ActiveSelf());
}

// Two shots in one step, and hits sent by name after the fall (the plane's laser line reaches
// its targets so): the fall, its wave count and its call come once.
TEST_F(PartsRange, APartFallsOnce) {
  MainRun().kobbinPlane.mainGunDamage = 50;
  MainRun().kobbinPlane.wingGunDamage = 50;
  struct Case {
    const char* part;
    const char* call;  // what its fall calls on the boss, once
    int waveAfter, totalAfter;
  };
  const Case cases[] = {
      {"SmallWingTurretHolder/Turret/SmallWingTurret", "EnableSecondWave", 0, 990},
      {"MainGunHolder/MainGun", "DestroyBoss", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    Load();
    BossVehicle* boss = MakeBoss("Fixture/PlaneBoss");
    boss->currentWave = 1;
    boss->health = 1000;
    auto* part = PartOf<BossPart>(boss, c.part);
    part->health = 10;
    Arm(part);
    kp::Vec3 at = part->transform().Position();
    Named("MainShot")->transform.SetPosition(at);
    Named("WingShot")->transform.SetPosition(at);
    Frames(2);
    for (int i = 0; i < 2; ++i) part->object().SendMessage("TakeDamage", kp::Arg(50));
    Frames(20);
    EXPECT_TRUE(part->Destroyed());
    EXPECT_EQ(boss->currentWave, c.waveAfter);
    EXPECT_EQ(boss->health, c.totalAfter);
    EXPECT_EQ(Calls(), std::vector<std::string>{c.call});
  }
}

}  // namespace
