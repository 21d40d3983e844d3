/*
 * Replaces the global operator new and delete, so C++ allocations feed two atomic counters while
 * direct malloc calls go uncounted. countedAlloc adds the requested size and raises the peak;
 * countedFree reads that size back and subtracts it. A measurement resets the peak first and reads
 * it afterwards.
 */
#include "heap_meter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// Every allocation carries its size in front so that the bytes in use, and their peak
// since the last reset, can be reported.
namespace {
std::atomic<long long> heapInUse{0};
std::atomic<long long> heapPeak{0};
// A full alignment unit, so the address after the header stays aligned as malloc's was.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* countedAlloc(std::size_t n)
{
    void* block = std::malloc(n + kHeader);
    if (!block) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = n;
    const long long now = heapInUse += static_cast<long long>(n);
    long long peak = heapPeak.load();
    // A failed exchange reloads peak, so the loop ends once another thread has stored a higher
    // one.
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + kHeader;
}

void countedFree(void* p)
{
    if (!p) return;
    void* block = static_cast<char*>(p) - kHeader;
    heapInUse -= static_cast<long long>(*static_cast<std::size_t*>(block));
    std::free(block);
}
}  // namespace

long long heapBytesInUse() { return heapInUse.load(); }
long long heapBytesPeak() { return heapPeak.load(); }
void resetHeapPeak(long long bytes) { heapPeak = bytes; }

void* operator new(std::size_t n) { return countedAlloc(n); }
void* operator new[](std::size_t n) { return countedAlloc(n); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }
