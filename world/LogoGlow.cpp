// Clip events that remove, hide or release an enemy's parts. The sounds are in
// LogoGlowSounds.cpp.
#include "world/LogoGlow.h"

#include "plane/KobbinPlane.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "world/Homming.h"

namespace {
// A child by index, or null when there are not that many.
kp::Object* ChildAt(kp::Object* o, int i) {
  // Accepts a null parent, so lookups can be nested: one missing level makes the whole path null.
  // Only the upper bound is checked, so the index must not be negative.
  return o && i < o->ChildCount() ? o->Child(i) : nullptr;
}

// Shows `o` and lets it fly on in the world where it is.
void Release(kp::Object* o) {
  // Callers pass lookup results straight in, so a missing part is simply skipped.
  if (!o) return;
  o->SetActive(true);
  o->SetParent(nullptr, true);
}
}  // namespace

KP_REGISTER(LogoGlow) {
  t.Op("DestroyEnemy", &LogoGlow::DestroyEnemy);
  t.Op("DestroyEnemyKamikaze", &LogoGlow::DestroyEnemyKamikaze);
  t.Op("DeactivateKamikaza", &LogoGlow::DeactivateKamikaza);
  t.Op("MineExplode", &LogoGlow::MineExplode);
  t.Op("JetPackDeath", &LogoGlow::JetPackDeath);
  t.Op("HommingParent", &LogoGlow::HommingParent);
  t.Op("HommingParentHelicopter", &LogoGlow::HommingParentHelicopter);
  t.Op("LongBulletParent", &LogoGlow::LongBulletParent);
  t.Op("Meteor", &LogoGlow::Meteor);
  t.Op("MissileLaunch", &LogoGlow::MissileLaunch);
  t.Op("EnemyExplode", &LogoGlow::EnemyExplode);
  t.Op("GoblinLaugh", &LogoGlow::GoblinLaugh);
  t.Op("BombCountdown", &LogoGlow::BombCountdown);
  t.Op("BombLaunchMissiles", &LogoGlow::BombLaunchMissiles);
  // A second event name for the same method, so clips can use either one.
  t.Op("BombMissileLaunch", &LogoGlow::BombLaunchMissiles);
  t.Op("BombBroken", &LogoGlow::BombBroken);
  t.Op("GoblinTesla", &LogoGlow::GoblinTesla);
  t.Op("GoblinMaceHit", &LogoGlow::GoblinMaceHit);
  t.Op("GoblinMaceSwinging", &LogoGlow::GoblinMaceSwinging);
  t.Op("GoblinJetpackTesla", &LogoGlow::GoblinJetpackTesla);
  t.Op("StopGoblinTesla", &LogoGlow::StopGoblinTesla);
  t.Op("StopGoblinMaceSwinging", &LogoGlow::StopGoblinMaceSwinging);
  t.Op("StopGoblinTesla_LeftScene", &LogoGlow::StopGoblinTesla_LeftScene);
  t.Op("StopBombBroken", &LogoGlow::StopBombBroken);
  t.Op("StopGoblinMaceSwinging_LeftScene", &LogoGlow::StopGoblinMaceSwinging_LeftScene);
  t.Op("Glow", &LogoGlow::Glow);
  t.Op("OpenDoor", &LogoGlow::OpenDoor);
  t.Op("Clouds", &LogoGlow::Clouds);
  t.Op("StartComicMusic", &LogoGlow::StartComicMusic);
  t.Op("PlayBeepSound", &LogoGlow::PlayBeepSound);
  t.Op("PlaySwoosh1", &LogoGlow::PlaySwoosh1);
  t.Op("PlaySwoosh2", &LogoGlow::PlaySwoosh2);
  t.Op("PlaySwoosh3", &LogoGlow::PlaySwoosh3);
  t.Op("PlaySwoosh4", &LogoGlow::PlaySwoosh4);
  t.Op("PlayClickToAnswer", &LogoGlow::PlayClickToAnswer);
  t.Op("EndComic", &LogoGlow::EndComic);
}

void LogoGlow::DestroyEnemy() { kp::Engine::Current().Destroy(GetObject()); }

void LogoGlow::DestroyEnemyKamikaze() {
  // On a root object there is no parent and nothing is destroyed.
  if (kp::Object* parent = object().Parent()) kp::Engine::Current().Destroy(parent);
}

void LogoGlow::DeactivateKamikaza() {
  // Only the Homming component is switched off; the parent itself stays in the scene.
  if (kp::Object* parent = object().Parent())
    if (auto* homing = parent->Get<Homming>()) homing->SetEnabled(false);
}

void LogoGlow::MineExplode() {
  if (auto* anim = object().Get<kp::Animation>()) anim->Play("Death");
}

void LogoGlow::JetPackDeath() {
  kp::Object* up = object().Parent();
  // Two more steps up from the parent reach the great-grandparent. In a shallower hierarchy `up`
  // becomes null, which StopSourceOf accepts.
  for (int i = 0; i < 2 && up; ++i) up = up->Parent();
  StopSourceOf(up);
  // Cleared whether or not a sound or a flame was found, so the plane does not go on taking the
  // beam's damage.
  if (KobbinPlane* plane = KobbinPlane::Instance()) plane->continuousDamage = false;
  kp::Object* first = ChildAt(&object(), 0);
  if (kp::Object* flame = ChildAt(first, 4)) flame->SetActive(false);
}

void LogoGlow::HommingParent() {
  kp::Object* holder = ChildAt(ChildAt(ChildAt(&object(), 0), 0), 0);
  // ActiveSelf reads the holder's own flag, not its parents'. A hidden holder keeps its rocket.
  if (holder && holder->ActiveSelf()) Release(ChildAt(holder, 3));
}

void LogoGlow::HommingParentHelicopter() {
  kp::Object* parent = object().Parent();
  if (!parent || !parent->ActiveSelf()) return;
  kp::Object* first = ChildAt(&object(), 0);
  // The search has no early exit, so the last child with this name wins. With none, Release does
  // nothing and the turns below are still undone.
  kp::Object* missile = nullptr;
  for (int i = 0; first && i < first->ChildCount(); ++i)
    if (first->Child(i)->name == "HommingMissile") missile = first->Child(i);
  Release(missile);
  // Must follow Release: the missile has left the hierarchy by now and keeps its heading, while
  // resetting the turns first would swing it round with its parents.
  transform().localRotation = {};
  if (first) first->transform.localRotation = {};
}

// Unlike the two methods above, this does not go through Release: the bullet is detached but not
// activated, so it keeps the active state it had.
void LogoGlow::LongBulletParent() {
  kp::Object* first = ChildAt(&object(), 0);
  if (first && first->ActiveSelf())
    if (kp::Object* bullet = ChildAt(first, 3)) bullet->SetParent(nullptr, true);
}
