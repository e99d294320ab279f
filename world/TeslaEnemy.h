#pragma once
// The two kinds of tesla pairs.
//
// `TeslaEnemy`: two heads joined by a beam. When a head goes, its own Animation plays
// "TeslaDeathLeft" or "TeslaDeathRight", once only.
//
// `TeslaEnemy1`: two goblin planes ("AnimationHolder/EnemiePlane" under its children 0 and 1)
// joined by a lightning line (a LineRenderer on each plane or below it). While one lives and
// the other is shot down, the wreck glides into the living one; while both live the line joins
// them where their flight puts them; once both are down the lines go out.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace kp {
class LineRenderer;
}
class Enemy;

class TeslaEnemy : public kp::Component {
  KP_COMPONENT(TeslaEnemy)
  kp::Ptr<kp::Object> LeftPlane;   // "EnemyTeslaHeadLeft/AnimationHolder/RocketKamikazeHolder"
  kp::Ptr<kp::Object> RightPlane;  // "EnemyTeslaHeadRight/AnimationHolder/RocketKamikazeHolder"
  bool animPlayed = false;
  void Awake() override;
  void Update() override;
};

class TeslaEnemy1 : public kp::Component {
  KP_COMPONENT(TeslaEnemy1)
  float speed = 2;  // blend factor a second of the wreck toward the living plane
  kp::Ptr<kp::Object> FirstPlane;
  kp::Ptr<kp::Object> SecondPlane;
  void Awake() override;
  void Update() override;

 private:
  kp::Ptr<Enemy> first_, second_;
  kp::Ptr<kp::LineRenderer> firstLine_, secondLine_;
};
