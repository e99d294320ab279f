#pragma once
// What each of the player's weapons does to a hostile craft it touches, by the weapon's tag:
// the enemies and the bosses go by the same table.

#include <string_view>

#include "profile/PlaneStats.h"

namespace world {

enum class HitEffect {
  Bullet,  // the bullet goes out, the target takes the gun's damage
  Shield,  // the shield flashes, the target takes the shield's damage
  Once,    // the target takes the weapon's damage
  Beam,    // the target takes the weapon's damage every 0.1 s while it touches
};

struct PlayerHitRule {
  std::string_view tag;
  HitEffect effect;
  int profile::CombatValues::*damage;  // null: the shield's fixed damage
};

// The rule of a tag; null when the tag is none of the player's weapons.
const PlayerHitRule* PlayerHitFor(std::string_view tag);

// What the rule deals with the plane's combat values `plane`.
int PlayerHitDamage(const PlayerHitRule& rule, const profile::CombatValues& plane);

}  // namespace world
