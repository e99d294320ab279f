#include "plane/KobbinPlane.h"

#include "menus/PopUpHandler.h"
#include "plane/GameManager.h"
#include "plane/PlaneManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Text.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "profile/PlaneStats.h"
#include "profile/ProfileKeys.h"

// The run state of the plane, for dumps: a view per value, named as the state names it.
#define KP_PLANE_VIEW(name) \
  t.View(#name, [](const KobbinPlane& k) { return k.Run().kobbinPlane.name; })

KP_REGISTER(KobbinPlane) {
  // What the code looks up by name (held to the content by the content check).
  // The stage label of the slow-time screen's header.
  t.NeedsObject("Canvas/SlowTimeScreen/[0]/[1]/[1]");
  t.NeedsObject("ScoreText");
  t.View("maceDamage", [](const KobbinPlane& k) { return k.maceDamage; });
  t.Field("planeHit", &KobbinPlane::planeHit);
  t.Field("invincible", &KobbinPlane::invincible);
  t.Field("shieldActive", &KobbinPlane::shieldActive);
  t.View("continuousDamage", [](const KobbinPlane& k) { return k.continuousDamage; });
  KP_PLANE_VIEW(health);
  KP_PLANE_VIEW(healthStart);
  KP_PLANE_VIEW(armor);
  KP_PLANE_VIEW(armorStart);
  KP_PLANE_VIEW(score);
  KP_PLANE_VIEW(stars);
  KP_PLANE_VIEW(highScore);
  KP_PLANE_VIEW(numberOfKills);
  KP_PLANE_VIEW(mainGunDamage);
  KP_PLANE_VIEW(wingGunDamage);
  KP_PLANE_VIEW(sideGunDamage);
  KP_PLANE_VIEW(healthLvl);
  KP_PLANE_VIEW(armorLvl);
  KP_PLANE_VIEW(mainGunLvl);
  KP_PLANE_VIEW(wingGunLvl);
  KP_PLANE_VIEW(sideGunLvl);
  KP_PLANE_VIEW(laserWeaponNumber);
  KP_PLANE_VIEW(teslaWeaponNumber);
  KP_PLANE_VIEW(bladesWeaponNumber);
  KP_PLANE_VIEW(bombWeaponNumber);
  KP_PLANE_VIEW(enemyLevelIndex);
  KP_PLANE_VIEW(collectableNumber);
  t.Op("TakeDamage", &KobbinPlane::TakeDamage);
  t.Op("AddScore", &KobbinPlane::AddScore);
  t.Op("NewPlane", &KobbinPlane::NewPlane);
  t.Op("MoveCameraSlowly", &KobbinPlane::MoveCameraSlowly);
}
#undef KP_PLANE_VIEW

void KobbinPlane::Awake() {
  KobbinPlaneState& plane = Run().kobbinPlane;
  int stage = Run().levelGenerator.currentStage;
  // (the plane's texts, score label and power-up indicators are looked up here)
  plane.collectableNumber = profile::DrawDropInterval();
  // (health and armor bars, GUI camera)
  if (kp::Object* screen = kp::Engine::Current().FindPath("Canvas/SlowTimeScreen")) {
    kp::Object* a = screen->Child(0);
    kp::Object* b = a ? a->Child(1) : nullptr;
    kp::Object* c = b ? b->Child(1) : nullptr;
    if (auto* label = c ? c->Get<kp::Text>() : nullptr)
      label->text = "Stage " + std::to_string(stage);
  }
  if (kp::Store::HasKey(profile::kLevelsKey))
    InitialisePlaneState(Run());
  else
    profile::CreateNewPlaneProfile(plane, plane, *plane.tables);
  plane.enemyLevelIndex = CalculateEnemyIndex(plane);
  // (body animation, armor bar)
  plane.collectables.clear();
  GenerateCollectableList(plane);
  // (armor bar group, damaged-plane overlays, health bar)
  maceDamage = profile::MaceDamage(stage, *plane.tables);
}

void KobbinPlane::Start() {
  if (PlaneManager* plane = Peer<PlaneManager>()) plane->DetermineGunsAndArmorLevel();
}

void KobbinPlane::InitialisePlaneState(RunState& run) {
  // A later stage's scene keeps what the run has gathered so far.
  if (run.levelGenerator.currentStage != 1 && !run.levelGenerator.checkpoint) return;
  KobbinPlaneState& plane = run.kobbinPlane;
  if (!profile::LoadPlaneProfile(plane, plane, *plane.tables))
    profile::CreateDefaultPlaneProfile(plane, plane, *plane.tables);
}

void KobbinPlane::SavePlaneState(const KobbinPlaneState& plane) {
  profile::SavePlaneProfile(plane);
}

int KobbinPlane::CalculateEnemyIndex(const KobbinPlaneState& plane) {
  return profile::UpgradeTierSum(profile::PlaneLevels(plane));
}

void KobbinPlane::GenerateCollectableList(KobbinPlaneState& plane) {
  for (int code : {1, 2, 3, 4}) plane.collectables.push_back(code);
  if (plane.armorLvl >= 1) plane.collectables.push_back(5);
}

void KobbinPlane::AddScore(int n) {
  int& score = Run().kobbinPlane.score;
  score += n;
  if (!scoreText)
    if (kp::Object* label = kp::Engine::Current().Find("ScoreText"))
      scoreText = label->Get<kp::Text>();
  if (scoreText) scoreText->text = "SCORE: " + std::to_string(score);
}

void KobbinPlane::NewPlane() {
  Run().kobbinPlane.health = Run().kobbinPlane.healthStart;
  if (PopUpHandler* popups = Peer<PopUpHandler>()) popups->ShowMenu();
  if (PlaneManager* plane = Peer<PlaneManager>()) plane->EnablePlayer();
  StartRoutine("MoveCameraSlowly", MoveCameraSlowly(3.0f));
}

kp::Routine KobbinPlane::MoveCameraSlowly(float target) {
  while (GameManager* world = Peer<GameManager>()) {
    world->speed = kp::math::MoveTowards(world->speed, target, 0.2f);
    if (world->speed == target) co_return;
    co_await kp::NextFrame();
  }
}
