// Scroll views: the normalised position, clamping, and scroll bars that follow and drive them.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/ScrollView.h"
#include "tests/engine/EngineTestSupport.h"

namespace kp {
namespace {

// A 200 x 200 view with its bottom left at canvas (0, 0), its content anchored at its top left.
class Scrolling : public ::testing::Test {
 protected:
  void SetUp() override {
    Object* canvas = engine.CreateObject("Canvas");
    canvas->Add<Canvas>();
    Object* v = Rect("View", canvas, {0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0});
    view = v->Add<ScrollView>();
    content = Rect("Content", v, {0, 1}, {0, 1}, {0, 0}, {200, 500}, {0, 1})->Get<UIRect>();
    root = canvas;
  }
  Object* Rect(const std::string& name, Object* parent, Vec2 aMin, Vec2 aMax, Vec2 pos, Vec2 size,
               Vec2 pivot) {
    Object* o = engine.CreateObject(name, parent);
    auto* r = o->Add<UIRect>();
    r->anchorMin = aMin, r->anchorMax = aMax, r->anchoredPosition = pos, r->sizeDelta = size,
    r->pivot = pivot;
    return o;
  }
  // A bar whose track is the rectangle (x, y, w, h) of the canvas, with a handle child.
  Scrollbar* Bar(const std::string& name, kp::Rect at, Scrollbar::Direction d) {
    Object* o = Rect(name, root, {0, 0}, {0, 0}, {at.xMin, at.yMin},
                     {at.xMax - at.xMin, at.yMax - at.yMin}, {0, 0});
    Rect("Handle", o, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f});
    auto* bar = o->Add<Scrollbar>();
    bar->direction = d;
    return bar;
  }
  kp::Rect HandleOf(Scrollbar* bar) { return bar->Handle()->CanvasRect(); }
  void Pointer(Vec2 at, bool pressed, bool held, bool released = false) {
    InputEvents e;
    e.pressed = pressed, e.held = held, e.released = released;
    e.position = at;
    engine.Frame(e);
  }

  Engine engine;
  Object* root = nullptr;
  ScrollView* view = nullptr;
  UIRect* content = nullptr;
};

TEST_F(Scrolling, NormalisedPositionsAreClampedAndMoveTheContent) {
  view->horizontal = true;
  struct Case {
    const char* why;
    Vec2 contentSize;
    float setV, setH;
    float readV, readH;
    Vec2 moved;  // the content's anchored position afterwards
  };
  const Case cases[] = {
      {"the top", {200, 500}, 1, 0, 1, 0, {0, 0}},
      {"the bottom", {200, 500}, 0, 0, 0, 0, {0, 300}},
      {"halfway", {200, 500}, 0.5f, 0, 0.5f, 0, {0, 150}},
      {"beyond the top", {200, 500}, 1000, 0, 1, 0, {0, 0}},
      {"below the bottom", {200, 500}, -3, 0, 0, 0, {0, 300}},
      {"a quarter to the right", {600, 200}, 0, 0.25f, 0, 0.25f, {-100, 0}},
      {"beyond the right edge", {600, 500}, 0.5f, 2, 0.5f, 1, {-400, 150}},
      {"content smaller than the view", {150, 120}, 0.3f, 1, 0, 0, {0, 0}},
      {"content the size of the view", {200, 200}, 0.3f, 0.7f, 0, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    content->sizeDelta = c.contentSize;
    view->SetVerticalNormalizedPosition(c.setV);
    view->SetHorizontalNormalizedPosition(c.setH);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), c.readV, 1e-5f);
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), c.readH, 1e-5f);
    EXPECT_NEAR(content->anchoredPosition.x, c.moved.x, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition.y, c.moved.y, 1e-3f);
    engine.Frame();  // a frame keeps what was set
    EXPECT_NEAR(view->VerticalNormalizedPosition(), c.readV, 1e-5f);
    EXPECT_NEAR(content->anchoredPosition.y, c.moved.y, 1e-3f);
  }
  content->sizeDelta = {200, 500};
  view->SetVerticalNormalizedPosition(0.5f);
  view->SetVerticalNormalizedPosition(std::nanf(""));
  EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.5f, 1e-5f) << "not a number is ignored";
}

TEST_F(Scrolling, DraggingAndResizedContentKeepThePositionInRange) {
  engine.Frame();
  EXPECT_EQ(view->VerticalNormalizedPosition(), 1) << "a view opens at the top of its content";
  Pointer({100, 50}, true, true);
  Pointer({100, 150}, false, true);  // dragged up by 100 of 300
  EXPECT_NEAR(view->VerticalNormalizedPosition(), 2.0f / 3.0f, 1e-5f);
  Pointer({100, 150}, false, false, true);
  view->SetVerticalNormalizedPosition(0);  // at the bottom: moved up by 300
  content->sizeDelta.y = 300;              // the content shrinks: only 100 left to scroll
  engine.Frame();
  EXPECT_NEAR(view->scrollPosition.y, 100, 1e-3f);
  EXPECT_NEAR(content->anchoredPosition.y, 100, 1e-3f);
  EXPECT_EQ(view->VerticalNormalizedPosition(), 0);
  content->sizeDelta.y = 150;
  engine.Frame();
  EXPECT_EQ(view->scrollPosition.y, 0);
  EXPECT_EQ(view->VerticalNormalizedPosition(), 0);
  view->contentHeight = 1000;  // a height given outright wins over the content's rectangle
  view->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(view->scrollPosition.y, 600, 1e-3f);
}

TEST_F(Scrolling, ContentStartsFromWhereItWasPlaced) {
  content->anchoredPosition = {10, -20};  // a margin inside the view
  view->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition.x, 10, 1e-3f);
  EXPECT_NEAR(content->anchoredPosition.y, -20 + 300, 1e-3f);
  view->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(content->anchoredPosition.y, -20, 1e-3f);
}

TEST_F(Scrolling, ABarShowsTheVisiblePartAndWhereItIs) {
  Scrollbar* bar = Bar("Bar", {210, 0, 230, 200}, Scrollbar::Direction::BottomToTop);
  view->verticalScrollbar = bar;
  content->sizeDelta.y = 800;  // a quarter shows
  engine.Frame();
  EXPECT_NEAR(bar->size, 0.25f, 1e-5f);
  EXPECT_EQ(bar->value, 1);
  EXPECT_NEAR(HandleOf(bar).yMin, 150, 1e-3f) << "at the top of the track";
  EXPECT_NEAR(HandleOf(bar).yMax, 200, 1e-3f);
  EXPECT_NEAR(HandleOf(bar).xMin, 210, 1e-3f) << "across the track as authored";
  EXPECT_NEAR(HandleOf(bar).xMax, 230, 1e-3f);
  view->SetVerticalNormalizedPosition(0);
  EXPECT_EQ(bar->value, 0);
  EXPECT_NEAR(HandleOf(bar).yMin, 0, 1e-3f);
  EXPECT_NEAR(HandleOf(bar).yMax, 50, 1e-3f);

  content->sizeDelta.y = 120;  // fits: the handle fills the track, the position stays 0
  engine.Frame();
  EXPECT_EQ(bar->size, 1);
  EXPECT_EQ(bar->value, 0);
  EXPECT_NEAR(HandleOf(bar).yMin, 0, 1e-3f);
  EXPECT_NEAR(HandleOf(bar).yMax, 200, 1e-3f);
  bar->value = 0.6f;  // code cannot scroll what fits
  engine.Frame();
  EXPECT_EQ(view->VerticalNormalizedPosition(), 0);
  EXPECT_EQ(bar->value, 0);
}

TEST_F(Scrolling, SettingOrDraggingTheBarMovesTheView) {
  Scrollbar* bar = Bar("Bar", {210, 0, 230, 200}, Scrollbar::Direction::BottomToTop);
  view->verticalScrollbar = bar;
  content->sizeDelta.y = 800;  // range 600; the handle is 50 of 200, so it travels 150
  engine.Frame();
  // Set by code, as a menu's arrow buttons do.
  bar->value = std::clamp(bar->value - 0.05f, 0.0f, 1.0f);
  engine.Frame();
  EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.95f, 1e-5f);
  EXPECT_NEAR(view->scrollPosition.y, 30, 1e-3f);
  bar->value = 7;  // out of range: clamped, and the bar reads it back clamped
  engine.Frame();
  EXPECT_EQ(view->VerticalNormalizedPosition(), 1);
  EXPECT_EQ(bar->value, 1);

  // Dragging the handle (150..200) down by 75: half its travel.
  Pointer({220, 180}, true, true);
  EXPECT_EQ(bar->value, 1) << "pressing the handle does not move it";
  Pointer({220, 105}, false, true);
  EXPECT_NEAR(bar->value, 0.5f, 1e-5f);
  EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.5f, 1e-5f);
  EXPECT_NEAR(view->scrollPosition.y, 300, 1e-3f);
  Pointer({220, -500}, false, true);  // far past the end of the track
  EXPECT_EQ(bar->value, 0);
  Pointer({220, -500}, false, false, true);
  Pointer({220, 0}, false, false);  // moving without a press does nothing
  EXPECT_EQ(bar->value, 0);

  // A press on the track outside the handle brings the handle's middle there.
  Pointer({220, 125}, true, true);
  EXPECT_NEAR(bar->value, (125.0f - 25.0f) / 150.0f, 1e-5f);
  EXPECT_NEAR(HandleOf(bar).yMin, 100, 1e-3f);
  Pointer({220, 125}, false, false, true);
  bar->interactable = false;
  Pointer({220, 30}, true, true);
  EXPECT_NEAR(bar->value, (125.0f - 25.0f) / 150.0f, 1e-5f) << "a bar that is not interactable";
}

TEST_F(Scrolling, DraggingABarInsideTheViewDoesNotDragTheContent) {
  Scrollbar* bar = Bar("Bar", {180, 0, 200, 200}, Scrollbar::Direction::BottomToTop);
  view->verticalScrollbar = bar;
  content->sizeDelta.y = 800;
  engine.Frame();
  Pointer({190, 180}, true, true);
  Pointer({190, 105}, false, true);  // the handle down by half its travel
  EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.5f, 1e-5f)
      << "a content drag would have moved it the other way";
  Pointer({190, 105}, false, false, true);
  Pointer({100, 100}, true, true);  // beside the bar the content drags as before
  Pointer({100, 160}, false, true);
  EXPECT_NEAR(view->scrollPosition.y, 360, 1e-3f);
}

TEST_F(Scrolling, BarsRunInAnyDirection) {
  struct Case {
    Scrollbar::Direction direction;
    float value;
    kp::Rect handle;
  };
  // A 100 x 100 track at (300, 300), the handle a fifth of it.
  const Case cases[] = {
      {Scrollbar::Direction::BottomToTop, 0, {300, 300, 400, 320}},
      {Scrollbar::Direction::BottomToTop, 1, {300, 380, 400, 400}},
      {Scrollbar::Direction::TopToBottom, 0, {300, 380, 400, 400}},
      {Scrollbar::Direction::TopToBottom, 0.25f, {300, 360, 400, 380}},
      {Scrollbar::Direction::LeftToRight, 0.5f, {340, 300, 360, 400}},
      {Scrollbar::Direction::RightToLeft, 0, {380, 300, 400, 400}},
      {Scrollbar::Direction::RightToLeft, 1, {300, 300, 320, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction) * 10 + static_cast<int>(c.value * 4));
    Scrollbar* bar = Bar("Bar", {300, 300, 400, 400}, c.direction);
    bar->size = 0.2f;
    bar->value = c.value;
    engine.Frame();
    kp::Rect h = HandleOf(bar);
    EXPECT_NEAR(h.xMin, c.handle.xMin, 1e-3f);
    EXPECT_NEAR(h.yMin, c.handle.yMin, 1e-3f);
    EXPECT_NEAR(h.xMax, c.handle.xMax, 1e-3f);
    EXPECT_NEAR(h.yMax, c.handle.yMax, 1e-3f);
    engine.Destroy(bar->GetObject());
    engine.Frame();
  }
  // A reversed bar drags the natural way: its handle follows the pointer.
  Scrollbar* bar = Bar("Bar", {300, 300, 400, 400}, Scrollbar::Direction::TopToBottom);
  bar->size = 0.2f;
  engine.Frame();
  Pointer({350, 390}, true, true);   // on the handle, at the top
  Pointer({350, 350}, false, true);  // down by 40 of its travel of 80
  EXPECT_NEAR(bar->value, 0.5f, 1e-5f);
  EXPECT_NEAR(HandleOf(bar).yMax, 360, 1e-3f);
}

TEST_F(Scrolling, HorizontalBarFollowsAHorizontalView) {
  view->vertical = false;
  view->horizontal = true;
  content->sizeDelta = {800, 200};
  Scrollbar* bar = Bar("Bar", {0, 210, 200, 230}, Scrollbar::Direction::LeftToRight);
  view->horizontalScrollbar = bar;
  engine.Frame();
  EXPECT_NEAR(bar->size, 0.25f, 1e-5f);
  EXPECT_EQ(bar->value, 0);
  Pointer({150, 100}, true, true);
  Pointer({90, 100}, false, true);  // the content dragged left by 60 of 600
  EXPECT_NEAR(bar->value, 0.1f, 1e-5f);
  EXPECT_NEAR(HandleOf(bar).xMin, 15, 1e-3f);
}

}  // namespace
}  // namespace kp

namespace kp {
namespace {

TEST(ScrollContent, AViewAndItsBarFromAScene) {
  kptest::ScratchContent dir("scroll");
  dir.Write("build.json", R"({"scenes": ["Shop"]})");
  dir.Write("scenes/Shop.json",
            R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [
      {"name": "List", "components": [
        {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "sizeDelta": [200, 200]},
        {"type": "ScrollView", "verticalScrollbar": {"ref": "Canvas/Scrollbar", "component": "Scrollbar"}}],
       "children": [{"name": "Lines", "components": [
         {"type": "UIRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
          "sizeDelta": [200, 1000]}]}]},
      {"name": "Scrollbar", "components": [
        {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [210, 0], "sizeDelta": [20, 200]},
        {"type": "Scrollbar", "direction": 2, "value": 1, "size": 0.5, "interactable": true}],
       "children": [{"name": "Handle", "components": [{"type": "UIRect"}]}]}]}]})");
  Engine engine(kptest::ConfigFor(dir.Dir()));
  std::string error;
  ASSERT_TRUE(engine.LoadSceneNow("Shop", &error)) << error;
  engine.Frame();
  auto* bar = engine.Find("Scrollbar")->Get<Scrollbar>();
  auto* list = engine.Find("List")->Get<ScrollView>();
  EXPECT_EQ(list->verticalScrollbar.Get(), bar);
  EXPECT_NEAR(bar->size, 0.2f, 1e-5f);
  bar->value = 0;
  engine.Frame();
  EXPECT_EQ(list->VerticalNormalizedPosition(), 0);
  EXPECT_NEAR(engine.Find("Lines")->Get<UIRect>()->anchoredPosition.y, 800, 1e-3f);
}

}  // namespace
}  // namespace kp
