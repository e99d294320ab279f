#pragma once
// One shot from the scene's shared enemy bullet pool: the run's next slot is claimed with the
// shooter's damage and launch point. A slot still in flight is passed over, not waited for.

#include "platform/engine/Math.h"

namespace kp {
class Object;
}
struct RunState;

namespace world {

// True when a resting bullet was launched. `pool` may be null or empty: nothing is fired.
bool FireFromEnemyPool(RunState& run, kp::Object* pool, kp::Vec3 from, int damage);

}  // namespace world
