#pragma once
// The player plane's combat state. What it keeps for the whole run (the profile copy, the
// combat values derived from the levels, the run's counters) is its family's
// Run().kobbinPlane; the profile half is loaded and saved in profile/.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

namespace kp {
class Text;
}

class KobbinPlane : public kp::Component, public RunMember, public FamilySingleton<KobbinPlane> {
  KP_COMPONENT(KobbinPlane)

  // --- instance ---
  int maceDamage = 0;             // damage of a mace contact, by stage
  kp::Ptr<kp::Object> planeHit;   // the hit-flash overlay; its renderer blinks on a hit
  bool continuousDamage = false;  // a laser beam is touching the plane
  bool shieldActive = false;      // the shield power-up is on: contacts do no harm
  bool invincible = false;        // every hit is ignored (the end of a boss)
  kp::Ptr<kp::Text> scoreText;    // "ScoreText"

  void Awake() override;
  void Start() override;

  // Loads both profile records into the run's plane state and derives the combat values; does
  // nothing unless this is stage 1 or a run just started from the menus.
  static void InitialisePlaneState(RunState& run);
  // Writes both profile records from the run's plane state and flushes.
  static void SavePlaneState(const KobbinPlaneState& plane);
  // The upgrade-tier sum of the twelve levels.
  static int CalculateEnemyIndex(const KobbinPlaneState& plane);
  // Appends the power-up codes enemies may drop.
  static void GenerateCollectableList(KobbinPlaneState& plane);

  // ---------------------------------------------------------------------------------------
  // The plane in flight. Damage, pick-ups, power-ups and the bars join with the plane's combat
  // behaviour; the purse and the revival are here already.
  // ---------------------------------------------------------------------------------------
  // Armor takes a hit first, the rest goes to health; below 1 health the plane dies.
  void TakeDamage(int damage);
  // The plane goes down: controls off, the world stops, then the second chance or game over.
  void Die();
  // While a laser touches the plane: `damage` every 0.1 s as long as `source` is active.
  kp::Routine DoContinuousDamage(int damage, kp::Ptr<kp::Object> source);
  // The hit flash.
  kp::Routine Hit();
  void OnTriggerEnter2D(kp::Collider2D& other) override;
  void OnTriggerExit2D(kp::Collider2D& other) override;

  // Adds to the run's score and shows it: "SCORE: n".
  void AddScore(int n);
  static void AddStars(KobbinPlaneState& plane, int n) { plane.stars += n; }
  // Pays with stars, never below 0.
  static void TakeAwayStars(KobbinPlaneState& plane, int n) {
    plane.stars = n > plane.stars ? 0 : plane.stars - n;
  }
  // Revival without payment: full health (armor stays as it is), the flight overlay, the fly-in
  // and the world easing back to speed 3.
  void NewPlane();
  // Every frame moves the world's speed toward `target` by at most 0.2.
  kp::Routine MoveCameraSlowly(float target);
};
