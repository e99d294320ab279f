#pragma once
// Heap allocations made through operator new by this binary so far (counted in engine_bench.cpp).

long AllocationCount();
