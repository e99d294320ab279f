/*
 * Holds the constant health figures and hands out a family's row. Position is the key throughout:
 * a bonus list is indexed by sub-kind value and kFamilies by EnemyType value, so an entry added or
 * moved here must keep step with its enumeration. Each row refers to its bonus list through a
 * span, whose length SubKindCount reports and the health calculation checks against.
 */
#include "world/EnemyTables.h"

namespace world {

namespace {

constexpr SubKindBonus kAirBasic[] = {
    {50}, {50}, {50}, {50}, {50}, {40},  {40},  {40},  {50},  {50},  {50},  {40},
    {60}, {40}, {45}, {45}, {45}, {150}, {150}, {600}, {300}, {400}, {400},
};

// Entry 16, the Kamikaza, is the only one here that laughs.
constexpr SubKindBonus kAirIntermediate[] = {
    {15},  {250}, {20}, {20},  {25},  {800},       {400}, {200}, {200}, {400}, {200},
    {150}, {60},  {60}, {800}, {400}, {350, true}, {400}, {800}, {800}, {0},
};

// Entry 9 laughs, again the Kamikaza.
constexpr SubKindBonus kAirAdvanced[] = {
    {1000}, {600}, {100}, {100}, {100}, {100}, {100}, {850}, {300}, {600, true}, {600},
};

constexpr SubKindBonus kGroundStatic[] = {{40}, {60}, {50}, {140}};

constexpr SubKindBonus kGroundMobile[] = {{50}, {40}};

constexpr HealthTable kGroundOthers{50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550};

// By `EnemyType` value.
const EnemyFamilyRow kFamilies[kEnemyTypeCount] = {
    {EnemyType::AirBasic,
     {50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000},
     {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110},
     BonusRule::FromStageTwo,
     kAirBasic},
    {EnemyType::AirIntermediate,
     {100, 150, 300, 450, 600, 750, 900, 1050, 1200, 1350, 1500},
     {10, 25, 40, 55, 70, 85, 100, 115, 130, 145, 160},
     BonusRule::FromStageTwo,
     kAirIntermediate},
    {EnemyType::AirAdvanced,
     {150, 200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000},
     {20, 30, 60, 90, 120, 150, 170, 190, 210, 230, 250},
     BonusRule::Always,
     kAirAdvanced},
    {EnemyType::GroundAndWaterStatic,
     {70, 130, 150, 200, 250, 300, 350, 400, 450, 500, 550},
     kGroundOthers,
     BonusRule::FromStageTwoElseLowered,
     kGroundStatic},
    {EnemyType::GroundAndWaterMobile,
     {90, 140, 150, 200, 250, 300, 350, 400, 450, 500, 550},
     kGroundOthers,
     BonusRule::FromStageTwoElseLowered,
     kGroundMobile},
};

}  // namespace

const EnemyFamilyRow& EnemyFamily(EnemyType type) {
  int i = static_cast<int>(type);
  // A value outside the enumeration gets the AirBasic row, so the reference returned is always
  // valid. The row's own `type` is not consulted.
  return kFamilies[i < 0 || i >= kEnemyTypeCount ? 0 : i];
}

int SubKindCount(EnemyType type) { return static_cast<int>(EnemyFamily(type).subKinds.size()); }

}  // namespace world
