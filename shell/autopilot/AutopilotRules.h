#pragma once
// The autopilot's rules, as a good player flies: where the plane should be next (away from the
// enemy fire and bodies coming at it, under the targets, over the stars and power-ups) and when
// to lift the finger for a super weapon. They read only a Sight, a picture of the world made
// each frame (AutopilotSight.h), so they can be tried on a small made-up one.
//
// Coordinates are world units, heights from the main camera's; speeds are units per frame.

#include <vector>

#include "platform/engine/Math.h"

namespace autopilot {

// A hostile shape: its bounding box now and how far it moved since the last frame.
struct Box {
  kp::Vec2 centre;
  kp::Vec2 half;
  kp::Vec2 velocity;
};

struct Sight {
  kp::Vec2 plane;
  float planeRadius = 1;
  // Where the plane may be (the play area, and no lower than the finger can reach).
  float left = -10, right = 10, down = -11, up = 11;
  // The share of the way to its goal the plane flies in one frame.
  float follow = 0.13f;
  std::vector<Box> hazards;
  std::vector<kp::Vec2> targets;  // enemies to shoot, boss parts included
  std::vector<kp::Vec2> pickups;  // stars and power-ups
  bool bossFight = false;         // boss parts are standing
};

// The four super weapons, in the order of the slow-time screen.
enum class Weapon { Tesla, Laser, Blades, Bomb, None };
inline constexpr int kWeapons = 4;

// Unlocked (level at least 1) and charged weapons.
struct Arsenal {
  int levels[kWeapons] = {};
  int charges[kWeapons] = {};
  bool Usable(Weapon w) const {
    int i = static_cast<int>(w);
    return levels[i] >= 1 && charges[i] >= 1;
  }
};

// How bad a goal is for the hits it risks on the way there over the next frames; 0 when the
// flight to it touches nothing.
float Danger(const Sight& s, kp::Vec2 goal);

struct Goal {
  kp::Vec2 position;
  float danger = 0;
};
// The best place to fly to now.
Goal ChooseGoal(const Sight& s);

// The weapon worth a lifted finger now, or None: fire that a hit is coming from (`danger` of
// the best goal), a standing boss, or a crowd of targets.
Weapon ChooseWeapon(const Sight& s, const Arsenal& a, float danger);

// The operation of the slow-time screen's button that fires a weapon ("UseBomb").
const char* UseOperation(Weapon w);

}  // namespace autopilot
