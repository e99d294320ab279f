// Clip events that play or stop sounds: the sound manager's effects, or the enemy's own
// sources (a tesla's hum, a mace's swing).
#include "platform/audio/AudioSource.h"
#include "shell/SoundManager.h"
#include "world/LogoGlow.h"

namespace {
SoundManager* Sounds() { return SoundManager::Instance(); }
bool SoundOn() { return SoundManager::soundOn == 1; }

// Gives null for a missing object, a missing source or a source with no clip, so both callers need
// just one check.
kp::AudioSource* SourceOf(kp::Object* o) {
  if (!o) return nullptr;
  auto* source = o->Get<kp::AudioSource>();
  return source && !source->clip.empty() ? source : nullptr;
}
}  // namespace

void LogoGlow::PlaySourceOf(kp::Object* o) {
  kp::AudioSource* source = SourceOf(o);
  // A source that is already playing is left to run on, so an event repeated by a looping clip
  // does not restart the sound.
  if (source && SoundOn() && !source->IsPlaying()) source->Play();
}

void LogoGlow::StopSourceOf(kp::Object* o) {
  if (kp::AudioSource* source = SourceOf(o); source && SoundOn()) source->Stop();
}

// This and the next five go through the sound manager and do not check SoundOn here.
void LogoGlow::Meteor() {
  if (auto* s = Sounds()) s->Play_MeteorMovement();
}
void LogoGlow::MissileLaunch() {
  if (auto* s = Sounds()) s->Play_MissileLaunch();
}
void LogoGlow::EnemyExplode() {
  if (auto* s = Sounds()) s->Play_EnemyPlaneExplode();
}
void LogoGlow::GoblinLaugh() {
  if (auto* s = Sounds()) s->Play_GoblinLaugh();
}
void LogoGlow::BombCountdown() {
  if (auto* s = Sounds()) s->Play_BombCountdown();
}
void LogoGlow::BombLaunchMissiles() {
  if (auto* s = Sounds()) s->Play_BombLaunchMissiles();
}

// These three play the source on the component's own object; the swing below uses the parent's.
void LogoGlow::BombBroken() { PlaySourceOf(&object()); }
void LogoGlow::GoblinTesla() { PlaySourceOf(&object()); }
void LogoGlow::GoblinMaceHit() { PlaySourceOf(&object()); }
void LogoGlow::GoblinMaceSwinging() { PlaySourceOf(object().Parent()); }

void LogoGlow::GoblinJetpackTesla() {
  // The path starts at this object. ActiveInHierarchy also takes the hip's parents into account,
  // so a jet pack hidden at any level makes no hum.
  kp::Object* hip = object().Find("EnemyJetpack/AnimationHolder/JetPackHip");
  if (hip && hip->ActiveInHierarchy()) PlaySourceOf(object().Parent());
}

// Both stop the parent's source, the one that GoblinJetpackTesla and GoblinMaceSwinging play.
void LogoGlow::StopGoblinTesla() { StopSourceOf(object().Parent()); }
void LogoGlow::StopGoblinMaceSwinging() { StopSourceOf(object().Parent()); }
// The _LeftScene events aim at other objects than their namesakes: here the own source, for the
// mace the first child's.
void LogoGlow::StopGoblinTesla_LeftScene() { StopSourceOf(&object()); }
void LogoGlow::StopBombBroken() { StopSourceOf(&object()); }
void LogoGlow::StopGoblinMaceSwinging_LeftScene() {
  StopSourceOf(object().ChildCount() > 0 ? object().Child(0) : nullptr);
}
