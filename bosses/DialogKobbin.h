#pragma once
// The hero's speech bubble ("KobbinDialogHolder/AnimationHolder"): at its first frame, after
// the commander's bubble has drawn its line, it takes the answer of the same number and empties
// "KobbinMessageText". Its arrival clip starts `TypeTextKobbin`, which types the answer and
// sends the bubble off half a second later. The run's switches of the dialog (the screen held,
// the hero allowed to speak, the boss banner allowed to call the boss) are its run state.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ptr.h"
#include "platform/engine/Registry.h"
#include "platform/render/Text.h"
#include "shell/RunMember.h"

class DialogKobbin : public kp::Component, public RunMember {
  KP_COMPONENT(DialogKobbin)
  DialogKobbin();

  std::vector<std::string> kobbinDialogStage1, kobbinDialogStage2, kobbinDialogStage3,
      kobbinDialogStage4, kobbinDialogStage5;  // three answers each
  std::string kobbinDialogStage6, kobbinDialogStage7, kobbinDialogStage8, kobbinDialogStage9;
  float letterPause = 0.05f;
  kp::Ptr<kp::Text> KobbinMessageText;
  std::string message;  // the answer being typed

  void Start() override;
  kp::Routine TypeTextKobbin();

  // The hero's answer on `stage` to the commander's line `version`.
  std::string LineFor(int stage, int version) const;
};
