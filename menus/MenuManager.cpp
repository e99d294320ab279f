#include "menus/MenuManager.h"

#include "menus/PopUpParts.h"
#include "platform/engine/Engine.h"
#include "shell/SoundManager.h"

KP_REGISTER(MenuManager) {
  t.Field("CurrentMenu", &MenuManager::CurrentMenu);
  t.Field("EmptyMenu", &MenuManager::EmptyMenu);
  t.Op("SecurityCheckSlowTimeScreen", &MenuManager::SecurityCheckSlowTimeScreen);
}

void MenuManager::ShowMenu(Menu* menu) {
  if (CurrentMenu && CurrentMenu.Get() != menu) CurrentMenu->SetIsOpen(false);
  if (!menu) return;
  const std::string& name = menu->GetObject()->name;
  if (name != "MainMenu" && name != "EmptyMenu" && name != "SlowTimeScreen")
    if (SoundManager* s = SoundManager::Instance()) s->Play_ButtonClick();
  CurrentMenu = menu;
  menu->GetObject()->SetActive(true);
  menu->SetIsOpen(true);
  if (name == "SlowTimeScreen") {
    Invoke("SecurityCheckSlowTimeScreen", 0.08f);
    return;
  }
  Menus().menuManager.popupType = name == "MainMenu" ? 1 : 2;
}

void MenuManager::CloseMenu(Menu* menu) {
  if (!menu) return;
  menu->SetIsOpen(false);
  Menus().menuManager.popupType = 1;
}

void MenuManager::EnableObject(kp::Object* obj) {
  if (obj && !obj->ActiveSelf()) obj->SetActive(true);
}

void MenuManager::DisableObject(kp::Object* obj) {
  if (obj && obj->ActiveSelf()) obj->SetActive(false);
}

// Guards the slow-time screen against a missed opening.
void MenuManager::SecurityCheckSlowTimeScreen() {
  kp::Object* screen = GetObject()->Find("SlowTimeScreen");
  if (!screen) return;
  Menu* menu = screen->Get<Menu>();
  if (!screen->ActiveSelf()) {
    screen->SetActive(true);
    if (menu) menu->SetIsOpen(true);
  }
  auto* group = screen->Get<kp::CanvasGroup>();
  if (group && group->alpha < 1 && menu && menu->IsOpen()) popups::Play(screen, "Open");
}
