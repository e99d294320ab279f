// The bullet turrets of the bosses.
#include "bosses/parts/TurretPart.h"

#include <algorithm>
#include <cmath>

#include "bosses/parts/SmallWingTurretBullet.h"
#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Time.h"
#include "world/EnemyDamage.h"

KP_REGISTER(TurretPart) {
  t.Base<BossPart>();
  t.Field("turretGun", &TurretPart::turretGun);
  t.Field("bulletPool", &TurretPart::bulletPool);
  t.Field("fireRate", &TurretPart::fireRate);
  t.Field("burstLimit", &TurretPart::burstLimit);
  t.Field("burstDelay", &TurretPart::burstDelay);
  t.View("burstCount", [](const TurretPart& p) { return p.burstCount; });
  t.View("alreadyInvokedReset", [](const TurretPart& p) { return p.alreadyInvokedReset; });
  t.Op("TargetAndFire", &TurretPart::TargetAndFire);
  // The names "Fire" and "ResetBurstCount" are also the strings given to InvokeRepeating,
  // CancelInvoke and Invoke, so a rename has to change both places.
  t.Op("Fire", &TurretPart::Fire);
  t.Op("FireBullet", &TurretPart::FireBullet);
  t.Op("ResetBurstCount", &TurretPart::ResetBurstCount);
}

namespace {

// In a frame of 1/60 s this allows about 333 degrees, more than the 180 a barrel can be off, so it
// reaches its aim within the frame.
constexpr float kTurnDegreesPerSecond = 200.0f * 100.0f;  // at once, in effect
constexpr float kArmDelay = 1, kArrivalArmDelay = 2;

}  // namespace

// For a level outside 1 to 3, `out` is left untouched. Level 2 reads the second row: 5 shots 0.2 s
// apart, a rest of 2.5 s, bullet speed 10.
bool TurretPart::FireLevelOf(int bossLevel, FireLevel& out) {
  static constexpr FireLevel kLevels[] = {
      {0.4f, 5, 3.5f, 5}, {0.2f, 5, 2.5f, 10}, {0.2f, 10, 2.5f, 10}};
  if (bossLevel < 1 || bossLevel > 3) return false;
  out = kLevels[bossLevel - 1];
  return true;
}

// Has to run before FireAway, which sizes the stock of copies from `burstLimit` and hands
// `fireRate` to the timer. Without a boss, or at a level with no row, the field values stay. The
// bullet speed goes into the run's shared state, not into this turret.
void TurretPart::Create() {
  damage = ShotDamage(Run().levelGenerator.currentStage);
  FireLevel level{};
  if (BossVehicle* boss = Boss(); boss && FireLevelOf(boss->bossLevel, level)) {
    fireRate = level.fireRate;
    burstLimit = level.burstLimit;
    burstDelay = level.burstDelay;
    Run().smallWingTurretBullet.speed = level.bulletSpeed;
  }
}

// A limit of 5 brings the stock to 10 copies, counting those already held. The clamp to 0 keeps a
// negative limit from turning into a huge size_t.
void TurretPart::FireAway() {
  // Its bullets for two bursts are made now, as it is armed, not in the frames it fires.
  for (size_t n = shots_.size(); n < static_cast<size_t>(std::max(0, 2 * burstLimit)); ++n)
    if (kp::Object* shot = MakeShot()) shot->SetActive(false);
  if (description_.arrival && turretArrival) turretArrival->Play();
  InvokeRepeating("Fire", description_.arrival ? kArrivalArmDelay : kArmDelay, fireRate);
}

void TurretPart::Update() { TargetAndFire(); }

// Straight down, (0, -1), gives atan2 = -90 degrees and so 90 - 90 = 0, no turn. To the right, (1,
// 0), gives -90 about -z, which swings the -y axis onto +x.
kp::Quat TurretPart::Aim(float dx, float dy) {
  float a = std::atan2(dy, dx);
  return kp::Quat::AngleAxis(a * -57.29578f - 90, {0, 0, -1});
}

void TurretPart::TargetAndFire() {
  PlaneManager* flight = Peer<PlaneManager>();
  if (!flight || !turretGun) return;
  kp::Transform& gun = turretGun->transform;
  kp::Vec3 d = flight->transform().Position() - gun.Position();
  gun.SetRotation(kp::Quat::RotateTowards(gun.Rotation(), Aim(d.x, d.y),
                                          kTurnDegreesPerSecond * kp::Time::deltaTime()));
}

// The timer keeps ticking through the rest. With 5 shots 0.4 s apart and a delay of 3.5 s, the
// sixth tick books the reset, and the flag keeps later ticks from booking more. The reset comes
// 3.9 s after the last shot and the next tick, at 4.0 s, opens the new burst. A tick counts even
// when no shot could be made.
void TurretPart::Fire() {
  if (burstCount < burstLimit) {
    FireBullet();
    burstCount += 1;
  } else if (!alreadyInvokedReset) {
    Invoke("ResetBurstCount", burstDelay);
    alreadyInvokedReset = true;
  }
}

void TurretPart::ResetBurstCount() {
  if (burstCount >= burstLimit) {
    burstCount = 0;
    alreadyInvokedReset = false;
  }
}

// A copy is free once it is inactive and its bullet reports itself available; one without a bullet
// component is judged by inactivity alone. With none free the stock grows by one.
kp::Object* TurretPart::FreeShot() {
  for (auto& shot : shots_) {
    kp::Object* o = shot.Get();
    if (!o) continue;
    auto* bullet = o->Get<SmallWingTurretBullet>();
    if (!o->ActiveSelf() && (!bullet || bullet->available)) return o;
  }
  return MakeShot();
}

kp::Object* TurretPart::MakeShot() {
  kp::Object* original = bulletPool ? bulletPool->Child(0) : nullptr;
  if (!original) return nullptr;
  kp::Object* copy = kp::Engine::Current().Instantiate(original, original->transform.Position(),
                                                       original->transform.Rotation());
  if (!copy) return nullptr;
  // A slot whose object is gone is filled first, so the list grows only when every slot is in use.
  for (auto& shot : shots_)
    if (!shot) {
      shot = copy;
      return copy;
    }
  shots_.push_back(copy);
  return copy;
}

void TurretPart::FireBullet() {
  kp::Object* shot = FreeShot();
  if (!shot) return;
  shot->SetActive(true);
  if (auto* hurt = shot->Get<EnemyDamage>()) hurt->damage = damage;
  auto* bullet = shot->Get<SmallWingTurretBullet>();
  if (!bullet || !bullet->available) return;
  // Cleared before the launch so that FreeShot passes over this copy until it is available again.
  bullet->available = false;
  bullet->damage = damage;
  if (turretGun) shot->transform.SetPosition(turretGun->transform.Position());
  // The shot already stands at the barrel here, so a variant's hook can work from its position.
  AimShot(*shot);
  bullet->FireBullet();
}
