// The design screen's facts that the build and the machine must agree with: the font files and
// the scale the art is rasterised at.
#include "platform/engine/Design.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/TextureInfo.h"

namespace kp {
namespace {

TEST(Design, EveryFontFaceOpens) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  for (const FontFace& f : kFontFaces) {
    SCOPED_TRACE(f.name);
    EXPECT_STREQ(FontFile(f.name), f.file);
    TTF_Font* font = TTF_OpenFont(f.file, 30);
    EXPECT_NE(font, nullptr) << TTF_GetError();
    if (font) TTF_CloseFont(font);
  }
  EXPECT_STREQ(FontFile("NoSuchFace"), FontFile(kDefaultFont)) << "an unknown face falls back";
  TTF_Quit();
}

TEST(Design, ArtIsRasterisedAtTheDesignScale) {
  // The showcase tile's SVG is 200 x 200 source pixels.
  Engine engine;
  Vec2 px = TextureSize("ui/showcase_tile");
  float expect = 200 * kPixelsPerUnit / kArtSourcePixelsPerUnit;
  EXPECT_EQ(px.x, expect);
  EXPECT_EQ(px.y, expect);
  EXPECT_EQ(kDesignHalfHeight * 2 * kPixelsPerUnit, static_cast<float>(kDesignHeight))
      << "the main camera's default view spans the design height";
}

}  // namespace
}  // namespace kp
