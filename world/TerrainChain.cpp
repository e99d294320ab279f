// The terrain chain of the level generator: which piece follows the active one, and placing it
// snap to snap.
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "world/LevelGenerator.h"

// Makes `piece` the end of the chain: its MoveBg decides what may follow, and its "SnapObject"
// child where the next piece goes.
void LevelGenerator::SetActive(kp::Object& piece) {
  activeTerrain = &piece;
  activeTerrainProperties = piece.Get<MoveBg>();
  snapObject = piece.ChildNamed("SnapObject");
}

void LevelGenerator::Place(kp::Object& piece) {
  // snapObject still belongs to the previous piece here, so the move has to come before SetActive
  // replaces it. Without a snap point the piece stays where it is.
  if (snapObject) piece.transform.SetPosition(snapObject->transform.Position());
  SetActive(piece);
  if (activeTerrainProperties) {
    // Takes the piece out of the free pool, so the searches that ask for a free piece pass it over
    // from now on.
    activeTerrainProperties->isAvailable = false;
    activeTerrainProperties->RefreshNests();
  }
}

// With `needFree` false only the availability test is dropped; the stage, boss and follow-up tests
// still hold. Without an active MoveBg nothing is admitted.
bool LevelGenerator::Admits(const MoveBg& piece, bool needFree) const {
  return (!needFree || piece.isAvailable) &&
         piece.minimumStage <= Run().levelGenerator.currentStage && !piece.notAvailableUntilBoss &&
         activeTerrainProperties && activeTerrainProperties->Admits(piece.TerrainType);
}

// Refills the shared list with child indexes. A draw gives a position in that list, not a child:
// with {2, 5} a draw of 1 means child 5.
void LevelGenerator::CollectCandidates(bool needFree) {
  availableTerrainIndexes.clear();
  for (int i = 0; i < object().ChildCount(); ++i) {
    newTerrainProperties = object().Child(i)->Get<MoveBg>();
    if (newTerrainProperties && Admits(*newTerrainProperties, needFree))
      availableTerrainIndexes.push_back(i);
  }
}

void LevelGenerator::ReportNoCandidate(const char* step) {
  // The flag is shared by all callers: once one of them has reported, a later report for another
  // reason stays silent while it is set.
  if (reportedEmpty_) return;
  reportedEmpty_ = true;
  kp::Scene* scene = object().GetScene();
  std::string type = activeTerrainProperties ? std::to_string(activeTerrainProperties->TerrainType)
                                             : std::string("none");
  kp::Log::Error((scene ? scene->Name() + ": " : std::string()) + "object \"" + object().Path() +
                 "\": LevelGenerator: " + step + " after \"" +
                 (activeTerrain ? activeTerrain->name : std::string("nothing")) + "\" (type " +
                 type + ") at stage " + std::to_string(Run().levelGenerator.currentStage));
}

bool LevelGenerator::ChainNextPiece() {
  CollectCandidates(true);
  if (!availableTerrainIndexes.empty()) {
    int pick = Draw(static_cast<int>(availableTerrainIndexes.size()));
    Place(*object().Child(availableTerrainIndexes[static_cast<size_t>(pick)]));
    return true;
  }
  // Every piece that may follow is in the chain: a copy of one joins it, outside the pool.
  CollectCandidates(false);
  if (!availableTerrainIndexes.empty()) {
    int pick = Draw(static_cast<int>(availableTerrainIndexes.size()));
    kp::Object* original = object().Child(availableTerrainIndexes[static_cast<size_t>(pick)]);
    if (kp::Object* copy = kp::Engine::Current().Instantiate(original, nullptr)) {
      Place(*copy);
      return true;
    }
    // When the copy fails the step fails too; the search for a piece of any type below is not
    // tried.
    return false;
  }
  // No piece of the pool may follow this one: rather than end the ground, any free piece of
  // the stage does, and the scene's follow-up lists are reported once.
  ReportNoCandidate("no piece may follow; a free piece of any type is chained instead");
  availableTerrainIndexes.clear();
  for (int i = 0; i < object().ChildCount(); ++i) {
    const MoveBg* m = object().Child(i)->Get<MoveBg>();
    // Only the follow-up rule is waived: the piece must still be free, not held back for the boss
    // and allowed at this stage.
    if (m && m->isAvailable && !m->notAvailableUntilBoss &&
        m->minimumStage <= Run().levelGenerator.currentStage)
      availableTerrainIndexes.push_back(i);
  }
  if (availableTerrainIndexes.empty()) return false;
  int pick = Draw(static_cast<int>(availableTerrainIndexes.size()));
  Place(*object().Child(availableTerrainIndexes[static_cast<size_t>(pick)]));
  return true;
}

void LevelGenerator::RepositionTerrain() {
  // Counts from 1, so a terenaUPocetku of 4 chains at most 3 pieces. The first step that fails
  // ends the loop.
  for (int n = 1; n < terenaUPocetku; ++n)
    if (!ChainNextPiece()) return;
}

void LevelGenerator::RepositionSingleTerrainForBoss() {
  int bossType = currentBossAvailableTerrainType;
  availableTerrainIndexes.clear();
  for (int i = 0; i < object().ChildCount(); ++i) {
    newTerrainProperties = object().Child(i)->Get<MoveBg>();
    const MoveBg* m = newTerrainProperties.Get();
    if (!m || !m->isAvailable || m->minimumStage > Run().levelGenerator.currentStage) continue;
    // A boss type of -1 asks for no ground of its own, so the follow-up rules decide; any other
    // value must equal the piece's type, whatever the active piece admits. Unlike Admits, this
    // search also takes pieces marked notAvailableUntilBoss.
    bool fits = bossType == -1
                    ? activeTerrainProperties && activeTerrainProperties->Admits(m->TerrainType)
                    : m->TerrainType == bossType;
    if (fits) availableTerrainIndexes.push_back(i);
  }
  if (availableTerrainIndexes.empty()) {
    // No free piece of the boss's ground: the ground goes on by the usual rules.
    ReportNoCandidate(("no free piece of the boss's terrain type " + std::to_string(bossType) +
                       "; the chain goes on by its follow-up rules")
                          .c_str());
    ChainNextPiece();
    return;
  }
  int pick = Draw(static_cast<int>(availableTerrainIndexes.size()));
  Place(*object().Child(availableTerrainIndexes[static_cast<size_t>(pick)]));
}

void LevelGenerator::RepositionTerrainForBoss(MoveBg::stage passed) {
  // Without an active MoveBg the type is -1, which is in none of the sets below, so no bridge is
  // placed.
  int type = activeTerrainProperties ? activeTerrainProperties->TerrainType : -1;
  int boss = currentBossAvailableTerrainType;
  const char* bridge = nullptr;
  // The bridge depends on the active ground and the boss's: in the woods, type 3 before boss type
  // 2 takes "TerrainBossBridge", and type 4 before boss type 0 takes "TerrainBossBridge2". A pair
  // not listed leaves the chain as it is.
  if (passed == MoveBg::stage::woods) {
    if ((type == 0 || type == 3 || type == 5) && boss == 2) bridge = "TerrainBossBridge";
    if ((type == 1 || type == 2 || type == 4) && boss == 0) bridge = "TerrainBossBridge2";
  } else if (passed == MoveBg::stage::darkWoods) {
    if ((type == 0 || type == 3) && boss == 2) bridge = "TerrainBossBridge";
  }
  if (!bridge) return;
  kp::Object* piece = object().ChildNamed(bridge);
  if (!piece || !piece->Get<MoveBg>()) {
    ReportNoCandidate((std::string("no bridge piece \"") + bridge + "\" in the pool").c_str());
    return;
  }
  // The bridge becomes the active piece, so the next one snaps to its end and is judged by its
  // follow-up rules.
  Place(*piece);
  Run().moveBg.hasBridge = true;
}
