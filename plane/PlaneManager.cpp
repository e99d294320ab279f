/*
 * Turns pointer and back-key events into flight state. gameActive gates steering and slow time,
 * isShooting gates the guns, and dontSlowTime must be 0 before a lifted finger may slow the game.
 * Awake leaves play off until the start circle is tapped. From then on a press fires unless a
 * super weapon is active, a release can slow time, and the next press brings normal time back
 * through a delayed routine. Around a death, DisablePlayer clears both play flags and
 * MoveAndBlink, started by EnablePlayer, sets them again.
 */
#include "plane/PlaneManager.h"

#include "menus/PopUpHandler.h"
#include "plane/GameManager.h"
#include "plane/Interface.h"
#include "plane/SuperWeapons.h"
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

using kp::Ptr;
using kp::Vec3;

KP_REGISTER(PlaneManager) {
  PlaneManager::DescribeShared(t);
  // What the code looks up by name (held to the content by the content check).
  // Its first child holds the body.
  t.NeedsChild("[0]/KobbinPlane");
  t.NeedsChild("[0]/KobbinPlane/[0]");
  t.NeedsChild("[0]/FirePosition");
  t.NeedsChild("[0]/WingFirePosition");
  t.NeedsChild("[0]/SideFirePosition");
  t.NeedsChild("[0]/GunsHolder");
  t.NeedsChild("[0]/GunsHolder/MainGuns/Level{1..4}");
  t.NeedsChild("[0]/GunsHolder/WingGuns/Level{1..3}");
  t.NeedsChild("[0]/GunsHolder/SideGuns");
  t.NeedsChild("[0]/PlaneShadow");
  t.NeedsChild("[0]/Elipse");
  t.NeedsObject("GUICamera");
  t.NeedsObject("Bounds/BoundUpLeft");
  t.NeedsObject("Bounds/BoundDownRight");
  t.NeedsObject("PlaneReferences/KobbinPlaneArmor{2..3}Gameplay");
  t.NeedsObject("PlaneReferences/KobbinPlaneArmor{2..3}HIT");
  t.NeedsObject("ShopAndClouds/[0]");
  t.NeedsClip("StartCircleHolder", "StartCircleDisappear_Animation");
  // Names that a tap's hit on the interface camera is compared with.
  t.NeedsObject("ControlsType{1..2}");
  t.NeedsObject("Weapon{Laser,Tesla,Blades,Bomb}");
  t.NeedsTemplate("Bullets/BulletPool{0..10}");
  t.NeedsTemplate("Bullets/WingBulletPool{1..10}");
  t.NeedsTemplate("Bullets/SideBulletPool{1..10}");
  // These two operations are not in DescribeShared, so a variant that registers only the shared
  // set does not get them.
  t.Op("ForceGameActive", &PlaneManager::ForceGameActive);
  t.Op("ResetCoordinates", &PlaneManager::ResetCoordinates);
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
  // Overrides the field's default of true: nothing steers until StartPlaying. dontSlowTime stays 1
  // until CanSlowTime clears it.
  gameActive = false;
  dontSlowTime = 1;
  if (kp::Object* body = BodyHolder()) {
    planeChild = body->Find("KobbinPlane");
    mainGun.firePosition = body->Find("FirePosition");
    wingGun.firePosition = body->Find("WingFirePosition");
    sideGun.firePosition = body->Find("SideFirePosition");
  }
  // Without a stored choice the run state keeps the control type it already has, which is 1 by
  // default.
  if (kp::Store::HasKey("ControlType"))
    Run().planeManager.controlType = kp::Store::GetInt("ControlType");
}

void PlaneManager::Start() {
  // MoveAndBlink places the returning plane relative to this parent, and falls back to the origin
  // when there is none.
  if (kp::Camera* main = kp::Camera::Main()) cameraParent = main->GetObject()->Parent();
  if (kp::Object* gui = FindObject("GUICamera")) guiCamera = gui->Get<kp::Camera>();
  ReadBounds();
  MeasurePlayArea();
  mainGun.fireRateCounter = mainGun.fireRate;
}

// The guns, pools and armor sprites the profile's combat values name.
void PlaneManager::DetermineGunsAndArmorLevel() {
  const KobbinPlaneState& plane = Run().kobbinPlane;
  kp::Object* body = BodyHolder();
  mainGun.SetUp(*this, body, plane.mainGun);
  wingGun.SetUp(*this, body, plane.wingGun);
  sideGun.SetUp(*this, body, plane.sideGun);
  // Tier 0 leaves the sprites the scene came with.
  if (plane.armorSpriteTier > 0) ShowArmorSprites(plane.armorSpriteTier);
}

// The plane sprite and its hit overlay take those of "PlaneReferences/KobbinPlaneArmor<tier>...".
void PlaneManager::ShowArmorSprites(int tier) {
  if (!planeChild) return;
  std::string armor = "Armor" + std::to_string(tier);
  // Gives an empty string when the reference object or its renderer is missing, and the callers
  // then keep the current sprite. Tier 2 looks up "KobbinPlaneArmor2Gameplay" for the plane and
  // "KobbinPlaneArmor2HIT" for the overlay.
  auto spriteOf = [&](const std::string& name) -> std::string {
    kp::Object* ref = kp::Engine::Current().FindPath("PlaneReferences");
    kp::Object* o = ref ? ref->Find(name) : nullptr;
    auto* s = o ? o->Get<kp::SpriteRenderer>() : nullptr;
    return s ? s->sprite : std::string();
  };
  if (auto* s = planeChild->Get<kp::SpriteRenderer>()) {
    std::string sprite = spriteOf("KobbinPlane" + armor + "Gameplay");
    if (!sprite.empty()) s->sprite = sprite;
  }
  if (kp::Object* hit = planeChild->Child(0))
    if (auto* s = hit->Get<kp::SpriteRenderer>()) {
      std::string sprite = spriteOf("KobbinPlane" + armor + "HIT");
      if (!sprite.empty()) s->sprite = sprite;
    }
}

// ------------------------------------------------------------------ every frame

void PlaneManager::Update() {
  // The bounds are read again each frame because the play area moves. The frame of a press only
  // records the touch, and steering by a held finger starts on a later frame. The release is
  // tested on its own, so a press and release within one frame are both handled. Fire comes last
  // and so sees the isShooting value this frame's touch has set.
  ReadBounds();
  if (kp::Input::GetBackKeyUp()) HandleBackKey();
  if (kp::Input::GetPointerDown())
    HandleTouchBegan();
  else if (gameActive && Steers())
    HandleTouchHeld();
  if (kp::Input::GetPointerUp()) HandleTouchEnded();
  Fire();
}

// The current pop-up type decides what the key does. During plain flight (type 0) it pauses only
// once slow time is unlocked, so it has no effect before the start circle is tapped or in the half
// second after. Boss scenes and a destroyed boss ignore it.
void PlaneManager::HandleBackKey() {
  if (bossTimePart) return;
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

// The faster dialog lasts while the finger is down: HandleTouchEnded sets it back to normal.
void PlaneManager::OnBossSceneTouch() {
  if (auto* popups = Peer<PopUpHandler>()) popups->SpeedUpDialog();
  if (Run().planeManager.controlType == 2) SetTouchStartToPointer();
}

void PlaneManager::HandleTouchBegan() {
  kp::Vec2 screen = kp::Input::PointerPosition();
  if (bossTimePart) {
    isShooting = false;
    gameActive = false;
    Run().planeManager.pressedAndHold = true;
    OnBossSceneTouch();
    return;
  }
  // Kept until the finger lifts, when HandleTouchEnded compares it with the item under the release
  // point.
  clickedItem = RaycastFunction({screen.x, screen.y, 0});
  if (gameActive) {
    if (!activeWeapon) isShooting = true;
    notControlling = false;
    Interface* ui = Peer<Interface>();
    // HandleTouchEnded clears the interface's normalTime on entering slow time, so false here
    // means this press should end it. pressedAndHold must be set before the routine starts, since
    // the routine checks it after its delay.
    if (ui && !ui->normalTime) {
      if (!menuIsActive) ui->normalTime = true;
      Run().planeManager.pressedAndHold = true;
      if (!normalTime && !menuIsActive) StartRoutine("NormalTime", NormalTime(NormalTimeDelay()));
    }
    RecordTouchStart();
  }
  // Stands outside the gameActive test because the start circle is tapped while gameActive is
  // still false.
  if (const SuperWeapon* w = SuperWeaponWithIcon(clickedItem))
    LaunchSuperWeapon(*w, w->tapSeconds(*Run().kobbinPlane.tables), false);
  else if (clickedItem == "StartCircleHolder")
    TapStartCircle();
}

void PlaneManager::TapStartCircle() {
  if (Sound()) Sound()->Stop_CloudsPassing();
  Run().levelGenerator.checkpoint = false;
  if (kp::Object* circle = FindObject("StartCircleHolder")) {
    // With its collider off the circle can't be hit by a second tap while it animates away. The
    // object itself is hidden 1.6 seconds later.
    if (auto* shape = circle->Get<kp::Collider>()) shape->SetEnabled(false);
    if (auto* anim = circle->GetInChildren<kp::Animation>())
      anim->Play("StartCircleDisappear_Animation");
  }
  if (auto* popups = Peer<PopUpHandler>()) popups->StartRoutine("Resume", popups->Resume());
  Invoke("StartCircleDissapear", 1.6f);
  StartPlaying();
  OnStartCircleTapped();
}

void PlaneManager::HandleTouchEnded() {
  if (bossTimePart) {
    if (auto* popups = Peer<PopUpHandler>()) popups->NormalDialog();
    return;
  }
  // A variant that returns true takes over the whole release, including clearing pressedAndHold
  // and levelling the plane.
  if (OnFingerLifted()) return;
  kp::Vec2 screen = kp::Input::PointerPosition();
  releasedItem = RaycastFunction({screen.x, screen.y, 0});
  Run().planeManager.pressedAndHold = false;
  // Cancels a return to normal time that is still waiting, so a short tap in slow time does not
  // end it.
  if (dontSlowTime == 0) {
    normalTime = false;
    StopRoutine("NormalTime");
  }
  // A control type is chosen only when press and release hit the same item. The empty check keeps
  // two misses, both "", from counting as a match.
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
  LevelOff();
  if (gameActive) {
    previousEndX = startX = endX = startY = endY = 0;
    // Slow time needs a shooting plane, an unlocked dontSlowTime and no open menu. At a scale of
    // 0.1, one second of play takes ten real seconds.
    if (isShooting && dontSlowTime == 0 && !menuIsActive) {
      if (Interface* ui = Peer<Interface>()) ui->normalTime = false;
      menuIsActive = false;
      kp::Time::setTimeScale(0.1f);
      if (auto* popups = Peer<PopUpHandler>()) popups->ShowSlowTimeScreen();
    }
  }
}

// Returns the name of the first collider within 35 units along the interface camera's ray, or an
// empty string when there is no camera or no hit. The names are compared literally, so renaming a
// button object in the scene breaks its tap.
std::string PlaneManager::RaycastFunction(Vec3 screenPoint) {
  if (!guiCamera) return "";
  kp::Ray ray = guiCamera->ScreenPointToRay(screenPoint);
  kp::RaycastHit hit;
  if (kp::Physics::Raycast(ray, 35.0f, hit) && hit.collider) return hit.collider->GetObject()->name;
  return "";
}

// ------------------------------------------------------------------ firing

void PlaneManager::Fire() {
  if (!isShooting) return;
  float dt = kp::Time::deltaTime();
  SoundManager* sound = Sound();
  mainGun.Cadence(dt, sound);
  // A wing or side gun without a bullet pool is skipped.
  if (wingGun.bulletPool) wingGun.Cadence(dt, sound);
  if (sideGun.bulletPool) sideGun.Cadence(dt, sound);
}

void PlaneManager::FireBullet() { mainGun.Fire(Sound()); }
void PlaneManager::FireWingBullet() { wingGun.Fire(Sound()); }
void PlaneManager::FireSideBullet() { sideGun.Fire(Sound()); }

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
  // The delay lets the finger lift from the starting tap without dropping straight into slow time,
  // because HandleTouchEnded requires dontSlowTime to be 0.
  Invoke("CanSlowTime", 0.5f);
}

void PlaneManager::CanSlowTime() {
  // Changes only 1 to 0, so another value set in the meantime survives.
  if (dontSlowTime == 1) dontSlowTime = 0;
}

kp::Routine PlaneManager::NormalTime(float time) {
  co_await kp::Seconds(time);
  // Checked after the wait because the finger may have lifted during it, in which case the game
  // stays slow.
  if (Run().planeManager.pressedAndHold) {
    normalTime = true;
    RestoreTimeScale();
    if (auto* popups = Peer<PopUpHandler>()) popups->ShowMenu();
  }
}

void PlaneManager::RestoreTimeScale() { kp::Time::setTimeScale(1); }

void PlaneManager::NormalTime2() {
  if (!normalTime) normalTime = true;
}

void PlaneManager::NormalTimeAfterWeaponUse() {
  normalTime = true;
  if (Interface* ui = Peer<Interface>()) ui->StartRoutine("NormalTime", ui->NormalTime());
  // Sets the scale directly and not through RestoreTimeScale, so a variant's override does not
  // apply here. Unlike NormalTime, it does not ask whether a finger is held.
  kp::Time::setTimeScale(1);
  menuIsActive = false;
  if (auto* popups = Peer<PopUpHandler>()) popups->ShowMenu();
}

// Sets flags only: the time scale and isShooting stay as they are.
void PlaneManager::ForceGameActive() {
  normalTime = true;
  gameActive = true;
  menuIsActive = false;
}

// ------------------------------------------------------------------ death and return

void PlaneManager::DisablePlayer() {
  gameActive = false;
  isShooting = false;
  // The collider stays off through the whole return flight. MoveAndBlink turns it back on as its
  // last step.
  if (auto* shape = GetObject()->Get<kp::Collider2D>()) shape->SetEnabled(false);
  if (kp::Object* body = BodyHolder())
    if (kp::Object* shadow = body->Find("PlaneShadow"))
      if (auto* r = shadow->Get<kp::Renderer>()) r->SetEnabled(false);
}

void PlaneManager::EnablePlayer() {
  if (kp::Object* body = BodyHolder())
    if (kp::Object* shadow = body->Find("PlaneShadow"))
      if (auto* r = shadow->Get<kp::Renderer>()) r->SetEnabled(true);
  // Locks slow time again, so lifting the finger during the return flight does not trigger it.
  dontSlowTime = 1;
  notControlling = true;
  StartRoutine("MoveAndBlink", MoveAndBlink());
  if (Sound()) Sound()->Play_PlaneResurrect();
}

// Flies the plane in from below the view, blinking, and hands the controls back.
kp::Routine PlaneManager::MoveAndBlink() {
  kp::Object* root = GetObject();
  kp::Object* body = BodyHolder();
  Vec3 rig = cameraParent ? cameraParent->transform.Position() : Vec3{};
  float z = root->transform.Position().z;
  // Starts 23 units below the rig and aims for 8 below, both taken from the rig's position at this
  // moment. The 15 units between them take 75 steps of 0.2, one per frame.
  root->transform.SetPosition({rig.x, rig.y - 23, z});
  Vec3 target{rig.x, rig.y - 8, z};
  kp::Object* sprite = body ? body->Find("KobbinPlane") : nullptr;
  kp::Object* elipse = body ? body->Find("Elipse") : nullptr;
  kp::Object* guns = body ? body->Find("GunsHolder") : nullptr;
  for (kp::Object* o : {sprite, elipse, guns})
    if (o) o->SetActive(true);
  Ptr<kp::Renderer> spriteRenderer = sprite ? sprite->Get<kp::Renderer>() : nullptr;
  // Capturing by reference is sound across the co_await below because these locals live in the
  // coroutine's frame. For the sprite only the renderer is switched, so its object stays active.
  auto setVisible = [&](bool visible) {
    if (spriteRenderer) spriteRenderer->SetEnabled(visible);
    if (elipse) elipse->SetActive(visible);
    for (Gun* gun : {&mainGun, &wingGun, &sideGun})
      if (gun->activeGuns) gun->activeGuns->SetActive(visible);
  };
  float t = 0;
  int frames = 0;
  bool blink = true;
  while (t < 1) {
    Vec3 p = root->transform.Position();
    if (!(p == target)) root->transform.SetPosition(Vec3::MoveTowards(p, target, 0.2f));
    if (++frames % 5 == 0) blink = !blink;
    setVisible(blink);
    // The loop lasts 3 seconds of game time, while the blink flips every fifth frame: about 36
    // flips at 60 frames per second.
    t += kp::Time::deltaTime() / 3;
    co_await kp::NextFrame();
  }
  // The loop may end on a hidden phase, so everything is shown explicitly.
  setVisible(true);
  gameActive = true;
  isShooting = true;
  notControlling = false;
  menuIsActive = false;
  Invoke("CanSlowTime", 0.5f);
  normalTime = true;
  if (Run().planeManager.controlType == 2) SetTouchStartToPointer();
  // The player has the controls back for one second before the collider returns, a short grace
  // period against 2D contacts.
  co_await kp::Seconds(1.0f);
  if (auto* shape = GetObject()->Get<kp::Collider2D>()) shape->SetEnabled(true);
}

void PlaneManager::ResetCoordinates() {
  if (Run().planeManager.controlType == 2) SetTouchStartToPointer();
}

// Scheduled by name from TapStartCircle, so the string there must match this method's registered
// name.
void PlaneManager::StartCircleDissapear() {
  if (kp::Object* circle = FindObject("StartCircleHolder")) circle->SetActive(false);
}
