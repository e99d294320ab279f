#pragma once
// Which enemy wave a spawn marker makes, in which colour its goblin planes fly, and how many
// members of a ground group wake up: the draws by stage, by terrain piece within the stage and by
// chance, apart from the components that act on them.

#include <string>

namespace world {

// Wave families: 1 Basic, 2 Intermediate, any other level Advanced.
enum WaveFamily { kBasic = 1, kIntermediate = 2, kAdvanced = 3 };

// Both ends included; empty when hi < lo.
struct IndexRange {
  int lo = 0, hi = -1;
};

// What the draw may give on one terrain piece of one stage: the families 1 to `levels`, and
// the index range of each.
struct WaveOdds {
  int levels = 1;
  IndexRange basic, intermediate, advanced;
  const IndexRange& Of(int family) const {
    return family == kBasic ? basic : family == kIntermediate ? intermediate : advanced;
  }
};

// The odds on terrain piece `terrain` (terrains passed, from 0) of stage `stage`; false from
// terrain 9 on (the boss approach) and before terrain 0, where nothing is drawn.
bool WaveOddsFor(int stage, int terrain, WaveOdds& out);

// What one marker and the whole run remember between draws.
struct WaveDraw {
  int& family;           // the marker's family drawn last (0: none yet, which reads as Advanced)
  int& randomNumber;     // the run's index drawn last, by any marker
  int& randomNumberOld;  // the index before; a new index always differs from it
};

// Draws a family and an index (the index again until it differs from randomNumberOld) and
// stores them; during the boss approach draws nothing and the stored values stand. Returns the
// template name below "EnemyWaves/", "Basic/EnemyWaveBasic7".
std::string ChooseWave(int stage, int terrain, WaveDraw draw);

// "Basic/EnemyWaveBasic" + index and so on by family.
std::string WaveName(int family, int index);

// The waves whose goblin planes take the colour of the player's strength.
bool IsRecoloured(int family, int index);

enum class GoblinColour { Blue, Yellow, Orange };

struct ColourChoice {
  GoblinColour colour = GoblinColour::Blue;
  int grade = 1;  // 1 to 3: of the body sprite and of the hit flash
};

// The colour for a roll r (the player's `enemyLevelIndex` plus a draw below it) on `stage`.
ColourChoice ColourForRoll(int stage, int roll);
// Draws the roll for `enemyLevelIndex` e: e + a whole number in [0, e); 0 when e is 0 or less.
int DrawColourRoll(int enemyLevelIndex);
// The name of the colour reference object: "EnemyBlue1", "EnemyYelow2", "EnemyOrange3".
const char* ColourObjectName(ColourChoice c);
// Its place among the nine body sprites: colour by colour, grade by grade (Blue1 is 0).
inline int ColourSlot(ColourChoice c) { return static_cast<int>(c.colour) * 3 + c.grade - 1; }

// How many members of a ground group of `childCount` wake on terrain `terrain`: drawn from 2
// (3 on the middle terrains) up to below half the group (below the whole group on the last
// two), never more than the group has. During the boss approach `previous` stands as it is.
int GroundWakeCount(int terrain, int childCount, int previous);

}  // namespace world
