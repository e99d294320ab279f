/*
 * Registers the tutorial's pace and pause component, based on Interface.
 */
#include "tutorial/Tut_Interface.h"

KP_REGISTER(Tut_Interface) { t.Base<Interface>(); }
