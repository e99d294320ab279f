#pragma once
// An enemy's numbers, worked out when it is made and when it is hit: its health from the
// player's weapon levels and the stage, the damage of its bullets, what a ram costs the plane,
// a hit's outcome and what shooting it down pays.

#include "profile/PlaneTables.h"
#include "profile/RecordCodec.h"
#include "world/EnemyTables.h"

namespace world {

struct EnemyHealth {
  int health = 0;
  bool laughs = false;  // the goblin laugh is due half a second after creation
};

// The family's table entries at the player's level of each of the seven weapons (main, wing and
// side gun, bomb, tesla, laser, blades), then the sub-kind's bonus where the family's rule lets
// it count (ground and water enemies lose 150 where it does not), then 20 for every stage after
// the first. `trustedMaxStage` is the highest stage the profile vouches for (1 without one). A
// sub-kind outside its family's list adds no bonus.
EnemyHealth WorkOutEnemyHealth(EnemyType type, int subKind, const profile::Levels& levels,
                               int currentStage, int trustedMaxStage);

// Damage of one enemy bullet: the plane's level-1 health value x 0.02 plus 20 for every stage
// after the first, truncated, in single precision (22 at stage 1 with the game's tables).
int EnemyBulletDamage(int currentStage,
                      const profile::StatTables& tables = profile::MainPlaneTables());

// The tutorial's enemies: the main-gun table at the plane's health level (not its main-gun
// level); goblin planes take that alone plus the bonus of their sub-kind's pair
// (TutorialAirBasicBonus), every other family the sum of its seven tables and no bonus. No
// stage counts, and nobody laughs.
EnemyHealth WorkOutTutorialEnemyHealth(EnemyType type, int subKind, const profile::Levels& levels);
// 10 for sub-kinds 0 and 1, 15 for 2 and 3 and so on to 45 for 14 and 15; none above or below.
int TutorialAirBasicBonus(int subKind);
// Damage of one tutorial enemy bullet: stage x the plane's level-1 health value x 0.05, truncated.
int TutorialEnemyBulletDamage(int currentStage, const profile::StatTables& tables);

// What the plane takes on ramming an enemy with `enemyHealth` left: that health, at most 500.
int RamDamage(int enemyHealth);
// What a ram or the shield deals the enemy.
inline constexpr int kRamAndShieldDamage = 5000;

// A hit of `damage` on an enemy with `health` left: it survives while the damage is not more
// than its health (exactly its health leaves it standing at 0); otherwise it dies at 0.
struct HitOutcome {
  int health = 0;
  bool dies = false;
};
HitOutcome ApplyHit(int health, int damage);

// The sound manager's operation for the enemy's explosion: air enemies "Play_EnemyPlaneExplode",
// tanks "Play_TankExplode", turrets "Play_TurretExplode", ships "Play_ShipExplode"; nullptr for
// a catapult (and a sub-kind outside its ground family), which falls silently.
const char* DeathExplosionSound(EnemyType type, int subKind);

// Score for shooting an enemy down in `currentStage`: 25 x the stage.
int DeathScore(int currentStage);
// Stars an enemy scatters when it dies: 0 to 4, drawn from the seeded generator.
int DrawDeathStars();

}  // namespace world
