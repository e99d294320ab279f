#pragma once
// The words of the pre-fight dialog: the nine goblin commanders by stage, their lines and the
// hero's answers. On stages 1 to 5 each side has three lines and the hero answers the line of the
// same number; stages 6 to 9 have one line each; from stage 10 on a commander drawn from the
// nine speaks one line built from his name.

#include <string>
#include <vector>

namespace dialog {

inline constexpr int kCommanders = 9;       // named 1 to 9; entry 0 is empty
inline constexpr int kVersions = 3;         // lines a side has on stages 1 to 5
inline constexpr int kVersionedStages = 5;  // stages 1 to 5

// Index 0 empty, 1 to 9 the commanders of stages 1 to 9.
std::vector<std::string> CommanderNames();
// Stages 1 to 5, three lines each, in order: [stage - 1][version].
std::vector<std::vector<std::string>> CommanderVersionedLines();
std::vector<std::vector<std::string>> HeroVersionedLines();
// Stages 6 to 9, one line each: [stage - 6].
std::vector<std::string> CommanderSingleLines();
std::vector<std::string> HeroSingleLines();

// The commander's line from stage 10 on, built from his name.
std::string CommanderLateLine(const std::string& name);
// The hero's answer from stage 10 on.
const char* HeroLateLine();

// The tutorial's mentor and boss: their names, the nine lines of the tutorial level by index
// (3 and 4 are the forced step's; 7 and 8 the boss's) and the mentor's line in the hangar.
inline constexpr const char* kSenseiName = "Rikuto-Sensei";
inline constexpr const char* kTutorialBossName = "Wizmaz";
std::vector<std::string> TutorialLines();
const char* SenseiHangarLine();

}  // namespace dialog
