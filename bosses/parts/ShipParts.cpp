/*
 * Describes the ship boss's weapons for the shared part bases: health source, wave, flashes and
 * wreck looks. Most of it is data, and only the bottom laser gun changes how a part is armed. That
 * gun sits behind a door, so arming it starts a delay, and the door, the shots and the colliders
 * follow when the delay ends.
 */
#include "bosses/parts/ShipParts.h"

namespace {

constexpr float kDoorOpensAfter = 2;

}  // namespace

KP_REGISTER(BottomTurret) {
  t.Base<TurretPart>();
  t.Field("bossShip", &BottomTurret::bossShip);
  t.Field("turretHit", &BottomTurret::turretHit);
  t.Field("damagedTurret", &BottomTurret::damagedTurret);
}

void BottomTurret::Describe(PartDescription& d) {
  d.From(bossShip, &BossShip::turretBottomHealth);
  d.wave = 1;
  d.next = NextWave::Routine;
  d.baseDamage = 10;
  d.hits = {&turretHit};
  d.wreck = {{PartLook::Show, &damagedTurret}};
}

KP_REGISTER(BottomLaserGun) {
  t.Base<LaserPart>();
  t.Field("bossShip", &BottomLaserGun::bossShip);
  t.Field("tailGunHit", &BottomLaserGun::tailGunHit);
  t.Field("tailGunBodyHit", &BottomLaserGun::tailGunBodyHit);
  t.Field("tailGunRootHit", &BottomLaserGun::tailGunRootHit);
  t.Field("engineHit", &BottomLaserGun::engineHit);
  t.Field("damaged", &BottomLaserGun::damaged);
  t.Field("doorAnimation", &BottomLaserGun::doorAnimation);
}

// Both animations are handed over: the shot, looked for two ancestors up, and the door, a
// registered field. The door is what sets this gun's description apart from the plane's tail gun.
void BottomLaserGun::Describe(PartDescription& d) {
  d.From(bossShip, &BossShip::bottomGunHealth);
  d.wave = 1;
  d.next = NextWave::Routine;
  d.hits = {&tailGunHit, &tailGunBodyHit, &tailGunRootHit, &engineHit};
  d.wreck = {{PartLook::Show, &damaged}};
  d.shot = &shotAnimation;
  d.shotAncestor = 2;
  d.door = &doorAnimation;
}

// Replaces the base arming instead of adding to it: the gun can't be hit and doesn't start its
// shots until LaserArrival runs 2 s later.
void BottomLaserGun::FireAway() {
  SetCollidersOn(false);
  Invoke("LaserArrival", kDoorOpensAfter);
}

void BottomLaserGun::LaserArrival() {
  // The part may be destroyed during the delay; without this check a wreck would open its door,
  // start shooting and get its colliders back.
  if (Destroyed()) return;
  LaserPart::LaserArrival();
  SetCollidersOn(true);
}

KP_REGISTER(TopTurret) {
  t.Base<TurretPart>();
  t.Field("bossShip", &TopTurret::bossShip);
  t.Field("turretHit", &TopTurret::turretHit);
  t.Field("damagedTurret", &TopTurret::damagedTurret);
  t.Field("turretArrival", &TopTurret::turretArrival);
}

void TopTurret::Describe(PartDescription& d) {
  d.From(bossShip, &BossShip::turretTopHealth);
  d.wave = 2;
  d.baseDamage = 30;
  // Marks a turret that has an arrival, with `turretArrival` as the registered field for it; the
  // bottom and middle turrets of this boss leave the flag alone.
  d.arrival = true;
  d.hits = {&turretHit};
  d.wreck = {{PartLook::Show, &damagedTurret}};
}

KP_REGISTER(MiddleTurret) {
  t.Base<TurretPart>();
  t.Field("bossShip", &MiddleTurret::bossShip);
  t.Field("leftWing", &MiddleTurret::leftWing);
  t.Field("turretHit", &MiddleTurret::turretHit);
  t.Field("wingHit", &MiddleTurret::wingHit);
  t.Field("damagedTurret", &MiddleTurret::damagedTurret);
  t.Field("normalWing", &MiddleTurret::normalWing);
  t.Field("damagedWing", &MiddleTurret::damagedWing);
}

// The turret's own wreck and the wing's change of look are separate lists, so the damaged wing is
// not part of `wreck`.
void MiddleTurret::Describe(PartDescription& d) {
  d.From(bossShip, &BossShip::turretMiddleHealth);
  d.wave = 2;
  d.wing = true;
  d.baseDamage = 20;
  d.hits = {&turretHit, &wingHit};
  d.wreck = {{PartLook::Show, &damagedTurret}};
  // A wing's look may be a holder of several sprites: the normal one also goes out.
  d.wingSwap = {{PartLook::Swap, &normalWing, &damagedWing}, {PartLook::Deactivate, &normalWing}};
}

KP_REGISTER(MiddleLaserGun) {
  t.Base<WingLaserBase>();
  t.Field("bossShip", &MiddleLaserGun::bossShip);
  t.Field("LaserGunRootNormal", &MiddleLaserGun::LaserGunRootNormal);
}

void MiddleLaserGun::Describe(PartDescription& d) {
  d.From(bossShip, &BossShip::middleLaserGunHealth);
  // Comes before the two lists below: they are assigned whole, so they stand over whatever the
  // shared description put there.
  DescribeWingLaser(d);
  // The engine's wreck waits in its inactive "Damaged" holder and takes the normal look's place.
  d.wreck = {{PartLook::ActivateParent, &LaserGunEngineDamaged},
             {PartLook::Deactivate, &LaserGunRootNormal}};
  d.wingSwap = {{PartLook::Swap, &wingNormal, &wingDamaged}, {PartLook::Deactivate, &wingNormal}};
}

KP_REGISTER(ShipMainGun) {
  t.Base<MainGunPart>();
  t.Field("bossShip", &ShipMainGun::bossShip);
  // Has to equal the clip name in `kGun` below, which the base uses to raise and sink the gun.
  t.NeedsChildClip("", "MainGunArrivingAnimationShip");
}

void ShipMainGun::Describe(PartDescription& d) {
  d.From(bossShip, &BossShip::mainGunHealth);
  DescribeGun(d);
}

// At stage 2 the regular shell deals 2 x 10 + 70 = 90. The two flags make its `explosion` go off
// in the fall and set the fire event to one shell per attack on arming.
const MainGunPart::GunData& ShipMainGun::Gun() const {
  static constexpr GunData kGun{"MainGunArrivingAnimationShip", {4, 3.5f, 3}, 70, true, true};
  return kGun;
}
