#pragma once
// The tutorial level's script, on the scene object "Tutorial": once the start circle is tapped
// it counts scaled play time and fires the events of the marks below, each once (an event holds
// the next 1.5 s). The mentor's lines come at marks 2, 16, 23, 37 and 47, the boss at 43 to 68
// (his taunt at 55, the fight from 68), his secret weapon at 95 if the plane still flies.
//
// The super-weapon lesson: from mark 23 the player is to lift the finger. Lifting it (the
// tutorial's flight controller sends "ForceClickedYES" here), or still holding at mark 30,
// starts the forced step: the game slowed to 0.01, one charge of each super weapon, the four
// weapon buttons shown ready and the forced bubble typing its line; the step ends when a weapon
// is used (the pop-up handler sets the lesson's stage to 3).

#include "platform/engine/Component.h"
#include "platform/engine/Ptr.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"
#include "tutorial/Tut_DialogBossAndSensei.h"

class TutorialEvents : public kp::Component, public RunMember {
  KP_COMPONENT(TutorialEvents)
  TutorialEvents() { JoinFamily(Family::Tutorial); }

  float timeElapsed = 0;  // scaled seconds since the timeline started
  kp::Ptr<Tut_DialogBossAndSensei> dialog;
  bool eventTriggered = false;  // an event fired less than 1.5 s ago
  kp::Ptr<kp::Object> boss;     // "BossPlaneHOLDER_Ultimate", inactive until mark 43

  static constexpr float kEventHold = 1.5f;
  static constexpr float kForcedTimeScale = 0.01f;

  void Awake() override;
  void Update() override;

  void ResetEventTrigger() { eventTriggered = false; }
  // The forced step, from the lesson's wait for the finger (or at once, for a scene's button).
  void ForceClickedYES();
  void ForceClickedNO();

  // Fires the event of `second`, if one has that mark: false when none has.
  bool Fire(int second);

 private:
  // The mentor panel's next line: picked, its bubble brought in, the next line counted.
  void ShowLine();
  void PanelArrives();
  // Steps 2 to 6 of the forced step.
  void ForceStep();
  void Mark2();
  void Mark16() { ShowLine(); }
  void Mark23();
  void Mark30();
  void Mark37();
  void Mark43();
  void Mark47() { ShowLine(); }
  void Mark51();
  void Mark55();
  void Mark68();
  void Mark95();
  void SetDontSlowTime(int value);
};
