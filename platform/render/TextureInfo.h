#pragma once
// Sizes of the art, known without a renderer (read from the PNG headers), so that layout and
// visibility work headless too.

#include <string>

#include "platform/engine/Math.h"

namespace kp {

inline constexpr float kPixelsPerUnit = 60.0f;

// Pixel size of "art/<name>.png"; (0,0) when missing (logged once).
Vec2 TextureSize(const std::string& name);

}  // namespace kp
