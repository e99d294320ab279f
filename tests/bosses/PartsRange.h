#pragma once
// The boss parts' range (tests/data/bosses_parts): a still camera, the player, the star
// showers, the player's weapons parked aside, and fixture bosses ("Fixture/PlaneBoss",
// "Fixture/ShipBoss", "Fixture/TankBoss") made where a test wants them. The fixture bosses are
// recording vehicles: the wave and destruction calls the parts make reach them by name and are
// written to kptest::Events() as "Op@frame".

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bosses/BossVehicle.h"
#include "bosses/parts/BossPart.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

#define KP_RECORDING_BOSS(Name, Vehicle)                                      \
  class Name : public Vehicle {                                               \
    KP_COMPONENT(Name)                                                        \
    void EnableSecondWave() { Record("EnableSecondWave"); }                   \
    void EnableThirdWave() { Record("EnableThirdWave"); }                     \
    void EnableSecondWaveCoroutine() { Record("EnableSecondWaveCoroutine"); } \
    void EnableThirdWaveCoroutine() { Record("EnableThirdWaveCoroutine"); }   \
    void DestroyBoss() { Record("DestroyBoss"); }                             \
    static void Record(const char* op);                                       \
  };

KP_RECORDING_BOSS(RecordingBossPlane, BossPlane)
KP_RECORDING_BOSS(RecordingBossShip, BossShip)
KP_RECORDING_BOSS(RecordingBossTank, BossTank)

namespace kptest {

class PartsRange : public ::testing::Test {
 protected:
  void SetUp() override { Load(); }
  void TearDown() override;
  // A fresh store and run, then the range.
  void Load();

  // A copy of the fixture boss `templatePath` at the origin; `setUp` writes its fields before
  // its parts are made (their creation runs in the next frame, which this runs).
  BossVehicle* MakeBoss(const std::string& templatePath,
                        const std::function<void(BossVehicle&)>& setUp = {});
  template <class T>
  T* PartOf(BossVehicle* boss, const std::string& path) const {
    kp::Object* o = boss ? boss->object().Find(path) : nullptr;
    return o ? o->Get<T>() : nullptr;
  }
  // What the boss does when it arms the part's wave: its hit box on, "FireAway".
  void Arm(BossPart* part);
  void Frames(int n);
  // Seconds since the range was loaded.
  double Now() const;
  // Lays the parked weapon on `where` for `frames` frames, then takes it back.
  void Touch(const std::string& weapon, kp::Vec3 where, int frames);
  kp::Object* Named(const std::string& name) const;
  int CountNamed(const std::string& name) const;
  // On and showing: active in the scene with its renderer on.
  static bool Shown(const kp::Object* o);

  std::unique_ptr<kp::Engine> engine_;
};

}  // namespace kptest
