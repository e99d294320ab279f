// The slow-time screen's shop: the four super weapons, bought with stars and fired from their
// icons. The weapons differ only in the row of the table below.

#include "menus/PopUpHandler.h"
#include "menus/PopUpParts.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "shell/SoundManager.h"

using popups::Part;
using popups::SetText;
using popups::Sound;

// One weapon's row, made of member pointers, so the same buying, firing and refreshing code serves
// all four. The pointers hold no state: each use applies them to the current handler, run state,
// stat tables or flight controller.
struct PopUpHandler::Weapon {
  kp::Ptr<kp::Object> PopUpHandler::*holder;
  kp::Ptr<kp::Text> PopUpHandler::*countText;
  int KobbinPlaneState::*level;
  int KobbinPlaneState::*charges;
  int profile::StatTables::*price;
  void (PlaneManager::*start)();
  // Makes Use play the upgrade sound after starting the weapon, provided PlaysUpgradeSound()
  // agrees. Only the laser's row sets it.
  bool upgradeSoundOnUse;
};

namespace {

// Order of the rows: tesla, laser, blades, bomb.
const PopUpHandler::Weapon kWeapons[] = {
    {&PopUpHandler::teslaWeapon, &PopUpHandler::teslaWeaponNumberText, &KobbinPlaneState::teslaLvl,
     &KobbinPlaneState::teslaWeaponNumber, &profile::StatTables::teslaWeaponPrice,
     &PlaneManager::StartTesla, false},
    {&PopUpHandler::laserWeapon, &PopUpHandler::laserWeaponNumberText, &KobbinPlaneState::laserLvl,
     &KobbinPlaneState::laserWeaponNumber, &profile::StatTables::laserWeaponPrice,
     &PlaneManager::StartLaser, true},
    {&PopUpHandler::bladesWeapon, &PopUpHandler::bladesWeaponNumberText,
     &KobbinPlaneState::bladesLvl, &KobbinPlaneState::bladesWeaponNumber,
     &profile::StatTables::bladesWeaponPrice, &PlaneManager::StartBlades, false},
    {&PopUpHandler::bombWeapon, &PopUpHandler::bombWeaponNumberText, &KobbinPlaneState::bombLvl,
     &KobbinPlaneState::bombWeaponNumber, &profile::StatTables::bombWeaponPrice,
     &PlaneManager::StartBomb, false},
};

// Colours the image of the holder's "ButtonUse" child and does nothing when the child or its image
// is missing.
void Tint(kp::Object* holder, kp::Color color) {
  if (kp::Object* use = Part(holder, "ButtonUse"))
    if (auto* img = use->Get<kp::Image>()) img->color = color;
}

}  // namespace

void PopUpHandler::UpdateStateOfWeaponsAndStars() {
  for (const Weapon& w : kWeapons)
    SetText((this->*w.countText).Get(), Run().kobbinPlane.*w.charges);
  SetText(StarsNumberTextInSlowScreen.Get(), Run().kobbinPlane.stars);
}

void PopUpHandler::UpdateStateOfBuyShopButtons() {
  for (const Weapon& w : kWeapons) {
    auto* buy = Part((this->*w.holder).Get(), "ButtonBuy");
    auto* image = buy ? buy->Get<kp::Image>() : nullptr;
    // Gray appears only when the price is above the stars, the same boundary that Buy uses: with
    // 500 stars and a price of 500 the button is green and the purchase goes through.
    kp::Image* source = Run().kobbinPlane.tables->*w.price > Run().kobbinPlane.stars
                            ? GrayButton.Get()
                            : GreenButton.Get();
    // GrayButton and GreenButton serve only as sources of a sprite. When either side is missing
    // the buy button keeps its present look.
    if (image && source) image->sprite = source->sprite;
  }
}

// A weapon with charges, once the run has started: its use button lit, its icon answering.
void PopUpHandler::RefreshUseButton(const Weapon& w) {
  kp::Object* holder = (this->*w.holder).Get();
  // All three conditions must hold: a started run, level 1 or more, and at least one charge.
  // Failing one returns without dimming anything, so this method only switches things on; Use
  // resets the tint after the last charge.
  if (!Run().popUpHandler.gameStarted || Run().kobbinPlane.*w.level < 1 ||
      Run().kobbinPlane.*w.charges < 1)
    return;
  Tint(holder, buttonUseActiveColor);
  if (kp::Object* icon = Part(holder, "PowerUpIcon"))
    if (auto* b = icon->Get<kp::Button>()) b->interactable = true;
}

void PopUpHandler::UpdateStateOfUseShopButtons() {
  bool anyUnlocked = false;
  for (const Weapon& w : kWeapons) anyUnlocked = anyUnlocked || Run().kobbinPlane.*w.level >= 1;
  // With every weapon below level 1 there is nothing to buy here, so the star counter goes too.
  if (!anyUnlocked && starsCounter) starsCounter->SetActive(false);
  for (const Weapon& w : kWeapons) {
    kp::Object* holder = (this->*w.holder).Get();
    if (!holder) continue;
    // Locked weapons lose their whole holder. This method never switches a holder back on.
    if (Run().kobbinPlane.*w.level < 1) {
      holder->SetActive(false);
    } else if (Run().popUpHandler.gameStarted) {
      RefreshUseButton(w);
    } else if (kp::Object* use = Part(holder, "ButtonUse")) {
      use->SetActive(false);
    }
  }
  if (!Run().popUpHandler.gameStarted) ShowWeaponHeader(false);
}

// Before the run's first resume the slow-time screen is a shop only: no use buttons, and no
// header parts that belong to a flight.
void PopUpHandler::ShowWeaponHeader(bool shown) {
  // Only showing touches the use buttons; UpdateStateOfUseShopButtons hides them weapon by weapon
  // before the run starts.
  if (shown)
    for (const Weapon& w : kWeapons)
      if (kp::Object* use = Part((this->*w.holder).Get(), "ButtonUse")) use->SetActive(true);
  if (slowTimeMenu)
    if (kp::Object* header = slowTimeMenu->GetObject()->Child(0)) {
      if (kp::Object* a = header->Child(0)) a->SetActive(shown);
      if (kp::Object* b = header->Child(1)) b->SetActive(shown);
    }
}

// Refuses with an animation and a sound when the stars fall short, leaving charges and stars
// unchanged. Otherwise it adds one charge, pays, and brings the labels and buttons in line with
// the new state.
void PopUpHandler::Buy(const Weapon& w) {
  kp::Object* holder = (this->*w.holder).Get();
  if (Run().kobbinPlane.stars < Run().kobbinPlane.tables->*w.price) {
    if (starsCounter) popups::Play(starsCounter->Child(0), "StarsCounterGamePlayScale");
    if (Sound()) Sound()->Play_NotEnoughStars();
    return;
  }
  Run().kobbinPlane.*w.charges += 1;
  KobbinPlane::TakeAwayStars(Run().kobbinPlane, Run().kobbinPlane.tables->*w.price);
  SetText((this->*w.countText).Get(), Run().kobbinPlane.*w.charges);
  SetText(StarsNumberTextInSlowScreen.Get(), Run().kobbinPlane.stars);
  // Needed apart from RefreshUseButton, which returns early before the run has started: the first
  // charge bought in that phase still gives the button its lit colour.
  if (Run().kobbinPlane.*w.charges == 1) Tint(holder, buttonUseActiveColor);
  // The icon answers the very next tap.
  RefreshUseButton(w);
  // Rechecks all four buttons, since they compare against the same stars: if paying leaves 200, a
  // weapon priced at 300 turns gray.
  UpdateStateOfBuyShopButtons();
  if (PlaysUpgradeSound() && Sound()) Sound()->Play_UpgradePlane();
}

// Spends one charge and starts the weapon. With no charges left it only plays the buy button's
// animation and a sound, before any time or weapon call is made.
void PopUpHandler::Use(const Weapon& w) {
  // Nothing is fired while the game is paused.
  if (kp::Time::timeScale() == 0) return;
  kp::Object* holder = (this->*w.holder).Get();
  if (Run().kobbinPlane.*w.charges <= 0) {
    if (holder) popups::Play(holder->Child(0), "BuyButtonGamePlayScale");
    if (Sound()) Sound()->Play_NoMoreWeapons();
    return;
  }
  if (Sound()) Sound()->Play_ActivateWeapon();
  PlaneManager* plane = Peer<PlaneManager>();
  if (plane) plane->NormalTimeAfterWeaponUse();
  Run().kobbinPlane.*w.charges -= 1;
  SetText((this->*w.countText).Get(), Run().kobbinPlane.*w.charges);
  // Plain white marks the use button as spent; the next purchase takes the count from 0 to 1 and
  // lights it again.
  if (Run().kobbinPlane.*w.charges < 1) Tint(holder, {1, 1, 1, 1});
  // Calls the start method that the row names, after the return to normal time and after the
  // charge has been taken.
  if (plane) (plane->*w.start)();
  if (w.upgradeSoundOnUse && PlaysUpgradeSound() && Sound()) Sound()->Play_UpgradePlane();
  OnWeaponUsed();
}

// The indices here and in the seven methods below must match the row order of kWeapons; moving a
// row without them would buy or fire a different weapon.
void PopUpHandler::BuyTesla() { Buy(kWeapons[0]); }
void PopUpHandler::BuyLaser() { Buy(kWeapons[1]); }
void PopUpHandler::BuyBlades() { Buy(kWeapons[2]); }
void PopUpHandler::BuyBomb() { Buy(kWeapons[3]); }
void PopUpHandler::UseTesla() { Use(kWeapons[0]); }
void PopUpHandler::UseLaser() { Use(kWeapons[1]); }
void PopUpHandler::UseBlades() { Use(kWeapons[2]); }
void PopUpHandler::UseBomb() { Use(kWeapons[3]); }
