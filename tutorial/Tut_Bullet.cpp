/*
 * Registers the tutorial's two bullet types on their game counterparts.
 */
#include "tutorial/Tut_Bullet.h"

KP_REGISTER(Tut_Bullet) { t.Base<Bullet>(); }
KP_REGISTER(Tut_SideBullet) { t.Base<SideBullet>(); }
