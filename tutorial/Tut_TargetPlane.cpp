/*
 * Registers the tutorial's turning enemy gun, based on TargetPlane.
 */
#include "tutorial/Tut_TargetPlane.h"

KP_REGISTER(Tut_TargetPlane) { t.Base<TargetPlane>(); }
