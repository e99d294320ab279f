// The main gun's two attacks. The damages are written into the weapon templates a second after
// the gun is made, so every later copy carries them (Engine::SetTemplateField); a copy is put away
// once its clips are over (the templates' own removal events and timers) and the next attack of
// the same weapon takes it again (WeaponStock).
#include "bosses/MainGunFireEvent.h"

#include <array>
#include <initializer_list>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "shell/SoundManager.h"
#include "world/EnemyDamage.h"

namespace {

using Kind = MainGunFireEvent::Kind;

constexpr float kBetweenShells = 0.5f;
constexpr int kShellTurnStep = 15;
constexpr float kBetweenProjectiles = 0.5f;
constexpr float kLaserWarmUp = 1, kLaserBurn = 4.5f, kLaserTurn = 2.5f, kLaserCoolDown = 0.5f;
constexpr int kFirstWaveAngle = 290, kWaveAngleStep = 10;

// Where each kind's damage sits under every child of its template ("" the child itself, "[0]"
// its first child), in the order the damages are tested.
struct DamageRow {
  const char* holds;
  int perStage, base;
  const char* under;
};
// The first row whose word is in the weapon's name wins, so the reversible lasers share the
// "Lasers" row. Bombs have no row: their template is left as it is.
constexpr DamageRow kDamages[] = {
    {"Waves", 10, 110, "[0]"},
    {"Rockets", 10, 60, "AnimationHolder/Rocket"},
    {"Lasers", 10, 10, "LaserHolder/AnimationHolder/LaserOrange"},
    {"Tesla", 10, 35, ""},
    {"Blades", 10, 90, "AnimationHolder/BladeHolderRotation/EnemyBlades"},
};

bool Holds(std::string_view name, std::string_view part) { return name.find(part) != name.npos; }

struct KindName {
  Kind kind;
  const char* holds;
};

// The test order of each boss level.
constexpr KindName kLevel1[] = {{Kind::Waves, "Waves"}};
// There is no entry for reversible lasers here, so on this level their name matches "Lasers" and
// they run as ordinary ones.
constexpr KindName kLevel2[] = {{Kind::Rockets, "Rockets"},
                                {Kind::Waves, "Waves"},
                                {Kind::Tesla, "Tesla"},
                                {Kind::Bombs, "Bombs"},
                                {Kind::Lasers, "Lasers"}};
// "LasersReversible" must come before "Lasers", which is part of it and would otherwise match
// first.
constexpr KindName kLevel3[] = {{Kind::LasersReversible, "LasersReversible"},
                                {Kind::Lasers, "Lasers"},
                                {Kind::Waves, "Waves"},
                                {Kind::Tesla, "Tesla"},
                                {Kind::Bombs, "Bombs"},
                                {Kind::Rockets, "Rockets"},
                                {Kind::Blades, "Blades"}};

template <size_t N>
Kind FirstHeld(const KindName (&order)[N], std::string_view name) {
  for (const KindName& k : order)
    if (Holds(name, k.holds)) return k.kind;
  return Kind::None;
}

// Follows `path` one step at a time. "AnimationHolder/Rocket" first finds the child
// "AnimationHolder", then "Rocket" below it. An empty path returns `from` itself, and a step that
// finds nothing ends the walk with null.
const kp::ObjectDesc* Under(const kp::ObjectDesc& from, std::string_view path) {
  const kp::ObjectDesc* at = &from;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    path = slash == path.npos ? std::string_view{} : path.substr(slash + 1);
    const kp::ObjectDesc* next = nullptr;
    if (step == "[0]") {
      if (!at->children.empty()) next = &at->children[0];
    } else {
      for (const kp::ObjectDesc& c : at->children)
        if (c.name == step) next = &c;
    }
    at = next;
  }
  return at;
}

// Writing a template field takes a path of names, so "[0]" is replaced by the first child's real
// name: a child "A" whose first child is "B" gives "A/B". An empty `under` gives just "A".
std::string NamedPath(const kp::ObjectDesc& child, std::string_view under) {
  std::string path = child.name;
  if (under == "[0]") return child.children.empty() ? "" : path + "/" + child.children[0].name;
  if (!under.empty()) path += "/" + std::string(under);
  return path;
}

kp::Animation* LaserAnimationOf(kp::Object* laser) {
  kp::Object* holder = laser ? laser->Child(0) : nullptr;
  kp::Object* anim = holder ? holder->Child(0) : nullptr;
  return anim ? anim->Get<kp::Animation>() : nullptr;
}

}  // namespace

KP_REGISTER(MainGunFireEvent) {
  t.Field("mainGunWeapon", &MainGunFireEvent::mainGunWeapon);
  t.Field("speed", &MainGunFireEvent::speed);
  t.Field("dontFire", &MainGunFireEvent::dontFire);
  // `gun` is the latest copy of the unique weapon, not the main gun itself; `gunRegular` is the
  // latest shell.
  t.Field("gun", &MainGunFireEvent::gun);
  t.Field("gunRegular", &MainGunFireEvent::gunRegular);
  t.CheckedField("numberOfAttacks", &MainGunFireEvent::numberOfAttacks,
                 [](int n) -> std::string { return n >= 0 ? "" : "must be 0 or more"; });
  t.CheckedField("numberOfAttacksUnique", &MainGunFireEvent::numberOfAttacksUnique,
                 [](int n) -> std::string { return n >= 0 ? "" : "must be 0 or more"; });
  t.Field("uniqueWeapon", &MainGunFireEvent::uniqueWeapon);
  t.Field("bossLevel", &MainGunFireEvent::bossLevel);
  t.Field("lasers", &MainGunFireEvent::lasers);
  t.Field("regularDamage", &MainGunFireEvent::regularDamage);
  t.Field("uniqueDamage", &MainGunFireEvent::uniqueDamage);
  t.Field("stopRotate", &MainGunFireEvent::stopRotate);
  t.Field("laserRotationAngle", &MainGunFireEvent::laserRotationAngle);
  t.Field("thirdWaveEnabled", &MainGunFireEvent::thirdWaveEnabled);
  t.Op("Fire", &MainGunFireEvent::Fire);
  t.Op("FireAll", &MainGunFireEvent::FireAll);
  t.Op("FireUnique", &MainGunFireEvent::FireUnique);
  t.Op("UniqueFire", &MainGunFireEvent::UniqueFire);
  t.Op("SetDamage", &MainGunFireEvent::SetDamage);
  t.Op("RotateLaser", &MainGunFireEvent::RotateLaser);
  t.Op("TurnOffLasers", &MainGunFireEvent::TurnOffLasers);
  t.Op("DisableUniqueWeapon", &MainGunFireEvent::DisableUniqueWeapon);
  t.Op("DisableUnique", &MainGunFireEvent::DisableUnique);
  t.NeedsTemplate("BossWeapon/MainGunShell");
  t.NeedsTemplate(
      "BossWeapon/PlaneUniqueWeapon{1_Waves,2_Rockets,3_FourLasers,4_Tesla,5_Bombs,6_Blades,"
      "7_FourLasersReversible}");
}

// A level outside 1 to 3, or a name its list does not hold, gives `Kind::None`, and the unique
// attack then does nothing.
Kind MainGunFireEvent::KindAt(int level, std::string_view name) {
  switch (level) {
    case 1:
      return FirstHeld(kLevel1, name);
    case 2:
      return FirstHeld(kLevel2, name);
    case 3:
      return FirstHeld(kLevel3, name);
    default:
      return Kind::None;
  }
}

// Rockets on stage 12 deal 12 * 10 + 60 = 180. A weapon without a row keeps `fallback`.
int MainGunFireEvent::UniqueDamageOf(std::string_view name, int stage, int fallback) {
  for (const DamageRow& row : kDamages)
    if (Holds(name, row.holds)) return stage * row.perStage + row.base;
  return fallback;
}

void MainGunFireEvent::Awake() {
  // The weapon is drawn before `SetDamage` runs, so the damage goes into the template that will be
  // fired. `bossLevel` is not changed here and still decides which kinds can be recognised.
  if (Run().levelGenerator.currentStage >= 10)
    uniqueWeapon = kUniqueWeapons[kp::Random::Range(1, 8) - 1];
  // The main gun writes `regularDamage` when it is made: a second later it is there.
  Invoke("SetDamage", 1);
}

// Works in two passes: it collects the paths that really carry an `EnemyDamage`, then writes
// `value` to each. A missing template is logged and ends the call; a failed write is logged and
// the remaining targets are still tried.
void MainGunFireEvent::WriteDamage(const std::string& path, std::string_view under, int value) {
  kp::Engine& engine = kp::Engine::Current();
  std::string error;
  const kp::ObjectDesc* weapon = engine.Content().TemplateToCopy(path, &error);
  if (!weapon) {
    kp::Log::Error(object().Path() + ": MainGunFireEvent: " + error);
    return;
  }
  // The names first: the edits below change the template being walked.
  std::vector<std::string> targets;
  for (const kp::ObjectDesc& child : weapon->children) {
    const kp::ObjectDesc* target = Under(child, under);
    if (!target) continue;
    for (const kp::ComponentDesc& c : target->components)
      if (c.type == "EnemyDamage") targets.push_back(NamedPath(child, under));
  }
  for (const std::string& target : targets)
    if (!engine.SetTemplateField(path, target, "EnemyDamage", "damage", kp::Value::Number(value),
                                 &error))
      kp::Log::Error(object().Path() + ": MainGunFireEvent: " + error);
}

void MainGunFireEvent::SetDamage() {
  if (!mainGunWeapon.empty()) WriteDamage(mainGunWeapon, "[0]", regularDamage);
  if (uniqueWeapon.empty()) return;
  const int stage = Run().levelGenerator.currentStage;
  // The result is kept in the field because `OneByOne` later puts it on each rocket by hand.
  uniqueDamage = UniqueDamageOf(uniqueWeapon, stage, uniqueDamage);
  for (const DamageRow& row : kDamages)
    if (Holds(uniqueWeapon, row.holds)) {
      // Stopping at the first match uses the same row that `UniqueDamageOf` took the number from.
      WriteDamage(uniqueWeapon, row.under, uniqueDamage);
      return;
    }
}

// `offset` is added to the gun's position at the moment of the call, so shots of one salvo follow
// a moving gun. Callers must be ready for null, which an empty path gives.
kp::Object* MainGunFireEvent::Make(const std::string& path, kp::Vec3 offset, kp::Object* parent) {
  if (path.empty()) return nullptr;
  return stock_.Take(path, transform().Position() + offset, parent);
}

void MainGunFireEvent::PlaySoundOf(kp::Object* o) {
  auto* source = o ? o->Get<kp::AudioSource>() : nullptr;
  // A salvo put away between its shots (its gun fell) makes no sound.
  if (source && source->IsActiveAndEnabled() && !source->clip.empty() && SoundManager::soundOn == 1)
    source->Play();
}

void MainGunFireEvent::Fire() {
  // Set on each call, even one that does not fire, so a value loaded into `speed` does not last
  // past the first shot.
  speed = 0.75f;
  if (dontFire) {
    // With the third wave enabled the gun skips just this one call and fires from the next.
    if (thirdWaveEnabled) dontFire = false;
    return;
  }
  StartRoutine("FireAll", FireAll());
}

kp::Routine MainGunFireEvent::FireAll() {
  // Each salvo starts at a random tilt and turns 15 degrees a shell: a draw of 7 gives 7, 22, 37
  // and so on, half a second apart.
  int angle = kp::Random::Range(0, 20);
  for (int i = 0; i < numberOfAttacks; ++i) {
    kp::Object* shell = Make(mainGunWeapon, {0, 2, -2}, nullptr);
    if (!shell) co_return;
    shell->transform.SetRotation(kp::Quat::Euler(0, 0, static_cast<float>(angle)));
    gunRegular = shell;
    if (auto* anim = shell->Get<kp::Animation>()) {
      // The speed belongs to the clip's state on this copy, so it is set before the clip plays.
      if (kp::AnimationState* s = anim->State(kTrajectoryClip)) s->speed = speed;
      anim->Play(kTrajectoryClip);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_BossMainGunFire();
    co_await kp::Seconds(kBetweenShells);
    angle += kShellTurnStep;
  }
}

// This is the call that starts the attack; `FireUnique` is the routine it runs.
void MainGunFireEvent::UniqueFire() { StartRoutine("FireUnique", FireUnique()); }

// Waves, salvos and lasers are awaited, so the routine lasts as long as the attack. Tesla and
// bombs are placed in one step and it ends at once.
kp::Routine MainGunFireEvent::FireUnique() {
  switch (KindAt(bossLevel, uniqueWeapon)) {
    case Kind::Waves:
      co_await Waves();
      break;
    case Kind::Rockets:
      co_await OneByOne(false);
      break;
    case Kind::Blades:
      co_await OneByOne(true);
      break;
    case Kind::Tesla:
      PlaceTeslaOrBombs(false);
      break;
    case Kind::Bombs:
      PlaceTeslaOrBombs(true);
      break;
    case Kind::Lasers:
      co_await LaserRun(false);
      break;
    case Kind::LasersReversible:
      co_await LaserRun(true);
      break;
    case Kind::None:
      break;
  }
}

kp::Routine MainGunFireEvent::Waves() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_BossUniqueAttack();
  // Declared outside the loop, so the angle carries on from one mirrored wave to the next.
  int a = kFirstWaveAngle;
  for (int n = 0; n < numberOfAttacksUnique; ++n) {
    kp::Object* wave = Make(uniqueWeapon, {0, 2, -2}, nullptr);
    if (!wave) co_return;
    gun = wave;
    if (kp::Random::Range(0, 10) < 5) {
      // Mirrored: the fan leans the other way, the two side shots swap.
      wave->transform.localScale = {-1, 1, 1};
      const int count = wave->ChildCount();
      // The last two children are left out of the fan. With eight children the first six get 290,
      // 280 down to 240, and the next mirrored wave begins at 230.
      for (int c = 0; c <= count - 3; ++c, a -= kWaveAngleStep)
        wave->Child(c)->transform.SetLocalEulerAngles({0, 0, static_cast<float>(a)});
      if (count > 6) wave->Child(6)->transform.SetLocalEulerAngles({0, 0, 180});
      if (count > 7) wave->Child(7)->transform.SetLocalEulerAngles({0, 0, 0});
    }
    if (auto* anim = wave->Get<kp::Animation>()) anim->Play();
    co_await kp::Seconds(kBetweenProjectiles);
  }
}

kp::Routine MainGunFireEvent::OneByOne(bool blades) {
  kp::Ptr<kp::Object> salvo =
      Make(uniqueWeapon, blades ? kp::Vec3{0, -2, -2} : kp::Vec3{0, -2, -0.2f}, nullptr);
  if (!salvo) co_return;
  gun = salvo;
  // The salvo is held by a `kp::Ptr` and tested on each pass, because it may be gone after a wait.
  // Four children take 4 * 0.5 = 2 seconds.
  for (int i = 0; salvo && i < salvo->ChildCount(); ++i) {
    kp::Object* one = salvo->Child(i);
    PlaySoundOf(salvo.Get());
    one->SetActive(true);
    if (blades) {
      one->transform.SetLocalEulerAngles({0, 0, static_cast<float>(kp::Random::Range(-45, 46))});
    } else if (kp::Object* rocket = one->Find("AnimationHolder/Rocket")) {
      // A rocket's name adds the goblin rockets' stage bonus when it is made; the salvo deals
      // the attack's own damage.
      if (auto* damage = rocket->Get<EnemyDamage>()) damage->damage = uniqueDamage;
    }
    co_await kp::Seconds(kBetweenProjectiles);
  }
}

void MainGunFireEvent::PlaceTeslaOrBombs(bool bombs) {
  // Tesla hangs on the gun and moves with it. Bombs go two levels up, or get no parent when that
  // level is missing, but still start from the gun's position.
  kp::Object* parent = GetObject();
  // Bombs fall from the boss, not from the gun's own moves.
  if (bombs) parent = parent->Parent() ? parent->Parent()->Parent() : nullptr;
  kp::Object* copy = Make(uniqueWeapon, {0, 0, -1}, parent);
  if (!copy) return;
  gun = copy;
  if (!bombs) PlaySoundOf(copy);
}

kp::Routine MainGunFireEvent::LaserRun(bool reversible) {
  // `lasers` is 0 when idle, 1 while an attack runs and 2 once `TurnOffLasers` has cut it short.
  lasers = 1;
  kp::Object* copy = Make(uniqueWeapon, {0, 0, -2}, GetObject());
  if (!copy) {
    lasers = 0;
    co_return;
  }
  gun = copy;
  PlaySoundOf(copy);
  // Must be cleared before `RotateLaser` starts, or its loop would end without turning.
  stopRotate = false;
  if (reversible) laserRotationAngle = kp::Random::Range(45, 70);
  co_await kp::Seconds(kLaserWarmUp);
  StartRoutine("RotateLaser", RotateLaser());
  if (reversible) {
    co_await kp::Seconds(kLaserTurn);
    // The running `RotateLaser` reads the angle afresh each frame, so the new sign turns the beams
    // back. At 60 and then -50 they swing 150 degrees one way and 125 the other.
    laserRotationAngle = -kp::Random::Range(45, 70);
    co_await kp::Seconds(kLaserTurn);
  } else {
    co_await kp::Seconds(kLaserBurn);
  }
  stopRotate = true;
  // Lasers the fallen gun switched off are drawn back already.
  if (gun && lasers != 2) RetractLasers();
  co_await kp::Seconds(kLaserCoolDown);
  // A 2 is left standing, so the cut-short state stays readable until the next laser attack sets
  // 1.
  if (lasers == 1) lasers = 0;
}

kp::Routine MainGunFireEvent::RotateLaser() {
  while (!stopRotate) {
    if (gun)
      gun->transform.Rotate({0, 0, kp::Time::deltaTime() * static_cast<float>(laserRotationAngle)});
    co_await kp::NextFrame();
  }
}

// Each beam's clip is put at its end and played backwards. A child without the animation or the
// clip is passed over.
void MainGunFireEvent::RetractLasers() {
  for (int i = 0; gun && i < gun->ChildCount(); ++i) {
    kp::Animation* anim = LaserAnimationOf(gun->Child(i));
    kp::AnimationState* s = anim ? anim->State(kLaserClip) : nullptr;
    if (!s) continue;
    s->SetNormalizedTime(1);
    s->speed = -1;
    anim->Play(kLaserClip);
  }
}

void MainGunFireEvent::TurnOffLasers() {
  if (!gun || lasers != 1) return;
  // Set so that `LaserRun` does not retract again; a second retraction would jump the beams back
  // to full length.
  lasers = 2;
  RetractLasers();
}

void MainGunFireEvent::DisableUniqueWeapon() { StartRoutine("DisableUnique", DisableUnique()); }

// Rockets die one after another, so eight of them take 8 * 0.05 + 0.5 = 0.9 seconds; other weapons
// get a flat second. `gun` is tested again after the waits because the copy may be gone by then.
kp::Routine MainGunFireEvent::DisableUnique() {
  if (Holds(uniqueWeapon, "Rockets")) {
    for (int i = 0; gun && i < gun->ChildCount(); ++i) {
      kp::Object* holder = gun->Child(i)->Child(0);
      if (auto* anim = holder ? holder->Get<kp::Animation>() : nullptr) anim->Play("Death");
      co_await kp::Seconds(0.05f);
    }
    co_await kp::Seconds(0.5f);
  } else {
    co_await kp::Seconds(1);
  }
  // The copy is switched off, not destroyed, which leaves it for a later attack to take.
  if (gun) gun->SetActive(false);
}
