/*
 * Supplies what the wing lasers share: the registered fields and the part description, which a
 * derived class completes in its own Describe.
 */
#include "bosses/parts/WingLaserBase.h"

#include "platform/engine/Registry.h"

KP_REGISTER(WingLaserBase) {
  t.Base<LaserPart>();
  t.Field("leftWing", &WingLaserBase::leftWing);
  t.Field("LaserGunFire", &WingLaserBase::LaserGunFire);
  t.Field("EngineHit", &WingLaserBase::EngineHit);
  t.Field("LaserGunRootHit", &WingLaserBase::LaserGunRootHit);
  t.Field("LaserGunHit", &WingLaserBase::LaserGunHit);
  t.Field("LaserGunBodyHit", &WingLaserBase::LaserGunBodyHit);
  t.Field("wingHit", &WingLaserBase::wingHit);
  t.Field("wingNormal", &WingLaserBase::wingNormal);
  t.Field("wingDamaged", &WingLaserBase::wingDamaged);
  t.Field("LaserGunEngineDamaged", &WingLaserBase::LaserGunEngineDamaged);
}

void WingLaserBase::DescribeWingLaser(PartDescription& d) {
  d.wave = 2;
  d.wing = true;
  // These are addresses of the part's own fields, not copies of the pointers, so the description
  // must not be used after the part is gone.
  d.hits = {&EngineHit, &LaserGunRootHit, &LaserGunHit, &LaserGunBodyHit, &wingHit};
  d.shot = &LaserGunFire;
}
