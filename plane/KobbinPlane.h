#pragma once
// The player plane's combat state. What it keeps for the whole run (the profile copy, the
// combat values derived from the levels, the run's counters) is its family's
// Run().kobbinPlane; the profile half is loaded and saved in profile/.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

namespace kp {
class Animation;
class Animator;
class Camera;
class Image;
class Text;
}  // namespace kp

class KobbinPlane : public kp::Component, public RunMember, public FamilySingleton<KobbinPlane> {
  KP_COMPONENT(KobbinPlane)

  // --- instance ---
  int maceDamage = 0;             // damage of a mace contact, by stage
  kp::Ptr<kp::Object> planeHit;   // the hit-flash overlay; its renderer blinks on a hit
  bool continuousDamage = false;  // a laser beam is touching the plane
  bool invincible = false;        // every hit is ignored (the end of a boss)
  // Set by the scene, read by nobody here.
  int damageReceived = 0, damageBossLaserLvl1 = 0, damageBossTurretLvl1 = 0;

  // The visible damage: stage 0 (none) to 9, on the overlays of the plane's armor tier.
  int damagedState = 0;
  int lastDamagedState = -1;
  kp::Ptr<kp::Object> damagedPlaneHolder;  // "DamagedPlaneLV1".."3": nine overlays each

  // The bars: fill = current over full.
  float healthFillRate = 1, armorFillRate = 1;
  kp::Ptr<kp::Image> kobbinHealthBar, kobbinArmorBar;
  kp::Ptr<kp::Text> healthText, armorText, scoreText;
  kp::Ptr<kp::Camera> guiCamera;
  kp::Ptr<kp::Animation> kobbinPlaneAnimation;  // the body holder's: plays the death
  static constexpr const char* kDeathClip = "KobbinPlaneDeath";

  // The timed power-ups and the HUD that shows them.
  bool doubleStarsActive = false, magnetActive = false;
  bool shieldActive = false;  // contacts do no harm
  kp::Ptr<kp::Object> shield, magnet;
  kp::Ptr<kp::Animator> indicatorDoubleStars, indicatorMagnet, indicatorShield;
  kp::Ptr<kp::Animator> dangerZone;  // the low-health overlay
  bool dangerZoneBlinking = false;

  void Awake() override;
  void Start() override;
  // What the plane is made with and how it meets what touches it; a variant (the tutorial's)
  // gives its own.
  struct Rules {
    bool labelsSlowTimeStage = true;     // the slow-time screen's header names the stage
    bool clearsCollectables = true;      // the drop list starts empty before it is filled
    bool showsVisibleDamage = true;      // the damage overlays of the plane follow its health
    bool computesMaceDamage = true;      // a mace contact deals a damage by stage
    bool dropIntervalByProgress = true;  // the kills between drops depend on the stage select
    bool handlesHazardTags = true;       // "Mace", "MineExplosion", "LongBullet", "Blades"
    int fixedRamDamage = 0;              // above 0: what a ram deals, whatever the enemy holds
    int secretWeaponDamage = 0;          // above 0: a "SecretWeapon" deals it, shield or not
  };
  virtual Rules PlaneRules() const { return {}; }
  // Awake's work: the HUD, the profile and the combat values.
  void Create();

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
  // The plane in flight.
  // ---------------------------------------------------------------------------------------
  // The run's score and its HUD label "SCORE: n".
  void AddScore(int n);
  // Heals by `percent` of the table's full value at the plane's level, never above it.
  void AddHealthPercent(int percent);
  void AddArmorPercent(int percent);
  // The same by an absolute amount.
  void AddHealth(int n);
  void AddArmor(int n);
  // Bars, numbers, the low-health overlay and the visible damage.
  void SetHealthBar();
  void SetArmorBar();
  // The damage stage of a health fill: 9 below 0.1, one less per tenth, 0 above 0.9; exactly
  // 0.9 keeps `current`.
  static int DamageStageFor(float fill, int current);

  // Armor takes a hit first, the rest goes to health; below 1 health the plane dies.
  void TakeDamage(int damage);
  // The plane goes down: controls off, the world stops, then AfterDeath.
  void Die();
  // While a laser touches the plane: `damage` every 0.1 s as long as `source` is active.
  kp::Routine DoContinuousDamage(int damage, kp::Ptr<kp::Object> source);
  // The hit flash.
  kp::Routine Hit();
  void OnTriggerEnter2D(kp::Collider2D& other) override;
  void OnTriggerExit2D(kp::Collider2D& other) override;
  // What is neither enemy fire nor an enemy: stars and power-ups.
  void PickUp(kp::Collider2D& other);

  // The timed power-ups: each is on for its duration + 1 s. The indicator starts departing
  // 1 s before the duration ends and the effect goes 2 s later.
  void StartShield();
  void StartMagnet();
  void StartDoubleStars();
  void TurnOffShieldAnimation();
  void TurnOffMagnetAnimation();
  void TurnOffDoubleStarsAnimation();
  kp::Routine TurnOffShield();
  kp::Routine TurnOffMagnet();
  kp::Routine TurnOffDoubleStars();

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

 protected:
  // After the plane went down: the second chance or game over.
  virtual void AfterDeath();
  // A "Laser" beam starts its continuous damage; any other enemy fire goes back to its pool
  // and hits.
  void TouchEnemyFire(kp::Collider2D& other);
  // The hazards with their own rules; false for any other enemy fire.
  bool TouchHazard(kp::Collider2D& other);
};
