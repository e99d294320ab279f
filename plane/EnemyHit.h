#pragma once
// How a player weapon that deals its own damage reaches an enemy: the enemy's "TakeDamage"
// operation, sent to the object that was hit. No allocation: the argument is a plain int.

#include "platform/engine/Object.h"

inline void DamageEnemy(kp::Object& enemy, int damage) {
  enemy.SendMessage("TakeDamage", kp::Arg(damage));
}
