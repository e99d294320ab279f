#pragma once
// The gameplay copy of the profile (KobbinPlane's statics): creating, loading and saving it.
// KobbinPlane::InitialisePlaneState and KobbinPlane::SavePlaneState live in PlaneProfile.cpp.

#include "profile/RecordCodec.h"

namespace profile {

// The twelve level statics and the six purse statics of KobbinPlane, in record order.
Levels PlaneLevels();
Purse PlanePurse();
void SetPlaneLevels(const Levels& levels);
void SetPlanePurse(const Purse& purse);

// At creation of the player plane: loads the stored profile when there is one (through
// InitialisePlaneState, so a later stage scene keeps the statics it has), else creates and
// saves a new one from the MenuManager defaults.
void LoadOrCreatePlaneProfile();

// The new profile: defaults into the statics, combat values derived, both records saved.
void CreateDefaultPlaneProfile();

// The purse writer of a stage clear and of game over: "Uzengije" from KobbinPlane's statics,
// then a flush (which also makes a max-stage update of the same stage clear durable).
bool SavePlanePurse();

}  // namespace profile
