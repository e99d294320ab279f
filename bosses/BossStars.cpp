// Groundwork: the showers are being written; the declarations above are what the parts call.
#include "bosses/BossStars.h"

KP_REGISTER(BossStars) {}
void BossStars::GenerateCoins(int, int) {}
kp::Routine BossStars::GenerateCoinsWithDelay(int, int) { co_return; }
void BossStars::GenerateCoinsOnTurretDestroyed() {}
void BossStars::GenerateCoinsOnLaserDestroyed() {}
void BossStars::GenerateCoinsOnTankMainGunDestroyed() {}
void BossStars::GenerateCoinsOnBossDestroyed() {}
