/*
 * Ties the pop-up screens to the scene: it declares the names, clips and scenes they depend on,
 * looks up their parts and keeps the star counter current. Awake fills in the weapon prices and
 * finds the weapon holders and number texts, so these are in place when Start refreshes the shop.
 * Update then follows the run's stars, and the dialogue methods switch the flight controller off
 * and on. OnApplicationPause opens the pause screen, but only over a flight still in progress.
 */
#include "menus/PopUpHandler.h"

#include "menus/MenuManager.h"
#include "menus/PopUpParts.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/engine/Engine.h"
#include "shell/AdsManager.h"
#include "world/LevelGenerator.h"

using popups::Named;
using popups::SetText;
using popups::TextOf;

// Many lookups skip a missing object silently, so a renamed part would simply stop working in
// play. Declaring the names here lets the content check report it instead.
KP_REGISTER(PopUpHandler) {
  // What the code looks up by name (held to the content by the content check).
  t.NeedsObject("Canvas");
  // The menu manager beside it guards the slow-time screen's opening with this clip.
  t.NeedsChildClip("SlowTimeScreen", "Open");
  // The braces stand for four names, one per weapon, such as "TeslaWeaponPriceText", which Awake
  // looks up one by one.
  t.NeedsObject("{Tesla,Laser,Blades,Bomb}WeaponPriceText");
  t.NeedsObject("{Tesla,Laser,Blades,Bomb}NumberText");
  // "[0]" is the holder's first child, the same step that popups::Part takes before it searches
  // for the button or icon.
  t.NeedsObject("PowerUp{Tesla,Laser,Blades,Bomb}Holder/[0]/ButtonBuy");
  t.NeedsObject("PowerUp{Tesla,Laser,Blades,Bomb}Holder/[0]/ButtonUse");
  t.NeedsObject("PowerUp{Tesla,Laser,Blades,Bomb}Holder/[0]/PowerUpIcon");
  t.NeedsClip("PowerUp{Tesla,Laser,Blades,Bomb}Holder/[0]", "BuyButtonGamePlayScale");
  t.NeedsObject("StarsNumberTextInSlowScreen");
  t.NeedsClip("StarsCounterHolder/[0]", "StarsCounterGamePlayScale");
  t.NeedsObject("CurrentStarsTextKeep");
  t.NeedsObject("StarsNumberTextKeepPlaying");
  t.NeedsClip("CurrentStarsHolder/[0]", "NotEnoughStars");
  t.NeedsObject("HighScoreStamp");
  t.NeedsObject("GameOverScoreText");
  t.NeedsObject("HighScoreHolder/AnimationHolder");
  t.NeedsClip("GUICamera/LoadingHolder 1/[0]", "LoadingArrival2New");
  t.NeedsChild("KeepPlayingPopUp/AnimationHolder/PopUpHolder/AnimationHolder/Or");
  t.NeedsChild("KeepPlayingPopUp/AnimationHolder/PopUpHolder/AnimationHolder/WatchVideoButton");
  // This path and the pause one below repeat kNoVideo and kLeaveRun in PopUpScreens.cpp, where
  // Open and Close play these clips. Change them together.
  t.NeedsChildClip("KeepPlayingPopUp/AnimationHolder/PopUpHolderNoVideo/AnimationHolder",
                   "ConfirmationMessageShow");
  t.NeedsChildClip("KeepPlayingPopUp/AnimationHolder/PopUpHolderNoVideo/AnimationHolder",
                   "ConfirmationMessageClose");
  t.NeedsChildClip("PausePopUp/AnimationHolder/PopUpHolderConfirmationMessage/AnimationHolder",
                   "ConfirmationMessageShow");
  t.NeedsChildClip("PausePopUp/AnimationHolder/PopUpHolderConfirmationMessage/AnimationHolder",
                   "ConfirmationMessageClose");
  t.NeedsScene("MainScene");
  t.NeedsScene("Woods");
  t.NeedsObject("StarsText");  // the HUD's star counter
  // popupType and gameStarted are kept in the run's state, not in this object, so they are read
  // through a function instead of a member pointer.
  t.View("popupType", [](const PopUpHandler& p) { return p.Run().popUpHandler.popupType; });
  t.View("gameStarted", [](const PopUpHandler& p) { return p.Run().popUpHandler.gameStarted; });
  t.Field("bossDestroyed", &PopUpHandler::bossDestroyed);
  t.View("videoReady", [](const PopUpHandler& p) { return p.videoReady; });
  t.View("progressQuit", [](const PopUpHandler& p) { return p.progressQuit; });
  t.Field("pauseMenu", &PopUpHandler::pauseMenu);
  t.Field("slowTimeMenu", &PopUpHandler::slowTimeMenu);
  t.Field("gameOverMenu", &PopUpHandler::gameOverMenu);
  t.Field("keepPlayingMenu", &PopUpHandler::keepPlayingMenu);
  t.Field("resume", &PopUpHandler::resume);
  t.Field("GreenButton", &PopUpHandler::GreenButton);
  t.Field("GrayButton", &PopUpHandler::GrayButton);
  t.Field("buttonUseActiveColor", &PopUpHandler::buttonUseActiveColor);
  // The strings are the names these methods are called by from outside the code, so odd spellings
  // such as "Ressurect" have to match on both sides.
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
  // The six methods from here on have empty bodies in the header. They stay registered so that the
  // scene's bindings to them still resolve.
  t.Op("ShowWatchVideo", &PopUpHandler::ShowWatchVideo);
  t.Op("ShowBanner", &PopUpHandler::ShowBanner);
  t.Op("HideBanner", &PopUpHandler::HideBanner);
  t.Op("AnaliticKeepPlayingQuit", &PopUpHandler::AnaliticKeepPlayingQuit);
  t.Op("AnaliticKeepPlayingStars", &PopUpHandler::AnaliticKeepPlayingStars);
  t.Op("AnaliticKeepPlayingVideo", &PopUpHandler::AnaliticKeepPlayingVideo);
}

void PopUpHandler::Awake() {
  // The price tables are read without a null check, so they must be set before this runs; a
  // missing text is only skipped.
  SetText(TextOf("TeslaWeaponPriceText"), Run().kobbinPlane.tables->teslaWeaponPrice);
  SetText(TextOf("LaserWeaponPriceText"), Run().kobbinPlane.tables->laserWeaponPrice);
  SetText(TextOf("BladesWeaponPriceText"), Run().kobbinPlane.tables->bladesWeaponPrice);
  SetText(TextOf("BombWeaponPriceText"), Run().kobbinPlane.tables->bombWeaponPrice);
  // Kept as pointers so that later refreshes need not search the scene by name again.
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

void PopUpHandler::Start() {
  // Without a canvas or a manager menuMngr stays null, and Show then closes the other panels and
  // opens the wanted one itself.
  if (kp::Object* canvas = kp::Engine::Current().FindPath("Canvas"))
    menuMngr = canvas->Get<MenuManager>();
  starsCounter = Named("StarsCounterHolder");
  UpdateStateOfUseShopButtons();
  UpdateStateOfWeaponsAndStars();
  ShowVideoOffer(false);
  hudStarsText_ = TextOf("StarsText");
}

// The HUD's star counter shows the stars the player holds.
void PopUpHandler::Update() {
  // Writes the text only when the number changes, not on each frame. hudStarsShown_ begins at -1,
  // so a player with 0 stars still gets a first write.
  if (!hudStarsText_ || hudStarsShown_ == Run().kobbinPlane.stars) return;
  hudStarsShown_ = Run().kobbinPlane.stars;
  SetText(hudStarsText_.Get(), hudStarsShown_);
}

// Sets the two flags as a pair: the dialogue counts as pressed while the flight controller is
// inactive. NormalDialog has to follow, or gameActive stays false.
void PopUpHandler::SpeedUpDialog() {
  Run().dialogKobbin.dialogPressed = true;
  if (PlaneManager* plane = Peer<PlaneManager>()) plane->gameActive = false;
}

// Sets gameActive to true whatever it was before SpeedUpDialog; the earlier value is not
// remembered.
void PopUpHandler::NormalDialog() {
  Run().dialogKobbin.dialogPressed = false;
  if (PlaneManager* plane = Peer<PlaneManager>()) plane->gameActive = true;
}

void PopUpHandler::ShowInterstitial() { AdsManager::ShowInterstitial(); }

// While this is true, switching away from the game does not open the pause screen.
void PopUpHandler::ProgresQuitChange(bool newValue) { progressQuit = newValue; }

// Switching away from the game pauses a flight; not a run on its way out behind the curtain,
// whose scene load waits on the clock.
void PopUpHandler::OnApplicationPause(bool paused) {
  // Acts only on the way out; coming back leaves the pause screen up for the player to close. A
  // downed plane (health below 1) or a cleared stage is left alone. leaving_ matters because the
  // pause screen sets the time scale to 0, which would hold up the wait before the scene load.
  if (paused && !Run().levelGenerator.stageCleared && Run().kobbinPlane.health >= 1 &&
      !progressQuit && !leaving_)
    ShowPauseScreen();
}
