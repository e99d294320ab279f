#pragma once
// Finds the overlapping boxes among many, some of which moved since the last search: the boxes
// are binned into square cells about as wide as a typical box, rebuilt on every search, so a
// search costs a pass over the boxes plus a look at each moved box's neighbours in its cells.
// Pairs of two boxes that both stayed where they were are not reported: the caller keeps what it
// knew about them. A box spanning many cells is kept aside and compared with the others
// directly.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/Box2.h"

namespace kp {

class UniformGrid {
 public:
  // Calls onPair(a, b) once for every two slots among those with live[i] set whose boxes overlap
  // (touching counts) and of which at least one has moved[i] set. Boxes must not hold NaN.
  template <class F>
  void FindPairs(const std::vector<Box2>& boxes, const std::vector<uint8_t>& live,
                 const std::vector<uint8_t>& moved, F&& onPair);

  float CellSize() const { return cell_; }

 private:
  struct Item {
    Box2 box;
    uint32_t slot;
  };
  struct Span {
    int x0, y0, x1, y1;
  };
  void Build(const std::vector<Box2>& boxes, const std::vector<uint8_t>& live,
             const std::vector<uint8_t>& moved);
  Span SpanOf(const Box2& b) const;
  int CellOf(float x, float y) const;

  float cell_ = 1, inv_ = 1, originX_ = 0, originY_ = 0;
  int cols_ = 0, rows_ = 0;
  std::vector<uint32_t> liveSlots_;   // live slots kept in cells
  std::vector<uint32_t> movedSlots_;  // the moved ones among them
  std::vector<Span> spans_;           // by slot
  std::vector<uint32_t> bigSlots_;
  std::vector<uint32_t> start_;   // by cell, one more: first item
  std::vector<uint32_t> movedN_;  // by cell: moved items, at the front of the cell
  std::vector<uint32_t> fill_;    // by cell: scratch of the binning
  std::vector<Item> items_;
};

template <class F>
void UniformGrid::FindPairs(const std::vector<Box2>& boxes, const std::vector<uint8_t>& live,
                            const std::vector<uint8_t>& moved, F&& onPair) {
  Build(boxes, live, moved);
  const Item* it = items_.data();
  const int cells = cols_ * rows_;
  for (int c = 0; c < cells; ++c) {
    const uint32_t s = start_[static_cast<size_t>(c)], e = start_[static_cast<size_t>(c) + 1];
    const uint32_t m = s + movedN_[static_cast<size_t>(c)];
    for (uint32_t i = s; i < m; ++i) {
      const Box2& a = it[i].box;
      for (uint32_t j = i + 1; j < e; ++j) {
        const Box2& b = it[j].box;
        if (!a.Overlaps(b)) continue;
        // Told only in the cell that holds the lower left corner of the overlap.
        if (CellOf(a.minX > b.minX ? a.minX : b.minX, a.minY > b.minY ? a.minY : b.minY) != c)
          continue;
        onPair(it[i].slot, it[j].slot);
      }
    }
  }
  for (size_t k = 0; k < bigSlots_.size(); ++k) {
    const uint32_t a = bigSlots_[k];
    const Box2& ba = boxes[a];
    for (size_t k2 = k + 1; k2 < bigSlots_.size(); ++k2) {
      const uint32_t b = bigSlots_[k2];
      if ((moved[a] || moved[b]) && ba.Overlaps(boxes[b])) onPair(a, b);
    }
    for (uint32_t b : moved[a] ? liveSlots_ : movedSlots_)
      if (ba.Overlaps(boxes[b])) onPair(a, b);
  }
}

}  // namespace kp
