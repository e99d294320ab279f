#pragma once
// The hangar shop: the menus' copy of the player's profile. Every menu feature that pays out
// or spends stars changes Menus().shop and writes the profile at once.
// The shop's screen (upgrade lines, prices, explanation pop-up) joins this class later; its
// creation calls LoadProfile() first thing after the tutorial flag.

#include "menus/MenuRunState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class Shop : public kp::Component {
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

  // The menus read the purse at their Start: it is loaded first.
  void Awake() override { LoadProfile(); }

  // At creation: marks the tutorial as seen, then loads the profile into the fields above, or
  // creates and saves a new one (defined in profile/ShopProfile.cpp).
  void LoadProfile();
  // Writes both records, the plain copies of the levels and stars, then flushes (defined in
  // profile/ShopProfile.cpp).
  void SavePlaneState();
};
