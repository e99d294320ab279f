/*
 * Registers the tutorial's projectile damage as a component based on EnemyDamage.
 */
#include "tutorial/Tut_EnemyDamage.h"

KP_REGISTER(Tut_EnemyDamage) { t.Base<EnemyDamage>(); }
