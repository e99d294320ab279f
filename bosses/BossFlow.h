#pragma once
// What every boss of a stage does the same way, whatever it is built of: its health grown with
// the stage and the player's main gun, the approach that eases the camera rig to the boss's
// speed and hands the flight back to the player, its height above the camera, the health bar,
// the fall with its timings, the warp zone, the stage clear and the next stage's load, for the
// vehicles with weapon parts (BossVehicle) and the simple boss alike.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class RunMember;

namespace bossflow {

// The rig's speed changes by this much a frame during an approach (not scaled by time).
inline constexpr float kApproachStep = 0.2f;
// Health added per main-gun level of the player, and per part kind.
inline constexpr int kFactorX = -20;
inline constexpr int kFactorY = 1300;
// From this stage on the healths grow with the stage and the hull is painted.
inline constexpr int kStageScaledFrom = 10;

// A part kind's health at `stage` against a main gun at `mainGunLvl` (32-bit integers; the
// stage's share is a single-precision division by 9, truncated). 0 stays 0: no such part.
int PartHealth(int base, int stage, int mainGunLvl, int factorX = kFactorX, int factorY = kFactorY);
// The main gun's health: half again the part bonus, from stage 10 on growing with the stage.
int MainGunHealth(int base, int stage, int mainGunLvl, int factorX = kFactorX,
                  int factorY = kFactorY);

// The rig's speed one approach step nearer `target`: 0.2 at most, landing exactly on it.
float ApproachStep(float current, float target);

// Waits 1 s, then eases the rig to `target` one step a frame until it matches exactly.
// (A routine is a member function of one object that lives as long as the process, as every
// compiler the project builds with takes it.)
struct RigPace {
  kp::Routine SlowRigTo(const RunMember& member, float target);
};
RigPace& Pace();
inline kp::Routine SlowRigTo(const RunMember& member, float target) {
  return Pace().SlowRigTo(member, target);
}

// The boss matched the rig: it asks the level generator to place it, plays its arrival (the
// default clip of its first child) with `movementClip` queued, plays `movementSound` (an
// operation of the sound manager; empty: none) and hands the flight back to the player. False
// when its first child has no arrival to play. Without `resetFlight` the dialog's speed and the
// plane's coordinates stay as they are.
bool Arrive(const RunMember& member, kp::Object& boss, const std::string& movementClip,
            const std::string& movementSound, bool resetFlight = true);

// Keeps the boss `offsetY` above the main camera's middle, at its own x and depth.
void HoldHeight(kp::Object& boss, int offsetY);

inline constexpr const char* kHealthBar = "BossHealthBar";
// The boss health bar (`bar`, or else the scene's "BossHealthBar", a filled image) shows
// `health` of `healthStart`, clamped to [0, 1]; a boss with no health at all shows an empty
// bar. The fill rate.
float ShowHealth(int health, int healthStart, kp::Object* bar = nullptr);

// How a boss falls.
struct Fall {
  // A boss on the ground or the water is left behind as it burns (5 units deeper, no longer
  // following the camera) while the rig eases on at 4.5; a plane keeps its place and its
  // wreck is the pop-up handler's concern (popupType 5).
  bool leftBehind = false;
  // The holder's "DeathAnimation" plays; otherwise the holder's animation stops.
  bool deathClip = true;
  std::string stopMovementSound;  // an operation of the sound manager; empty: none
  float destroyedDelay = 9;       // seconds to `BossDestroyed`
  float explosionDelay = 5;       // seconds to `StopBossExplosion`
};
// Runs the fall on `boss` (its component answers "BossDestroyed" and "StopBossExplosion").
void StartFall(kp::Component& boss, const RunMember& member, const Fall& fall, bool& bossCanMove);

void StopExplosionSound();

// The wreck has burnt: the warp zone under the main camera, the rig reset after 0.5 s
// ("ResetCameraPosition") and the next stage's load after 1.5 s ("StartLoadNewStage"), both
// answered by `boss`; boss time ends.
void BossDestroyed(kp::Component& boss, const RunMember& member);
// A copy of the level generator's warp zone as a child of the main camera at (0, 3.75, 27);
// null when there is none to make (logged once).
kp::Object* ShowWarpZone(const RunMember& member);
// The rig back to the foot of the stage at its own depth, standing still; the stage clears.
void ResetCameraPosition(const RunMember& member);
// The boss goes and the level generator moves on to the next stage.
void StartLoadNewStage(kp::Component& boss, const RunMember& member);

}  // namespace bossflow
