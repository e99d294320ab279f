#pragma once
// The profile the Woods flight benchmarks fly with: every gun at level 10, a fresh run at
// stage 1, the store in memory.

namespace bench {

void SaveWoodsLevel10Profile();

}  // namespace bench
