#pragma once
// An animation clip: curves over properties of an object and its descendants, and events that
// call named operations at given times. Clips are data files, "clips/Bosses/Arrival.json":
//
//   {"name": "Arrival",            optional; the state name, default the file's last path step
//    "comment": "...",             optional; ignored
//    "length": 1.5,                optional; default the time of the last key or event
//    "wrap": "once",               "once" (stops at the end and rewinds), "loop", "pingPong",
//                                  "clampForever" (holds the last pose and keeps playing)
//    "curves": [
//      {"path": "AnimationHolder/Sprite",   a descendant of the animated object; "" the object
//       "property": "position.x",
//       "interp": "linear",                 "linear", "step" (holds until the next key) or
//                                           "smooth" (cubic; tangents from the neighbours, or
//                                           given per key); bool properties default to "step"
//       "keys": [[0, 0], [0.5, 2], {"time": 1, "value": 4, "in": 0, "out": 0, "interp": "step"}]}
//    ],
//    "events": [
//      {"time": 0.5, "call": "FireAway"},
//      {"time": 1.0, "call": "AdjustSpeed", "float": 2.5}     or "int": 3, or "string": "text"
//    ]}
//
// Properties:
//   position.x|y|z, rotation.x|y|z (local Euler angles, degrees), scale.x|y|z   the transform
//   color.r|g|b|a, alpha (= color.a)   the tint of a SpriteRenderer or an interface graphic
//   active            the target object's own active flag (value 0 or 1)
//   rendererEnabled   the enabled flag of the target's renderer (value 0 or 1)
//   fillAmount        an Image's fill (0..1)
//   anchoredPosition.x|y  an interface rectangle's position, in design pixels
//   groupAlpha        a CanvasGroup's alpha (fades a whole panel)
// A bool property is true when its value is at least 0.5.
//
// Events are sent to every component of the animated object that has the operation. An event
// fires once each time playback passes its time, forwards or backwards; a play that starts
// exactly on an event's time (time 0 forwards, the end backwards) fires it too.

#include <string>
#include <vector>

#include "platform/engine/Arg.h"
#include "platform/engine/Value.h"

namespace kp {

class ContentLibrary;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

enum class Interp { Linear, Step, Smooth };

enum class AnimProperty {
  PositionX,
  PositionY,
  PositionZ,
  RotationX,
  RotationY,
  RotationZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Active,
  RendererEnabled,
  FillAmount,
  AnchoredX,
  AnchoredY,
  GroupAlpha,
};

struct AnimKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  Interp interp = Interp::Linear;  // of the segment that starts at this key
};

struct AnimCurve {
  std::string path;
  AnimProperty property = AnimProperty::PositionX;
  std::vector<AnimKey> keys;  // at least one, times not decreasing
  // The value at `time`; before the first key the first value, after the last the last.
  float Evaluate(float time) const;
};

struct AnimEvent {
  float time = 0;
  std::string call;
  Arg arg;
};

// One point where playback passes an event.
struct EventCrossing {
  double at;  // unwrapped play time
  int event;  // index into AnimationClip::events
};

struct AnimationClip {
  std::string name;
  std::string file;  // as error messages name it, "content/clips/Arrival.json"
  float length = 0;
  WrapMode wrap = WrapMode::Once;
  std::vector<AnimCurve> curves;
  std::vector<AnimEvent> events;

  // Maps an unwrapped play time to a time within the clip, by `mode`.
  float WrapTime(double time, WrapMode mode) const;
  // The events passed going from `from` to `to` (either direction) under `mode`, in the order
  // playback meets them: forwards (from, to], backwards [to, from); `includeStart` adds `from`.
  void EventsCrossed(WrapMode mode, double from, double to, bool includeStart,
                     std::vector<EventCrossing>& out) const;
};

// Reads a clip from its file's content. False with a one-line `error` naming the file, the
// curve or event and the field.
bool ReadClip(const Value& v, const std::string& defaultName, const std::string& file,
              AnimationClip& out, std::string* error);
// Reads "clips/<path>.json" through the content library; a file made from another clip
// ("from", ClipDerive.h) is read with its source.
bool LoadClip(ContentLibrary& lib, const std::string& path, AnimationClip& out, std::string* error);

// "once", "loop", "pingPong", "clampForever"; false for anything else.
bool ReadWrapMode(const Value& v, WrapMode& out);
inline constexpr const char* kWrapModeNames =
    "\"once\", \"loop\", \"pingPong\" or \"clampForever\"";
// Whether a property holds a flag rather than a number.
bool IsBoolProperty(AnimProperty p);
// The property's name in clip files ("position.x").
const char* PropertyName(AnimProperty p);

}  // namespace kp
