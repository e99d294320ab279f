/*
 * Registers the tutorial boss's wing turret, based on WingTurret.
 */
#include "tutorial/Tut_WingTurret.h"

KP_REGISTER(Tut_WingTurret) { t.Base<WingTurret>(); }
