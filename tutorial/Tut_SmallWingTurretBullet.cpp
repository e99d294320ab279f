/*
 * Registers the tutorial's turret bullet as a component based on SmallWingTurretBullet.
 */
#include "tutorial/Tut_SmallWingTurretBullet.h"

KP_REGISTER(Tut_SmallWingTurretBullet) { t.Base<SmallWingTurretBullet>(); }
