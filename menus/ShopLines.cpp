/*
 * Holds the fixed table of upgrade lines and the helpers that turn a line number into scene object
 * names. It also converts the "already explained" flags between a list and the single text kept in
 * the store. JoinFlags and SplitFlags must agree on the '#' separator and on the order of the
 * lines.
 */
#include "menus/ShopLines.h"

namespace shop {

// The first line of a pick-up's and of a super weapon's explanation, in blue.
#define KP_COLLECTED "<color=#0000ff>Automatic activation when collected</color>\n\n"
#define KP_MANUAL "<color=#0000ff>Manual activation</color>\n\n"

// The position in this table is the line number used for levels, prices and stored flags, so
// moving an entry would attach saved flags to another line. The first text is also part of the
// scene's object names; health has no title or description because it is never explained.
const std::array<Line, kLineCount> kLines{{
    {"Health", &healthPrice, "", ""},
    {"Armor", &armorPrice, "Armor",
     "Plane body protection.\n\nUpgrade to increase endurance (resistance against attack)."},
    {"MainGun", &mainGunPrice, "Main Gun",
     "Main weapon.\n\nUpgrade to increase damage and fire rate."},
    {"WingGun", &wingGunPrice, "Wing Gun",
     "Two additional front guns.\n\nUpgrade to increase damage and fire rate."},
    {"SideGun", &sideGunPrice, "Side Gun",
     "Two additional side guns.\n\nUpgrade to increase damage and fire rate."},
    {"Magnet", &magnetPrice, "Magnet",
     KP_COLLECTED "Attracts stars when collected, but has a short duration.\n\n"
                  "Upgrade to extend duration."},
    {"Shield", &shieldPrice, "Shield",
     KP_COLLECTED "Protects plane from damage, but has a short duration.\n\n"
                  "Upgrade to extend duration."},
    {"DoubleStars", &doubleStarsPrice, "Double Stars",
     KP_COLLECTED "Doubles the number of collected stars, but has a short duration.\n\n"
                  "Upgrade to extend duration."},
    {"Bomb", &bombPrice, "Bomb",
     KP_MANUAL "Unlock Bomb super weapon with large destructive power.\n\n"
               "Upgrade to increase damage."},
    {"Tesla", &teslaPrice, "Tesla",
     KP_MANUAL "Unlock Tesla super weapon which electrifies everything in its range.\n\n"
               "Upgrade to increase damage."},
    {"Laser", &laserPrice, "Laser",
     KP_MANUAL "Unlock Laser super weapon which cuts through all enemies.\n\n"
               "Upgrade to increase damage."},
    {"Blades", &bladesPrice, "Blades",
     KP_MANUAL "Unlock Blades super weapon which circles around plane and provides additional "
               "damage.\n\nUpgrade to increase damage."},
}};

#undef KP_COLLECTED
#undef KP_MANUAL

std::string HolderName(int line) { return std::string("Upgrade") + kLines[line].name + "Holder"; }

std::string ButtonName(int line) { return std::string("Upgrade") + kLines[line].name + "Button"; }

std::string ReferenceImageName(int line) {
  return std::string("ReferenceImageExplanation") + kLines[line].name;
}

// Writes exactly kLineCount flags, each followed by '#'. A missing or empty flag becomes "0", so a
// list of "1" and "0" gives "1#0#0#" and so on; extra entries are dropped.
std::string JoinFlags(const std::vector<std::string>& flags) {
  std::string text;
  for (int i = 0; i < kLineCount; ++i) {
    bool given = i < static_cast<int>(flags.size()) && !flags[i].empty();
    text += given ? flags[i] : "0";
    text += '#';
  }
  return text;
}

// Reads "1#0" as "1" and "0" and fills up with "0" to kLineCount. A full text ends in '#', which
// yields one extra empty entry at the end; JoinFlags ignores it.
std::vector<std::string> SplitFlags(const std::string& stored) {
  std::vector<std::string> flags;
  size_t from = 0;
  while (true) {
    size_t hash = stored.find('#', from);
    flags.push_back(
        stored.substr(from, hash == std::string::npos ? std::string::npos : hash - from));
    if (hash == std::string::npos) break;
    from = hash + 1;
  }
  while (static_cast<int>(flags.size()) < kLineCount) flags.push_back("0");
  return flags;
}

}  // namespace shop
