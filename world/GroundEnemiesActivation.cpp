/*
 * Reacts to two tags on the objects that touch it, acting on its parent's children rather than on
 * itself. "EnemyKill" switches the group off; "Spawn" records the run's progress and wakes
 * members.
 */
#include "world/GroundEnemiesActivation.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "world/WaveChoice.h"

KP_REGISTER(GroundEnemiesActivation) {
  t.Field("currentStage", &GroundEnemiesActivation::currentStage);
  t.Field("currentTerrainInStage", &GroundEnemiesActivation::currentTerrainInStage);
  t.Field("randomNumber", &GroundEnemiesActivation::randomNumber);
}

void GroundEnemiesActivation::OnTriggerEnter2D(kp::Collider2D& other) {
  kp::Object* group = object().Parent();
  if (!group) return;
  const std::string& tag = other.object().tag;
  if (tag == "EnemyKill") {
    group->SetActive(false);
    return;
  }
  if (tag != "Spawn") return;
  currentStage = Run().levelGenerator.currentStage;
  currentTerrainInStage = Run().levelGenerator.terrainsPassed;
  // The previous count goes in and the new one replaces it, so `randomNumber` carries over from
  // pass to pass. The stage is recorded but plays no part in the draw.
  randomNumber = world::GroundWakeCount(currentTerrainInStage, group->ChildCount(), randomNumber);
  // A start value from the scene, or one kept from a bigger group, wakes no more than are here.
  int wake = std::min(randomNumber, group->ChildCount());
  for (int i = 0; i < wake; ++i) group->Child(i)->SetActive(true);
}
