/*
 * Works out an enemy's health from its type, its sub-kind and the tutorial plane's levels, and its
 * bullets' damage from the current stage and that plane's tables.
 */
#include "tutorial/Tut_Enemy.h"

#include "profile/PlaneProfile.h"

KP_REGISTER(Tut_Enemy) { t.Base<Enemy>(); }

world::EnemyHealth Tut_Enemy::WorkOutHealth() {
  return world::WorkOutTutorialEnemyHealth(TypeOfEnemy, SubKind(),
                                           profile::PlaneLevels(Run().kobbinPlane));
}

int Tut_Enemy::WorkOutBulletDamage() const {
  return world::TutorialEnemyBulletDamage(Run().levelGenerator.currentStage,
                                          *Run().kobbinPlane.tables);
}
