#pragma once
// Arrays whose size a file derives from its counts without holding their data (generated
// grid coordinates, zero-filled functions) are bounded by memory instead of by the file.
#include "geometry/zone_vocabulary.h"

// What the preparation allocates for each vertex of a zone drawn with all its points: the
// coordinates and the index of its view point.
constexpr long long kViewPointBytes = 3 * sizeof(double) + sizeof(int);

// Half of the machine's physical memory, in bytes.
long long halfPhysicalMemory();

// What such arrays may take: half of the physical memory unless lowered (the fuzz targets
// and tests lower it to keep their runs small).
long long& derivedArrayBudget();

// A reader about to allocate such arrays for `count` items of `bytesEach` bytes gives
// ERR_NO_MEMORY at once when they do not fit in the budget.
inline void requireMemoryFor(long long count, long long bytesEach)
{
    if (count < 0 || count > derivedArrayBudget() / bytesEach) throw ERR_NO_MEMORY;
}
