// The first Advanced wave on the stage it comes from (9): tesla pairs and a pair of tesla heads
// with their beam, against a plane of that stage's strength (every gun, health and armor at
// level 3) flying through it with its guns on, once holding the middle and once sweeping from
// side to side. It must hurt (the sweep meets the pairs and the beam) and be survivable.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "plane/KobbinPlane.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "profile/ProfileKeys.h"
#include "shell/RunState.h"
#include "tests/plane/WoodsScene.h"

namespace {

struct Outcome {
  int start = 0, lowest = 0;
  bool died = false;
};

Outcome FlyThrough(bool sweep) {
  Outcome out;
  kp::Store::UseMemory();
  ResetRun(Family::Main);
  profile::Levels levels{};
  for (int i = profile::kHealthLvl; i <= profile::kSideGunLvl; ++i)
    levels[static_cast<size_t>(i)] = 3;
  profile::SetPlaneLevels(MainRun().kobbinPlane, levels);
  KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
  woods::Scene s;
  std::string error;
  EXPECT_TRUE(s.Load(&error)) << error;
  if (!error.empty()) return out;
  s.Tap(woods::Scene::Point(270, 450));
  s.Frames(60);
  // The wave alone: no other waves; its enemies are made for stage 9.
  if (kp::Object* sensor = s.Engine().FindWithTag("Spawn")) s.Engine().Destroy(sensor);
  MainRun().levelGenerator.currentStage = 9;
  s.Press(woods::Scene::Point(270, 800));
  s.Frames(30);
  kp::Vec3 top = kp::Camera::Main()->transform().Position() + kp::Vec3{0, 18.5f, 0};
  top.z = 1;
  kp::Ptr<kp::Object> wave(
      s.Engine().Instantiate("EnemyWaves/Advanced/EnemyWaveAdvanced1", top, {}, nullptr, &error));
  EXPECT_TRUE(wave) << error;
  const KobbinPlaneState& plane = MainRun().kobbinPlane;
  out.start = out.lowest = plane.health + plane.armor;
  for (int f = 0; f < 60 * 14 && wave; ++f) {
    if (sweep) s.Move(woods::Scene::Point(270 + 180 * std::sin(static_cast<float>(f) / 40), 800));
    s.Frames(1);
    out.lowest = std::min(out.lowest, plane.health + plane.armor);
    out.died = out.died || plane.health < 1;
  }
  EXPECT_FALSE(wave) << "the wave is over";
  kp::Store::UseMemory();
  ResetRun(Family::Main);
  return out;
}

TEST(AdvancedWaveOne, OnItsStageItHurtsAPlaneOfThatStagesStrengthButLeavesItFlying) {
  Outcome still = FlyThrough(false);
  EXPECT_FALSE(still.died);
  EXPECT_LT(still.lowest, still.start) << "the beam reaches the middle";
  Outcome sweep = FlyThrough(true);
  EXPECT_FALSE(sweep.died);
  EXPECT_LT(sweep.lowest, sweep.start * 9 / 10) << "the sweep meets what the wave carries";
  EXPECT_GT(sweep.lowest, sweep.start / 4);
}

}  // namespace
