#pragma once
// What a boss's main gun fires: the regular shell on its trajectory and the boss's particular
// attack (waves of bullets, rockets, four lasers, a tesla field, bombs, blades, lasers that turn
// back), chosen by the boss's level and, from stage 10 on, at random. The main gun decides when;
// this decides what, how long and how hard. On the main gun's own object.

#include <string>
#include <string_view>

#include "bosses/WeaponStock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "shell/RunMember.h"

class MainGunFireEvent : public kp::Component, public RunMember {
  KP_COMPONENT(MainGunFireEvent)
  std::string mainGunWeapon;       // stored template: the regular shell
  float speed = 1;                 // the shell's trajectory clip speed
  bool dontFire = false;           // the next regular attack is skipped (and the flag cleared)
  kp::Ptr<kp::Object> gun;         // the last particular weapon made
  kp::Ptr<kp::Object> gunRegular;  // the last shell made
  int numberOfAttacks = 1;
  int numberOfAttacksUnique = 1;
  std::string uniqueWeapon;  // stored template; its name says its kind
  int bossLevel = 1;         // written by the main gun before every particular attack
  int lasers = 0;            // 0 none out, 1 out, 2 switched off because the gun fell
  int regularDamage = 0;     // written by the main gun
  int uniqueDamage = 0;
  bool stopRotate = false;
  int laserRotationAngle = 45;  // degrees a second; the sign turns it
  bool thirdWaveEnabled = false;

  void Fire();
  kp::Routine FireAll();
  kp::Routine FireUnique();
  void UniqueFire();
  void SetDamage();
  void TurnOffLasers();
  void DisableUniqueWeapon();

  // --- added by the attacks themselves ---
  void Awake() override;
  kp::Routine RotateLaser();
  kp::Routine DisableUnique();

  // The particular weapons, in the order a stage-10 draw numbers them (1 to 7).
  static constexpr const char* kUniqueWeapons[7] = {
      "BossWeapon/PlaneUniqueWeapon1_Waves",
      "BossWeapon/PlaneUniqueWeapon2_Rockets",
      "BossWeapon/PlaneUniqueWeapon3_FourLasers",
      "BossWeapon/PlaneUniqueWeapon4_Tesla",
      "BossWeapon/PlaneUniqueWeapon5_Bombs",
      "BossWeapon/PlaneUniqueWeapon6_Blades",
      "BossWeapon/PlaneUniqueWeapon7_FourLasersReversible"};
  static constexpr const char* kTrajectoryClip = "MainGunBulletTrajectory_Animation";
  static constexpr const char* kLaserClip = "LaserLaunch";

  enum class Kind { None, Waves, Rockets, Lasers, LasersReversible, Tesla, Bombs, Blades };
  // The attack a boss of `level` makes with the weapon `name`: the first kind of the level's
  // list that the name holds; None when it holds none of them.
  static Kind KindAt(int level, std::string_view name);
  // The particular damage of `name` at `stage` (tested in the order the damages are written);
  // `fallback` for a weapon that keeps its own damage (bombs).
  static int UniqueDamageOf(std::string_view name, int stage, int fallback);
  // The copies of the shell and the particular weapons, kept and fired again.
  const WeaponStock& Stock() const { return stock_; }

 private:
  kp::Routine Waves();
  kp::Routine OneByOne(bool blades);
  kp::Routine LaserRun(bool reversible);
  void PlaceTeslaOrBombs(bool bombs);
  // Clip "LaserLaunch" of every laser of `gun` backwards from its end.
  void RetractLasers();
  // A copy of `path` (a kept one when one is put away) at `offset` from the gun, under `parent`
  // (null: the scene); null when it fails.
  kp::Object* Make(const std::string& path, kp::Vec3 offset, kp::Object* parent);
  // Writes `value` into EnemyDamage.damage of `objectPath` (under each child, "" for the child
  // itself, "[0]" for its first child) of every child of the template `path`.
  void WriteDamage(const std::string& path, std::string_view objectPath, int value);
  static void PlaySoundOf(kp::Object* o);
  WeaponStock stock_;
};
