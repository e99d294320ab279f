// The end of a stage: what clearing it pays and saves, then the next stage scene of the
// rotation behind the loading curtain. The run's stage progress, score and purse live in the
// run's state, so they carry over the load.
#include <string>

#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/render/Text.h"
#include "profile/PlaneProfile.h"
#include "profile/StageProgress.h"
#include "shell/AdsManager.h"
#include "shell/SoundManager.h"
#include "world/LevelGenerator.h"
#include "world/StageCycle.h"

namespace {

constexpr int kScorePerStage = 200;

void PlayOn(kp::Object* o, const char* clip = nullptr) {
  if (auto* a = o ? o->Get<kp::Animation>() : nullptr) clip ? a->Play(clip) : a->Play();
}

}  // namespace

void LevelGenerator::StageClear() {
  LevelGeneratorState& stage = Run().levelGenerator;
  kp::Engine& engine = kp::Engine::Current();
  stage.stageCleared = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_StageClear();

  // A stage already reached before: no new checkpoint to show.
  bool raised = profile::UpdateMaxStageAtStageClear(stage.currentStage);
  if (!ShowsCheckpoint(stage.currentStage, raised))
    if (kp::Object* checkpoint = engine.Find("CheckpointHolder")) checkpoint->SetActive(false);

  if (KobbinPlane* plane = Peer<KobbinPlane>())
    plane->AddScore(stage.currentStage * kScorePerStage);
  else
    Run().kobbinPlane.score += stage.currentStage * kScorePerStage;
  profile::SavePlanePurse(Run().kobbinPlane);  // flushes the max stage with it

  if (kp::Object* label = engine.Find("StageText"))
    if (auto* text = label->Get<kp::Text>())
      text->text = "STAGE " + std::to_string(stage.currentStage);
  // The banner's holder may stand anywhere in the scene (on its canvas, say).
  if (kp::Object* holder = engine.Find("StageClearHolder")) PlayOn(holder->Find("AnimationHolder"));
}

void LevelGenerator::DestroyTerrains() {
  StartRoutine("DestroyTerrainCoroutine", DestroyTerrainCoroutine());
}

void LevelGenerator::ShowStageChangeAdvert() { AdsManager::ShowInterstitial(); }

kp::Routine LevelGenerator::DestroyTerrainCoroutine() {
  // One stage change at a time: a second start would skip a stage and a scene.
  if (changingStage_) co_return;
  changingStage_ = true;
  co_await kp::Seconds(2.0f);
  PlaneManager* plane = Peer<PlaneManager>();
  kp::Object* gui = plane && plane->guiCamera ? plane->guiCamera->GetObject() : nullptr;
  kp::Object* curtain = gui ? gui->Find("LoadingHolder 1") : nullptr;
  PlayOn(curtain ? curtain->Child(0) : nullptr, "LoadingArrival2New");
  ShowStageChangeAdvert();
  co_await kp::Seconds(2.0f);

  LevelGeneratorState& stage = Run().levelGenerator;
  stage.currentStage += 1;
  kp::Scene* loaded = GetObject()->GetScene();
  int next = world::TakeNextStageScene(stage, loaded ? loaded->BuildIndex() : -1,
                                       [](int n) { return kp::Random::Range(0, n); });
  stage.terrainsPassed = 0;
  stage.stageCleared = false;
  Run().moveBg.hasBridge = false;
  kp::Engine::Current().LoadScene(next);
}
