/*
 * Draws each frame through an SDL_Renderer, either a window's or a software one on an off-screen
 * surface. AfterLateUpdate() settles which world renderers the main camera sees and tells their
 * components; Render() calls DrawNow(), which draws the plain cameras, the canvases and the
 * overlay cameras in that order. Impl keeps what outlasts a frame (images, tinted and turned
 * copies, fonts, text textures) beside scratch lists and the current camera mapping. Accelerated
 * renderers gather world quads into batches, while the software renderer copies ready-made
 * pictures where it can. World drawing needs the camera mapping set first, and Use() called before
 * Quad().
 */
#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Design.h"
#include "platform/engine/Log.h"
#include "platform/engine/LookupLog.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RichText.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "platform/render/TextureInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

namespace kp {

namespace {

constexpr float kW = static_cast<float>(kDesignWidth), kH = static_cast<float>(kDesignHeight);

SDL_Color ToSdl(Color c, float alphaMul = 1) {
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a * alphaMul)};
}

// The sort keys are copied out of the renderer once per camera, so comparing two items does not
// compute a world position again.
struct DrawItem {
  Renderer* renderer;
  float z;
  int order;
  long index;
};

}  // namespace

// Owns the SDL objects made here. The native renderer is the exception: it is borrowed and must
// outlive this object, whose textures belong to it.
struct RenderSystem::Impl {
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // headless target
  bool ownsRenderer = false;
  // A null entry records an image that failed to load, so the disk is tried and the warning logged
  // once per name.
  std::map<std::string, SDL_Texture*> textures;
  bool software = false;
  static constexpr size_t kMaxTintsPerImage = 8;
  // Filled by Texture() in software mode and kept until destruction, which is what lets TurnKey
  // use a surface's address as the identity of an image. An entry may be null when the conversion
  // failed.
  std::map<std::string, SDL_Surface*> images;  // software renderer: the pixels of each image
  // For each image name, pairs of packed RGBA tint and baked copy; a short list searched from the
  // front.
  std::map<std::string, std::vector<std::pair<Uint32, SDL_Texture*>>> tinted;
  // Tint and whole-degree angle are part of the key because both are baked into the pixels. Scale
  // is not: DrawTurned() applies it while copying.
  struct TurnKey {
    const SDL_Surface* image;
    Uint32 tint;
    int angle;
    bool operator<(const TurnKey& o) const {
      return std::tie(image, tint, angle) < std::tie(o.image, o.tint, o.angle);
    }
  };
  // The size is that of the turned picture with its margin, so it is larger than the image it came
  // from.
  struct TurnedCopy {
    SDL_Texture* texture;
    int w, h;
  };
  // On reaching this number the whole cache is dropped, not just the oldest entries.
  static constexpr size_t kMaxTurnedCopies = 4096;
  std::map<TurnKey, TurnedCopy> turned;
  std::map<std::string, bool> missing;
  // Keyed by name and clamped pixel size. Null marks a font that could not be opened, so it is not
  // tried again.
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  // lastUsed is the value of `frame` at the latest lookup; ForgetOldTexts() measures age from it.
  struct TextTex {
    SDL_Texture* tex;
    int w, h;
    long lastUsed;
  };
  // Being a map, it keeps its entries in place while others are added, so DrawTextRuns() can hold
  // the glyph entry while it asks for the outline's.
  std::map<std::string, TextTex> texts;
  // Counts drawn frames, not engine updates: DrawNow() alone advances it.
  long frame = 0;
  uint64_t serial = 0;  // tells this renderer's text layouts from another's
  // Lists of the frame, kept to reuse their room.
  std::vector<Camera*> cams;
  std::vector<DrawItem> items;
  // Visibility changes are gathered first and reported afterwards, so that no component code runs
  // while the registry is being walked.
  struct Change {
    Renderer* renderer;
    bool visible;
  };
  std::vector<Change> changes;
  std::vector<Canvas*> canvasOrder;
  struct InterfaceItem {
    UIGraphic* graphic;
    int rank;
    long order;
  };
  std::vector<InterfaceItem> interfaceItems;
  std::vector<SDL_Vertex> radial;
  // Images with no pixel below full alpha: drawn unfaded, they need no blending.
  std::unordered_set<const SDL_Texture*> opaque;
  // Accelerated renderers: the world's quads of one texture and blend in a row go out in one
  // call.
  bool batching = false;
  // Texture and blend that the pending vertices will be drawn with. Use() sets them and Flush()
  // reads them.
  SDL_Texture* batchTexture = nullptr;
  SDL_BlendMode batchMode = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> batchVertices;
  std::vector<int> batchIndices;

  // camera mapping
  float camX = 0, camY = 0, halfH = kDesignHalfHeight, halfW = kDesignHalfHeight * kDesignAspect;

  // SDL destroys a renderer's textures along with it, so the textures are freed before the
  // renderer. The surface goes last because the software renderer draws into it.
  ~Impl() {
    for (auto& [_, t] : textures)
      if (t) SDL_DestroyTexture(t);
    for (auto& [_, list] : tinted)
      for (auto& [k, t] : list)
        if (t) SDL_DestroyTexture(t);
    for (auto& [_, img] : images)
      if (img) SDL_FreeSurface(img);
    ClearTurned();
    // No null test is needed: TextTexture() stores an entry only once its texture exists.
    for (auto& [_, t] : texts) SDL_DestroyTexture(t.tex);
    for (auto& [_, f] : fonts)
      if (f) TTF_CloseFont(f);
    if (ownsRenderer && renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  SDL_Texture* Texture(const std::string& name) {
    // An empty name means plain colour. Callers tell that null from a failed load by looking at
    // the name again.
    if (name.empty()) return nullptr;
    auto it = textures.find(name);
    if (it != textures.end()) return it->second;
    std::string path = Engine::Current().Content().AssetPath("art/" + name + ".png");
    SDL_Texture* tex = nullptr;
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      tex = SDL_CreateTextureFromSurface(renderer, s);
      // One known pixel layout, alpha in the top byte, lets Opaque(), Tinted() and TurnCopy() read
      // the pixels directly.
      SDL_Surface* pixels = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      if (tex && pixels && Opaque(pixels)) opaque.insert(tex);
      // In software mode the map takes over the converted surface; otherwise it served the opacity
      // test alone and is freed at once.
      if (software)
        images[name] = pixels;
      else if (pixels)
        SDL_FreeSurface(pixels);
      SDL_FreeSurface(s);
      if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    } else {
      Log::Warn("sprite \"" + name + "\": cannot load " + path + ": " + IMG_GetError());
    }
    textures[name] = tex;
    return tex;
  }

  // Expects ARGB8888. Rows are stepped by pitch, in bytes, because a row may be padded beyond its
  // visible pixels.
  static bool Opaque(const SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
      auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                  y * argb->pitch);
      for (int x = 0; x < argb->w; ++x)
        if ((row[x] >> 24) != 255) return false;
    }
    return true;
  }

  // The software renderer blends a tinted copy several times slower than a plain one, so it
  // draws tinted sprites from copies with the tint baked in (a few per image at most).
  SDL_Texture* Tinted(const std::string& name, SDL_Color c) {
    // Null means that no baked copy is to be had: accelerated renderer, no tint, image without
    // pixels, or the image's share of copies used up. The caller then modulates the texture
    // itself.
    if (!software || (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255)) return nullptr;
    auto src = images.find(name);
    if (src == images.end() || !src->second) return nullptr;
    // The four bytes side by side make an exact key, so two tints that differ by one step in one
    // channel get separate copies.
    Uint32 key = (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a;
    auto& copies = tinted[name];
    for (auto& [k, t] : copies)
      if (k == key) return t;
    if (copies.size() >= kMaxTintsPerImage) return nullptr;  // fading sprites: modulate instead
    SDL_Surface* from = src->second;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, from->w, from->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < from->h; ++y) {
      auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                y * from->pitch);
      auto* b = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < from->w; ++x) {
        // Each channel is scaled by the tint with integer division: a pixel alpha of 255 under a
        // tint alpha of 128 gives 255 * 128 / 255 = 128.
        Uint32 p = a[x];
        Uint32 pa = (p >> 24) * c.a / 255, pr = ((p >> 16) & 255) * c.r / 255;
        Uint32 pg = ((p >> 8) & 255) * c.g / 255, pb = (p & 255) * c.b / 255;
        b[x] = (pa << 24) | (pr << 16) | (pg << 8) | pb;
      }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, out);
    SDL_FreeSurface(out);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // A full-alpha tint leaves the image's alpha as it was, so the copy of an opaque image is
    // opaque too and ModeFor() can skip blending for it.
    if (t && c.a == 255 && textures.count(name) && opaque.count(textures[name])) opaque.insert(t);
    // A null texture is stored as well, so a tint that failed once is not baked again on later
    // draws.
    copies.emplace_back(key, t);
    return t;
  }

  // The software renderer turns a sprite by building a turned copy on every draw; copies turned
  // to whole degrees are kept instead and drawn straight. False when the sprite does not fit
  // (scaled unevenly) or cannot be turned, so the caller draws it the plain way.
  bool DrawTurned(const std::string& name, SDL_Color c, float degrees, const SDL_FRect& dst,
                  SDL_BlendMode mode) {
    // `dst` is where the unturned sprite would lie; the turned copy is centred on its centre. The
    // caller must already have moved that centre about the pivot.
    auto src = images.find(name);
    if (src == images.end() || !src->second) return false;
    SDL_Surface* from = src->second;
    // The copy is turned at the image's own size and scaled afterwards, which is right only for
    // equal scales. An image of 100 x 50 drawn at 200 x 100 has sx = sy = 2 and passes; drawn at
    // 200 x 120 it has 2 and 2.4, beyond the one percent allowed, and is refused.
    float sx = dst.w / static_cast<float>(from->w), sy = dst.h / static_cast<float>(from->h);
    if (std::fabs(sx - sy) > 0.01f * std::max(sx, sy)) return false;
    // Rounding may produce 360, which the remainder folds to 0 so that both share one copy.
    int angle = static_cast<int>(std::lround(math::WrapDegrees(degrees))) % 360;
    TurnKey key{from, (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a, angle};
    auto it = turned.find(key);
    if (it == turned.end()) {
      // Clearing invalidates iterators into the map; `it` is taken afresh from emplace() on the
      // next line.
      if (turned.size() >= kMaxTurnedCopies) ClearTurned();
      it = turned.emplace(key, TurnCopy(from, c, static_cast<float>(angle))).first;
    }
    const TurnedCopy& copy = it->second;
    // A failed copy stays in the map with a null texture and sends the sprite the plain way until
    // the cache is next cleared.
    if (!copy.texture) return false;
    // The box uses the copy's own size, margin included, so the picture inside keeps the scale of
    // the unturned sprite.
    float bw = static_cast<float>(copy.w) * sx, bh = static_cast<float>(copy.h) * sx;
    SDL_FRect box{dst.x + dst.w / 2 - bw / 2, dst.y + dst.h / 2 - bh / 2, bw, bh};
    Apply(copy.texture, mode);
    SDL_RenderCopyF(renderer, copy.texture, nullptr, &box);
    return true;
  }

  // A square copy of `from`, tinted by `c` and turned `degrees` counter-clockwise about its
  // centre, sampled bilinearly.
  TurnedCopy TurnCopy(SDL_Surface* from, SDL_Color c, float degrees) {
    // Works backwards: for each output pixel it finds the spot in the source that lands there, so
    // the result has no holes whatever the angle.
    int w = from->w, h = from->h;
    float rad = degrees * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    // The turned image's bounding box, and a pixel of margin for the smoothing.
    int outW = static_cast<int>(std::ceil(std::fabs(w * cs) + std::fabs(h * sn))) + 2;
    // A 100 x 100 image turned by 45 degrees spans 141.4 pixels each way, rounded up to 142, and
    // becomes 144 with the margin.
    int outH = static_cast<int>(std::ceil(std::fabs(w * sn) + std::fabs(h * cs))) + 2;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return {nullptr, outW, outH};
    float halfW = static_cast<float>(outW) / 2, halfH = static_cast<float>(outH) / 2;
    float cxs = static_cast<float>(w) / 2, cys = static_cast<float>(h) / 2;
    // Outside the image a texel counts as 0 in all four channels, so the bilinear blend fades the
    // edge to transparent.
    auto texel = [&](int x, int y, int ch) -> float {
      if (x < 0 || y < 0 || x >= w || y >= h) return 0;
      Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                 y * from->pitch)[x];
      return static_cast<float>((p >> (ch * 8)) & 255);
    };
    // Blue first, because channel 0 is the lowest byte of an ARGB8888 pixel.
    float mul[4] = {c.b / 255.0f, c.g / 255.0f, c.r / 255.0f, c.a / 255.0f};
    for (int oy = 0; oy < outH; ++oy) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + oy * out->pitch);
      for (int ox = 0; ox < outW; ++ox) {
        // Screen y grows downward: a counter-clockwise turn on screen.
        float dx = static_cast<float>(ox) + 0.5f - halfW,
              dy = static_cast<float>(oy) + 0.5f - halfH;
        // The half pixels convert between pixel centres and texel indices. Unturned, with w = 100
        // and outW = 102, column 1 gives dx = 1.5 - 51 = -49.5 and u = -49.5 + 50 - 0.5 = 0: the
        // first source column, just inside the margin.
        float u = cs * dx - sn * dy + cxs - 0.5f, v = sn * dx + cs * dy + cys - 0.5f;
        // floor() and not a plain cast, which would round negative positions in the margin towards
        // zero and pick the wrong neighbours.
        int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        float fu = u - static_cast<float>(x0), fv = v - static_cast<float>(y0);
        Uint32 pixel = 0;
        for (int ch = 0; ch < 4; ++ch) {
          // Blends the two texels of the upper row and of the lower row by fu, then the two
          // results by fv.
          float top = texel(x0, y0, ch) * (1 - fu) + texel(x0 + 1, y0, ch) * fu;
          float bottom = texel(x0, y0 + 1, ch) * (1 - fu) + texel(x0 + 1, y0 + 1, ch) * fu;
          float value = (top * (1 - fv) + bottom * fv) * mul[ch];
          pixel |= static_cast<Uint32>(std::clamp(value + 0.5f, 0.0f, 255.0f)) << (ch * 8);
        }
        row[ox] = pixel;
      }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, out);
    SDL_FreeSurface(out);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return {t, outW, outH};
  }

  // References and iterators into `turned` are dead after this call.
  void ClearTurned() {
    for (auto& [_, copy] : turned)
      if (copy.texture) SDL_DestroyTexture(copy.texture);
    turned.clear();
  }

  TTF_Font* Font(const std::string& name, int px) {
    // The clamp comes before the key is made, so sizes beyond the limits share one font instead of
    // opening it repeatedly.
    px = std::clamp(px, 4, 400);
    auto key = std::make_pair(name, px);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(FontFile(name), px);
    if (!f) Log::Warn("font \"" + name + "\": " + TTF_GetError());
    fonts[key] = f;
    return f;
  }

  // A texture of white glyphs, tinted when drawn; `key` names the font, outline and text.
  TextTex* TextTexture(TTF_Font* font, const std::string& key, const std::string& text,
                       int outline) {
    auto it = texts.find(key);
    if (it != texts.end()) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    // The outline is a setting of the font object, which other text shares, so it is put back to 0
    // right after rendering.
    TTF_SetFontOutline(font, outline);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_SetFontOutline(font, 0);
    // Failures are not cached: the next lookup of the same key renders again.
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    TextTex tt{t, s->w, s->h, frame};
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    return &(texts[key] = tt);
  }

  // Lays out `t` again when something it was laid out for changed.
  void Layout(const Text& t, int size, int outline, float wrapWidth) {
    // The layout is a cache stored in the text itself, written even though the text is const.
    // `face` points to a font owned by this Impl, so a layout bearing another renderer's serial
    // has to be made anew.
    TextLayout& l = t.layout;
    bool same = l.renderer == serial && l.size == size && l.outline == outline &&
                l.richText == t.richText && l.font == t.font && l.text == t.text &&
                l.wrapWidth == wrapWidth;
    // Colour is compared apart from the rest because the texture keys do not contain it: a
    // recoloured text can keep its runs and textures.
    if (same && l.color == t.color) return;
    if (same && (!t.richText || t.text.find("<color=") == std::string::npos)) {
      for (auto& run : l.runs) run.color = t.color;  // one colour throughout: only it changed
      l.color = t.color;
      return;
    }
    l.renderer = serial;
    l.size = size, l.outline = outline, l.richText = t.richText, l.wrapWidth = wrapWidth;
    l.font = t.font, l.text = t.text, l.color = t.color;
    l.face = Font(t.font, size);
    l.runs.clear();
    l.lineEnds.clear();
    // Run keys look like "Name@32|2|Hi" for size 32, outline 2 and the text "Hi"; 0 stands for the
    // plain glyphs. Texts that agree in these share one texture.
    std::string fontKey = t.font + "@" + std::to_string(size);
    std::vector<TextRun> runs =
        t.richText ? ParseRichText(t.text, t.color) : std::vector<TextRun>{{t.text, t.color}};
    auto key = [&](int o, const std::string& piece) {
      return fontKey + "|" + std::to_string(o) + "|" + piece;
    };
    float lineWidth = 0;  // of the line being laid out, when wrapping
    // Joining words matters for cost as well: each run is later drawn as one texture, so a wrapped
    // line of one colour needs one and not one per word.
    auto add = [&](const std::string& piece, Color c) {
      if (piece.empty()) return;
      // While wrapping, the words of one colour on a line make one run.
      bool onThisLine =
          !l.runs.empty() && (l.lineEnds.empty() || l.lineEnds.back() < l.runs.size());
      if (wrapWidth > 0 && onThisLine && l.runs.back().color == c) {
        TextLayout::Run& last = l.runs.back();
        last.text += piece;
        // The keys contain the text, so they are rebuilt whenever a run grows or loses its
        // trailing spaces.
        last.key = key(0, last.text);
        last.outlineKey = outline > 0 ? key(outline, last.text) : "";
        return;
      }
      l.runs.push_back({piece, key(0, piece), outline > 0 ? key(outline, piece) : "", c});
    };
    auto breakLine = [&] {
      // A line broken at a space does not end in it.
      if (wrapWidth > 0 && !l.runs.empty() &&
          (l.lineEnds.empty() || l.lineEnds.back() < l.runs.size())) {
        TextLayout::Run& last = l.runs.back();
        while (!last.text.empty() && last.text.back() == ' ') last.text.pop_back();
        last.key = key(0, last.text);
        last.outlineKey = outline > 0 ? key(outline, last.text) : "";
      }
      // Each entry is the index one past the line's last run. "A\n\nB" gives two runs and the ends
      // 1, 1, 2; the empty middle line still takes up its height.
      l.lineEnds.push_back(l.runs.size());
      lineWidth = 0;
    };
    auto* face = static_cast<TTF_Font*>(l.face);
    // lineWidth is carried from run to run, so a change of colour in mid-line does not start a new
    // line.
    for (auto& r : runs) {
      size_t start = 0;
      while (true) {
        size_t nl = r.text.find('\n', start);
        std::string piece =
            r.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Without a font nothing can be measured, so the text is kept unwrapped; DrawTextRuns()
        // draws nothing in that case anyway.
        if (wrapWidth <= 0 || !face) {
          add(piece, r.color);
        } else {
          // Word by word (each with the spaces after it); a word that does not fit on a line
          // that holds something goes to the next.
          size_t w = 0;
          while (w < piece.size()) {
            // Finds the end of the word and then of the spaces after it: "ab  cd" splits into "ab
            // " and "cd". With no space left, both searches yield npos and the rest is the last
            // word.
            size_t end = piece.find_first_not_of(' ', piece.find(' ', w));
            std::string word =
                piece.substr(w, end == std::string::npos ? std::string::npos : end - w);
            int ww = 0, wh = 0;
            TTF_SizeUTF8(face, word.c_str(), &ww, &wh);
            size_t trimmed = word.find_last_not_of(' ');
            // Whether the word fits is judged without its trailing spaces. With 80 used of 100, a
            // word of 18, or 24 with its space, ends at 98 and stays, although the line then
            // counts as 104 and the next word breaks.
            int inkW = ww;
            if (trimmed != std::string::npos && trimmed + 1 < word.size())
              TTF_SizeUTF8(face, word.substr(0, trimmed + 1).c_str(), &inkW, &wh);
            // The test for a line that holds something keeps a word wider than the whole line from
            // breaking again and again; it stays whole and sticks out.
            if (lineWidth > 0 && lineWidth + static_cast<float>(inkW) > wrapWidth) breakLine();
            add(word, r.color);
            lineWidth += static_cast<float>(ww);
            w = end == std::string::npos ? piece.size() : end;
          }
        }
        if (nl == std::string::npos) break;
        breakLine();
        start = nl + 1;
      }
    }
    // Closes the last line, so even an empty text has one line.
    l.lineEnds.push_back(l.runs.size());
  }

  // Dropping a texture does not disturb the layouts, which hold keys: TextTexture() renders the
  // text again when it is next drawn.
  void ForgetOldTexts() {
    for (auto it = texts.begin(); it != texts.end();) {
      if (frame - it->second.lastUsed > 120) {
        SDL_DestroyTexture(it->second.tex);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }

  // The y axis turns over, as the world grows upward and pixels downward. With camY = 0 and halfH
  // = 5, y = 5 gives kH / 2 - kH / 2 = 0, the top row.
  SDL_FPoint WorldToPixel(Vec3 w) const {
    return {(w.x - camX) / (2 * halfW) * kW + kW / 2, kH / 2 - (w.y - camY) / (2 * halfH) * kH};
  }
  // Pixels per world unit. One factor serves both axes because DrawNow() derives halfW from halfH
  // by the screen's aspect.
  float WorldToPixelScale() const { return kH / (2 * halfH); }

  // Additive for "Particles/Additive"; none for an opaque image drawn at full alpha.
  SDL_BlendMode ModeFor(const SDL_Texture* tex, const Material& m, Uint8 alpha) const {
    if (m.Additive()) return SDL_BLENDMODE_ADD;
    if (tex && alpha == 255 && opaque.count(tex)) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
  }

  // Sets the blend for what draws next with `tex` (none: plain colour), only when it changes.
  void Apply(SDL_Texture* tex, SDL_BlendMode mode) {
    // Textured drawing takes its blend from the texture and plain colour from the renderer, so
    // there are two places to set it.
    SDL_BlendMode now;
    if (tex) {
      if (SDL_GetTextureBlendMode(tex, &now) != 0 || now != mode)
        SDL_SetTextureBlendMode(tex, mode);
    } else if (SDL_GetRenderDrawBlendMode(renderer, &now) != 0 || now != mode) {
      SDL_SetRenderDrawBlendMode(renderer, mode);
    }
  }

  // The texture and blend of the quads that follow: a batch of another ends.
  void Use(SDL_Texture* tex, SDL_BlendMode mode) {
    // While batching, nothing reaches SDL here: the choice is recorded and Flush() applies it.
    // Pending quads of another texture or blend go out first, which keeps the drawing order.
    if (!batching) return Apply(tex, mode);
    if (!batchVertices.empty() && (tex != batchTexture || mode != batchMode)) Flush();
    batchTexture = tex;
    batchMode = mode;
  }

  void Flush() {
    // Must run before anything is drawn past the batch, or that drawing would end up beneath quads
    // that were meant to come earlier. clear() keeps the vectors' room for the next batch.
    if (batchVertices.empty()) return;
    Apply(batchTexture, batchMode);
    SDL_RenderGeometry(renderer, batchTexture, batchVertices.data(),
                       static_cast<int>(batchVertices.size()), batchIndices.data(),
                       static_cast<int>(batchIndices.size()));
    batchVertices.clear();
    batchIndices.clear();
  }

  // Corners 0 and 3 are opposite.
  void Quad(SDL_Texture* tex, const SDL_Vertex v[4]) {
    // Two triangles sharing the edge between corners 1 and 2.
    static const int idx[6] = {0, 1, 2, 2, 1, 3};
    if (!batching) {
      SDL_RenderGeometry(renderer, tex, v, 4, idx, 6);
      return;
    }
    // Indices count from the start of the batch: the second quad has base 4 and uses 4, 5, 6, 6,
    // 5, 7. When batching, `tex` is not read here, so Use() must have been called with the same
    // texture.
    int base = static_cast<int>(batchVertices.size());
    batchVertices.insert(batchVertices.end(), v, v + 4);
    for (int i : idx) batchIndices.push_back(base + i);
  }

  void Quad(SDL_Texture* tex, const SDL_FPoint p[4], const float u[4], const float v[4],
            SDL_Color c) {
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) verts[i] = {p[i], c, {u[i], v[i]}};
    Quad(tex, verts);
  }

  // A world quad: corners from local (x0..x1, y0..y1) through the pose, UVs given.
  void WorldQuad(SDL_Texture* tex, const Transform::Pose& pose, float x0, float y0, float x1,
                 float y1, float u0, float v0, float u1, float v1, SDL_Color c) {
    SDL_FPoint p[4];
    float xs[2] = {x0, x1}, ys[2] = {y0, y1};
    // Bit 0 of i picks the x side and bit 1 the y side. Scale comes first, then rotation, then
    // position.
    for (int i = 0; i < 4; ++i) {
      Vec3 w =
          pose.position + pose.rotation * Vec3::Scale(pose.scale, {xs[i & 1], ys[(i >> 1) & 1], 0});
      p[i] = WorldToPixel(w);
    }
    // Corner order: 0 bottom left, 1 bottom right, 2 top left, 3 top right.
    float u[4] = {u0, u1, u0, u1}, v[4] = {v1, v1, v0, v0};
    Quad(tex, p, u, v, c);
  }

  void DrawSprite(SpriteRenderer& s) {
    SDL_Texture* tex = Texture(s.sprite);
    // A sprite that names an image but has none is left out; one without a name goes on as a plain
    // coloured quad.
    if (!tex && !s.sprite.empty()) return;
    SDL_Color c = ToSdl(s.color);
    SDL_BlendMode mode = ModeFor(tex, s.material, c.a);
    Use(tex, mode);
    Vec2 size = s.DrawSize();
    Transform::Pose pose = s.transform().WorldPose();
    // The rectangle is laid around the pivot at the local origin: pivot (0.5, 0.5) and size 2 x 1
    // start at (-1, -0.5).
    float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
    // Flipping swaps the texture coordinates and leaves the corners where they are.
    float ua = s.flipX ? 1.0f : 0.0f, ub = 1.0f - ua;
    float va = s.flipY ? 1.0f : 0.0f, vb = 1.0f - va;
    if (!s.tiled) {
      // The software renderer: turned only about z, a copy is much cheaper than triangles.
      // Accelerated renderers batch the quads instead.
      Vec3 e = pose.rotation.EulerAngles();
      // remainder() measures the distance to the nearest full turn, so an angle of 359.999 counts
      // as 0. A sprite tilted about x or y is no upright rectangle and takes the quad path.
      bool flat = std::fabs(std::remainder(e.x, 360.0f)) < 0.01f &&
                  std::fabs(std::remainder(e.y, 360.0f)) < 0.01f;
      if (software && flat && tex) {
        float k = WorldToPixelScale();
        float w = size.x * pose.scale.x * k, h = size.y * pose.scale.y * k;
        // A negative scale mirrors the picture just as a flip does, so the two together cancel
        // out.
        bool fx = s.flipX != (w < 0), fy = s.flipY != (h < 0);
        w = std::fabs(w), h = std::fabs(h);
        SDL_FPoint at = WorldToPixel(pose.position);
        float px = (fx ? 1 - s.pivot.x : s.pivot.x) * w, py = (fy ? s.pivot.y : 1 - s.pivot.y) * h;
        SDL_FRect dst{at.x - px, at.y - py, w, h};
        SDL_FPoint centre{px, py};
        int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
        // Less than half a degree counts as straight, in step with DrawTurned(), which would round
        // it to 0.
        bool turned = std::fabs(std::remainder(e.z, 360.0f)) >= 0.5f;
        // Baked and turned copies hold the unflipped picture, so mirrored sprites go to
        // SDL_RenderCopyExF below.
        if (flip == 0) {
          if (c.a == 0) return;  // nothing to see, whatever the blend
          SDL_Color white{255, 255, 255, 255};
          bool tinted = !(c.r == white.r && c.g == white.g && c.b == white.b && c.a == white.a);
          // Null here means that the tint has no baked copy; both shortcuts are then skipped and
          // the modulated draw below takes over.
          SDL_Texture* baked = tinted ? Tinted(s.sprite, c) : tex;
          if (baked && !turned) {
            Apply(baked, ModeFor(baked, s.material, c.a));
            SDL_RenderCopyF(renderer, baked, nullptr, &dst);
            return;
          }
          // A copy turned about its centre; the centre turns about the pivot.
          float a = -e.z * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
          float dx = w / 2 - px, dy = h / 2 - py;
          SDL_FRect box{at.x + cs * dx - sn * dy - w / 2, at.y + sn * dx + cs * dy - h / 2, w, h};
          // Blending stays on even for an opaque image, because the corners around the turned
          // picture are transparent.
          SDL_BlendMode turnedMode =
              s.material.Additive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
          if (baked && DrawTurned(s.sprite, c, e.z, box, turnedMode)) return;
        }
        // Modulation stays with the texture, and the same texture is elsewhere copied without
        // setting it. It is therefore put back to white and full alpha after the draw.
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_RenderCopyExF(renderer, tex, nullptr, &dst, -e.z, &centre,
                          static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return;
      }
      WorldQuad(tex, pose, x0, y0, x0 + size.x, y0 + size.y, ua, va, ub, vb, c);
      return;
    }
    // Repeat the texture: split the quad where the texture wraps.
    Vec2 off = s.material.mainTextureOffset, sc = s.material.mainTextureScale;
    // mainTextureScale is the number of repeats along each axis, and cuts() divides by it, so zero
    // must not get through.
    if (sc.x <= 0 || sc.y <= 0) return;
    constexpr size_t kMaxCuts = 65;  // 63 wraps at most
    // Returns the fractions of the quad at which the texture starts over. A start of 0.25 and a
    // span of 2 reach 2.25 and wrap at 1 and 2, giving 0, 0.375, 0.875, 1.
    auto cuts = [](float start, float span, float* c) {
      size_t n = 0;
      c[n++] = 0;
      float first = std::floor(start) + 1;
      // The small margin drops a wrap that falls on the far edge, which would add an empty strip:
      // start 0 and span 2 give 0, 0.5, 1. One slot is kept free for the closing 1.
      for (float t = first; t < start + span - 1e-4f && n < kMaxCuts - 1; t += 1)
        c[n++] = (t - start) / span;
      c[n++] = 1;
      return n;
    };
    float cx[kMaxCuts], cy[kMaxCuts];
    size_t nx = cuts(off.x, sc.x, cx), ny = cuts(off.y, sc.y, cy);
    for (size_t i = 0; i + 1 < nx; ++i)
      for (size_t j = 0; j + 1 < ny; ++j) {
        float tu0 = off.x + cx[i] * sc.x, tu1 = off.x + cx[i + 1] * sc.x;
        float tv0 = off.y + cy[j] * sc.y, tv1 = off.y + cy[j + 1] * sc.y;
        // Each piece is shifted back into 0..1. The nudge before floor() makes a start that
        // rounding left just below a whole number, such as 0.999999, count as that number.
        float base_u = std::floor(tu0 + 1e-5f), base_v = std::floor(tv0 + 1e-5f);
        tu0 -= base_u, tu1 -= base_u, tv0 -= base_v, tv1 -= base_v;
        // v grows upward in the world, downward in the texture.
        WorldQuad(tex, pose, x0 + cx[i] * size.x, y0 + cy[j] * size.y, x0 + cx[i + 1] * size.x,
                  y0 + cy[j + 1] * size.y, tu0, 1 - tv1, tu1, 1 - tv0, c);
      }
  }

  void DrawLine(LineRenderer& l) {
    int n = l.PositionCount();
    // Each pair of neighbouring points makes one quad of its own, so a line needs at least two
    // points.
    if (n < 2) return;
    SDL_Texture* tex = Texture(l.sprite);
    // Alpha is passed as 0 because it differs from vertex to vertex: that rules out the unblended
    // mode, even for an opaque image.
    Use(tex, ModeFor(tex, l.material, 0));
    float k = WorldToPixelScale();
    for (int i = 0; i + 1 < n; ++i) {
      // Progress goes by point index and not by distance: of three points the middle one is at 0.5
      // however far apart they lie. Width, colour and texture all follow it.
      float t0 = static_cast<float>(i) / static_cast<float>(n - 1),
            t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
      SDL_FPoint a = WorldToPixel(l.WorldPoint(i)), b = WorldToPixel(l.WorldPoint(i + 1));
      float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
      // A segment without length has no direction, and the division below needs one.
      if (len < 1e-4f) continue;
      // The unit vector at right angles to the segment; both edges are offset along it.
      float nx = -dy / len, ny = dx / len;
      // Half the width in pixels, as the quad spreads to both sides: a width of 0.2 at 100 pixels
      // per unit gives 10 each way.
      float w0 = (l.startWidth + (l.endWidth - l.startWidth) * t0) * k / 2;
      float w1 = (l.startWidth + (l.endWidth - l.startWidth) * t1) * k / 2;
      SDL_Color c0 = ToSdl(Color::Lerp(l.startColor, l.endColor, t0));
      SDL_Color c1 = ToSdl(Color::Lerp(l.startColor, l.endColor, t1));
      SDL_Vertex v[4] = {{{a.x + nx * w0, a.y + ny * w0}, c0, {0, t0}},
                         {{a.x - nx * w0, a.y - ny * w0}, c0, {1, t0}},
                         {{b.x + nx * w1, b.y + ny * w1}, c1, {0, t1}},
                         {{b.x - nx * w1, b.y - ny * w1}, c1, {1, t1}}};
      Quad(tex, v);
    }
  }

  void DrawParticles(ParticleSystem& ps) {
    SDL_Texture* tex = Texture(ps.sprite);
    Use(tex, ModeFor(tex, ps.material, 0));
    float k = WorldToPixelScale();
    for (const Particle& p : ps.Live()) {
      // 0 at birth and 1 at the end of life. A particle without a lifetime counts as finished,
      // which also avoids the division.
      float age = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 1;
      // Half the side in pixels: startSize 1, endSizeFactor 0, age 0.5 and 100 pixels per unit
      // give 1 * 0.5 * 100 / 2 = 25.
      float size = p.startSize * (1 + (ps.endSizeFactor - 1) * age) * k / 2;
      Color c = Color::Lerp(p.startColor, ps.endColor, age);
      SDL_FPoint centre = WorldToPixel(p.position);
      SDL_FPoint q[4] = {{centre.x - size, centre.y + size},
                         {centre.x + size, centre.y + size},
                         {centre.x - size, centre.y - size},
                         {centre.x + size, centre.y - size}};
      float u[4] = {0, 1, 0, 1}, v[4] = {1, 1, 0, 0};
      Quad(tex, q, u, v, ToSdl(c));
    }
  }

  // Draws the runs of rich text in lines; `origin` is the anchor point in pixels, `align` the
  // horizontal alignment, lines centred vertically on the origin.
  void DrawTextRuns(const Text& t, SDL_FPoint origin, float px, float alphaMul, float boxWidth) {
    // Text is rendered at the size it will have on screen instead of being stretched, so every new
    // rounded size means a new layout and new textures.
    int size = std::max(4, static_cast<int>(std::lround(px)));
    // The outline grows with the text: width 2 at font size 30, drawn at 60 pixels, gives 4. A
    // visible outline colour gets at least one pixel; 0 switches the outline off.
    int outline =
        t.outlineColor.a > 0
            ? std::max(1,
                       static_cast<int>(std::lround(t.outlineWidth * px / std::max(1, t.fontSize))))
            : 0;
    Layout(t, size, outline, t.wrap ? boxWidth : 0);
    const TextLayout& l = t.layout;
    auto* font = static_cast<TTF_Font*>(l.face);
    if (!font) return;
    float lineH = static_cast<float>(TTF_FontLineSkip(font));
    // The block is centred by its number of lines, so adding a line moves the first one up by half
    // a line.
    float top = origin.y - lineH * static_cast<float>(l.lineEnds.size()) / 2;
    size_t first = 0;
    for (size_t li = 0; li < l.lineEnds.size(); ++li) {
      size_t end = l.lineEnds[li];
      // The line must be measured in full before its first run can be placed. The textures made
      // for measuring are the ones drawn below.
      float width = 0;
      for (size_t ri = first; ri < end; ++ri)
        if (TextTex* tt = TextTexture(font, l.runs[ri].key, l.runs[ri].text, 0))
          width += static_cast<float>(tt->w);
      float x = origin.x - width / 2;
      // Left and right refer to the edges of the box. World text passes a width of 0, so both
      // edges fall on the origin.
      if (t.alignment == TextAlign::Left) x = origin.x - boxWidth / 2;
      if (t.alignment == TextAlign::Right) x = origin.x + boxWidth / 2 - width;
      float y = top + lineH * static_cast<float>(li);
      for (size_t ri = first; ri < end; ++ri) {
        const TextLayout::Run& run = l.runs[ri];
        TextTex* tt = TextTexture(font, run.key, run.text, 0);
        if (!tt) continue;
        if (outline > 0) {
          if (TextTex* ot = TextTexture(font, run.outlineKey, run.text, outline)) {
            SDL_Color oc = ToSdl(t.outlineColor, alphaMul * t.color.a);  // fades with the text
            SDL_SetTextureColorMod(ot->tex, oc.r, oc.g, oc.b);
            SDL_SetTextureAlphaMod(ot->tex, oc.a);
            // The outlined texture has the outline's width added on each side, so it starts that
            // much further up and left to sit behind the glyphs.
            SDL_FRect od{x - static_cast<float>(outline), y - static_cast<float>(outline),
                         static_cast<float>(ot->w), static_cast<float>(ot->h)};
            SDL_RenderCopyF(renderer, ot->tex, nullptr, &od);
          }
        }
        SDL_Color c = ToSdl(run.color, alphaMul);
        // Set before each draw and not reset, because a text texture may be shared by runs of
        // different colours.
        SDL_SetTextureColorMod(tt->tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tt->tex, c.a);
        SDL_FRect d{x, y, static_cast<float>(tt->w), static_cast<float>(tt->h)};
        SDL_RenderCopyF(renderer, tt->tex, nullptr, &d);
        x += static_cast<float>(tt->w);
      }
      first = end;
    }
  }

  void DrawWorldText(Text& t) {
    Transform::Pose pose = t.transform().WorldPose();
    // Font size to world units, to pixels, times the vertical scale. Position and this size are
    // all that is taken from the pose; rotation is not applied.
    float px = static_cast<float>(t.fontSize) / kPixelsPerUnit * WorldToPixelScale() *
               std::fabs(pose.scale.y);
    DrawTextRuns(t, WorldToPixel(pose.position), px, 1, 0);
  }

  // ---- interface ----
  static SDL_FRect Pixels(const Rect& r) {
    // Canvas rectangles count y from the bottom and pixels from the top, so the upper edge yMax
    // becomes the start.
    return {r.xMin, kH - r.yMax, r.xMax - r.xMin, r.yMax - r.yMin};
  }

  void DrawImage(Image& img) {
    UIRect* rect = img.links.rect;
    if (!rect) return;
    SDL_Texture* tex = Texture(img.sprite);
    if (!tex && !img.sprite.empty()) return;
    SDL_FRect r = Pixels(rect->CanvasRect());
    float alpha = GroupAlpha(img);
    // The image of a button that cannot be pressed now shows dimmed.
    if (Button* b = img.links.button; b && b->Enabled() && !b->Interactable()) alpha *= 0.5f;
    SDL_Color c = ToSdl(img.color, alpha);
    // Apply() and not Use(): batching is off while canvases are drawn, so the quad goes out at
    // once and obeys the clip rectangle set at that moment.
    Apply(tex, ModeFor(tex, img.material, c.a));
    // Filling cuts the picture instead of squeezing it, because corners and texture coordinates
    // shrink together: a quarter of a 200 pixel wide image shows 50 pixels with u up to 0.25.
    float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
    float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h, u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    switch (img.fillMethod) {
      case FillMethod::Horizontal:
        if (img.fillFromEnd)
          x0 = x1 - r.w * f, u0 = 1 - f;
        else
          x1 = x0 + r.w * f, u1 = f;
        break;
      // Fills from the bottom up, or from the top down with fillFromEnd.
      case FillMethod::Vertical:
        if (img.fillFromEnd)
          y1 = y0 + r.h * f, v1 = f;
        else
          y0 = y1 - r.h * f, v0 = 1 - f;
        break;
      case FillMethod::Radial:
        DrawRadial(tex, r, f, c);
        return;
      case FillMethod::None:
        break;
    }
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
    SDL_FPoint p[4] = {{x0, y1}, {x1, y1}, {x0, y0}, {x1, y0}};
    float u[4] = {u0, u1, u0, u1}, v[4] = {v1, v1, v0, v0};
    Quad(tex, p, u, v, c);
  }

  // Clockwise from twelve o'clock.
  void DrawRadial(SDL_Texture* tex, SDL_FRect r, float fill, SDL_Color c) {
    if (fill <= 0) return;
    const int steps = 64;
    float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    // Follows the ray at angle `a` from the centre to the rectangle's border; the nearer of the
    // two sides sets the length. In a box of 200 x 100, angle 0 gives s = 50, the middle of the
    // top edge.
    auto edge = [&](float a) {
      float dx = std::sin(a), dy = -std::cos(a);
      float s = 1.0f / std::max(std::fabs(dx) / (r.w / 2), std::fabs(dy) / (r.h / 2));
      SDL_FPoint p{cx + dx * s, cy + dy * s};
      return SDL_Vertex{p, c, {(p.x - r.x) / r.w, (p.y - r.y) / r.h}};
    };
    SDL_Vertex centre{{cx, cy}, c, {0.5f, 0.5f}};
    std::vector<SDL_Vertex>& v = radial;
    v.clear();
    // Slices are in proportion to the fill, 64 for a whole turn: half a turn takes 32.
    int n = std::max(1, static_cast<int>(std::ceil(fill * steps)));
    for (int i = 0; i < n; ++i) {
      float a0 = 2 * kPi * fill * static_cast<float>(i) / static_cast<float>(n);
      float a1 = 2 * kPi * fill * static_cast<float>(i + 1) / static_cast<float>(n);
      v.push_back(centre);
      v.push_back(edge(a0));
      v.push_back(edge(a1));
    }
    // Without indices SDL reads each three vertices as one triangle, hence the centre repeated in
    // every slice.
    SDL_RenderGeometry(renderer, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
  }

  // The alpha of the canvas groups above a graphic.
  static float GroupAlpha(const UIGraphic& g) {
    // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. A group on the graphic's own object
    // counts too, as Link() starts there.
    float a = 1;
    for (const CanvasGroup* group : g.links.groups) a *= group->alpha;
    return a;
  }

  void DrawUIText(Text& t) {
    Rect cr = t.links.rect->CanvasRect();
    SDL_FRect r = Pixels(cr);
    float scale = t.transform().localScale.y;
    float alpha = GroupAlpha(t);
    // The anchor is the middle of the box; its width serves for both alignment and wrapping.
    DrawTextRuns(t, {r.x + r.w / 2, r.y + r.h / 2},
                 static_cast<float>(t.fontSize) * std::fabs(scale), alpha, r.w);
  }

  // Finds again what an interface graphic needs from around it (after the tree changed).
  static void Link(UIGraphic& g, uint64_t numbering) {
    InterfaceLinks& l = g.links;
    // Remembers the tree numbering these links were made for; DrawCanvases() links again once the
    // registry's number differs.
    l.numbering = numbering;
    l.canvas = nullptr;
    l.clip = nullptr;
    l.clipRect = nullptr;
    l.groups.clear();
    Object* o = g.GetObject();
    l.rect = o->Get<UIRect>();
    l.button = o->Get<Button>();
    l.text = dynamic_cast<Text*>(&g) != nullptr;
    // The climb goes on to the root for the groups, while canvas and scroll view are the nearest
    // ones found. Once a canvas is found, scroll views further up no longer clip this graphic.
    for (Object* p = o; p; p = p->Parent()) {
      if (auto* group = p->Get<CanvasGroup>()) l.groups.push_back(group);
      if (l.canvas) continue;
      if (!l.clip)
        if (auto* sv = p->Get<ScrollView>()) {
          l.clip = sv;
          l.clipRect = p->Get<UIRect>();
        }
      l.canvas = p->Get<Canvas>();
    }
  }

  // The enabled canvases in increasing sorting order (then tree order), each drawing its
  // graphics in tree order, clipped to the scroll view they are in.
  void DrawCanvases(RenderRegistry& reg) {
    canvasOrder.assign(reg.Canvases().begin(), reg.Canvases().end());
    std::sort(canvasOrder.begin(), canvasOrder.end(), [](Canvas* a, Canvas* b) {
      if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
      return a->treeOrder < b->treeOrder;
    });
    // Ranks the canvases once, so that sorting the graphics compares one integer for the canvas
    // before the tree order.
    for (size_t i = 0; i < canvasOrder.size(); ++i) canvasOrder[i]->drawRank = static_cast<int>(i);
    interfaceItems.clear();
    for (Renderer* r : reg.Interface()) {
      auto* g = static_cast<UIGraphic*>(r);
      if (g->links.numbering != reg.Numbering()) Link(*g, reg.Numbering());
      Canvas* canvas = g->links.canvas;
      if (!canvas || canvas->registrySlot < 0 || !g->IsActiveAndEnabled()) continue;
      interfaceItems.push_back({g, canvas->drawRank, g->treeOrder});
    }
    std::sort(interfaceItems.begin(), interfaceItems.end(),
              [](const InterfaceItem& a, const InterfaceItem& b) {
                if (a.rank != b.rank) return a.rank < b.rank;
                return a.order < b.order;
              });
    const ScrollView* clipped = nullptr;
    for (const InterfaceItem& item : interfaceItems) {
      const InterfaceLinks& l = item.graphic->links;
      // A disabled scroll view does not clip.
      const ScrollView* clip = l.clip && l.clipRect && l.clip->Enabled() ? l.clip : nullptr;
      // Sorted graphics of one scroll view tend to follow one another, so the clip is changed only
      // where it differs from the one before.
      if (clip != clipped) {
        if (clip) {
          SDL_FRect f = Pixels(l.clipRect->CanvasRect());
          SDL_Rect rect{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w),
                        static_cast<int>(f.h)};
          SDL_RenderSetClipRect(renderer, &rect);
        } else {
          SDL_RenderSetClipRect(renderer, nullptr);
        }
        clipped = clip;
      }
      if (l.text)
        DrawUIText(*static_cast<Text*>(item.graphic));
      else
        DrawImage(*static_cast<Image*>(item.graphic));
    }
    // The clip stays with the renderer: left in place, it would crop the overlay cameras and the
    // next frame.
    if (clipped) SDL_RenderSetClipRect(renderer, nullptr);
  }
};

RenderSystem::RenderSystem(const EngineConfig& config, void* nativeRenderer)
    : impl_(std::make_unique<Impl>()) {
  (void)config;
  // Counted across all instances and starting at 1, so a layout made by an earlier renderer is
  // recognised as foreign.
  static uint64_t renderers = 0;
  impl_->serial = ++renderers;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Error(std::string("fonts: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
  if (nativeRenderer) {
    // A given renderer is borrowed: ownsRenderer stays false, and Render() presents after each
    // drawing.
    window_ = true;
    impl_->renderer = static_cast<SDL_Renderer*>(nativeRenderer);
  } else {
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kW), static_cast<int>(kH),
                                                    32, SDL_PIXELFORMAT_ARGB8888);
    impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    impl_->ownsRenderer = true;
    if (!impl_->renderer) Log::Error(std::string("renderer: ") + SDL_GetError());
  }
  // A window's renderer can be a software one too, so the flag is asked for in both cases.
  SDL_RendererInfo info;
  if (impl_->renderer && SDL_GetRendererInfo(impl_->renderer, &info) == 0)
    impl_->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the type is complete
// only in this source.
RenderSystem::~RenderSystem() = default;

std::unique_ptr<EngineModule> CreateRenderModule(const EngineConfig& config, void* nativeRenderer) {
  return std::make_unique<RenderSystem>(config, nativeRenderer);
}

// Nothing is released: images, fonts and text textures stay cached from scene to scene.
void RenderSystem::SceneUnloaded() {}

void RenderSystem::TreeBuilt(Object& root) {
  std::vector<SpriteRenderer*> sprites;
  root.GetAllInChildren(sprites, true);
  // The returned size is dropped; the call is made for what it does along the way.
  for (SpriteRenderer* s : sprites) s->ImageSize();
  std::vector<ParticleSystem*> particles;
  root.GetAllInChildren(particles, true);
  for (ParticleSystem* p : particles) p->Reserve();
}

// Compares each world renderer with the view of the main camera alone. The resulting isVisible
// drives the callbacks here; DrawNow() does not consult it.
void RenderSystem::AfterLateUpdate() {
  Impl& im = *impl_;
  RenderRegistry& reg = RenderRegistry::Current();
  reg.Refresh();
  Camera* cam = Camera::Main();
  // Without a main camera the view stays empty and each renderer counts as not visible.
  Rect view{};
  if (cam) {
    Vec3 p = cam->transform().Position();
    float hw = cam->orthographicSize * cam->Aspect();
    view = {p.x - hw, p.y - cam->orthographicSize, p.x + hw, p.y + cam->orthographicSize};
  }
  im.changes.clear();
  {
    // The memo's scope closes before the callbacks below, which are free to move objects.
    PoseMemo memo;  // nothing moves while the bounds are checked
    for (Renderer* r : reg.World()) {
      Rect b;
      // The order matters: WorldBounds() fills `b`, and Overlaps() may read it only after that
      // succeeded.
      bool visible = cam && r->IsActiveAndEnabled() && r->WorldBounds(b) && b.Overlaps(view) &&
                     cam->Draws(r->GetObject()->layer);
      if (visible != r->isVisible) im.changes.push_back({r, visible});
    }
  }
  // Renderers on their way out get a last notice if they were visible.
  for (Renderer* r : reg.Leaving()) {
    r->leaving = false;
    if (r->isVisible) im.changes.push_back({r, false});
  }
  // Emptied before the callbacks run, so whatever joins the list during them is kept for the next
  // call.
  reg.Leaving().clear();
  // Told in tree order.
  std::sort(im.changes.begin(), im.changes.end(), [](const Impl::Change& a, const Impl::Change& b) {
    return a.renderer->treeOrder < b.renderer->treeOrder;
  });
  for (const Impl::Change& change : im.changes) {
    Renderer* r = change.renderer;
    bool visible = change.visible;
    // Set before the callbacks, so code that reads it there sees the new state.
    r->isVisible = visible;
    Ptr<Object> obj = r->GetObject();
    // Object and component count are tested again on each round, because a callback may destroy
    // the object or change its components.
    for (size_t i = 0; obj && i < obj->Components().size(); ++i) {
      Component* c = obj->Components()[i].get();
      // Appearing is told to active components alone; disappearing is told to inactive ones too,
      // since being switched off may be the very cause.
      if (!c->IsActiveAndEnabled() && visible) continue;
      RunningScope running(c);  // names it when its code looks up a missing object
      if (visible)
        c->OnBecameVisible();
      else
        c->OnBecameInvisible();
    }
  }
}

void RenderSystem::Render() {
  // Off screen, a frame is drawn only when drawNext_ asked for one, and the request is used up by
  // it.
  if (!window_ && !drawNext_) return;
  drawNext_ = false;
  DrawNow();
  if (window_) SDL_RenderPresent(impl_->renderer);
}

void RenderSystem::DrawNow() {
  Impl& im = *impl_;
  if (!im.renderer) return;
  ++im.frame;
  PoseMemo memo;  // drawing moves nothing
  RenderRegistry& reg = RenderRegistry::Current();
  // Brings the registry up to date before its lists are copied and sorted below.
  reg.Refresh();
  SDL_Renderer* R = im.renderer;
  im.cams.assign(reg.Cameras().begin(), reg.Cameras().end());
  // Lower depth draws first and so lies underneath; tree order settles ties, which keeps the order
  // steady from frame to frame.
  std::sort(im.cams.begin(), im.cams.end(), [](Camera* a, Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->treeOrder < b->treeOrder;
  });
  // Black where nothing draws, unless the first camera clears the whole screen anyway.
  auto first = std::find_if(im.cams.begin(), im.cams.end(), [](Camera* c) { return !c->overlay; });
  if (first == im.cams.end() || !(*first)->clearBackground) {
    SDL_SetRenderDrawColor(R, 0, 0, 0, 255);
    SDL_RenderClear(R);
  }
  bool cleared = false;
  auto drawCamera = [&](Camera* cam) {
    // The first camera drawn that asks for it clears the screen; a second clear would wipe what is
    // already there.
    if (cam->clearBackground && !cleared) {
      SDL_Color bg = ToSdl(cam->backgroundColor);
      SDL_SetRenderDrawColor(R, bg.r, bg.g, bg.b, 255);
      SDL_RenderClear(R);
      cleared = true;
    }
    Vec3 p = cam->transform().Position();
    // Sets the mapping that WorldToPixel() uses, so it must precede every draw of this camera.
    // halfW follows the design aspect, which keeps the scale equal on both axes.
    im.camX = p.x, im.camY = p.y, im.halfH = cam->orthographicSize,
    im.halfW = cam->orthographicSize * kW / kH;
    im.items.clear();
    for (Renderer* r : reg.World()) {
      if (!r->IsActiveAndEnabled() || !cam->Draws(r->GetObject()->layer)) continue;
      im.items.push_back({r, r->transform().Position().z, r->sortingOrder, r->treeOrder});
    }
    std::sort(im.items.begin(), im.items.end(), [](const DrawItem& a, const DrawItem& b) {
      // Larger z is drawn first and ends up behind. sortingOrder counts only at equal z: an item
      // at z 5 lies behind one at z 0 whatever their orders.
      if (a.z != b.z) return a.z > b.z;
      if (a.order != b.order) return a.order < b.order;
      return a.index < b.index;
    });
    im.batching = !im.software;
    for (auto& it : im.items) {
      // drawKind decides the static_cast, so it has to match the renderer's real type.
      switch (it.renderer->drawKind) {
        case DrawKind::Sprite:
          im.DrawSprite(*static_cast<SpriteRenderer*>(it.renderer));
          break;
        case DrawKind::Line:
          im.DrawLine(*static_cast<LineRenderer*>(it.renderer));
          break;
        case DrawKind::Particles:
          im.DrawParticles(*static_cast<ParticleSystem*>(it.renderer));
          break;
        case DrawKind::WorldText:
          // Text is copied straight to the renderer, so the quads collected so far must go out
          // first to stay beneath it.
          im.Flush();
          im.DrawWorldText(*static_cast<Text*>(it.renderer));
          break;
        default:
          break;
      }
    }
    // Sends the last batch before another camera or the canvases draw. Batching is then switched
    // off, since the interface draws directly.
    im.Flush();
    im.batching = false;
  };
  // Cameras draw in depth order under the canvases; overlay cameras draw over them.
  for (Camera* cam : im.cams)
    if (!cam->overlay) drawCamera(cam);
  im.DrawCanvases(reg);
  for (Camera* cam : im.cams)
    if (cam->overlay) drawCamera(cam);
  // Runs after all drawing, so the textures used in this frame carry its number and are kept.
  im.ForgetOldTexts();
}

// Draws nothing itself: it reads back what the renderer holds, at the output's real size. `error`
// may be null.
bool RenderSystem::SaveScreenshot(const std::string& path, std::string* error) {
  Impl& im = *impl_;
  if (!im.renderer) {
    if (error) *error = "no renderer";
    return false;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(im.renderer, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Each step runs only if the one before succeeded, so without a surface nothing is read and
  // without pixels nothing is written.
  bool ok = s &&
            SDL_RenderReadPixels(im.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                 s->pitch) == 0 &&
            IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok && error) *error = path + ": " + SDL_GetError();
  if (s) SDL_FreeSurface(s);
  return ok;
}

}  // namespace kp
