// The grid's pairs against every pair compared by hand, on fields that are spread out, crowded
// into one spot, or mixed with boxes much larger than the rest.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/UniformGrid.h"

namespace {

using Pairs = std::set<std::pair<uint32_t, uint32_t>>;

// Parallel arrays: index i in each of the three describes the same box, and that index is what the
// found pairs contain.
struct Field {
  std::vector<kp::Box2> boxes;
  std::vector<uint8_t> live, moved;
};

// The same seed repeats the same field, as long as the order of the draws is kept. Width and
// height are rolled for separately, so a box may be long in one direction only: a small side is
// 0.1 to 1.1, a large one 5 to 65. A bigShare of 0 gives no large sides, and a spread of 0 puts
// every lower corner at the origin.
Field MakeField(unsigned seed, int n, float spread, float bigShare) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0, 1);
  Field f;
  for (int i = 0; i < n; ++i) {
    float x = unit(rng) * spread, y = unit(rng) * spread;
    float w = unit(rng) < bigShare ? 5 + unit(rng) * 60 : 0.1f + unit(rng);
    float h = unit(rng) < bigShare ? 5 + unit(rng) * 60 : 0.1f + unit(rng);
    f.boxes.push_back({x, y, x + w, y + h});
    f.live.push_back(unit(rng) < 0.9f);
    f.moved.push_back(unit(rng) < 0.5f);
  }
  return f;
}

// The slow reference answer: a pair counts when both boxes are live, at least one has moved and
// they overlap. Since b starts at a + 1, the smaller index comes first and no box meets itself.
Pairs ByHand(const Field& f) {
  Pairs out;
  for (uint32_t a = 0; a < f.boxes.size(); ++a)
    for (uint32_t b = a + 1; b < f.boxes.size(); ++b)
      if (f.live[a] && f.live[b] && (f.moved[a] || f.moved[b]) && f.boxes[a].Overlaps(f.boxes[b]))
        out.insert({a, b});
  return out;
}

}  // namespace

TEST(UniformGrid, FindsEveryPairWithAMovedBoxOnce) {
  struct Case {
    const char* name;
    int n;
    float spread, bigShare;
  };
  const Case cases[] = {
      {"spread out", 600, 40, 0},
      {"crowded into one spot", 300, 0.5f, 0},
      {"all at one point", 200, 0, 0},
      {"with large boxes", 600, 60, 0.05f},
      {"far from the origin", 400, 1e5f, 0.01f},
  };
  kp::UniformGrid grid;  // one grid for all: it is rebuilt on every search
  for (const Case& c : cases)
    for (unsigned seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      Field f = MakeField(seed, c.n, c.spread, c.bigShare);
      Pairs got;
      int told = 0;
      grid.FindPairs(f.boxes, f.live, f.moved, [&](uint32_t a, uint32_t b) {
        // Counted apart from the set, which would silently swallow a pair reported twice. Ordering
        // the two indices lets the grid report them either way round.
        ++told;
        got.insert({std::min(a, b), std::max(a, b)});
      });
      Pairs want = ByHand(f);
      EXPECT_EQ(got, want);
      EXPECT_EQ(told, static_cast<int>(want.size())) << "a pair told twice";
    }
}

TEST(UniformGrid, NothingLiveNothingMoved) {
  kp::UniformGrid grid;
  Field f = MakeField(5, 50, 3, 0);
  int told = 0;
  auto count = [&](uint32_t, uint32_t) { ++told; };
  std::vector<uint8_t> none(f.boxes.size(), 0);
  // Each search lacks something different: first no box is live, then none has moved, and last
  // there are no boxes at all.
  grid.FindPairs(f.boxes, none, f.moved, count);
  grid.FindPairs(f.boxes, f.live, none, count);
  grid.FindPairs({}, {}, {}, count);
  EXPECT_EQ(told, 0);
}
