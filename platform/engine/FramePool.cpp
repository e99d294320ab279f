#include "platform/engine/FramePool.h"

#include <cstddef>
#include <new>

namespace kp {

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB

struct FreeBlock {
  FreeBlock* next;
};

// Blocks come from the heap in slabs, each as large as all the class's slabs before it (at least
// kFirstSlab blocks): a game that needs one block more than ever before seldom reaches the heap
// again for a long while.
constexpr std::size_t kFirstSlab = 16;

struct Slab {
  Slab* next;
};
// A slab's header is padded to a block's alignment.
constexpr std::size_t kSlabHeader = (sizeof(Slab) + alignof(std::max_align_t) - 1) /
                                    alignof(std::max_align_t) * alignof(std::max_align_t);

// The free blocks of each size class; a thread's blocks stay with it for its lifetime.
struct FreeLists {
  FreeBlock* heads[kClasses] = {};
  std::size_t blocks[kClasses] = {};  // made so far, by class
  Slab* slabs = nullptr;
  ~FreeLists() {
    while (slabs) {
      Slab* next = slabs->next;
      ::operator delete(slabs);
      slabs = next;
    }
  }
  // Puts a new slab of class `c` on its free list.
  void Grow(std::size_t c) {
    const std::size_t size = (c + 1) * kGrain;
    const std::size_t count = blocks[c] < kFirstSlab ? kFirstSlab : blocks[c];
    auto* slab = static_cast<Slab*>(::operator new(kSlabHeader + count * size));
    slab->next = slabs;
    slabs = slab;
    char* first = reinterpret_cast<char*>(slab) + kSlabHeader;
    for (std::size_t i = count; i-- > 0;) {
      auto* block = reinterpret_cast<FreeBlock*>(first + i * size);
      block->next = heads[c];
      heads[c] = block;
    }
    blocks[c] += count;
  }
};

thread_local FreeLists lists;

// The size class of a block of `size` bytes, or kClasses when it is too large to keep.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

}  // namespace

void* PoolAllocate(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (!lists.heads[c]) lists.Grow(c);
  FreeBlock* block = lists.heads[c];
  lists.heads[c] = block->next;
  return block;
}

void PoolFree(void* block, std::size_t size) noexcept {
  if (!block) return;
  std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(block);
    return;
  }
  auto* free = static_cast<FreeBlock*>(block);
  free->next = lists.heads[c];
  lists.heads[c] = free;
}

}  // namespace kp
