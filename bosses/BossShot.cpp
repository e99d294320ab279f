/*
 * Answers "ResetBullet" by switching its own object off, not destroying it.
 */
#include "bosses/BossShot.h"

KP_REGISTER(BossShot) { t.Op("ResetBullet", &BossShot::ResetBullet); }

void BossShot::ResetBullet() { object().SetActive(false); }
