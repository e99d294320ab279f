#pragma once
// The tutorial level's camera rig: the game's, on the tutorial family's run state.

#include "plane/GameManager.h"

class Tut_GameManager : public GameManager {
  KP_COMPONENT(Tut_GameManager)
  Tut_GameManager() { JoinFamily(Family::Tutorial); }
};
