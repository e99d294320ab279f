#pragma once
// Turning the plane's upgrade levels into combat values, and the other numbers fixed when the
// player plane is created. The tables themselves are statics of KobbinPlane.

namespace profile {

// Recomputes every derived combat value of KobbinPlane from its twelve levels; health and
// armor are filled up to their full values.
void DerivePlaneStats();

// 1 for levels 0 to 3, 2 for 4 to 6, 3 for 7 and above.
int UpgradeTier(int level);

// Damage of a mace contact at `stage`: stage x the level-1 health value x 0.15, truncated,
// worked out in single precision (165 a stage with the shipped table).
int MaceDamage(int stage);

// Kills until the next power-up drop: 8 to 15 for a player who has never reached the stage
// select (no "MaxStage" yet), 15 to 25 afterwards.
int DrawDropInterval();

}  // namespace profile
