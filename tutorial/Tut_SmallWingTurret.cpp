/*
 * Gives a leaving shot the barrel's position minus the plane's, not normalised: heights 5 and 1
 * give 4.
 */
#include "tutorial/Tut_SmallWingTurret.h"

#include "bosses/parts/SmallWingTurretBullet.h"
#include "plane/KobbinPlane.h"

KP_REGISTER(Tut_SmallWingTurret) { t.Base<SmallWingTurret>(); }

void Tut_SmallWingTurret::AimShot(kp::Object& shot) {
  KobbinPlane* plane = Peer<KobbinPlane>();
  auto* bullet = shot.Get<SmallWingTurretBullet>();
  if (!plane || !bullet || !turretGun) return;
  bullet->direction = turretGun->transform.Position() - plane->transform().Position();
}
