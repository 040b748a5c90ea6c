#pragma once
// Counts every heap allocation the benchmark makes, by replacing the global operator new.
// Include it in exactly one file of a benchmark executable, and read Allocations() around the
// work to measure.

#include <atomic>
#include <cstdlib>
#include <new>

namespace Velto::Bench {

inline std::atomic<long long> allocationCount { 0 };

inline long long Allocations() { return allocationCount.load(std::memory_order_relaxed); }

} // namespace Velto::Bench

// g++ pairs the replaced operators below with the library's own and warns that free() meets a
// pointer from operator new; here both sides are ours and malloc-based.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    Velto::Bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
