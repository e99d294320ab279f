/*
 * Two clip events answered by name: one finds the health holder in the scene and starts its
 * animation, the other plays a sound while sound is on; neither keeps state, so their order is
 * free.
 */
#include "bosses/BossInterfaceArrivalAnimEvent.h"

#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LookupLog.h"
#include "shell/SoundManager.h"

namespace {
constexpr const char* kHolder = "BossHealthArmorScoreHolder/AnimationHolder";
}

KP_REGISTER(BossInterfaceArrivalAnimEvent) {
  t.NeedsObject(kHolder);
  t.Op("BossInterfaceShow", &BossInterfaceArrivalAnimEvent::BossInterfaceShow);
  t.Op("BossTimeSound", &BossInterfaceArrivalAnimEvent::BossTimeSound);
}

void BossInterfaceArrivalAnimEvent::BossInterfaceShow() {
  kp::Object* bar = kp::Engine::Current().Find("BossHealthArmorScoreHolder");
  kp::Object* holder = bar ? bar->Find("AnimationHolder") : nullptr;
  auto* a = holder ? holder->Get<kp::Animation>() : nullptr;
  // A missing bar, holder or animation each end as null here, and nothing plays.
  if (!a) {
    kp::lookup::Missing(kHolder, nullptr);
    return;
  }
  a->Play();
}

void BossInterfaceArrivalAnimEvent::BossTimeSound() {
  if (SoundManager* sound = SoundManager::Instance(); sound && SoundManager::soundOn == 1)
    sound->Play_BossTime();
}
