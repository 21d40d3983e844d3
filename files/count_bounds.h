#pragma once
// Bounds on counts read from a file, checked before anything is allocated from them.
#include "geometry/zone_vocabulary.h"

#include <climits>

// Whether the rest of a file can hold `count` items of at least `minBytes` bytes each.
inline bool fitsInFile(long long count, int minBytes, long long bytesRemaining)
{
    return count <= bytesRemaining / minBytes;
}

// A file that announces `count` items of at least `minBytes` bytes each must still hold
// them; otherwise it ends before its data (ERR_UNEXPECTED_END).
inline void requireBytesFor(long long count, int minBytes, long long bytesRemaining)
{
    if (count < 0) return;
    if (!fitsInFile(count, minBytes, bytesRemaining)) throw ERR_UNEXPECTED_END;
}

// The same for items of a text file: each item's last byte is its separator, and the last
// item of a file that ends without a line end has none.
inline bool fitsInText(long long count, int minBytes, long long bytesRemaining)
{
    return fitsInFile(count, minBytes, bytesRemaining + 1);
}
inline void requireTextFor(long long count, int minBytes, long long bytesRemaining)
{
    requireBytesFor(count, minBytes, bytesRemaining + 1);
}

// Zone arrays are indexed by 32-bit ints: a larger total cannot be held (ERR_NO_MEMORY).
inline int requireIndexRange(long long total)
{
    if (total < 0 || total > INT_MAX) throw ERR_NO_MEMORY;
    return static_cast<int>(total);
}
