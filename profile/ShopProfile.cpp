/*
 * Connects the shop's live fields with the stored profile. Two helpers list pointers to those
 * fields in record order, and the getters and setters copy through them, so loading and saving
 * share one mapping. Loading fills the fields from the records, or from defaults for a new
 * profile, and saves at once when it created or repaired something. Saving writes both records and
 * the plain copies, then flushes once.
 */
#include "profile/ShopProfile.h"

#include "menus/Shop.h"
#include "platform/store/Store.h"
#include "profile/ProfileDefaults.h"
#include "profile/ProfileRecords.h"
#include "profile/StoreKeys.h"

namespace profile {

namespace {

using kp::Store;

// Works for a const shop too (then the pointers are to const).
template <class S>
auto LevelFields(S& s) -> std::array<decltype(&s.currentStateHealth), kLevelCount> {
  // The order must match LevelField. The first eight levels belong to the shop passed in, but the
  // last four always come from the shared menu shop, so setting levels on any shop changes those
  // too.
  return {&s.currentStateHealth,
          &s.currentStateArmor,
          &s.currentStateMainGun,
          &s.currentStateWingGun,
          &s.currentStateSideGun,
          &s.currentStateMagnet,
          &s.currentStateShield,
          &s.currentStateDoubleStars,
          &Menus().shop.currentStateLaser,
          &Menus().shop.currentStateTesla,
          &Menus().shop.currentStateBlades,
          &Menus().shop.currentStateBomb};
}

std::array<int*, kPurseCount> PurseFields() {
  ShopState& s = Menus().shop;
  return {&s.stars, &s.highScore, &s.laserNumber, &s.teslaNumber, &s.bladesNumber, &s.bombNumber};
}

// The fields are set first because SavePlaneState reads the values it writes back from them.
void CreateDefaultShopProfile(Shop& shop) {
  SetShopLevels(shop, DefaultLevels());
  SetShopPurse(DefaultPurse());
  shop.SavePlaneState();
}

}  // namespace

Levels ShopLevels(const Shop& shop) {
  Levels l{};
  auto f = LevelFields(shop);
  for (int i = 0; i < kLevelCount; ++i) l[i] = *f[i];
  return l;
}

Purse ShopPurse() {
  Purse p{};
  auto f = PurseFields();
  for (int i = 0; i < kPurseCount; ++i) p[i] = *f[i];
  return p;
}

void SetShopLevels(Shop& shop, const Levels& levels) {
  auto f = LevelFields(shop);
  for (int i = 0; i < kLevelCount; ++i) *f[i] = levels[i];
}

void SetShopPurse(const Purse& purse) {
  auto f = PurseFields();
  for (int i = 0; i < kPurseCount; ++i) *f[i] = purse[i];
}

// Writes the purse record alone, leaving the levels record and the plain copies as they are, and
// returns the result of the save.
bool SaveShopPurse() {
  WritePurse(ShopPurse());
  return Store::Save();
}

}  // namespace profile

void Shop::LoadProfile() {
  using namespace profile;
  if (!kp::Store::HasKey(kTutorialCompletedKey)) {
    kp::Store::SetInt(kTutorialCompletedKey, 1);
    kp::Store::Save();
  }
  // Left uninitialized: LoadRecords does not fill them when there are no records, so that case
  // must return before they are used.
  Levels levels;
  Purse purse;
  LoadOutcome outcome = LoadRecords(&levels, &purse);
  if (outcome == LoadOutcome::kAbsent) {
    CreateDefaultShopProfile(*this);
    return;
  }
  SetShopLevels(*this, levels);
  SetShopPurse(purse);
  // A repaired record is written back at once, with the backup of its old value.
  if (outcome == LoadOutcome::kRepaired) SavePlaneState();
}

void Shop::SavePlaneState() {
  using namespace profile;
  Levels levels = ShopLevels(*this);
  WriteLevels(levels);
  WritePurse(ShopPurse());
  for (int i = 0; i < kLevelCount; ++i) kp::Store::SetInt(kPlainLevelKeys[i], levels[i]);
  kp::Store::SetInt(kPlainStarsKey, Menus().shop.stars);
  // Not the best score, despite the key's name: shield level x magnet level + 5 x stars.
  long long mixed =
      static_cast<long long>(levels[kShieldLvl]) * levels[kMagnetLvl] + 5LL * Menus().shop.stars;
  // Shield 3, magnet 4 and 100 stars give 3 x 4 + 5 x 100 = 512.
  kp::Store::SetInt(kPlainHighScoreKey, static_cast<int>(mixed));
  kp::Store::Save();
}
