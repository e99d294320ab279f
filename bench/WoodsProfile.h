#pragma once
// The profiles the Woods benchmarks fly with, each a fresh run at stage 1 with the store in
// memory.

namespace bench {

// Every gun at level 10, the other levels and the purse at 0.
void SaveWoodsLevel10Profile();

// Every one of the twelve levels at `level` (the guns, health, armor, the power-ups and the four
// super weapons), five charges of each super weapon and stars to spare.
void SaveFightProfile(int level);

}  // namespace bench
