/*
 * Decides when a kill earns a power-up, which list position it takes and which template a code
 * stands for.
 */
#include "world/EnemyDrops.h"

#include "platform/engine/Random.h"
#include "profile/PlaneStats.h"

namespace world {

bool CountKillForPowerUp(int& killsSinceDrop, int& dropInterval) {
  killsSinceDrop += 1;
  // With an interval of 5 the fifth kill returns true, then a new interval is drawn.
  if (killsSinceDrop < dropInterval) return false;
  killsSinceDrop = 0;
  dropInterval = profile::DrawDropInterval();
  return true;
}

int DrawPowerUpPosition(int count, int last) {
  if (count <= 0) return -1;
  if (count == 1) return 0;  // drawing for another position would never end
  int position = kp::Random::Range(0, count);
  while (position == last) position = kp::Random::Range(0, count);
  return position;
}

const char* PowerUpTemplate(int code) {
  static const char* const kTemplates[] = {
      "Collectables/PowerUp_Health", "Collectables/PowerUp_DoubleStars",
      "Collectables/PowerUp_Magnet", "Collectables/PowerUp_Shield", "Collectables/PowerUp_Armor"};
  // Codes start at 1, so 4 gives the shield; others give null and nothing drops.
  return code >= 1 && code <= 5 ? kTemplates[code - 1] : nullptr;
}

}  // namespace world
