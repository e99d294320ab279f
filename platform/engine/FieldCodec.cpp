/*
 * Converts between content values and the floats, colours and object references that component
 * fields hold. ReadColor hands the array form to ReadFloats, and a value of the wrong kind or
 * shape is reported through Expected. The writers build kinds the readers accept: arrays of
 * numbers for floats and colours, a Ref or a Null for objects.
 */
#include "platform/engine/FieldCodec.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace kp::codec {

std::string Expected(const char* what, const Value& v) {
  return std::string("expected ") + what + ", got " + v.Describe();
}

// Checked before narrowing, because casting a double beyond a float's range is undefined
// behaviour.
bool FitsFloat(double n) {
  return std::isfinite(n) && std::fabs(n) <= std::numeric_limits<float>::max();
}

std::string WholeRange(long long lo, unsigned long long hi) {
  return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
}

// `out` needs room for maxCount floats. Entries past the given items keep what the caller put
// there: a colour of three numbers keeps alpha 1.
std::string ReadFloats(const Value& v, float* out, int minCount, int maxCount, const char* what) {
  if (v.kind != Value::Kind::Array || static_cast<int>(v.items.size()) < minCount ||
      static_cast<int>(v.items.size()) > maxCount)
    return Expected(what, v);
  for (size_t i = 0; i < v.items.size(); ++i) {
    if (v.items[i].kind != Value::Kind::Number) return Expected(what, v);
    if (!FitsFloat(v.items[i].number))
      return "item " + std::to_string(i) + ": " + Expected(kFloatRange, v.items[i]);
  }
  // Stored in a second pass, so [1, "a"] fails with `out` untouched.
  for (size_t i = 0; i < v.items.size(); ++i) out[i] = static_cast<float>(v.items[i].number);
  return "";
}

static bool HexByte(const std::string& s, size_t at, float& out) {
  if (at + 2 > s.size()) return false;
  char buf[3] = {s[at], s[at + 1], 0};
  char* end = nullptr;
  long n = std::strtol(buf, &end, 16);
  if (end != buf + 2) return false;
  // "80" is 128 and becomes about 0.502; "ff" becomes exactly 1.
  out = static_cast<float>(n) / 255.0f;
  return true;
}

std::string ReadColor(const Value& v, Color& out) {
  if (v.kind == Value::Kind::String) {
    const std::string& s = v.text;
    Color c;
    if (s.size() != 7 && s.size() != 9) return Expected("a colour \"#rrggbb\" or \"#rrggbbaa\"", v);
    if (s[0] != '#' || !HexByte(s, 1, c.r) || !HexByte(s, 3, c.g) || !HexByte(s, 5, c.b) ||
        (s.size() == 9 && !HexByte(s, 7, c.a)))
      return Expected("a colour \"#rrggbb\" or \"#rrggbbaa\"", v);
    // Copied only once every pair has parsed, so a bad last pair cannot leave `out` half changed.
    out = c;
    return "";
  }
  float f[4] = {1, 1, 1, 1};
  std::string e = ReadFloats(v, f, 3, 4, "a colour [r, g, b, a] or \"#rrggbb\"");
  if (e.empty()) out = {f[0], f[1], f[2], f[3]};
  return e;
}

std::string ReadObjectRef(const Value& v, const RefResolver& r, Object*& out) {
  if (v.kind == Value::Kind::Null) return out = nullptr, "";
  if (v.kind != Value::Kind::Ref) return Expected("a reference {\"ref\": \"Path/To/Object\"}", v);
  std::string error;
  // A failed look-up sets `out` to null, so the Ptr codecs pass a local and assign the field only
  // on success.
  out = r.Resolve(v, error);
  return out ? "" : error;
}

Value WriteFloats(const float* f, int count) {
  Value v;
  v.kind = Value::Kind::Array;
  for (int i = 0; i < count; ++i) v.items.push_back(Value::Number(static_cast<double>(f[i])));
  return v;
}

Value WriteColor(const Color& c) {
  const float f[4] = {c.r, c.g, c.b, c.a};
  return WriteFloats(f, 4);
}

Value WriteObjectRef(Object* o, const std::string& component) {
  Value v;
  if (!o) return v;
  v.kind = Value::Kind::Ref;
  v.text = o->Path();
  v.component = component;
  v.object = o;
  return v;
}

}  // namespace kp::codec
