/*
 * Connects a clip to the objects it animates and carries its values and events to them. Bind looks
 * up the curves' paths and components once and groups the curves by object, so that Sample can
 * write a pose without searching. Targets refer to curves by index, so Sample must be given the
 * clip that was bound. Stale tells the caller that a lookup is worth repeating. SendClipEvents
 * needs no binding: it delivers the events between two times to one object and asks the caller
 * after each whether to continue.
 */
#include "platform/anim/ClipBinding.h"

#include <cstdio>
#include <deque>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIRect.h"

namespace kp {

namespace {

bool NeedsColor(AnimProperty p) {
  return p == AnimProperty::ColorR || p == AnimProperty::ColorG || p == AnimProperty::ColorB ||
         p == AnimProperty::ColorA;
}

// The tint a colour curve drives: a sprite's, else an interface graphic's (images, texts).
Color* FindColor(Object& o, Component*& owner) {
  // The whole list is searched for a sprite before any graphic is considered, so a sprite wins
  // even when it comes later. The owner is handed back because the colour is a plain pointer into
  // it.
  for (auto& c : o.Components())
    if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) return owner = s, &s->color;
  for (auto& c : o.Components())
    if (auto* g = dynamic_cast<UIGraphic*>(c.get())) return owner = g, &g->color;
  return nullptr;
}

// Null means the property needs nothing beyond the object itself. Bind calls this for properties
// it has found lacking a part, so a property added to that test needs a name here too: null cannot
// be appended to a string.
const char* MissingPart(AnimProperty p) {
  if (NeedsColor(p)) return "SpriteRenderer or interface graphic";
  switch (p) {
    case AnimProperty::RendererEnabled:
      return "Renderer";
    case AnimProperty::FillAmount:
      return "Image";
    case AnimProperty::AnchoredX:
    case AnimProperty::AnchoredY:
      return "UIRect";
    case AnimProperty::GroupAlpha:
      return "CanvasGroup";
    default:
      return nullptr;
  }
}

}  // namespace

// Replaces any earlier binding. Missing objects and parts do not stop it; they are described in
// `problems` if that is given.
void ClipBinding::Bind(const AnimationClip& clip, Object& root,
                       std::vector<std::string>* problems) {
  targets_.clear();
  targets_.reserve(clip.curves.size());
  bound_ = true;
  // One target per path, told by the path of its first curve.
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    const AnimCurve& curve = clip.curves[i];
    size_t t = 0;
    // Curves on paths A, B, A give two targets, with curves 0 and 2 in the first and 1 in the
    // second. `front` is valid because a new target receives its curve before the next search.
    while (t < targets_.size() &&
           clip.curves[static_cast<size_t>(targets_[t].curves.front())].path != curve.path)
      ++t;
    if (t == targets_.size()) {
      Target target;
      Object* o = root.Find(curve.path);
      target.object = o;
      // A path that was not found still gets its target, so it is looked up and reported once per
      // Bind, and Stale can ask for another try.
      target.found = o != nullptr;
      if (!o && problems)
        problems->push_back("no object \"" + curve.path + "\" below \"" + root.Path() + "\"");
      if (o) {
        Component* owner = nullptr;
        target.color = FindColor(*o, owner);
        // Sample checks the owner before it uses `color`, which would dangle once the component is
        // gone.
        target.colorOwner = owner;
        target.renderer = o->Get<Renderer>();
        target.image = o->Get<Image>();
        target.rect = o->Get<UIRect>();
        target.group = o->Get<CanvasGroup>();
      }
      targets_.push_back(std::move(target));
    }
    Target& target = targets_[t];
    Object* o = target.object.Get();
    if (o && problems) {
      bool missing = (NeedsColor(curve.property) && !target.color) ||
                     (curve.property == AnimProperty::RendererEnabled && !target.renderer) ||
                     (curve.property == AnimProperty::FillAmount && !target.image) ||
                     ((curve.property == AnimProperty::AnchoredX ||
                       curve.property == AnimProperty::AnchoredY) &&
                      !target.rect) ||
                     (curve.property == AnimProperty::GroupAlpha && !target.group);
      if (missing)
        problems->push_back("curve " + std::to_string(i) + " \"" + PropertyName(curve.property) +
                            "\": object \"" + o->Path() + "\" has no " +
                            MissingPart(curve.property));
    }
    target.curves.push_back(static_cast<int>(i));
  }
}

// Problems are collected on the first binding only. Later ones, made because an object was missing
// or replaced, stay silent, so a path that never resolves does not log at each attempt.
void ClipBinding::BindReporting(const AnimationClip& clip, Object& root) {
  // Read before Bind, which sets `bound_`.
  bool first = !bound_;
  std::vector<std::string> problems;
  Bind(clip, root, first ? &problems : nullptr);
  if (problems.empty()) return;
  std::string line = clip.file + " on \"" + root.Path() + "\":";
  for (size_t i = 0; i < problems.size(); ++i) line += (i ? "; " : " ") + problems[i];
  Log::Warn(line);
}

// True if some path was not found or its object has since gone. A clip without curves has no
// targets and is never stale.
bool ClipBinding::Stale() const {
  for (auto& t : targets_)
    if (!t.found || !t.object) return true;
  return false;
}

// Writes the pose at `time`, which the caller has already wrapped. Objects and parts that no
// longer exist are skipped.
void ClipBinding::Sample(const AnimationClip& clip, float time) const {
  for (const Target& t : targets_) {
    Object* o = t.object.Get();
    if (!o) continue;
    Transform& tr = o->transform;
    bool rotated = false;
    Vec3 euler;
    Color* color = t.color && t.colorOwner ? t.color : nullptr;
    for (int ci : t.curves) {
      const AnimCurve& curve = clip.curves[static_cast<size_t>(ci)];
      float v = curve.Evaluate(time);
      switch (curve.property) {
        case AnimProperty::PositionX:
          tr.localPosition.x = v;
          break;
        case AnimProperty::PositionY:
          tr.localPosition.y = v;
          break;
        case AnimProperty::PositionZ:
          tr.localPosition.z = v;
          break;
        case AnimProperty::RotationX:
        case AnimProperty::RotationY:
        case AnimProperty::RotationZ:
          // The angles are read once, at the first rotation curve, and written back after the last
          // one. A lone curve on z therefore keeps the x and y that the transform reports.
          if (!rotated) euler = tr.LocalEulerAngles(), rotated = true;
          (curve.property == AnimProperty::RotationX   ? euler.x
           : curve.property == AnimProperty::RotationY ? euler.y
                                                       : euler.z) = v;
          break;
        case AnimProperty::ScaleX:
          tr.localScale.x = v;
          break;
        case AnimProperty::ScaleY:
          tr.localScale.y = v;
          break;
        case AnimProperty::ScaleZ:
          tr.localScale.z = v;
          break;
        case AnimProperty::ColorR:
          if (color) color->r = v;
          break;
        case AnimProperty::ColorG:
          if (color) color->g = v;
          break;
        case AnimProperty::ColorB:
          if (color) color->b = v;
          break;
        case AnimProperty::ColorA:
          if (color) color->a = v;
          break;
        case AnimProperty::Active:
          // Curves hold numbers, so on and off are split at one half: 0.49 turns the object off,
          // 0.5 turns it on.
          o->SetActive(v >= 0.5f);
          break;
        case AnimProperty::RendererEnabled:
          if (Renderer* r = t.renderer.Get()) r->SetEnabled(v >= 0.5f);
          break;
        case AnimProperty::FillAmount:
          if (Image* img = t.image.Get()) img->fillAmount = v;
          break;
        case AnimProperty::AnchoredX:
          if (UIRect* r = t.rect.Get()) r->anchoredPosition.x = v;
          break;
        case AnimProperty::AnchoredY:
          if (UIRect* r = t.rect.Get()) r->anchoredPosition.y = v;
          break;
        case AnimProperty::GroupAlpha:
          if (CanvasGroup* g = t.group.Get()) g->alpha = v;
          break;
      }
    }
    if (rotated) tr.SetLocalEulerAngles(euler);
  }
}

// `warned` belongs to the caller and holds one flag per event, so an event nobody answers is
// logged once per list. `goOn` is not called if the receiver is destroyed, so a caller that may
// die with it has to check for that itself, as Animator::Advance does.
void SendClipEvents(Object& receiver, const AnimationClip& clip, WrapMode mode, double from,
                    double to, bool includeStart, std::vector<uint8_t>& warned,
                    FunctionRef<bool(const EventCrossing&)> goOn) {
  if (clip.events.empty() || from == to) return;
  // An event may play another clip whose events are sent from inside this call: each depth of
  // sending keeps its own list, which keeps its room from frame to frame (a deque: growing it
  // leaves the outer lists where they are).
  static std::deque<std::vector<EventCrossing>> lists;
  // Shared by all calls without a lock, so events must be sent from a single thread.
  static size_t depth = 0;
  if (lists.size() <= depth) lists.resize(depth + 1);
  std::vector<EventCrossing>& crossings = lists[depth];
  crossings.clear();
  clip.EventsCrossed(mode, from, to, includeStart, crossings);
  if (crossings.empty()) return;
  // The destructor lowers the depth on every way out, including the early returns in the loop
  // below.
  struct Nested {
    Nested() { ++depth; }
    ~Nested() { --depth; }
  } nested;
  Ptr<Object> alive(&receiver);
  warned.resize(clip.events.size());
  for (const EventCrossing& c : crossings) {
    const AnimEvent& e = clip.events[static_cast<size_t>(c.event)];
    bool received = receiver.SendMessage(e.call, e.arg);
    // Comes before any further use of the receiver, which the message may have destroyed.
    if (!alive) return;
    // A receiver that is no longer active is not reported, as when the call before has just
    // switched it off.
    if (!received && receiver.ActiveInHierarchy() && !warned[static_cast<size_t>(c.event)]) {
      warned[static_cast<size_t>(c.event)] = 1;
      char at[32];
      std::snprintf(at, sizeof at, "%g", static_cast<double>(e.time));
      Log::Warn(clip.file + ": event \"" + e.call + "\" at " + at + " s: no component of \"" +
                receiver.Path() + "\" has that operation");
    }
    // Asked after unanswered events too. If one frame crosses events at 0.2 s and 0.4 s and the
    // first starts another state, the second is not sent.
    if (!goOn(c)) return;
  }
}

}  // namespace kp
