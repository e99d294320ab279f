// Seeded random numbers: range ends and repeatability.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

// Draws from seeded sources and checks which ends a range can give, what empty and reversed ranges
// do, and that a seed fixes the sequence. The range tests use a RandomSource directly; the last
// one goes through the static kp::Random calls with an engine alive.
TEST(EngineRandom, WholeNumberRangesLeaveOutTheTop) {
  kp::RandomSource r(7);
  struct Case {
    int a, b;
  };
  for (Case c : {Case{0, 2}, Case{-3, 4}, Case{10, 11}, Case{0, 7}}) {
    // Each starts beyond the opposite end, so the first draw replaces both: for 0..2 they begin at
    // 2 and -1.
    int lo = c.b, hi = c.a - 1;
    for (int i = 0; i < 4000; ++i) {
      int v = r.Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
      lo = std::min(lo, v), hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, c.a) << c.a << ".." << c.b;
    EXPECT_EQ(hi, c.b - 1) << c.a << ".." << c.b;
  }
  EXPECT_EQ(r.Range(5, 5), 5) << "an empty range gives its start";
  EXPECT_EQ(r.Range(5, 3), 5);
}

TEST(EngineRandom, RealRangesIncludeBothEnds) {
  kp::RandomSource r(3);
  for (int i = 0; i < 10000; ++i) {
    float v = r.Range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
  }
  EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
  float swapped = r.Range(1.0f, -1.0f);
  EXPECT_GE(swapped, -1.0f);
  EXPECT_LE(swapped, 1.0f);
  // Both 0 and 1 can come out of the unit draw: seed 686 gives both within its first
  // 200,000 draws (each end comes once in about 16.7 million).
  kp::RandomSource ends(686);
  bool zero = false, one = false;
  for (long i = 0; i < 200000 && !(zero && one); ++i) {
    float v = ends.Value01();
    // Exact comparison is intended, as the ends themselves must come out. The flags stay set once
    // raised.
    zero |= v == 0.0f;
    one |= v == 1.0f;
  }
  EXPECT_TRUE(zero);
  EXPECT_TRUE(one);
}

TEST(EngineRandom, TheSameSeedRepeats) {
  auto draw = [](uint64_t seed) {
    kp::EngineConfig config = kptest::ConfigFor(kptest::DataDir("engine"));
    config.seed = seed;
    kp::Engine e(config);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      // Whole, real and unit draws are mixed so that all three must follow the seed.
      out.push_back(static_cast<float>(kp::Random::Range(0, 1000)));
      out.push_back(kp::Random::Range(-1.0f, 1.0f));
      out.push_back(kp::Random::value());
    }
    return out;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));

  kp::Engine e(kptest::ConfigFor(kptest::DataDir("engine")));
  kp::Random::Seed(9);
  // The wide range makes an accidental match about one in a billion.
  int a = kp::Random::Range(0, 1 << 30);
  kp::Random::Seed(9);
  EXPECT_EQ(kp::Random::Range(0, 1 << 30), a) << "re-seeding starts over";
}

}  // namespace
