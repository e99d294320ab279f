/*
 * Switches the canvas from one panel to the next: the panel in CurrentMenu is closed, the new one
 * takes its place there and is opened. Start, the buttons and the back key meet in Show, while the
 * map and story panels have their own shorter versions of it. Each switch to a main-scene screen
 * also records its kind in Menus().menuManager.popupType, which Update reads to choose what the
 * back key does. Names and paths coming from buttons are turned into objects by Part before the
 * pointer versions of the operations run.
 */
#include "menus/MenuManager.h"

#include "menus/PopUpParts.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/LookupLog.h"
#include "platform/render/Text.h"
#include "platform/store/Store.h"
#include "shell/AdsManager.h"
#include "shell/SoundManager.h"

namespace {

constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kShopHeader = "HeaderShop/AnimationHolder/StarsNumber/StarsNumberShopText";
constexpr const char* kFreeCoinsHeader =
    "HeaderFreeCoins/AnimationHolder/StarsNumber/StarsNumberFreeCoinsText";
constexpr const char* kInAppHeader = "HeaderInApp/AnimationHolder/StarsNumber/StarsNumberInAppText";

void Click() {
  if (SoundManager* s = SoundManager::Instance()) s->Play_ButtonClick();
}

// A descendant by a relative path, or null, without a log line.
kp::Object* Below(kp::Object* root, std::string_view path) {
  // Each step looks among direct children. "ButtonShop/AnimationHolder" first finds ButtonShop,
  // then AnimationHolder below it. An empty path gives the root itself, and a null root gives
  // null.
  kp::Object* o = root;
  while (o && !path.empty()) {
    size_t slash = path.find('/');
    o = o->ChildNamed(path.substr(0, slash));
    // Without a slash the rest must become empty by hand: npos + 1 wraps to 0, and the same name
    // would be looked for again one level down.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return o;
}

// The first descendant of `root` named `name`, in tree order.
kp::Object* Descendant(kp::Object* root, std::string_view name) {
  // The search goes depth first, so a match deep under the first child wins over a direct child
  // that comes later. The root itself is not tested.
  for (int i = 0; root && i < root->ChildCount(); ++i) {
    kp::Object* c = root->Child(i);
    if (c->name == name) return c;
    if (kp::Object* d = Descendant(c, name)) return d;
  }
  return nullptr;
}

void SetText(kp::Object* o, int value) {
  if (auto* text = o ? o->Get<kp::Text>() : nullptr) text->text = std::to_string(value);
}

}  // namespace

KP_REGISTER(MenuManager) {
  t.Field("CurrentMenu", &MenuManager::CurrentMenu);
  t.Field("EmptyMenu", &MenuManager::EmptyMenu);
  t.Field("openObject", &MenuManager::openObject);
  t.Field("disabledObjects", &MenuManager::disabledObjects);
  t.Field("menuAnimator", &MenuManager::menuAnimator);
  t.View("popupType", [](const MenuManager&) { return Menus().menuManager.popupType; });
  t.Op("ShowMenu", &MenuManager::ShowMenuNamed);
  t.Op("CloseMenu", &MenuManager::CloseMenuNamed);
  t.Op("EnableObject", &MenuManager::EnableObjectAt);
  t.Op("DisableObject", &MenuManager::DisableObjectAt);
  t.Op("PlayAnimation", &MenuManager::PlayAnimation);
  t.Op("LoadScene", &MenuManager::LoadScene);
  t.Op("LoadSceneAsync", &MenuManager::LoadSceneAsync);
  t.Op("SecurityCheckSlowTimeScreen", &MenuManager::SecurityCheckSlowTimeScreen);
  t.Op("SenseiExplane", &MenuManager::SenseiExplane);
  t.Op("ShowMenuMapBottom", &MenuManager::ShowMenuMapBottom);
  t.Op("ShowMenuStory", &MenuManager::ShowMenuStory);
  t.Op("PlayOpenAnimation", &MenuManager::PlayOpenAnimationAt);
  t.Op("PlayStopAnimation", &MenuManager::PlayStopAnimationAt);
  t.Op("ShowMessage", &MenuManager::ShowMessage);
  // The main menu's parts ("BestScore", "BestScoreText", "AvailablePurchases",
  // "ButtonShop/AnimationHolder", "SkarnelLogoHolder") and the shop's header and introduction
  // are looked up only in the main scene, so they are not declared here: the gameplay canvases
  // carry a manager too. tests/menus/menu_manager_test.cpp holds the main scene to them.
}

bool MenuManager::InMainScene() const {
  kp::Scene* scene = GetObject()->GetScene();
  return scene && scene->Name() == "MainScene";
}

void MenuManager::Start() {
  // Hiding comes before Show, so a first menu that is also in this list still ends up active.
  for (kp::Ptr<kp::Object>& o : disabledObjects)
    if (o) o->SetActive(false);
  kp::Scene* scene = GetObject()->GetScene();
  const bool onMainMenu = CurrentMenu && CurrentMenu->GetObject()->name == kMainMenu;
  if (!scene || scene->Name() != "MapScene") Show(CurrentMenu.Get(), true);
  // A gameplay scene loaded in the middle of a run (a later stage, no start from the menus
  // pending) goes straight on in flight. A first stage opened on its own is a fresh run.
  const auto& stage = Run().levelGenerator;
  // Stage 3 with no checkpoint pending passes and goes to EmptyMenu; stage 1, or stage 3 with a
  // checkpoint pending, stays on the menu shown above.
  if (CurrentMenu && !onMainMenu && !stage.checkpoint && stage.currentStage >= 2) {
    Run().popUpHandler.gameStarted = true;
    if (EmptyMenu) ShowMenu(EmptyMenu.Get());
  }
  if (onMainMenu) ShowMainMenuParts(true);
}

void MenuManager::ShowMainMenuParts(bool withBestScore) {
  kp::Object* root = GetObject();
  if (withBestScore) {
    std::optional<int> best = BestScoreToShow();
    // A stored score rewrites the text but does not activate the holder; without one the whole
    // holder is hidden.
    if (best) {
      SetText(Part(root, "BestScoreText"), *best);
    } else if (kp::Object* holder = Part(root, "BestScore")) {
      holder->SetActive(false);
    }
  }
  const int affordable = Menus().shopNotification.numberNotification;
  SetText(Part(root, "AvailablePurchases"), affordable);
  // The badge moves at scene start when something is affordable. On a later return to the main
  // menu its number is rewritten, but this animation is not played.
  if (withBestScore && affordable > 0)
    if (kp::Object* badge = Part(root, "ButtonShop/AnimationHolder"))
      if (auto* anim = badge->Get<kp::Animation>()) anim->Play();
  if (kp::Object* logo = Part(root, "SkarnelLogoHolder"))
    popups::Play(logo->Child(0), "SkarnelLogoArriving");
}

void MenuManager::Update() {
  if (!kp::Input::GetBackKeyUp() || !InMainScene()) return;
  // From a sub-menu, the first press shows the main menu, which sets popupType to 1, so the next
  // press takes the first case. If the main menu is not found, ShowMenu gets null and the value
  // stays 2.
  switch (Menus().menuManager.popupType) {
    case 1:
      AdsManager::ShowInterstitial();
      break;
    case 2:
      ShowMenu(MenuNamed(kMainMenu));
      break;
    case 3:
      // The shop's own operation (Shop.h): it closes its explanation pop-up.
      if (kp::Object* shop = Below(GetObject(), "ShopMenu"))
        shop->SendMessage("HideExplanationPopUp");
      break;
    default:
      break;
  }
}

void MenuManager::ShowMenu(Menu* menu) { Show(menu, false); }

// A null menu changes nothing, so a failed lookup leaves the current panel open. sceneStart is
// true just for the call from Start.
void MenuManager::Show(Menu* menu, bool sceneStart) {
  if (!menu) return;
  // Closing must come before opening: at scene start `menu` is CurrentMenu itself, and the reverse
  // order would leave it closed.
  if (CurrentMenu) CurrentMenu->SetIsOpen(false);
  const std::string name = menu->GetObject()->name;
  // A scene opens on its first menu without a click (a gameplay scene's flight overlay too).
  if (!sceneStart && name != kMainMenu && name != "EmptyMenu" && name != "SlowTimeScreen") Click();
  CurrentMenu = menu;
  // A closed panel may have been left inactive, and Menu::SetIsOpen does not activate one that has
  // an animator.
  menu->GetObject()->SetActive(true);
  menu->SetIsOpen(true);
  int& popupType = Menus().menuManager.popupType;
  if (name == "SlowTimeScreen") {
    // The check runs a moment later, once the opening has had time to begin. The return leaves
    // popupType as it was, since this screen is not one of the main scene's.
    Invoke("SecurityCheckSlowTimeScreen", 0.08f);
    return;
  }
  if (name == kMainMenu) {
    // The click answers a return from another menu; the scene's first showing is silent.
    if (popupType != 1 && !sceneStart) Click();
    // At scene start, Start makes this call itself, with the best score; calling it here as well
    // would start the logo's animation twice.
    if (!sceneStart) ShowMainMenuParts(false);
    // Set after the click test above, which needs the value left by the previous menu.
    popupType = 1;
    return;
  }
  // Gameplay panels such as EmptyMenu get this value too, but Update acts on it only in the main
  // scene.
  popupType = 2;
  if (name == "ShopMenu") {
    WriteStars(menu, kShopHeader);
    // Only the value 1 starts the introduction. It becomes 2 and is saved before the delay, so the
    // introduction does not start again even if the game is closed within that half second.
    if (kp::Store::GetInt("TutorialCompleted") == 1) {
      kp::Store::SetInt("TutorialCompleted", 2);
      kp::Store::Save();
      Invoke("SenseiExplane", 0.5f);
    }
  } else if (name == "FreeCoinsMenu") {
    WriteStars(menu, kFreeCoinsHeader);
    menu->GetObject()->SendMessage("ResetWatchVideoObjects");
  } else if (name == "InAppMenu") {
    WriteStars(menu, kInAppHeader);
  }
}

// Copies the purse once, as the panel opens; this text does not follow later changes by itself.
// The header is searched for under the menu, not under the manager.
void MenuManager::WriteStars(Menu* menu, const char* header) {
  SetText(Part(menu->GetObject(), header), Menus().shop.stars);
}

// Opens nothing in the panel's place and leaves CurrentMenu as it was. With popupType at 1, the
// back key then acts as on the main menu.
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

void MenuManager::PlayAnimation(std::string stateName) {
  if (menuAnimator) menuAnimator->Play(stateName);
}

void MenuManager::LoadScene(std::string levelName) {
  if (levelName.empty()) {
    kp::Log::Notice("Can't load scene: Level name to set");
    return;
  }
  kp::Engine::Current().LoadScene(levelName);
}

void MenuManager::LoadSceneAsync(std::string levelName) {
  if (levelName.empty()) {
    kp::Log::Notice("Can't load scene: Level name to set");
    return;
  }
  kp::Engine::Current().LoadSceneAsync(levelName);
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
  // An alpha below 1 on a panel that should be open means its fade has not finished, so the clip
  // is played directly. At alpha 1, or when IsOpen is false, nothing is played.
  if (group && group->alpha < 1 && menu && menu->IsOpen()) popups::Play(screen, "Open");
}

// The hangar's one-time introduction.
void MenuManager::SenseiExplane() {
  // Part logs a missing holder itself, so a plain return is enough.
  kp::Object* holder = Part(GetObject(), "BossHealthArmorScoreHolder");
  if (!holder) return;
  kp::Object* anim = holder->Find("AnimationHolder");
  if (auto* clip = anim ? anim->Get<kp::Animation>() : nullptr) clip->Play();
  // The dark backdrop of the introduction, beside its animation or under it.
  kp::Object* black = holder->ChildNamed("BlackBackground");
  if (!black && anim) black = anim->ChildNamed("BlackBackground");
  if (black)
    black->SetActive(true);
  else
    kp::lookup::Missing("BlackBackground", holder);
}

// The index must not be negative. With ten entries the map at 9 is found, while the story at 10
// gives a warning and null. An object without a Menu also gives null, but with no warning.
Menu* MenuManager::PanelAt(int index) const {
  if (index >= static_cast<int>(disabledObjects.size()) || !disabledObjects[index]) {
    kp::Log::Warn("MenuManager on \"" + GetObject()->Path() + "\": disabledObjects has no panel " +
                  std::to_string(index));
    return nullptr;
  }
  return disabledObjects[index]->Get<Menu>();
}

// The map and the story are sub-menus: the back key leaves them for the main menu.
void MenuManager::ShowMenuMapBottom() {
  Menu* map = PanelAt(kMapPanel);
  if (!map) return;
  // The old panel disappears at once, without its closing clip or fade; ShowMenuStory lets it
  // close normally.
  if (CurrentMenu) CurrentMenu->GetObject()->SetActive(false);
  CurrentMenu = map;
  map->GetObject()->SetActive(true);
  map->SetIsOpen(true);
  Menus().menuManager.popupType = 2;
}

void MenuManager::ShowMenuStory() {
  Menu* story = PanelAt(kStoryPanel);
  if (!story) return;
  // Like the map, the story does not pass through Show, so no click is played here and CurrentMenu
  // and popupType must be set by hand.
  if (CurrentMenu) CurrentMenu->SetIsOpen(false);
  CurrentMenu = story;
  story->GetObject()->SetActive(true);
  story->SetIsOpen(true);
  Menus().menuManager.popupType = 2;
}

// Keeps one panel open at a time. Pressing A opens A; pressing B then closes A and opens B;
// pressing B again closes B and leaves openObject null.
void MenuManager::PlayOpenAnimation(kp::Animator* animator) {
  if (!animator) return;
  if (!animator->GetObject()->ActiveSelf()) animator->GetObject()->SetActive(true);
  if (openObject.Get() != animator) {
    // Must run before openObject takes the new animator, because PlayStopAnimation clears it.
    if (openObject) PlayStopAnimation(openObject.Get());
    animator->SetBool("IsOpen", true);
    openObject = animator;
  } else {
    PlayStopAnimation(animator);  // a second press closes it
  }
}

void MenuManager::PlayStopAnimation(kp::Animator* animator) {
  // The parameter is a plain pointer taken before the call, so clearing openObject first does not
  // lose the animator to be closed.
  openObject = nullptr;
  if (animator) animator->SetBool("IsOpen", false);
}

void MenuManager::ShowMessage(std::string text) { kp::Log::Info(text); }

// Two failures give null: an object that is not found, logged by Part, and one without a Menu
// component, logged here.
Menu* MenuManager::MenuNamed(const std::string& name) const {
  kp::Object* o = Part(GetObject(), name);
  Menu* menu = o ? o->Get<Menu>() : nullptr;
  if (o && !menu)
    kp::Log::Warn("MenuManager on \"" + GetObject()->Path() + "\": \"" + o->Path() +
                  "\" is not a menu");
  return menu;
}

// Only the first object matching the first step is tried. If the first ButtonShop found has no
// AnimationHolder child, a second ButtonShop elsewhere is not looked at, and the path is logged as
// missing.
kp::Object* MenuManager::Part(kp::Object* root, const std::string& path) const {
  if (kp::Object* o = Below(root, path)) return o;
  size_t slash = path.find('/');
  kp::Object* first = Descendant(root, std::string_view(path).substr(0, slash));
  kp::Object* found =
      slash == std::string::npos ? first : Below(first, std::string_view(path).substr(slash + 1));
  if (!found) kp::lookup::Missing(path, root);
  return found;
}

// A name or path that finds nothing becomes null here, which these four pointer versions ignore.
void MenuManager::ShowMenuNamed(std::string name) { ShowMenu(MenuNamed(name)); }
void MenuManager::CloseMenuNamed(std::string name) { CloseMenu(MenuNamed(name)); }
void MenuManager::EnableObjectAt(std::string path) { EnableObject(Part(GetObject(), path)); }
void MenuManager::DisableObjectAt(std::string path) { DisableObject(Part(GetObject(), path)); }

static kp::Animator* AnimatorOf(kp::Object* o) { return o ? o->Get<kp::Animator>() : nullptr; }

void MenuManager::PlayOpenAnimationAt(std::string path) {
  PlayOpenAnimation(AnimatorOf(Part(GetObject(), path)));
}

// When no animator is found, openObject is still cleared, whereas PlayOpenAnimationAt then changes
// nothing.
void MenuManager::PlayStopAnimationAt(std::string path) {
  PlayStopAnimation(AnimatorOf(Part(GetObject(), path)));
}
