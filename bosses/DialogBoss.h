#pragma once
// The goblin commander's speech bubble ("BossDialogHolder/AnimationHolder"): when it is
// created it draws which of the stage's three lines is spoken (the hero answers the same one),
// writes the commander's name into "BossNameText", puts his face from the hidden
// "BossReference1" to "9" into "BossFace" and empties "BossMessageText". Its arrival clip
// starts `TypeTextBoss`, which types the line and sends the bubble off a second later.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ptr.h"
#include "platform/engine/Registry.h"
#include "platform/render/Text.h"
#include "shell/RunMember.h"

class DialogBoss : public kp::Component, public RunMember {
  KP_COMPONENT(DialogBoss)
  DialogBoss();

  std::vector<std::string> bossName;  // by stage 1 to 9; entry 0 empty
  std::vector<std::string> bossDialogStage1, bossDialogStage2, bossDialogStage3, bossDialogStage4,
      bossDialogStage5;  // three lines each
  std::string bossDialogStage6, bossDialogStage7, bossDialogStage8, bossDialogStage9;
  float letterPause = 0.05f;
  kp::Ptr<kp::Text> BossMessageText;
  std::string message;  // the line being typed

  void Awake() override;
  kp::Routine TypeTextBoss();

  // The commander who speaks on `stage` (from stage 10 on, commander `randomNumber`).
  std::string NameFor(int stage, int randomNumber) const;
  // His line for `stage` and `version` (0 to 2, stages 1 to 5).
  std::string LineFor(int stage, int version, const std::string& name) const;

 private:
  const std::vector<std::string>* VersionedLines(int stage) const;
};
