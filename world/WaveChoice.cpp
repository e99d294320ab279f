/*
 * Picks enemy waves, plane colours and ground wake counts from small tables and random draws.
 * ChooseWave gets its ranges from WaveOddsFor, draws a family, then an index in that family's
 * range, and WaveName joins the two into a template name. ColourForRoll turns a roll such as
 * DrawColourRoll makes into a colour and grade, which ColourObjectName maps to an object name. No
 * state is kept here: what must last between draws belongs to the caller and is written through
 * the references in WaveDraw.
 */
#include "world/WaveChoice.h"

#include <algorithm>

#include "platform/engine/Random.h"

namespace world {

namespace {

// Stages come in pairs (1-2, 3-4, ...); 13 and above is the last row.
int StageRow(int stage) { return std::clamp((stage - 1) / 2, 0, 6); }

// An inclusive draw; a range of one value (or none) gives its lower end.
int DrawInclusive(IndexRange r) { return r.hi > r.lo ? kp::Random::Range(r.lo, r.hi + 1) : r.lo; }

}  // namespace

bool WaveOddsFor(int stage, int terrain, WaveOdds& out) {
  if (terrain < 0 || terrain > 8) return false;
  int row = StageRow(stage);
  out = WaveOdds{};
  if (terrain <= 2) {
    static constexpr int kBasicTop[7] = {5, 8, 11, 14, 17, 20, 24};
    out.levels = 1;
    out.basic = {1, kBasicTop[row]};
    return true;
  }
  struct Row {
    int levels;
    IndexRange basic, intermediate, advanced;
  };
  if (terrain <= 6) {
    // Basic starts at twice the terrain number; only its top end is in the table.
    static constexpr Row kMiddle[7] = {{2, {0, 15}, {1, 5}, {}},      {2, {0, 17}, {1, 5}, {}},
                                       {2, {0, 19}, {1, 7}, {}},      {2, {0, 20}, {1, 10}, {}},
                                       {3, {0, 21}, {1, 13}, {1, 2}}, {3, {0, 22}, {1, 8}, {1, 4}},
                                       {3, {0, 24}, {1, 20}, {1, 5}}};
    const Row& r = kMiddle[row];
    // On stages 1 and 2, terrain 3 draws from 6 to 15 and terrain 6 from 12 to 15, so a top end
    // below 12 would leave terrain 6 with an empty range.
    out = {r.levels, {2 * terrain, r.basic.hi}, r.intermediate, r.advanced};
    return true;
  }
  static constexpr Row kLate[7] = {{2, {5, 24}, {1, 5}, {}},       {2, {14, 24}, {1, 8}, {}},
                                   {3, {17, 24}, {1, 11}, {1, 5}}, {3, {20, 24}, {1, 14}, {1, 6}},
                                   {3, {23, 24}, {1, 17}, {4, 7}}, {3, {18, 24}, {4, 19}, {5, 8}},
                                   {3, {19, 24}, {5, 22}, {6, 10}}};
  const Row& r = kLate[row];
  // Two-level rows can leave the advanced range empty because ChooseWave never draws a family
  // above `levels`; raising a row to 3 needs a range too.
  out = {r.levels, r.basic, r.intermediate, r.advanced};
  return true;
}

std::string ChooseWave(int stage, int terrain, WaveDraw draw) {
  WaveOdds odds;
  if (WaveOddsFor(stage, terrain, odds)) {
    draw.family = DrawInclusive({1, odds.levels});
    IndexRange range = odds.Of(draw.family);
    int index = DrawInclusive(range);
    // A range that holds no other index than the last one would never end the redraw.
    if (range.hi > range.lo)
      while (index == draw.randomNumberOld) index = DrawInclusive(range);
    // Both take the new index, so the next draw is compared with this one, even when it comes from
    // another family.
    draw.randomNumber = index;
    draw.randomNumberOld = index;
  }
  return WaveName(draw.family, draw.randomNumber);
}

std::string WaveName(int family, int index) {
  const char* path = family == kBasic          ? "Basic/EnemyWaveBasic"
                     : family == kIntermediate ? "Intermediate/EnemyWaveIntermediate"
                                               : "Advanced/EnemyWaveAdvanced";
  return path + std::to_string(index);
}

bool IsRecoloured(int family, int index) {
  switch (family) {
    case kBasic:
      return (index >= 1 && index <= 16) || index == 24;
    case kIntermediate:
      return index == 6 || index == 7 || index == 8 || index == 10;
    default:
      return index == 2;
  }
}

ColourChoice ColourForRoll(int stage, int roll) {
  struct Row {
    int yellowFrom, orangeFrom, grade;
  };
  static constexpr Row kRows[4] = {{20, 30, 1}, {17, 28, 2}, {16, 28, 3}, {15, 27, 3}};
  // Stage 7 and above use the last row. Stage 3 uses the second: a roll of 16 is Blue, 17 Yellow
  // and 28 Orange, all of grade 2.
  const Row& r = kRows[std::clamp((stage - 1) / 2, 0, 3)];
  GoblinColour c = roll >= r.orangeFrom   ? GoblinColour::Orange
                   : roll >= r.yellowFrom ? GoblinColour::Yellow
                                          : GoblinColour::Blue;
  return {c, r.grade};
}

int DrawColourRoll(int enemyLevelIndex) {
  if (enemyLevelIndex <= 0) return 0;
  // For 15 this gives 15 to 29, which on stage 1 can be Blue or Yellow but never reaches Orange at
  // 30.
  return enemyLevelIndex + kp::Random::Range(0, enemyLevelIndex);
}

const char* ColourObjectName(ColourChoice c) {
  static const char* const kNames[9] = {"EnemyBlue1",   "EnemyBlue2",   "EnemyBlue3",
                                        "EnemyYelow1",  "EnemyYelow2",  "EnemyYelow3",
                                        "EnemyOrange1", "EnemyOrange2", "EnemyOrange3"};
  // The names must stay in ColourSlot's order, colour first and then grade: Yellow of grade 2 is 1
  // * 3 + 2 - 1 = 4.
  return kNames[std::clamp(ColourSlot(c), 0, 8)];
}

int GroundWakeCount(int terrain, int childCount, int previous) {
  if (terrain < 0 || terrain > 8) return previous;
  int lo = terrain >= 3 && terrain <= 6 ? 3 : 2;
  int below = terrain >= 7 ? childCount : childCount / 2;
  // A group too small for the range wakes the lower bound, as far as it has members.
  int count = kp::Random::Range(lo, below);
  // The inner max keeps the upper bound from going below 0, since std::clamp needs ordered bounds.
  return std::clamp(count, 0, std::max(childCount, 0));
}

}  // namespace world
