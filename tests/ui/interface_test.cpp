// Interface layout, buttons, grids, scroll views, and what renderers report about the view.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

namespace kp {
namespace {

// Counts the operations a button or the view reaches.
class TestUiProbe : public Component {
  // Clicks are counted through operations called by name, visibility through the two overridden
  // hooks; the counters only grow, so a test can tell a repeated call from a single one.
  KP_COMPONENT(TestUiProbe)
  int clicks = 0;
  std::string lastArg;
  int visible = 0, invisible = 0;
  void Clicked() { ++clicks; }
  void ClickedWith(std::string a) {
    ++clicks;
    lastArg = a;
  }
  void OnBecameVisible() override { ++visible; }
  void OnBecameInvisible() override { ++invisible; }
};

}  // namespace

// Ties the names a button's onClick may hold to these methods. "ClickedWith" takes a string, which
// the button fills from its argument. The registration belongs to kp itself, so the unnamed
// namespace is closed before it and opened again after.
KP_REGISTER(TestUiProbe) {
  t.Op("Clicked", &TestUiProbe::Clicked);
  t.Op("ClickedWith", &TestUiProbe::ClickedWith);
}

namespace {

// The canvas measures 540 x 960 here, and the taps use the same numbers as the layout: a rectangle
// centred on the canvas is hit at (270, 480).
class UiLayout : public ::testing::Test {
 protected:
  Engine engine;
  Object* canvas = nullptr;

  void SetUp() override {
    canvas = engine.CreateObject("Canvas");
    canvas->Add<Canvas>();
  }
  // Inside the fixture this name hides the rectangle type, so the tests write kp::Rect for the
  // type.
  Object* Rect(const std::string& name, Object* parent, Vec2 aMin, Vec2 aMax, Vec2 pos, Vec2 size,
               Vec2 pivot = {0.5f, 0.5f}) {
    Object* o = engine.CreateObject(name, parent);
    auto* r = o->Add<UIRect>();
    r->anchorMin = aMin, r->anchorMax = aMax, r->anchoredPosition = pos, r->sizeDelta = size,
    r->pivot = pivot;
    return o;
  }
  // A press and a release at a screen point (pixels, origin bottom left).
  void Tap(Vec2 p) {
    // Press and release go in separate frames, as a click is a press followed by a release on the
    // same button.
    InputEvents down;
    down.pressed = down.held = true;
    down.position = p;
    engine.Frame(down);
    InputEvents up;
    up.released = true;
    up.position = p;
    engine.Frame(up);
  }
};

TEST_F(UiLayout, RectanglesFollowAnchorsPivotsAndScale) {
  struct Case {
    Vec2 aMin, aMax, pos, size, pivot;
    kp::Rect expect;
  };
  // Where the anchors meet, sizeDelta is the size; where they are apart, it is added to the span
  // between them. Second case: the anchor (540, 960) moved by -62 puts the centre at (478, 898),
  // and 44 to each side gives 434..522 by 854..942. Third case: 540 - 40 by 960 - 20 is 500 x 940,
  // centred, so it runs from (20, 10) to (520, 950).
  std::vector<Case> cases = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {220, 455, 320, 505}},
      {{1, 1}, {1, 1}, {-62, -62}, {88, 88}, {0.5f, 0.5f}, {434, 854, 522, 942}},
      {{0, 0}, {1, 1}, {0, 0}, {-40, -20}, {0.5f, 0.5f}, {20, 10, 520, 950}},
      {{0, 1}, {1, 1}, {0, -20}, {0, 90}, {0.5f, 1}, {0, 850, 540, 940}},
  };
  for (auto& c : cases) {
    Object* o = Rect("R", canvas, c.aMin, c.aMax, c.pos, c.size, c.pivot);
    // No frame has run since the rectangle was made, so the result must come from the current
    // fields and not from an earlier layout pass.
    kp::Rect r = o->Get<UIRect>()->CanvasRect();
    EXPECT_NEAR(r.xMin, c.expect.xMin, 1e-3);
    EXPECT_NEAR(r.yMin, c.expect.yMin, 1e-3);
    EXPECT_NEAR(r.xMax, c.expect.xMax, 1e-3);
    EXPECT_NEAR(r.yMax, c.expect.yMax, 1e-3);
  }
  // A child lays out inside its parent; scale shrinks about the pivot.
  Object* parent = Rect("P", canvas, {0, 0}, {0, 0}, {100, 100}, {200, 100}, {0, 0});
  // The parent covers 100..300 by 100..200, so the child's centre is (200, 150). Its 40 units
  // shrink to 20 at half scale, which gives 190..210 across and 140 as the lower edge.
  Object* child = Rect("C", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
  child->transform.localScale = {0.5f, 0.5f, 1};
  kp::Rect r = child->Get<UIRect>()->CanvasRect();
  EXPECT_NEAR(r.xMin, 190, 1e-3);
  EXPECT_NEAR(r.xMax, 210, 1e-3);
  EXPECT_NEAR(r.yMin, 140, 1e-3);
}

TEST_F(UiLayout, ButtonsCallTheirOperationOnlyWhenInteractable) {
  Object* target = engine.CreateObject("Target");
  auto* probe = target->Add<TestUiProbe>();
  // Covers 170..370 by 430..530, so (270, 480) is its middle and (20, 20) is well clear of it.
  Object* b = Rect("Button", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  auto* button = b->Add<Button>();
  button->target = target;
  button->onClick = "Clicked";
  engine.Frame();
  Tap({270, 480});
  EXPECT_EQ(probe->clicks, 1);
  Tap({20, 20});  // outside
  EXPECT_EQ(probe->clicks, 1);
  // Pressed inside, released outside: no click.
  InputEvents down;
  down.pressed = down.held = true;
  down.position = {270, 480};
  engine.Frame(down);
  InputEvents up;
  up.released = true;
  up.position = {20, 20};
  engine.Frame(up);
  EXPECT_EQ(probe->clicks, 1);
  // A button can be blocked in two ways, by its own flag and by a group on an object above it.
  // Each is tried alone with the other left on, and the count must stay at 1.
  button->interactable = false;
  Tap({270, 480});
  EXPECT_EQ(probe->clicks, 1);
  button->interactable = true;
  auto* group = canvas->Add<CanvasGroup>();
  group->interactable = false;
  Tap({270, 480});
  EXPECT_EQ(probe->clicks, 1);
  group->interactable = true;
  // The operation is changed after the button has already been used, so the name must be looked up
  // anew and not kept from the first click.
  button->onClick = "ClickedWith";
  button->argument = "bomb";
  Tap({270, 480});
  EXPECT_EQ(probe->clicks, 2);
  EXPECT_EQ(probe->lastArg, "bomb");
}

TEST_F(UiLayout, GridPlacesCellsInRowsAndScrollViewStaysWithinItsContent) {
  // Cells fill rows from the top left, with steps of 80 + 10 = 90 across and 60 + 5 = 65 down.
  // Cell 4 is in the second column of the second row, so its right edge is 90 + 80 = 170; cell 3
  // starts that row, with its top at 300 - 65 = 235.
  Object* grid = Rect("Grid", canvas, {0, 0}, {0, 0}, {0, 0}, {300, 300}, {0, 0});
  auto* layout = grid->Add<GridLayout>();
  layout->cellSize = {80, 60};
  layout->spacing = {10, 5};
  layout->columns = 3;
  // The cells are made 1 x 1 in the corner, so the sizes and places read after the frame can only
  // be the grid's.
  for (int i = 0; i < 5; ++i) Rect("Cell", grid, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  engine.Frame();
  auto cell = [&](int i) { return grid->Child(i)->Get<UIRect>()->CanvasRect(); };
  EXPECT_NEAR(cell(0).xMin, 0, 1e-3);
  EXPECT_NEAR(cell(0).yMax, 300, 1e-3);
  EXPECT_NEAR(cell(2).xMin, 180, 1e-3);
  EXPECT_NEAR(cell(3).xMin, 0, 1e-3);
  EXPECT_NEAR(cell(3).yMax, 235, 1e-3);
  EXPECT_NEAR(cell(4).xMax, 170, 1e-3);

  Object* view = Rect("View", canvas, {0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0});
  view->Add<ScrollView>();
  // Hung from the view's top left, so a positive y moves the content up and brings its lower part
  // into view. The range is 500 - 200 = 300.
  Object* content = Rect("Content", view, {0, 1}, {0, 1}, {0, 0}, {200, 500}, {0, 1});
  auto* cr = content->Get<UIRect>();
  InputEvents e;
  e.pressed = e.held = true;
  e.position = {100, 50};
  engine.Frame(e);
  // The same event is used again with held still set, so the next frames carry on one drag instead
  // of starting new ones.
  e.pressed = false;
  e.position = {100, 150};  // drag up by 100
  engine.Frame(e);
  EXPECT_NEAR(cr->anchoredPosition.y, 100, 1e-3);
  e.position = {100, 900};  // far beyond the end: stops at content height minus view height
  engine.Frame(e);
  EXPECT_NEAR(cr->anchoredPosition.y, 300, 1e-3);
  e.position = {100, -900};
  engine.Frame(e);
  EXPECT_NEAR(cr->anchoredPosition.y, 0, 1e-3);
}

TEST(RendererView, BecomesVisibleAndInvisibleAgainstTheMainCamera) {
  EngineConfig config;
  // An engine of its own, because the fixture above has no render module, and visibility is
  // reported against a camera.
  Engine engine(config);
  engine.AddModule(CreateRenderModule(config, nullptr));
  Object* cam = engine.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->Add<Camera>()->orthographicSize = 16;
  Object* thing = engine.CreateObject("Thing");
  auto* sprite = thing->Add<SpriteRenderer>();
  sprite->size = {2, 2};
  auto* probe = thing->Add<TestUiProbe>();
  engine.Frame();
  EXPECT_EQ(probe->visible, 1);
  thing->transform.localPosition = {0, 20, 0};  // above the view (half height 16, sprite half 1)
  engine.Frame();
  EXPECT_EQ(probe->invisible, 1);
  thing->transform.localPosition = {0, 16.5f, 0};  // its lower edge is in view
  engine.Frame();
  EXPECT_EQ(probe->visible, 2);
  sprite->SetEnabled(false);  // a switched-off renderer is out of view
  engine.Frame();
  EXPECT_EQ(probe->invisible, 2);
  // Nothing has changed since the last frame, so the count must stay: the hooks report a change of
  // state, not the state in each frame.
  engine.Frame();
  EXPECT_EQ(probe->invisible, 2);
}

TEST(Particles, LiveParticlesCanBeReadAndWrittenBack) {
  Engine engine;
  Object* o = engine.CreateObject("Sparks");
  auto* ps = o->Add<ParticleSystem>();
  ps->emissionRate = 60;
  ps->startLifetime = 1;
  // Particles stand still on their own, so any movement measured later comes from the velocity
  // written back.
  ps->startSpeed = 0;
  // Thirty frames of a sixtieth of a second make half a second, so about 30 particles are born at
  // 60 a second and none has reached its lifetime of 1 s. The tolerance of 2 covers rounding at
  // the first and last frame.
  for (int i = 0; i < 30; ++i) engine.Frame();
  std::vector<Particle> live;
  int n = ps->GetParticles(live);
  EXPECT_NEAR(n, 30, 2);
  for (auto& p : live) p.velocity = {0, 10, 0};
  ps->SetParticles(live, n);
  Vec3 before = live[0].position;
  // One frame at speed 10 moves a particle by 10/60. No particle is old enough to die in it, so
  // the first entry can be compared with itself.
  engine.Frame();
  ps->GetParticles(live);
  EXPECT_NEAR(live[0].position.y - before.y, 10.0f / 60.0f, 1e-4);
  ps->Stop();
  // Seventy frames are about 1.17 s, longer than the lifetime, so even a particle born just before
  // the stop is gone.
  for (int i = 0; i < 70; ++i) engine.Frame();
  EXPECT_EQ(ps->ParticleCount(), 0);  // no new ones, the old ones died
}

}  // namespace
}  // namespace kp
