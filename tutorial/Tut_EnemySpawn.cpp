/*
 * Registers the tutorial's wave as a component based on EnemySpawn.
 */
#include "tutorial/Tut_EnemySpawn.h"

KP_REGISTER(Tut_EnemySpawn) { t.Base<EnemySpawn>(); }
