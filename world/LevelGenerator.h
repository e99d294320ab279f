#pragma once
// The level generator. Its stage progress outlives the scene loads between stages and lives in
// the run's state (Run().levelGenerator, world/WorldRunState.h); the component that lays out
// the terrain and calls the bosses joins here.

#include "world/WorldRunState.h"
