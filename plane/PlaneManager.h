#pragma once
// The flight controller: reads the pointer, steers the plane inside the moving play area in
// finger or parallel mode, banks the sprite, pans the camera, fires the three gun groups from
// their pools, drops into slow time when the finger lifts, starts and ends the super weapons,
// routes the back key to the pop-ups, and hides and brings back the plane around a death.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/render/Camera.h"
#include "shell/RunMember.h"

class PlaneManager : public kp::Component, public RunMember, public FamilySingleton<PlaneManager> {
  KP_COMPONENT(PlaneManager)
  // Run().planeManager: the control type (1 finger, 2 parallel) and whether the finger holds.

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
  kp::Ptr<kp::Object> planeChild;
  float fireRate = 0.425f, wingFireRate = 0.425f, sideFireRate = 0.425f;
  float fireRateCounter = 0, wingFireRateCounter = 0, sideFireRateCounter = 0;
  kp::Ptr<kp::Object> firePosition, wingFirePosition, sideFirePosition;
  bool normalTime = true;
  bool notControlling = false;
  kp::Ptr<kp::Object> bulletPool, wingBulletPool, sideBulletPool;
  int bulletIndex = 0, wingBulletIndex = 0, sideBulletIndex = 0;
  kp::Ptr<kp::Camera> guiCamera;
  int dontSlowTime = 1;
  kp::Ptr<kp::Object> activeWeapon;
  kp::Ptr<kp::Object> weaponLaser, weaponTesla, weaponBlades, weaponBomb;
  kp::Ptr<kp::Object> cameraParent;
  bool menuIsActive = false;
  kp::Ptr<kp::Object> activeMainGuns, activeWingGuns, activeSideGuns;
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

 private:
  kp::Object* BodyHolder() const;
  void ReadBounds();
  void HandleBackKey();
  void HandleTouchBegan();
  void HandleTouchHeld();
  void HandleTouchEnded();
  void Fire();
  void FireFrom(kp::Ptr<kp::Object>& pool, int& index, bool sideBullet, bool playSound);
  void ShowWeapon(kp::Ptr<kp::Object>& weapon);
  void SetTouchStartToPointer();
  kp::Vec3 PointerWorld() const;
};
