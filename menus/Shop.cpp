#include "menus/Shop.h"

KP_REGISTER(Shop) { t.Op("SavePlaneState", &Shop::SavePlaneState); }
