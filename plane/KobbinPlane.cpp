/*
 * Sets up the player plane and brings it back after a death. Awake runs Create, which finds the
 * HUD and the body parts, loads or makes the profile in Run().kobbinPlane, and then derives and
 * shows what depends on the levels, so that order must hold. Start then lets the PlaneManager act
 * on those levels. NewPlane undoes what a death did to the plane, its health and the world's
 * speed. A HUD object that is not found leaves a null handle rather than stopping the setup.
 */
#include "plane/KobbinPlane.h"

#include "menus/PopUpHandler.h"
#include "plane/GameManager.h"
#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "profile/PlaneStats.h"
#include "profile/ProfileKeys.h"

// The run state of the plane, for dumps: a view per value, named as the state names it.
#define KP_PLANE_VIEW(name) \
  t.View(#name, [](const KobbinPlane& k) { return k.Run().kobbinPlane.name; })

KP_REGISTER(KobbinPlane) {
  // What the code looks up by name (held to the content by the content check).
  // The stage label of the slow-time screen's header.
  t.NeedsObject("Canvas/SlowTimeScreen/[0]/[1]/[1]");
  // The HUD: score, the bars with their numbers, the armor group, the power-up indicators and
  // the low-health overlay.
  t.NeedsObject("ScoreText");
  t.NeedsObject("KobbinHealthBar/HealthBarText");
  t.NeedsObject("KobbinArmorBar/ArmorBarText");
  t.NeedsObject("KobbinArmor");
  t.NeedsObject("GUICamera");
  // Create looks these three up by the same names, so a renamed indicator has to change in both
  // places.
  for (const char* indicator : {"IndicatorShield", "IndicatorMagnet", "IndicatorDoubleStars"}) {
    t.NeedsClip(indicator, "IndicatorArrival");
    t.NeedsClip(indicator, "IndicatorDeparting");
  }
  t.NeedsClip("DangerZone", "DangerZoneBlink");
  t.NeedsClip("DangerZone", "Default");
  // On the plane: the shield and the magnet, the death, the damage overlays of each armor tier.
  t.NeedsChild("[0]/Shield");
  t.NeedsChild("[0]/Magnet");
  t.NeedsChildClip("[0]", "KobbinPlaneDeath");
  t.NeedsChild("[0]/KobbinPlane/DamagedPlaneLV{1..3}");
  t.View("maceDamage", [](const KobbinPlane& k) { return k.maceDamage; });
  t.Field("planeHit", &KobbinPlane::planeHit);
  t.Field("invincible", &KobbinPlane::invincible);
  t.Field("shieldActive", &KobbinPlane::shieldActive);
  t.Field("magnetActive", &KobbinPlane::magnetActive);
  t.Field("doubleStarsActive", &KobbinPlane::doubleStarsActive);
  t.Field("damageReceived", &KobbinPlane::damageReceived);
  t.Field("damageBossLaserLvl1", &KobbinPlane::damageBossLaserLvl1);
  t.Field("damageBossTurretLvl1", &KobbinPlane::damageBossTurretLvl1);
  t.View("continuousDamage", [](const KobbinPlane& k) { return k.continuousDamage; });
  t.View("damagedState", [](const KobbinPlane& k) { return k.damagedState; });
  t.View("lastDamagedState", [](const KobbinPlane& k) { return k.lastDamagedState; });
  t.View("healthFillRate", [](const KobbinPlane& k) { return k.healthFillRate; });
  t.View("armorFillRate", [](const KobbinPlane& k) { return k.armorFillRate; });
  t.View("dangerZoneBlinking", [](const KobbinPlane& k) { return k.dangerZoneBlinking; });
  // Dumped as the holder's name; empty before Create has run, or when the rules turn the visible
  // damage off.
  t.View("damagedPlaneHolder", [](const KobbinPlane& k) {
    return k.damagedPlaneHolder ? k.damagedPlaneHolder->name : std::string();
  });
  KP_PLANE_VIEW(health);
  KP_PLANE_VIEW(healthStart);
  KP_PLANE_VIEW(armor);
  KP_PLANE_VIEW(armorStart);
  KP_PLANE_VIEW(score);
  KP_PLANE_VIEW(stars);
  KP_PLANE_VIEW(highScore);
  KP_PLANE_VIEW(numberOfKills);
  KP_PLANE_VIEW(mainGunDamage);
  KP_PLANE_VIEW(wingGunDamage);
  KP_PLANE_VIEW(sideGunDamage);
  KP_PLANE_VIEW(healthLvl);
  KP_PLANE_VIEW(armorLvl);
  KP_PLANE_VIEW(mainGunLvl);
  KP_PLANE_VIEW(wingGunLvl);
  KP_PLANE_VIEW(sideGunLvl);
  KP_PLANE_VIEW(laserWeaponNumber);
  KP_PLANE_VIEW(teslaWeaponNumber);
  KP_PLANE_VIEW(bladesWeaponNumber);
  KP_PLANE_VIEW(bombWeaponNumber);
  KP_PLANE_VIEW(enemyLevelIndex);
  KP_PLANE_VIEW(collectableNumber);
  t.Op("TakeDamage", &KobbinPlane::TakeDamage);
  t.Op("NewPlane", &KobbinPlane::NewPlane);
  t.Op("MoveCameraSlowly", &KobbinPlane::MoveCameraSlowly);
  t.Op("AddScore", &KobbinPlane::AddScore);
  t.Op("AddHealthPercent", &KobbinPlane::AddHealthPercent);
  t.Op("AddArmorPercent", &KobbinPlane::AddArmorPercent);
  t.Op("AddHealth", &KobbinPlane::AddHealth);
  t.Op("AddArmor", &KobbinPlane::AddArmor);
  t.Op("SetHealthBar", &KobbinPlane::SetHealthBar);
  t.Op("SetArmorBar", &KobbinPlane::SetArmorBar);
  t.Op("TurnOffShieldAnimation", &KobbinPlane::TurnOffShieldAnimation);
  t.Op("TurnOffMagnetAnimation", &KobbinPlane::TurnOffMagnetAnimation);
  t.Op("TurnOffDoubleStarsAnimation", &KobbinPlane::TurnOffDoubleStarsAnimation);
  t.Op("TurnOffShield", &KobbinPlane::TurnOffShield);
  t.Op("TurnOffMagnet", &KobbinPlane::TurnOffMagnet);
  t.Op("TurnOffDoubleStars", &KobbinPlane::TurnOffDoubleStars);
}
#undef KP_PLANE_VIEW

namespace {

kp::Object* Named(const char* name) { return kp::Engine::Current().Find(name); }

// Passes null through, so a failed lookup can be chained straight into a component request.
template <class T>
T* On(kp::Object* o) {
  return o ? o->Get<T>() : nullptr;
}

// The overlays of the armor tier: levels 0 to 3, 4 to 7, 8 and above.
const char* DamagedPlaneHolderFor(int armorLvl) {
  return armorLvl <= 3   ? "KobbinPlane/DamagedPlaneLV1"
         : armorLvl <= 7 ? "KobbinPlane/DamagedPlaneLV2"
                         : "KobbinPlane/DamagedPlaneLV3";
}

}  // namespace

void KobbinPlane::Awake() { Create(); }

void KobbinPlane::Create() {
  // PlaneRules is virtual: a variant changes the steps below through these flags and need not
  // replace Create.
  const Rules rules = PlaneRules();
  KobbinPlaneState& plane = Run().kobbinPlane;
  int stage = Run().levelGenerator.currentStage;
  // The first child holds the body. The shield, the magnet, the damage overlays and the death
  // animation are all looked up on or under it, so another child placed before it would break all
  // of them.
  kp::Object* body = GetObject()->Child(0);
  if (body) {
    shield = body->Find("Shield");
    magnet = body->Find("Magnet");
  }
  kp::Object* healthBar = Named("KobbinHealthBar");
  kp::Object* armorBar = Named("KobbinArmorBar");
  healthText = On<kp::Text>(healthBar ? healthBar->Find("HealthBarText") : nullptr);
  armorText = On<kp::Text>(armorBar ? armorBar->Find("ArmorBarText") : nullptr);
  scoreText = On<kp::Text>(Named("ScoreText"));
  // Adding nothing just writes the label with the score the run holds at this point; it needs
  // scoreText from the line above.
  AddScore(0);
  indicatorShield = On<kp::Animator>(Named("IndicatorShield"));
  indicatorMagnet = On<kp::Animator>(Named("IndicatorMagnet"));
  indicatorDoubleStars = On<kp::Animator>(Named("IndicatorDoubleStars"));
  dangerZone = On<kp::Animator>(Named("DangerZone"));
  // The argument is the rule turned round: true asks for an interval that does not depend on
  // progress.
  plane.collectableNumber = profile::DrawDropInterval(!rules.dropIntervalByProgress);
  kobbinHealthBar = On<kp::Image>(healthBar);
  kobbinArmorBar = On<kp::Image>(armorBar);
  guiCamera = On<kp::Camera>(Named("GUICamera"));
  kp::Object* screen =
      rules.labelsSlowTimeStage ? kp::Engine::Current().FindPath("Canvas/SlowTimeScreen") : nullptr;
  if (screen) {
    // Walks by position, child 0, then 1, then 1, the same path as the "[0]/[1]/[1]" registered
    // above. Reordering the screen's children would lose the label or write into another text.
    kp::Object* a = screen->Child(0);
    kp::Object* b = a ? a->Child(1) : nullptr;
    kp::Object* c = b ? b->Child(1) : nullptr;
    if (auto* label = c ? c->Get<kp::Text>() : nullptr)
      label->text = "Stage " + std::to_string(stage);
  }
  // With no stored levels record a new profile is made whatever the stage; with one,
  // InitialisePlaneState decides whether to load it.
  if (kp::Store::HasKey(profile::kLevelsKey))
    InitialisePlaneState(Run());
  else
    profile::CreateNewPlaneProfile(plane, plane, *plane.tables);
  // Computed from the levels, so it has to wait until the profile is in place.
  plane.enemyLevelIndex = CalculateEnemyIndex(plane);
  kobbinPlaneAnimation = On<kp::Animation>(body);
  if (plane.armorLvl > 0) SetArmorBar();
  // The list lives in the run state, which outlasts this object. Without the clear, each new scene
  // of a run would append the same codes again and change how often each one appears in the list.
  if (rules.clearsCollectables) plane.collectables.clear();
  GenerateCollectableList(plane);
  if (plane.armorLvl < 1)
    if (kp::Object* group = Named("KobbinArmor")) group->SetActive(false);
  if (body && rules.showsVisibleDamage)
    damagedPlaneHolder = body->Find(DamagedPlaneHolderFor(plane.armorLvl));
  // Comes after the holder lookup, because SetHealthBar writes the overlays only when the damage
  // stage changes. lastDamagedState starts at -1, so this first call does write them: at full
  // health the fill is 1, the stage is 0, and all nine overlays are switched off. Called earlier,
  // it would record stage 0 with no holder to update.
  SetHealthBar();
  // With the rule off, maceDamage keeps its initial 0.
  if (rules.computesMaceDamage) maceDamage = profile::MaceDamage(stage, *plane.tables);
}

void KobbinPlane::Start() {
  if (PlaneManager* plane = Peer<PlaneManager>()) plane->DetermineGunsAndArmorLevel();
}

// Stage 3 reached in flight (checkpoint false) returns at once and keeps health, armor and score;
// stage 3 with checkpoint true loads the profile just as stage 1 does.
void KobbinPlane::InitialisePlaneState(RunState& run) {
  // A later stage's scene keeps what the run has gathered so far.
  if (run.levelGenerator.currentStage != 1 && !run.levelGenerator.checkpoint) return;
  KobbinPlaneState& plane = run.kobbinPlane;
  // A load that reports failure falls back to the default profile, so the run still gets its
  // values.
  if (!profile::LoadPlaneProfile(plane, plane, *plane.tables))
    profile::CreateDefaultPlaneProfile(plane, plane, *plane.tables);
}

void KobbinPlane::SavePlaneState(const KobbinPlaneState& plane) {
  profile::SavePlaneProfile(plane);
}

int KobbinPlane::CalculateEnemyIndex(const KobbinPlaneState& plane) {
  return profile::UpgradeTierSum(profile::PlaneLevels(plane));
}

void KobbinPlane::GenerateCollectableList(KobbinPlaneState& plane) {
  for (int code : {1, 2, 3, 4}) plane.collectables.push_back(code);
  // Code 5 joins only at armor level 1 or above. The level must therefore be loaded before the
  // list is filled.
  if (plane.armorLvl >= 1) plane.collectables.push_back(5);
}

void KobbinPlane::NewPlane() {
  // A revival before the death's blast is over ends the blast at once (its last pose), or it
  // would keep the plane hidden through the fly-in.
  if (kp::Animation* anim = kobbinPlaneAnimation.Get(); anim && anim->IsPlaying(kDeathClip)) {
    // Normalized time 1 is the clip's end; Sample applies that pose right away, and only then is
    // the clip stopped. Stopping first would leave the plane in whatever pose the blast had
    // reached.
    if (kp::AnimationState* death = anim->State(kDeathClip)) death->SetNormalizedTime(1);
    anim->Sample();
    anim->Stop(kDeathClip);
  }
  // Die hid the holder. The overlays under it are cleared by SetHealthBar below, once health is
  // full again.
  if (damagedPlaneHolder) damagedPlaneHolder->SetActive(true);
  // Also makes the plane vulnerable again, since TakeDamage ignores every hit while health is
  // below 1.
  Run().kobbinPlane.health = Run().kobbinPlane.healthStart;
  SetHealthBar();
  if (PopUpHandler* popups = Peer<PopUpHandler>()) popups->ShowMenu();
  if (PlaneManager* plane = Peer<PlaneManager>()) plane->EnablePlayer();
  // Die eased the speed to 0; from there 3 is reached in about 15 frames.
  StartRoutine("MoveCameraSlowly", MoveCameraSlowly(3.0f));
}

// The step is per frame, not per second, so the easing takes longer in real time at a low frame
// rate: from 4 down to 0 is about 20 frames. The loop also ends if the GameManager is gone.
kp::Routine KobbinPlane::MoveCameraSlowly(float target) {
  while (GameManager* world = Peer<GameManager>()) {
    world->speed = kp::math::MoveTowards(world->speed, target, 0.2f);
    // An exact comparison works here because MoveTowards never overshoots and returns the target
    // itself on the last step.
    if (world->speed == target) co_return;
    co_await kp::NextFrame();
  }
}
