/*
 * Carries a boss from creation through its approach, three waves of parts and its fall. Creation
 * scales the part healths into one total and sizes the waves; the camera rig then slows, the hull
 * takes its place and the first wave is armed. Each wave is a consecutive slice of one part list,
 * and currentWave holds how many of its parts were armed. The plane, ship and tank differ only in
 * the data that Kind() and PartKinds() return, so the shared code never asks which hull it is
 * running. The steps not chained here are registered as named operations, and the longer ones are
 * routines.
 */
#include "bosses/BossVehicle.h"

#include <string>
#include <vector>

#include "bosses/BossFlow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/LookupLog.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "world/LevelGenerator.h"

namespace {

constexpr float kWaveDelay = 0.75f;  // a wave is armed this long after the last one fell
// TurnOffDamageSprite waits this long before it hides the hit sprite.
constexpr float kHitFlashSeconds = 0.15f;
// Bounds the colour draw in Start, whose result indexes bossColors; it must not exceed that
// array's six entries.
constexpr int kColorCount = 6;

// Accepts 1, 2 and 3. The fight code still copes with any other level by falling back to the
// level-3 data.
std::string LevelCheck(int level) { return level >= 1 && level <= 3 ? "" : "must be 1, 2 or 3"; }

// "...Hatch/ColorBossShipSmallPart1" to "8" under `holder`.
void AddHatch(std::vector<std::string>& out, const std::string& holder) {
  // The sprites are numbered from 1, so the loop includes 8 and adds eight paths per holder.
  for (int i = 1; i <= 8; ++i)
    out.push_back(holder + "/AnimationHolder/Hatch/ColorBossShipSmallPart" + std::to_string(i));
}

// Joins base and name with no separator, so the base has to bring its own trailing slash.
void AddUnder(std::vector<std::string>& out, const std::string& base,
              std::initializer_list<const char*> names) {
  for (const char* n : names) out.push_back(base + n);
}

// The list is built on the first call and lives until the program ends, which is what lets a
// VehicleKind keep a bare pointer to it. It holds 18 paths: 2 for the body, 6 for each wing and 2
// for each small wing. All are relative to the boss object.
const std::vector<std::string>& PlaneTint() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    const std::string a = "AnimationHolder/";
    AddUnder(p, a + "PlaneBodyHolder/", {"PlaneBody", "PlaneBodyDamaged"});
    for (const char* side : {"Left", "Right"}) {
      std::string wing = a + "PlaneWing" + side + "Holder/";
      AddUnder(p, wing, {"PlaneWing", "PlaneWingDamaged"});
      for (const char* gun : {"Big", "Small"}) {
        // The side appears twice in an engine's path, as in
        // "AnimationHolder/PlaneWingLeftHolder/PlaneEngineLaserGunBigLeft/AnimationHolder/Normal/PlaneEngine".
        std::string engine = wing + "PlaneEngineLaserGun" + gun + side + "/AnimationHolder/";
        AddUnder(p, engine, {"Normal/PlaneEngine", "Damaged/PlaneEngineDamaged"});
      }
    }
    for (const char* side : {"Left", "Right"})
      AddUnder(p, a + "PlaneWingSmall" + side + "Holder/",
               {"Normal/PlaneWingSmall", "Damaged/PlaneWingDamaged"});
    return p;
  }();
  return paths;
}

// Built once, like the plane's list: 8 body sprites, 16 hatch parts, 6 engine sprites and 6 wing
// sprites, 36 in all.
const std::vector<std::string>& ShipTint() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    const std::string body = "AnimationHolder/ShipBodyHolder/";
    AddUnder(
        p, body + "BossShipBodyHolder/Normal/",
        {"ColorBossShipPart1", "ColorBossShipPart4", "ColorBossShipPart44", "ColorBossShipPart5",
         "ColorBossShipPart6", "ColorBossShipPart7", "ColorBossShipPart8"});
    p.push_back(body + "BossShipBodyHolder/Damaged/ColorBossShipPart1Damaged");
    AddHatch(p, body + "TurretUpperHolderRight");
    AddHatch(p, body + "TurretUpperHolderLeft");
    for (const char* laser :
         {"MainLaser/AnimationHolder/LaserHolder/AnimationHolder/",
          "LaserRightHolder/AnimationHolder/", "LaserLeftHolder/AnimationHolder/"})
      AddUnder(p, body + laser,
               {"Normal/ColorBossShipEngine", "Damaged/ColorBossShipEngineDamaged"});
    // The wing holders hang beside the body holder, not under it, so their paths are spelled from
    // the root instead of starting with `body`.
    for (const char* wing : {"AnimationHolder/RightWingHolder/", "AnimationHolder/LeftWingHolder/"})
      AddUnder(p, wing,
               {"Normal/ColorBossShipPart3", "Normal/ColorBossShipPart9",
                "Damaged/ColorBossShipPart3Damaged"});
    return p;
  }();
  return paths;
}

// The longest list, 84 paths, because the wheels carry tinted metal, bumpers, shadows and, on the
// upper pair, hatches. Normal and damaged sprites are both listed, so the colour is already in
// place when a damaged one is shown.
const std::vector<std::string>& TankTint() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    const std::string a = "AnimationHolder/";
    AddUnder(p, a + "TankBodyHolder/",
             {"Normal/ColorBossTankBody", "Normal/ColorBossTankCockpit", "Normal/ColorMainGun",
              "Damaged/ColorBossTank_56", "Damaged/ColorBossTank_63"});
    for (const char* laser : {"MainLaserRight", "MainLaserLeft"})
      AddUnder(p, a + laser + "/AnimationHolder/LaserHolder/AnimationHolder/",
               {"Normal/ColorBossTankEngine", "Damaged/ColorBossShipEngineDamaged"});
    AddHatch(p, a + "TurretUpper1HolderRight");
    AddHatch(p, a + "TurretUpper1HolderLeft");
    // The left wing's holder is named so in the hulls ("Leftt"), and its damaged sprite too.
    AddUnder(
        p, a,
        {"WingRightHolder/Normal/ColorWingRight", "WingRightHolder/Damaged/ColorWingRightDamaged",
         "WingLefttHolder/Normal/ColorWingLeft", "WingLefttHolder/Damaged/ColorWingRightDamaged"});
    // ColorCanonBody2 is a child of ColorCanonBody1 and still needs its own entry: the tint sets
    // the colour of the one sprite a path leads to, not of its children.
    AddUnder(p, a + "TankMainCanonHolder/AnimationHolder/TankCanonHolder/",
             {"Normal/ColorCanonBody1", "Normal/ColorCanonBody1/ColorCanonBody2",
              "Damaged/ColorCanonBodyDamaged"});
    AddHatch(p, a + "TurretLower1HolderRight");
    AddHatch(p, a + "TurretLower1HolderLeft");
    for (const char* side : {"Left", "Right"}) {
      // The copy makes + join text and == compare contents; on the bare const char* neither would.
      std::string s = side;
      std::string wheel = a + "TankWheelDown" + s + "Holder/AnimationHolder/";
      std::string lower = "MetalThingLower" + s + "Down";
      // `lower` has no trailing slash because two paths grow from it. For the left side these are
      // "MetalThingLowerLeftDown/MetalThingUpperLeftDown/" for the normal metal and
      // "MetalThingLowerLeftDownDamaged/" for the damaged.
      std::string upper = lower + "/MetalThingUpper" + s + "Down/";
      AddUnder(p, wheel + upper, {"ColorOnMetalThing1", "ColorOnMetalThing2"});
      AddUnder(p, wheel + lower + "Damaged/", {"ColorOnMetalThing1", "ColorOnMetalThing2"});
      p.push_back(wheel + "ColorWheelBumper" + s + "Down");
      p.push_back(wheel + "ColorWheelBumper" + s + "DownDamaged");
      // The two lower shadows have different names: the right one ends in 2.
      p.push_back(wheel + (s == "Left" ? "ColorWheelBumperShadow" : "ColorWheelBumperShadow2"));
    }
    for (const char* side : {"Right", "Left"}) {
      std::string s = side;
      // The upper wheels differ in their holder instead: the right one uses "AnimationHolder1/",
      // the left one "AnimationHolder2/".
      std::string wheel =
          a + "TankWheelUp" + s + "Holder/AnimationHolder" + (s == "Right" ? "1/" : "2/");
      p.push_back(wheel + "ColorWheelBumper" + s + "Up");
      p.push_back(wheel + "ColorWheelBumperShadow");
      p.push_back(wheel + "ColorWheelBumper" + s + "UpDamaged");
      AddHatch(p, wheel + "TurretUpper2Holder" + s);
    }
    return p;
  }();
  return paths;
}

// Stands in when a kind has no tintPaths, as with the plain BossVehicle, so that ColorTheBoss
// loops over nothing instead of following a null pointer.
const std::vector<std::string> kNoTint;

// The wing counts are half the second wave for the plane; the ship's and the tank's level-3
// second waves hold parts on neither wing.
const BossVehicle::VehicleKind kPlaneKind{{{{2, 2, 1, 1}, {3, 4, 1, 2}, {3, 8, 1, 4}}},
                                          "BossPlaneMovement1",
                                          "",
                                          "Stop_BossPlaneMovement",
                                          false,
                                          9,
                                          5,
                                          nullptr};
// Each inner group is first, second, third wave and wing count, for levels 1 to 3 in order. At
// level 2 the ship's 3, 4 and 1 take list entries 0-2, 3-6 and 7, so its list needs 8 parts in
// that order. The last member stays null here and is filled in by BossShip::Kind.
const BossVehicle::VehicleKind kShipKind{{{{2, 2, 1, 1}, {3, 4, 1, 2}, {3, 6, 1, 2}}},
                                         "BossPlaneMovement1",
                                         "Play_BossShipMovement",
                                         "Stop_BossShipMovement",
                                         true,
                                         11,
                                         7,
                                         nullptr};
// At level 3 the waves of 2, 7 and 1 need 10 parts. The `true` marks a hull that is left behind,
// which also turns the death clip off in DestroyBoss.
const BossVehicle::VehicleKind kTankKind{{{{2, 3, 1, 1}, {2, 5, 1, 2}, {2, 7, 1, 2}}},
                                         "TankMovement",
                                         "Play_BossTankMovement",
                                         "Stop_BossTankMovement",
                                         true,
                                         11,
                                         7,
                                         nullptr};

// Shared by the three registrations below. The builder's type depends on T, so the call to Base
// needs the `template` keyword to parse.
template <class T>
void DescribeKind(kp::TypeBuilder<T>& t) {
  t.template Base<BossVehicle>();
}

}  // namespace

KP_REGISTER(BossVehicle) {
  // Start looks this text up in two steps, the bar first and then its child, and carries on with
  // null pointers if either is absent.
  t.NeedsObject("BossHealthBar/HealthBarText");
  t.Field("availableTerrainType", &BossVehicle::availableTerrainType);
  // Zero is allowed and lets the rig come to a stop; a NaN fails the comparison and is refused
  // along with negative speeds.
  t.CheckedField("bgMovingSpeed", &BossVehicle::bgMovingSpeed, [](float s) -> std::string {
    return s >= 0 ? "" : "must be a speed of 0 or more";
  });
  t.Field("health", &BossVehicle::health);
  t.CheckedField("bossLevel", &BossVehicle::bossLevel, LevelCheck);
  t.Field("levelOfDestruction", &BossVehicle::levelOfDestruction);
  t.Field("TurretsLevel1", &BossVehicle::TurretsLevel1);
  t.Field("TurretsLevel2", &BossVehicle::TurretsLevel2);
  t.Field("TurretsLevel3", &BossVehicle::TurretsLevel3);
  // Start overwrites the three wave sizes, currentWave, both wing counts, health and healthStart,
  // so values given to these fields before it runs do not last.
  t.Field("turretsFirstWave", &BossVehicle::turretsFirstWave);
  t.Field("turretsSecondWave", &BossVehicle::turretsSecondWave);
  t.Field("turretsThirdWave", &BossVehicle::turretsThirdWave);
  t.Field("currentWave", &BossVehicle::currentWave);
  t.Field("leftWingCount", &BossVehicle::leftWingCount);
  t.Field("rightWingCount", &BossVehicle::rightWingCount);
  t.Field("cameraOffsetY", &BossVehicle::cameraOffsetY);
  t.Field("bossCanMove", &BossVehicle::bossCanMove);
  t.Field("healthStart", &BossVehicle::healthStart);
  t.Field("factorX", &BossVehicle::factorX);
  t.Field("factorY", &BossVehicle::factorY);
  // Read through a lambda because the rate is a result: SetHealthBar replaces it each time it
  // runs.
  t.View("healthFillRate", [](const BossVehicle& b) { return b.healthFillRate; });
  t.Op("GetAvailableTerrainType", &BossVehicle::GetAvailableTerrainType);
  t.Op("AdjustSpeed", &BossVehicle::AdjustSpeed);
  t.Op("AdjustCameraSpeedForBoss", &BossVehicle::AdjustCameraSpeedForBoss);
  t.Op("SetCameraOffsetY", &BossVehicle::SetCameraOffsetY);
  t.Op("FireAway", &BossVehicle::FireAway);
  t.Op("EnableSecondWave", &BossVehicle::EnableSecondWave);
  t.Op("EnableThirdWave", &BossVehicle::EnableThirdWave);
  t.Op("EnableSecondWaveCoroutine", &BossVehicle::EnableSecondWaveCoroutine);
  t.Op("EnableThirdWaveCoroutine", &BossVehicle::EnableThirdWaveCoroutine);
  t.Op("SetHealthBar", &BossVehicle::SetHealthBar);
  t.Op("DestroyBoss", &BossVehicle::DestroyBoss);
  t.Op("StopBossExplosion", &BossVehicle::StopBossExplosion);
  t.Op("BossDestroyed", &BossVehicle::BossDestroyed);
  t.Op("ResetCameraPosition", &BossVehicle::ResetCameraPosition);
  t.Op("StartLoadNewStage", &BossVehicle::StartLoadNewStage);
  t.Op("TurnOffDamageSprite", &BossVehicle::TurnOffDamageSprite);
}
KP_REGISTER(BossPlane) {
  DescribeKind(t);
  // These are base values until Start runs; ScalePartHealths then replaces each with its scaled
  // health in the same field.
  t.Field("smallWingTurretHealth", &BossPlane::smallWingTurretHealth);
  t.Field("tailGunHealth", &BossPlane::tailGunHealth);
  t.Field("wingTurretSmallHealth", &BossPlane::wingTurretSmallHealth);
  t.Field("wingTurretLargeHealth", &BossPlane::wingTurretLargeHealth);
  t.Field("wingLaserGunSmallHealth", &BossPlane::wingLaserGunSmallHealth);
  t.Field("wingLaserGunLargeHealth", &BossPlane::wingLaserGunLargeHealth);
  t.Field("mainGunHealth", &BossPlane::mainGunHealth);
}
KP_REGISTER(BossShip) {
  DescribeKind(t);
  t.Field("bottomGunHealth", &BossShip::bottomGunHealth);
  t.Field("turretBottomHealth", &BossShip::turretBottomHealth);
  t.Field("turretMiddleHealth", &BossShip::turretMiddleHealth);
  t.Field("turretTopHealth", &BossShip::turretTopHealth);
  t.Field("middleLaserGunHealth", &BossShip::middleLaserGunHealth);
  t.Field("mainGunHealth", &BossShip::mainGunHealth);
}
KP_REGISTER(BossTank) {
  DescribeKind(t);
  t.Field("cannonHealth", &BossTank::cannonHealth);
  t.Field("turretBottomHealth", &BossTank::turretBottomHealth);
  t.Field("turretMiddleHealth", &BossTank::turretMiddleHealth);
  t.Field("turretTopHealth", &BossTank::turretTopHealth);
  t.Field("laserGunHealth", &BossTank::laserGunHealth);
  t.Field("mainGunHealth", &BossTank::mainGunHealth);
}

// --- creation ---------------------------------------------------------------------------------

void BossVehicle::Start() {
  // The order matters. Scaling has to precede SetHealthBar, which reads both totals, and
  // SetWaveSizes has to precede ReportShortList, which adds up the three sizes.
  int stage = Run().levelGenerator.currentStage;
  // The tint goes by the real stage, while the health scaling below goes through HealthStage,
  // which a variant may override. Below the tint stage no random number is drawn.
  if (stage >= bossflow::kStageScaledFrom && TintsHull())
    ColorTheBoss(bossColors[static_cast<size_t>(kp::Random::Range(0, kColorCount))]);
  ScalePartHealths(HealthStage(stage), Run().kobbinPlane.mainGunLvl);
  kp::Camera* cam = kp::Camera::Main();
  camera = cam ? cam->GetObject() : nullptr;
  healthBar = kp::Engine::Current().Find(bossflow::kHealthBar);
  kp::Object* text = healthBar ? healthBar->Find("HealthBarText") : nullptr;
  healthText = text ? text->Get<kp::Text>() : nullptr;
  SetWaveSizes();
  ReportShortList();
  SetHealthBar();
}

// Writes each scaled health back through its pointer, so a second call would scale values that are
// already scaled. A doubled kind counts twice in the total because two parts carry that health: if
// every plane kind scaled to 100, the five doubled kinds and two single ones would give 1200.
void BossVehicle::ScalePartHealths(int stage, int mainGunLvl) {
  int total = 0;
  for (const PartKind& kind : PartKinds()) {
    int& h = *kind.health;
    h = kind.mainGun ? bossflow::MainGunHealth(h, stage, mainGunLvl, factorX, factorY)
                     : bossflow::PartHealth(h, stage, mainGunLvl, factorX, factorY);
    total += kind.doubled ? 2 * h : h;
  }
  // Both totals start equal; afterwards health falls while healthStart stays as the reference for
  // the bar.
  health = total;
  healthStart = total;
}

void BossVehicle::SetWaveSizes() {
  // The flag limits the warning to one per boss, however often the sizes are set.
  if ((bossLevel < 1 || bossLevel > 3) && !reportedLevel_) {
    reportedLevel_ = true;
    kp::Log::Warn(object().name + ": " + Type().name + ".bossLevel " + std::to_string(bossLevel) +
                  " must be 1, 2 or 3; the level-3 waves and parts are used");
  }
  // Any level other than 1 or 2 takes index 2, so the lookup cannot leave the array.
  const WaveSizes& w = Kind().waves[bossLevel == 1 ? 0 : bossLevel == 2 ? 1 : 2];
  turretsFirstWave = w.first;
  turretsSecondWave = w.second;
  turretsThirdWave = w.third;
  // Both wings get the same number: a level-3 plane has 4 on each, together the 8 parts of its
  // second wave.
  leftWingCount = rightWingCount = w.wings;
  // Starts at the full size; FireAway lowers it if the list turns out short.
  currentWave = turretsFirstWave;
}

// Hands out the member list itself, not a copy. SetWaveSizes and ReportShortList pick by the same
// level rule, so a change to it has to be made in all three.
std::vector<kp::Ptr<kp::Object>>& BossVehicle::CurrentParts() {
  // A level outside 1 to 3 would arm nothing and leave the boss standing for good: it fights
  // with the level-3 list, as it has the level-3 wave sizes.
  return bossLevel == 1 ? TurretsLevel1 : bossLevel == 2 ? TurretsLevel2 : TurretsLevel3;
}

// Compares the list with what the waves will ask for and only warns; nothing is repaired. A null
// entry counts as absent but keeps its place: a level-2 ship with 8 entries, one of them null,
// reports 7 of 8, and only the wave owning that slot is smaller. Entries beyond the needed number
// are ignored.
void BossVehicle::ReportShortList() {
  const std::vector<kp::Ptr<kp::Object>>& parts = CurrentParts();
  int needed = turretsFirstWave + turretsSecondWave + turretsThirdWave;
  int present = 0;
  for (int i = 0; i < needed && i < static_cast<int>(parts.size()); ++i)
    if (parts[static_cast<size_t>(i)]) ++present;
  if (present == needed) return;
  const char* field = bossLevel == 1   ? "TurretsLevel1"
                      : bossLevel == 2 ? "TurretsLevel2"
                                       : "TurretsLevel3";
  kp::Log::Warn(object().name + ": " + Type().name + "." + field + " holds " +
                std::to_string(present) + " of the " + std::to_string(needed) +
                " parts its waves need; each wave counts only the parts it has");
}

// Changing health does not move the bar by itself; this has to run after the change.
void BossVehicle::SetHealthBar() {
  healthFillRate = bossflow::ShowHealth(health, healthStart, healthBar.Get());
}

// --- tint -------------------------------------------------------------------------------------

const BossVehicle::VehicleKind& BossVehicle::Kind() const { return kPlaneKind; }

// Replaces each sprite's colour outright, so a later call with another colour simply wins.
void BossVehicle::ColorTheBoss(kp::Color color) {
  const VehicleKind& kind = Kind();
  const std::vector<std::string>& paths = kind.tintPaths ? *kind.tintPaths : kNoTint;
  for (const std::string& path : paths) {
    kp::Object* sprite = object().Find(path);
    auto* r = sprite ? sprite->Get<kp::SpriteRenderer>() : nullptr;
    if (!r) {
      // A missing object and an object without a sprite renderer are reported alike, and the loop
      // goes on so that one bad path does not leave the rest unpainted.
      kp::lookup::Missing(path, GetObject());
      continue;
    }
    r->color = color;
  }
}

// Copies the shared constants once and adds the tint list. The static copy serves every plane, so
// the returned reference stays valid after any one boss is gone.
const BossVehicle::VehicleKind& BossPlane::Kind() const {
  static const VehicleKind kind = [] {
    VehicleKind k = kPlaneKind;
    k.tintPaths = &PlaneTint();
    return k;
  }();
  return kind;
}
const BossVehicle::VehicleKind& BossShip::Kind() const {
  static const VehicleKind kind = [] {
    VehicleKind k = kShipKind;
    k.tintPaths = &ShipTint();
    return k;
  }();
  return kind;
}
// kTankKind itself keeps its null tintPaths; code that needs the tank's sprites has to go through
// this method.
const BossVehicle::VehicleKind& BossTank::Kind() const {
  static const VehicleKind kind = [] {
    VehicleKind k = kTankKind;
    k.tintPaths = &TankTint();
    return k;
  }();
  return kind;
}

// The three names lead to the same painting; which sprites are reached is settled by the virtual
// Kind().
void BossPlane::ColorThePlane(kp::Color color) { ColorTheBoss(color); }
void BossShip::ColorTheShip(kp::Color color) { ColorTheBoss(color); }
void BossTank::ColorTheTank(kp::Color color) { ColorTheBoss(color); }

// Each row is the health field, whether it belongs to a mirrored pair, and whether it is the main
// gun, which is scaled by its own formula. The pointers lead into this very object and must not
// outlive it. Counting pairs as two gives 12 parts, the plane's level-3 waves of 3, 8 and 1.
std::vector<BossVehicle::PartKind> BossPlane::PartKinds() {
  return {{&smallWingTurretHealth, true, false},
          {&tailGunHealth, false, false},
          {&wingTurretSmallHealth, true, false},
          {&wingTurretLargeHealth, true, false},
          {&wingLaserGunSmallHealth, true, false},
          {&wingLaserGunLargeHealth, true, false},
          {&mainGunHealth, false, true}};
}
// One single gun, four pairs and the main gun make 10 parts, as many as the ship's level-3 waves
// of 3, 6 and 1.
std::vector<BossVehicle::PartKind> BossShip::PartKinds() {
  return {{&bottomGunHealth, false, false},     {&turretBottomHealth, true, false},
          {&turretMiddleHealth, true, false},   {&turretTopHealth, true, false},
          {&middleLaserGunHealth, true, false}, {&mainGunHealth, false, true}};
}
std::vector<BossVehicle::PartKind> BossTank::PartKinds() {
  return {{&cannonHealth, false, false},      {&turretBottomHealth, true, false},
          {&turretMiddleHealth, true, false}, {&turretTopHealth, true, false},
          {&laserGunHealth, true, false},     {&mainGunHealth, false, true}};
}

// --- the approach and the height --------------------------------------------------------------

void BossVehicle::GetAvailableTerrainType() {
  // Despite the method's name the value goes outward: the boss writes its terrain need into the
  // generator.
  if (LevelGenerator* g = Peer<LevelGenerator>())
    g->currentBossAvailableTerrainType = availableTerrainType;
}

void BossVehicle::AdjustSpeed() {
  StartRoutine("AdjustCameraSpeedForBoss", AdjustCameraSpeedForBoss());
}

// Arrival waits until the rig has reached bgMovingSpeed. The Arrived hook runs whether or not a
// clip was found, and in the fallback it runs before the first wave is armed.
kp::Routine BossVehicle::AdjustCameraSpeedForBoss() {
  co_await bossflow::SlowRigTo(*this, bgMovingSpeed);
  const VehicleKind& kind = Kind();
  const bool arrival = bossflow::Arrive(*this, object(), kind.movementClip, kind.movementSound,
                                        ArrivalResetsFlight());
  Arrived();
  if (arrival) co_return;
  // The arrival's end is what arms the first wave: without one the boss would stand for good
  // and the stage would never clear. It arms as it takes its place.
  kp::Log::Warn(object().name + ": " + Type().name +
                ": its first child has no arrival clip to play; the first wave is armed at once");
  FireAway();
}

void BossVehicle::SetCameraOffsetY() {
  // The height is taken before movement is allowed, so LateUpdate never holds the boss at an
  // outdated offset. Without a generator the present cameraOffsetY is kept.
  if (LevelGenerator* g = Peer<LevelGenerator>()) cameraOffsetY = g->currentBossCameraOffsetY;
  bossCanMove = true;
}

void BossVehicle::LateUpdate() {
  // Does nothing until SetCameraOffsetY has run; from then on the height is reapplied at every
  // call.
  if (bossCanMove) bossflow::HoldHeight(object(), cameraOffsetY);
}

// --- the waves --------------------------------------------------------------------------------

int BossVehicle::ArmParts(int from, int count) {
  std::vector<kp::Ptr<kp::Object>>& parts = CurrentParts();
  int armed = 0;
  // Stops at the end of a short list. A level-2 tank's second wave asks for entries 2 to 6; with 5
  // entries it reaches 2, 3 and 4 and returns at most 3.
  for (int i = from; i < from + count && i < static_cast<int>(parts.size()); ++i) {
    kp::Object* part = parts[static_cast<size_t>(i)].Get();
    if (!part) continue;
    // The collider is switched on before the part is told to fire. A part without one is still
    // told to fire and still counted, so it has to fall in some other way for its wave to end.
    if (auto* shape = part->Get<kp::Collider2D>()) shape->SetEnabled(true);
    part->SendMessage("FireAway");
    ++armed;
  }
  return armed;
}

// Lowers currentWave alone and leaves turretsFirstWave as it is, because ArmWave uses that size to
// find where the second wave starts in the list.
void BossVehicle::FireAway() {
  int armed = ArmParts(0, turretsFirstWave);
  // A list short of parts would leave a wave that never falls: the wave counts what it has,
  // and a wave with nothing in it hands over to the next at once.
  if (armed < turretsFirstWave) currentWave = armed;
  // The hand-over only starts a routine, and the hook below runs even when no part was armed.
  if (armed == 0) EnableSecondWave();
  FirstWaveArmed();
}

// A variant that returns 0 or less makes ArmWave skip its wait altogether.
float BossVehicle::WaveDelay() const { return kWaveDelay; }

// Started under the routine's registered name; the wait and the arming happen inside it.
void BossVehicle::EnableSecondWave() {
  StartRoutine("EnableSecondWaveCoroutine", EnableSecondWaveCoroutine());
}

void BossVehicle::EnableThirdWave() {
  StartRoutine("EnableThirdWaveCoroutine", EnableThirdWaveCoroutine());
}

kp::Routine BossVehicle::EnableSecondWaveCoroutine() { co_await ArmWave(2); }

kp::Routine BossVehicle::EnableThirdWaveCoroutine() { co_await ArmWave(3); }

kp::Routine BossVehicle::ArmWave(int wave) {
  if (const float delay = WaveDelay(); delay > 0) co_await kp::Seconds(delay);
  // Start positions come from the planned sizes, not from what was armed, so gaps in one wave
  // never shift the next. A level-3 ship has its second wave at entries 3 to 8 and its third at
  // entry 9.
  int from = wave == 2 ? turretsFirstWave : turretsFirstWave + turretsSecondWave;
  int size = wave == 2 ? turretsSecondWave : turretsThirdWave;
  int armed = ArmParts(from, size);
  currentWave = armed;  // the wave's size, unless its list is short of parts
  if (armed > 0) co_return;
  // Empty waves pass the fight along one delay at a time. With an empty list and the default 0.75
  // s, the second wave is tried after 0.75 s, the third after 1.5 s, and then the boss falls.
  if (wave == 2)
    EnableThirdWave();
  else
    DestroyBoss();  // no main gun to shoot down: the boss falls rather than hold the stage
}

// --- the fall and the hand-back ---------------------------------------------------------------

void BossVehicle::DestroyBoss() {
  if (destroyed_) return;  // one fall, one stage clear
  // Set before the fall starts, so a call that comes back here while it is being set up returns at
  // once.
  destroyed_ = true;
  const VehicleKind& kind = Kind();
  // Collects what differs between the kinds. The plane plays a death clip and uses delays of 9 and
  // 5; the ship and the tank are left behind, play none and use 11 and 7.
  bossflow::Fall fall;
  fall.leftBehind = kind.leftBehind;
  fall.deathClip = !kind.leftBehind;
  fall.stopMovementSound = kind.stopMovementSound;
  fall.destroyedDelay = kind.destroyedDelay;
  fall.explosionDelay = kind.explosionDelay;
  bossflow::StartFall(*this, *this, fall, bossCanMove);
}

// This and the next three methods keep no state of their own; they give the bossflow steps a name
// on the boss under which they are registered.
void BossVehicle::StopBossExplosion() { bossflow::StopExplosionSound(); }

void BossVehicle::BossDestroyed() { bossflow::BossDestroyed(*this, *this); }

void BossVehicle::ResetCameraPosition() { bossflow::ResetCameraPosition(*this); }

void BossVehicle::StartLoadNewStage() { bossflow::StartLoadNewStage(*this, *this); }

kp::Routine BossVehicle::TurnOffDamageSprite() {
  co_await kp::Seconds(kHitFlashSeconds);
  // Looked up after the wait, so the sprite hidden is the one present at that moment. Only its
  // renderer is switched off; the object stays as it is.
  kp::Object* flash = object().Find("BossHit");
  if (auto* r = flash ? flash->Get<kp::Renderer>() : nullptr)
    r->SetEnabled(false);
  else
    kp::lookup::Missing("BossHit", GetObject());
}
