#pragma once
// A weapon part of a boss vehicle: a turret, a laser gun or a main gun on a child object of the
// boss. Every part takes its health from the boss when it is made, waits with its hit box off
// until the boss arms its wave ("FireAway"), takes the player's weapons by their tag, flashes
// its hit sprites for 0.1 s per hit, and when it falls pays a shower of stars, shows its wreck,
// counts itself off its wave (and off its wing) and, the last of its wave, arms the next one.
//
// The family is written once, here and in its three kinds (TurretPart.h, LaserPart.h,
// MainGunPart.h); each member class only names its fields and describes itself (`Describe`):
// its boss, the part-kind health it takes, its wave, its hit sprites and its wreck.
//
// What a part's objects hold: the part (its component and its 2D hit box, off until armed) is
// a child of its gun object, which goes out when the part falls; the gun sits in its holder
// (`wholeParent`, whose name picks the "1" and "Small" variants). Hit sprites, wrecks and wing
// sprites are referenced by the member's fields: a sprite is shown and hidden by its renderer,
// an object (the engines, a main gun's body) by its activity. A turret's `bulletPool` holds
// its bullet as first child; a laser gun's `laserEvent` drives the beam; the shot animation of
// `TailGun` and `BottomLaserGun` is on the part's grandparent, `CannonTank`'s ("MainCanonFire")
// on its great-grandparent; a main gun's own object holds its arrival clip and its
// `MainGunFireEvent`.

#include <vector>

#include "bosses/BossVehicle.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "shell/RunMember.h"

// What a falling part does to one of its sprites or objects.
enum class PartLook {
  Show,                    // `a` on: its object active, its renderer enabled
  Hide,                    // `a`'s renderer disabled (the object stays: it may carry other parts)
  Activate,                // `a` active
  Deactivate,              // `a` inactive
  ActivateParent,          // the parent of `a` active
  Swap,                    // `a` hidden, `b` shown
  DeactivateSwap,          // `a` inactive, `b` active
  DeactivateSwapIfActive,  // the same, only while `a` is active
};

struct PartLookStep {
  PartLook look;
  kp::Ptr<kp::Object>* a;
  kp::Ptr<kp::Object>* b = nullptr;
};

// How the last part of a wave arms the next: by the boss's `EnableSecondWave` or
// `EnableThirdWave`, or by starting its wave routine itself.
enum class NextWave { Call, Routine };

// What a member class is, filled in by its `Describe`.
struct PartDescription {
  // The boss `vehicle` and the part-kind health `kind` of its class that the part takes.
  template <class V>
  void From(const kp::Ptr<V>& vehicle, int V::*kind) {
    boss = vehicle.Get();
    bossHealth = vehicle ? &(vehicle.Get()->*kind) : nullptr;
  }

  kp::Ptr<BossVehicle> boss;
  const int* bossHealth = nullptr;  // the part-kind health it takes from the boss; null: its own
  int wave = 1;                     // 1, 2 or 3 (the main gun)
  bool wing = false;                // counted off `leftWingCount` or `rightWingCount`
  NextWave next = NextWave::Call;
  std::vector<kp::Ptr<kp::Object>*> hits;  // the hit sprites, shown 0.1 s per hit
  std::vector<PartLookStep> wreck;         // what it shows when it falls
  std::vector<PartLookStep> wingSwap;      // what the wing shows when its last part falls
  // Turrets.
  int baseDamage = 10;   // a shot deals stage x 10 + this
  bool arrival = false;  // `turretArrival` plays when it is armed, and it fires a second later
  // Laser guns.
  kp::Ptr<kp::Animation>* shot = nullptr;  // the member's field that holds its shot animation
  kp::Ptr<kp::Animation>* door = nullptr;  // the member's door animation, where it has one
  int shotAncestor = 0;  // its shot animation is on this ancestor (2 the grandparent); 0: a field
  const char* shotClip = nullptr;  // the shot clip; null: the animation's default
};

class BossPart : public kp::Component, public RunMember {
  KP_COMPONENT(BossPart)

  kp::Ptr<kp::Object> wholeParent;  // the part's holder; its name picks some variants
  kp::Ptr<kp::Object> explosion;    // inactive until the part falls
  int health = 10;                  // the boss's part-kind health replaces it when it is made
  bool continuousDamage = false;    // a laser or tesla beam of the player touches it
  int damage = 0;                   // what its own shots deal to the plane
  bool leftWing = false;            // wing parts: on the left wing

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(kp::Collider2D& other) override;
  void OnTriggerExit2D(kp::Collider2D& other) override;

  // The boss armed its wave: the attack starts.
  virtual void FireAway() = 0;
  // A hit: the boss's total falls by what the part had left at most; at 0 the part falls.
  void TakeDamage(int damage);
  // The hit flash.
  kp::Routine Hit();
  // While a beam touches it: `damage` at once and every 0.1 s.
  kp::Routine DoContinuousDamage(int damage, kp::Ptr<kp::Object> source);
  void HideTurret();
  void ShowTurret();

  // Fallen: it takes nothing more.
  bool Destroyed() const { return destroyed_; }
  BossVehicle* Boss() const { return description_.boss.Get(); }
  // The holder's name holds `text` ("1", "Small").
  bool HolderNamed(const char* text) const;

 protected:
  virtual void Describe(PartDescription& d) = 0;
  // The kind's own part of the creation, after the health.
  virtual void Create() {}
  // The kind's own part of the fall (turrets and lasers, or the main gun's).
  virtual void Fall();
  // Stops the attack: the kind's repeating calls and its beam.
  virtual void StopAttack() {}
  // The main gun falls only while the player flies; the others fall at once.
  virtual bool CanFall() const { return true; }
  // The plane's main gun takes its last hit whole: the boss's total goes to 0 with it.
  virtual bool KillingHitEndsTheBoss() const { return false; }

  void SetHits(bool on);
  // The part's own hit boxes.
  void SetCollidersOn(bool on);
  void ShowLooks(const std::vector<PartLookStep>& steps);
  // The boss's operation `op` by name (a vehicle that answers it is heard), else `direct`.
  template <class F>
  void CallBoss(const char* op, F direct) {
    BossVehicle* boss = Boss();
    if (boss && !boss->Call(op)) direct(*boss);
  }
  void PayStars(int min, int max);
  void SoundExplosion();

  PartDescription description_;

 private:
  void CountOffWave();
  bool destroyed_ = false;
};

namespace bossparts {
// On and off for the renderer of `o` (the first it has).
void SetRendererOn(kp::Object* o, bool on);
// `o` is active and its renderer, if it has one, is on.
bool Showing(const kp::Object* o);
}  // namespace bossparts
