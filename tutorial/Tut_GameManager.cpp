/*
 * Registers the tutorial's camera rig as a component based on GameManager.
 */
#include "tutorial/Tut_GameManager.h"

KP_REGISTER(Tut_GameManager) { t.Base<GameManager>(); }
