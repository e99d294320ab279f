#include "shell/autopilot/AutopilotRules.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>

namespace autopilot {

using kp::Vec2;

namespace {

// The frames ahead at which the flight is looked at: closer frames often, later ones less.
constexpr int kLookAhead[] = {0, 2, 4, 7, 10, 14, 19, 25, 32, 40, 52, 66};
constexpr float kHitMargin = 0.35f;  // kept clear of every shape
constexpr float kNearMargin = 1.2f;  // closer than this beyond the hit margin costs a little
constexpr float kHitCost = 10;       // a predicted hit at the first frame
constexpr float kDangerousHit = 5;   // a best goal this bad means fire cannot be escaped
constexpr float kStep = 0.75f;       // between the places looked at
constexpr float kReachY = 5;         // up and down from the plane; across, the whole play area

// Where the plane is after `frames` frames of flying at `goal`.
Vec2 After(const Sight& s, Vec2 goal, int frames) {
  float gone = 1 - std::pow(1 - s.follow, static_cast<float>(frames));
  return s.plane + (goal - s.plane) * gone;
}

// A hazard that cannot come near the plane's flight to `goal` within the frames looked at is
// left out.
bool CanReach(const Sight& s, const Box& b, Vec2 goal) {
  const float frames = static_cast<float>(kLookAhead[std::size(kLookAhead) - 1]);
  float reach = b.velocity.Length() * frames + std::max(b.half.x, b.half.y) + s.planeRadius +
                kHitMargin + kNearMargin + (goal - s.plane).Length() + 1;
  return (b.centre - s.plane).Length() <= reach;
}

// The middle of the places looked at: around the plane, or where it comes back into the play
// area when it is outside (flown in from above after a stage clear).
Vec2 Around(const Sight& s) {
  return {std::clamp(s.plane.x, s.left, s.right), std::clamp(s.plane.y, s.down, s.up)};
}

// The target to stay under: above the plane, the nearest across first.
const Vec2* TargetToFollow(const Sight& s) {
  const Vec2* best = nullptr;
  float bestCost = 0;
  for (const Vec2& t : s.targets) {
    if (t.y < s.plane.y + 1) continue;
    float cost = std::fabs(t.x - s.plane.x) + 0.3f * (t.y - s.plane.y);
    if (!best || cost < bestCost) best = &t, bestCost = cost;
  }
  return best;
}

// The pick-up worth going for: near, and not far above (that one comes down by itself).
const Vec2* PickupToTake(const Sight& s) {
  const Vec2* best = nullptr;
  float bestDistance = 0;
  for (const Vec2& p : s.pickups) {
    float d = (p - s.plane).Length();
    if (d > 12 || p.y > s.plane.y + 10 || p.y < s.down - 1) continue;
    if (!best || d < bestDistance) best = &p, bestDistance = d;
  }
  return best;
}

}  // namespace

float Danger(const Sight& s, Vec2 goal) {
  float danger = 0;
  for (const Box& b : s.hazards) {
    if (!CanReach(s, b, goal)) continue;
    for (int k : kLookAhead) {
      Vec2 p = After(s, goal, k);
      Vec2 c = b.centre + b.velocity * static_cast<float>(k);
      float dx = std::fabs(p.x - c.x) - b.half.x - s.planeRadius;
      float dy = std::fabs(p.y - c.y) - b.half.y - s.planeRadius;
      float gap = std::max(dx, dy);
      float weight = 1 / (1 + 0.1f * static_cast<float>(k));
      if (gap < kHitMargin)
        danger += kHitCost * weight;
      else if (gap < kHitMargin + kNearMargin)
        danger += 0.3f * weight * (1 - (gap - kHitMargin) / kNearMargin);
    }
  }
  return danger;
}

Goal ChooseGoal(const Sight& s) {
  const Vec2* target = TargetToFollow(s);
  const Vec2* pickup = PickupToTake(s);
  const float home = s.bossFight ? s.down + 2 : s.down + 3;
  Goal best{s.plane, 0};
  float bestCost = 0;
  bool any = false;
  const Vec2 around = Around(s);
  for (float dy = -kReachY; dy <= kReachY + 1e-3f; dy += kStep) {
    for (float x = s.left; x <= s.right + 1e-3f; x += kStep) {
      Vec2 g{x, around.y + dy};
      if (g.x < s.left || g.x > s.right || g.y < s.down || g.y > s.up) continue;
      float danger = Danger(s, g);
      float cost = danger + 0.15f * std::fabs(g.y - home) + 0.02f * (g - s.plane).Length();
      if (target) {
        cost += (pickup ? 0.25f : 0.5f) * std::fabs(g.x - target->x);
        // Not into the target's body, nor close under it where its fire has no time to be seen.
        if (g.y > target->y - 6) cost += 0.5f * (g.y - (target->y - 6));
      }
      if (pickup) cost += 0.6f * (*pickup - g).Length();
      if (!any || cost < bestCost) {
        best = {g, danger};
        bestCost = cost;
        any = true;
      }
    }
  }
  if (!any) best = {around, Danger(s, around)};
  return best;
}

Weapon ChooseWeapon(const Sight& s, const Arsenal& a, float danger) {
  auto first = [&](std::initializer_list<Weapon> order) {
    for (Weapon w : order)
      if (a.Usable(w)) return w;
    return Weapon::None;
  };
  if (danger >= kDangerousHit) return first({Weapon::Bomb, Weapon::Blades});
  if (s.bossFight && !s.targets.empty())
    return first({Weapon::Laser, Weapon::Tesla, Weapon::Bomb, Weapon::Blades});
  if (s.targets.size() >= 5)
    return first({Weapon::Tesla, Weapon::Blades, Weapon::Bomb, Weapon::Laser});
  return Weapon::None;
}

const char* UseOperation(Weapon w) {
  switch (w) {
    case Weapon::Tesla:
      return "UseTesla";
    case Weapon::Laser:
      return "UseLaser";
    case Weapon::Blades:
      return "UseBlades";
    case Weapon::Bomb:
      return "UseBomb";
    case Weapon::None:
      break;
  }
  return "";
}

}  // namespace autopilot
