#include "shell/autopilot/AutopilotSight.h"

#include <algorithm>
#include <cmath>

#include "bosses/parts/BossPart.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "world/Enemy.h"

namespace autopilot {

using kp::Vec2;
using kp::Vec3;

namespace {

// The finger stays on the screen: the plane flies this far ahead of it.
constexpr float kFingerBelowPlane = 4.75f;
// What the view holds around the camera, with a little to spare.
constexpr float kViewHalfHeight = 17, kViewHalfWidth = 11;
// Hazards this near the plane count wherever they are.
constexpr float kNearPlane = 14;

void Grow(Vec2 p, Vec2& lo, Vec2& hi) {
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
}

Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

// What the plane would ram: a meteor, or an enemy craft that is not on the ground nor falling.
bool Rams(const kp::Object& o) {
  if (o.tag == "Meteor") return true;
  const Enemy* enemy = o.Get<Enemy>();
  return enemy && !enemy->Dying() && !enemy->OnTheGround();
}

}  // namespace

void ShapeBounds(const kp::Collider2D& shape, Vec2& centre, Vec2& half) {
  const kp::Transform& t = shape.object().transform;
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  auto point = [&](Vec2 local) {
    Grow(Flat(t.TransformPoint({local.x + shape.offset.x, local.y + shape.offset.y, 0})), lo, hi);
  };
  if (auto* box = dynamic_cast<const kp::BoxCollider2D*>(&shape)) {
    Vec2 h = box->size / 2;
    for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) point(c);
  } else if (auto* circle = dynamic_cast<const kp::CircleCollider2D*>(&shape)) {
    Vec3 s = t.LossyScale();
    float r = circle->radius * std::max(std::fabs(s.x), std::fabs(s.y));
    Vec2 c = Flat(t.TransformPoint({shape.offset.x, shape.offset.y, 0}));
    lo = {c.x - r, c.y - r};
    hi = {c.x + r, c.y + r};
  } else if (auto* outline = dynamic_cast<const kp::PolygonCollider2D*>(&shape)) {
    for (Vec2 p : outline->points) point(p);
  } else if (auto* line = dynamic_cast<const kp::EdgeCollider2D*>(&shape)) {
    for (Vec2 p : line->points) point(p);
    lo = lo - Vec2{line->edgeRadius, line->edgeRadius};
    hi = hi + Vec2{line->edgeRadius, line->edgeRadius};
  }
  if (lo.x > hi.x) lo = hi = Flat(t.Position());
  centre = (lo + hi) / 2;
  half = (hi - lo) / 2;
}

void SightReader::AddHazard(Sight& out, const kp::Collider2D& shape) {
  Box b;
  ShapeBounds(shape, b.centre, b.half);
  b.centre.y -= camera_.y;
  // What the view shows, and whatever is near the plane where it is not in the view (flying in
  // from above after a stage clear).
  const bool seen = std::fabs(b.centre.x - camera_.x) <= kViewHalfWidth + b.half.x &&
                    std::fabs(b.centre.y) <= kViewHalfHeight + b.half.y;
  const bool near = std::fabs(b.centre.x - out.plane.x) <= kNearPlane + b.half.x &&
                    std::fabs(b.centre.y - out.plane.y) <= kNearPlane + b.half.y;
  if (!seen && !near) return;
  if (auto it = last_.find(&shape); it != last_.end() && it->second.shape.Get() == &shape)
    b.velocity = b.centre - it->second.centre;
  now_[&shape] = Seen{kp::Ptr<kp::Collider2D>(const_cast<kp::Collider2D*>(&shape)), b.centre};
  out.hazards.push_back(b);
}

bool SightReader::Read(Sight& out) {
  out = Sight{};
  PlaneManager* flight = PlaneManager::Instance();
  KobbinPlane* plane = KobbinPlane::Instance();
  kp::Camera* camera = kp::Camera::Main();
  if (!flight || !plane || !camera) return false;
  // Heights are seen from the camera, which the steered plane climbs with: a speed up or down
  // is how fast a shape comes at the view. Across, the world's own places: the camera pans after
  // the plane, and the plane flies to the point of the world under the finger.
  camera_ = camera->transform().Position();
  auto fromView = [&](Vec3 p) { return Vec2{p.x, p.y - camera_.y}; };
  auto inView = [&](Vec2 p) {
    return std::fabs(p.x - camera_.x) <= kViewHalfWidth && std::fabs(p.y) <= kViewHalfHeight;
  };

  const kp::Object& root = *flight->GetObject();
  out.plane = fromView(root.transform.Position());
  if (const auto* hit = root.Get<kp::Collider2D>()) {
    Vec2 c, h;
    ShapeBounds(*hit, c, h);
    out.planeRadius = std::max(h.x, h.y);
  }
  out.left = flight->planeBoundsLeft;
  out.right = flight->planeBoundsRight;
  // The finger that steers the plane stays on the screen.
  float fingerLowest = -camera->orthographicSize + kFingerBelowPlane + 0.5f;
  out.down = std::max(flight->boundDown - camera_.y, fingerLowest);
  out.up = std::max(out.down, flight->boundUp - camera_.y);
  out.follow = std::clamp(8 * kp::Time::deltaTime(), 0.0f, 1.0f);

  now_.clear();
  kp::Engine::Current().ForEachObject([&](kp::Object& o) {
    if (!o.ActiveInHierarchy()) return;
    const bool fire = o.layer == "EnemyBullet";
    const bool craft = o.layer == "EnemyPlane";
    for (auto& c : o.Components()) {
      if (auto* shape = dynamic_cast<kp::Collider2D*>(c.get())) {
        if (!shape->InWorld()) continue;
        if (fire || (craft && Rams(o))) {
          AddHazard(out, *shape);
        } else if (o.tag == "Star" || o.name.find("PowerUp_") != std::string::npos) {
          Vec2 p = fromView(o.transform.Position());
          if (inView(p)) out.pickups.push_back(p);
        }
      } else if (auto* enemy = dynamic_cast<Enemy*>(c.get())) {
        Vec2 p = fromView(o.transform.Position());
        if (!enemy->Dying() && enemy->health > 0 && inView(p)) out.targets.push_back(p);
      } else if (auto* part = dynamic_cast<BossPart*>(c.get())) {
        Vec2 p = fromView(o.transform.Position());
        if (!part->Destroyed() && inView(p)) {
          out.targets.push_back(p);
          out.bossFight = true;
        }
      }
    }
  });
  std::swap(last_, now_);
  return true;
}

}  // namespace autopilot
