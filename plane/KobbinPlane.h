#pragma once
// The player plane's combat state, and the gameplay copy of the player's profile.
//
// The statics outlive scene loads: they carry the profile (levels, stars, best score, charges),
// the combat values derived from the levels through the tables below, and the run's counters
// from one stage scene to the next. The profile half is loaded and saved in profile/.

#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Singleton.h"

class KobbinPlane : public kp::Component, public kp::SceneSingleton<KobbinPlane> {
  KP_COMPONENT(KobbinPlane)

  // --- profile: upgrade levels 0 to 10 (record "Sarma") ---
  static inline int healthLvl = 0;
  static inline int armorLvl = 0;
  static inline int mainGunLvl = 0;
  static inline int wingGunLvl = 0;
  static inline int sideGunLvl = 0;
  static inline int magnetLvl = 0;
  static inline int shieldLvl = 0;
  static inline int doubleStarsLvl = 0;
  static inline int laserLvl = 0;
  static inline int teslaLvl = 0;
  static inline int bladesLvl = 0;
  static inline int bombLvl = 0;

  // --- profile: the purse (record "Uzengije") ---
  static inline int stars = 0;
  static inline int highScore = 0;
  static inline int laserWeaponNumber = 0;
  static inline int teslaWeaponNumber = 0;
  static inline int bladesWeaponNumber = 0;
  static inline int bombWeaponNumber = 0;

  // --- level tables, indexed by level ---
  using IntTable = std::array<int, 11>;
  using FloatTable = std::array<float, 11>;
  static inline const IntTable healthValues{1000, 1100, 1200, 1300, 1400, 1500,
                                            1600, 1700, 1800, 1900, 2000};
  static inline const IntTable armorValues{0, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};
  static inline const IntTable mainGunDamageValues{50,  75,  100, 125, 150, 175,
                                                   200, 225, 250, 275, 300};
  static inline const IntTable wingGunDamageValues{0, 25, 35, 45, 55, 65, 75, 85, 95, 105, 115};
  static inline const IntTable sideGunDamageValues{0, 25, 35, 45, 55, 65, 75, 85, 95, 105, 115};
  static inline const FloatTable magnetDurationValues{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  static inline const FloatTable shieldDurationValues{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  static inline const FloatTable doubleStarsDurationValues{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  static inline const IntTable bombDamageValues{0,   150, 200, 250, 300, 375,
                                                450, 525, 600, 700, 800};
  static inline const IntTable laserDamageValues{0, 30, 45, 60, 75, 90, 105, 120, 135, 150, 180};
  static inline const IntTable teslaDamageValues{0, 15, 25, 35, 45, 55, 65, 75, 85, 95, 120};
  static inline const IntTable bladesDamageValues{0,   150, 200, 250, 300, 350,
                                                  400, 450, 500, 550, 600};

  // --- fixed weapon constants ---
  static inline float teslaDuration = 3.0f;   // seconds the tesla stays on
  static inline float laserDuration = 5.0f;   // seconds the laser stays on
  static inline float bladesDuration = 7.0f;  // seconds the blades stay on
  static inline int teslaWeaponPrice = 400;   // stars for one charge bought during a run
  static inline int laserWeaponPrice = 400;
  static inline int bladesWeaponPrice = 200;
  static inline int bombWeaponPrice = 600;
  static inline int allowedKeepPlayingNumber = 1;  // deaths that still offer a second chance

  // --- combat values derived from the levels (at level 0 until a profile is loaded) ---
  static inline int health = 1000;
  static inline int healthStart = 1000;
  static inline int armor = 0;
  static inline int armorStart = 0;
  static inline int mainGunDamage = 50;
  static inline int wingGunDamage = 0;
  static inline int sideGunDamage = 0;
  static inline float magnetDuration = 4.0f;
  static inline float shieldDuration = 4.0f;
  static inline float doubleStarsDuration = 4.0f;
  static inline int bombDamage = 0;
  static inline int teslaDamage = 0;
  static inline int laserDamage = 0;
  static inline int bladesDamage = 0;

  // --- the run ---
  static inline int score = 0;
  static inline int numberOfKills = 0;     // deaths in this run
  static inline int enemyLevelIndex = 12;  // upgrade-tier sum, read by the enemy waves
  // Power-up codes enemies may drop: 1 health, 2 double stars, 3 magnet, 4 shield, 5 armor.
  static inline std::vector<int> collectables;
  static inline int lastGeneratedCollectable = 0;
  static inline int generatedCollectable = 0;
  static inline int collectableNumber = 0;  // kills until the next drop
  static inline int enemiesKilledFromLastCollectable = 0;

  // --- instance ---
  int maceDamage = 0;  // damage of a mace contact, by stage

  void Awake() override;
  void Start() override;

  // Loads both profile records into the statics and derives the combat values; does nothing
  // unless this is stage 1 or a run just started from the menus (defined in profile/).
  static void InitialisePlaneState();
  // Writes both profile records from the statics and flushes (defined in profile/).
  static void SavePlaneState();
  // The upgrade-tier sum of the twelve levels (defined in profile/).
  static int CalculateEnemyIndex();
  // Appends the power-up codes enemies may drop (defined in profile/).
  static void GenerateCollectableList();

  // ---------------------------------------------------------------------------------------
  // The plane in flight. Damage, pick-ups, power-ups and the bars join with the plane's combat
  // behaviour; the purse and the revival are here already.
  // ---------------------------------------------------------------------------------------
  static void AddStars(int n) { stars += n; }
  // Pays with stars, never below 0.
  static void TakeAwayStars(int n) { stars = n > stars ? 0 : stars - n; }
  // Revival without payment: full health (armor stays as it is), the flight overlay, the fly-in
  // and the world easing back to speed 3.
  void NewPlane();
  // Every frame moves the world's speed toward `target` by at most 0.2.
  kp::Routine MoveCameraSlowly(float target);
};
