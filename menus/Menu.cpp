#include "menus/Menu.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "shell/MainScene.h"

KP_REGISTER(Menu) {
  t.Field("fadeSeconds", &Menu::fadeSeconds);
  t.Op("ResetObject", &Menu::ResetObject);
  t.Op("LoadScene", &Menu::LoadScene);
  t.Op("LoadSceneAsync", &Menu::LoadSceneAsync);
  t.Op("DisableObject", &Menu::DisableObject);
}

void Menu::Awake() {
  _animtor = GetObject()->Get<kp::Animator>();
  _cancvasGroup = GetObject()->Get<kp::CanvasGroup>();
  // The panel fills its parent.
  if (auto* rect = GetObject()->Get<kp::UIRect>()) {
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    rect->anchoredPosition = {0, 0};
  }
  open_ = GetObject()->ActiveSelf() && (!_cancvasGroup || _cancvasGroup->alpha > 0);
}

bool Menu::IsOpen() const { return _animtor ? _animtor->GetBool("IsOpen") : open_; }

void Menu::SetIsOpen(bool open) {
  if (_animtor) {
    _animtor->SetBool("IsOpen", open);
    return;
  }
  open_ = open;
  if (open) GetObject()->SetActive(true);
  if (!GetObject()->ActiveInHierarchy()) return;
  StopRoutine("Fade");
  StartRoutine("Fade", Fade(open));
}

kp::Routine Menu::Fade(bool open) {
  kp::CanvasGroup* group = _cancvasGroup.Get();
  if (group) {
    group->interactable = open;
    float from = group->alpha, to = open ? 1.0f : 0.0f;
    float t = fadeSeconds > 0 ? 0 : 1;
    while (t < 1) {
      group->alpha = from + (to - from) * t;
      co_await kp::NextFrame();
      t += kp::Time::unscaledDeltaTime() / fadeSeconds;
    }
    group->alpha = to;
  }
  if (!open) GetObject()->SetActive(false);
}

void Menu::ResetObject() { GetObject()->SetActive(false); }

// "MainScene" by name opens whatever stands in for it until it is built.
static std::string SceneToLoad(const std::string& name) {
  return name == shell::kMainScene ? shell::MainSceneToLoad() : name;
}

void Menu::LoadScene(std::string name) { kp::Engine::Current().LoadScene(SceneToLoad(name)); }

void Menu::LoadSceneAsync(std::string name) {
  kp::Engine::Current().LoadSceneAsync(SceneToLoad(name));
}

void Menu::DisableObject(std::string name) {
  if (kp::Object* o = kp::Engine::Current().Find(name); o && o->ActiveSelf()) o->SetActive(false);
}
