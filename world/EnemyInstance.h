#pragma once
// A member that moves only while it can be seen: its first child's default clip plays once the
// object comes into view; out of view the clip stops and the first child is back on.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class EnemyInstance : public kp::Component {
  KP_COMPONENT(EnemyInstance)
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};
