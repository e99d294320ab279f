/*
 * Moves pooled bullets through states told by two flags: available alone means parked, available
 * with initialized means a launch was asked for, and available cleared means in flight. Update
 * places a newly asked bullet at the muzzle, moves it, and parks it once it has left the play
 * area. The sprites' shapes are switched along with these changes. The side pair follows the same
 * cycle but moves its two halves separately.
 */
#include "plane/Bullet.h"

#include <cmath>

#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"

KP_REGISTER(Bullet) {
  t.Field("available", &Bullet::available);
  t.Field("initialized", &Bullet::initialized);
  t.Op("PlayBulletLaunchAnimation", &Bullet::PlayBulletLaunchAnimation);
}

KP_REGISTER(SideBullet) {
  // What the code looks up by name (held to the content by the content check).
  t.NeedsChild("[0]/Bullet_L");
  t.NeedsChild("[1]/Bullet_R");
  t.Field("available", &SideBullet::available);
  t.Field("initialized", &SideBullet::initialized);
  t.Field("angle", &SideBullet::angle);
}

KP_REGISTER(MainGunDamage) {}
KP_REGISTER(WingGunDamage) {}
KP_REGISTER(SideGunDamage) {}

namespace {

const kp::Vec3 kParked{-35, 0, 0};

// Shows again the sprite under each barrel (a hit may have hidden it).
void ShowSprites(kp::Object* root) {
  for (int i = 0; i < root->ChildCount(); ++i)
    if (kp::Object* sprite = root->Child(i)->Child(0)) sprite->SetActive(true);
}

kp::Vec3 MuzzlePosition(const kp::Ptr<kp::Object>& marker) {
  return marker ? marker->transform.Position() : kp::Vec3{};
}

}  // namespace

void PoolBullet::SetShapesOn(bool on) {
  kp::Object* root = GetObject();
  for (int i = 0; i < root->ChildCount(); ++i) {
    kp::Object* holder = root->Child(i);
    for (int j = 0; j < holder->ChildCount(); ++j)
      if (auto* shape = holder->Child(j)->Get<kp::Collider2D>()) shape->SetEnabled(on);
  }
}

// A bullet that begins parked must begin with its shapes off as well.
void Bullet::Awake() { SetShapesOn(!available); }

void Bullet::PlayBulletLaunchAnimation() {
  for (int i = 0; i < GetObject()->ChildCount(); ++i)
    if (auto* a = GetObject()->Child(i)->Get<kp::Animation>()) a->Play();
}

void Bullet::Update() {
  if (available && !initialized) return;
  PlaneManager* plane = owner.Get();
  if (!plane) return;
  if (available && initialized) {
    available = false;
    initialized = false;
    transform().SetPosition(MuzzlePosition(plane->mainGun.firePosition));
    SetShapesOn(true);
    PlayBulletLaunchAnimation();
  }
  // Leaving by the top is what frees the bullet here. One whose sprites were hidden by a hit flies
  // on unseen until then, so ShowSprites must restore them before the next launch.
  if (transform().Position().y > plane->boundUp) {
    available = true;
    transform().localPosition = kParked;
    ShowSprites(GetObject());
    SetShapesOn(false);
    return;
  }
  // At speed 70, a 0.02 s frame moves the bullet 1.4 units up.
  if (!available)
    transform().Translate(kp::Vec3{0, 1, 0} * (kp::Time::deltaTime() * static_cast<float>(speed)));
}

void SideBullet::Awake() {
  leftBulletHolder = GetObject()->Child(0);
  rightBulletHolder = GetObject()->Child(1);
  if (leftBulletHolder) leftBullet = leftBulletHolder->Find("Bullet_L");
  if (rightBulletHolder) rightBullet = rightBulletHolder->Find("Bullet_R");
  SetShapesOn(!available);
}

// In flight the holders move and the root stays put, while a launch places only the root. The
// holders must therefore return to half a unit either side of it, or the next pair would start
// spread apart.
void SideBullet::Park() {
  available = true;
  transform().localPosition = kParked;
  if (leftBulletHolder) leftBulletHolder->transform.localPosition = {-0.5f, 0, 0};
  if (rightBulletHolder) rightBulletHolder->transform.localPosition = {0.5f, 0, 0};
  if (leftBullet) leftBullet->SetActive(true);
  if (rightBullet) rightBullet->SetActive(true);
  SetShapesOn(false);
}

void SideBullet::Update() {
  if (available && !initialized) return;
  PlaneManager* plane = owner.Get();
  if (!plane || !leftBulletHolder || !rightBulletHolder) return;
  if (available && initialized) {
    available = false;
    initialized = false;
    transform().SetPosition(MuzzlePosition(plane->sideGun.firePosition));
    SetShapesOn(true);
  }
  // Both halves must be out, since the pair is parked as one; a half still inside keeps the other
  // flying.
  if (leftBulletHolder->transform.Position().x < plane->boundLeft &&
      rightBulletHolder->transform.Position().x > plane->boundRight) {
    Park();
    return;
  }
  if (available) return;
  // The angle is measured from the x axis: 60 degrees gives about (0.5, 0.87) for the right half,
  // mirrored to (-0.5, 0.87) for the left.
  float a = angle * kp::kDeg2Rad;
  direction = kp::Vec3{std::cos(a), std::sin(a), 0}.Normalized();
  minusDirection = {-direction.x, direction.y, direction.z};
  // Only the sprites turn, not the holders. At 60 degrees the left one leans by 30 and the right
  // one by -30.
  if (leftBullet) leftBullet->transform.SetLocalEulerAngles({0, 0, 90 - angle});
  if (rightBullet) rightBullet->transform.SetLocalEulerAngles({0, 0, angle - 90});
  float step = kp::Time::deltaTime() * static_cast<float>(speed);
  rightBulletHolder->transform.Translate(direction * step);
  leftBulletHolder->transform.Translate(minusDirection * step);
}
