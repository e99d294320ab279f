#pragma once
// How a renderer's texture is drawn: the shader name picks the blend, the offset scrolls it.

#include <string>

#include "platform/engine/Math.h"

namespace kp {

struct Material {
  std::string shader = "Sprites/Default";  // "Particles/Additive" draws additively
  Vec2 mainTextureOffset;                  // "_MainTex" offset, in texture repeats
  Vec2 mainTextureScale{1, 1};
  bool Additive() const { return shader == "Particles/Additive"; }
  Vec2 GetTextureOffset(const std::string& /*name "_MainTex"*/) const { return mainTextureOffset; }
  void SetTextureOffset(const std::string& /*name*/, Vec2 o) { mainTextureOffset = o; }
};

}  // namespace kp
