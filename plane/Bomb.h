#pragma once
// Clears enemy fire: on the bomb's blast and on the plane's shield. An enemy shot that touches
// it goes back to its pool, a mine's blast is switched off, a mace is switched off for a second.
// The shield flashes its "ShieldHIT" child for a tenth of a second at every such contact (and
// when an enemy rams it: the enemy starts "ShieldHit").

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"

class Bomb : public kp::Component {
  KP_COMPONENT(Bomb)
  static constexpr float kMaceRest = 1.0f;   // seconds a mace stays off
  static constexpr float kFlashTime = 0.1f;  // seconds the shield's flash shows

  void Awake() override;
  // A shield switched off mid-flash comes back without it.
  void OnDisable() override;
  void OnTriggerEnter2D(kp::Collider2D& other) override;

  kp::Routine ShieldHit();
  kp::Routine ShieldHitOff();
  // Switches `collider` on again after the mace's rest. It runs on the mace's side (the shape
  // itself owns it), so a blast that goes before the second is up still brings the mace back;
  // it uses nothing of the bomb. (A member, not a static function: the compiler of the fuzz
  // build cannot emit a static coroutine that takes a handle by value.)
  kp::Routine ActivatecCol(kp::Ptr<kp::Collider2D> collider);
  // The same for the 2D shape of `o` (the operation that messages and events reach).
  kp::Routine ActivatecColOf(kp::Object* o);

 private:
  kp::Ptr<kp::Renderer> flash_;  // the renderer of "ShieldHIT", when there is one
};
