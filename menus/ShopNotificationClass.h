#pragma once
// How many upgrade lines the player can afford, as last counted: the badge on the main menu's
// shop button. Counted when the shop is created and after stars are paid out in the menus.

#include "menus/MenuRunState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class ShopNotificationClass : public kp::Component {
  KP_COMPONENT(ShopNotificationClass)
  static int& numberNotification() { return Menus().shopNotification.numberNotification; }
};
