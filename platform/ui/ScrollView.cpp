#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace kp {

KP_REGISTER(ScrollView) {
  t.Field("vertical", &ScrollView::vertical);
  t.Field("horizontal", &ScrollView::horizontal);
  t.Field("contentHeight", &ScrollView::contentHeight);
  t.Field("contentWidth", &ScrollView::contentWidth);
}

KP_REGISTER(GridLayout) {
  t.Field("cellSize", &GridLayout::cellSize);
  t.Field("spacing", &GridLayout::spacing);
  t.Field("columns", &GridLayout::columns);
  t.Field("padding", &GridLayout::padding);
}

void ScrollView::Update() {
  auto* rect = GetObject()->Get<UIRect>();
  Object* content = GetObject()->Child(0);
  if (!rect || !content) return;
  auto* cr = content->Get<UIRect>();
  if (!cr) return;
  Rect view = rect->CanvasRect();
  Vec2 p = ScreenToCanvas(Input::PointerPosition());
  if (Input::GetPointerDown() && p.x >= view.xMin && p.x <= view.xMax && p.y >= view.yMin &&
      p.y <= view.yMax) {
    dragging_ = true;
    last_ = p;
  }
  if (dragging_ && Input::GetPointer()) {
    Vec2 d = p - last_;
    last_ = p;
    float h = contentHeight > 0 ? contentHeight : cr->sizeDelta.y;
    float w = contentWidth > 0 ? contentWidth : cr->sizeDelta.x;
    float maxY = std::max(0.0f, h - (view.yMax - view.yMin));
    float maxX = std::max(0.0f, w - (view.xMax - view.xMin));
    if (vertical) scrollPosition.y = std::clamp(scrollPosition.y + d.y, 0.0f, maxY);
    if (horizontal) scrollPosition.x = std::clamp(scrollPosition.x - d.x, 0.0f, maxX);
    cr->anchoredPosition = {-scrollPosition.x, scrollPosition.y};
  }
  if (Input::GetPointerUp()) dragging_ = false;
}

void GridLayout::LateUpdate() {
  int col = 0, row = 0, cols = std::max(1, columns);
  for (int i = 0; i < GetObject()->ChildCount(); ++i) {
    Object* c = GetObject()->Child(i);
    auto* r = c->Get<UIRect>();
    if (!r || !c->ActiveSelf()) continue;
    r->anchorMin = r->anchorMax = {0, 1};
    r->pivot = {0, 1};
    r->sizeDelta = cellSize;
    r->anchoredPosition = {padding.x + static_cast<float>(col) * (cellSize.x + spacing.x),
                           -padding.y - static_cast<float>(row) * (cellSize.y + spacing.y)};
    if (++col == cols) col = 0, ++row;
  }
}

}  // namespace kp
