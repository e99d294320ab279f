/*
 * Registers the tutorial's enemy bullet as a component based on EnemyBullet.
 */
#include "tutorial/Tut_EnemyBullet.h"

KP_REGISTER(Tut_EnemyBullet) { t.Base<EnemyBullet>(); }
