#pragma once
// Function tables of a zone as readers grow them, and values turned into integers.
#include "geometry/array_buffer.h"

#include <cmath>

// Grows a table of `count` function arrays (and its flags, when given, with 0 for the new
// ones) by `added` zero-filled arrays of n values. The count grows before the arrays are
// allocated, so that a zone holding the table releases whatever a failure leaves.
inline void growFunctions(double**& table, unsigned char** flags, int& count, int added, long long n)
{
    double** grown = allocArray<double*>(static_cast<long long>(count) + added);
    for (int f = 0; f < count; ++f) grown[f] = table[f];
    delete[] table;
    table = grown;
    if (flags) {
        unsigned char* grownFlags = allocArray<unsigned char>(static_cast<long long>(count) + added);
        for (int f = 0; f < count; ++f) grownFlags[f] = (*flags)[f];
        delete[] *flags;
        *flags = grownFlags;
    }
    const int old = count;
    count += added;
    for (int f = old; f < count; ++f) table[f] = allocArray<double>(n);
}

// Releases the last `removed` arrays of the table; the table keeps its room.
inline void withdrawFunctions(double** table, int& count, int removed)
{
    for (int f = count - removed; f < count; ++f) releaseArray(table[f]);
    count -= removed;
}

// The value cut toward zero; a value with no 32-bit integer (NaN, infinite, too large) is 0.
inline int truncatedOrZero(double value)
{
    const double cut = std::trunc(value);
    return cut >= -2147483648.0 && cut <= 2147483647.0 ? static_cast<int>(cut) : 0;
}
