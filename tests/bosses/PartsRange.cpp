/*
 * Runs a fresh engine for each test, puts fixture bosses into it and moves it on frame by frame.
 * Load comes first, since making bosses, looking objects up and running frames all go through the
 * engine it creates. A test then makes a boss, arms one of its parts and touches it with a parked
 * weapon. The calls the parts make by name end up in the shared event list, which Load empties.
 */
#include "tests/bosses/PartsRange.h"

#include "bosses/FireLaserEvent.h"
#include "bosses/MainGunFireEvent.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"

// The recording ops come first, so that a vehicle's own ops of the same names do not answer.
#define KP_REGISTER_RECORDING_BOSS(Name, Vehicle)                                        \
  void Name::Record(const char* op) { kptest::Events().push_back(kptest::AtFrame(op)); } \
  KP_REGISTER(Name) {                                                                    \
    t.Op("EnableSecondWave", &Name::EnableSecondWave);                                   \
    t.Op("EnableThirdWave", &Name::EnableThirdWave);                                     \
    t.Op("EnableSecondWaveCoroutine", &Name::EnableSecondWaveCoroutine);                 \
    t.Op("EnableThirdWaveCoroutine", &Name::EnableThirdWaveCoroutine);                   \
    t.Op("DestroyBoss", &Name::DestroyBoss);                                             \
    t.Base<Vehicle>();                                                                   \
  }

// A class declared with KP_RECORDING_BOSS needs its line here too, or its Record has no definition
// and its ops are not registered.
KP_REGISTER_RECORDING_BOSS(RecordingBossPlane, BossPlane)
KP_REGISTER_RECORDING_BOSS(RecordingBossShip, BossShip)
KP_REGISTER_RECORDING_BOSS(RecordingBossTank, BossTank)

namespace kptest {

// The engine goes first, so that anything its objects write to the store or the run while being
// destroyed is wiped by the two resets.
void PartsRange::TearDown() {
  engine_.reset();
  kp::Store::UseMemory();
  ResetRun(Family::Main);
}

void PartsRange::Load() {
  engine_.reset();
  kp::Store::UseMemory();
  ResetRun(Family::Main);
  // Cleared after the old engine is gone, so that nothing recorded during its destruction is left
  // for the new range.
  Events().clear();
  engine_ = std::make_unique<kp::Engine>(ConfigFor(DataDir("bosses_parts")));
  engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
  engine_->AddModule(kp::CreateAnimationModule(engine_->Config()));
  engine_->AddModule(kp::CreateRenderModule(engine_->Config(), nullptr));
  std::string error;
  ASSERT_TRUE(engine_->LoadSceneNow("PartsRange", &error)) << error;
  engine_->Frame();
}

// Returns null, with no frame run and setUp not called, if the template gives no object or the
// object has no BossVehicle.
BossVehicle* PartsRange::MakeBoss(const std::string& templatePath,
                                  const std::function<void(BossVehicle&)>& setUp) {
  kp::Object* o = engine_->Instantiate(templatePath, kp::Vec3{0, 0, 0});
  BossVehicle* boss = o ? o->Get<BossVehicle>() : nullptr;
  if (!boss) return nullptr;
  // Each beam controller drives the "Beam" beside it; each main gun fires the range's shell.
  engine_->ForEachObject([](kp::Object& x) {
    // The walk covers the whole scene, earlier bosses included: Laser is written anew each time, a
    // gun's weapon only where it is still empty. It runs before setUp, which can therefore
    // override both.
    if (auto* laser = x.Get<FireLaserEvent>()) laser->Laser = x.Find("Beam");
    if (auto* fire = x.Get<MainGunFireEvent>(); fire && fire->mainGunWeapon.empty())
      fire->mainGunWeapon = "Fixture/Shell";
  });
  if (setUp) setUp(*boss);
  engine_->Frame();
  return boss;
}

void PartsRange::Arm(BossPart* part) {
  // On null this fails the test and leaves Arm only; the caller's next lines still run.
  ASSERT_NE(part, nullptr);
  if (auto* shape = part->object().Get<kp::Collider2D>()) shape->SetEnabled(true);
  part->FireAway();
}

void PartsRange::Frames(int n) { RunFrames(*engine_, n); }

double PartsRange::Now() const { return kp::Time::time(); }

kp::Object* PartsRange::Named(const std::string& name) const {
  kp::Object* found = nullptr;
  engine_->ForEachObject([&](kp::Object& o) {
    // The first match wins, and unlike CountNamed this does not pass over objects already
    // destroyed.
    if (!found && o.name == name) found = &o;
  });
  return found;
}

int PartsRange::CountNamed(const std::string& name) const {
  int n = 0;
  engine_->ForEachObject([&](kp::Object& o) { n += o.name == name && !o.IsDestroyed(); });
  return n;
}

void PartsRange::Touch(const std::string& weapon, kp::Vec3 where, int frames) {
  kp::Object* o = Named(weapon);
  ASSERT_NE(o, nullptr) << weapon;
  // Read before the move, as it is the only record of where the weapon was parked.
  kp::Vec3 home = o->transform.Position();
  o->transform.SetPosition(where);
  Frames(frames);
  o->transform.SetPosition(home);
  // A weapon switched off during the touch is on again for the next one.
  o->SetActive(true);
  // These frames come on top of the caller's: a touch of 2 frames moves the game on by 5.
  Frames(3);
}

bool PartsRange::Shown(const kp::Object* o) { return bossparts::Showing(o); }

}  // namespace kptest
