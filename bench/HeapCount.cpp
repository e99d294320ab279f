/*
 * Replaces the global operator new and delete with versions over malloc and free, the new forms
 * adding to one process-wide counter first. Callers read the counter before and after a stretch of
 * code and subtract, so allocations by other threads in between are included. A budget of stack
 * traces, shared by the threads, is spent one per counted allocation. RequireHeapCounting belongs
 * before measuring, as it proves that the replacement is linked in.
 */
#include "bench/HeapCount.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocs{0};
std::atomic<long> g_traceLeft{0};
thread_local bool t_tracing = false;  // the stack printer itself must not recurse

void Count() {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (g_traceLeft.load(std::memory_order_relaxed) <= 0 || t_tracing) return;
  // Several threads can pass the check above with one trace left; the old value returned here lets
  // just one of them print. With 1 left, the first gets 1 and prints, the next gets 0 and returns.
  if (g_traceLeft.fetch_sub(1, std::memory_order_relaxed) <= 0) return;
  t_tracing = true;
  void* frames[24];
  int n = backtrace(frames, 24);
  static const char kHeader[] = "---- heap allocation in a measured frame:\n";
  (void)!write(STDERR_FILENO, kHeader, sizeof kHeader - 1);
  // Writes straight to the descriptor, because backtrace_symbols would malloc its result.
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
  t_tracing = false;
}

void* Allocate(std::size_t n) {
  Count();
  // malloc(0) may return null, which would pass for a failure here, so an empty request takes one
  // byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t n, std::align_val_t a) {
  Count();
  std::size_t align = static_cast<std::size_t>(a);
  // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128. A
  // size of 0 takes one whole alignment unit.
  std::size_t size = (n + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, size ? size : align)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace bench {

long HeapAllocations() { return g_allocs.load(std::memory_order_relaxed); }

void RequireHeapCounting() {
  long before = HeapAllocations();
  // A direct call of the replaceable function: unlike a new-expression, it cannot be elided.
  void* p = ::operator new(64);
  long seen = HeapAllocations() - before;
  ::operator delete(p);
  if (seen != 1) {
    std::fprintf(stderr,
                 "kp_bench: the heap allocation counter saw %ld of 1 allocation made on purpose; "
                 "allocation figures would be wrong, stopping\n",
                 seen);
    std::abort();
  }
}

void TraceHeap(bool on, long limit) {
  if (on) {
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder now, not inside a traced allocation
  }
  g_traceLeft.store(on ? limit : 0, std::memory_order_relaxed);
}

}  // namespace bench
