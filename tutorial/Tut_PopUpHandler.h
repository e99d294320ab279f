#pragma once
// The tutorial level's pop-ups: the game's, on the tutorial family's run state. While the
// mentor's lesson forces a super weapon the flight does not resume, and the first weapon used
// ends that step; the slow-time screen never turns into game over (the plane's death leads into
// the comic instead); its shop plays no upgrade sound.

#include "menus/PopUpHandler.h"

class Tut_PopUpHandler : public PopUpHandler {
  KP_COMPONENT(Tut_PopUpHandler)
  Tut_PopUpHandler() { JoinFamily(Family::Tutorial); }

 protected:
  bool MayResume() const override;
  void OnWeaponUsed() override;
  bool DownPlaneEndsRun() const override { return false; }
  bool PlaysUpgradeSound() const override { return false; }
};
