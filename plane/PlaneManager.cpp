#include "plane/PlaneManager.h"

#include <cmath>

#include "menus/PopUpHandler.h"
#include "plane/Bullet.h"
#include "plane/GameManager.h"
#include "plane/Interface.h"
#include "plane/KobbinPlane.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collider3D.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "shell/AdsManager.h"
#include "shell/SoundManager.h"
#include "world/LevelGenerator.h"
#include "world/MoveBg.h"

using kp::Ptr;
using kp::Vec3;

KP_REGISTER(PlaneManager) {
  t.Field("fireRate", &PlaneManager::fireRate);
  t.Field("wingFireRate", &PlaneManager::wingFireRate);
  t.Field("sideFireRate", &PlaneManager::sideFireRate);
  t.Field("weaponLaser", &PlaneManager::weaponLaser);
  t.Field("weaponTesla", &PlaneManager::weaponTesla);
  t.Field("weaponBlades", &PlaneManager::weaponBlades);
  t.Field("weaponBomb", &PlaneManager::weaponBomb);
  t.Op("DetermineGunsAndArmorLevel", &PlaneManager::DetermineGunsAndArmorLevel);
  t.Op("StartPlaying", &PlaneManager::StartPlaying);
  t.Op("CanSlowTime", &PlaneManager::CanSlowTime);
  t.Op("NormalTime", &PlaneManager::NormalTime);
  t.Op("NormalTime2", &PlaneManager::NormalTime2);
  t.Op("NormalTimeAfterWeaponUse", &PlaneManager::NormalTimeAfterWeaponUse);
  t.Op("ForceGameActive", &PlaneManager::ForceGameActive);
  t.Op("StartLaser", &PlaneManager::StartLaser);
  t.Op("StartTesla", &PlaneManager::StartTesla);
  t.Op("StartBlades", &PlaneManager::StartBlades);
  t.Op("StartBomb", &PlaneManager::StartBomb);
  t.Op("TurnOffWeapon", &PlaneManager::TurnOffWeapon);
  t.Op("DisablePlayer", &PlaneManager::DisablePlayer);
  t.Op("EnablePlayer", &PlaneManager::EnablePlayer);
  t.Op("MoveAndBlink", &PlaneManager::MoveAndBlink);
  t.Op("ResetCoordinates", &PlaneManager::ResetCoordinates);
  t.Op("FireBullet", &PlaneManager::FireBullet);
  t.Op("FireWingBullet", &PlaneManager::FireWingBullet);
  t.Op("FireSideBullet", &PlaneManager::FireSideBullet);
  t.Op("StartCircleDissapear", &PlaneManager::StartCircleDissapear);
}

namespace {

SoundManager* Sound() { return SoundManager::Instance(); }

kp::Object* FindObject(const char* name) { return kp::Engine::Current().Find(name); }

void PlayDefault(kp::Object* o) {
  if (!o) return;
  if (auto* a = o->Get<kp::Animation>()) a->Play();
}

}  // namespace

kp::Object* PlaneManager::BodyHolder() const { return GetObject()->Child(0); }

// ------------------------------------------------------------------ creation

void PlaneManager::Awake() {
  gameActive = false;
  dontSlowTime = 1;
  if (kp::Object* body = BodyHolder()) {
    planeChild = body->Find("KobbinPlane");
    firePosition = body->Find("FirePosition");
    wingFirePosition = body->Find("WingFirePosition");
    sideFirePosition = body->Find("SideFirePosition");
  }
  if (kp::Store::HasKey("ControlType"))
    Run().planeManager.controlType = kp::Store::GetInt("ControlType");
}

void PlaneManager::Start() {
  kp::Camera* main = kp::Camera::Main();
  if (main) cameraParent = main->GetObject()->Parent();
  if (kp::Object* gui = FindObject("GUICamera")) guiCamera = gui->Get<kp::Camera>();
  ReadBounds();
  if (main) {
    firstQuarter = main->ViewportToWorldPoint({0.25f, 0.25f, 0.25f}).x;
    thirdQuarter = main->ViewportToWorldPoint({0.75f, 0.75f, 0.75f}).x;
    float halfWidth = main->orthographicSize * main->Aspect();
    cameraMin = boundLeft + halfWidth;
    cameraMax = boundRight - halfWidth;
    planeBoundsLeft = boundLeft + 4 * main->Aspect();
    planeBoundsRight = boundRight - 4 * main->Aspect();
  }
  fireRateCounter = fireRate;
}

void PlaneManager::ReadBounds() {
  kp::Object* bounds = FindObject("Bounds");
  if (!bounds) return;
  if (kp::Object* ul = bounds->Find("BoundUpLeft")) {
    Vec3 p = ul->transform.Position();
    boundLeft = p.x, boundUp = p.y;
  }
  if (kp::Object* dr = bounds->Find("BoundDownRight")) {
    Vec3 p = dr->transform.Position();
    boundRight = p.x, boundDown = p.y;
  }
}

void PlaneManager::DetermineGunsAndArmorLevel() {
  kp::Engine& engine = kp::Engine::Current();
  kp::Object* body = BodyHolder();
  int main = Run().kobbinPlane.mainGunLvl, wing = Run().kobbinPlane.wingGunLvl,
      side = Run().kobbinPlane.sideGunLvl;
  bulletPool = engine.Instantiate("Bullets/BulletPool" + std::to_string(main), {}, {});
  const char* mainSet = main == 0   ? "GunsHolder/MainGuns/Level1"
                        : main <= 3 ? "GunsHolder/MainGuns/Level2"
                        : main <= 7 ? "GunsHolder/MainGuns/Level3"
                                    : "GunsHolder/MainGuns/Level4";
  activeMainGuns = body ? body->Find(mainSet) : nullptr;
  if (activeMainGuns) activeMainGuns->SetActive(true);
  if (wing > 0) {
    wingBulletPool = engine.Instantiate("Bullets/WingBulletPool" + std::to_string(wing), {}, {});
    const char* wingSet = wing <= 3   ? "GunsHolder/WingGuns/Level1"
                          : wing <= 7 ? "GunsHolder/WingGuns/Level2"
                                      : "GunsHolder/WingGuns/Level3";
    activeWingGuns = body ? body->Find(wingSet) : nullptr;
    if (activeWingGuns) activeWingGuns->SetActive(true);
  }
  if (side > 0) {
    sideBulletPool = engine.Instantiate("Bullets/SideBulletPool" + std::to_string(side), {}, {});
    activeSideGuns = body ? body->Find("GunsHolder/SideGuns") : nullptr;
    if (activeSideGuns) activeSideGuns->SetActive(true);
  }
  fireRate -= 0.025f * static_cast<float>(main);
  wingFireRate -= 0.025f * static_cast<float>(wing);
  int armor = Run().kobbinPlane.armorLvl;
  if (armor >= 4 && planeChild) {
    std::string tier = armor >= 8 ? "Armor3" : "Armor2";
    auto spriteOf = [&](const std::string& name) -> std::string {
      kp::Object* ref = kp::Engine::Current().FindPath("PlaneReferences");
      kp::Object* o = ref ? ref->Find(name) : nullptr;
      auto* s = o ? o->Get<kp::SpriteRenderer>() : nullptr;
      return s ? s->sprite : std::string();
    };
    if (auto* s = planeChild->Get<kp::SpriteRenderer>()) {
      std::string sprite = spriteOf("KobbinPlane" + tier + "Gameplay");
      if (!sprite.empty()) s->sprite = sprite;
    }
    if (kp::Object* hit = planeChild->Child(0))
      if (auto* s = hit->Get<kp::SpriteRenderer>()) {
        std::string sprite = spriteOf("KobbinPlane" + tier + "HIT");
        if (!sprite.empty()) s->sprite = sprite;
      }
  }
}

// ------------------------------------------------------------------ every frame

void PlaneManager::Update() {
  ReadBounds();
  HandleBackKey();
  if (kp::Input::GetPointerDown())
    HandleTouchBegan();
  else if (kp::Input::GetPointer() && gameActive && normalTime)
    HandleTouchHeld();
  if (kp::Input::GetPointerUp()) HandleTouchEnded();
  Fire();
}

void PlaneManager::HandleBackKey() {
  if (!kp::Input::GetBackKeyUp() || bossTimePart) return;
  PopUpHandler* popups = Peer<PopUpHandler>();
  if (!popups || popups->bossDestroyed) return;
  switch (Run().popUpHandler.popupType) {
    case 0:
      if (dontSlowTime == 0) {
        kp::Time::setTimeScale(0);
        menuIsActive = true;
        popups->ShowPauseScreen();
      }
      break;
    case 1:
      menuIsActive = true;
      popups->ShowPauseScreen();
      break;
    case 2:
      popups->ResumeGameFromPause();
      break;
    case 3:
      popups->ShowGameOverScreen();
      break;
    case 4:
      AdsManager::ShowInterstitial();
      popups->LoadMainScene();
      break;
    case 5:
      popups->CloseConfirmationMessagePopup();
      break;
    case 6:
      popups->CloseNoVideoAvailablePopUp();
      break;
    default:
      break;
  }
}

Vec3 PlaneManager::PointerWorld() const {
  kp::Vec2 p = kp::Input::PointerPosition();
  kp::Camera* main = kp::Camera::Main();
  return main ? main->ScreenToWorldPoint({p.x, p.y, 0}) : Vec3{p.x, p.y, 0};
}

void PlaneManager::SetTouchStartToPointer() {
  kp::Vec2 p = kp::Input::PointerPosition();
  startX = endX = p.x;
  startY = endY = p.y;
}

void PlaneManager::HandleTouchBegan() {
  kp::Vec2 screen = kp::Input::PointerPosition();
  if (bossTimePart) {
    isShooting = false;
    gameActive = false;
    Run().planeManager.pressedAndHold = true;
    if (auto* popups = Peer<PopUpHandler>()) popups->SpeedUpDialog();
    if (Run().planeManager.controlType == 2) SetTouchStartToPointer();
    return;
  }
  clickedItem = RaycastFunction({screen.x, screen.y, 0});
  if (gameActive) {
    if (!activeWeapon) isShooting = true;
    notControlling = false;
    Interface* ui = Peer<Interface>();
    if (ui && !ui->normalTime) {
      if (!menuIsActive) ui->normalTime = true;
      Run().planeManager.pressedAndHold = true;
      if (!normalTime && !menuIsActive) StartRoutine("NormalTime", NormalTime(0.01f));
    }
    if (Run().planeManager.controlType == 1) {
      Vec3 w = PointerWorld();
      startX = endX = w.x;
      startY = endY = w.y;
    } else {
      SetTouchStartToPointer();
    }
  }
  if (clickedItem == "WeaponLaser" || clickedItem == "WeaponTesla") {
    bool laser = clickedItem == "WeaponLaser";
    isShooting = false;
    dontSlowTime = 1;
    ShowWeapon(laser ? weaponLaser : weaponTesla);
    StartRoutine("TurnOffWeapon", TurnOffWeapon(laser ? 2.0f : 4.0f));
  } else if (clickedItem == "WeaponBlades") {
    dontSlowTime = 1;
    ShowWeapon(weaponBlades);
    if (weaponBlades) weaponBlades->SendMessage("Activate");
    StartRoutine("TurnOffWeapon", TurnOffWeapon(Run().kobbinPlane.tables->bladesDuration + 1.5f));
  } else if (clickedItem == "WeaponBomb") {
    isShooting = false;
    dontSlowTime = 1;
    if (weaponBomb) weaponBomb->transform.SetPosition(transform().Position());
    ShowWeapon(weaponBomb);
    StartRoutine("TurnOffWeapon", TurnOffWeapon(1.0f));
    if (kp::Camera* main = kp::Camera::Main()) PlayDefault(main->GetObject());
  } else if (clickedItem == "StartCircleHolder") {
    if (Sound()) Sound()->Stop_CloudsPassing();
    Run().levelGenerator.checkpoint = false;
    if (kp::Object* circle = FindObject("StartCircleHolder")) {
      if (auto* shape = circle->Get<kp::Collider>()) shape->SetEnabled(false);
      if (auto* anim = circle->GetInChildren<kp::Animation>())
        anim->Play("StartCircleDisappear_Animation");
    }
    if (auto* popups = Peer<PopUpHandler>()) popups->StartRoutine("Resume", popups->Resume());
    Invoke("StartCircleDissapear", 1.6f);
    StartPlaying();
  }
}

void PlaneManager::HandleTouchHeld() {
  kp::Object* root = GetObject();
  Vec3 pos = root->transform.Position();
  float dt = kp::Time::deltaTime();
  if (Run().planeManager.controlType == 1) {
    Vec3 w = PointerWorld();
    endX = w.x;
    endY = w.y;
    offsetX = endX - startX;
    offsetY = endY - startY;
    Vec3 target{kp::math::Clamp(endX, planeBoundsLeft, planeBoundsRight),
                kp::math::Clamp(endY + 4.75f, boundDown, boundUp), pos.z};
    Vec3 next = Vec3::Lerp(pos, target, 8 * dt);
    next.z = pos.z;
    root->transform.SetPosition(next);
    previousEndX = next.x;
  } else {
    kp::Vec2 p = kp::Input::PointerPosition();
    endX = p.x;
    endY = p.y;
    float h = static_cast<float>(kp::Screen::height());
    offsetX = (endX - startX) / h * 45;
    offsetY = (endY - startY) / h * 45;
    float x = kp::math::Clamp(kp::math::Lerp(pos.x, pos.x + offsetX, 0.97f), planeBoundsLeft,
                              planeBoundsRight);
    float y = kp::math::Clamp(pos.y + offsetY, boundDown, boundUp);
    root->transform.SetPosition({x, y, pos.z});
  }
  if (planeChild) {
    kp::Transform& t = planeChild->transform;
    t.localRotation = kp::Quat::Slerp(t.localRotation, kp::Quat::Euler(0, offsetX * -45, 0), 0.5f);
    Vec3 e = t.LocalEulerAngles();
    if (e.y > 35 && e.y < 180)
      t.SetLocalEulerAngles({e.x, 35, e.z});
    else if (e.y > 180 && e.y < 325)
      t.SetLocalEulerAngles({e.x, 325, e.z});
  }
  startX = endX;
  startY = endY;
  previousEndX = endX;
}

void PlaneManager::HandleTouchEnded() {
  if (bossTimePart) {
    if (auto* popups = Peer<PopUpHandler>()) popups->NormalDialog();
    return;
  }
  kp::Vec2 screen = kp::Input::PointerPosition();
  releasedItem = RaycastFunction({screen.x, screen.y, 0});
  Run().planeManager.pressedAndHold = false;
  if (dontSlowTime == 0) {
    normalTime = false;
    StopRoutine("NormalTime");
  }
  if (releasedItem == clickedItem && !releasedItem.empty()) {
    kp::Object* selection = nullptr;
    if (Interface* ui = Peer<Interface>())
      selection = ui->GetObject()->Find("MenuHolder/Menu/ControlsSelection");
    if (releasedItem == "ControlsType1") {
      Run().planeManager.controlType = 1;
      if (selection) selection->transform.localPosition = {-0.25f, 0, -0.1f};
    } else if (releasedItem == "ControlsType2") {
      Run().planeManager.controlType = 2;
      if (selection) selection->transform.localPosition = {0.25f, 0, -0.1f};
    }
  }
  if (planeChild && planeChild->transform.LocalEulerAngles().y != 0)
    planeChild->transform.localRotation =
        kp::Quat::Slerp(planeChild->transform.localRotation, kp::Quat{}, 0.5f);
  if (gameActive) {
    previousEndX = startX = endX = startY = endY = 0;
    if (isShooting && dontSlowTime == 0 && !menuIsActive) {
      if (Interface* ui = Peer<Interface>()) ui->normalTime = false;
      menuIsActive = false;
      kp::Time::setTimeScale(0.1f);
      if (auto* popups = Peer<PopUpHandler>()) popups->ShowSlowTimeScreen();
    }
  }
}

void PlaneManager::Fire() {
  if (!isShooting) return;
  float dt = kp::Time::deltaTime();
  // A gun fires once its counter has gathered its rate, then counts again from zero.
  auto cadence = [dt](float& counter, float rate, auto&& shoot) {
    if (counter >= rate) {
      shoot();
      counter = 0;
    } else {
      counter += dt;
    }
  };
  cadence(fireRateCounter, fireRate, [this] { FireBullet(); });
  if (wingBulletPool) cadence(wingFireRateCounter, wingFireRate, [this] { FireWingBullet(); });
  if (sideBulletPool) cadence(sideFireRateCounter, sideFireRate, [this] { FireSideBullet(); });
}

void PlaneManager::LateUpdate() {
  float delta = 0;
  bool pan = false;
  if (offsetX != 0) {
    delta = offsetX * 5.2f;
    pan = true;
  } else if (Run().planeManager.controlType == 1 && endX - previousEndX != 0) {
    delta = (endX - previousEndX) / -1.5f;
    pan = true;
  }
  if (!pan || !cameraParent) return;
  Vec3 p = cameraParent->transform.Position();
  float x = kp::math::Clamp(kp::math::Lerp(p.x, p.x + delta, 3 * kp::Time::deltaTime()), cameraMin,
                            cameraMax);
  cameraParent->transform.SetPosition({x, p.y, p.z});
}

// ------------------------------------------------------------------ firing

void PlaneManager::FireFrom(Ptr<kp::Object>& pool, int& index, bool sideBullet, bool playSound) {
  if (!pool) return;
  if (index >= pool->ChildCount()) index = 0;
  kp::Object* child = pool->Child(index);
  if (child) {
    if (sideBullet) {
      if (auto* b = child->Get<SideBullet>(); b && b->available) b->initialized = true;
    } else if (auto* b = child->Get<Bullet>(); b && b->available) {
      b->initialized = true;
      if (playSound && Sound()) Sound()->Play_FireBullet();
      // The nose guns flash with every shot of the main gun.
      if (playSound && activeMainGuns)
        if (auto* flash = activeMainGuns->Get<kp::Animation>()) flash->Play();
    }
  }
  ++index;
}

void PlaneManager::FireBullet() { FireFrom(bulletPool, bulletIndex, false, true); }
void PlaneManager::FireWingBullet() { FireFrom(wingBulletPool, wingBulletIndex, false, false); }
void PlaneManager::FireSideBullet() { FireFrom(sideBulletPool, sideBulletIndex, true, false); }

std::string PlaneManager::RaycastFunction(Vec3 screenPoint) {
  if (!guiCamera) return "";
  kp::Ray ray = guiCamera->ScreenPointToRay(screenPoint);
  kp::RaycastHit hit;
  if (kp::Physics::Raycast(ray, 35.0f, hit) && hit.collider) return hit.collider->GetObject()->name;
  return "";
}

// ------------------------------------------------------------------ play, slow time

void PlaneManager::StartPlaying() {
  if (Run().planeManager.controlType == 2) SetTouchStartToPointer();
  if (Sound()) Sound()->Play_GameplayMusic();
  gameActive = true;
  Run().moveBg.canMove = true;
  Run().gameManager.canMove = true;
  if (kp::Object* clouds = FindObject("ShopAndClouds")) {
    PlayDefault(clouds->Child(0));
    kp::Engine::Current().Destroy(clouds, 2.0f);
  }
  isShooting = true;
  Run().popUpHandler.popupType = 0;
  Invoke("CanSlowTime", 0.5f);
}

void PlaneManager::CanSlowTime() {
  if (dontSlowTime == 1) dontSlowTime = 0;
}

kp::Routine PlaneManager::NormalTime(float time) {
  co_await kp::Seconds(time);
  if (Run().planeManager.pressedAndHold) {
    normalTime = true;
    kp::Time::setTimeScale(1);
    if (auto* popups = Peer<PopUpHandler>()) popups->ShowMenu();
  }
}

void PlaneManager::NormalTime2() {
  if (!normalTime) normalTime = true;
}

void PlaneManager::NormalTimeAfterWeaponUse() {
  normalTime = true;
  if (Interface* ui = Peer<Interface>()) ui->StartRoutine("NormalTime", ui->NormalTime());
  kp::Time::setTimeScale(1);
  menuIsActive = false;
  if (auto* popups = Peer<PopUpHandler>()) popups->ShowMenu();
}

void PlaneManager::ForceGameActive() {
  normalTime = true;
  gameActive = true;
  menuIsActive = false;
}

// ------------------------------------------------------------------ super weapons

void PlaneManager::ShowWeapon(Ptr<kp::Object>& weapon) {
  activeWeapon = weapon;
  if (weapon) weapon->SetActive(true);
}

void PlaneManager::StartLaser() {
  isShooting = false;
  ShowWeapon(weaponLaser);
  if (Sound()) Sound()->Play_LaunchLaser();
  dontSlowTime = 1;
  StartRoutine("TurnOffWeapon", TurnOffWeapon(Run().kobbinPlane.tables->laserDuration));
}

void PlaneManager::StartTesla() {
  isShooting = false;
  ShowWeapon(weaponTesla);
  if (Sound()) Sound()->Play_LaunchTesla();
  dontSlowTime = 1;
  StartRoutine("TurnOffWeapon", TurnOffWeapon(Run().kobbinPlane.tables->teslaDuration));
}

void PlaneManager::StartBlades() {
  ShowWeapon(weaponBlades);
  if (weaponBlades) weaponBlades->SendMessage("Activate");
  if (Sound()) Sound()->Play_LaunchBlades();
  dontSlowTime = 1;
  StartRoutine("TurnOffWeapon", TurnOffWeapon(Run().kobbinPlane.tables->bladesDuration + 1.5f));
}

void PlaneManager::StartBomb() {
  isShooting = false;
  if (weaponBomb) weaponBomb->transform.SetPosition(transform().Position());
  ShowWeapon(weaponBomb);
  if (kp::Camera* main = kp::Camera::Main()) PlayDefault(main->GetObject());
  if (Sound()) Sound()->Play_LaunchBomb();
  dontSlowTime = 1;
  StartRoutine("TurnOffWeapon", TurnOffWeapon(1.0f));
}

kp::Routine PlaneManager::TurnOffWeapon(float time) {
  co_await kp::Seconds(time);
  if (!activeWeapon) co_return;
  if (activeWeapon->name.find("Laser") != std::string::npos) {
    kp::Object* beam = activeWeapon->Child(0);
    kp::Animation* anim = beam ? beam->Get<kp::Animation>() : nullptr;
    if (anim) {
      if (auto* state = anim->State("LaserLaunch")) {
        state->SetNormalizedTime(1);
        state->speed = -1;
      }
      anim->Play("LaserLaunch");
    }
    co_await kp::Seconds(0.6f);
    if (anim)
      if (auto* state = anim->State("LaserLaunch")) {
        state->SetTime(0);
        state->speed = 1;
      }
  }
  if (Run().kobbinPlane.health > 0) isShooting = true;
  co_await kp::Seconds(0.25f);
  if (activeWeapon && activeWeapon->ActiveSelf()) activeWeapon->SetActive(false);
  activeWeapon = nullptr;
  if (dontSlowTime == 1) dontSlowTime = 0;
}

// ------------------------------------------------------------------ death and return

void PlaneManager::DisablePlayer() {
  gameActive = false;
  isShooting = false;
  if (auto* shape = GetObject()->Get<kp::Collider2D>()) shape->SetEnabled(false);
  if (kp::Object* body = BodyHolder())
    if (kp::Object* shadow = body->Find("PlaneShadow"))
      if (auto* r = shadow->Get<kp::Renderer>()) r->SetEnabled(false);
}

void PlaneManager::EnablePlayer() {
  if (kp::Object* body = BodyHolder())
    if (kp::Object* shadow = body->Find("PlaneShadow"))
      if (auto* r = shadow->Get<kp::Renderer>()) r->SetEnabled(true);
  dontSlowTime = 1;
  notControlling = true;
  StartRoutine("MoveAndBlink", MoveAndBlink());
  if (Sound()) Sound()->Play_PlaneResurrect();
}

kp::Routine PlaneManager::MoveAndBlink() {
  kp::Object* root = GetObject();
  kp::Object* body = BodyHolder();
  Vec3 rig = cameraParent ? cameraParent->transform.Position() : Vec3{};
  float z = root->transform.Position().z;
  root->transform.SetPosition({rig.x, rig.y - 23, z});
  Vec3 target{rig.x, rig.y - 8, z};
  kp::Object* sprite = body ? body->Find("KobbinPlane") : nullptr;
  kp::Object* elipse = body ? body->Find("Elipse") : nullptr;
  kp::Object* guns = body ? body->Find("GunsHolder") : nullptr;
  for (kp::Object* o : {sprite, elipse, guns})
    if (o) o->SetActive(true);
  Ptr<kp::Renderer> spriteRenderer = sprite ? sprite->Get<kp::Renderer>() : nullptr;
  auto setVisible = [&](bool visible) {
    if (spriteRenderer) spriteRenderer->SetEnabled(visible);
    if (elipse) elipse->SetActive(visible);
    for (auto* set : {activeMainGuns.Get(), activeWingGuns.Get(), activeSideGuns.Get()})
      if (set) set->SetActive(visible);
  };
  float t = 0;
  int frames = 0;
  bool blink = true;
  while (t < 1) {
    Vec3 p = root->transform.Position();
    if (!(p == target)) root->transform.SetPosition(Vec3::MoveTowards(p, target, 0.2f));
    if (++frames % 5 == 0) blink = !blink;
    setVisible(blink);
    t += kp::Time::deltaTime() / 3;
    co_await kp::NextFrame();
  }
  setVisible(true);
  gameActive = true;
  isShooting = true;
  notControlling = false;
  menuIsActive = false;
  Invoke("CanSlowTime", 0.5f);
  normalTime = true;
  if (Run().planeManager.controlType == 2) SetTouchStartToPointer();
  co_await kp::Seconds(1.0f);
  if (auto* shape = GetObject()->Get<kp::Collider2D>()) shape->SetEnabled(true);
}

void PlaneManager::ResetCoordinates() {
  if (Run().planeManager.controlType == 2) SetTouchStartToPointer();
}

void PlaneManager::StartCircleDissapear() {
  if (kp::Object* circle = FindObject("StartCircleHolder")) circle->SetActive(false);
}
