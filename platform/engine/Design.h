#pragma once
// The design of the game's screen, kept in this one place: the portrait window the interface is
// laid out for, how many of its pixels a world unit covers, and the font faces that texts name.
// The window, the renderer, the interface layout and the art pipeline (cmake/Art.cmake reads the
// two art scales below from this file) all take them from here.

#include <string_view>

namespace kp {

// The design screen, in pixels: 9:16 portrait. Canvases lay out in these pixels; a window of
// another shape shows the same picture letterboxed.
inline constexpr int kDesignWidth = 540;
inline constexpr int kDesignHeight = 960;
inline constexpr float kDesignAspect =
    static_cast<float>(kDesignWidth) / static_cast<float>(kDesignHeight);

// Design pixels per world unit with the main camera at its default half height. The art's PNGs
// are rasterised at this scale, so the renderer copies sprites without scaling them; a world
// text of font size kPixelsPerUnit is one world unit tall.
inline constexpr float kPixelsPerUnit = 30.0f;
// The SVG sources of the art are drawn at this many pixels per world unit.
inline constexpr float kArtSourcePixelsPerUnit = 60.0f;
// Half the height of the view in world units: 16, the main camera's default.
inline constexpr float kDesignHalfHeight = static_cast<float>(kDesignHeight) / (2 * kPixelsPerUnit);

// The font faces texts may name, and their files (Debian's fonts-dosis, fonts-league-spartan and
// fonts-dejavu-core).
struct FontFace {
  const char* name;
  const char* file;
};
inline constexpr FontFace kFontFaces[] = {
    {"Dosis-ExtraBold", "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf"},
    {"Dosis-Bold", "/usr/share/fonts/opentype/dosis/Dosis-Bold.otf"},
    {"LeagueSpartan-Black", "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf"},
    {"DejaVuSans-Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
};
inline constexpr const char* kDefaultFont = "Dosis-ExtraBold";

// The file of a face by name; the default face's file for a name not in the list.
constexpr const char* FontFile(std::string_view name) {
  for (const FontFace& f : kFontFaces)
    if (name == f.name) return f.file;
  return kFontFaces[0].file;
}

}  // namespace kp
