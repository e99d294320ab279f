#pragma once
// The tutorial level's pace and pause: the game's, on the tutorial family's run state.

#include "plane/Interface.h"

class Tut_Interface : public Interface {
  KP_COMPONENT(Tut_Interface)
  Tut_Interface() { JoinFamily(Family::Tutorial); }
};
