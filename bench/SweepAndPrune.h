#pragma once
// Finds the boxes that overlap among many moving ones: the boxes are kept sorted along one axis
// (the one the boxes are spread along most) from step to step, so a step costs little more than
// a pass over them when they move a little. The physics world once found its pairs this way; it
// stays here to be measured against the grid that replaced it.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/physics/Box2.h"

namespace kp {

class SweepAndPrune {
 public:
  // Calls onPair(a, b) once for every two slots whose boxes overlap (touching counts), among the
  // slots i with live[i] set. Boxes must not hold NaN.
  template <class F>
  void FindPairs(const std::vector<Box2>& boxes, const std::vector<uint8_t>& live, F&& onPair);

  int Axis() const { return axis_; }

 private:
  struct Item {
    float lo, hi, otherLo, otherHi;
    uint32_t slot;
  };
  void Refresh(const std::vector<Box2>& boxes, const std::vector<uint8_t>& live);

  std::vector<Item> items_;
  std::vector<uint8_t> listed_;  // by slot: in items_
  int axis_ = 1;                 // 0: x, 1: y
};

template <class F>
void SweepAndPrune::FindPairs(const std::vector<Box2>& boxes, const std::vector<uint8_t>& live,
                              F&& onPair) {
  Refresh(boxes, live);
  const size_t n = items_.size();
  const Item* it = items_.data();
  for (size_t i = 0; i < n; ++i) {
    const Item& a = it[i];
    for (size_t j = i + 1; j < n && it[j].lo <= a.hi; ++j) {
      const Item& b = it[j];
      if (b.otherLo <= a.otherHi && a.otherLo <= b.otherHi) onPair(a.slot, b.slot);
    }
  }
}

}  // namespace kp
