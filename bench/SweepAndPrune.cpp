#include "bench/SweepAndPrune.h"

namespace kp {

void SweepAndPrune::Refresh(const std::vector<Box2>& boxes, const std::vector<uint8_t>& live) {
  if (listed_.size() < live.size()) listed_.resize(live.size(), 0);
  // Keep the order of the last step for the slots still in use, then add the new ones.
  size_t kept = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    uint32_t s = items_[i].slot;
    if (s < live.size() && live[s])
      items_[kept++] = items_[i];
    else
      listed_[s] = 0;
  }
  items_.resize(kept);
  size_t added = 0;
  for (uint32_t s = 0; s < live.size(); ++s)
    if (live[s] && !listed_[s]) {
      listed_[s] = 1;
      items_.push_back({0, 0, 0, 0, s});
      ++added;
    }

  // Sweep along the axis the box centres are spread along most; switch only on a clear margin.
  double sum[2] = {0, 0}, sq[2] = {0, 0};
  for (const Item& item : items_) {
    const Box2& b = boxes[item.slot];
    double cx = 0.5 * (b.minX + b.maxX), cy = 0.5 * (b.minY + b.maxY);
    sum[0] += cx, sum[1] += cy, sq[0] += cx * cx, sq[1] += cy * cy;
  }
  bool resort = added > 16;
  if (!items_.empty()) {
    double n = static_cast<double>(items_.size());
    double var[2] = {sq[0] / n - (sum[0] / n) * (sum[0] / n),
                     sq[1] / n - (sum[1] / n) * (sum[1] / n)};
    int other = 1 - axis_;
    if (var[other] > 1.5 * var[axis_]) {
      axis_ = other;
      resort = true;
    }
  }
  for (Item& item : items_) {
    const Box2& b = boxes[item.slot];
    if (axis_ == 0)
      item.lo = b.minX, item.hi = b.maxX, item.otherLo = b.minY, item.otherHi = b.maxY;
    else
      item.lo = b.minY, item.hi = b.maxY, item.otherLo = b.minX, item.otherHi = b.maxX;
  }
  auto less = [](const Item& a, const Item& b) {
    return a.lo < b.lo || (a.lo == b.lo && a.slot < b.slot);
  };
  if (resort) {
    std::sort(items_.begin(), items_.end(), less);
    return;
  }
  // Nearly sorted already: insertion sort.
  for (size_t i = 1; i < items_.size(); ++i) {
    Item v = items_[i];
    size_t j = i;
    while (j > 0 && less(v, items_[j - 1])) {
      items_[j] = items_[j - 1];
      --j;
    }
    items_[j] = v;
  }
}

}  // namespace kp
