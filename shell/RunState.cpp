/*
 * Holds one run state per family, each built with its own plane tables.
 */
#include "shell/RunState.h"

namespace {

const profile::StatTables& TablesOf(Family f) {
  return f == Family::Tutorial ? profile::TutorialPlaneTables() : profile::MainPlaneTables();
}

// The order must follow the Family enum, whose values index this array.
RunState runs[kFamilyCount] = {RunState(Family::Main), RunState(Family::Tutorial)};

}  // namespace

RunState::RunState(Family f) : family(f), kobbinPlane(TablesOf(f)) {}

RunState& RunOf(Family family) { return runs[static_cast<int>(family)]; }

// Assigned in place, so pointers that components hold to the state stay valid.
void ResetRun(Family family) { RunOf(family) = RunState(family); }
