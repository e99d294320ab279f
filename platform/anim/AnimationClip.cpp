/*
 * Turns clip JSON into an AnimationClip and does the maths playback needs: a curve's value at a
 * time, and the events a step passes. LoadClip reads the file, follows a "from" chain to its
 * source first if there is one, and gives plain clips to ReadClip, which fills a local clip
 * through ClipReader and hands it out only when everything was valid. The reader refuses empty
 * curves, negative times and keys out of order, and the maths relies on that. Play time comes in
 * unwrapped: WrapTime folds it into the clip, while EventsCrossed needs it unfolded to tell one
 * repeat from the next.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/ClipDerive.h"
#include "platform/anim/DataErrors.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/FieldCodec.h"

namespace kp {

namespace {

constexpr int kMaxCrossingsPerStep = 1024;  // a runaway step over a tiny looping clip stops here

struct NamedProperty {
  const char* name;
  AnimProperty property;
};

// PropertyName takes the first match, so "color.a" has to stay ahead of its alias "alpha" to
// remain the name given for ColorA. Reading accepts both.
constexpr NamedProperty kProperties[] = {
    {"position.x", AnimProperty::PositionX},
    {"position.y", AnimProperty::PositionY},
    {"position.z", AnimProperty::PositionZ},
    {"rotation.x", AnimProperty::RotationX},
    {"rotation.y", AnimProperty::RotationY},
    {"rotation.z", AnimProperty::RotationZ},
    {"scale.x", AnimProperty::ScaleX},
    {"scale.y", AnimProperty::ScaleY},
    {"scale.z", AnimProperty::ScaleZ},
    {"color.r", AnimProperty::ColorR},
    {"color.g", AnimProperty::ColorG},
    {"color.b", AnimProperty::ColorB},
    {"color.a", AnimProperty::ColorA},
    {"alpha", AnimProperty::ColorA},
    {"active", AnimProperty::Active},
    {"rendererEnabled", AnimProperty::RendererEnabled},
    {"fillAmount", AnimProperty::FillAmount},
    {"anchoredPosition.x", AnimProperty::AnchoredX},
    {"anchoredPosition.y", AnimProperty::AnchoredY},
    {"groupAlpha", AnimProperty::GroupAlpha},
};

// Leaves `out` untouched on failure, so a caller's default survives.
bool ParseInterp(const Value& v, Interp& out) {
  if (v.kind != Value::Kind::String) return false;
  if (v.text == "linear") return out = Interp::Linear, true;
  if (v.text == "step") return out = Interp::Step, true;
  if (v.text == "smooth") return out = Interp::Smooth, true;
  return false;
}

constexpr const char* kInterpNames = "\"linear\", \"step\" or \"smooth\"";

// Each Read method checks one item and returns false at its first problem, with `where` and the
// field placing the message. One result travels outside the parameters: ReadKey leaves in
// hasTangents_ whether the key just read gave tangents, and ReadCurve has to pick it up before
// reading the next key.
class ClipReader : public DataErrors {
 public:
  using DataErrors::DataErrors;

  // The list forms have no place for an interpolation and take the curve's; an object may override
  // it for the segment that starts at its key.
  bool ReadKey(const Value& v, const std::string& where, size_t index, Interp curveInterp,
               AnimKey& key) {
    std::string field = "keys";
    std::string item = "item " + std::to_string(index) + ": ";
    key.interp = curveInterp;
    if (v.kind == Value::Kind::Array) {
      if (v.items.size() != 2 && v.items.size() != 4)
        return Fail(where, field,
                    item + codec::Expected("[time, value] or [time, value, in, out]", v));
      float f[4] = {0, 0, 0, 0};
      for (size_t i = 0; i < v.items.size(); ++i) {
        if (v.items[i].kind != Value::Kind::Number)
          return Fail(where, field, item + codec::Expected("numbers", v.items[i]));
        // Checked before the cast, because converting a double outside float's range is undefined.
        if (!codec::FitsFloat(v.items[i].number))
          return Fail(where, field, item + codec::Expected(codec::kFloatRange, v.items[i]));
        f[i] = static_cast<float>(v.items[i].number);
      }
      key.time = f[0], key.value = f[1], key.inTangent = f[2], key.outTangent = f[3];
      hasTangents_ = v.items.size() == 4;
      return true;
    }
    if (v.kind != Value::Kind::Map)
      return Fail(where, field,
                  item + codec::Expected("[time, value] or {\"time\", \"value\"}", v));
    for (auto& [k, x] : v.entries) {
      float* target = nullptr;
      if (k == "time")
        target = &key.time;
      else if (k == "value")
        target = &key.value;
      else if (k == "in")
        target = &key.inTangent;
      else if (k == "out")
        target = &key.outTangent;
      if (target) {
        if (x.kind != Value::Kind::Number || !codec::FitsFloat(x.number))
          return Fail(where, field,
                      item + "\"" + k + "\": " +
                          codec::Expected(
                              x.kind == Value::Kind::Number ? codec::kFloatRange : "a number", x));
        *target = static_cast<float>(x.number);
      } else if (k == "interp") {
        if (!ParseInterp(x, key.interp))
          return Fail(where, field, item + "\"interp\": " + codec::Expected(kInterpNames, x));
      } else {
        return Fail(where, field, item + "\"" + k + "\": unknown field");
      }
    }
    if (!v.Find("time") || !v.Find("value"))
      return Fail(where, field, item + "a key needs \"time\" and \"value\"");
    // Either tangent marks the key as given: with only "in" set, the out tangent stays 0 and
    // ReadCurve does not replace it by a slope.
    hasTangents_ = v.Find("in") || v.Find("out");
    return true;
  }

  // Expects `out` without keys: the order check compares with out.keys.back(), and `given` shares
  // its indices with out.keys.
  bool ReadCurve(const Value& v, size_t index, AnimCurve& out) {
    std::string where = "curve " + std::to_string(index);
    if (v.kind != Value::Kind::Map) return Fail(where, "", codec::Expected("an object", v));
    if (!OnlyKnown(v, where, {"path", "property", "interp", "keys"})) return false;
    const Value* path = v.Find("path");
    if (path && path->kind != Value::Kind::String)
      return Fail(where, "path", codec::Expected("a relative object path", *path));
    if (path) out.path = path->text;
    const Value* prop = v.Find("property");
    if (!prop) return Fail(where, "property", "missing");
    bool found = false;
    if (prop->kind == Value::Kind::String)
      for (auto& p : kProperties)
        if (prop->text == p.name) out.property = p.property, found = true;
    if (!found)
      return Fail(where, "property",
                  codec::Expected("an animatable property (see AnimationClip.h)", *prop));
    where += " \"" + (out.path.empty() ? std::string() : out.path + " ") + prop->text + "\"";
    // Flags turn true at 0.5, so a linear ramp from 0 to 1 would switch halfway between its keys;
    // stepping switches at the key itself. An explicit "interp" still wins.
    Interp interp = IsBoolProperty(out.property) ? Interp::Step : Interp::Linear;
    if (const Value* i = v.Find("interp"); i && !ParseInterp(*i, interp))
      return Fail(where, "interp", codec::Expected(kInterpNames, *i));
    const Value* keys = v.Find("keys");
    if (!keys || keys->kind != Value::Kind::Array || keys->items.empty())
      return Fail(where, "keys",
                  keys ? codec::Expected("a list of at least one key", *keys) : "missing");
    // A slope needs the following key as well, so the keys without tangents are only noted here
    // and filled in after the whole list is read.
    std::vector<bool> given(keys->items.size());
    for (size_t i = 0; i < keys->items.size(); ++i) {
      AnimKey k;
      if (!ReadKey(keys->items[i], where, i, interp, k)) return false;
      if (k.time < 0)
        return Fail(
            where, "keys",
            "item " + std::to_string(i) + ": time " + codec::Expected("0 or more", keys->items[i]));
      // Equal times pass, which allows a jump: two keys at time 1 end one segment and start the
      // next with different values.
      if (!out.keys.empty() && k.time < out.keys.back().time)
        return Fail(where, "keys",
                    "item " + std::to_string(i) + ": time comes before the previous key's");
      given[i] = hasTangents_;
      out.keys.push_back(k);
    }
    // Smooth keys without tangents: the slope between the neighbours, flat at both ends.
    auto& ks = out.keys;
    // Keys [0, 0], [1, 2], [2, 6] give the middle one (6 - 0) / (2 - 0) = 3 per second on both
    // sides. Neighbours at one and the same time leave the slope at 0 instead of dividing by zero.
    // Slopes are stored whatever the interpolation, but Evaluate reads them only in smooth
    // segments.
    for (size_t i = 0; i < ks.size(); ++i) {
      if (given[i]) continue;
      float slope = 0;
      if (i > 0 && i + 1 < ks.size() && ks[i + 1].time > ks[i - 1].time)
        slope = (ks[i + 1].value - ks[i - 1].value) / (ks[i + 1].time - ks[i - 1].time);
      ks[i].inTangent = ks[i].outTangent = slope;
    }
    return true;
  }

  bool ReadEvent(const Value& v, size_t index, AnimEvent& out) {
    std::string where = "event " + std::to_string(index);
    if (v.kind != Value::Kind::Map) return Fail(where, "", codec::Expected("an object", v));
    if (!OnlyKnown(v, where, {"time", "call", "int", "float", "string"})) return false;
    const Value* call = v.Find("call");
    if (!call || call->kind != Value::Kind::String || call->text.empty())
      return Fail(where, "call", call ? codec::Expected("an operation name", *call) : "missing");
    out.call = call->text;
    where += " \"" + out.call + "\"";
    const Value* time = v.Find("time");
    if (!time) return Fail(where, "time", "missing");
    if (!Number(*time, where, "time", out.time)) return false;
    if (out.time < 0) return Fail(where, "time", codec::Expected("0 or more", *time));
    // Each argument found below overwrites out.arg, so the count is what turns a second one into
    // an error instead of a silent replacement.
    int args = 0;
    if (const Value* a = v.Find("int")) {
      ++args;
      // 2.5 fails the whole-number test and 3000000000 the range test; the bound keeps the cast to
      // int defined.
      if (a->kind != Value::Kind::Number || a->number != std::floor(a->number) ||
          std::fabs(a->number) > 2e9)
        return Fail(where, "int",
                    codec::Expected(codec::WholeRange(-2000000000, 2000000000).c_str(), *a));
      out.arg = static_cast<int>(a->number);
    }
    if (const Value* a = v.Find("float")) {
      ++args;
      float f = 0;
      if (!Number(*a, where, "float", f)) return false;
      out.arg = f;
    }
    if (const Value* a = v.Find("string")) {
      ++args;
      if (a->kind != Value::Kind::String)
        return Fail(where, "string", codec::Expected("a text", *a));
      out.arg = a->text;
    }
    if (args > 1)
      return Fail(where, "", "an event takes at most one of \"int\", \"float\", \"string\"");
    return true;
  }

 private:
  bool hasTangents_ = false;
};

}  // namespace

bool IsBoolProperty(AnimProperty p) {
  return p == AnimProperty::Active || p == AnimProperty::RendererEnabled;
}

const char* PropertyName(AnimProperty p) {
  for (auto& n : kProperties)
    if (n.property == p) return n.name;
  return "";
}

// Holds the end values outside the keys and interpolates inside one segment otherwise. The two
// early returns also protect the search: past them `time` lies strictly between the first and last
// key times, so both the key found and the one before it exist.
float AnimCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // Written so that a time that is not a number lands on the first key too.
  if (!(time > keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The segment [keys[i], keys[i + 1]) that holds `time`.
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const AnimKey& k) { return t < k.time; });
  // The search stops at the first key later than `time`, so among keys at one time the last starts
  // the segment: with keys at 0, 1, 1 and 2, time 1 gives the third key's value.
  const AnimKey& b = *it;
  const AnimKey& a = *(it - 1);
  float span = b.time - a.time;
  if (a.interp == Interp::Step || span <= 0) return a.value;
  float s = (time - a.time) / span;
  if (a.interp == Interp::Linear) return a.value + (b.value - a.value) * s;
  // Cubic Hermite between the two keys.
  float s2 = s * s, s3 = s2 * s;
  // At s = 0 only h00 is 1 and at s = 1 only h01, the rest being 0, so the curve meets both keys
  // exactly. Tangents are in value per second; multiplying by `span` scales them to a segment that
  // runs from 0 to 1.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float AnimationClip::WrapTime(double time, WrapMode mode) const {
  double len = length;
  // A time that is not a number (a frame time gone wrong) plays the start.
  if (!(len > 0) || std::isnan(time)) return 0;
  switch (mode) {
    case WrapMode::Once:
    case WrapMode::ClampForever:
      return static_cast<float>(std::clamp(time, 0.0, len));
    case WrapMode::Loop: {
      if (std::isinf(time)) return 0;
      // fmod keeps the sign of the time, so negative results move up one period: with length 2,
      // -0.5 becomes 1.5. A time of exactly 2 becomes 0, the start of the next cycle. Infinity is
      // caught above because fmod would return NaN for it.
      double t = std::fmod(time, len);
      if (t < 0) t += len;
      return static_cast<float>(t);
    }
    case WrapMode::PingPong: {
      if (std::isinf(time)) return 0;
      // One period is the way out and back. With length 2, time 3 is on the way back and gives 4 -
      // 3 = 1; time 5 is on the next way out and gives 1 too.
      double t = std::fmod(time, 2 * len);
      if (t < 0) t += 2 * len;
      return static_cast<float>(t <= len ? t : 2 * len - t);
    }
  }
  return 0;
}

// Works out when each event recurs in unwrapped time and keeps the moments inside the step.
// Because the starting point is left out unless `includeStart` is set, two steps that meet at an
// event's time report it once, in the first of them.
void AnimationClip::EventsCrossed(WrapMode mode, double from, double to, bool includeStart,
                                  std::vector<EventCrossing>& out) const {
  out.clear();
  if (events.empty()) return;
  bool forward = to >= from;
  double lo = forward ? from : to, hi = forward ? to : from;
  // Inside [lo, hi], minus the end playback left from (unless this pass starts there).
  auto inside = [&](double at) {
    if (at < lo || at > hi) return false;
    if (!includeStart && at == from) return false;
    return true;
  };
  double len = length;
  // A clip of length 0 has no period to divide by, so its events are tested once, as for a clip
  // that does not repeat.
  bool repeats = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && len > 0;
  for (size_t i = 0; i < events.size(); ++i) {
    double e = events[i].time;
    if (!repeats) {
      if (inside(e)) out.push_back({e, static_cast<int>(i)});
      continue;
    }
    // The event recurs every period; ping-pong meets it once on the way out and once back
    // (only once at the two turning points).
    double period = mode == WrapMode::Loop ? len : 2 * len;
    // With length 2, an event at 0.5 is met at 0.5 and 3.5 in a period of 4. At 0 or 2 both phases
    // would describe the same moments and report them twice, hence the single phase there.
    double phases[2] = {e, 2 * len - e};
    int phaseCount = (mode == WrapMode::PingPong && e > 0 && e < len) ? 2 : 1;
    for (int p = 0; p < phaseCount; ++p) {
      // The first cycle whose event is not before `lo`. For a loop of length 2, an event at 0.5
      // and a step from 1.8 to 4.6, it is ceil(1.3 / 2) = 1: the event is met at 2.5 and 4.5, and
      // 6.5 ends the loop. Backward steps are gathered in this rising order too and turned round
      // by the sort.
      double first = std::ceil((lo - phases[p]) / period);
      // Counted, not stepped by k: far out a double's k + 1 is k again.
      for (int n = 0; n < kMaxCrossingsPerStep; ++n) {
        double at = phases[p] + (first + n) * period;
        if (!(at <= hi)) break;
        // A loop's seam holds both the end of one cycle and the start of the next: a pass that
        // starts on it meets only the start (time 0 forwards, the end backwards).
        bool seamBehind = mode == WrapMode::Loop && at == from && (forward ? e == len : e == 0);
        if (!seamBehind && inside(at)) out.push_back({at, static_cast<int>(i)});
        if (out.size() >= kMaxCrossingsPerStep) break;
      }
    }
    if (out.size() >= kMaxCrossingsPerStep) break;
  }
  // In playing order; on a loop's seam the end of the cycle comes before the next start; events
  // at one time in the order written. (A total order: sorting needs no room of its own, unlike
  // a stable sort, so a frame's events allocate nothing.)
  std::sort(out.begin(), out.end(), [&](const EventCrossing& a, const EventCrossing& b) {
    if (a.at != b.at) return forward ? a.at < b.at : a.at > b.at;
    // Events at 0 and 2 of a loop of length 2 both fall on 2. Forwards the one at 2 closes the
    // cycle and goes first; backwards the one at 0 does.
    float ea = events[static_cast<size_t>(a.event)].time,
          eb = events[static_cast<size_t>(b.event)].time;
    if (ea != eb) return forward ? ea > eb : ea < eb;
    return a.event < b.event;
  });
}

// `out` is assigned only at the very end, so a failed read leaves the caller's clip as it was.
bool ReadClip(const Value& v, const std::string& defaultName, const std::string& file,
              AnimationClip& out, std::string* error) {
  ClipReader r(file, error);
  AnimationClip clip;
  clip.file = file;
  clip.name = defaultName;
  if (v.kind != Value::Kind::Map) return r.Fail("", "", codec::Expected("a clip object", v));
  if (!r.OnlyKnown(v, "", {"name", "length", "wrap", "curves", "events", "comment"})) return false;
  if (const Value* n = v.Find("name")) {
    if (n->kind != Value::Kind::String || n->text.empty())
      return r.Fail("", "name", codec::Expected("a clip name", *n));
    clip.name = n->text;
  }
  if (const Value* w = v.Find("wrap"); w && !ReadWrapMode(*w, clip.wrap))
    return r.Fail("", "wrap", codec::Expected(kWrapModeNames, *w));
  if (const Value* cs = v.Find("curves")) {
    if (cs->kind != Value::Kind::Array) return r.Fail("", "curves", codec::Expected("a list", *cs));
    clip.curves.resize(cs->items.size());
    for (size_t i = 0; i < cs->items.size(); ++i)
      if (!r.ReadCurve(cs->items[i], i, clip.curves[i])) return false;
  }
  if (const Value* es = v.Find("events")) {
    if (es->kind != Value::Kind::Array) return r.Fail("", "events", codec::Expected("a list", *es));
    clip.events.resize(es->items.size());
    for (size_t i = 0; i < es->items.size(); ++i)
      if (!r.ReadEvent(es->items[i], i, clip.events[i])) return false;
    // Stable, so events at one time keep the file's order; EventsCrossed falls back on the index
    // to preserve it.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }
  float last = 0;
  // ReadCurve has refused empty key lists and falling times, so back() exists and is the curve's
  // latest key.
  for (auto& c : clip.curves) last = std::max(last, c.keys.back().time);
  for (auto& e : clip.events) last = std::max(last, e.time);
  clip.length = last;
  if (const Value* l = v.Find("length")) {
    if (!r.Number(*l, "", "length", clip.length)) return false;
    if (clip.length < 0) return r.Fail("", "length", codec::Expected("0 or more", *l));
    // A longer length is fine and holds the last values until the end. The slack forgives rounded
    // numbers: length 0.33333 passes with a key at 0.333333.
    if (clip.length + 1e-5f < last)
      return r.Fail("", "length",
                    "a key or event lies past the clip's end (" + std::to_string(last) + " s)");
  }
  out = std::move(clip);
  return true;
}

bool ReadWrapMode(const Value& v, WrapMode& out) {
  if (v.kind != Value::Kind::String) return false;
  if (v.text == "once") return out = WrapMode::Once, true;
  if (v.text == "loop") return out = WrapMode::Loop, true;
  if (v.text == "pingPong") return out = WrapMode::PingPong, true;
  if (v.text == "clampForever") return out = WrapMode::ClampForever, true;
  return false;
}

namespace {

// The depth test comes after plain clips have returned, so 16 derived clips on top of a plain one
// still load and a 17th fails. This is also what ends the recursion for a clip that leads back to
// itself.
constexpr int kMaxDerivedDepth = 16;

// Reads the source completely, however deep, before applying this file's changes to it, so each
// level works on a finished clip.
bool LoadClipAt(ContentLibrary& lib, const std::string& path, AnimationClip& out,
                std::string* error, int depth) {
  std::string rel = "clips/" + path + ".json";
  const Value* v = lib.Data(rel, error);
  if (!v) return false;
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string file = lib.DisplayName(rel);
  if (!IsDerivedClip(*v)) return ReadClip(*v, name, file, out, error);
  // The dereference depends on IsDerivedClip being true only when "from" is present.
  const Value& from = *v->Find("from");
  DataErrors r(file, error);
  if (from.kind != Value::Kind::String || from.text.empty())
    return r.Fail("", "from", codec::Expected("a clip path", from));
  if (depth >= kMaxDerivedDepth)
    return r.Fail("", "from",
                  "clips made from clips nest deeper than 16 (a clip made from itself?)");
  AnimationClip source;
  std::string inner;
  // The source's error is collected apart and prefixed with its path, so the message leads from
  // the requested clip down to the one that failed.
  if (!LoadClipAt(lib, from.text, source, &inner, depth + 1))
    return r.Fail("", "from", "\"" + from.text + "\": " + inner);
  // The source arrives with its own name; a derived clip goes by its own file's last path step
  // instead.
  source.name = name;
  if (!ApplyClipDerivation(*v, file, source, error)) return false;
  out = std::move(source);
  return true;
}

}  // namespace

bool LoadClip(ContentLibrary& lib, const std::string& path, AnimationClip& out,
              std::string* error) {
  return LoadClipAt(lib, path, out, error, 0);
}

}  // namespace kp
