#pragma once
// The main menu's play button and the checkpoint pop-up behind it: a fresh run at stage 1, or a
// start bought at a stage already reached. At creation it builds the checkpoint list from the
// trusted max stage: the scene's tiles of stages 2 to 25 open up to it, and tiles of stage 26
// and later are made from "Menus/CheckpointX".

#include "menus/CheckpointStart.h"
#include "menus/MenuRunState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/render/Text.h"
#include "platform/ui/ScrollView.h"

class PlayButton : public kp::Component {
  KP_COMPONENT(PlayButton)
  int numberOfPlays = 0;    // "NumOfPlays"
  int currentMaxStage = 1;  // trusted, read at creation
  kp::Ptr<kp::GridLayout> gridLayout;
  kp::Ptr<kp::UIRect> scrollContent;
  kp::Ptr<kp::ScrollView> scrollRect;
  int checkpointStartPrice = checkpoint::kPricePerStage;
  kp::Ptr<kp::Text> moneyText;

  void Start() override;

  void PlayButtonPressed();
  void CloseCheckpointMenu();
  void StartLoadingScreenAnimation();
  void ContinueFromStage(int startingStage);
  void DisableCheckpointButtons() { checkpoint::DisableCheckpointButtons(); }
  void SetContentHeight();

  kp::Routine LoadScene();
  kp::Routine StarFromStage() {
    return checkpoint::StarFromStage(&Menus().playButton.minimalLevel);
  }
  kp::Routine moneyCounter(int kolicina) {
    return checkpoint::MoneyCounter(moneyText, kolicina, &Menus().playButton.minimalLevel);
  }
  kp::Routine MoveTowardsTarget(float time, float from, float target);

 private:
  kp::Object* Grid() const;  // "Checkpoints"
  void UnlockTile(int child);
  void CreateTile(int stage);
  // Lets the main menu under the pop-up answer taps, or not.
  static void LetMenuAnswer(bool answering);
  bool starting_ = false;
};
