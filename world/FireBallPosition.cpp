#include "world/FireBallPosition.h"

#include "platform/engine/Random.h"

KP_REGISTER(FireBallPosition) {
  t.CheckedField("positions", &FireBallPosition::positions,
                 [](const std::vector<float>& p) -> std::string {
                   return p.size() >= 2 ? "" : "must hold two lanes or more";
                 });
  t.View("randomNumber", [](const FireBallPosition& f) { return f.randomNumber; });
}

void FireBallPosition::Awake() {
  int lanes = static_cast<int>(positions.size());
  if (lanes < 2) return;  // refused when read; one lane could never differ from the last
  for (int i = 0; i < object().ChildCount(); ++i) {
    // Drawn from the lanes but the last one: the same spread as drawing again until it differs.
    int index = kp::Random::Range(0, lanes - (randomNumberOld >= 0 ? 1 : 0));
    if (randomNumberOld >= 0 && index >= randomNumberOld) ++index;
    randomNumber = randomNumberOld = index;
    kp::Object* ball = object().Child(i);
    ball->transform.localPosition = {positions[static_cast<size_t>(index)], 0, 0};
  }
}
