#pragma once
// How a content value becomes a field of a component and back. Each Read returns an error text,
// empty on success, and leaves the field unchanged on failure; Write gives the value that Read
// takes back (a reference names its object by path and carries the object itself).

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ptr.h"
#include "platform/engine/Value.h"

namespace kp {

class Component;

// Finds the object a reference path names, relative to the file being loaded.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  // The object a reference value names; null with an error text when it names nothing.
  virtual Object* Resolve(const Value& ref, std::string& error) const = 0;
};

// The path of a stored template, "Bullets/BulletPool3".
struct TemplateRef {
  std::string path;
  bool Empty() const { return path.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

namespace codec {
std::string Expected(const char* what, const Value& v);
// Whether `n` is finite and within the range of a float, as every number field is stored.
bool FitsFloat(double n);
inline constexpr const char* kFloatRange = "a number from -3.4e38 to 3.4e38";
// "a whole number from -2147483648 to 2147483647".
std::string WholeRange(long long lo, unsigned long long hi);
std::string ReadColor(const Value& v, Color& out);
std::string ReadFloats(const Value& v, float* out, int minCount, int maxCount, const char* what);
std::string ReadObjectRef(const Value& v, const RefResolver& r, Object*& out);
Value WriteColor(const Color& c);
Value WriteFloats(const float* f, int count);
// A reference to `o` (null: Null), to its component `component` when not empty.
Value WriteObjectRef(Object* o, const std::string& component);
}  // namespace codec

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static std::string Read(const Value& v, const RefResolver&, bool& out) {
    if (v.kind == Value::Kind::Bool) return out = v.boolean, "";
    if (v.kind == Value::Kind::Number && (v.number == 0 || v.number == 1))
      return out = v.number != 0, "";
    return codec::Expected("true or false", v);
  }
  static Value Write(bool b) { return Value::Bool(b); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static std::string Read(const Value& v, const RefResolver&, T& out) {
    if (v.kind != Value::Kind::Number || v.number != std::floor(v.number))
      return codec::Expected("a whole number", v);
    // Every whole number below 2^digits (and from -2^digits for a signed type) fits.
    const double above = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double from = std::is_signed_v<T> ? -above : 0.0;
    if (!(v.number >= from && v.number < above))
      return codec::Expected(
          codec::WholeRange(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()).c_str(),
          v);
    out = static_cast<T>(v.number);
    return "";
  }
  static Value Write(T n) { return Value::Number(static_cast<double>(n)); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static std::string Read(const Value& v, const RefResolver& r, T& out) {
    std::underlying_type_t<T> n{};
    std::string e = FieldCodec<std::underlying_type_t<T>>::Read(v, r, n);
    if (e.empty()) out = static_cast<T>(n);
    return e;
  }
  static Value Write(T e) { return Value::Number(static_cast<double>(e)); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static std::string Read(const Value& v, const RefResolver&, T& out) {
    if (v.kind != Value::Kind::Number) return codec::Expected("a number", v);
    if (!codec::FitsFloat(v.number)) return codec::Expected(codec::kFloatRange, v);
    out = static_cast<T>(v.number);
    return "";
  }
  static Value Write(T f) { return Value::Number(static_cast<double>(f)); }
};

template <>
struct FieldCodec<std::string> {
  static std::string Read(const Value& v, const RefResolver&, std::string& out) {
    // A whole number is taken as its digits: a repeat's number becomes a button's argument.
    if (v.kind == Value::Kind::Number && v.number == std::floor(v.number) &&
        std::fabs(v.number) < 1e15) {
      out = std::to_string(static_cast<long long>(v.number));
      return "";
    }
    if (v.kind != Value::Kind::String) return codec::Expected("a text", v);
    out = v.text;
    return "";
  }
  static Value Write(const std::string& t) { return Value::String(t); }
};

template <>
struct FieldCodec<TemplateRef> {
  static std::string Read(const Value& v, const RefResolver&, TemplateRef& out) {
    if (v.kind == Value::Kind::Null) return out.path.clear(), "";
    if (v.kind != Value::Kind::String) return codec::Expected("a template path", v);
    out.path = v.text;
    return "";
  }
  static Value Write(const TemplateRef& t) { return t.Empty() ? Value{} : Value::String(t.path); }
};

template <>
struct FieldCodec<Vec2> {
  static std::string Read(const Value& v, const RefResolver&, Vec2& out) {
    float f[2] = {0, 0};
    std::string e = codec::ReadFloats(v, f, 2, 2, "[x, y]");
    if (e.empty()) out = {f[0], f[1]};
    return e;
  }
  static Value Write(const Vec2& v) {
    const float f[2] = {v.x, v.y};
    return codec::WriteFloats(f, 2);
  }
};

template <>
struct FieldCodec<Vec3> {
  static std::string Read(const Value& v, const RefResolver&, Vec3& out) {
    float f[3] = {0, 0, 0};
    std::string e = codec::ReadFloats(v, f, 2, 3, "[x, y, z]");
    if (e.empty()) out = {f[0], f[1], f[2]};
    return e;
  }
  static Value Write(const Vec3& v) {
    const float f[3] = {v.x, v.y, v.z};
    return codec::WriteFloats(f, 3);
  }
};

template <>
struct FieldCodec<Color> {
  static std::string Read(const Value& v, const RefResolver&, Color& out) {
    return codec::ReadColor(v, out);
  }
  static Value Write(const Color& c) { return codec::WriteColor(c); }
};

template <>
struct FieldCodec<Ptr<Object>> {
  static std::string Read(const Value& v, const RefResolver& r, Ptr<Object>& out) {
    Object* o = nullptr;
    std::string e = codec::ReadObjectRef(v, r, o);
    if (e.empty()) out = o;
    return e;
  }
  static Value Write(const Ptr<Object>& p) { return codec::WriteObjectRef(p.Get(), {}); }
};

template <class T>
struct FieldCodec<Ptr<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::string Read(const Value& v, const RefResolver& r, Ptr<T>& out) {
    Object* o = nullptr;
    std::string e = codec::ReadObjectRef(v, r, o);
    if (!e.empty()) return e;
    if (!o) return out = nullptr, "";
    T* c = o->Get<T>();
    if (!c) return "object \"" + o->Path() + "\" has no " + T::StaticType().name;
    out = c;
    return "";
  }
  static Value Write(const Ptr<T>& p) {
    return p ? codec::WriteObjectRef(p->GetObject(), p->Type().name) : Value{};
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string Read(const Value& v, const RefResolver& r, std::vector<T>& out) {
    if (v.kind != Value::Kind::Array) return codec::Expected("a list", v);
    std::vector<T> items(v.items.size());
    for (size_t i = 0; i < v.items.size(); ++i) {
      std::string e = FieldCodec<T>::Read(v.items[i], r, items[i]);
      if (!e.empty()) return "item " + std::to_string(i) + ": " + e;
    }
    out = std::move(items);
    return "";
  }
  static Value Write(const std::vector<T>& list) {
    Value v;
    v.kind = Value::Kind::Array;
    v.items.reserve(list.size());
    for (const auto& item : list) v.items.push_back(FieldCodec<T>::Write(item));
    return v;
  }
};

}  // namespace kp
