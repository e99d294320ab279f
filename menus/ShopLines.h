#pragma once
// The hangar's twelve upgrade lines in the shop's order: their names in the scene, price tables
// and the explanation pop-up's texts. The index of a line is its place in "UpgradesStatesInfo",
// the argument of Shop::SetClickedUpgrade and its child index under "ScollingHolder".

#include <array>
#include <string>
#include <vector>

namespace shop {

inline constexpr int kLineCount = 12;
inline constexpr int kFullLevel = 10;  // shown as "FULL"; the price tables end before it

enum LineIndex {
  kHealth,
  kArmor,
  kMainGun,
  kWingGun,
  kSideGun,
  kMagnet,
  kShield,
  kDoubleStars,
  kBomb,
  kTesla,
  kLaser,
  kBlades,
};

// Entry n is the price of going from level n to n + 1.
using PriceTable = std::array<int, kFullLevel>;

inline constexpr PriceTable healthPrice{200, 350, 700, 1100, 1600, 2200, 3000, 3900, 5200, 7000};
inline constexpr PriceTable armorPrice{200, 300, 600, 1000, 1500, 2000, 2700, 3500, 5000, 6500};
inline constexpr PriceTable mainGunPrice{200, 400, 800, 1400, 2100, 2900, 4000, 5100, 6300, 8000};
inline constexpr PriceTable wingGunPrice{200, 400, 700, 1300, 2000, 2800, 3800, 4900, 6100, 7700};
inline constexpr PriceTable sideGunPrice{200, 350, 600, 900, 1200, 1600, 2000, 2500, 3200, 4000};
inline constexpr PriceTable magnetPrice{150, 300, 450, 700, 1000, 1300, 1600, 1900, 2200, 2500};
inline constexpr PriceTable shieldPrice = magnetPrice;
inline constexpr PriceTable doubleStarsPrice = magnetPrice;
inline constexpr PriceTable bombPrice{600, 800, 1000, 1300, 1700, 2200, 2700, 3400, 4500, 6000};
inline constexpr PriceTable teslaPrice{500, 750, 900, 1200, 1500, 2000, 2500, 3100, 3800, 5000};
inline constexpr PriceTable laserPrice = teslaPrice;
inline constexpr PriceTable bladesPrice{400, 600, 800, 1100, 1400, 1800, 2300, 2800, 3300, 4000};

struct Line {
  const char* name;  // "Health": "UpgradeHealthHolder", "UpgradeHealthButton", UpgradeHealth()
  const PriceTable* prices;
  // The explanation pop-up (none for health): title, description with colour tags, and the
  // object whose image it shows.
  const char* title;
  const char* description;
};

extern const std::array<Line, kLineCount> kLines;

// "Upgrade" + name + "Holder".
std::string HolderName(int line);
// "Upgrade" + name + "Button".
std::string ButtonName(int line);
// "ReferenceImageExplanation" + name.
std::string ReferenceImageName(int line);

// The explanation flags as stored: each entry followed by "#".
std::string JoinFlags(const std::vector<std::string>& flags);
// The stored flags split at "#" (the empty piece after the last "#" becomes one more entry that
// nothing reads). A text of fewer than twelve entries reads as "0" for the missing ones.
std::vector<std::string> SplitFlags(const std::string& stored);

}  // namespace shop
