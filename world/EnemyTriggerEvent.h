#pragma once
// A target that a single player shot takes out: on touching a main-gun bullet both go out.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class EnemyTriggerEvent : public kp::Component {
  KP_COMPONENT(EnemyTriggerEvent)
  void OnTriggerEnter2D(kp::Collider2D& other) override;
};
