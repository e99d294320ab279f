/*
 * Derives a plane's fighting values from its upgrade levels and a set of tables, and computes a
 * few numbers for upgrades, stages and drops. DeriveCombatValues keeps nothing between calls, so
 * it must run again after a level changes. DrawDropInterval is the exception among these
 * calculations: it looks into the store and draws at random.
 */
#include "profile/PlaneStats.h"

#include "platform/engine/Random.h"
#include "platform/store/Store.h"
#include "profile/ProfileKeys.h"

namespace profile {

namespace {

// Loaded levels are always 0 to 10 (anything else makes the record unreadable); the clamp only
// keeps a stray value set by code from reading past a table.
int Clamped(int level) { return level < 0 ? 0 : level > 10 ? 10 : level; }

template <class Table>
auto At(const Table& table, int level) {
  // Each table needs an entry for every level from 0 to 10.
  return table[static_cast<size_t>(Clamped(level))];
}

GunSet Gun(const StatTables& t, const char* pool, int level, bool owned, float cutPerLevel,
           const char* shown) {
  GunSet g;
  g.owned = owned;
  // A gun not owned keeps the defaults of GunSet for its pool, shown object and rate.
  if (!owned) return g;
  g.pool = std::string(t.poolFolder) + t.poolPrefix + pool + std::to_string(level);
  g.shown = shown;
  // The cut grows evenly: at 0.025 a level, level 10 gives 0.25.
  g.fireRateCut = cutPerLevel * static_cast<float>(level);
  return g;
}

}  // namespace

CombatValues DeriveCombatValues(const Levels& l, const StatTables& t) {
  CombatValues c;
  // The current and the starting value begin equal.
  c.health = c.healthStart = At(t.healthValues, l[kHealthLvl]);
  c.armor = c.armorStart = At(t.armorValues, l[kArmorLvl]);
  c.mainGunDamage = At(t.mainGunDamageValues, l[kMainGunLvl]);
  c.wingGunDamage = At(t.wingGunDamageValues, l[kWingGunLvl]);
  c.sideGunDamage = At(t.sideGunDamageValues, l[kSideGunLvl]);
  c.magnetDuration = At(t.magnetDurationValues, l[kMagnetLvl]);
  c.shieldDuration = At(t.shieldDurationValues, l[kShieldLvl]);
  c.doubleStarsDuration = At(t.doubleStarsDurationValues, l[kDoubleStarsLvl]);
  c.bombDamage = At(t.bombDamageValues, l[kBombLvl]);
  c.teslaDamage = At(t.teslaDamageValues, l[kTeslaLvl]);
  c.laserDamage = At(t.laserDamageValues, l[kLaserLvl]);
  c.bladesDamage = At(t.bladesDamageValues, l[kBladesLvl]);

  // A fixed level of 0 or more replaces the levels for the gun sets and the armour sprite only;
  // the damage and armour values above still follow the real levels. Fixed at 0, the wing and side
  // guns are not owned, while the main gun is.
  bool fixed = t.fixedGunLevel >= 0;
  int main = Clamped(fixed ? t.fixedGunLevel : l[kMainGunLvl]);
  int wing = Clamped(fixed ? t.fixedGunLevel : l[kWingGunLvl]);
  int side = Clamped(fixed ? t.fixedGunLevel : l[kSideGunLvl]);
  int armor = Clamped(fixed ? t.fixedGunLevel : l[kArmorLvl]);
  c.mainGun = Gun(t, "BulletPool", main, true, 0.025f,
                  main == 0   ? "GunsHolder/MainGuns/Level1"
                  : main <= 3 ? "GunsHolder/MainGuns/Level2"
                  : main <= 7 ? "GunsHolder/MainGuns/Level3"
                              : "GunsHolder/MainGuns/Level4");
  c.wingGun = Gun(t, "WingBulletPool", wing, wing > 0, 0.025f,
                  wing <= 3   ? "GunsHolder/WingGuns/Level1"
                  : wing <= 7 ? "GunsHolder/WingGuns/Level2"
                              : "GunsHolder/WingGuns/Level3");
  // The side gun keeps its rate at every level.
  c.sideGun = Gun(t, "SideBulletPool", side, side > 0, 0, "GunsHolder/SideGuns");
  // Levels 0 to 3 give 0, 4 to 7 give 2, and 8 upward 3; no level gives 1.
  c.armorSpriteTier = armor >= 8 ? 3 : armor >= 4 ? 2 : 0;
  return c;
}

// The bounds differ from those of the guns above: level 7 is already in the top tier here, but
// still shows the third main gun.
int UpgradeTier(int level) { return level <= 3 ? 1 : level <= 6 ? 2 : 3; }

// Each level adds 1 to 3, so twelve levels give 12 to 36.
int UpgradeTierSum(const Levels& levels) {
  int sum = 0;
  for (int level : levels) sum += UpgradeTier(level);
  return sum;
}

int MaceDamage(int stage, const StatTables& tables) {
  // Uses the health of level 1, whatever level the plane has. The fraction is dropped: with a
  // health of 110, stage 3 gives 49.5 and so 49.
  float damage = static_cast<float>(stage) * static_cast<float>(tables.healthValues[1]) * 0.15f;
  return static_cast<int>(damage);
}

// A stored max-stage key selects the first range even when the argument is false; when it is true
// the store is not asked.
int DrawDropInterval(bool always15To25) {
  return always15To25 || kp::Store::HasKey(kMaxStageKey) ? kp::Random::Range(15, 26)
                                                         : kp::Random::Range(8, 16);
}

}  // namespace profile
