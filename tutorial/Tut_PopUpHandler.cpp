#include "tutorial/Tut_PopUpHandler.h"

#include "menus/PopUpParts.h"

KP_REGISTER(Tut_PopUpHandler) {
  t.Base<PopUpHandler>();
  t.NeedsObject("BossHealthArmorScoreHolderForce");
}

bool Tut_PopUpHandler::MayResume() const { return Run().tutorialEvents.expectingRelease != 2; }

// The forced step is over: its panel goes and the lesson is done.
void Tut_PopUpHandler::OnWeaponUsed() {
  TutorialEventsState& lesson = Run().tutorialEvents;
  if (lesson.expectingRelease != 2) return;
  if (kp::Object* panel = popups::Named("BossHealthArmorScoreHolderForce")) panel->SetActive(false);
  lesson.expectingRelease = 3;
}
