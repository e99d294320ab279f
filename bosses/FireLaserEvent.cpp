// Groundwork: the beam is being written; the declarations above are what the laser guns use.
#include "bosses/FireLaserEvent.h"

KP_REGISTER(FireLaserEvent) {}
void FireLaserEvent::FireLaser() {}
void FireLaserEvent::LaserInverse() {}
void FireLaserEvent::ResetAnimation() {}
