#pragma once
// Every store key of the player profile, and the per-field offsets of its two records. Every
// reader and writer of the records goes through these constants, so a value written by the
// gameplay, the shop, the menus or the tutorial decodes to the same value in all the others.
// Changing an offset makes every existing profile unreadable: never change one.

#include <array>

namespace profile {

// --- the upgrade-level record: twelve levels joined by "#" ---
inline constexpr const char* kLevelsKey = "Sarma";
inline constexpr int kLevelCount = 12;
// Positions in the record (0-based here; the record itself counts from 1).
enum LevelField {
  kHealthLvl,
  kArmorLvl,
  kMainGunLvl,
  kWingGunLvl,
  kSideGunLvl,
  kMagnetLvl,
  kShieldLvl,
  kDoubleStarsLvl,
  kLaserLvl,
  kTeslaLvl,
  kBladesLvl,
  kBombLvl,
};
inline constexpr std::array<int, kLevelCount> kLevelOffsets{3817, 1046, 5290, 774, 2213, 6158,
                                                            409,  1987, 3342, 865, 4471, 2530};
inline constexpr std::array<const char*, kLevelCount> kLevelNames{
    "health", "armor",        "main gun", "wing gun", "side gun", "magnet",
    "shield", "double stars", "laser",    "tesla",    "blades",   "bomb"};
inline constexpr int kMinLevel = 0;
inline constexpr int kMaxLevel = 10;

// --- the purse record: six numbers joined by "#" ---
inline constexpr const char* kPurseKey = "Uzengije";
inline constexpr int kPurseCount = 6;
enum PurseField {
  kStars,
  kBestScore,
  kLaserCharges,
  kTeslaCharges,
  kBladesCharges,
  kBombCharges,
};
inline constexpr std::array<int, kPurseCount> kPurseOffsets{7309, 12011, 436, 2861, 1093, 5147};
inline constexpr std::array<const char*, kPurseCount> kPurseNames{
    "stars", "best score", "laser charges", "tesla charges", "blades charges", "bomb charges"};

// Where an unreadable record's text is kept when the profile is reset ("SarmaUnreadable",
// then "SarmaUnreadable2" and so on, so that an older copy is never written over).
inline constexpr const char* kUnreadableSuffix = "Unreadable";

// --- progress: the highest stage reached, guarded by two shadows ---
inline constexpr const char* kMaxStageKey = "MaxStage";
inline constexpr std::array<const char*, 2> kMaxStageShadowKeys{"ghE67+=as23", "Fsdfs+=as23"};
inline constexpr std::array<int, 2> kMaxStageShadowOffsets{7731, 90417};

// --- plain copies the shop writes beside the records; never read back ---
inline constexpr std::array<const char*, kLevelCount> kPlainLevelKeys{
    "HealthLvl", "ArmorLvl",       "MainGunLvl", "WingGunLvl", "SideGunLvl", "MagnetLvl",
    "ShieldLvl", "DoubleStarsLvl", "LaserLvl",   "TeslaLvl",   "BladesLvl",  "BombLvl"};
inline constexpr const char* kPlainStarsKey = "Stars";
inline constexpr const char* kPlainHighScoreKey = "HighScore";

}  // namespace profile
