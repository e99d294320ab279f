/*
 * Gives each test its own engine with the range scene loaded, and drops that engine before the
 * memory store and the main run are reset around it. A test normally spawns an enemy, then steps
 * frames or moves a weapon onto it. Spawn writes its choices into the template before
 * instantiating, so they are set when the copy is made.
 */
#include "tests/world/EnemyRange.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Value.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"

KP_REGISTER(TestShieldHit) { t.Op("ShieldHit", &TestShieldHit::ShieldHit); }

namespace kptest {

void EnemyRange::SetUp() { Load(); }

void EnemyRange::TearDown() {
  engine_.reset();
  kp::Store::UseMemory();
  ResetRun(Family::Main);
}

void EnemyRange::Load() {
  engine_.reset();
  kp::Store::UseMemory();
  ResetRun(Family::Main);
  engine_ = std::make_unique<kp::Engine>(ConfigFor(DataDir("enemy")));
  engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
  engine_->AddModule(kp::CreateAnimationModule(engine_->Config()));
  engine_->AddModule(kp::CreateRenderModule(engine_->Config(), nullptr));
  std::string error;
  ASSERT_TRUE(engine_->LoadSceneNow("EnemyRange", &error)) << error;
  engine_->Frame();
}

Enemy* EnemyRange::Spawn(kp::Vec3 at, EnemyKind kind) {
  auto set = [&](const char* field, kp::Value v) {
    std::string error;
    EXPECT_TRUE(engine_->SetTemplateField("TestEnemy", "EnemiePlane", "Enemy", field, v, &error))
        << error;
  };
  set("TypeOfEnemy", kp::Value::Number(kind.type));
  // Indexed by `kind.type`, which must be 0 to 4: type 3 with sub 1 writes 1 to
  // GroundAndWaterStaticReference and leaves the other four fields alone.
  static const char* const kSubKinds[] = {"AirBasicReference", "AirIntermediateReference",
                                          "AirAdvancedReference", "GroundAndWaterStaticReference",
                                          "GroundAndWaterMobileReference"};
  set(kSubKinds[kind.type], kp::Value::Number(kind.sub));
  set("HasGun", kp::Value::Bool(kind.gun));
  kp::Object* holder = engine_->Instantiate("TestEnemy", at, {});
  // The Enemy component is looked up on the holder's first child, not on the holder itself.
  if (!holder || !holder->Child(0)) return nullptr;
  return holder->Child(0)->Get<Enemy>();
}

void EnemyRange::Frames(int n) { RunFrames(*engine_, n); }

kp::Object* EnemyRange::Named(const std::string& name) const {
  kp::Object* found = nullptr;
  engine_->ForEachObject([&](kp::Object& o) {
    // The first match wins when names repeat; later objects are still visited but ignored.
    if (!found && o.name == name) found = &o;
  });
  return found;
}

void EnemyRange::Touch(const std::string& weapon, kp::Vec3 where, int frames) {
  kp::Object* o = Named(weapon);
  // A failed assert leaves only this function, so the calling test carries on.
  ASSERT_NE(o, nullptr) << weapon;
  kp::Vec3 home = o->transform.Position();
  o->transform.SetPosition(where);
  Frames(frames);
  o->transform.SetPosition(home);
  // These frames run with the weapon back home, so a call with `frames` 2 advances the engine five
  // in all.
  Frames(3);
}

kp::Object* EnemyRange::PoolSlot(int i) const {
  kp::Object* pool = engine_->FindPath("EnemyBulletPool");
  return pool ? pool->Child(i) : nullptr;
}

}  // namespace kptest
