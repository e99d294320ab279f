#pragma once
// One seedable generator per run, so that a seed replays a run exactly.

#include <cstdint>
#include <random>

namespace kp {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }
  // Whole number in [a, b); a when b <= a.
  int Range(int a, int b);
  // Real number in [a, b], both ends included.
  float Range(float a, float b);
  // Real number in [0, 1].
  float Value01();

 private:
  std::mt19937_64 gen_;
};

namespace Random {
int Range(int a, int b);
float Range(float a, float b);
float value();
void Seed(uint64_t seed);
}  // namespace Random

}  // namespace kp
