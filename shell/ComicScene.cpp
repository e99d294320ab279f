/*
 * Turns pointer presses and releases into taps on named objects and closes the comic. Update
 * compares the object under the press with the one under the release: the background brings up the
 * skip text, and the skip text starts the closing routine. Skipping and the comic's own end share
 * Close, which fades to black and then loads the main scene.
 */
#include "shell/ComicScene.h"

#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/physics/Collider3D.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "shell/MainScene.h"
#include "shell/SoundManager.h"
#include "shell/SoundManager_ComicScene.h"

namespace {
constexpr float kPickDistance = 35.0f;
constexpr const char* kBackground = "Main Camera";
constexpr const char* kSkipText = "SkipText";
}  // namespace

KP_REGISTER(ComicScene) {
  t.View("clickedItem", [](const ComicScene& c) { return c.clickedItem; });
  t.View("releasedItem", [](const ComicScene& c) { return c.releasedItem; });
  t.Op("OpenMainScene", &ComicScene::OpenMainScene);
  t.NeedsChild(kSkipText);
  t.NeedsChild("BlackBackground");
  t.NeedsScene(shell::kMainScene);
}

// The comic always has its effects, whatever the switch says; the stored switch stays.
void ComicScene::Start() { SoundManager::soundOn = 1; }

void ComicScene::Update() {
  // Once closing has begun, input is ignored, so no tap can change the scene during the fade.
  if (closing_ || !(kp::Input::GetPointerDown() || kp::Input::GetPointerUp())) return;
  kp::Vec2 p = kp::Input::PointerPosition();
  kp::Object* skip = object().Find(kSkipText);
  // The press is handled before the release, so both arriving in one frame still make a tap.
  if (kp::Input::GetPointerDown()) {
    clickedItem = RaycastFunction({p.x, p.y, 0});
    // The skip answers the press as a button does.
    if (skip && clickedItem == kSkipText) skip->transform.localScale = {0.94f, 0.94f, 1};
  }
  if (!kp::Input::GetPointerUp()) return;
  // Restored on any release, even one away from the skip text, or a press dragged off it would
  // leave it shrunk.
  if (skip) skip->transform.localScale = {1, 1, 1};
  releasedItem = RaycastFunction({p.x, p.y, 0});
  // The empty check matters because a press and a release over nothing would otherwise match as
  // equal names.
  if (releasedItem.empty() || releasedItem != clickedItem) return;
  if (releasedItem == kBackground) {
    // With its shape off, the background no longer catches the ray, so this branch cannot be
    // reached by a second tap.
    SwitchOffShape(GetObject());
    if (skip) skip->SetActive(true);
  } else if (releasedItem == kSkipText) {
    StartRoutine("OpenMainScene", OpenMainScene());
  }
}

std::string ComicScene::RaycastFunction(kp::Vec3 screenPoint) {
  kp::Camera* camera = kp::Camera::Main();
  if (!camera) return "";
  kp::RaycastHit hit;
  if (kp::Physics::Raycast(camera->ScreenPointToRay(screenPoint), kPickDistance, hit) &&
      hit.collider)
    return hit.collider->GetObject()->name;
  return "";
}

kp::Routine ComicScene::OpenMainScene() { return Close(false); }
kp::Routine ComicScene::EndComic() { return Close(true); }

void ComicScene::SwitchOffShape(kp::Object* o) {
  if (!o) return;
  if (auto* shape = o->Get<kp::Collider>()) shape->SetEnabled(false);
}

kp::Routine ComicScene::Close(bool endOfComic) {
  if (closing_) co_return;
  // Set before the first wait, so if a skip and the comic's end both arrive, the later routine
  // returns at once and the scene is loaded once.
  closing_ = true;
  if (auto* sounds = SoundManager_ComicScene::Instance()) sounds->Stop_ComicMusic();
  if (endOfComic) SwitchOffShape(GetObject());
  SwitchOffShape(object().Find(kSkipText));
  if (kp::Object* black = object().Find("BlackBackground")) {
    black->SetActive(true);
    if (auto* anim = black->Get<kp::Animation>()) anim->Play();
  }
  // The wait leaves the black animation a second to play before the scene is replaced.
  co_await kp::Seconds(1.0f);
  shell::LoadMainScene();
}
