/*
 * Holds the one factory pointer for scene sources; it is null until SetFactory is called.
 */
#include "platform/engine/SceneSource.h"

namespace kp {

namespace {
SceneSource::Factory& Slot() {
  static SceneSource::Factory factory = nullptr;
  return factory;
}
}  // namespace

void SceneSource::SetFactory(Factory f) { Slot() = f; }

SceneSource::Factory SceneSource::GetFactory() { return Slot(); }

}  // namespace kp
