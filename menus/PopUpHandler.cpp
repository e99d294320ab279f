#include "menus/PopUpHandler.h"

#include "menus/MenuManager.h"
#include "plane/Interface.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "profile/PlaneProfile.h"
#include "shell/AdsManager.h"
#include "shell/SoundManager.h"
#include "world/LevelGenerator.h"
#include "world/MoveBg.h"

KP_REGISTER(PopUpHandler) {
  t.Field("pauseMenu", &PopUpHandler::pauseMenu);
  t.Field("slowTimeMenu", &PopUpHandler::slowTimeMenu);
  t.Field("gameOverMenu", &PopUpHandler::gameOverMenu);
  t.Field("keepPlayingMenu", &PopUpHandler::keepPlayingMenu);
  t.Field("resume", &PopUpHandler::resume);
  t.Field("GreenButton", &PopUpHandler::GreenButton);
  t.Field("GrayButton", &PopUpHandler::GrayButton);
  t.Field("buttonUseActiveColor", &PopUpHandler::buttonUseActiveColor);
  t.Op("ShowPauseScreen", &PopUpHandler::ShowPauseScreen);
  t.Op("ResumeGameFromPause", &PopUpHandler::ResumeGameFromPause);
  t.Op("ShowSlowTimeScreen", &PopUpHandler::ShowSlowTimeScreen);
  t.Op("BuyTesla", &PopUpHandler::BuyTesla);
  t.Op("BuyLaser", &PopUpHandler::BuyLaser);
  t.Op("BuyBlades", &PopUpHandler::BuyBlades);
  t.Op("BuyBomb", &PopUpHandler::BuyBomb);
  t.Op("UseTesla", &PopUpHandler::UseTesla);
  t.Op("UseLaser", &PopUpHandler::UseLaser);
  t.Op("UseBlades", &PopUpHandler::UseBlades);
  t.Op("UseBomb", &PopUpHandler::UseBomb);
  t.Op("ResumeGame", &PopUpHandler::ResumeGame);
  t.Op("Resume", &PopUpHandler::Resume);
  t.Op("ResumeFromPause", &PopUpHandler::ResumeFromPause);
  t.Op("LoadMain", &PopUpHandler::LoadMain);
  t.Op("Restart", &PopUpHandler::Restart);
  t.Op("ShowMenu", &PopUpHandler::ShowMenu);
  t.Op("ShowKeepPlayingScreen", &PopUpHandler::ShowKeepPlayingScreen);
  t.Op("Ressurect", &PopUpHandler::Ressurect);
  t.Op("KeepPlaying", &PopUpHandler::KeepPlaying);
  t.Op("IsKeepPlayingVideoAvailable", &PopUpHandler::IsKeepPlayingVideoAvailable);
  t.Op("ShowNoVideoAvailablePopUp", &PopUpHandler::ShowNoVideoAvailablePopUp);
  t.Op("CloseNoVideoAvailablePopUp", &PopUpHandler::CloseNoVideoAvailablePopUp);
  t.Op("WatchVideoCompleted", &PopUpHandler::WatchVideoCompleted);
  t.Op("ShowGameOverScreen", &PopUpHandler::ShowGameOverScreen);
  t.Op("OpenConfirmationMessagePopup", &PopUpHandler::OpenConfirmationMessagePopup);
  t.Op("CloseConfirmationMessagePopup", &PopUpHandler::CloseConfirmationMessagePopup);
  t.Op("LoadMainScene", &PopUpHandler::LoadMainScene);
  t.Op("RestartGame", &PopUpHandler::RestartGame);
  t.Op("SpeedUpDialog", &PopUpHandler::SpeedUpDialog);
  t.Op("NormalDialog", &PopUpHandler::NormalDialog);
  t.Op("ShowInterstitial", &PopUpHandler::ShowInterstitial);
  t.Op("ProgresQuitChange", &PopUpHandler::ProgresQuitChange);
  t.Op("ShowWatchVideo", &PopUpHandler::ShowWatchVideo);
  t.Op("ShowBanner", &PopUpHandler::ShowBanner);
  t.Op("HideBanner", &PopUpHandler::HideBanner);
  t.Op("AnaliticKeepPlayingQuit", &PopUpHandler::AnaliticKeepPlayingQuit);
  t.Op("AnaliticKeepPlayingStars", &PopUpHandler::AnaliticKeepPlayingStars);
  t.Op("AnaliticKeepPlayingVideo", &PopUpHandler::AnaliticKeepPlayingVideo);
}

namespace {

SoundManager* Sound() { return SoundManager::Instance(); }

// The screens start hidden, so their parts are looked up among inactive objects too.
kp::Object* Named(const char* name) {
  kp::Object* found = kp::Engine::Current().Find(name);
  if (!found)
    kp::Engine::Current().ForEachObject([&](kp::Object& o) {
      if (!found && o.name == name) found = &o;
    });
  return found;
}

kp::Text* TextOf(const char* name) {
  kp::Object* o = Named(name);
  return o ? o->Get<kp::Text>() : nullptr;
}

void SetText(kp::Text* t, int value) {
  if (t) t->text = std::to_string(value);
}

kp::Object* Part(kp::Object* holder, const char* name) {
  kp::Object* first = holder ? holder->Child(0) : nullptr;
  return first ? first->Find(name) : nullptr;
}

}  // namespace

// The four super weapons differ only in these.
struct PopUpHandler::Weapon {
  kp::Ptr<kp::Object> PopUpHandler::*holder;
  kp::Ptr<kp::Text> PopUpHandler::*countText;
  int* level;
  int* charges;
  int price;
  void (PlaneManager::*start)();
  bool upgradeSoundOnUse;
};

// Order of the rows: tesla, laser, blades, bomb.
#define KP_WEAPON_ROWS(holderField, textField, lvl, number, priceStatic, startOp, upgrade)         \
  {                                                                                                \
    &PopUpHandler::holderField, &PopUpHandler::textField, &KobbinPlane::lvl, &KobbinPlane::number, \
        KobbinPlane::priceStatic, &PlaneManager::startOp, upgrade                                  \
  }

void PopUpHandler::Awake() {
  SetText(TextOf("TeslaWeaponPriceText"), KobbinPlane::teslaWeaponPrice);
  SetText(TextOf("LaserWeaponPriceText"), KobbinPlane::laserWeaponPrice);
  SetText(TextOf("BladesWeaponPriceText"), KobbinPlane::bladesWeaponPrice);
  SetText(TextOf("BombWeaponPriceText"), KobbinPlane::bombWeaponPrice);
  teslaWeapon = Named("PowerUpTeslaHolder");
  laserWeapon = Named("PowerUpLaserHolder");
  bladesWeapon = Named("PowerUpBladesHolder");
  bombWeapon = Named("PowerUpBombHolder");
  teslaWeaponNumberText = TextOf("TeslaNumberText");
  laserWeaponNumberText = TextOf("LaserNumberText");
  bladesWeaponNumberText = TextOf("BladesNumberText");
  bombWeaponNumberText = TextOf("BombNumberText");
  StarsNumberTextInSlowScreen = TextOf("StarsNumberTextInSlowScreen");
}

static const std::vector<PopUpHandler::Weapon>& Weapons() {
  static const std::vector<PopUpHandler::Weapon> rows = {
      KP_WEAPON_ROWS(teslaWeapon, teslaWeaponNumberText, teslaLvl, teslaWeaponNumber,
                     teslaWeaponPrice, StartTesla, false),
      KP_WEAPON_ROWS(laserWeapon, laserWeaponNumberText, laserLvl, laserWeaponNumber,
                     laserWeaponPrice, StartLaser, true),
      KP_WEAPON_ROWS(bladesWeapon, bladesWeaponNumberText, bladesLvl, bladesWeaponNumber,
                     bladesWeaponPrice, StartBlades, false),
      KP_WEAPON_ROWS(bombWeapon, bombWeaponNumberText, bombLvl, bombWeaponNumber, bombWeaponPrice,
                     StartBomb, false),
  };
  return rows;
}

void PopUpHandler::Start() {
  if (kp::Object* canvas = kp::Engine::Current().FindPath("Canvas"))
    menuMngr = canvas->Get<MenuManager>();
  starsCounter = Named("StarsCounterHolder");
  UpdateStateOfUseShopButtons();
  UpdateStateOfWeaponsAndStars();
  for (const char* p :
       {"KeepPlayingPopUp/AnimationHolder/PopUpHolder/AnimationHolder/Or",
        "KeepPlayingPopUp/AnimationHolder/PopUpHolder/AnimationHolder/WatchVideoButton"})
    if (kp::Object* o = GetObject()->Find(p)) o->SetActive(false);
}

void PopUpHandler::Show(kp::Ptr<Menu>& menu) {
  if (!menu) return;
  if (menuMngr)
    menuMngr->ShowMenu(menu.Get());
  else {
    for (auto* m : {pauseMenu.Get(), slowTimeMenu.Get(), gameOverMenu.Get(), keepPlayingMenu.Get(),
                    resume.Get()})
      if (m && m != menu.Get() && m->IsOpen()) m->SetIsOpen(false);
    menu->GetObject()->SetActive(true);
    menu->SetIsOpen(true);
  }
}

void PopUpHandler::PlayState(const std::string& path, const std::string& state) {
  kp::Object* o = GetObject()->Find(path);
  if (!o) o = kp::Engine::Current().FindPath(path);
  if (!o) return;
  if (auto* a = o->Get<kp::Animator>())
    a->Play(state);
  else if (auto* c = o->Get<kp::Animation>())
    c->Play(state);
}

// ------------------------------------------------------------------ pause and slow time

void PopUpHandler::ShowPauseScreen() {
  PlaneManager* plane = PlaneManager::Instance();
  if (plane) plane->menuIsActive = true;
  // One pause panel at a time: the pause button's menu gives way to this screen.
  if (kp::Animator* buttonMenu = PauseButtonMenu()) {
    buttonMenu->Play("UnPauseGame");
    if (plane) plane->gameActive = true;
  }
  Show(pauseMenu);
  popupType = 2;
  kp::Time::setTimeScale(0);
}

// The pause button's menu (Interface.PauseGame) while it is up, else null.
kp::Animator* PopUpHandler::PauseButtonMenu() const {
  Interface* ui = Interface::Instance();
  kp::Object* menu = ui ? ui->GetObject()->Find("MenuHolder/Menu") : nullptr;
  kp::Animator* a = menu ? menu->Get<kp::Animator>() : nullptr;
  return a && a->CurrentStateName() == "PauseGame" ? a : nullptr;
}

// While the pause button's menu is up, the slow-time screen's texts and buttons are put away, so
// that only the menu's hint shows and no shop button answers under it; the screen itself stays
// open, so that un-pausing still returns to slow time.
void PopUpHandler::LateUpdate() {
  bool up = PauseButtonMenu() != nullptr;
  if (up == slowTimeHidden_ || !slowTimeMenu) return;
  slowTimeHidden_ = up;
  kp::Object* screen = slowTimeMenu->GetObject();
  for (int i = 0; up && i < screen->ChildCount(); ++i)
    if (kp::Object* part = screen->Child(i); part->ActiveSelf()) {
      part->SetActive(false);
      hiddenForPause_.emplace_back(part);
    }
  if (!up)
    for (auto& part : hiddenForPause_)
      if (part) part->SetActive(true);
  if (!up) hiddenForPause_.clear();
}

void PopUpHandler::ResumeGameFromPause() {
  StartRoutine("ResumeFromPause", ResumeFromPause());
  kp::Time::setTimeScale(0.1f);
  popupType = 1;
}

kp::Routine PopUpHandler::ResumeFromPause() {
  Show(slowTimeMenu);
  co_await kp::NextFrame();
}

void PopUpHandler::ShowSlowTimeScreen() {
  if (KobbinPlane::health < 1) {
    ShowGameOverScreen();
    return;
  }
  Show(slowTimeMenu);
  UpdateStateOfWeaponsAndStars();
  UpdateStateOfBuyShopButtons();
  UpdateStateOfUseShopButtons();
}

void PopUpHandler::UpdateStateOfWeaponsAndStars() {
  for (const Weapon& w : Weapons()) SetText((this->*w.countText).Get(), *w.charges);
  SetText(StarsNumberTextInSlowScreen.Get(), KobbinPlane::stars);
}

void PopUpHandler::UpdateStateOfBuyShopButtons() {
  for (const Weapon& w : Weapons()) {
    auto* buy = Part((this->*w.holder).Get(), "ButtonBuy");
    auto* image = buy ? buy->Get<kp::Image>() : nullptr;
    kp::Image* source = w.price > KobbinPlane::stars ? GrayButton.Get() : GreenButton.Get();
    if (image && source) image->sprite = source->sprite;
  }
}

void PopUpHandler::UpdateStateOfUseShopButtons() {
  const auto& rows = Weapons();
  bool anyUnlocked = false;
  for (const Weapon& w : rows) anyUnlocked = anyUnlocked || *w.level >= 1;
  if (!anyUnlocked && starsCounter) starsCounter->SetActive(false);
  for (const Weapon& w : rows) {
    kp::Object* holder = (this->*w.holder).Get();
    if (!holder) continue;
    kp::Object* use = Part(holder, "ButtonUse");
    if (gameStarted) {
      if (*w.level < 1) {
        holder->SetActive(false);
      } else if (*w.charges >= 1) {
        if (auto* img = use ? use->Get<kp::Image>() : nullptr) img->color = buttonUseActiveColor;
        if (kp::Object* icon = Part(holder, "PowerUpIcon"))
          if (auto* b = icon->Get<kp::Button>()) b->interactable = true;
      }
    } else if (*w.level >= 1) {
      if (use) use->SetActive(false);
    } else {
      holder->SetActive(false);
    }
  }
  if (!gameStarted && slowTimeMenu)
    if (kp::Object* header = slowTimeMenu->GetObject()->Child(0)) {
      if (kp::Object* a = header->Child(0)) a->SetActive(false);
      if (kp::Object* b = header->Child(1)) b->SetActive(false);
    }
}

void PopUpHandler::Buy(const Weapon& w) {
  kp::Object* holder = (this->*w.holder).Get();
  if (KobbinPlane::stars < w.price) {
    if (starsCounter)
      if (kp::Object* c = starsCounter->Child(0))
        if (auto* a = c->Get<kp::Animator>()) a->Play("StarsCounterGamePlayScale");
    if (Sound()) Sound()->Play_NotEnoughStars();
    return;
  }
  *w.charges += 1;
  KobbinPlane::TakeAwayStars(w.price);
  SetText((this->*w.countText).Get(), *w.charges);
  SetText(StarsNumberTextInSlowScreen.Get(), KobbinPlane::stars);
  if (*w.charges == 1)
    if (kp::Object* use = Part(holder, "ButtonUse"))
      if (auto* img = use->Get<kp::Image>()) img->color = buttonUseActiveColor;
  UpdateStateOfBuyShopButtons();
  if (Sound()) Sound()->Play_UpgradePlane();
}

void PopUpHandler::Use(const Weapon& w) {
  kp::Object* holder = (this->*w.holder).Get();
  if (*w.charges <= 0) {
    if (kp::Object* first = holder ? holder->Child(0) : nullptr)
      if (auto* a = first->Get<kp::Animator>()) a->Play("BuyButtonGamePlayScale");
    if (Sound()) Sound()->Play_NoMoreWeapons();
    return;
  }
  if (Sound()) Sound()->Play_ActivateWeapon();
  PlaneManager* plane = PlaneManager::Instance();
  if (plane) plane->NormalTimeAfterWeaponUse();
  *w.charges -= 1;
  SetText((this->*w.countText).Get(), *w.charges);
  if (*w.charges < 1)
    if (kp::Object* use = Part(holder, "ButtonUse"))
      if (auto* img = use->Get<kp::Image>()) img->color = {1, 1, 1, 1};
  if (plane) (plane->*w.start)();
  if (w.upgradeSoundOnUse && Sound()) Sound()->Play_UpgradePlane();
}

void PopUpHandler::BuyTesla() { Buy(Weapons()[0]); }
void PopUpHandler::BuyLaser() { Buy(Weapons()[1]); }
void PopUpHandler::BuyBlades() { Buy(Weapons()[2]); }
void PopUpHandler::BuyBomb() { Buy(Weapons()[3]); }
void PopUpHandler::UseTesla() { Use(Weapons()[0]); }
void PopUpHandler::UseLaser() { Use(Weapons()[1]); }
void PopUpHandler::UseBlades() { Use(Weapons()[2]); }
void PopUpHandler::UseBomb() { Use(Weapons()[3]); }

// ------------------------------------------------------------------ flight overlay

void PopUpHandler::ResumeGame() { StartRoutine("Resume", Resume()); }

kp::Routine PopUpHandler::Resume() {
  if (PlaneManager* plane = PlaneManager::Instance()) plane->menuIsActive = false;
  if (gameStarted) co_return;
  gameStarted = true;
  Show(resume);
  co_await kp::Seconds(0.5f);
  for (const Weapon& w : Weapons())
    if (kp::Object* use = Part((this->*w.holder).Get(), "ButtonUse")) use->SetActive(true);
  if (slowTimeMenu)
    if (kp::Object* header = slowTimeMenu->GetObject()->Child(0)) {
      if (kp::Object* a = header->Child(0)) a->SetActive(true);
      if (kp::Object* b = header->Child(1)) b->SetActive(true);
    }
  popupType = 0;
}

void PopUpHandler::ShowMenu() {
  Show(resume);
  popupType = 0;
}

// ------------------------------------------------------------------ second chance and game over

int PopUpHandler::CalculateStarsForKeepPlaying() {
  float t = static_cast<float>(LevelGenerator::terrainsPassed);
  float s = static_cast<float>(LevelGenerator::currentStage);
  return static_cast<int>((2.0f * t * t + 5.0f * t) + 50.0f * s * s);
}

void PopUpHandler::ShowKeepPlayingScreen() {
  kp::Time::setTimeScale(1);
  Show(keepPlayingMenu);
  popupType = 3;
  SetText(TextOf("CurrentStarsTextKeep"), KobbinPlane::stars);
  SetText(TextOf("StarsNumberTextKeepPlaying"), CalculateStarsForKeepPlaying());
}

void PopUpHandler::Ressurect() {
  int price = CalculateStarsForKeepPlaying();
  if (KobbinPlane::stars >= price) {
    KobbinPlane::TakeAwayStars(price);
    if (KobbinPlane* plane = KobbinPlane::Instance()) plane->NewPlane();
    return;
  }
  if (kp::Object* holder = Named("CurrentStarsHolder"))
    if (kp::Object* first = holder->Child(0))
      if (auto* a = first->Get<kp::Animator>()) a->Play("NotEnoughStars");
  if (Sound()) Sound()->Play_NotEnoughStars();
}

void PopUpHandler::KeepPlaying() { KobbinPlane::TakeAwayStars(CalculateStarsForKeepPlaying()); }

void PopUpHandler::IsKeepPlayingVideoAvailable(bool status) {
  if (!status) {
    ShowNoVideoAvailablePopUp();
    return;
  }
  videoReady = true;
  for (const char* p :
       {"KeepPlayingPopUp/AnimationHolder/PopUpHolder/AnimationHolder/Or",
        "KeepPlayingPopUp/AnimationHolder/PopUpHolder/AnimationHolder/WatchVideoButton"})
    if (kp::Object* o = GetObject()->Find(p)) o->SetActive(true);
}

void PopUpHandler::ShowNoVideoAvailablePopUp() {
  if (!videoReady) return;
  popupType = 6;
  if (Sound()) Sound()->Play_ButtonClick();
  PlayState("KeepPlayingPopUp/AnimationHolder/PopUpHolderNoVideo/AnimationHolder",
            "ConfirmationMessageShow");
}

void PopUpHandler::CloseNoVideoAvailablePopUp() {
  popupType = 3;
  if (Sound()) Sound()->Play_ButtonClick();
  PlayState("KeepPlayingPopUp/AnimationHolder/PopUpHolderNoVideo/AnimationHolder",
            "ConfirmationMessageClose");
}

void PopUpHandler::WatchVideoCompleted(std::string) {
  if (KobbinPlane* plane = KobbinPlane::Instance()) plane->NewPlane();
}

void PopUpHandler::StopRunSounds() {
  if (SoundManager* s = Sound()) {
    s->Stop_GameplayMusic();
    s->Stop_BossMusic();
    s->Stop_BossPlaneMovement();
    s->Stop_BossShipMovement();
    s->Stop_BossTankMovement();
  }
}

void PopUpHandler::ShowGameOverScreen() {
  kp::Time::setTimeScale(1);
  StopRunSounds();
  Show(gameOverMenu);
  if (KobbinPlane::highScore > KobbinPlane::score) {
    if (kp::Object* stamp = Named("HighScoreStamp")) stamp->SetActive(false);
    profile::SavePlanePurse();
  } else {
    KobbinPlane::highScore = KobbinPlane::score;
    profile::SavePlanePurse();
    if (kp::Object* h = kp::Engine::Current().Find("HighScoreHolder"))
      if (kp::Object* holder = h->Find("AnimationHolder"))
        if (auto* a = holder->Get<kp::Animation>()) a->Play();
  }
  popupType = 4;
  SetText(TextOf("GameOverScoreText"), KobbinPlane::score);
  if (Sound()) Sound()->Play_GameOver();
}

void PopUpHandler::OpenConfirmationMessagePopup() {
  popupType = 5;
  if (Sound()) Sound()->Play_ButtonClick();
  PlayState("PausePopUp/AnimationHolder/PopUpHolderConfirmationMessage/AnimationHolder",
            "ConfirmationMessageShow");
}

void PopUpHandler::CloseConfirmationMessagePopup() {
  popupType = 2;
  if (Sound()) Sound()->Play_ButtonClick();
  PlayState("PausePopUp/AnimationHolder/PopUpHolderConfirmationMessage/AnimationHolder",
            "ConfirmationMessageClose");
}

// ------------------------------------------------------------------ leaving the run

static void PlayLoadingCurtain() {
  PlaneManager* plane = PlaneManager::Instance();
  kp::Object* gui = plane && plane->guiCamera ? plane->guiCamera->GetObject() : nullptr;
  kp::Object* holder = gui ? gui->Find("LoadingHolder 1") : nullptr;
  kp::Object* first = holder ? holder->Child(0) : nullptr;
  if (first)
    if (auto* a = first->Get<kp::Animation>()) a->Play("LoadingArrival2New");
  if (SoundManager* s = SoundManager::Instance()) s->Play_DoorClosing();
}

void PopUpHandler::LoadMainScene() {
  kp::Time::setTimeScale(1);
  StopRunSounds();
  StartRoutine("LoadMain", LoadMain());
}

kp::Routine PopUpHandler::LoadMain() {
  kp::Time::setTimeScale(1);
  if (PlaneManager* plane = PlaneManager::Instance())
    if (auto* shape = plane->GetObject()->Get<kp::Collider2D>()) shape->SetEnabled(false);
  PlayLoadingCurtain();
  co_await kp::Seconds(2.0f);
  kp::Engine::Current().LoadScene("MainScene");
  if (SoundManager* s = Sound()) {
    s->Stop_BossPlaneMovement();
    s->Stop_BossShipMovement();
    s->Stop_BossTankMovement();
  }
  popupType = 5;
}

void PopUpHandler::RestartGame() { StartRoutine("Restart", Restart()); }

kp::Routine PopUpHandler::Restart() {
  PlayLoadingCurtain();
  LevelGenerator::terrainsPassed = 0;
  gameStarted = false;
  KobbinPlane::score = 0;
  MoveBg::hasBridge = false;
  LevelGenerator::checkpoint = true;
  LevelGenerator::currentStage = 1;
  LevelGenerator::currentBossPlaneLevel = 1;
  LevelGenerator::currentBossShipLevel = 1;
  LevelGenerator::currentBossTankLevel = 1;
  KobbinPlane::numberOfKills = 0;
  co_await kp::Seconds(2.0f);
  kp::Engine::Current().LoadScene("Woods");
  if (SoundManager* s = Sound()) {
    s->Stop_BossPlaneMovement();
    s->Stop_BossShipMovement();
    s->Stop_BossTankMovement();
  }
}

void PopUpHandler::SpeedUpDialog() {
  if (PlaneManager* plane = PlaneManager::Instance()) plane->gameActive = false;
}

void PopUpHandler::NormalDialog() {
  if (PlaneManager* plane = PlaneManager::Instance()) plane->gameActive = true;
}

void PopUpHandler::ShowInterstitial() { AdsManager::ShowInterstitial(); }

void PopUpHandler::ProgresQuitChange(bool newValue) { progressQuit = newValue; }

void PopUpHandler::OnApplicationPause(bool paused) {
  if (paused && !LevelGenerator::stageCleared && KobbinPlane::health >= 1 && !progressQuit)
    ShowPauseScreen();
}
