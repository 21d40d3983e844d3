#pragma once
// Keys grouped by a vertex number with a counting sort; each group is then sorted on its
// own. Mesh vertices own few keys each, so this orders edge and face keys like the
// comparators do in about linear time, without a second copy of the keys.
#include <algorithm>
#include <vector>

template <typename Key>
struct VertexBuckets {
    std::vector<unsigned int> start;  // bucket v holds keys[start[v] .. start[v + 1] - 1]
    std::vector<Key> keys;

    // forEach(add) must call add(vertex, key) for the same keys each time: once to count,
    // once to place. The caller bounds the total by the 32-bit counts it stores it in.
    template <typename ForEach>
    void build(int nVertices, ForEach forEach)
    {
        start.assign(static_cast<size_t>(nVertices) + 1, 0);
        forEach([&](int vertex, const Key&) { ++start[static_cast<size_t>(vertex) + 1]; });
        for (int v = 0; v < nVertices; ++v) start[v + 1] += start[v];
        keys.resize(start[nVertices]);
        // Placing advances start[v] to the end of bucket v; shifting restores the starts.
        forEach([&](int vertex, const Key& key) { keys[start[vertex]++] = key; });
        for (int v = nVertices; v > 0; --v) start[v] = start[v - 1];
        start[0] = 0;
        for (int v = 0; v < nVertices; ++v) std::sort(keys.begin() + start[v], keys.begin() + start[v + 1]);
    }
};
