#pragma once
// An enemy of the tutorial level: the game's enemy on the tutorial family's run state. Its
// health follows the tutorial plane's health level rather than its guns and never grows with the
// stage (world::WorkOutTutorialEnemyHealth); its bullets hit by the stage and the tutorial's
// health table. A kill pays score and stars but counts towards no power-up, and a helicopter's
// rotor loop plays whatever the sound switch says.

#include "world/Enemy.h"

class Tut_Enemy : public Enemy {
  KP_COMPONENT(Tut_Enemy)
  Tut_Enemy() { JoinFamily(Family::Tutorial); }

 protected:
  world::EnemyHealth WorkOutHealth() override;
  int WorkOutBulletDamage() const override;
  bool CountsKills() const override { return false; }
  bool RotorSoundAllowed() const override { return true; }
};
