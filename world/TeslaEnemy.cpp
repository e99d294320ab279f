/*
 * Runs two kinds of paired enemy. TeslaEnemy watches two heads and, the first time one is gone or
 * inactive, plays the matching death clip on its own object. TeslaEnemy1 looks up two planes with
 * their Enemy and line components in Awake; each Update then reads their health, draws a dead
 * plane toward the living one and sets both lines again through Join.
 */
#include "world/TeslaEnemy.h"

#include "platform/anim/Animation.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"
#include "world/Enemy.h"

namespace {
constexpr const char* kLeftHead = "EnemyTeslaHeadLeft/AnimationHolder/RocketKamikazeHolder";
constexpr const char* kRightHead = "EnemyTeslaHeadRight/AnimationHolder/RocketKamikazeHolder";
constexpr const char* kPlane = "AnimationHolder/EnemiePlane";

bool Alive(const Enemy* e) { return e && e->health >= 1; }

void Join(kp::LineRenderer* line, const kp::Object* from, const kp::Object* to) {
  if (!line) return;
  // A missing end switches the line off, which Update also uses on purpose by passing null.
  if (!from || !to) {
    line->SetEnabled(false);
    return;
  }
  line->SetEnabled(true);
  line->SetPositionCount(2);
  line->SetPosition(0, from->transform.Position());
  line->SetPosition(1, to->transform.Position());
}
}  // namespace

KP_REGISTER(TeslaEnemy) {
  t.NeedsChild(kLeftHead);
  t.NeedsChild(kRightHead);
  t.NeedsChildClip("", "TeslaDeathLeft");
  t.NeedsChildClip("", "TeslaDeathRight");
  t.Field("LeftPlane", &TeslaEnemy::LeftPlane);
  t.Field("RightPlane", &TeslaEnemy::RightPlane);
  t.View("animPlayed", [](const TeslaEnemy& e) { return e.animPlayed; });
}

KP_REGISTER(TeslaEnemy1) {
  t.NeedsChild("[0]/" + std::string(kPlane));
  t.NeedsChild("[1]/" + std::string(kPlane));
  t.CheckedField("speed", &TeslaEnemy1::speed,
                 [](const float& s) -> std::string { return s >= 0 ? "" : "must be 0 or more"; });
}

void TeslaEnemy::Awake() {
  // A head that is already set is kept; the lookup fills only an empty reference.
  if (!LeftPlane) LeftPlane = object().Find(kLeftHead);
  if (!RightPlane) RightPlane = object().Find(kRightHead);
}

void TeslaEnemy::Update() {
  if (animPlayed) return;
  // A head that is gone (destroyed) counts as inactive.
  const char* clip = nullptr;
  // The left head is tested first, so if both are gone in the same frame the left clip plays and
  // the right one does not.
  if (!LeftPlane || !LeftPlane->ActiveInHierarchy())
    clip = "TeslaDeathLeft";
  else if (!RightPlane || !RightPlane->ActiveInHierarchy())
    clip = "TeslaDeathRight";
  if (!clip) return;
  if (auto* anim = object().Get<kp::Animation>()) anim->Play(clip);
  // Set even when there is no Animation to play, so the heads are not checked again.
  animPlayed = true;
}

void TeslaEnemy1::Awake() {
  if (object().ChildCount() >= 2) {
    if (!FirstPlane) FirstPlane = object().Child(0)->Find(kPlane);
    if (!SecondPlane) SecondPlane = object().Child(1)->Find(kPlane);
  }
  if (FirstPlane) {
    first_ = FirstPlane->Get<Enemy>();
    firstLine_ = FirstPlane->GetInChildren<kp::LineRenderer>(true);
  }
  if (SecondPlane) {
    second_ = SecondPlane->Get<Enemy>();
    secondLine_ = SecondPlane->GetInChildren<kp::LineRenderer>(true);
  }
}

void TeslaEnemy1::Update() {
  // A plane that is gone or has no Enemy component counts as dead, just like one whose health is
  // below 1.
  bool firstAlive = FirstPlane && Alive(first_.Get());
  bool secondAlive = SecondPlane && Alive(second_.Get());
  // This is the share of the remaining gap closed in a frame, so the wreck slows as it gets near:
  // at 0.1 a gap of 10 shrinks to 9, then to 8.1.
  float t = speed * kp::Time::deltaTime();
  if (firstAlive && !secondAlive && SecondPlane) {
    kp::Transform& wreck = SecondPlane->transform;
    wreck.SetPosition(kp::Vec3::Lerp(wreck.Position(), FirstPlane->transform.Position(), t));
  } else if (secondAlive && !firstAlive && FirstPlane) {
    kp::Transform& wreck = FirstPlane->transform;
    wreck.SetPosition(kp::Vec3::Lerp(wreck.Position(), SecondPlane->transform.Position(), t));
  }
  // Both down: nothing left to join.
  bool lit = firstAlive || secondAlive;
  // While either plane lives both lines are drawn, each starting at its own plane, so the link
  // also follows a wreck being pulled in.
  Join(firstLine_.Get(), lit ? FirstPlane.Get() : nullptr, SecondPlane.Get());
  Join(secondLine_.Get(), lit ? SecondPlane.Get() : nullptr, FirstPlane.Get());
}
