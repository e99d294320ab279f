#pragma once
// The tesla's lightning to the enemies in its field: up to four bolts, each from the field's
// middle to an enemy body that touches the field, redrawn with new kinks a few times a second.
// Bolt i is the child "Arc<i>": its line, and optionally a spark stream (a child with
// ParticleFollowPublicTarget) that runs to the child "Arc<i>/Target", kept on the enemy.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

class TeslaArcs : public kp::Component {
  KP_COMPONENT(TeslaArcs)
  static constexpr int kMaxArcs = 4;
  float jitter = 0.7f;        // how far a bolt's kink strays from the straight way, units
  float flickerTime = 0.06f;  // seconds between new kinks

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter2D(kp::Collider2D& other) override;
  void OnTriggerExit2D(kp::Collider2D& other) override;
  // The enemies a bolt reaches now.
  int ArcCount() const;
  kp::Object* ArcTarget(int i) const { return arcs_[i].enemy.Get(); }

 private:
  struct Arc {
    kp::Ptr<kp::Object> enemy;
    kp::Ptr<kp::LineRenderer> bolt;
    kp::Ptr<kp::Object> target;
    kp::Ptr<kp::ParticleSystem> sparks;
    float kink = 0;  // the kink's side offset, in units
  };
  void Release(Arc& a);
  float NextKink();
  Arc arcs_[kMaxArcs];
  uint32_t seed_ = 0x2545F491u;  // its own draws: the bolts' looks never move the game's dice
  float untilFlicker_ = 0;
};
