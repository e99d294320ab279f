// The star showers of a boss fight.
#include "bosses/BossStars.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/LookupLog.h"
#include "platform/engine/Random.h"

namespace {

constexpr const char* kStar = "StarHolder";
constexpr float kStarsZ = -45;
constexpr float kDelayedSpread = 6;    // a part's stars land up to this far from it, each way
constexpr float kAtOnceSpread = 2;     // the immediate showers around the spawner
constexpr float kBossDeathSpread = 3;  // the boss's own fall
constexpr float kSecondsBetween = 0.1f;

// One star at `around` moved by up to `spread` each way in x and y, turned by whole degrees.
// False when the template cannot be copied (logged once): the shower stops there.
bool DropStar(kp::Vec3 around, float spread) {
  kp::Quat turn = kp::Quat::AngleAxis(static_cast<float>(kp::Random::Range(-179, 179)), {0, 0, 1});
  float x = around.x + kp::Random::Range(-spread, spread);
  float y = around.y + kp::Random::Range(-spread, spread);
  std::string error;
  if (kp::Engine::Current().Instantiate(kStar, {x, y, kStarsZ}, turn, nullptr, &error)) return true;
  kp::lookup::CopyFailed(kStar, error);
  return false;
}

}  // namespace

KP_REGISTER(BossStars) {
  t.NeedsTemplate(kStar);
  t.Field("turretMinCoins", &BossStars::turretMinCoins);
  t.Field("turretMaxCoins", &BossStars::turretMaxCoins);
  t.Field("laserMinCoins", &BossStars::laserMinCoins);
  t.Field("laserMaxCoins", &BossStars::laserMaxCoins);
  t.Field("bossDeathMinCoins", &BossStars::bossDeathMinCoins);
  t.Field("bossDeathMaxCoins", &BossStars::bossDeathMaxCoins);
  t.Field("tankMainGunMinCoins", &BossStars::tankMainGunMinCoins);
  t.Field("tankMainGunMaxCoins", &BossStars::tankMainGunMaxCoins);
  t.Field("spawnPosition", &BossStars::spawnPosition);
  t.Op("GenerateCoinsOnTurretDestroyed", &BossStars::GenerateCoinsOnTurretDestroyed);
  t.Op("GenerateCoinsOnLaserDestroyed", &BossStars::GenerateCoinsOnLaserDestroyed);
  t.Op("GenerateCoinsOnTankMainGunDestroyed", &BossStars::GenerateCoinsOnTankMainGunDestroyed);
  t.Op("GenerateCoinsOnBossDestroyed", &BossStars::GenerateCoinsOnBossDestroyed);
}

void BossStars::GenerateCoins(int min, int max) {
  StartRoutine("GenerateCoinsWithDelay", GenerateCoinsWithDelay(min, max));
}

// Two showers may run at once; both read `spawnPosition` for every star, so the rest of an
// earlier one lands around the part that fell last.
kp::Routine BossStars::GenerateCoinsWithDelay(int min, int max) {
  int count = kp::Random::Range(min, max);
  for (int i = 0; i < count; ++i) {
    if (!DropStar(spawnPosition, kDelayedSpread)) co_return;
    co_await kp::Seconds(kSecondsBetween);
  }
}

void BossStars::GenerateCoinsOnTurretDestroyed() {
  AllAtOnce(turretMinCoins, turretMaxCoins, kAtOnceSpread);
}

void BossStars::GenerateCoinsOnLaserDestroyed() {
  AllAtOnce(laserMinCoins, laserMaxCoins, kAtOnceSpread);
}

void BossStars::GenerateCoinsOnTankMainGunDestroyed() {
  AllAtOnce(tankMainGunMinCoins, tankMainGunMaxCoins, kAtOnceSpread);
}

void BossStars::GenerateCoinsOnBossDestroyed() {
  AllAtOnce(bossDeathMinCoins, bossDeathMaxCoins, kBossDeathSpread);
}

void BossStars::AllAtOnce(int min, int max, float spread) {
  int count = kp::Random::Range(min, max);
  kp::Vec3 at = transform().Position();
  for (int i = 0; i < count; ++i)
    if (!DropStar(at, spread)) return;
}
