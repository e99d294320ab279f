#pragma once
// How a renderer's texture is drawn: the shader name picks the blend, the offset scrolls it, and
// named float parameters ("_StartSeed") carry values for shader-driven effects.
//
// Every renderer owns its material by value: changing one renderer's material never changes
// another's, and a copy of an object (from a template or a live object) starts with a copy of
// the original's material, parameters included. No material is shared between renderers. The
// renderer reads the shader, offset and scale; the float parameters are kept for the code and
// content that set them (the drawing does not use them yet).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Math.h"

namespace kp {

// Named floats, in the order they were first set.
struct MaterialFloats {
  std::vector<std::pair<std::string, float>> entries;

  const float* Find(std::string_view name) const;
  void Set(std::string_view name, float value);
  bool operator==(const MaterialFloats&) const = default;
};

struct Material {
  std::string shader = "Sprites/Default";  // "Particles/Additive" draws additively
  Vec2 mainTextureOffset;                  // "_MainTex" offset, in texture repeats
  Vec2 mainTextureScale{1, 1};
  MaterialFloats floats;

  bool Additive() const { return shader == "Particles/Additive"; }
  Vec2 GetTextureOffset(const std::string& /*name "_MainTex"*/) const { return mainTextureOffset; }
  void SetTextureOffset(const std::string& /*name*/, Vec2 o) { mainTextureOffset = o; }

  void SetFloat(std::string_view name, float value) { floats.Set(name, value); }
  // 0 for a parameter that was never set.
  float GetFloat(std::string_view name) const {
    const float* f = floats.Find(name);
    return f ? *f : 0.0f;
  }
  bool HasFloat(std::string_view name) const { return floats.Find(name) != nullptr; }
};

// In content: "floats": {"_StartSeed": 12.5}. Each named value is set; others are kept.
template <>
struct FieldCodec<MaterialFloats> {
  static std::string Read(const Value& v, const RefResolver&, MaterialFloats& out) {
    if (v.kind != Value::Kind::Map) return codec::Expected("a map of names to numbers", v);
    for (auto& [name, item] : v.entries)
      if (item.kind != Value::Kind::Number) return name + ": " + codec::Expected("a number", item);
    for (auto& [name, item] : v.entries) out.Set(name, static_cast<float>(item.number));
    return "";
  }
  static Value Write(const MaterialFloats& f) {
    Value v;
    v.kind = Value::Kind::Map;
    for (auto& [name, number] : f.entries) v.entries.emplace_back(name, Value::Number(number));
    return v;
  }
};

}  // namespace kp
