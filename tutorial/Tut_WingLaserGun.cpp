/*
 * Registers the tutorial boss's wing laser gun, based on WingLaserGun.
 */
#include "tutorial/Tut_WingLaserGun.h"

KP_REGISTER(Tut_WingLaserGun) { t.Base<WingLaserGun>(); }
