// The plane's damage: the rule (armor first, then health), death, and what touches it.
#include <algorithm>

#include "menus/PopUpHandler.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"
#include "shell/SoundManager.h"
#include "world/Enemy.h"
#include "world/EnemyDamage.h"
#include "world/EnemyStats.h"
#include "world/Homming.h"

namespace {

void PlayHit() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_PlayerHit();
}

// Fire without an EnemyDamage component counts as 0 damage.
int DamageOf(const kp::Object& o) {
  const EnemyDamage* d = o.Get<EnemyDamage>();
  return d ? d->damage : 0;
}

constexpr int kMeteorDamage = 750;
constexpr int kMineDamage = 100;

}  // namespace

void KobbinPlane::TakeDamage(int damage) {
  KobbinPlaneState& plane = Run().kobbinPlane;
  // A plane already down takes nothing more: two shots in the same physics step are one death.
  if (invincible || plane.health < 1) return;
  if (plane.armor < 1) {
    // At least 1 health must remain: with 20 health a hit of 19 leaves 1, a hit of 20 kills.
    if (plane.health - damage >= 1) {
      PlayHit();
      StartRoutine(Hit());
      plane.health -= damage;
      SetHealthBar();
    } else {
      Die();
    }
    return;
  }
  PlayHit();
  // A hit equal to the armor is fully absorbed: 30 armor against 30 leaves 0 armor and untouched
  // health.
  if (plane.armor - damage >= 0) {
    plane.armor -= damage;
    SetArmorBar();
    StartRoutine(Hit());
    return;
  }
  // With 30 armor and 100 health, a hit of 50 leaves a rest of 20, so armor ends at 0 and health
  // at 80.
  int rest = damage - plane.armor;
  plane.armor = 0;
  if (plane.health - rest >= 1)
    plane.health -= rest;
  else
    Die();
  SetHealthBar();
  SetArmorBar();
  StartRoutine(Hit());
}

void KobbinPlane::Die() {
  KobbinPlaneState& plane = Run().kobbinPlane;
  if (damagedPlaneHolder) damagedPlaneHolder->SetActive(false);
  // From here on TakeDamage returns early, so the death cannot run twice before NewPlane restores
  // health.
  plane.health = 0;
  // Lets a running laser routine end at its next check.
  continuousDamage = false;
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_KobbinPlaneExplode();
  if (kobbinPlaneAnimation) kobbinPlaneAnimation->Play(kDeathClip);
  if (PlaneManager* flight = Peer<PlaneManager>()) {
    flight->StartRoutine("TurnOffWeapon", flight->TurnOffWeapon(0));
    flight->DisablePlayer();
  }
  StartRoutine("MoveCameraSlowly", MoveCameraSlowly(0));
  // Needed here because the unarmored path of TakeDamage does not redraw after Die. The empty fill
  // also stops the low-health blinking.
  SetHealthBar();
  AfterDeath();
}

void KobbinPlane::AfterDeath() {
  KobbinPlaneState& plane = Run().kobbinPlane;
  plane.numberOfKills += 1;
  if (PopUpHandler* popups = Peer<PopUpHandler>()) {
    // numberOfKills counts the plane's own deaths here. With an allowed number of 1, the first
    // death offers to keep playing (1 > 1 fails) and the second is game over.
    if (plane.numberOfKills > plane.tables->allowedKeepPlayingNumber)
      popups->ShowGameOverScreen();
    else
      popups->ShowKeepPlayingScreen();
  }
}

kp::Routine KobbinPlane::DoContinuousDamage(int damage, kp::Ptr<kp::Object> source) {
  while (continuousDamage) {
    // Checked before every hit, since the beam may have been switched off during the wait. The
    // first hit lands at once; a damage of 5 then costs about 50 per second.
    if (!source || !source->ActiveInHierarchy()) {
      continuousDamage = false;
      co_return;
    }
    TakeDamage(damage);
    co_await kp::Seconds(0.1f);
  }
}

kp::Routine KobbinPlane::Hit() {
  kp::Ptr<kp::Renderer> flash = planeHit ? planeHit->Get<kp::Renderer>() : nullptr;
  if (!flash) co_return;
  flash->SetEnabled(true);
  co_await kp::Seconds(0.1f);
  // Tested again because the renderer may have gone during the wait.
  if (flash) flash->SetEnabled(false);
}

void KobbinPlane::OnTriggerEnter2D(kp::Collider2D& other) {
  kp::Object& o = other.object();
  const Rules rules = PlaneRules();
  // Tested before the layers and without asking for the shield, so this hit lands in either case.
  if (rules.secretWeaponDamage > 0 && o.tag == "SecretWeapon") {
    TakeDamage(rules.secretWeaponDamage);
    return;
  }
  if (o.layer != "EnemyBullet" && o.layer != "EnemyPlane") {
    PickUp(other);
    return;
  }
  if (o.layer == "EnemyBullet") {
    // TouchHazard returns false for a tag it does not handle, and the hit then falls through to
    // the ordinary enemy fire rule.
    if (!rules.handlesHazardTags || !TouchHazard(other)) TouchEnemyFire(other);
  } else if (o.layer == "EnemyPlane") {
    if (o.tag == "Meteor") {
      if (!shieldActive) TakeDamage(kMeteorDamage);
    } else if (Enemy* enemy = o.Get<Enemy>(); enemy && !enemy->Dying() && !enemy->OnTheGround()) {
      // A ram: the plane takes what the enemy has left (at most 500), the enemy is shot down.
      // It flies over ground enemies.
      int damage =
          rules.fixedRamDamage > 0 ? rules.fixedRamDamage : world::RamDamage(enemy->health);
      // The shield spares only the plane; the enemy is still hit below. The ram damage was read
      // above, before that hit changes the enemy's health.
      if (!shieldActive) TakeDamage(damage);
      enemy->TakeDamage(world::kRamAndShieldDamage);
    }
  }
}

void KobbinPlane::TouchEnemyFire(kp::Collider2D& other) {
  kp::Object& o = other.object();
  if (o.tag == "Laser") {
    if (shieldActive) return;
    continuousDamage = true;
    StartRoutine(DoContinuousDamage(DamageOf(o), kp::Ptr<kp::Object>(&o)));
    return;
  }
  // Read before the bullet is reset, so the hit does not depend on what the reset does to it. The
  // bullet is used up even against a shield.
  int damage = DamageOf(o);
  o.SendMessage("ResetBullet");
  if (!shieldActive) TakeDamage(damage);
}

bool KobbinPlane::TouchHazard(kp::Collider2D& other) {
  kp::Object& o = other.object();
  if (o.tag == "Mace") {
    if (!shieldActive) TakeDamage(maceDamage);
  } else if (o.tag == "MineExplosion") {
    // With its collider off, one explosion cannot hit twice, and a shielded contact uses it up
    // too.
    other.SetEnabled(false);
    if (!shieldActive) TakeDamage(kMineDamage);
  } else if (o.tag == "LongBullet") {
    // Read now because the object may be destroyed below, before the damage is dealt.
    int damage = DamageOf(o);
    if (o.name.find("Rocket") != std::string::npos) {
      // The rocket blows up where it is; its homing and self-destruction stop with it.
      if (kp::Object* parent = o.Parent()) {
        if (auto* anim = parent->Get<kp::Animation>()) anim->Play("Death");
        if (auto* homing = parent->Get<Homming>()) {
          homing->SetEnabled(false);
          homing->AvoidAutoDestruction();
        }
      }
      if (SoundManager* sound = SoundManager::Instance()) sound->Play_EnemyPlaneExplode();
    } else if (!o.SendMessage("ResetBullet")) {
      // A boss's shell or wave shot goes out (its copy is kept for the next attack); any
      // other goes.
      kp::Engine::Current().Destroy(&o);
    }
    if (!shieldActive) TakeDamage(damage);
  } else if (o.tag == "Blades") {
    if (!shieldActive) TakeDamage(DamageOf(o));
    // Switched off after the contact, shielded or not, so these blades do not hit again through
    // this collider.
    other.SetEnabled(false);
  } else {
    return false;
  }
  return true;
}

// The laser routine sees the cleared flag after its current wait and ends.
void KobbinPlane::OnTriggerExit2D(kp::Collider2D& /*other*/) { continuousDamage = false; }
