#pragma once
// The rating prompt of the main menu: after six launches without a rating it asks once for one
// to five stars; four or five open the game's store listing. Rating or declining ends it for
// good. The prompt is the component's first child; its stars are
// "RateStarsHolder/StarsHolder/Star1" to "Star5" under it.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"

class Rate : public kp::Component {
  KP_COMPONENT(Rate)
  static constexpr int kLaunchesBeforePrompt = 6;
  static constexpr int kStars = 5;
  static constexpr const char* kStarPath = "RateStarsHolder/StarsHolder/Star";

  int appStartedNumber = 0;  // "appStartedNumber" as read at creation
  int alreadyRated = 0;      // 1 once the player rated or declined
  bool rateClicked = false;  // a rating was chosen in this prompt

  void Start() override;

  void ShowRateMenu();
  void HideRateMenu();
  void RateClicked(int number);
  void NoThanks();
  kp::Routine ActivateStars(int number);

 private:
  kp::Object* Prompt() const;
  void StoreRated();
};
