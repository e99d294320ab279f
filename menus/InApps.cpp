/*
 * Hands the in-app header's text to the shared star counter, passing null when the label object is
 * not found.
 */
#include "menus/InApps.h"

#include "menus/FreeCoins.h"
#include "platform/render/Text.h"

KP_REGISTER(InApps) {
  t.Op("MoneyCounter", &InApps::MoneyCounter);
  t.NeedsChild(InApps::kStarsLabelPath);
  t.NeedsObject(freecoins::kShopPath);
}

void InApps::MoneyCounter(int kolicina) {
  kp::Object* label = GetObject()->Find(kStarsLabelPath);
  freecoins::StartMoneyCounter(*this, label ? label->Get<kp::Text>() : nullptr, kolicina);
}
