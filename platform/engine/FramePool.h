#pragma once
// Recycled blocks for the engine's short-lived, frequently made objects (routine frames and
// their shared state), so that starting a routine in a steady frame does not reach the heap once
// the game has warmed up. Blocks are kept per thread in size classes of 64 bytes up to 4 KiB; a
// larger block goes to the heap as usual. Blocks come in growing slabs; freed blocks are kept
// for reuse, and the slabs go back to the heap when the thread ends.

#include <cstddef>

namespace kp {

void* PoolAllocate(std::size_t size);
void PoolFree(void* block, std::size_t size) noexcept;

// An allocator on the pool, for std::allocate_shared.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { PoolFree(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

}  // namespace kp
