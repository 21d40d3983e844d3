#pragma once
// Selection tables and face sets for the selection, selected-surface and derived-zone
// tests, over the zones of support/mesh_blocks.h.
#include "support/mesh_blocks.h"

#include <algorithm>
#include <set>
#include <vector>

// Vertex (i, j, k) of a block made by makeCubeBlock(zone, n, m, p, ...).
inline int blockVertex(int n, int m, int i, int j, int k) { return i + (n + 1) * (j + (m + 1) * k); }

// A per-kind byte table (selection or filter) with the given flags for one kind.
inline void setFlags(unsigned char**& table, int kind, const std::vector<unsigned char>& flags)
{
    if (!table) table = allocArray<unsigned char*>(KIND_COUNT);
    releaseArray(table[kind]);
    table[kind] = copyArray(flags.data(), static_cast<long long>(flags.size()));
}

inline void releaseFlags(unsigned char**& table)
{
    if (!table) return;
    for (int t = 0; t < KIND_COUNT; ++t) releaseArray(table[t]);
    releaseArray(table);
}

inline std::vector<unsigned char> flagsOf(const MeshClass& zone, int kind)
{
    if (!zone.selectFlags || !zone.selectFlags[kind]) return std::vector<unsigned char>(zone.cellCount[kind], 0);
    return std::vector<unsigned char>(zone.selectFlags[kind], zone.selectFlags[kind] + zone.cellCount[kind]);
}

// Sorted vertex sets of count polygons of n vertices, stride integers apart.
inline std::multiset<std::vector<int>> vertexSets(const int* polygons, int count, int n, int stride)
{
    std::multiset<std::vector<int>> sets;
    for (int p = 0; p < count; ++p) {
        std::vector<int> v(polygons + p * stride, polygons + p * stride + n);
        std::sort(v.begin(), v.end());
        sets.insert(v);
    }
    return sets;
}
