#pragma once
// A spawn marker on a terrain piece: each time the spawn sensor riding with the camera rig
// touches it, it makes a wave chosen by the stage, the terrain piece and chance, where it
// stands, and paints the goblin planes of the recoloured waves in the colour of the player's
// strength. The last index drawn is the run's (Run().setEnemyWave), shared by every marker.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "shell/RunMember.h"

class SetEnemyWave : public kp::Component, public RunMember {
  KP_COMPONENT(SetEnemyWave)
  kp::Ptr<kp::Object> EnemyWave;  // the wave made last
  int randomLevelOfEnemy = 0;     // the family drawn last by this marker: 1 Basic, 2, other
  int currentStage = 0;           // the stage at the last choice
  int currentTerrainInStage = 0;  // the terrain pieces passed at the last choice
  // Body sprites of the goblin plane by colour and grade, and the hit flashes by grade, taken
  // from the colour reference objects of the scene.
  std::string Blue1, Blue2, Blue3, Yellow1, Yellow2, Yellow3, Orange1, Orange2, Orange3;
  std::string Hit1, Hit2, Hit3;

  void Awake() override;
  void OnTriggerEnter2D(kp::Collider2D& other) override;

  void SetEnemyFromPrefab();
  // A marker that meets the spawn sensor before the flight begins (the plane still on its pad)
  // keeps its wave until the plane takes off.
  kp::Routine WaitForFlight();
  // Makes wave `index` of `family` here (no wave and one log line when it has no template),
  // coloured for the player's strength when it is one of the recoloured waves.
  void MakeWave(int family, int index);
  // The template name below "EnemyWaves/", drawn for the current stage and terrain piece.
  std::string SetNameOfEnemy();
  // The name of the colour reference object for the player's strength ("EnemyBlue1").
  std::string SetTypeAndColor();

  // What the game's marker and its variants publish alike; each adds the waves it copies.
  template <class T>
  static void DescribeShared(kp::TypeBuilder<T>& t);

 protected:
  // The variants' hooks. The next wave's family and index: drawn for the stage and terrain
  // piece here; false when the marker makes no wave at all.
  virtual bool ChooseNextWave(int& family, int& index);
  // The folder of the wave templates and a wave's name below it.
  virtual const char* WaveFolder() const { return "EnemyWaves/"; }
  virtual std::string WaveNameOf(int family, int index) const;
  virtual bool Recoloured(int family, int index) const;
  // One log line about this marker: its scene, its path, then `what`.
  void Warn(const std::string& what) const;

 private:
  void Recolour(kp::Object& wave) const;
  std::string* BodySprites[9] = {&Blue1,   &Blue2,   &Blue3,   &Yellow1, &Yellow2,
                                 &Yellow3, &Orange1, &Orange2, &Orange3};
  std::string* HitSprites[3] = {&Hit1, &Hit2, &Hit3};
  int colourSlot_ = 0, grade_ = 1;
};

template <class T>
void SetEnemyWave::DescribeShared(kp::TypeBuilder<T>& t) {
  t.Field("EnemyWave", &SetEnemyWave::EnemyWave);
  t.Field("randomLevelOfEnemy", &SetEnemyWave::randomLevelOfEnemy);
  t.Field("currentStage", &SetEnemyWave::currentStage);
  t.Field("currentTerrainInStage", &SetEnemyWave::currentTerrainInStage);
  t.View("randomNumber", [](const SetEnemyWave& s) { return s.Run().setEnemyWave.randomNumber; });
  t.View("randomNumberOld",
         [](const SetEnemyWave& s) { return s.Run().setEnemyWave.randomNumberOld; });
  t.NeedsObject("EnemyReferences/EnemyBlue{1..3}");
  t.NeedsObject("EnemyReferences/EnemyYelow{1..3}");
  t.NeedsObject("EnemyReferences/EnemyOrange{1..3}");
  t.NeedsObject("EnemyReferences/Enemy{1..3}Hit");
}
