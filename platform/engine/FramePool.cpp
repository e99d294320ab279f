#include "platform/engine/FramePool.h"

#include <new>

namespace kp {

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB

struct FreeBlock {
  FreeBlock* next;
};

// The free blocks of each size class; a thread's blocks stay with it for its lifetime.
struct FreeLists {
  FreeBlock* heads[kClasses] = {};
  ~FreeLists() {
    for (FreeBlock*& head : heads)
      while (head) {
        FreeBlock* next = head->next;
        ::operator delete(head);
        head = next;
      }
  }
};

thread_local FreeLists lists;

// The size class of a block of `size` bytes, or kClasses when it is too large to keep.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

}  // namespace

void* PoolAllocate(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeBlock* block = lists.heads[c]) {
    lists.heads[c] = block->next;
    return block;
  }
  return ::operator new((c + 1) * kGrain);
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
