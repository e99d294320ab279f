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

 private:
  void Recolour(kp::Object& wave) const;
  std::string* BodySprites[9] = {&Blue1,   &Blue2,   &Blue3,   &Yellow1, &Yellow2,
                                 &Yellow3, &Orange1, &Orange2, &Orange3};
  std::string* HitSprites[3] = {&Hit1, &Hit2, &Hit3};
  int colourSlot_ = 0, grade_ = 1;
};
