#pragma once
// A clip tied to the objects and components it animates below one animated object, and the
// playback steps both players share: writing the pose of a time, sending the events passed.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/FunctionRef.h"
#include "platform/engine/Ptr.h"

namespace kp {

class Object;
class Component;
class Renderer;
class Image;
class UIRect;
class CanvasGroup;
struct Color;

class ClipBinding {
 public:
  // Finds every curve's target below `root`. Targets that are missing are listed in `problems`
  // (one line each) and skipped when sampling.
  void Bind(const AnimationClip& clip, Object& root, std::vector<std::string>* problems = nullptr);
  // Binds, reporting missing targets in one warning the first time only.
  void BindReporting(const AnimationClip& clip, Object& root);
  bool Bound() const { return bound_; }
  // Whether a target was missing or has been destroyed since binding.
  bool Stale() const;
  // Writes the clip's values at `time` (a time within the clip).
  void Sample(const AnimationClip& clip, float time) const;

 private:
  struct Target {
    Ptr<Object> object;
    Ptr<Component> colorOwner;
    Color* color = nullptr;
    Ptr<Renderer> renderer;
    Ptr<Image> image;
    Ptr<UIRect> rect;
    Ptr<CanvasGroup> group;
    std::vector<int> curves;  // indices into the clip's curves
    bool found = false;
  };
  std::vector<Target> targets_;
  bool bound_ = false;
};

// Sends the events of `clip` passed between two play times to every component of `receiver`.
// `goOn` is asked after each event whether playback is still the same (an event may stop the
// clip, play another, change its speed or deactivate the object); false ends the sending.
// `warned` remembers the events that found no receiver, so each is reported once.
void SendClipEvents(Object& receiver, const AnimationClip& clip, WrapMode mode, double from,
                    double to, bool includeStart, std::vector<uint8_t>& warned,
                    FunctionRef<bool(const EventCrossing&)> goOn);

}  // namespace kp
