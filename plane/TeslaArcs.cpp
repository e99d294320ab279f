/*
 * Draws lightning from this object to enemies inside its trigger. Awake collects each slot's line,
 * target and sparks from the child objects; a trigger contact then assigns an enemy to a free
 * slot, and Update redraws it until the enemy leaves or goes inactive, or this component is
 * disabled. A slot is busy while its enemy is set, and gets one only if it has a bolt, which is
 * why Update uses the bolt without a check.
 */
#include "plane/TeslaArcs.h"

#include <cmath>
#include <string>

#include "plane/ParticleFollow.h"
#include "platform/engine/Time.h"

KP_REGISTER(TeslaArcs) {
  t.Field("jitter", &TeslaArcs::jitter);
  t.Field("flickerTime", &TeslaArcs::flickerTime);
  t.View("arcs", [](const TeslaArcs& a) { return a.ArcCount(); });
}

void TeslaArcs::Awake() {
  for (int i = 0; i < kMaxArcs; ++i) {
    Arc& a = arcs_[i];
    std::string name = "Arc" + std::to_string(i);
    kp::Object* arc = nullptr;
    for (int c = 0; c < GetObject()->ChildCount(); ++c)
      if (GetObject()->Child(c)->name == name) arc = GetObject()->Child(c);
    if (!arc) continue;
    a.bolt = arc->Get<kp::LineRenderer>();
    if (a.bolt) {
      a.bolt->useWorldSpace = true;
      a.bolt->SetPositionCount(3);
      a.bolt->SetEnabled(false);
    }
    for (int c = 0; c < arc->ChildCount(); ++c) {
      kp::Object* child = arc->Child(c);
      if (child->name == "Target") a.target = child;
      if (auto* s = child->Get<kp::ParticleSystem>()) a.sparks = s;
    }
    if (a.sparks) {
      a.sparks->Stop();
      // The stream runs to the target that rides on the enemy.
      if (auto* stream = a.sparks->GetObject()->Get<ParticleFollowPublicTarget>())
        stream->FinishObject = a.target;
    }
  }
}

int TeslaArcs::ArcCount() const {
  int n = 0;
  for (const Arc& a : arcs_) n += a.enemy ? 1 : 0;
  return n;
}

void TeslaArcs::Release(Arc& a) {
  a.enemy = nullptr;
  if (a.bolt) a.bolt->SetEnabled(false);
  if (a.sparks) a.sparks->Stop();
}

void TeslaArcs::OnDisable() {
  for (Arc& a : arcs_) Release(a);
}

float TeslaArcs::NextKink() {
  seed_ = seed_ * 1664525u + 1013904223u;
  // Dropping the low 8 bits leaves 24, which a float holds exactly, so u stays below 1. With u =
  // 0.75 and jitter 0.7 the kink is 0.35.
  float u = static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);  // 0..1
  return (u * 2 - 1) * jitter;
}

void TeslaArcs::OnTriggerEnter2D(kp::Collider2D& other) {
  kp::Object& o = other.object();
  if (o.tag != "Enemy") return;
  // An enemy already linked keeps its slot; when no slot is free, a newcomer gets no bolt.
  for (Arc& a : arcs_)
    if (a.enemy.Get() == &o) return;
  for (Arc& a : arcs_)
    if (!a.enemy && a.bolt) {
      a.enemy = &o;
      a.kink = NextKink();
      a.bolt->SetEnabled(true);
      if (a.sparks) a.sparks->Play();
      return;
    }
}

void TeslaArcs::OnTriggerExit2D(kp::Collider2D& other) {
  for (Arc& a : arcs_)
    if (a.enemy.Get() == &other.object()) Release(a);
}

void TeslaArcs::Update() {
  untilFlicker_ -= kp::Time::deltaTime();
  bool flicker = untilFlicker_ <= 0;
  // At 60 frames per second, 0.06 s means new kinks every fourth frame.
  if (flicker) untilFlicker_ = flickerTime;
  kp::Vec3 from = transform().Position();
  for (Arc& a : arcs_) {
    if (!a.enemy) continue;
    if (!a.enemy->ActiveInHierarchy()) {
      Release(a);
      continue;
    }
    kp::Vec3 to = a.enemy->transform.Position();
    to.z = from.z;
    if (flicker) a.kink = NextKink();
    kp::Vec3 d = to - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // An enemy right on the middle has no way to kink across.
    kp::Vec3 side = length > 1e-4f ? kp::Vec3{-d.y / length, d.x / length, 0} : kp::Vec3{};
    a.bolt->SetPosition(0, from);
    // For a bolt from (0, 0) to (4, 0), side is (0, 1), so a kink of 0.35 bends the middle to (2,
    // 0.35).
    a.bolt->SetPosition(1, from + d * 0.5f + side * a.kink);
    a.bolt->SetPosition(2, to);
    if (a.target) a.target->transform.SetPosition(to);
  }
}
