#pragma once
// What the enemies are made of: their families and sub-kinds, the health each family adds for
// the player's level of each weapon, and the health bonus of each sub-kind.

#include <array>
#include <span>

namespace world {

// The family of an enemy (its `TypeOfEnemy`).
enum class EnemyType : int {
  AirBasic = 0,
  AirIntermediate = 1,
  AirAdvanced = 2,
  GroundAndWaterStatic = 3,
  GroundAndWaterMobile = 4,
};
inline constexpr int kEnemyTypeCount = 5;

// The sub-kinds; an enemy reads only the one of its own family.
enum class AirBasic : int {
  AirBasic1StraighForward,
  AirBasic2UpperLeftLowerRight,
  AirBasic3UpperRightLowerLeft,
  AirBasic4Upper180RightToLeft,
  AirBasic5LeftMiddleRightMiddlePlusOffset,
  AirBasic6RightMiddleLeftMiddlePlusOffset,
  AirBasic7MiddleLeftToRightWithJump,
  AirBasic8LeftToRightMiddleDown,
  AirBasic9TwoEnemiesMiddleThenLeftRight,
  AirBasic10FromRightAndLeftToMiddle,
  AirBasic11UpperLeftMiddleRightTwoWaves,
  AirBasic12MiddleToRightTurnAndBackStraightLine,
  AirBasic13CikCak,
  AirBasic14TwoWavesStraightForwardAndLeftToRight,
  AirBasic15TwoWavesStraightForwardLeftAndRight,
  AirBasic16Loop,
  AirBasic17Fireballs,
  AirBasic18AirMines,
  AirBasic19Rockets,
  AirBasic20JetPackOne,
  AirBasic21JetPackTwo,
  AirBasic22Tesla,
  AirBasic23JetPackRockets,
};

enum class AirIntermediate : int {
  AirIntermediate1Fireballs,
  AirIntermediate2AirMines,
  AirIntermediate3AirLavirint,
  AirIntermediate4GroundThunder,
  AirIntermediate5DumbSentinels,
  AirIntermediate6OneAndFire,
  AirIntermediate7TwoAndFire,
  AirIntermediate8BottomLeftThenBottomRight,
  AirIntermediate9AirplaneBombKamikaza,
  AirIntermediate10CikCakWithPauseAndFire,
  AirIntermediate11Rockets,
  AirIntermediate12UpperRightToMiddleWithFire,
  AirIntermediate13Helicopter,
  AirIntermediate14RightUpToCenterPauseFireToLeftDown,
  AirIntermediate15JetPackOne,
  AirIntermediate16JetPackTwo,
  AirIntermediate17Kamikaza,
  AirIntermediate18CountdownMine,
  AirIntermediate19Tesla,
  AirIntermediate20MaceGoblin,
  AirIntermediate21JetPackRockets,
};

enum class AirAdvanced : int {
  AirAdvanced1Tesla,
  AirAdvanced2OneToMany,
  AirAdvanced3WithDestructableObjectShield,
  AirAdvanced4WithBlades,
  AirAdvanced5FireWithRotation,
  AirAdvanced6FireForwardAllDirections,
  AirAdvanced7AirplaneWithLaser,
  AirAdvanced8MaceGoblin,
  AirAdvanced9AirMines,
  AirAdvanced10Kamikaza,
  AirAdvanced11CountdownMine,
};

enum class GroundAndWaterStatic : int { TankStatic, Turret1, Turret2, Catapult };

enum class GroundAndWaterMobile : int { TankMobile, ShipMobile };

// When a family's sub-kind bonus counts.
enum class BonusRule {
  FromStageTwo,            // only once the trusted max stage is 2 or more
  Always,                  // whatever the trusted max stage
  FromStageTwoElseLowered  // from 2 on; below that the health is lowered instead
};

// One sub-kind's health bonus; `laughs`: the goblin laughs half a second after the enemy is
// made (only when the bonus counts).
struct SubKindBonus {
  int bonus;
  bool laughs = false;
};

using HealthTable = std::array<int, 11>;  // by the player's level of a weapon, 0 to 10

// One family: the main gun's table and the one the six other weapons share, and its sub-kinds
// by enumeration value.
struct EnemyFamilyRow {
  EnemyType type;
  HealthTable mainGun;
  HealthTable otherWeapons;  // wing gun, side gun, bomb, tesla, laser, blades
  BonusRule rule;
  std::span<const SubKindBonus> subKinds;
};

// Health taken off a ground or water enemy while its bonus does not count.
inline constexpr int kLoweredGroundHealth = 150;

// The row of a family; every `EnemyType` has one.
const EnemyFamilyRow& EnemyFamily(EnemyType type);
// How many sub-kinds the family has (valid values are 0 to this less 1).
int SubKindCount(EnemyType type);

}  // namespace world
