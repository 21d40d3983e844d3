#pragma once
// Per-kind tables of a mesh zone (materials, selection flags) made by the model.
#include "geometry/array_buffer.h"
#include "geometry/zone_vocabulary.h"

// A table of KIND_COUNT entries with a zero-filled array for each kind from firstKind on
// that has cells; throws ERR_NO_MEMORY, leaving nothing behind.
template <typename T>
T** zeroKindTable(const int* cellCount, int firstKind)
{
    T** table = allocArray<T*>(KIND_COUNT);
    try {
        for (int kind = firstKind; kind < KIND_COUNT; ++kind)
            if (cellCount[kind] > 0) table[kind] = allocArray<T>(cellCount[kind]);
    } catch (...) {
        for (int kind = 0; kind < KIND_COUNT; ++kind) releaseArray(table[kind]);
        releaseArray(table);
        throw;
    }
    return table;
}
