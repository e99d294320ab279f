#pragma once
// Counts every operator new of the benchmark binary, so that frame benchmarks can report the
// heap allocations a frame makes. (SDL and other C libraries allocate with malloc: not counted.)

namespace bench {

// Allocations so far, on every thread.
long HeapAllocations();

// Makes one allocation on purpose and aborts the benchmarks with a message if the count does
// not see it: a figure of 0 allocations must never come from a hook that is not in place.
void RequireHeapCounting();

// While on, each counted allocation prints its call stack on stderr (at most `limit` of them),
// to find where a frame allocates. Set from KP_BENCH_HEAP_TRACE=N by the frame benchmarks.
void TraceHeap(bool on, long limit = 0);

}  // namespace bench
