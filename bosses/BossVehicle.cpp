// Groundwork: the vehicles' behaviour is being written; the declarations are what the weapon
// parts use.
#include "bosses/BossVehicle.h"

KP_REGISTER(BossVehicle) {}
KP_REGISTER(BossPlane) { t.Base<BossVehicle>(); }
KP_REGISTER(BossShip) { t.Base<BossVehicle>(); }
KP_REGISTER(BossTank) { t.Base<BossVehicle>(); }

void BossVehicle::GetAvailableTerrainType() {}
void BossVehicle::AdjustSpeed() {}
void BossVehicle::SetCameraOffsetY() {}
void BossVehicle::FireAway() {}
void BossVehicle::EnableSecondWave() {}
void BossVehicle::EnableThirdWave() {}
kp::Routine BossVehicle::EnableSecondWaveCoroutine() { co_return; }
kp::Routine BossVehicle::EnableThirdWaveCoroutine() { co_return; }
void BossVehicle::SetHealthBar() {}
void BossVehicle::DestroyBoss() {}
void BossVehicle::StopBossExplosion() {}
void BossVehicle::BossDestroyed() {}
void BossVehicle::ResetCameraPosition() {}
void BossVehicle::StartLoadNewStage() {}
kp::Routine BossVehicle::TurnOffDamageSprite() { co_return; }
void BossPlane::ColorThePlane(kp::Color) {}
void BossShip::ColorTheShip(kp::Color) {}
void BossTank::ColorTheTank(kp::Color) {}
