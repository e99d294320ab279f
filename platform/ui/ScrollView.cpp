/*
 * Scrolls a panel's content, keeps its scroll bars in step and lays out grids. ScrollView::Update
 * turns drags into scrollPosition; Apply clamps that, places the content and writes value and size
 * into the bars. Bars change their value in their own Update, so the view looks for such changes
 * in LateUpdate, by comparing each bar with what Apply last gave it, and then applies once more.
 * Scrollbar::Layout turns a value into handle anchors, and ValueAt does the reverse for a pointer.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace kp {

KP_REGISTER(ScrollView) {
  t.Field("vertical", &ScrollView::vertical);
  t.Field("horizontal", &ScrollView::horizontal);
  t.Field("contentHeight", &ScrollView::contentHeight);
  t.Field("contentWidth", &ScrollView::contentWidth);
  t.Field("verticalScrollbar", &ScrollView::verticalScrollbar);
  t.Field("horizontalScrollbar", &ScrollView::horizontalScrollbar);
}

KP_REGISTER(Scrollbar) {
  t.Field("handleRect", &Scrollbar::handleRect);
  t.Field("direction", &Scrollbar::direction);
  t.Field("value", &Scrollbar::value);
  t.Field("size", &Scrollbar::size);
  t.Field("interactable", &Scrollbar::interactable);
}

KP_REGISTER(GridLayout) {
  t.Field("cellSize", &GridLayout::cellSize);
  t.Field("spacing", &GridLayout::spacing);
  t.Field("columns", &GridLayout::columns);
  t.Field("padding", &GridLayout::padding);
}

namespace {

// 0..1; NaN reads 0.
float Unit(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }

Vec2 SizeOf(const Rect& r) { return {r.xMax - r.xMin, r.yMax - r.yMin}; }

bool Inside(const Rect& r, Vec2 p) {
  return p.x >= r.xMin && p.x <= r.xMax && p.y >= r.yMin && p.y <= r.yMax;
}

}  // namespace

// ---------------------------------------------------------------- scroll view

UIRect* ScrollView::Content() const {
  // Only child 0 counts: if it has no UIRect there is no content, even when a later child has one,
  // and Update ignores the pointer.
  Object* c = GetObject()->ChildCount() > 0 ? GetObject()->Child(0) : nullptr;
  return c ? c->Get<UIRect>() : nullptr;
}

Vec2 ScrollView::ViewSize() const {
  auto* r = GetObject()->Get<UIRect>();
  return r ? SizeOf(r->CanvasRect()) : Vec2{};
}

Vec2 ScrollView::ContentSize() const {
  UIRect* cr = Content();
  Vec2 s = cr ? SizeOf(cr->CanvasRect()) : Vec2{};
  // A size above 0 wins over the rectangle's on that axis, so children that reach past the
  // content's own rectangle can still be scrolled to.
  if (contentWidth > 0) s.x = contentWidth;
  if (contentHeight > 0) s.y = contentHeight;
  return s;
}

Vec2 ScrollView::ScrollRange() const {
  Vec2 c = ContentSize(), v = ViewSize();
  return {std::max(0.0f, c.x - v.x), std::max(0.0f, c.y - v.y)};
}

Vec2 ScrollView::VisibleFraction() const {
  Vec2 c = ContentSize(), v = ViewSize();
  // The comparison also keeps a content size of 0 from being divided by. A view of 200 over
  // content of 500 gives 0.4.
  return {c.x > v.x ? v.x / c.x : 1.0f, c.y > v.y ? v.y / c.y : 1.0f};
}

float ScrollView::VerticalNormalizedPosition() const {
  float range = ScrollRange().y;
  // scrollPosition.y counts down from the top while the normalised position counts up from the
  // bottom, hence the 1 minus. With a range of 300, position 75 reads 0.75, and setting 0.75 gives
  // 75 again.
  return range > 0 ? Unit(1 - scrollPosition.y / range) : 0.0f;
}

float ScrollView::HorizontalNormalizedPosition() const {
  float range = ScrollRange().x;
  return range > 0 ? Unit(scrollPosition.x / range) : 0.0f;
}

void ScrollView::SetVerticalNormalizedPosition(float v) {
  // Unit would read NaN as 0 and throw the content to its bottom; the position is left alone
  // instead.
  if (std::isnan(v)) return;
  scrollPosition.y = (1 - Unit(v)) * ScrollRange().y;
  Apply();
}

void ScrollView::SetHorizontalNormalizedPosition(float v) {
  if (std::isnan(v)) return;
  scrollPosition.x = Unit(v) * ScrollRange().x;
  Apply();
}

bool ScrollView::OnABar(Vec2 p) const {
  for (Scrollbar* bar : {verticalScrollbar.Get(), horizontalScrollbar.Get()})
    if (bar && bar->IsActiveAndEnabled())
      if (auto* r = bar->GetObject()->Get<UIRect>(); r && Inside(r->CanvasRect(), p)) return true;
  return false;
}

void ScrollView::Update() {
  auto* rect = GetObject()->Get<UIRect>();
  if (!rect || !Content()) return;
  Vec2 p = ScreenToCanvas(Input::PointerPosition());
  // Only the start of a drag must lie inside the view; once begun it goes on outside until the
  // pointer is released.
  if (Input::GetPointerDown() && Inside(rect->CanvasRect(), p) && !OnABar(p)) {
    dragging_ = true;
    last_ = p;
  }
  if (dragging_ && Input::GetPointer()) {
    Vec2 d = p - last_;
    last_ = p;
    // Canvas y grows upward and so does the content's shift, so y adds; scrollPosition.x counts to
    // the left, so x subtracts. Both make the content follow the pointer.
    if (vertical) scrollPosition.y += d.y;
    if (horizontal) scrollPosition.x -= d.x;
    Apply();
  }
  if (Input::GetPointerUp()) dragging_ = false;
}

void ScrollView::PullBar(Scrollbar* bar, float& seen, bool isVertical) {
  // A bar's value that differs from what this view last gave it was moved by a drag or by code.
  if (!bar || bar->value == seen) return;
  // Exact comparison works above because `seen` is a copy of the very value written to the bar. A
  // NaN is refused by the setter, and the Apply that ends LateUpdate then overwrites it with the
  // view's position.
  if (isVertical)
    SetVerticalNormalizedPosition(bar->value);
  else
    SetHorizontalNormalizedPosition(bar->value);
}

void ScrollView::LateUpdate() {
  // A bar met for the first time takes the view's position rather than giving its own.
  if (seenVerticalBar_ == verticalScrollbar.Get())
    PullBar(verticalScrollbar.Get(), seenVertical_, true);
  if (seenHorizontalBar_ == horizontalScrollbar.Get())
    PullBar(horizontalScrollbar.Get(), seenHorizontal_, false);
  // Runs even when no bar was moved, so that a view or content resized during the frame is clamped
  // and its bars are sized anew.
  Apply();
}

void ScrollView::Apply() {
  Vec2 range = ScrollRange();
  // An infinite or NaN position goes to 0; clamp alone would hand a NaN on to the content's place.
  scrollPosition.x =
      std::isfinite(scrollPosition.x) ? std::clamp(scrollPosition.x, 0.0f, range.x) : 0;
  scrollPosition.y =
      std::isfinite(scrollPosition.y) ? std::clamp(scrollPosition.y, 0.0f, range.y) : 0;
  if (UIRect* cr = Content()) {
    // The resting place is read once for each new content object. Read on every call, it would
    // already hold the shift: at rest 0 and scrolled by 75, the second call would place the
    // content at 150.
    if (restOf_.Get() != cr->GetObject()) {
      restOf_ = cr->GetObject();
      rest_ = cr->anchoredPosition;
    }
    cr->anchoredPosition = {rest_.x - scrollPosition.x, rest_.y + scrollPosition.y};
  }
  Vec2 visible = VisibleFraction();
  if (Scrollbar* bar = verticalScrollbar.Get()) {
    bar->size = visible.y;
    // The bar and the remembered copy are set together; if they differed, the next LateUpdate
    // would take the view's own write for a move of the bar.
    bar->value = seenVertical_ = VerticalNormalizedPosition();
    seenVerticalBar_ = bar;
    // Laid out here because the bar's own LateUpdate may already have run this frame with the old
    // value.
    bar->Layout();
  }
  if (Scrollbar* bar = horizontalScrollbar.Get()) {
    bar->size = visible.x;
    bar->value = seenHorizontal_ = HorizontalNormalizedPosition();
    seenHorizontalBar_ = bar;
    bar->Layout();
  }
}

// ---------------------------------------------------------------- scroll bar

UIRect* Scrollbar::Handle() const {
  if (handleRect) return handleRect.Get();
  for (int i = 0; i < GetObject()->ChildCount(); ++i)
    if (auto* r = GetObject()->Child(i)->Get<UIRect>()) return r;
  return nullptr;
}

static bool Reversed(Scrollbar::Direction d) {
  return d == Scrollbar::Direction::RightToLeft || d == Scrollbar::Direction::TopToBottom;
}

void Scrollbar::Layout() {
  UIRect* h = Handle();
  if (!h) return;
  float s = Unit(size), v = Unit(value);
  // The handle's start can travel only over the part it leaves free. Size 0.4 and value 0.75 give
  // 0.75 * 0.6 = 0.45, so it covers 0.45 to 0.85 of the track; in a reversed direction, 0.15 to
  // 0.55.
  float start = (Reversed(direction) ? 1 - v : v) * (1 - s);
  // Returns a reference, so the assignments below write the bar's own axis and leave the handle's
  // other axis as authored.
  auto along = [this](Vec2& p) -> float& { return IsVertical() ? p.y : p.x; };
  along(h->anchorMin) = start;
  along(h->anchorMax) = start + s;
  // With no extra size or offset, the anchors alone decide the handle's place along the track.
  along(h->sizeDelta) = 0;
  along(h->anchoredPosition) = 0;
}

// The inverse of Layout. On a track from 0 to 200 with size 0.4 the handle can move 120 pixels; a
// pointer at 114 holding it 24 pixels from its start gives (114 - 24) / 120 = 0.75. The bar's
// object must have a UIRect, which Update checks first.
float Scrollbar::ValueAt(float along, float grab) const {
  Rect t = GetObject()->Get<UIRect>()->CanvasRect();
  float start = IsVertical() ? t.yMin : t.xMin;
  float length = IsVertical() ? t.yMax - t.yMin : t.xMax - t.xMin;
  float movable = length * (1 - Unit(size));
  // A handle that fills the track has nowhere to go: the value stays and nothing is divided by 0.
  if (!(movable > 0)) return value;
  float f = Unit((along - grab - start) / movable);
  return Reversed(direction) ? 1 - f : f;
}

void Scrollbar::Update() {
  auto* track = GetObject()->Get<UIRect>();
  if (!track || !interactable || !GroupsLetInputThrough(*GetObject())) {
    // Ends the drag for good: a bar switched off in mid-drag does not take it up again when
    // switched back on.
    dragging_ = false;
    return;
  }
  Vec2 p = ScreenToCanvas(Input::PointerPosition());
  float along = IsVertical() ? p.y : p.x;
  if (Input::GetPointerDown() && Inside(track->CanvasRect(), p)) {
    // Value or size may have changed since the last layout; the press must be tested against the
    // handle's present place.
    Layout();
    UIRect* h = Handle();
    Rect hr = h ? h->CanvasRect() : Rect{};
    float lo = IsVertical() ? hr.yMin : hr.xMin, hi = IsVertical() ? hr.yMax : hr.xMax;
    if (h && Inside(hr, p)) {
      grab_ = along - lo;
    } else {
      // Holding the handle by its middle makes it jump there at once and keeps it there as the
      // drag goes on.
      grab_ = (hi - lo) / 2;
      value = ValueAt(along, grab_);
    }
    dragging_ = true;
  } else if (dragging_ && Input::GetPointer()) {
    value = ValueAt(along, grab_);
  }
  if (Input::GetPointerUp()) dragging_ = false;
}

// ---------------------------------------------------------------- grid

void GridLayout::LateUpdate() {
  // With at least one column the row break below is reached; a count of 0 would never equal the
  // incremented col.
  int col = 0, row = 0, cols = std::max(1, columns);
  for (int i = 0; i < GetObject()->ChildCount(); ++i) {
    Object* c = GetObject()->Child(i);
    auto* r = c->Get<UIRect>();
    // A child that is switched off takes no cell, so those after it move up.
    if (!r || !c->ActiveSelf()) continue;
    // Placed by the middle of the cell, so that a cell scaled (a button pressed) stays centred.
    r->anchorMin = r->anchorMax = {0, 1};
    r->pivot = {0.5f, 0.5f};
    r->sizeDelta = cellSize;
    // The anchor is the top left and y grows upward, so rows go down by negative y. With the
    // default sizes and 3 columns the fifth child is at column 1, row 1: x = 110 + 50 = 160, y =
    // -160.
    r->anchoredPosition = {
        padding.x + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x / 2,
        -padding.y - static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y / 2};
    if (++col == cols) col = 0, ++row;
  }
}

}  // namespace kp
