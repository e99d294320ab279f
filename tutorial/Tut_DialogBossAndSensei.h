#pragma once
// The tutorial's speech bubble ("BossDialogHolder/AnimationHolder"), spoken by the mentor and,
// from line 7 on, by the boss: the script picks the line (`DetermineDialogProperties`), the
// bubble's arrival clip starts `TypeTextBoss`, which types it letter by letter and sends the
// bubble off a second later (not while the super-weapon lesson waits). In the forced step of
// that lesson the game is slowed almost to a stop: the line is typed by the real clock into the
// forced bubble ("BossMessageTextForce"). In the main scene the same bubble types the mentor's
// hangar line (`TypeTextSenseiShop`).

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ptr.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "platform/render/Text.h"
#include "shell/RunMember.h"

class Tut_DialogBossAndSensei : public kp::Component, public RunMember {
  KP_COMPONENT(Tut_DialogBossAndSensei)
  Tut_DialogBossAndSensei();

  std::string senseiName;
  std::string bossName;
  std::string currentName;
  std::vector<std::string> messages;  // by index; see dialog::TutorialLines
  float letterPause = 0.035f;
  kp::Ptr<kp::Text> BossMessageText;
  std::string message;  // the line being typed

  // From this line on the boss speaks.
  static constexpr int kFirstBossLine = 7;
  // The forced step's lines: the player held the finger on, or lifted it.
  static constexpr int kHeldLine = 3;
  static constexpr int kReleasedLine = 4;

  void Awake() override;
  void DetermineDialogProperties(int number);
  kp::Routine TypeTextBoss();
  kp::Routine TypeTextSenseiShop();

 private:
  std::string Line(int number) const;
};
