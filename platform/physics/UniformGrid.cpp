/*
 * Sorts boxes into the cells of a uniform grid so that nearby ones can be found together. Build
 * picks a cell size from the live boxes, counts the entries per cell, turns the counts into
 * offsets and fills one flat array, moved boxes first. Boxes that cover too many cells go to a
 * separate list instead. SpanOf and CellOf depend on the origin and cell size left by the latest
 * Build.
 */
#include "platform/physics/UniformGrid.h"

#include <algorithm>
#include <cmath>

namespace kp {

namespace {
constexpr int kMaxCellsPerBox = 16;  // more than this and the box is kept aside

// Grows with room to spare, so that a field that breathes a little allocates nothing.
template <class V>
void Room(V& v, size_t n) {
  if (v.capacity() < n) v.reserve(2 * n);
}
}  // namespace

UniformGrid::Span UniformGrid::SpanOf(const Box2& b) const {
  auto at = [](float v, int n) { return std::clamp(static_cast<int>(v), 0, n - 1); };
  return {at((b.minX - originX_) * inv_, cols_), at((b.minY - originY_) * inv_, rows_),
          at((b.maxX - originX_) * inv_, cols_), at((b.maxY - originY_) * inv_, rows_)};
}

// Clamps as SpanOf does, so a point outside the grid maps to an edge cell, and a point within a
// box falls in a cell of that box's span.
int UniformGrid::CellOf(float x, float y) const {
  int cx = std::clamp(static_cast<int>((x - originX_) * inv_), 0, cols_ - 1);
  int cy = std::clamp(static_cast<int>((y - originY_) * inv_), 0, rows_ - 1);
  return cy * cols_ + cx;
}

// The three vectors are indexed by slot; boxes and moved must be at least as long as live.
void UniformGrid::Build(const std::vector<Box2>& boxes, const std::vector<uint8_t>& live,
                        const std::vector<uint8_t>& moved) {
  liveSlots_.clear();
  movedSlots_.clear();
  bigSlots_.clear();
  items_.clear();
  Room(liveSlots_, boxes.size());
  Room(movedSlots_, boxes.size());
  Room(bigSlots_, boxes.size());
  Room(spans_, boxes.size());
  if (spans_.size() < boxes.size()) spans_.resize(boxes.size());

  // The cells: as wide as the boxes are on average, over the boxes' extent, at most a few per box.
  Box2 all{1e30f, 1e30f, -1e30f, -1e30f};
  double extent = 0;
  for (uint32_t s = 0; s < live.size(); ++s) {
    if (!live[s]) continue;
    const Box2& b = boxes[s];
    all.minX = std::min(all.minX, b.minX), all.minY = std::min(all.minY, b.minY);
    all.maxX = std::max(all.maxX, b.maxX), all.maxY = std::max(all.maxY, b.maxY);
    extent += std::max(b.maxX - b.minX, b.maxY - b.minY);
    liveSlots_.push_back(s);
  }
  cols_ = rows_ = 1;
  // With a single empty cell the clamps send every lookup to cell 0, whatever origin and scale
  // remain from before.
  if (liveSlots_.empty()) {
    start_.assign(2, 0);
    movedN_.assign(1, 0);
    return;
  }
  const double n = static_cast<double>(liveSlots_.size());
  double w = std::max(static_cast<double>(all.maxX) - all.minX, 1e-6);
  double h = std::max(static_cast<double>(all.maxY) - all.minY, 1e-6);
  double cell = std::max(1.5 * extent / n, 1e-4);
  const double maxCells = 4 * n + 64;
  // Widely scattered boxes would need too many cells. For 100 boxes of side 1 over 300 by 300,
  // cell 1.5 would give about 40,000 against a limit of 464; it grows to 14.1, then 21.1, for 15
  // by 15 cells.
  if ((w / cell + 1) * (h / cell + 1) > maxCells)
    cell = std::max(cell, std::sqrt(w * h / maxCells) * 1.01 + 1e-6);
  while ((w / cell + 1) * (h / cell + 1) > maxCells) cell *= 1.5;
  cell_ = static_cast<float>(cell);
  inv_ = static_cast<float>(1.0 / cell);
  originX_ = all.minX, originY_ = all.minY;
  cols_ = static_cast<int>(w / cell) + 1;
  rows_ = static_cast<int>(h / cell) + 1;
  const size_t cells = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);

  // Count, then bin: moved boxes first in each cell, so that pairs of two resting ones are skipped
  // without being looked at.
  Room(start_, cells + 1);
  Room(movedN_, cells);
  Room(fill_, cells);
  start_.assign(cells + 1, 0);
  movedN_.assign(cells, 0);
  size_t total = 0;
  size_t kept = 0;
  for (uint32_t s : liveSlots_) {
    Span sp = SpanOf(boxes[s]);
    spans_[s] = sp;
    int count = (sp.x1 - sp.x0 + 1) * (sp.y1 - sp.y0 + 1);
    if (count > kMaxCellsPerBox) {
      bigSlots_.push_back(s);
      continue;
    }
    // Compacts the list while it is being read, which works because kept never passes the read
    // position. Big boxes drop out of liveSlots_ here.
    liveSlots_[kept++] = s;
    if (moved[s]) movedSlots_.push_back(s);
    for (int y = sp.y0; y <= sp.y1; ++y)
      for (int x = sp.x0; x <= sp.x1; ++x) {
        size_t c = static_cast<size_t>(y * cols_ + x);
        // Counted one place ahead so that the running sum yields each cell's first index: counts
        // 2, 0, 3 become 0, 2, 2, 5.
        ++start_[c + 1];
        if (moved[s]) ++movedN_[c];
      }
    total += static_cast<size_t>(count);
  }
  liveSlots_.resize(kept);
  for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
  // Write positions that advance during filling, while start_ keeps the cell boundaries.
  fill_.assign(start_.begin(), start_.end() - 1);
  Room(items_, total);
  items_.resize(total);
  auto put = [&](uint32_t s) {
    const Span& sp = spans_[s];
    for (int y = sp.y0; y <= sp.y1; ++y)
      for (int x = sp.x0; x <= sp.x1; ++x)
        items_[fill_[static_cast<size_t>(y * cols_ + x)]++] = {boxes[s], s};
  };
  // Moved boxes must go in first: the first movedN_[c] entries of cell c are then exactly the
  // moved ones.
  for (uint32_t s : movedSlots_) put(s);
  for (uint32_t s : liveSlots_)
    if (!moved[s]) put(s);
}

}  // namespace kp
