#pragma once
// Sizes of the art, known without a renderer (read from the PNG headers), so that layout and
// visibility work headless too.

#include <string>

#include "platform/engine/Math.h"

namespace kp {

// Pixels of a rasterised PNG per world unit (the SVGs are authored at twice that).
inline constexpr float kPixelsPerUnit = 30.0f;

// Pixel size of "art/<name>.png"; (0,0) when missing (logged once).
Vec2 TextureSize(const std::string& name);

}  // namespace kp
