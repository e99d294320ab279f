// What the render module draws and tells: cameras, renderers and canvases are found through what
// registered itself when switched on, so the main camera, the visibility callbacks and the
// drawing order follow every switch, tag and move in the tree; texts, turned and opaque art.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"

namespace kp {

// Counts what its object is told about being seen.
class VisibilityWatcher : public Component {
  KP_COMPONENT(VisibilityWatcher)
  int visible = 0, invisible = 0;
  void OnBecameVisible() override { ++visible; }
  void OnBecameInvisible() override { ++invisible; }
};
KP_REGISTER(VisibilityWatcher) {}

namespace {

// Runs an engine with a real render module and reads the result back from screenshots. Shoot keeps
// a whole frame in shot_, which Pixel and CountNear then read, so it must be called again after a
// change; PixelAt draws for itself and returns one pixel without touching shot_. Both take points
// in a frame of 540 x 960 with y counted up from the bottom, and both pass through a PNG in the
// temporary folder whose name carries the process id, so test programs running side by side do not
// share it.
class RenderModule : public ::testing::Test {
 protected:
  void SetUp() override {
    render =
        static_cast<RenderSystem*>(engine.AddModule(CreateRenderModule(engine.Config(), nullptr)));
  }
  Camera* MakeCamera(const std::string& name, Object* parent = nullptr, bool main = true) {
    Object* o = engine.CreateObject(name, parent);
    // Camera::Main goes by this tag; a camera without it can be switched on and still not be the
    // main one.
    if (main) o->tag = "MainCamera";
    // The camera looks towards larger z, so sprites at z 0 lie 10 units in front of it.
    o->transform.localPosition = {0, 0, -10};
    return o->Add<Camera>();
  }
  // A plain square of one world unit.
  SpriteRenderer* MakeSquare(const std::string& name, Color color, Object* parent = nullptr) {
    Object* o = engine.CreateObject(name, parent);
    auto* s = o->Add<SpriteRenderer>();
    s->size = {1, 1};
    s->color = color;
    return s;
  }
  // Pixels of the frame drawn now whose colour is near `c`.
  int CountNear(SDL_Color c) {
    int n = 0;
    // Looks at every second pixel both ways, a quarter of the frame, so a count only makes sense
    // beside another count from here. With no frame kept, each pixel reads as black with alpha 0.
    for (int y = 0; y < 960; y += 2)
      for (int x = 0; x < 540; x += 2)
        if (SDL_Color p = shot_.empty() ? SDL_Color{} : Pixel(x, y);
            std::abs(p.r - c.r) < 40 && std::abs(p.g - c.g) < 40 && std::abs(p.b - c.b) < 40)
          ++n;
    return n;
  }
  SDL_Color Pixel(int x, int y) const {
    // Image rows run from the top, so y is turned over: (0, 0) is the first pixel of row 959, at
    // byte 959 * 540 * 4 = 2071440.
    const Uint8* p = &shot_[static_cast<size_t>((959 - y) * 540 + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // Draws now and keeps the pixels.
  void Shoot() {
    namespace fs = std::filesystem;
    std::string path =
        (fs::temp_directory_path() / ("kp_render_module_" + std::to_string(::getpid()) + ".png"))
            .string();
    render->DrawNow();
    std::string error;
    EXPECT_TRUE(render->SaveScreenshot(path, &error)) << error;
    // Cleared before loading, so a failed load leaves no pixels rather than those of the frame
    // before.
    shot_.clear();
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
      for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        // Copies only the w * 4 bytes of pixels in a row. The pitch may be larger, and padding in
        // shot_ would shift the rows that Pixel computes.
        shot_.insert(shot_.end(), row, row + s->w * 4);
      }
      SDL_FreeSurface(s);
    }
    fs::remove(path);
  }
  std::vector<Uint8> shot_;

  // The pixel at the screen's centre (or at canvas point x, y), after drawing now.
  SDL_Color PixelAt(int x = 270, int y = 480) {
    namespace fs = std::filesystem;
    std::string path =
        (fs::temp_directory_path() / ("kp_render_module_" + std::to_string(::getpid()) + ".png"))
            .string();
    render->DrawNow();
    std::string error;
    EXPECT_TRUE(render->SaveScreenshot(path, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // The same turn from bottom-up to top-down: in a frame 960 high, y = 480 reads row 479. The
    // pitch steps over whole rows, padding included.
    auto* p = static_cast<Uint8*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
    SDL_Color c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(s);
    fs::remove(path);
    return c;
  }

  Engine engine;
  RenderSystem* render = nullptr;
};

TEST_F(RenderModule, MainCameraFollowsSwitchesTagsDestroysAndTreeOrder) {
  // Made first so that a camera put under it later still comes before A and B in the tree.
  Object* early = engine.CreateObject("Early");
  Camera* a = MakeCamera("A");
  Camera* b = MakeCamera("B");
  Camera* gui = MakeCamera("GUI", nullptr, false);
  // With several cameras tagged and switched on, the first in tree order wins, and GUI has no tag
  // yet.
  EXPECT_EQ(Camera::Main(), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), b);
  a->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), a);
  a->GetObject()->tag = "";
  EXPECT_EQ(Camera::Main(), b);
  gui->GetObject()->tag = "MainCamera";  // a tag given later counts at once
  b->GetObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(), gui);
  // Made last, but first in the tree.
  Camera* first = MakeCamera("First", early);
  EXPECT_EQ(Camera::Main(), first);
  // Takes the child camera with it. Destroy is followed by a frame before the result is checked,
  // here and below.
  engine.Destroy(early);
  engine.Frame();
  EXPECT_EQ(Camera::Main(), gui);
  engine.Destroy(gui->GetObject());
  engine.Frame();
  // A has lost its tag and B's object is inactive, so no camera is left to choose.
  EXPECT_EQ(Camera::Main(), nullptr);
  b->GetObject()->SetActive(true);
  EXPECT_EQ(Camera::Main(), b);
}

TEST_F(RenderModule, VisibilityIsToldOnEverySwitchAndMove) {
  MakeCamera("Cam");
  SpriteRenderer* s = MakeSquare("Seen", {1, 1, 1, 1});
  Object* o = s->GetObject();
  auto* w = o->Add<VisibilityWatcher>();
  // The counts are running totals since the watcher was added, not changes per step, and each step
  // starts from the state the one before left. A step put in or moved shifts the numbers of those
  // after it.
  struct Step {
    const char* what;
    void (*change)(SpriteRenderer&);
    int visible, invisible;
  };
  const Step steps[] = {
      {"first frame in view", [](SpriteRenderer&) {}, 1, 0},
      {"nothing changed", [](SpriteRenderer&) {}, 1, 0},
      {"renderer off", [](SpriteRenderer& r) { r.SetEnabled(false); }, 1, 1},
      {"renderer on", [](SpriteRenderer& r) { r.SetEnabled(true); }, 2, 1},
      {"moved out of view",
       [](SpriteRenderer& r) {
         // Far outside the view: 4 units cover 120 pixels in the turned sprite test, so 540 pixels
         // show 18 units, 9 to each side of the centre.
         r.transform().localPosition = {100, 0, 0};
       },
       2, 2},
      {"moved back",
       [](SpriteRenderer& r) {
         r.transform().localPosition = {0, 0, 0};
       },
       3, 2},
      {"off and on in one frame",
       [](SpriteRenderer& r) {
         // Visibility is compared from frame to frame, not at each switch, so a renderer that is
         // on again by the next frame causes no call and the totals stay at 3 and 2.
         r.SetEnabled(false);
         r.SetEnabled(true);
       },
       3, 2},
      {"object inactive", [](SpriteRenderer& r) { r.GetObject()->SetActive(false); }, 3, 3},
      {"object active", [](SpriteRenderer& r) { r.GetObject()->SetActive(true); }, 4, 3},
  };
  for (const Step& step : steps) {
    step.change(*s);
    engine.Frame();
    EXPECT_EQ(w->visible, step.visible) << step.what;
    EXPECT_EQ(w->invisible, step.invisible) << step.what;
  }
  // Switched off and destroyed in the same frame: freed before it could be told.
  s->SetEnabled(false);
  engine.Destroy(o);
  engine.Frame();
  // One more frame after the object is gone, in case something in the module still refers to it.
  engine.Frame();
}

TEST_F(RenderModule, SquaresAtOneDepthDrawInTreeOrderAfterEveryMove) {
  MakeCamera("Cam");
  Object* first = engine.CreateObject("First");
  Object* second = engine.CreateObject("Second");
  SpriteRenderer* red = MakeSquare("Red", {1, 0, 0, 1}, second);
  SpriteRenderer* blue =
      MakeSquare("Blue", {0, 0, 1, 1}, first);  // made later, earlier in the tree
  engine.Frame();
  EXPECT_EQ(PixelAt().r, 255) << "red comes later in the tree and draws over blue";
  // The new child goes behind those already there, so blue now follows red in the tree.
  blue->GetObject()->SetParent(second);
  EXPECT_EQ(PixelAt().b, 255) << "moved after red";
  red->sortingOrder = 1;
  EXPECT_EQ(PixelAt().r, 255) << "a higher sorting order draws later";
  // Back to equal orders, so that only the depth can decide the next check.
  red->sortingOrder = 0;
  // At z 1 red is 11 units from the camera and blue 10, so blue is drawn last although the sorting
  // orders are equal.
  red->transform().localPosition = {0, 0, 1};
  EXPECT_EQ(PixelAt().b, 255) << "farther away draws first";
}

TEST_F(RenderModule, CanvasSwitchedOffHidesItsGraphics) {
  // On a black background a red value of 0 at the centre means that the white panel was not drawn.
  MakeCamera("Cam")->backgroundColor = {0, 0, 0, 1};
  Object* canvas = engine.CreateObject("Canvas");
  auto* c = canvas->Add<Canvas>();
  Object* o = engine.CreateObject("Panel", canvas);
  o->Add<UIRect>()->sizeDelta = {200, 200};
  auto* image = o->Add<Image>();
  image->color = {1, 1, 1, 1};
  EXPECT_EQ(PixelAt().r, 255);
  c->SetEnabled(false);
  EXPECT_EQ(PixelAt().r, 0);
  c->SetEnabled(true);
  image->SetEnabled(false);
  EXPECT_EQ(PixelAt().r, 0);
  image->SetEnabled(true);
  EXPECT_EQ(PixelAt().r, 255);
}

TEST_F(RenderModule, TextIsDrawnAgainWhenItsTextOrColourChanges) {
  MakeCamera("Cam")->backgroundColor = {0, 0, 0, 1};
  Object* canvas = engine.CreateObject("Canvas");
  canvas->Add<Canvas>();
  Object* o = engine.CreateObject("Label", canvas);
  o->Add<UIRect>()->sizeDelta = {500, 300};
  auto* text = o->Add<Text>();
  text->fontSize = 120;
  text->text = "I";
  text->color = {1, 1, 1, 1};
  const SDL_Color white{255, 255, 255, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  Shoot();
  // The pixels of a single "I" serve as the measure for the checks below, so they do not depend on
  // the exact shape of the font.
  int narrow = CountNear(white);
  EXPECT_GT(narrow, 0);
  text->text = "WWW";
  Shoot();
  EXPECT_GT(CountNear(white), narrow * 3) << "the new text is drawn";
  text->color = {1, 0, 0, 1};
  Shoot();
  EXPECT_EQ(CountNear(white), 0);
  EXPECT_GT(CountNear(red), narrow * 3) << "in the new colour";
  text->text = "W<color=#0000ff>W</color>";
  Shoot();
  EXPECT_GT(CountNear(blue), 0) << "a colour tag";
  EXPECT_GT(CountNear(red), 0);
  // At half alpha over black, red comes out near 128, more than the 40 that CountNear allows away
  // from 255.
  text->color = {1, 0, 0, 0.5f};
  Shoot();
  EXPECT_EQ(CountNear(red), 0) << "the base colour fades";
  text->richText = false;
  Shoot();
  EXPECT_EQ(CountNear(blue), 0) << "tags are text now";
  text->text = "";
  Shoot();
  // {128, 0, 0} is what the half faded red looks like on black. Neither count can be negative, so
  // a sum of 0 means that both are 0.
  EXPECT_EQ(CountNear({128, 0, 0, 255}) + CountNear(white), 0);
}

TEST_F(RenderModule, TurnedSpritesTurnAboutTheirPivot) {
  MakeCamera("Cam")->backgroundColor = {0, 0, 0, 1};
  // An opaque square of 4 units hanging from its top middle, turned a quarter counter-clockwise:
  // it lies to the right of the pivot at the centre of the screen.
  Object* o = engine.CreateObject("Tile");
  auto* s = o->Add<SpriteRenderer>();
  s->sprite = "world/woods_ground";
  s->size = {4, 4};
  // The pivot is a fraction of the size, from the bottom left. Here the square's centre is 2
  // units, or 60 pixels, below the pivot at (270, 480), so it shows at (270, 420); a quarter turn
  // counter-clockwise takes that offset to the right, to (330, 480).
  s->pivot = {0.5f, 1};
  struct Case {
    float degrees;
    Color color;
    int x, y;  // where the square's centre shows, in canvas pixels
  };
  const Case cases[] = {
      {0, {1, 1, 1, 1}, 270, 420},        {90, {1, 1, 1, 1}, 330, 480},
      {-90, {1, 1, 1, 1}, 210, 480},      {180, {1, 1, 1, 1}, 270, 540},
      {90, {1, 0.5f, 0.5f, 1}, 330, 480},  // tinted
  };
  for (const Case& c : cases) {
    o->transform.localRotation = Quat::Euler(0, 0, c.degrees);
    s->color = c.color;
    Shoot();
    long sx = 0, sy = 0, n = 0;
    // Adds up the positions of all pixels brighter than the black background. Their mean is the
    // centre of the square and their number is its area.
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x)
        if (SDL_Color p = Pixel(x, y); p.r + p.g + p.b > 30) sx += x, sy += y, ++n;
    ASSERT_GT(n, 0) << c.degrees;
    EXPECT_NEAR(static_cast<double>(sx) / n, c.x, 3) << c.degrees;
    EXPECT_NEAR(static_cast<double>(sy) / n, c.y, 3) << c.degrees;
    // 4 units are 120 pixels, so 14400 pixels are expected. The allowance of 960 is a strip 8
    // pixels wide along one side, for art that is dark or soft at its edges.
    EXPECT_NEAR(static_cast<double>(n), 120.0 * 120.0, 120.0 * 8) << c.degrees;
  }
}

TEST_F(RenderModule, OpaqueArtCoversWhatIsBehindUnlessFaded) {
  MakeCamera("Cam")->backgroundColor = {0, 0, 0, 1};
  SpriteRenderer* red = MakeSquare("Red", {1, 0, 0, 1});
  red->size = {4, 4};
  red->transform().localPosition = {0, 0, 1};  // behind
  Object* o = engine.CreateObject("Ground");
  auto* ground = o->Add<SpriteRenderer>();
  ground->sprite = "world/woods_ground";  // not a pixel below full alpha
  ground->size = {2, 2};
  SDL_Color covered = PixelAt();
  ground->color = {1, 1, 1, 0.5f};
  SDL_Color faded = PixelAt();
  // Half of the red behind adds about 128, while the ground's own red is halved. The gain is about
  // 128 - covered.r / 2, which is above 60 as long as the ground's red stays below about 135.
  EXPECT_GT(faded.r, covered.r + 60) << "half the red shows through";
  ground->material.shader = "Particles/Additive";
  // Full alpha again, so the red that still shows is due to the additive shader and not to fading;
  // the sum stops at 255.
  ground->color = {1, 1, 1, 1};
  EXPECT_EQ(PixelAt().r, 255) << "added onto the red";
}

}  // namespace
}  // namespace kp

namespace kp {
namespace {

// A sprite's world box: its quad about its pivot, scaled and turned with its parents.
TEST(SpriteBounds, TheBoxOfTheTurnedScaledQuadAboutItsPivot) {
  Engine engine;
  struct Case {
    const char* what;
    Vec2 size, pivot;
    float parentDegrees, degrees;
    Vec3 parentScale, position;
    Rect box;
  };
  // Boxes are given as xMin, yMin, xMax, yMax. A 2 x 1 quad turned a quarter about its bottom left
  // corner moves its far corner (2, 1) to (-1, 2), which gives {-1, 0, 0, 2}. Under a parent
  // scaled by 2 and 3 it becomes 4 x 3 about (1, 1), so x runs from -1 to 3 and y from -0.5 to
  // 2.5. The 2 x 2 square turned by 45 degrees reaches half its diagonal, 1.41421, each way.
  const Case cases[] = {
      {"centred", {2, 1}, {0.5f, 0.5f}, 0, 0, {1, 1, 1}, {3, 4, 0}, {2, 3.5f, 4, 4.5f}},
      {"bottom-left pivot", {2, 1}, {0, 0}, 0, 0, {1, 1, 1}, {3, 4, 0}, {3, 4, 5, 5}},
      {"turned a quarter", {2, 1}, {0, 0}, 0, 90, {1, 1, 1}, {0, 0, 0}, {-1, 0, 0, 2}},
      {"by its parent too",
       {2, 1},
       {0.5f, 0.5f},
       45,
       45,
       {1, 1, 1},
       {0, 0, 0},
       {-0.5f, -1, 0.5f, 1}},
      {"scaled by its parent",
       {2, 1},
       {0.5f, 0.5f},
       0,
       0,
       {2, 3, 1},
       {1, 1, 0},
       {-1, -0.5f, 3, 2.5f}},
      {"turned an eighth",
       {2, 2},
       {0.5f, 0.5f},
       0,
       45,
       {1, 1, 1},
       {0, 0, 0},
       {-1.41421f, -1.41421f, 1.41421f, 1.41421f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object* parent = engine.CreateObject("Parent");
    Object* o = engine.CreateObject("Sprite", parent);
    parent->transform.SetLocalEulerAngles({0, 0, c.parentDegrees});
    parent->transform.localScale = c.parentScale;
    o->transform.SetLocalEulerAngles({0, 0, c.degrees});
    // A world position, so it is set after the parent's turn and scale; changing the parent
    // afterwards would carry the sprite away from it.
    o->transform.SetPosition(c.position);
    auto* s = o->Add<SpriteRenderer>();
    s->size = c.size;
    s->pivot = c.pivot;
    Rect b;
    // The box comes back through b, and the result tells whether there is one, so b is read only
    // after this holds.
    ASSERT_TRUE(s->WorldBounds(b));
    EXPECT_NEAR(b.xMin, c.box.xMin, 1e-4f);
    EXPECT_NEAR(b.yMin, c.box.yMin, 1e-4f);
    EXPECT_NEAR(b.xMax, c.box.xMax, 1e-4f);
    EXPECT_NEAR(b.yMax, c.box.yMax, 1e-4f);
    // Takes the sprite with it, so the next case starts with an empty tree in the same engine.
    engine.Destroy(parent);
    engine.Frame();
  }
}

}  // namespace
}  // namespace kp
