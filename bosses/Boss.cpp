/*
 * Runs a simple boss from its banner to the change of stage, driven by delayed calls made by name,
 * a routine that eases the rig's speed, and trigger hits. Hits lower `health` and shrink the bar
 * separately, so the two agree only while their step sizes match. The hit that finds no health
 * left ends the fight and sets off the loading of the next stage.
 */
#include "bosses/Boss.h"

#include <algorithm>

#include "bosses/BossFlow.h"
#include "plane/GameManager.h"
#include "plane/ScrollingTexture.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "world/LevelGenerator.h"

namespace {

constexpr int kDamagePerShot = 5;
// At the default health of 400 the boss takes 400 / 5 = 80 shots, and 80 * 0.0125 = 1, so a bar of
// scale 1 empties with it. Change one of these numbers and the others must follow.
constexpr float kBarPerShot = 0.0125f;  // of the health bar's width
constexpr float kHitFlashSeconds = 0.15f;

// Takes null, and an object without a renderer, so callers can pass a lookup's result straight in.
void SetRendererOn(kp::Object* o, bool on) {
  if (auto* r = o ? o->Get<kp::Renderer>() : nullptr) r->SetEnabled(on);
}

kp::Object* CameraChild(const char* name) {
  kp::Camera* cam = kp::Camera::Main();
  return cam ? cam->object().Find(name) : nullptr;
}

}  // namespace

KP_REGISTER(Boss) {
  t.Field("availableTerrainType", &Boss::availableTerrainType);
  t.CheckedField("bgMovingSpeed", &Boss::bgMovingSpeed, [](float s) -> std::string {
    return s >= 0 ? "" : "must be a speed of 0 or more";
  });
  t.Field("health", &Boss::health);
  t.Field("TurretsOrder", &Boss::TurretsOrder);
  t.Op("SummonBoss", &Boss::SummonBoss);
  t.Op("HideBossText", &Boss::HideBossText);
  t.Op("ShowBoss", &Boss::ShowBoss);
  t.Op("StartLoadNewStage", &Boss::StartLoadNewStage);
  t.Op("TurnOffDamageSprite", &Boss::TurnOffDamageSprite);
}

void Boss::SummonBoss() {
  SetRendererOn(kp::Engine::Current().Find("BossTime"), true);
  // Both delays count from this call: the banner goes at 1.5 s and the boss shows at 2.2 s, 0.7 s
  // later.
  Invoke("HideBossText", 1.5f);
  Invoke("ShowBoss", 2.2f);
}

void Boss::HideBossText() { SetRendererOn(kp::Engine::Current().Find("BossTime"), false); }

void Boss::ShowBoss() {
  if (kp::Object* tepach = CameraChild("BossTepach")) tepach->SetActive(true);
  StartRoutine("ApproachRig", ApproachRig());
}

kp::Routine Boss::ApproachRig() {
  while (GameManager* pace = Peer<GameManager>()) {
    if (pace->speed == bgMovingSpeed) co_return;
    pace->speed = bossflow::ApproachStep(pace->speed, bgMovingSpeed);
    co_await kp::NextFrame();
  }
}

void Boss::OnTriggerEnter2D(kp::Collider2D& other) {
  kp::Object& shot = other.object();
  if (shot.tag != "PlayerBullet") return;
  // Tested before the damage, so the shot that brings health to 0 leaves the boss standing and the
  // next one beats it: with 400 health, the 81st.
  if (health < 1) {
    Beaten();
    return;
  }
  health -= kDamagePerShot;
  shot.SetActive(false);
  if (kp::Object* bar = object().Find("HealthBar")) {
    // The bar stops at nothing rather than grow again mirrored.
    kp::Vec3& s = bar->transform.localScale;
    s.x = std::max(0.0f, s.x - kBarPerShot);
  }
  SetRendererOn(object().Find("BossHit"), true);
  StartRoutine("TurnOffDamageSprite", TurnOffDamageSprite());
}

void Boss::Beaten() {
  object().SetActive(false);
  SetRendererOn(CameraChild("Splendid"), true);
  kp::Camera* cam = kp::Camera::Main();
  if (kp::Object* warp = kp::Engine::Current().Find("WarpZone"); warp && cam) {
    if (auto* scroll = warp->GetInChildren<OffsetTexture>(true)) scroll->SetEnabled(true);
    kp::Vec3 p = warp->transform.Position();
    warp->transform.SetPosition({p.x, cam->transform().Position().y, p.z});
    warp->SetParent(cam->GetObject(), true);
    SetRendererOn(warp, true);
  }
  // Comes after the warp zone was made a child of the camera, so the zone moves along with it.
  if (cam) cam->transform().SetPosition({0, 0, -30});
  Invoke("StartLoadNewStage", 1.0f);
  if (GameManager* pace = Peer<GameManager>()) pace->bossTime = false;
}

void Boss::StartLoadNewStage() {
  SetRendererOn(CameraChild("Splendid"), false);
  if (LevelGenerator* g = Peer<LevelGenerator>()) g->DestroyTerrains();
}

kp::Routine Boss::TurnOffDamageSprite() {
  co_await kp::Seconds(kHitFlashSeconds);
  SetRendererOn(object().Find("BossHit"), false);
}
