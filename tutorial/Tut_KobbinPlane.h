#pragma once
// The tutorial level's player plane: the game's plane on the tutorial family's run state, so
// it flies on the tutorial tables (a stronger plane, cheaper charges) and keeps its own stars
// and counters; the profile in the store is the one both share. Its own ways (contacts, death
// into the comic) join it with the tutorial script.

#include "plane/KobbinPlane.h"

class Tut_KobbinPlane : public KobbinPlane {
  KP_COMPONENT(Tut_KobbinPlane)
  Tut_KobbinPlane() { JoinFamily(Family::Tutorial); }
};
