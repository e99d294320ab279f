/*
 * Describes the plane boss's weapons as data, leaving the behaviour to the shared turret, laser
 * and main gun bases. Each Describe ties the part to a health field of its BossPlane, places it in
 * a wave and lists its hit flashes and the looks that change when it is wrecked. These lists hold
 * addresses of the part's own fields, which the registration blocks expose by name. Two of the
 * parts serve in two sizes and tell them apart by the name of their holder.
 */
#include "bosses/parts/PlaneParts.h"

KP_REGISTER(SmallWingTurret) {
  t.Base<TurretPart>();
  t.Field("bossPlane", &SmallWingTurret::bossPlane);
  t.Field("turretHit", &SmallWingTurret::turretHit);
  t.Field("wingHit", &SmallWingTurret::wingHit);
  t.Field("normalWing", &SmallWingTurret::normalWing);
  t.Field("damagedTurret", &SmallWingTurret::damagedTurret);
  t.Field("damagedWing", &SmallWingTurret::damagedWing);
}

// The flash covers both turret and wing, and so does the wreck: the normal wing is hidden and the
// two damaged looks are shown over its place.
void SmallWingTurret::Describe(PartDescription& d) {
  d.From(bossPlane, &BossPlane::smallWingTurretHealth);
  d.wave = 1;
  d.baseDamage = 10;
  d.hits = {&turretHit, &wingHit};
  d.wreck = {{PartLook::Hide, &normalWing},
             {PartLook::Show, &damagedTurret},
             {PartLook::Show, &damagedWing}};
}

KP_REGISTER(TailGun) {
  t.Base<LaserPart>();
  t.Field("bossPlane", &TailGun::bossPlane);
  t.Field("tailGunHit", &TailGun::tailGunHit);
  t.Field("tailGunBodyHit", &TailGun::tailGunBodyHit);
  t.Field("damaged", &TailGun::damaged);
}

void TailGun::Describe(PartDescription& d) {
  d.From(bossPlane, &BossPlane::tailGunHealth);
  d.wave = 1;
  d.hits = {&tailGunHit, &tailGunBodyHit};
  d.wreck = {{PartLook::Show, &damaged}};
  // This field is not registered above; the description gives the ancestor to look on instead, two
  // levels up, which is the grandparent.
  d.shot = &shotAnimation;
  d.shotAncestor = 2;
}

KP_REGISTER(WingTurret) {
  t.Base<TurretPart>();
  t.Field("bossPlane", &WingTurret::bossPlane);
  t.Field("leftWing", &WingTurret::leftWing);
  t.Field("turretHit", &WingTurret::turretHit);
  t.Field("wingHit", &WingTurret::wingHit);
  t.Field("damagedTurret", &WingTurret::damagedTurret);
  t.Field("normalWing", &WingTurret::normalWing);
  t.Field("damagedWing", &WingTurret::damagedWing);
  t.Field("EngineLaserGunLargeNormal", &WingTurret::EngineLaserGunLargeNormal);
  t.Field("EngineLaserGunLargeDamaged", &WingTurret::EngineLaserGunLargeDamaged);
  t.Field("EngineLaserGunSmallNormal", &WingTurret::EngineLaserGunSmallNormal);
  t.Field("EngineLaserGunSmallDamaged", &WingTurret::EngineLaserGunSmallDamaged);
}

// The holder's name decides the health: with "1" in it the large turret's, with any other name the
// small one's. Renaming holders in the scene therefore changes how much the part can take.
void WingTurret::Describe(PartDescription& d) {
  d.From(bossPlane,
         HolderNamed("1") ? &BossPlane::wingTurretLargeHealth : &BossPlane::wingTurretSmallHealth);
  d.wave = 2;
  d.wing = true;
  d.baseDamage = 20;
  d.hits = {&turretHit, &wingHit};
  d.wreck = {{PartLook::Show, &damagedTurret}};
  // The wing's looks are kept apart from the turret's own wreck above. Both engine sizes are
  // listed, since one description serves either wing.
  d.wingSwap = {
      {PartLook::Swap, &normalWing, &damagedWing},
      {PartLook::DeactivateSwapIfActive, &EngineLaserGunLargeNormal, &EngineLaserGunLargeDamaged},
      {PartLook::DeactivateSwapIfActive, &EngineLaserGunSmallNormal, &EngineLaserGunSmallDamaged}};
}

KP_REGISTER(WingLaserGun) {
  t.Base<LaserPart>();
  t.Field("bossPlane", &WingLaserGun::bossPlane);
  t.Field("leftWing", &WingLaserGun::leftWing);
  t.Field("LaserGunFire", &WingLaserGun::LaserGunFire);
  t.Field("EngineHit", &WingLaserGun::EngineHit);
  t.Field("LaserGunRootHit", &WingLaserGun::LaserGunRootHit);
  t.Field("LaserGunHit", &WingLaserGun::LaserGunHit);
  t.Field("LaserGunBodyHit", &WingLaserGun::LaserGunBodyHit);
  t.Field("wingHit", &WingLaserGun::wingHit);
  t.Field("wingNormal", &WingLaserGun::wingNormal);
  t.Field("wingDamaged", &WingLaserGun::wingDamaged);
  t.Field("otherLaserGunEngineNormal", &WingLaserGun::otherLaserGunEngineNormal);
  t.Field("otherLaserGunEngineDamaged", &WingLaserGun::otherLaserGunEngineDamaged);
  t.Field("LaserGunEngineDamaged", &WingLaserGun::LaserGunEngineDamaged);
  t.Field("LaserGunRootNormal", &WingLaserGun::LaserGunRootNormal);
}

// Here the name test falls the other way from WingTurret: a holder without "Small" gets the large
// gun's health.
void WingLaserGun::Describe(PartDescription& d) {
  d.From(bossPlane, HolderNamed("Small") ? &BossPlane::wingLaserGunSmallHealth
                                         : &BossPlane::wingLaserGunLargeHealth);
  d.wave = 2;
  d.wing = true;
  d.hits = {&EngineHit, &LaserGunRootHit, &LaserGunHit, &LaserGunBodyHit, &wingHit};
  d.wreck = {{PartLook::ActivateParent, &LaserGunEngineDamaged},
             {PartLook::Deactivate, &LaserGunRootNormal}};
  d.wingSwap = {
      {PartLook::Swap, &wingNormal, &wingDamaged},
      {PartLook::DeactivateSwapIfActive, &otherLaserGunEngineNormal, &otherLaserGunEngineDamaged}};
  // The shot is a registered field of its own, so no ancestor is named, unlike the tail gun.
  d.shot = &LaserGunFire;
}

KP_REGISTER(MainGun) {
  t.Base<MainGunPart>();
  t.Field("bossPlane", &MainGun::bossPlane);
  // The same clip name stands in `kGun` below, where the rise and sink look it up; the two must
  // stay equal.
  t.NeedsChildClip("", "MainGunArrivingAnimation");
}

void MainGun::Describe(PartDescription& d) {
  d.From(bossPlane, &BossPlane::mainGunHealth);
  DescribeGun(d);
}

// Static, so the returned reference outlives the call. At stage 2 the shell deals 2 x 10 + 40 =
// 60. The last flag is false, so ShellsAnAttack gives 0 and arming leaves the fire event's own
// shell count.
const MainGunPart::GunData& MainGun::Gun() const {
  static constexpr GunData kGun{"MainGunArrivingAnimation", {5, 3.5f, 2}, 40, false, false};
  return kGun;
}
