#pragma once
// Heap accounting for the benchmarks: the bytes the program's operator new has in use,
// and their peak since a meter was started.

long long heapBytesInUse();
long long heapBytesPeak();
void resetHeapPeak(long long bytes);

inline double megabytes(long long bytes) { return bytes / (1024.0 * 1024.0); }

// Peak heap above what was in use when the measurement started.
struct PeakMeter {
    long long base = heapBytesInUse();
    PeakMeter() { resetHeapPeak(base); }
    long long extra() const { return heapBytesPeak() - base; }
};
