/*
 * Publishes the badge count, held in the shared menu state, by name.
 */
#include "menus/ShopNotificationClass.h"

KP_REGISTER(ShopNotificationClass) {
  t.View("numberNotification",
         [](const ShopNotificationClass&) { return ShopNotificationClass::numberNotification(); });
}
