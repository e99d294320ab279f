/*
 * Awake clears the run's canMove flag, so the object stays put until other code sets it; from then
 * on LateUpdate moves it along its own y axis at `speed`.
 */
#include "plane/GameManager.h"

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

KP_REGISTER(GameManager) {
  t.Field("speed", &GameManager::speed);
  t.Field("bossTime", &GameManager::bossTime);
  t.Field("slowTimeScreen", &GameManager::slowTimeScreen);
  t.Field("normalTime", &GameManager::normalTime);
}

void GameManager::Awake() {
  Run().gameManager.canMove = false;
  kp::Input::SetMultiTouchEnabled(false);
}

void GameManager::LateUpdate() {
  if (Run().gameManager.canMove)
    transform().Translate({0, speed * kp::Time::deltaTime(), 0}, kp::Space::Self);
}
