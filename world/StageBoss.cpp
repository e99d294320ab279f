// The stage's boss: made hidden when the stage is laid out, announced by the "BossTime" banner,
// called in, and put at its height above the camera once it has matched the rig's speed.
#include <string>

#include "menus/PopUpHandler.h"
#include "plane/Interface.h"
#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LookupLog.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "shell/SoundManager.h"
#include "world/LevelGenerator.h"
#include "world/StageCycle.h"

namespace {

// Below the view, out of play, until the boss is called in.
constexpr kp::Vec3 kBossWaits{0, -50, -30};

void PlayFirstChild(kp::Object* o) {
  kp::Object* first = o ? o->Child(0) : nullptr;
  if (auto* a = first ? first->Get<kp::Animation>() : nullptr) a->Play();
}

}  // namespace

void LevelGenerator::DescribeStageFlow(kp::TypeBuilder<LevelGenerator>& t) {
  t.NeedsTemplate("Boss/Boss{Plane,Ship,Tank}HOLDER{1..3}");
  t.NeedsObject("BossTime/[0]");
  t.NeedsTemplate("World/WarpZone");
  t.NeedsObject("CheckpointHolder");
  t.NeedsObject("StageText");
  t.NeedsObject("StageClearHolder/AnimationHolder");
  t.Field("currentBoss", &LevelGenerator::currentBoss);
  t.Field("warpZonePrefab", &LevelGenerator::warpZonePrefab);
  t.View("currentBossCameraOffsetY",
         [](const LevelGenerator& g) { return g.currentBossCameraOffsetY; });
  t.Op("SummoningBoss", &LevelGenerator::SummoningBoss);
  t.Op("SummonBoss", &LevelGenerator::SummonBoss);
  t.Op("CallBoss", &LevelGenerator::CallBoss);
  t.Op("PositionBoss", &LevelGenerator::PositionBoss);
  t.Op("HideBossText", &LevelGenerator::HideBossText);
  t.Op("StageClear", &LevelGenerator::StageClear);
  t.Op("DestroyTerrainCoroutine", &LevelGenerator::DestroyTerrainCoroutine);
  t.Op("DestroyTerrains", &LevelGenerator::DestroyTerrains);
}

void LevelGenerator::SummoningBoss() {
  Run().levelGenerator.stageCleared = false;  // a stage laid out: its boss still stands
  world::StageBoss boss = world::BossOfStage(Run().levelGenerator, true);
  std::string error;
  kp::Object* made =
      kp::Engine::Current().Instantiate(boss.templatePath, kBossWaits, {}, nullptr, &error);
  if (!made) {
    // The stage goes on without a boss: nothing comes when it is called.
    kp::lookup::CopyFailed(boss.templatePath, error);
    currentBoss = nullptr;
    return;
  }
  currentBoss = made;
  made->SendMessage("GetAvailableTerrainType");
  made->SetActive(false);
}

void LevelGenerator::SummonBoss() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Stop_GameplayMusic();
  if (kp::Object* banner = kp::Engine::Current().Find("BossTime")) {
    if (auto* r = banner->Get<kp::Renderer>()) r->SetEnabled(true);
    PlayFirstChild(banner);
  }
  PlaneManager* plane = Peer<PlaneManager>();
  if (kp::Time::timeScale() < 1) {
    Run().planeManager.pressedAndHold = true;
    if (Interface* face = Peer<Interface>()) face->normalTime = true;
    if (PopUpHandler* popups = Peer<PopUpHandler>()) popups->ResumeGame();
    if (plane) StartRoutine("NormalTime", plane->NormalTime(0.02f));
  }
  if (plane) {
    plane->dontSlowTime = 1;
    plane->bossTimePart = true;
  }
}

void LevelGenerator::CallBoss() {
  kp::Object* boss = currentBoss.Get();
  if (!boss) return;  // no boss was made (logged when it was not)
  boss->SetActive(true);
  boss->SendMessage("AdjustSpeed");
}

void LevelGenerator::PositionBoss() {
  world::StageBoss place = BossPlacementFor(Run().levelGenerator.currentStage);
  currentBossCameraOffsetY = place.cameraOffsetY;
  kp::Object* boss = currentBoss.Get();
  if (!boss) return;
  kp::Camera* cam = kp::Camera::Main();
  float cameraY = cam ? cam->transform().Position().y : 0;
  boss->transform.SetPosition({0, cameraY + static_cast<float>(place.cameraOffsetY), place.z});
  boss->SendMessage("SetCameraOffsetY");
}

world::StageBoss LevelGenerator::BossPlacementFor(int stage) const {
  return world::BossPlacement(stage);
}

void LevelGenerator::HideBossText() {
  if (kp::Object* banner = kp::Engine::Current().Find("BossTime"))
    if (auto* r = banner->Get<kp::Renderer>()) r->SetEnabled(false);
}
