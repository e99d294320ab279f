/*
 * Finds the rule whose tag equals the touching weapon's tag in one constant table, then reads the
 * damage that rule points to out of the plane's combat values.
 */
#include "world/PlayerHits.h"

#include "world/EnemyStats.h"

namespace world {

namespace {

using CV = profile::CombatValues;
constexpr PlayerHitRule kContacts[] = {
    {"PlayerBullet", HitEffect::Bullet, &CV::mainGunDamage},
    {"WingBullet", HitEffect::Bullet, &CV::wingGunDamage},
    {"SideBullet", HitEffect::Bullet, &CV::sideGunDamage},
    {"Shield", HitEffect::Shield, nullptr},
    {"Bomb", HitEffect::Once, &CV::bombDamage},
    {"Laser", HitEffect::Beam, &CV::laserDamage},
    {"Tesla", HitEffect::Beam, &CV::teslaDamage},
    {"Blades", HitEffect::Once, &CV::bladesDamage},
};

}  // namespace

const PlayerHitRule* PlayerHitFor(std::string_view tag) {
  for (const PlayerHitRule& rule : kContacts)
    if (rule.tag == tag) return &rule;
  return nullptr;
}

int PlayerHitDamage(const PlayerHitRule& rule, const profile::CombatValues& plane) {
  // A rule with a null member, as "Shield" has, deals the fixed amount and reads nothing from
  // `plane`.
  return rule.damage ? plane.*(rule.damage) : kRamAndShieldDamage;
}

}  // namespace world
