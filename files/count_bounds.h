#pragma once
// Bounds on counts read from a file, checked before anything is allocated from them.
#include "geometry/zone_vocabulary.h"

#include <climits>

// A file that announces `count` items of at least `minBytes` bytes each must still hold
// them; otherwise it ends before its data (ERR_UNEXPECTED_END).
inline void requireBytesFor(long long count, int minBytes, long long bytesRemaining)
{
    if (count < 0) return;
    if (count > bytesRemaining / minBytes) throw ERR_UNEXPECTED_END;
}

// Zone arrays are indexed by 32-bit ints: a larger total cannot be held (ERR_NO_MEMORY).
inline int requireIndexRange(long long total)
{
    if (total < 0 || total > INT_MAX) throw ERR_NO_MEMORY;
    return static_cast<int>(total);
}
