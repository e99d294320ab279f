#pragma once
// The flight controller: reads the pointer, steers the plane inside the moving play area in
// finger or parallel mode, banks the sprite, pans the camera (PlaneSteering.cpp), fires the
// three gun groups from their pools (Gun.h), drops into slow time when the finger lifts, starts
// and ends the super weapons (SuperWeapons.h), routes the back key to the pop-ups, and hides
// and brings back the plane around a death.
//
// What outlives the scene (the control type, whether the finger holds) is Run().planeManager.
// A variant for another family (the tutorial's) overrides the hooks at the end.

#include <string>

#include "plane/Gun.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/render/Camera.h"
#include "shell/RunMember.h"

struct SuperWeapon;

class PlaneManager : public kp::Component, public RunMember, public FamilySingleton<PlaneManager> {
  KP_COMPONENT(PlaneManager)

  bool isShooting = false;
  float startX = 0, startY = 0, endX = 0, endY = 0;
  float offsetX = 0, offsetY = 0;
  bool gameActive = true;
  std::string clickedItem, releasedItem;
  float previousEndX = 0;
  float boundLeft = 0, boundRight = 0, boundUp = 0, boundDown = 0;
  float firstQuarter = 0, thirdQuarter = 0;
  float cameraMin = 0, cameraMax = 0;
  float planeBoundsLeft = 0, planeBoundsRight = 0;
  kp::Ptr<kp::Object> boundUpLeft, boundDownRight;  // the play area's corners
  kp::Ptr<kp::Object> planeChild;
  // The three gun groups: fireRate ("fireRate", "wingFireRate", "sideFireRate" in data files),
  // their counters, pools, pool indexes, muzzles and shown gun sets. The main gun's first shot
  // comes at once.
  Gun mainGun{.loud = true}, wingGun, sideGun;
  bool normalTime = true;
  bool notControlling = false;
  kp::Ptr<kp::Camera> guiCamera;
  int dontSlowTime = 1;
  kp::Ptr<kp::Object> activeWeapon;
  kp::Ptr<kp::Object> weaponLaser, weaponTesla, weaponBlades, weaponBomb;
  kp::Ptr<kp::Object> cameraParent;
  bool menuIsActive = false;
  bool bossTimePart = false;
  // Declared without behaviour.
  float elapsedTime = 0;
  bool timerEnabled = false;
  bool cooldown = false;
  float minus5Frames = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void DetermineGunsAndArmorLevel();
  void StartPlaying();
  void CanSlowTime();
  kp::Routine NormalTime(float time);
  void NormalTime2();
  void NormalTimeAfterWeaponUse();
  void ForceGameActive();
  bool ReturnGameActive() const { return gameActive; }
  bool ReturnNormalTime() const { return normalTime; }
  bool ReturnMenuIsActive() const { return menuIsActive; }
  int ReturnDontSlowTime() const { return dontSlowTime; }
  void StartLaser();
  void StartTesla();
  void StartBlades();
  void StartBomb();
  kp::Routine TurnOffWeapon(float time);
  void DisablePlayer();
  void EnablePlayer();
  kp::Routine MoveAndBlink();
  void ResetCoordinates();
  void FireBullet();
  void FireWingBullet();
  void FireSideBullet();
  std::string RaycastFunction(kp::Vec3 screenPoint);
  void StartCircleDissapear();

  // The fields and operations shared by every variant, for their registrations.
  template <class T>
  static void DescribeShared(kp::TypeBuilder<T>& t);

 protected:
  // --- what a variant may do differently ---
  // The back key this frame.
  virtual void HandleBackKey();
  // A touch while a boss scene runs.
  virtual void OnBossSceneTouch();
  // Seconds the touch that ends slow time waits before normal time returns.
  virtual float NormalTimeDelay() const { return 0.01f; }
  // Normal time returns while the finger still holds.
  virtual void RestoreTimeScale();
  // A held finger steers the plane (and the plane then no longer climbs with the rig).
  virtual bool SteeringAllowed() const { return true; }
  // The finger lifts outside a boss scene; true when the variant has handled it all.
  virtual bool OnFingerLifted() { return false; }
  // The start circle was tapped and the flight starts.
  virtual void OnStartCircleTapped() {}

  kp::Object* BodyHolder() const;

 private:
  // --- steering (PlaneSteering.cpp) ---
  void ReadBounds();
  void MeasurePlayArea();
  void RecordTouchStart();
  void SetTouchStartToPointer();
  kp::Vec3 PointerWorld() const;
  void HandleTouchHeld();
  // The finger is down and steers this frame.
  bool Steers() const;
  void Bank();
  void LevelOff();
  // --- touches ---
  void HandleTouchBegan();
  void HandleTouchEnded();
  void TapStartCircle();
  // --- guns and super weapons ---
  void Fire();
  void ShowArmorSprites(int tier);
  void ShowWeapon(kp::Ptr<kp::Object>& weapon);
  void LaunchSuperWeapon(const SuperWeapon& w, float seconds, bool withSound);
};

template <class T>
void PlaneManager::DescribeShared(kp::TypeBuilder<T>& t) {
  t.Field("fireRate", &PlaneManager::mainGun, &Gun::fireRate);
  t.Field("wingFireRate", &PlaneManager::wingGun, &Gun::fireRate);
  t.Field("sideFireRate", &PlaneManager::sideGun, &Gun::fireRate);
  t.Field("weaponLaser", &PlaneManager::weaponLaser);
  t.Field("weaponTesla", &PlaneManager::weaponTesla);
  t.Field("weaponBlades", &PlaneManager::weaponBlades);
  t.Field("weaponBomb", &PlaneManager::weaponBomb);
  // What the run state and the controller's flags hold, for dumps.
  t.View("controlType", [](const PlaneManager& p) { return p.Run().planeManager.controlType; });
  t.View("pressedAndHold",
         [](const PlaneManager& p) { return p.Run().planeManager.pressedAndHold; });
  t.View("gameActive", [](const PlaneManager& p) { return p.gameActive; });
  t.View("normalTime", [](const PlaneManager& p) { return p.normalTime; });
  t.View("menuIsActive", [](const PlaneManager& p) { return p.menuIsActive; });
  t.View("isShooting", [](const PlaneManager& p) { return p.isShooting; });
  t.Op("DetermineGunsAndArmorLevel", &PlaneManager::DetermineGunsAndArmorLevel);
  t.Op("StartPlaying", &PlaneManager::StartPlaying);
  t.Op("CanSlowTime", &PlaneManager::CanSlowTime);
  t.Op("NormalTime", &PlaneManager::NormalTime);
  t.Op("NormalTime2", &PlaneManager::NormalTime2);
  t.Op("NormalTimeAfterWeaponUse", &PlaneManager::NormalTimeAfterWeaponUse);
  t.Op("StartLaser", &PlaneManager::StartLaser);
  t.Op("StartTesla", &PlaneManager::StartTesla);
  t.Op("StartBlades", &PlaneManager::StartBlades);
  t.Op("StartBomb", &PlaneManager::StartBomb);
  t.Op("TurnOffWeapon", &PlaneManager::TurnOffWeapon);
  t.Op("DisablePlayer", &PlaneManager::DisablePlayer);
  t.Op("EnablePlayer", &PlaneManager::EnablePlayer);
  t.Op("MoveAndBlink", &PlaneManager::MoveAndBlink);
  t.Op("FireBullet", &PlaneManager::FireBullet);
  t.Op("FireWingBullet", &PlaneManager::FireWingBullet);
  t.Op("FireSideBullet", &PlaneManager::FireSideBullet);
  t.Op("StartCircleDissapear", &PlaneManager::StartCircleDissapear);
}
