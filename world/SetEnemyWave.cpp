/*
 * Answers a touch by an object tagged "Spawn" with one enemy wave at the marker's position. Awake
 * first stores the sprites of the reference objects. A touch then leads to SetEnemyFromPrefab, at
 * once or through a waiting routine while the run's moveBg cannot move. That asks ChooseNextWave
 * for a family and an index and hands them to MakeWave, which instantiates the template and draws
 * a colour. Recolour paints the planes from the stored sprites, so it depends on both Awake and
 * the colour draw having run.
 */
#include "world/SetEnemyWave.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/WaveChoice.h"

namespace {

constexpr const char* kReferences = "EnemyReferences/";
constexpr const char* kHitNames[3] = {"Enemy1Hit", "Enemy2Hit", "Enemy3Hit"};

std::string SpriteOf(const std::string& name) {
  kp::Object* o = kp::Engine::Current().FindPath(kReferences + name);
  kp::SpriteRenderer* r = o ? o->Get<kp::SpriteRenderer>() : nullptr;
  return r ? r->sprite : std::string();
}

// An empty sprite name changes nothing, so a missing reference object leaves the template's own
// sprite in place.
void SetSprite(kp::Object* o, const std::string& sprite) {
  if (kp::SpriteRenderer* r = o ? o->Get<kp::SpriteRenderer>() : nullptr; r && !sprite.empty())
    r->sprite = sprite;
}

}  // namespace

KP_REGISTER(SetEnemyWave) {
  SetEnemyWave::DescribeShared(t);
  // Every wave of the three families; a name without a template makes no wave.
  t.NeedsTemplate("EnemyWaves/Basic/EnemyWaveBasic{1..24}");
  t.NeedsTemplate("EnemyWaves/Intermediate/EnemyWaveIntermediate{1..22}");
  t.NeedsTemplate("EnemyWaves/Advanced/EnemyWaveAdvanced{1..10}");
}

void SetEnemyWave::Awake() {
  // Slots run colour by colour with three grades each: slot 5 gives colour 5 / 3 = 1 and grade 5 %
  // 3 + 1 = 3, and is stored through BodySprites[5] in Yellow3.
  for (int slot = 0; slot < 9; ++slot)
    *BodySprites[slot] = SpriteOf(
        world::ColourObjectName({static_cast<world::GoblinColour>(slot / 3), slot % 3 + 1}));
  for (int grade = 0; grade < 3; ++grade) *HitSprites[grade] = SpriteOf(kHitNames[grade]);
}

void SetEnemyWave::OnTriggerEnter2D(kp::Collider2D& other) {
  if (other.object().tag != "Spawn") return;
  if (Run().moveBg.canMove)
    SetEnemyFromPrefab();
  else
    StartRoutine("WaitForFlight", WaitForFlight());
}

kp::Routine SetEnemyWave::WaitForFlight() {
  co_await kp::WaitUntil([this] { return Run().moveBg.canMove; });
  // MakeWave reads the marker's position when it runs, so a delayed wave appears where the marker
  // stands after the wait, not where it was touched.
  SetEnemyFromPrefab();
}

std::string SetEnemyWave::SetNameOfEnemy() {
  currentStage = Run().levelGenerator.currentStage;
  currentTerrainInStage = Run().levelGenerator.terrainsPassed;
  SetEnemyWaveState& shared = Run().setEnemyWave;
  return world::ChooseWave(currentStage, currentTerrainInStage,
                           {randomLevelOfEnemy, shared.randomNumber, shared.randomNumberOld});
}

std::string SetEnemyWave::SetTypeAndColor() {
  // Uses the stage stored by SetNameOfEnemy, so the wave is chosen before its colour. An override
  // of ChooseNextWave that skips that call leaves the earlier stage in force here.
  world::ColourChoice c =
      world::ColourForRoll(currentStage, world::DrawColourRoll(Run().kobbinPlane.enemyLevelIndex));
  colourSlot_ = world::ColourSlot(c);
  grade_ = c.grade;
  return world::ColourObjectName(c);
}

void SetEnemyWave::SetEnemyFromPrefab() {
  int family = 0, index = 0;
  if (ChooseNextWave(family, index))
    MakeWave(family, index);
  else
    EnemyWave = nullptr;  // no wave this time: the one made before is not this launch's
}

bool SetEnemyWave::ChooseNextWave(int& family, int& index) {
  // The returned name is dropped: the call is made for the family and index it draws, which are
  // read back just below.
  SetNameOfEnemy();
  family = randomLevelOfEnemy;
  index = Run().setEnemyWave.randomNumber;
  return true;
}

std::string SetEnemyWave::WaveNameOf(int family, int index) const {
  return world::WaveName(family, index);
}

bool SetEnemyWave::Recoloured(int family, int index) const {
  return world::IsRecoloured(family, index);
}

void SetEnemyWave::MakeWave(int family, int index) {
  std::string name = WaveNameOf(family, index);
  std::string error;
  EnemyWave = kp::Engine::Current().Instantiate(WaveFolder() + name, transform().Position(), {},
                                                nullptr, &error);
  // Runs before the null check and for waves that are not recoloured too, so each attempt takes a
  // colour roll and replaces colourSlot_ and grade_.
  SetTypeAndColor();
  if (!EnemyWave) {
    Warn("SetEnemyWave: no wave \"" + name + "\", none made (" + error + ")");
    return;
  }
  if (Recoloured(family, index)) Recolour(*EnemyWave);
}

void SetEnemyWave::Warn(const std::string& what) const {
  kp::Scene* scene = GetObject()->GetScene();
  kp::Log::Warn((scene ? scene->Name() + ": " : std::string()) + "object \"" + GetObject()->Path() +
                "\": " + what);
}

void SetEnemyWave::Recolour(kp::Object& wave) const {
  const std::string& body = *BodySprites[colourSlot_];
  // Grades count from 1 and the array from 0: grade 3 reads HitSprites[2], which is Hit3.
  const std::string& hit = *HitSprites[grade_ - 1];
  for (int i = 0; i < wave.ChildCount(); ++i) {
    kp::Object* slot = wave.Child(i);
    // The plane to paint is the first child of the first child of each slot; a slot lacking either
    // level is skipped.
    kp::Object* holder = slot->ChildCount() > 0 ? slot->Child(0) : nullptr;
    kp::Object* enemy = holder && holder->ChildCount() > 0 ? holder->Child(0) : nullptr;
    if (!enemy) continue;
    SetSprite(enemy, body);
    SetSprite(enemy->ChildCount() > 1 ? enemy->Child(1) : nullptr, hit);
  }
}
