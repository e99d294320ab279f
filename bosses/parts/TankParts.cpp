/*
 * Describes the tank boss's weapons for the shared bases and adds a cannon that aims itself. The
 * descriptions name the BossTank health field, the wave, the flashes and the wreck looks. The
 * cannon departs from the other lasers: its door and shots are scheduled at creation, while arming
 * only makes its pipes hittable. From frame to frame it turns toward the player at a limited rate
 * and within a limited angle, until it is destroyed.
 */
#include "bosses/parts/TankParts.h"

#include <algorithm>
#include <cmath>

#include "plane/PlaneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"

KP_REGISTER(BottomTurretTank) {
  t.Base<TurretPart>();
  t.Field("bossTank", &BottomTurretTank::bossTank);
  t.Field("turretArrival", &BottomTurretTank::turretArrival);
  t.Field("wheelHit1", &BottomTurretTank::wheelHit1);
  t.Field("wheelHit2", &BottomTurretTank::wheelHit2);
  t.Field("wheelHit3", &BottomTurretTank::wheelHit3);
  t.Field("wheelHit4", &BottomTurretTank::wheelHit4);
  t.Field("wheelHit5", &BottomTurretTank::wheelHit5);
  t.Field("wheelHit6", &BottomTurretTank::wheelHit6);
  t.Field("turretHit", &BottomTurretTank::turretHit);
  t.Field("damagedTurret", &BottomTurretTank::damagedTurret);
  t.Field("wheelObjectDamaged1", &BottomTurretTank::wheelObjectDamaged1);
  t.Field("wheelRendererDamaged2", &BottomTurretTank::wheelRendererDamaged2);
}

// One turret flashes with six wheels and its own body, and its wreck reaches the wheels too: one
// damaged wheel look is an object to activate, the other is shown like the turret's.
void BottomTurretTank::Describe(PartDescription& d) {
  d.From(bossTank, &BossTank::turretBottomHealth);
  d.wave = 1;
  d.next = NextWave::Routine;
  d.baseDamage = 10;
  d.arrival = true;
  d.hits = {&wheelHit1, &wheelHit2, &wheelHit3, &wheelHit4, &wheelHit5, &wheelHit6, &turretHit};
  d.wreck = {{PartLook::Show, &damagedTurret},
             {PartLook::Activate, &wheelObjectDamaged1},
             {PartLook::Show, &wheelRendererDamaged2}};
}

KP_REGISTER(TopTurretTank) {
  t.Base<TurretPart>();
  t.Field("bossTank", &TopTurretTank::bossTank);
  t.Field("turretArrival", &TopTurretTank::turretArrival);
  t.Field("turretHit", &TopTurretTank::turretHit);
  t.Field("damagedTurret", &TopTurretTank::damagedTurret);
  t.Field("bumperNormal", &TopTurretTank::bumperNormal);
  t.Field("bumperDamaged", &TopTurretTank::bumperDamaged);
}

// The bumper belongs to this turret's own wreck, not to a wing, so its swap is listed here and
// `wing` stays unset.
void TopTurretTank::Describe(PartDescription& d) {
  d.From(bossTank, &BossTank::turretTopHealth);
  d.wave = 2;
  d.baseDamage = 30;
  d.arrival = true;
  d.hits = {&turretHit};
  d.wreck = {{PartLook::Show, &damagedTurret}, {PartLook::Swap, &bumperNormal, &bumperDamaged}};
}

KP_REGISTER(MiddleTurretTank) {
  t.Base<TurretPart>();
  t.Field("bossTank", &MiddleTurretTank::bossTank);
  t.Field("leftWing", &MiddleTurretTank::leftWing);
  t.Field("turretArrival", &MiddleTurretTank::turretArrival);
  t.Field("turretHit", &MiddleTurretTank::turretHit);
  t.Field("wingHit", &MiddleTurretTank::wingHit);
  t.Field("damagedTurret", &MiddleTurretTank::damagedTurret);
  t.Field("normalWing", &MiddleTurretTank::normalWing);
  t.Field("damagedWing", &MiddleTurretTank::damagedWing);
}

// Falls into both groups: it has an arrival like the tank's other turrets and sits on a wing,
// whose change of look goes in `wingSwap`.
void MiddleTurretTank::Describe(PartDescription& d) {
  d.From(bossTank, &BossTank::turretMiddleHealth);
  d.wave = 2;
  d.wing = true;
  d.baseDamage = 20;
  d.arrival = true;
  d.hits = {&turretHit, &wingHit};
  d.wreck = {{PartLook::Show, &damagedTurret}};
  d.wingSwap = {{PartLook::Swap, &normalWing, &damagedWing}};
}

KP_REGISTER(LaserGunTank) {
  t.Base<WingLaserBase>();
  t.Field("bossTank", &LaserGunTank::bossTank);
}

void LaserGunTank::Describe(PartDescription& d) {
  d.From(bossTank, &BossTank::laserGunHealth);
  // The shared part is filled in first; the lists assigned after it replace any that it set.
  DescribeWingLaser(d);
  d.wreck = {{PartLook::Activate, &LaserGunEngineDamaged}};
  d.wingSwap = {{PartLook::Swap, &wingNormal, &wingDamaged}};
}

KP_REGISTER(CannonTank) {
  t.Base<LaserPart>();
  t.Field("bossTank", &CannonTank::bossTank);
  t.Field("baseHit", &CannonTank::baseHit);
  t.Field("pipe1Hit", &CannonTank::pipe1Hit);
  t.Field("pipe2Hit", &CannonTank::pipe2Hit);
  t.Field("pipe3Hit", &CannonTank::pipe3Hit);
  t.Field("damaged", &CannonTank::damaged);
  t.Field("doorAnimation", &CannonTank::doorAnimation);
  t.Field("cannonGun", &CannonTank::cannonGun);
  t.Op("TurnOnPipeColliders", &CannonTank::TurnOnPipeColliders);
}

void CannonTank::Describe(PartDescription& d) {
  d.From(bossTank, &BossTank::cannonHealth);
  d.wave = 2;
  d.next = NextWave::Routine;
  d.hits = {&baseHit, &pipe1Hit, &pipe2Hit, &pipe3Hit};
  d.wreck = {{PartLook::Show, &damaged}};
  d.shot = &shotAnimation;
  // The shot animation sits one level higher than for the tail guns, three ancestors up, and its
  // clip is named outright.
  d.shotAncestor = 3;
  d.shotClip = "MainCanonFire";
  d.door = &doorAnimation;
}

// The base sets itself up first, then the arrival is put on a timer, so the shots don't wait for
// FireAway.
void CannonTank::Create() {
  LaserPart::Create();
  Invoke("LaserArrival", kDoorOpensAfter);
}

// Doesn't call the base arming, because LaserArrival already begins the shots; a second start here
// would add to it.
void CannonTank::FireAway() { TurnOnPipeColliders(); }

// The collider is on the parent of the first pipe's flash, not on the flash. If the flash, its
// parent or the collider is missing, nothing is switched on.
void CannonTank::TurnOnPipeColliders() {
  kp::Object* pipes = pipe1Hit ? pipe1Hit->Parent() : nullptr;
  if (!pipes) return;
  if (auto* shape = pipes->Get<kp::Collider2D>()) shape->SetEnabled(true);
}

// Turns an offset to the player into degrees from straight down, positive toward negative x. For
// (0, -1), atan2 gives -90 degrees, so 90 - 90 = 0; for (-1, -1) it gives -135, so 135 - 90 = 45.
float CannonTank::AimAngle(float dx, float dy) {
  float angle = std::atan2(dy, dx) * -57.29578f - 90;
  // Straight down is 0; a player above the cannon is reached from the nearer side.
  if (angle < -180) angle += 360;
  return std::clamp(angle, -kMaxAngle, kMaxAngle);
}

void CannonTank::Update() {
  PlaneManager* flight = Peer<PlaneManager>();
  if (!flight || Destroyed()) return;
  // Without a separate `cannonGun` the part turns itself. The offset is taken from whichever one
  // turns, so the aim fits its pivot.
  kp::Transform& turning = cannonGun ? cannonGun->transform : transform();
  kp::Vec3 d = flight->transform().Position() - turning.Position();
  kp::Quat target = kp::Quat::AngleAxis(AimAngle(d.x, d.y), {0, 0, -1});
  // The step is degrees per second times the frame time, so the turning rate doesn't depend on the
  // frame rate and the barrel lags behind a fast player.
  turning.SetRotation(kp::Quat::RotateTowards(turning.Rotation(), target,
                                              kTurnDegreesPerSecond * kp::Time::deltaTime()));
}

KP_REGISTER(TankMainGun) {
  t.Base<MainGunPart>();
  t.Field("bossTank", &TankMainGun::bossTank);
  // The same name as in `kGun` below; keep the two equal, or the base won't find the clip it
  // plays.
  t.NeedsChildClip("", "MainGunArrivingAnimationTank");
}

void TankMainGun::Describe(PartDescription& d) {
  d.From(bossTank, &BossTank::mainGunHealth);
  DescribeGun(d);
}

// At stage 3 the regular shell deals 3 x 10 + 70 = 100. Its `explosion` goes off in the fall, and
// the fire event keeps its own number of shells, as the last flag is false.
const MainGunPart::GunData& TankMainGun::Gun() const {
  static constexpr GunData kGun{"MainGunArrivingAnimationTank", {5, 2, 3.5f}, 70, true, false};
  return kGun;
}
