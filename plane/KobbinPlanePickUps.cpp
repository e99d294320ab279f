// What the plane picks up: stars (the score and the purse) and the five power-ups, matched by
// the touched object's name.
#include <string_view>

#include "plane/KobbinPlane.h"
#include "plane/StarDestroyer.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "shell/SoundManager.h"

namespace {

// A star the magnet is pulling stops following the plane once it is taken.
void StopDragging(kp::Object& star) {
  if (auto* magnet = star.Get<StarDestroyer>()) magnet->dragging = false;
}

void PlayOn(kp::Object* o, std::string_view clip) {
  if (auto* anim = o ? o->Get<kp::Animation>() : nullptr) anim->Play(clip);
}

constexpr float kStarGoneAfter = 1.0f;
constexpr float kPowerUpGoneAfter = 1.5f;

// Tested in this order.
struct PowerUp {
  const char* name;
  void (*take)(KobbinPlane&);
};
constexpr PowerUp kPowerUps[] = {
    {"PowerUp_Shield", [](KobbinPlane& k) { k.StartShield(); }},
    {"PowerUp_Magnet", [](KobbinPlane& k) { k.StartMagnet(); }},
    {"PowerUp_DoubleStars", [](KobbinPlane& k) { k.StartDoubleStars(); }},
    {"PowerUp_Health", [](KobbinPlane& k) { k.AddHealthPercent(25); }},
    {"PowerUp_Armor", [](KobbinPlane& k) { k.AddArmorPercent(25); }},
};

}  // namespace

void KobbinPlane::PickUp(kp::Collider2D& other) {
  kp::Object& o = other.object();
  SoundManager* sound = SoundManager::Instance();
  if (o.tag == "Star") {
    if (sound) sound->Play_CollectStar();
    StopDragging(o);
    KobbinPlaneState& plane = Run().kobbinPlane;
    if (doubleStarsActive) {
      AddStars(plane, 2);
      AddScore(10);
    } else {
      AddStars(plane, 1);
      AddScore(5);
    }
    other.SetEnabled(false);
    kp::Object* mover = o.Parent();
    PlayOn(mover, "StarColect");
    if (kp::Object* star = mover ? mover->Parent() : nullptr)
      kp::Engine::Current().Destroy(star, kStarGoneAfter);
    return;
  }
  for (const PowerUp& p : kPowerUps) {
    if (o.name.find(p.name) == std::string::npos) continue;
    if (sound) sound->Play_CollectPowerUp();
    other.SetEnabled(false);
    PlayOn(o.Child(0), "PowerUpCollect");
    kp::Engine::Current().Destroy(&o, kPowerUpGoneAfter);
    p.take(*this);
    return;
  }
}
