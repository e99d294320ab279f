#pragma once
// A boss's main gun, the last wave: from 17 s after it is made it rises every 7 s to show
// itself and sinks again; armed, it stays up, fires its regular shell at its level's interval
// and its particular weapon on the schedule of the boss's level, through the `MainGunFireEvent`
// on its object. It falls only while the player flies, and the boss falls with it. The
// Animation on its own object holds its arrival clip (the rise; backwards, the sink), so its hit
// box goes up and down with it.

#include "bosses/MainGunFireEvent.h"
#include "bosses/parts/BossPart.h"

class MainGunPart : public BossPart {
  KP_COMPONENT(MainGunPart)

  kp::Ptr<kp::Object> mainGunHit;  // the hit flash
  kp::Ptr<kp::Object> bodyNormal, bodyDamaged;
  float initialFire = 17;  // seconds from its making to its first showing
  float fireInterval = 7;  // seconds between showings before it is armed
  kp::Ptr<MainGunFireEvent> fireEvent;
  bool alwaysVisible = false;
  bool fired = false;  // up, showing itself
  int regularDamage = 0;
  int uniqueDamage = 0;

  // What each boss's gun is.
  struct GunData {
    const char* arrivalClip;    // rises the gun; backwards it sinks
    float regularIntervals[3];  // seconds between regular shots at levels 1, 2, 3
    int damageBase;             // the regular shell deals stage x 10 + this
    bool explodes;              // its `explosion` goes off when it falls
    bool oneShellAnAttack;      // armed, it sets its fire event's shells per attack to 1
  };

  // When the particular weapon fires: first after `first` s, then every `every` s.
  struct UniqueSchedule {
    float first, every;
    bool oneWaveAnAttack;  // the fire event's waves per attack set to 1
  };
  static UniqueSchedule UniqueScheduleFor(int bossLevel, bool waves);
  // The regular interval of `gun` at `bossLevel` (levels past 3 fire as level 3).
  static float RegularInterval(const GunData& gun, int bossLevel);

  void FireAway() override;
  void MainGunFire();
  void MainGunInverse();
  void ResetAnimation();
  void FireUniqueWeapon();
  void CanFireAgainRegularAttack();
  void DestroyBoss();

 protected:
  virtual const GunData& Gun() const = 0;
  // What every main gun is beyond its boss: the third wave, its flash, its body's wreck.
  void DescribeGun(PartDescription& d);
  void Create() override;
  void Fall() override;
  bool CanFall() const override;

  // Hooks for a variant (the tutorial's gun): the regular shell's damage at `stage`, the
  // showings before it is armed (started at creation), the rise when it is armed, the shells an
  // armed attack fires (0: the fire event's own), and whether the particular weapon's timing
  // follows a "Waves" weapon.
  virtual int RegularDamage(int stage) const { return stage * 10 + Gun().damageBase; }
  virtual void StartShowings() { InvokeRepeating("MainGunFire", initialFire, fireInterval); }
  virtual void RiseWhenArmed();
  virtual int ShellsAnAttack(int /*bossLevel*/) const { return Gun().oneShellAnAttack ? 1 : 0; }
  virtual bool TimedByWaves() const { return true; }
  kp::AnimationState* Arrival();
  kp::Ptr<kp::Animation> gunAnimation;
};
