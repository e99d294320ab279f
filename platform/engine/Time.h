#pragma once
// Game time. The game advances in fixed frames; frame time is scaled by the time scale.

namespace kp {

struct Clock {
  float timeScale = 1.0f;
  float deltaTime = 0;           // scaled seconds of this frame
  float unscaledDeltaTime = 0;   // real seconds of this frame
  double time = 0;               // scaled seconds since start
  double unscaledTime = 0;       // real seconds since start
  float fixedDeltaTime = 0.02f;  // scaled seconds per physics step
  double fixedAccumulator = 0;
  long frameCount = 0;
  bool inFixedStep = false;
};

// Shortcuts to the running engine's clock.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
double time();
double unscaledTime();
float timeScale();
// Below 0 counts as 0; a scale that is not a finite number is ignored.
void setTimeScale(float scale);
float fixedDeltaTime();
long frameCount();
}  // namespace Time

}  // namespace kp
