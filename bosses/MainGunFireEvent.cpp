// Groundwork: the attacks are being written; the declarations above are what the main guns call.
#include "bosses/MainGunFireEvent.h"

KP_REGISTER(MainGunFireEvent) {}
void MainGunFireEvent::Fire() {}
kp::Routine MainGunFireEvent::FireAll() { co_return; }
kp::Routine MainGunFireEvent::FireUnique() { co_return; }
void MainGunFireEvent::UniqueFire() {}
void MainGunFireEvent::SetDamage() {}
void MainGunFireEvent::TurnOffLasers() {}
void MainGunFireEvent::DisableUniqueWeapon() {}
