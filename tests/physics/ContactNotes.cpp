/*
 * Registers ContactNotes once for the tests that include the fixture header.
 */
#include "tests/physics/PhysicsFixture.h"

namespace kptest {
KP_REGISTER(ContactNotes) {}
}  // namespace kptest
