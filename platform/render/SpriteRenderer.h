#pragma once
// A sprite: an image from the art folder drawn at the object's transform. Its world size is
// the image's pixel size at 30 pixels of its PNG per unit unless `size` is set; the pivot is the
// image centre unless `pivot` says otherwise ((0,0) bottom left, (1,1) top right).

#include <string>

#include "platform/render/Renderer.h"

namespace kp {

class SpriteRenderer : public Renderer {
  KP_COMPONENT(SpriteRenderer)
  std::string sprite;  // "plane/plane_body": art/plane/plane_body.png
  Color color;
  Vec2 size;  // world units; (0,0): from the image
  Vec2 pivot{0.5f, 0.5f};
  bool flipX = false, flipY = false;
  // Repeats the image over `size` (scrolling backdrops); with material.mainTextureOffset.
  bool tiled = false;

  bool WorldBounds(Rect& out) const override;
  DrawKind Kind() const override { return DrawKind::Sprite; }
  // The size drawn, in world units before the transform's scale.
  Vec2 DrawSize() const;
  // The image's pixel size, read once per sprite name.
  Vec2 ImageSize() const;

 private:
  mutable size_t sizeOf_ = 0;  // hash of the sprite `imageSize_` was read for (no copy to make)
  mutable Vec2 imageSize_;
  mutable bool sizeKnown_ = false;
};

}  // namespace kp
