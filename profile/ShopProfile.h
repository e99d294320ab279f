#pragma once
// The menus' copy of the profile (Shop's fields): loading, creating and saving it.
// Shop::LoadProfile and Shop::SavePlaneState live in ShopProfile.cpp.

#include "profile/RecordCodec.h"

class Shop;

namespace profile {

// The shop's twelve level fields and its six purse statics, in record order.
Levels ShopLevels(const Shop& shop);
Purse ShopPurse();
void SetShopLevels(Shop& shop, const Levels& levels);
void SetShopPurse(const Purse& purse);

// The purse writer of the menu features (daily rewards, free stars, checkpoint starts):
// "Uzengije" from the Shop statics, then a flush.
bool SaveShopPurse();

}  // namespace profile
