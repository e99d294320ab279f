#include "plane/KobbinPlane.h"

#include "menus/PopUpHandler.h"
#include "plane/GameManager.h"
#include "plane/PlaneManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Text.h"
#include "profile/PlaneProfile.h"
#include "profile/PlaneStats.h"
#include "world/LevelGenerator.h"

KP_REGISTER(KobbinPlane) {
  t.Op("NewPlane", &KobbinPlane::NewPlane);
  t.Op("MoveCameraSlowly", &KobbinPlane::MoveCameraSlowly);
}

void KobbinPlane::Awake() {
  // (the plane's texts, score label and power-up indicators are looked up here)
  collectableNumber = profile::DrawDropInterval();
  // (health and armor bars, GUI camera)
  if (kp::Object* screen = kp::Engine::Current().FindPath("Canvas/SlowTimeScreen")) {
    kp::Object* a = screen->Child(0);
    kp::Object* b = a ? a->Child(1) : nullptr;
    kp::Object* c = b ? b->Child(1) : nullptr;
    if (auto* label = c ? c->Get<kp::Text>() : nullptr)
      label->text = "Stage " + std::to_string(LevelGenerator::currentStage);
  }
  profile::LoadOrCreatePlaneProfile();
  enemyLevelIndex = CalculateEnemyIndex();
  // (body animation, armor bar)
  collectables.clear();
  GenerateCollectableList();
  // (armor bar group, damaged-plane overlays, health bar)
  maceDamage = profile::MaceDamage(LevelGenerator::currentStage);
}

void KobbinPlane::Start() {
  if (PlaneManager* plane = PlaneManager::Instance()) plane->DetermineGunsAndArmorLevel();
}

void KobbinPlane::NewPlane() {
  health = healthStart;
  if (PopUpHandler* popups = PopUpHandler::Instance()) popups->ShowMenu();
  if (PlaneManager* plane = PlaneManager::Instance()) plane->EnablePlayer();
  StartRoutine("MoveCameraSlowly", MoveCameraSlowly(3.0f));
}

kp::Routine KobbinPlane::MoveCameraSlowly(float target) {
  while (GameManager* world = GameManager::Instance()) {
    world->speed = kp::math::MoveTowards(world->speed, target, 0.2f);
    if (world->speed == target) co_return;
    co_await kp::NextFrame();
  }
}
