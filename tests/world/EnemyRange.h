#pragma once
// The enemy's range (tests/data/enemy): a still camera, the plane, a pool of four enemy bullets,
// the player's weapons parked aside, and enemies made from "TestEnemy" where a test wants them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "world/Enemy.h"

// Stands in for the shield's own flash on every parked weapon: counts how often it is started.
class TestShieldHit : public kp::Component {
  KP_COMPONENT(TestShieldHit)
  int flashes = 0;
  void ShieldHit() { ++flashes; }
};

namespace kptest {

struct EnemyKind {
  int type = 0;  // TypeOfEnemy
  int sub = 0;   // the sub-kind of that family
  bool gun = false;
};

class EnemyRange : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A fresh store and run, then the range; the plane's levels come from the store.
  void Load();

  // An enemy of `kind` at `at`, made now with the run as it stands.
  Enemy* Spawn(kp::Vec3 at, EnemyKind kind = {});
  void Frames(int n);
  // Lays the parked weapon on `where` for `frames` frames, then takes it back.
  void Touch(const std::string& weapon, kp::Vec3 where, int frames);
  kp::Object* Named(const std::string& name) const;
  // The pool's bullets, by index.
  kp::Object* PoolSlot(int i) const;

  std::unique_ptr<kp::Engine> engine_;
};

}  // namespace kptest
