#pragma once
// The profiles the Woods benchmarks fly with, each a fresh run at stage 1 with the store in
// memory.

namespace bench {

// Every gun at level 10, the other levels and the purse at 0.
void SaveWoodsLevel10Profile();

// The three guns at `gunLevel`, every other level at 10 (the plane lives through the fight and
// all four super weapons are unlocked), five charges of each super weapon and stars to spare.
void SaveFightProfile(int gunLevel);

}  // namespace bench
