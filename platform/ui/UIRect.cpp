/*
 * Works out where interface rectangles lie on the canvas and whether input reaches them.
 * CanvasRect stores nothing and climbs to the nearest rectangle or canvas at each call, so a
 * changed anchor or scale shows at once in hit tests. A Canvas joins the render registry when
 * enabled and leaves it when disabled or destroyed.
 */
#include "platform/ui/UIRect.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace kp {

KP_REGISTER(UIRect) {
  t.Field("anchorMin", &UIRect::anchorMin);
  t.Field("anchorMax", &UIRect::anchorMax);
  t.Field("pivot", &UIRect::pivot);
  t.Field("anchoredPosition", &UIRect::anchoredPosition);
  t.Field("sizeDelta", &UIRect::sizeDelta);
}

KP_REGISTER(Canvas) {
  t.Field("referenceSize", &Canvas::referenceSize);
  t.Field("sortingOrder", &Canvas::sortingOrder);
}

KP_REGISTER(CanvasGroup) {
  t.Field("alpha", &CanvasGroup::alpha);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

Canvas::~Canvas() {
  if (registry) registry->Remove(this);
}

void Canvas::OnEnable() { RenderRegistry::Current().Add(this); }

void Canvas::OnDisable() {
  if (registry) registry->Remove(this);
}

Rect UIRect::CanvasRect() const {
  Rect parent{0, 0, kDesignWidth, kDesignHeight};
  Object* p = GetObject()->Parent();
  for (; p; p = p->Parent()) {
    // Parents with neither component are skipped. The rectangle is asked for first, so an object
    // with both counts as a rectangle.
    if (auto* pr = p->Get<UIRect>()) {
      parent = pr->CanvasRect();
      break;
    }
    if (auto* canvas = p->Get<Canvas>()) {
      parent = {0, 0, canvas->referenceSize.x, canvas->referenceSize.y};
      break;
    }
  }
  float pw = parent.xMax - parent.xMin, ph = parent.yMax - parent.yMin;
  float ax0 = parent.xMin + anchorMin.x * pw, ax1 = parent.xMin + anchorMax.x * pw;
  float ay0 = parent.yMin + anchorMin.y * ph, ay1 = parent.yMin + anchorMax.y * ph;
  Vec3 s = transform().localScale;
  float w = ((ax1 - ax0) + sizeDelta.x) * s.x;
  float h = ((ay1 - ay0) + sizeDelta.y) * s.y;
  // The pivot is placed first and the scaled size spread around it. In a parent 400 wide, centred
  // anchors and offset 20 put it at 220; width 100 at scale 0.94 then spans 173 to 267.
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  return {px - w * pivot.x, py - h * pivot.y, px + w * (1 - pivot.x), py + h * (1 - pivot.y)};
}

bool GroupsLetInputThrough(const Object& obj) {
  for (const Object* o = &obj; o; o = o->Parent())
    if (auto* g = o->Get<CanvasGroup>(); g && (!g->interactable || !g->blocksRaycasts))
      return false;
  return true;
}

Vec2 ScreenToCanvas(Vec2 p) {
  // The lower bound of 1 avoids a division by 0 when the window has no size.
  return {
      p.x * static_cast<float>(kDesignWidth) / static_cast<float>(std::max(1, Screen::width())),
      p.y * static_cast<float>(kDesignHeight) / static_cast<float>(std::max(1, Screen::height()))};
}

}  // namespace kp
