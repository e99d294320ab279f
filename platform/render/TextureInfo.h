#pragma once
// Sizes of the art, known without a renderer (read from the PNG headers), so that layout and
// visibility work headless too.

#include <string>

#include "platform/engine/Design.h"
#include "platform/engine/Math.h"

namespace kp {

// A PNG covers its pixel size / kPixelsPerUnit world units (Design.h).
// Pixel size of "art/<name>.png"; (0,0) when missing (logged once).
Vec2 TextureSize(const std::string& name);

}  // namespace kp
