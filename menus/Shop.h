#pragma once
// The hangar shop on "ShopMenu": the menus' copy of the player's profile and the twelve
// upgrade lines bought with stars. Every menu feature that pays out or spends stars changes
// Menus().shop and writes the profile at once.
//
// Created with the main scene, before the other menus start (they read Menus().shop and the
// affordable-upgrade count then): the profile is loaded in Awake.

#include <array>
#include <string>
#include <vector>

#include "menus/MenuRunState.h"
#include "menus/ShopLines.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Singleton.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/ui/Button.h"

// Shop::Instance(): the scene's shop ("Canvas/ShopMenu"), shown or not.
class Shop : public kp::Component, public kp::SceneSingleton<Shop> {
  KP_COMPONENT(Shop)

  // The purse and the levels of the four super-weapon lines, shared with the other menu
  // features: Menus().shop.
  static ShopState& State() { return Menus().shop; }

  // --- levels of the other eight lines ---
  int currentStateHealth = 0;
  int currentStateArmor = 0;
  int currentStateMainGun = 0;
  int currentStateWingGun = 0;
  int currentStateSideGun = 0;
  int currentStateMagnet = 0;
  int currentStateDoubleStars = 0;
  int currentStateShield = 0;

  // "0" or "1" per line: whether its explanation pop-up has led to a purchase.
  std::vector<std::string> upgradesStatesInfo;
  int clickedUpgrade = 0;      // the line the explanation pop-up shows
  int availablePurchases = 0;  // as last counted

  // Line colours: affordable button (Green) with its name plate (Blue); otherwise Grey and a
  // white plate.
  kp::Color Blue{0, 0.92549f, 1, 1};
  kp::Color Green{0.63529f, 0.99216f, 0.36863f, 1};
  kp::Color Grey{0.8f, 0.8f, 0.8f, 1};

  void Awake() override;
  void Start() override;
  void Update() override;

  // The buy buttons of the twelve lines.
  void UpgradeHealth() { Press(shop::kHealth); }
  void UpgradeArmor() { Press(shop::kArmor); }
  void UpgradeMainGun() { Press(shop::kMainGun); }
  void UpgradeWingGun() { Press(shop::kWingGun); }
  void UpgradeSideGun() { Press(shop::kSideGun); }
  void UpgradeMagnet() { Press(shop::kMagnet); }
  void UpgradeShield() { Press(shop::kShield); }
  void UpgradeDoubleStars() { Press(shop::kDoubleStars); }
  void UpgradeBomb() { Press(shop::kBomb); }
  void UpgradeTesla() { Press(shop::kTesla); }
  void UpgradeLaser() { Press(shop::kLaser); }
  void UpgradeBlades() { Press(shop::kBlades); }

  // Fills the explanation pop-up for line 1 to 11; any other number is only stored.
  void SetClickedUpgrade(int number);
  void ShowExplanationPopUp();
  void HideExplanationPopUp();
  // The pop-up's buy button.
  void BuyFromInfoScreen();
  void SetColorStateShop();
  // The number of lines the player can afford now (also kept in availablePurchases).
  int ShopNotification();
  // Writes both records, the plain copies of the levels and stars, then flushes (defined in
  // profile/ShopProfile.cpp).
  void SavePlaneState();
  // The first time any line reaches level k (1 to 10), "UpgradeLevel<k>" is stored.
  void AnaliticForHangarUpgrades(int levelOfUpgrade, std::string nameOfUpgrade);
  void DeactivateUpgradeButton() {}
  // The hangar introduction's dark background, tapped: the introduction leaves.
  void HideHangarIntroduction();

  // The level of a line, by its index.
  int& Level(int line);
  int Level(int line) const { return const_cast<Shop*>(this)->Level(line); }
  // The price of the line's next level; 0 for a full line.
  int Price(int line) const;
  bool ExplanationOpen() const { return explanationOpen_; }

  // At creation: marks the tutorial as seen, then loads the profile into the fields above, or
  // creates and saves a new one (defined in profile/ShopProfile.cpp).
  void LoadProfile();

 private:
  // The parts of one line in the scene.
  struct LinePart {
    kp::Ptr<kp::Text> price;
    kp::Ptr<kp::Object> priceStar;  // the star beside the price, not beside "FULL"
    kp::Ptr<kp::Object> pips;
    kp::Ptr<kp::Button> button;
    kp::Ptr<kp::Image> buttonImage;
    kp::Ptr<kp::Image> plus;
    kp::Ptr<kp::Image> namePlate;
    kp::Ptr<kp::Object> newMarker;
  };

  void Press(int line);
  void Buy(int line);
  void NotEnoughStars();
  void ShowLevel(int line);
  void ShowStars();
  void LoadFlags();
  void ShowPurchaseVisuals(int line, int level);
  void SetHangarVisuals();
  void SetGunIcon(kp::Image* icon, int level, bool keepBelowFour);
  void PlayParticles(const char* name);
  kp::Object* Part(const std::string& path) const;
  // Lets the hangar's buttons answer or not; everything but the pop-up and the introduction.
  void SetHangarAnswering(bool answering);

  std::array<LinePart, shop::kLineCount> lines_;
  kp::Ptr<kp::Text> starsNumberTextShop;
  kp::Ptr<kp::Text> UpgradeTitleText;
  kp::Ptr<kp::Text> UpgradeInfoPriceText;
  kp::Ptr<kp::Text> UpgradeDescriptionText;
  kp::Ptr<kp::Image> ExplanationImage;
  kp::Ptr<kp::Object> ExplanationPopUp;
  kp::Ptr<kp::Image> MainGun;
  kp::Ptr<kp::Image> SideGun;
  kp::Ptr<kp::Image> WingGun;
  kp::Ptr<kp::Object> scollingHolder_;
  kp::Ptr<kp::Object> introBackground_;
  int shownPrice_ = 0;  // the price the explanation pop-up shows, as a number
  bool explanationOpen_ = false;
  bool hangarAnswering_ = true;
};
