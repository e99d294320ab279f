// The family of boss weapon parts: creation, contacts, hits, the flash and the fall.
#include "bosses/parts/BossPart.h"

#include <algorithm>

#include "bosses/BossStars.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"
#include "shell/SoundManager.h"
#include "world/PlayerHits.h"

using bossparts::SetRendererOn;
using bossparts::Showing;

KP_REGISTER(BossPart) {
  t.Field("wholeParent", &BossPart::wholeParent);
  t.Field("explosion", &BossPart::explosion);
  t.Field("health", &BossPart::health);
  t.Field("damage", &BossPart::damage);
  t.View("continuousDamage", [](const BossPart& p) { return p.continuousDamage; });
  t.Op("FireAway", &BossPart::FireAway);
  t.Op("TakeDamage", &BossPart::TakeDamage);
  t.Op("Hit", &BossPart::Hit);
  t.Op("HideTurret", &BossPart::HideTurret);
  t.Op("ShowTurret", &BossPart::ShowTurret);
}

namespace {

constexpr float kFlashSeconds = 0.1f;
constexpr const char* kHostileFire = "EnemyBullet";  // the layer of enemy and boss fire
constexpr float kBeamTick = 0.1f;
// Stars a fallen turret or laser gun pays: [min, max).
constexpr int kPartStarsMin = 10, kPartStarsMax = 21;

// Sets both switches, because a sprite may have been put out by its object's activity or by its
// renderer alone.
void Show(kp::Object* o) {
  if (!o) return;
  o->SetActive(true);
  SetRendererOn(o, true);
}

}  // namespace

namespace bossparts {

void SetRendererOn(kp::Object* o, bool on) {
  if (!o) return;
  if (auto* r = o->Get<kp::Renderer>()) r->SetEnabled(on);
}

bool Showing(const kp::Object* o) {
  if (!o || !o->ActiveInHierarchy()) return false;
  const auto* r = o->Get<kp::Renderer>();
  return !r || r->Enabled();
}

}  // namespace bossparts

// Runs before Start, which reads bossHealth from the description. The description holds pointers
// to the member's own fields, so later changes to those fields are seen through it.
void BossPart::Awake() { Describe(description_); }

void BossPart::Start() {
  // Copied once: a later change to the boss's part-kind health does not reach this part. With no
  // bossHealth the part keeps its own value.
  if (description_.bossHealth) health = *description_.bossHealth;
  Create();
}

// Matches anywhere in the name, so "1" is also found in a name holding "10". Without a holder
// nothing matches.
bool BossPart::HolderNamed(const char* text) const {
  return wholeParent && wholeParent->name.find(text) != std::string::npos;
}

// Sorts a contact by layer first, then by the tag's rule. A tag without a rule does nothing; the
// others lead to TakeDamage, once or repeatedly.
void BossPart::OnTriggerEnter2D(kp::Collider2D& other) {
  kp::Object& o = other.object();
  // The boss's own fire shares some tags with the player's weapons (its lasers and tesla field
  // "Laser", its blades "Blades") but is hostile fire: it never hurts a part.
  if (o.layer == kHostileFire) return;
  const world::PlayerHitRule* rule = world::PlayerHitFor(o.tag);
  // The shield bubble never reaches a boss part.
  if (!rule || rule->effect == world::HitEffect::Shield) return;
  int hurt = world::PlayerHitDamage(*rule, Run().kobbinPlane);
  switch (rule->effect) {
    case world::HitEffect::Bullet:
      // A bullet is spent by its hit and goes out; a Once weapon stays active after dealing its
      // damage.
      o.SetActive(false);
      TakeDamage(hurt);
      break;
    case world::HitEffect::Once:
      TakeDamage(hurt);
      break;
    case world::HitEffect::Beam:
      // Set before the routine starts, since its loop tests the flag before the first hit.
      continuousDamage = true;
      StartRoutine(DoContinuousDamage(hurt, kp::Ptr<kp::Object>(&o)));
      break;
    case world::HitEffect::Shield:
      break;
  }
}

void BossPart::OnTriggerExit2D(kp::Collider2D& /*other*/) { continuousDamage = false; }

// The source is held as a Ptr and tested before every hit, so a beam destroyed or switched off
// while touching stops hurting even if no exit contact comes.
kp::Routine BossPart::DoContinuousDamage(int hurt, kp::Ptr<kp::Object> source) {
  while (continuousDamage) {
    if (!source || !source->ActiveInHierarchy()) {
      continuousDamage = false;
      co_return;
    }
    TakeDamage(hurt);
    co_await kp::Seconds(kBeamTick);
  }
}

// Takes the hit off the part and what it really had left off the boss. With health 30 and a hit of
// 50, the boss loses 30 and the part stands at -20. If it cannot fall yet, the next hit clamps to
// 0 and costs the boss nothing more.
void BossPart::TakeDamage(int hurt) {
  // A fallen part is counted off its wave once: a second contact in the same step pays nothing.
  if (destroyed_) return;
  BossVehicle* boss = Boss();
  // What the boss's total loses: the hit, but never more than the part has left (a part already
  // at 0 or below, a main gun shot while the player is down, lowers it no further).
  int lowered = std::clamp(hurt, 0, std::max(health, 0));
  // Must be worked out before the subtraction below, as it compares the hit with the health still
  // left.
  bool killing = hurt >= health;
  health -= hurt;
  if (boss) {
    boss->health = std::max(0, boss->health - lowered);
    if (killing && KillingHitEndsTheBoss()) boss->health = 0;
  }
  if (killing && KillingHitEndsTheBoss()) health = 0;
  if (boss) boss->SetHealthBar();
  // A part at 0 that may not fall yet only flashes. Since destroyed_ stays false, the next hit
  // asks CanFall again and can bring it down then.
  if (health > 0 || !CanFall()) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_BossTurretHit();
    StartRoutine("Hit", Hit());
    return;
  }
  // Set ahead of Fall, so that a contact arriving while the part is being taken down is turned
  // away at the top.
  destroyed_ = true;
  Fall();
}

kp::Routine BossPart::Hit() {
  SetHits(true);
  co_await kp::Seconds(kFlashSeconds);
  SetHits(false);
}

void BossPart::SetHits(bool on) {
  for (kp::Ptr<kp::Object>* hit : description_.hits) SetRendererOn(hit->Get(), on);
}

// Covers every collider on the part's own object, whatever its shape; colliders on child objects
// are left alone.
void BossPart::SetCollidersOn(bool on) {
  for (auto& c : object().Components())
    if (auto* shape = dynamic_cast<kp::Collider2D*>(c.get())) shape->SetEnabled(on);
}

void BossPart::HideTurret() {
  if (wholeParent) wholeParent->SetActive(false);
}

void BossPart::ShowTurret() {
  if (wholeParent) wholeParent->SetActive(true);
}

// Runs the steps in list order, so a later step can override an earlier one on the same object.
// Missing objects are passed over: a Swap without `a` still shows `b`.
void BossPart::ShowLooks(const std::vector<PartLookStep>& steps) {
  for (const PartLookStep& s : steps) {
    kp::Object* a = s.a ? s.a->Get() : nullptr;
    kp::Object* b = s.b ? s.b->Get() : nullptr;
    switch (s.look) {
      case PartLook::Show:
        Show(a);
        break;
      case PartLook::Hide:
        SetRendererOn(a, false);
        break;
      case PartLook::Activate:
        if (a) a->SetActive(true);
        break;
      case PartLook::Deactivate:
        if (a) a->SetActive(false);
        break;
      case PartLook::ActivateParent:
        if (a && a->Parent()) a->Parent()->SetActive(true);
        break;
      case PartLook::Swap:
        SetRendererOn(a, false);
        Show(b);
        break;
      // Tests the object's own switch, not its parents'. If it is on, the case falls through to
      // the plain swap; otherwise both objects stay as they are.
      case PartLook::DeactivateSwapIfActive:
        if (!a || !a->ActiveSelf()) break;
        [[fallthrough]];
      case PartLook::DeactivateSwap:
        if (a) a->SetActive(false);
        if (b) b->SetActive(true);
        break;
    }
  }
}

void BossPart::PayStars(int min, int max) {
  if (BossStars* stars = BossStars::Instance()) {
    // The place goes through the shared instance's field because GenerateCoins takes only the
    // range, so it is written first.
    stars->spawnPosition = transform().Position();
    stars->GenerateCoins(min, max);
  }
}

void BossPart::SoundExplosion() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_BossTurretExplosion();
}

// Stops everything the part was doing before showing the wreck, and counts it off last, so the
// next wave is armed only once this part is out.
void BossPart::Fall() {
  SoundExplosion();
  PayStars(kPartStarsMin, kPartStarsMax);
  // Ends a running beam routine at its next tick.
  continuousDamage = false;
  // An earlier hit's flash may still be showing; the killing hit starts none.
  SetHits(false);
  StopAttack();
  SetCollidersOn(false);
  if (kp::Object* gun = object().Parent()) gun->SetActive(false);
  ShowLooks(description_.wreck);
  if (explosion) explosion->SetActive(true);
  CountOffWave();
}

// Lowers the counts by one per fallen part. With currentWave at 2, the first fall leaves 1 and
// returns; the second reaches 0 and arms the next wave. Wave 3 matches neither branch and arms
// nothing.
void BossPart::CountOffWave() {
  BossVehicle* boss = Boss();
  if (!boss) return;
  if (description_.wing) {
    int& count = leftWing ? boss->leftWingCount : boss->rightWingCount;
    count -= 1;
    const auto& swap = description_.wingSwap;
    // The first step decides for the whole list: the wing changes only while that step's `a` still
    // shows. It is dereferenced here, so the first step of a wingSwap must name an `a`.
    if (count == 0 && !swap.empty() && Showing(swap.front().a->Get())) ShowLooks(swap);
  }
  boss->currentWave -= 1;
  if (boss->currentWave != 0) return;
  bool routine = description_.next == NextWave::Routine;
  if (description_.wave == 1) {
    if (routine)
      CallBoss("EnableSecondWaveCoroutine", [](BossVehicle& b) {
        // Started on the boss rather than on this part, whose gun Fall has already switched off.
        b.StartRoutine("EnableSecondWaveCoroutine", b.EnableSecondWaveCoroutine());
      });
    else
      CallBoss("EnableSecondWave", [](BossVehicle& b) { b.EnableSecondWave(); });
  } else if (description_.wave == 2) {
    if (routine)
      CallBoss("EnableThirdWaveCoroutine", [](BossVehicle& b) {
        b.StartRoutine("EnableThirdWaveCoroutine", b.EnableThirdWaveCoroutine());
      });
    else
      CallBoss("EnableThirdWave", [](BossVehicle& b) { b.EnableThirdWave(); });
  }
}
