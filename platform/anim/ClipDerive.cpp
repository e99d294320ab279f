/*
 * Turns a source clip that is already read into a variant of itself by rewriting it in place. The
 * fields of the derivation are checked before the first curve is touched, then one pass over the
 * keys applies mirror, offset and delay together. The range check needs the finished numbers and
 * so comes last: after a false result the clip may be half changed and must not be played.
 */
#include "platform/anim/ClipDerive.h"

#include <cmath>

#include "platform/anim/DataErrors.h"
#include "platform/engine/FieldCodec.h"

namespace kp {

bool IsDerivedClip(const Value& v) { return v.kind == Value::Kind::Map && v.Find("from"); }

bool ApplyClipDerivation(const Value& v, const std::string& file, AnimationClip& clip,
                         std::string* error) {
  DataErrors r(file, error);
  if (!r.OnlyKnown(v, "", {"from", "name", "mirrorX", "offset", "delay", "wrap", "comment"}))
    return false;
  clip.file = file;
  if (!r.OptionalText(v, "", "name", clip.name)) return false;
  bool mirror = false;
  if (const Value* m = v.Find("mirrorX")) {
    if (m->kind != Value::Kind::Bool)
      return r.Fail("", "mirrorX", codec::Expected("true or false", *m));
    mirror = m->boolean;
  }
  float offset[2] = {0, 0};
  if (const Value* o = v.Find("offset")) {
    if (o->kind != Value::Kind::Array || o->items.size() != 2)
      return r.Fail("", "offset", codec::Expected("[dx, dy]", *o));
    for (int i = 0; i < 2; ++i)
      if (!r.Number(o->items[static_cast<size_t>(i)], "", "offset", offset[i])) return false;
  }
  float delay = 0;
  if (const Value* d = v.Find("delay")) {
    if (!r.Number(*d, "", "delay", delay)) return false;
    if (delay < 0) return r.Fail("", "delay", codec::Expected("0 or more seconds", *d));
  }
  if (const Value* w = v.Find("wrap"); w && !ReadWrapMode(*w, clip.wrap))
    return r.Fail("", "wrap", codec::Expected(kWrapModeNames, *w));
  for (AnimCurve& c : clip.curves) {
    bool x = c.property == AnimProperty::PositionX;
    bool turn = c.property == AnimProperty::RotationY || c.property == AnimProperty::RotationZ;
    // Mirroring reaches the curves of all paths, while the offset below is only for the animated
    // object itself, whose path is empty.
    float sign = mirror && (x || turn) ? -1.0f : 1.0f;
    float add = 0;
    if (c.path.empty() && x) add = offset[0];
    if (c.path.empty() && c.property == AnimProperty::PositionY) add = offset[1];
    for (AnimKey& k : c.keys) {
      // Mirror first, then offset: x 3 mirrored with dx 2 gives 3 * -1 + 2 = -1. The tangents take
      // only the sign, since moving a curve does not change its slope.
      k.value = k.value * sign + add;
      k.inTangent *= sign;
      k.outTangent *= sign;
      k.time += delay;
    }
  }
  for (AnimEvent& e : clip.events) e.time += delay;
  clip.length += delay;
  // Offsets and delays near the ends of a float's range would leave numbers no player can use.
  if (!std::isfinite(clip.length))
    return r.Fail("", "delay", "makes the clip longer than a number of seconds can hold");
  // Two finite numbers can still add up to infinity, such as 3e38 + 3e38.
  for (const AnimCurve& c : clip.curves)
    for (const AnimKey& k : c.keys)
      if (!std::isfinite(k.value) || !std::isfinite(k.time))
        return r.Fail("", "offset", "moves a key beyond the range of a number");
  return true;
}

}  // namespace kp
