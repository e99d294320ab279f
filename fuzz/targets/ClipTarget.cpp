// Bytes read as an animation clip and as a state player's controller. A clip that reads is
// sampled as the players sample it, at times drawn from its own keys, events and length.
#include <cmath>
#include <string>
#include <vector>

#include "fuzz/targets/FuzzTargets.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/content/JsonFile.h"

namespace kpfuzz {

namespace {

// What the reader promises about every clip it accepts.
void CheckClip(const kp::AnimationClip& clip) {
  if (!std::isfinite(clip.length) || clip.length < 0) Broken("a clip's length is 0 or more");
  for (const kp::AnimCurve& c : clip.curves) {
    if (c.keys.empty()) Broken("a curve has a key");
    for (size_t i = 1; i < c.keys.size(); ++i)
      if (c.keys[i].time < c.keys[i - 1].time) Broken("key times do not decrease");
  }
}

void Sample(const kp::AnimationClip& clip) {
  std::vector<double> times{0, clip.length, clip.length * 0.5, -1, clip.length + 1, 1.0 / 60};
  for (const kp::AnimCurve& c : clip.curves)
    for (const kp::AnimKey& k : c.keys) times.push_back(k.time);
  for (const kp::AnimEvent& e : clip.events) times.push_back(e.time);
  if (times.size() > 64) times.resize(64);
  std::vector<kp::EventCrossing> crossed;
  for (kp::WrapMode mode : {kp::WrapMode::Once, kp::WrapMode::Loop, kp::WrapMode::PingPong,
                            kp::WrapMode::ClampForever}) {
    for (double t : times) {
      float local = clip.WrapTime(t, mode);
      for (const kp::AnimCurve& c : clip.curves) (void)c.Evaluate(local);
      // One frame's step and a long jump, forwards and backwards.
      clip.EventsCrossed(mode, t, t + 1.0 / 60, true, crossed);
      clip.EventsCrossed(mode, t + 1.0 / 60, t, false, crossed);
      clip.EventsCrossed(mode, 0, t * 3, false, crossed);
    }
  }
}

}  // namespace

int ReadClipData(const uint8_t* data, size_t size) {
  QuietLog();
  std::string text(reinterpret_cast<const char*>(data), size);
  kp::Value v;
  std::string error;
  if (!kp::ParseJsonText(text, v, error)) return 0;

  kp::AnimationClip clip;
  if (kp::ReadClip(v, "Fuzzed", "content/clips/Fuzzed.json", clip, &error)) {
    CheckClip(clip);
    Sample(clip);
  }

  kp::AnimatorController controller;
  if (kp::ReadController(v, "content/animators/Fuzzed.json", controller, &error)) {
    // Every index the controller holds points into its own lists.
    int states = static_cast<int>(controller.states.size());
    int params = static_cast<int>(controller.params.size());
    if (controller.defaultState < 0 || controller.defaultState >= states)
      Broken("the default state is one of the states");
    for (const kp::AnimatorTransition& t : controller.transitions) {
      if (t.from < -1 || t.from >= states || t.to < 0 || t.to >= states)
        Broken("a transition joins states of the controller");
      for (const kp::AnimatorCondition& c : t.conditions)
        if (c.param < 0 || c.param >= params) Broken("a condition names a parameter");
    }
  }
  return 0;
}

}  // namespace kpfuzz
