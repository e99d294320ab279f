/*
 * Registers the tutorial boss's tail gun, based on TailGun.
 */
#include "tutorial/Tut_TailGun.h"

KP_REGISTER(Tut_TailGun) { t.Base<TailGun>(); }
