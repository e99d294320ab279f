/*
 * Holds the steps that bosses share: scaling their health, arriving, keeping their height and bar
 * up to date, falling, and handing over to the next stage. The boss is passed in with its
 * `RunMember`, through which the run's managers are looked up at each use and skipped when absent.
 * The fall is a chain of delayed calls made by name on the boss component, which must answer to
 * "BossDestroyed", "StopBossExplosion", "ResetCameraPosition" and "StartLoadNewStage".
 */
#include "bosses/BossFlow.h"

#include "menus/PopUpHandler.h"
#include "plane/GameManager.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LookupLog.h"
#include "platform/engine/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "shell/RunMember.h"
#include "shell/SoundManager.h"
#include "world/LevelGenerator.h"

namespace bossflow {

namespace {

// Where the warp zone opens, under the main camera: a little above the middle of the view,
// behind the planes and over the ground.
constexpr kp::Vec3 kWarpZoneAt{0, 3.75f, 27};
constexpr float kLeftBehindDepth = 5;
constexpr float kEaseOnSpeed = 4.5f;

// The boss's animation sits on its first child, so the order of the children matters.
kp::Animation* HolderAnimation(kp::Object& boss) {
  kp::Object* holder = boss.Child(0);
  return holder ? holder->Get<kp::Animation>() : nullptr;
}

void CallSound(const std::string& op) {
  if (SoundManager* sound = SoundManager::Instance(); sound && !op.empty()) sound->Call(op);
}

}  // namespace

// A base of 0 stays 0 whatever the stage or gun level. From `kStageScaledFrom` on, `factorY` grows
// with the stage and the fraction is dropped: stage 12 with a `factorY` of 50 adds 600 / 9, so 66.
int PartHealth(int base, int stage, int mainGunLvl, int factorX, int factorY) {
  if (base == 0) return 0;
  if (stage < kStageScaledFrom) return base + mainGunLvl * factorX + factorY;
  return base + mainGunLvl * factorX + static_cast<int>(static_cast<float>(stage * factorY) / 9);
}

// Like `PartHealth`, but `factorY` counts one and a half times: at a scaled stage 12, a `factorY`
// of 50 adds 75 * 12 / 9 = 100. Below the scaled stages the fraction is dropped from the sum, so a
// `factorY` of 5 adds 7.
int MainGunHealth(int base, int stage, int mainGunLvl, int factorX, int factorY) {
  if (base == 0) return 0;
  if (stage < kStageScaledFrom)
    return base + static_cast<int>(static_cast<float>(factorY) * 1.5f +
                                   static_cast<float>(mainGunLvl * factorX));
  return base + mainGunLvl * factorX +
         static_cast<int>(static_cast<float>(factorY) * 1.5f * static_cast<float>(stage) / 9);
}

float ApproachStep(float current, float target) {
  return kp::math::MoveTowards(current, target, kApproachStep);
}

RigPace& Pace() {
  static RigPace pace;
  return pace;
}

// `member` is held by reference across the waits, so it must outlive the routine. The
// `GameManager` is looked up again on each pass, and the routine ends once there is none.
kp::Routine RigPace::SlowRigTo(const RunMember& member, float target) {
  co_await kp::Seconds(1.0f);
  // Arrival is the exact speed: the last step lands on it.
  while (GameManager* pace = member.Peer<GameManager>()) {
    if (pace->speed == target) break;
    co_await kp::NextFrame();
    pace->speed = ApproachStep(pace->speed, target);
  }
}

// Returns what starting the holder's default clip gave, or false without a holder animation; the
// movement clip is queued behind it. The flight flags are set either way, while `resetFlight` adds
// the normal dialog and the reset of the plane's coordinates.
bool Arrive(const RunMember& member, kp::Object& boss, const std::string& movementClip,
            const std::string& movementSound, bool resetFlight) {
  if (LevelGenerator* g = member.Peer<LevelGenerator>())
    g->GetObject()->SendMessage("PositionBoss");
  bool arrival = false;
  if (kp::Animation* a = HolderAnimation(boss)) {
    arrival = a->Play();
    a->PlayQueued(movementClip);
  }
  CallSound(movementSound);
  if (PlaneManager* plane = member.Peer<PlaneManager>()) {
    plane->dontSlowTime = 0;
    plane->gameActive = true;
    plane->isShooting = true;
    plane->bossTimePart = false;
  }
  if (!resetFlight) return arrival;
  if (PopUpHandler* popups = member.Peer<PopUpHandler>()) popups->NormalDialog();
  if (PlaneManager* plane = member.Peer<PlaneManager>()) plane->ResetCoordinates();
  return arrival;
}

// Sets the height once from where the camera is now, leaving x and z alone, so following a moving
// camera takes repeated calls.
void HoldHeight(kp::Object& boss, int offsetY) {
  kp::Camera* cam = kp::Camera::Main();
  if (!cam) return;
  kp::Vec3 p = boss.transform.Position();
  p.y = cam->transform().Position().y + static_cast<float>(offsetY);
  boss.transform.SetPosition(p);
}

float ShowHealth(int health, int healthStart, kp::Object* bar) {
  // A boss authored with no health at all would divide by zero: its bar shows empty.
  float rate = healthStart > 0 ? static_cast<float>(health) / static_cast<float>(healthStart) : 0;
  if (!bar) bar = kp::Engine::Current().Find(kHealthBar);
  if (!bar) {
    kp::lookup::Missing(kHealthBar, nullptr);
    return rate;
  }
  // Only the bar is clamped, not the returned rate: -5 of 200 health fills 0 but returns -0.025.
  if (auto* image = bar->Get<kp::Image>()) image->fillAmount = kp::math::Clamp01(rate);
  return rate;
}

void StartFall(kp::Component& boss, const RunMember& member, const Fall& fall, bool& bossCanMove) {
  if (PopUpHandler* popups = member.Peer<PopUpHandler>()) popups->bossDestroyed = true;
  CallSound(fall.stopMovementSound);
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->Stop_BossMusic();
    sound->Play_BossExplosion();
  }
  kp::Object& o = boss.object();
  if (kp::Animation* a = HolderAnimation(o)) {
    if (fall.deathClip)
      a->Play("DeathAnimation");
    else
      a->Stop();
  }
  // A boss left behind is pushed back in depth and stops moving while the camera eases on, in a
  // routine that runs on the boss though the plane supplies it. Otherwise `popupType` is set, and
  // `bossCanMove` keeps its value.
  if (fall.leftBehind) {
    kp::Vec3 p = o.transform.Position();
    o.transform.SetPosition({p.x, p.y, p.z + kLeftBehindDepth});
    bossCanMove = false;
    if (KobbinPlane* plane = member.Peer<KobbinPlane>())
      boss.StartRoutine(plane->MoveCameraSlowly(kEaseOnSpeed));
  } else {
    member.Run().popUpHandler.popupType = 5;
  }
  boss.Invoke("BossDestroyed", fall.destroyedDelay);
  if (PlaneManager* plane = member.Peer<PlaneManager>()) plane->dontSlowTime = 2;
  boss.Invoke("StopBossExplosion", fall.explosionDelay);
}

void StopExplosionSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Stop_BossExplosion();
}

void BossDestroyed(kp::Component& boss, const RunMember& member) {
  ShowWarpZone(member);
  // Both delays count from here, so the rig is back at the foot of the stage one second before the
  // terrains are destroyed.
  boss.Invoke("ResetCameraPosition", 0.5f);
  boss.Invoke("StartLoadNewStage", 1.5f);
  if (GameManager* pace = member.Peer<GameManager>()) pace->bossTime = false;
}

kp::Object* ShowWarpZone(const RunMember& member) {
  LevelGenerator* g = member.Peer<LevelGenerator>();
  kp::Camera* cam = kp::Camera::Main();
  // Without a warp zone the stage still clears and the next one loads.
  if (!g || g->warpZonePrefab.empty() || !cam) return nullptr;
  std::string error;
  kp::Object* warp =
      kp::Engine::Current().Instantiate(g->warpZonePrefab, {0, 0, 0}, {}, nullptr, &error);
  if (!warp) {
    kp::lookup::CopyFailed(g->warpZonePrefab, error);
    return nullptr;
  }
  // Parented first, because `kWarpZoneAt` is a position relative to the camera.
  warp->SetParent(cam->GetObject(), false);
  warp->transform.localPosition = kWarpZoneAt;
  return warp;
}

void ResetCameraPosition(const RunMember& member) {
  // The rig goes back to the foot of the stage, where a next stage laid in this scene starts,
  // and stands still. It keeps its own depth: the cameras sit at their own depth under it.
  if (GameManager* pace = member.Peer<GameManager>()) {
    kp::Transform& rig = pace->transform();
    rig.SetPosition({0, 0, rig.Position().z});
    pace->speed = 0;
  }
  if (LevelGenerator* g = member.Peer<LevelGenerator>()) g->StageClear();
}

void StartLoadNewStage(kp::Component& boss, const RunMember& member) {
  if (LevelGenerator* g = member.Peer<LevelGenerator>()) g->DestroyTerrains();
  // Comes last, since the boss handed in is given up here; callers should not rely on it
  // afterwards.
  kp::Engine::Current().Destroy(boss.GetObject());
}

}  // namespace bossflow
