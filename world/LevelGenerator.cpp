/*
 * Lays a stage's terrain when the scene starts and later swaps it for another kind without a scene
 * load. Awake notes the scene's name as the terrain kind and seeds the chain's random numbers.
 * Start takes the first piece, chains followers behind it and asks for the boss. LoadNewTerrains,
 * a routine spread over several seconds, empties the pool, fills it with the next kind and repeats
 * those steps. Both paths call SetActive before they use activeTerrainProperties, and MoveBg's
 * count of passed pieces drives the stage from there.
 */
#include "world/LevelGenerator.h"

#include <string>

#include "plane/GameManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"

namespace {

constexpr const char* kFirstPiece = "TerrainPreset3";
constexpr int kPresets = 16;

std::string StripCopySuffix(std::string name) {
  // Takes off one suffix at most; a name without it comes back unchanged.
  if (name.ends_with(kp::kCopySuffix)) name.resize(name.size() - kp::kCopySuffix.size());
  return name;
}

}  // namespace

KP_REGISTER(LevelGenerator) {
  t.View("stageCleared",
         [](const LevelGenerator& g) { return g.Run().levelGenerator.stageCleared; });
  t.Field("activeTerrain", &LevelGenerator::activeTerrain);
  t.Field("snapObject", &LevelGenerator::snapObject);
  // An empty string accepts the value. With the minimum of 2, RepositionTerrain still has one
  // piece to chain.
  t.CheckedField("terenaUPocetku", &LevelGenerator::terenaUPocetku,
                 [](int n) -> std::string { return n >= 2 ? "" : "must be at least 2"; });
  t.Field("currentBossAvailableTerrainType", &LevelGenerator::currentBossAvailableTerrainType);
  t.View("currentStage",
         [](const LevelGenerator& g) { return g.Run().levelGenerator.currentStage; });
  t.View("terrainsPassed",
         [](const LevelGenerator& g) { return g.Run().levelGenerator.terrainsPassed; });
  t.Op("RepositionTerrain", &LevelGenerator::RepositionTerrain);
  t.Op("LoadNewTerrains", &LevelGenerator::LoadNewTerrains);
  t.NeedsChild(kFirstPiece);
  t.NeedsChild(kFirstPiece + std::string("/SnapObject"));
  LevelGenerator::DescribeStageFlow(t);
}

// The pieces' own Awake finds their attach points, so the stage is laid out at Start, before
// the first frame moves anything.
void LevelGenerator::Awake() {
  availableTerrainIndexes.reserve(static_cast<size_t>(object().ChildCount()) + 2);
  kp::Scene* scene = object().GetScene();
  kind_ = scene ? scene->Name() : std::string();
  // The factor keeps the seeds of neighbouring runs apart: run seed 7 at stage 3 gives 7000021 + 3
  // = 7000024.
  random_.Seed(kp::Engine::Current().Config().seed * 1000003u +
               static_cast<uint64_t>(Run().levelGenerator.currentStage));
}

int LevelGenerator::Draw(int count) { return random_.Range(0, count); }

void LevelGenerator::Start() {
  kp::Object* first = nullptr;
  for (int i = 0; i < object().ChildCount() && !first; ++i)
    if (object().Child(i)->name == kFirstPiece) first = object().Child(i);
  if (first && first->Get<MoveBg>()) {
    SetActive(*first);
    // A variant that lays no stage stops here with its first piece active, but without nests,
    // followers or boss.
    if (!LaysStage()) return;
    activeTerrainProperties->RefreshNests();
    RepositionTerrain();
  } else if (object().ChildCount() > 0) {
    // (A generator with no pool at all lays no terrain: a stage of open sky.)
    kp::Scene* scene = object().GetScene();
    kp::Log::Error((scene ? scene->Name() + ": " : std::string()) + "object \"" + object().Path() +
                   "\": LevelGenerator: no first piece \"" + kFirstPiece +
                   "\" with a MoveBg among its children: no terrain is laid");
  }
  // Also reached after the error above: the boss depends on LaysStage alone, not on a first piece
  // being found.
  if (LaysStage()) object().SendMessage("SummoningBoss");  // hidden once its terrain is laid
}

std::string LevelGenerator::NextTerrainKind(const std::string& sceneName) {
  if (sceneName == "Woods") return "Ice";
  if (sceneName == "Ice") return "Wasteland";
  if (sceneName == "Wasteland") return "Woods";
  return "";
}

kp::Routine LevelGenerator::LoadNewTerrains() {
  kp::Engine& engine = kp::Engine::Current();
  std::string kind = NextTerrainKind(kind_);
  if (kind.empty()) {
    kp::Log::Error("object \"" + object().Path() + "\": LevelGenerator.LoadNewTerrains: \"" +
                   kind_ + "\" is no terrain kind (Woods, Ice, Wasteland): the terrain stays");
    co_return;
  }
  // Raised before the closing SummoningBoss message, which picks the boss by the stage.
  Run().levelGenerator.currentStage += 1;
  // The old kind's pieces leave the pool: the free ones go, those still in the chain scroll
  // away under the scene root, no longer counted, and never come back.
  for (int i = object().ChildCount() - 1; i >= 0; --i) {
    // Counting down keeps the indexes still to visit valid while SetParent takes children out of
    // the list.
    kp::Object* old = object().Child(i);
    MoveBg* piece = old->Get<MoveBg>();
    if (piece && !piece->isAvailable) {
      // With its MoveBg off, the piece no longer runs PassIfBehind, so it cannot raise
      // terrainsPassed for the new stage.
      piece->SetEnabled(false);
      old->SetParent(nullptr);
    } else {
      // Children without a MoveBg end here too, not just free pieces.
      engine.Destroy(old);
    }
  }
  std::vector<kp::Object*> fresh;
  for (int n = 1; n <= kPresets; ++n) {
    kp::Object* copy =
        engine.Instantiate("Terrain/" + kind + "/TerrainPreset" + std::to_string(n), nullptr);
    // One short wait per preset spreads the loading over time, at least 0.16 s for all 16.
    co_await kp::Seconds(0.01f);
    if (!copy || copy->IsDestroyed()) continue;
    copy->SetParent(&object());
    copy->name = StripCopySuffix(copy->name);
    kp::Vec3 p = copy->transform.localPosition;
    // Parks each piece in its own column to the side: preset 1 at x -100, preset 16 at -625. A
    // skipped preset leaves its column empty.
    copy->transform.localPosition = {-100.0f - 35.0f * static_cast<float>(n - 1), p.y, p.z};
    fresh.push_back(copy);
  }
  co_await kp::Seconds(3.0f);
  if (fresh.empty()) co_return;
  kp::Object* first = fresh[static_cast<size_t>(Draw(static_cast<int>(fresh.size())))];
  // The piece may have been destroyed during the three-second wait.
  if (first->IsDestroyed()) co_return;
  kp::Camera* cam = kp::Camera::Main();
  // With the camera at y 50 the first piece goes to 27.8; with no camera, to -22.2.
  float y = (cam ? cam->transform().Position().y : 0.0f) - 22.2f;
  first->transform.SetPosition({0, y, first->transform.Position().z});
  SetActive(*first);
  // Marks the piece as part of the chain; PassIfBehind ignores available pieces.
  activeTerrainProperties->isAvailable = false;
  activeTerrainProperties->RefreshNests();
  // The bridges join the pool after the draw above, so neither can become the first piece.
  for (const char* bridge : {"/TerrainBossBridge", "/TerrainBossBridge2"})
    if (kp::Object* copy = engine.Instantiate("Terrain/" + kind + bridge, &object()))
      copy->name = StripCopySuffix(copy->name);
  RepositionTerrain();
  if (kp::Object* warp = engine.FindWithTag("WarpZone")) {
    if (kp::Animation* a = warp->ChildCount() > 0 ? warp->Child(0)->Get<kp::Animation>() : nullptr)
      a->Play("CloudsGoAway_Animation");
    // The delay gives the clouds' clip two seconds to play before its object goes.
    engine.Destroy(warp, 2.0f);
  }
  if (GameManager* pace = Peer<GameManager>()) pace->speed = 30;
  // PassIfBehind compares this count with terenaUPocetku, so the new stage must count from 0;
  // clearing hasBridge lets it announce a boss again.
  Run().levelGenerator.terrainsPassed = 0;
  Run().moveBg.hasBridge = false;
  kind_ = kind;
  object().SendMessage("SummoningBoss");
}
