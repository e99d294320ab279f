/*
 * Registers the tutorial's star as a component based on StarDestroyer.
 */
#include "tutorial/Tut_StarDestroyer.h"

KP_REGISTER(Tut_StarDestroyer) { t.Base<StarDestroyer>(); }
