/*
 * Registers the tutorial's terrain piece as a component based on MoveBg.
 */
#include "tutorial/Tut_MoveBg.h"

KP_REGISTER(Tut_MoveBg) { t.Base<MoveBg>(); }
