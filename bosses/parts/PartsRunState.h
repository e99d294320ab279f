#pragma once
// What the boss weapon parts keep for a whole run.

// The turrets' bullets: their speed, set by the level of the boss whose turret was made last.
struct SmallWingTurretBulletState {
  float speed = 5;  // world units a second
};
