#include "world/MoveBg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "plane/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "world/LevelGenerator.h"

KP_REGISTER(MoveBg) {
  t.Field("snapObject", &MoveBg::snapObject);
  t.Field("endPos", &MoveBg::endPos);
  t.Field("isAvailable", &MoveBg::isAvailable);
  t.Field("minimumStage", &MoveBg::minimumStage);
  t.Field("notAvailableUntilBoss", &MoveBg::notAvailableUntilBoss);
  t.Field("TerrainType", &MoveBg::TerrainType);
  t.Field("availableTerrainTypes", &MoveBg::availableTerrainTypes);
  t.Field("stageSelected", &MoveBg::stageSelected);
  t.View("hasBridge", [](const MoveBg& m) { return m.Run().moveBg.hasBridge; });
  t.Field("looping", &MoveBg::looping);
  t.CheckedField("tileHeight", &MoveBg::tileHeight, [](float h) -> std::string {
    return h > 0 && std::isfinite(h) ? "" : "must be a number of world units above 0";
  });
  t.CheckedField("tilesInLoop", &MoveBg::tilesInLoop,
                 [](int n) -> std::string { return n >= 1 ? "" : "must be at least 1"; });
}

void MoveBg::Awake() {
  Run().moveBg.canMove = false;
  if (looping) return;
  if (!snapObject) snapObject = object().ChildNamed("SnapObject");
  if (!endPos) endPos = object().ChildNamed("EndPos");
}

bool MoveBg::Admits(int type) const {
  return std::find(availableTerrainTypes.begin(), availableTerrainTypes.end(), type) !=
         availableTerrainTypes.end();
}

void MoveBg::RefreshNests() {
  kp::Object* blueprints = object().ChildNamed("Nests");
  if (!blueprints) return;
  kp::Engine& engine = kp::Engine::Current();
  // The copies made when the piece was chained last go with it; the nests under "Nests" stay
  // untouched, asleep, for the next time.
  for (int i = object().ChildCount() - 1; i >= 0; --i) {
    kp::Object* c = object().Child(i);
    if (c != blueprints && c->name.ends_with(kp::kCopySuffix)) engine.Destroy(c);
  }
  for (int i = 0; i < blueprints->ChildCount(); ++i) {
    const kp::Object* nest = blueprints->Child(i);
    engine.Instantiate(nest, nest->transform.Position(), nest->transform.Rotation(), &object());
  }
}

void MoveBg::LateUpdate() {
  if (looping)
    Loop();
  else
    PassIfBehind();
}

void MoveBg::PassIfBehind() {
  if (isAvailable || !endPos) return;
  kp::Camera* cam = kp::Camera::Main();
  if (!cam) return;
  float bottom = cam->transform().Position().y - cam->orthographicSize;
  if (endPos->transform.Position().y > bottom) return;

  isAvailable = true;
  LevelGeneratorState& stage = Run().levelGenerator;
  stage.terrainsPassed += 1;
  LevelGenerator* generator = Peer<LevelGenerator>();
  GameManager* pace = Peer<GameManager>();
  if (!generator) return;
  if (pace && pace->bossTime) generator->RepositionSingleTerrainForBoss();
  if (stage.terrainsPassed == generator->terenaUPocetku - 2) {
    if (pace && !pace->bossTime) {
      generator->RepositionTerrainForBoss(stageSelected);
      // From now on one piece joins per pass, so the chain ahead holds as many as it does now:
      // two pieces shorter than the view leave sky above them before the next pass, so without
      // a bridge one piece of the boss's ground joins at once.
      if (!Run().moveBg.hasBridge) generator->RepositionSingleTerrainForBoss();
      pace->bossTime = true;
    }
  } else if (object().name.find("Bridge") != std::string::npos) {
    generator->object().SendMessage("SummonBoss");
  } else if (stage.terrainsPassed == generator->terenaUPocetku && !Run().moveBg.hasBridge) {
    generator->object().SendMessage("SummonBoss");
    Run().moveBg.hasBridge = true;
  }
}

void MoveBg::Loop() {
  kp::Camera* cam = kp::Camera::Main();
  if (!cam) return;
  float loop = tileHeight * static_cast<float>(tilesInLoop);
  if (!(loop > 0) || !std::isfinite(loop)) {
    // Set so by code after loading: the tile stays where it is.
    if (!reported_) {
      char values[64];
      std::snprintf(values, sizeof values, "%g x %d", static_cast<double>(tileHeight), tilesInLoop);
      kp::Scene* scene = GetObject()->GetScene();
      kp::Log::Error((scene ? scene->Name() + ": " : std::string()) + "object \"" +
                     GetObject()->Path() + "\": MoveBg.tileHeight x tilesInLoop is " + values +
                     ", not a length above 0: the tile stays where it is");
    }
    reported_ = true;
    return;
  }
  kp::Vec3 p = transform().Position();
  float bottom = cam->transform().Position().y - cam->orthographicSize;
  // A tile entirely below the view goes up by as many whole loops as it fell behind, however
  // far the camera went in one frame.
  float behind = (bottom - 1) - (p.y + tileHeight / 2);
  if (!(behind > 0)) return;
  p.y += std::ceil(behind / loop) * loop;
  transform().SetPosition(p);
}
