#include "geometry/mesh_class.h"

#include "geometry/array_buffer.h"

#include <algorithm>
#include <new>
#include <vector>

std::vector<unsigned long long> MeshClass::polygonEdges(bool allMaterials, int material) const
{
    const auto take = [&](int n, int c) { return allMaterials || (materials && materials[n][c] == material); };
    long long total = 0;
    for (int n = KIND_TRIANGLE; n <= KIND_MAX_POLYGON; ++n)
        for (int c = 0; c < cellCount[n]; ++c)
            if (take(n, c)) total += n;
    std::vector<unsigned long long> edges;
    edges.reserve(static_cast<size_t>(total));
    for (int n = KIND_TRIANGLE; n <= KIND_MAX_POLYGON; ++n) {
        for (int c = 0; c < cellCount[n]; ++c) {
            if (!take(n, c)) continue;
            const int* corners = cells[n] + static_cast<long long>(c) * n;
            for (int k = 0; k < n; ++k) edges.push_back(edgeKey(corners[k], corners[k + 1 < n ? k + 1 : 0]));
        }
    }
    return edges;
}

int MeshClass::storeBorderEdges(std::vector<unsigned long long>& edges, int* nBorderVertices, bool countOnly)
{
    std::sort(edges.begin(), edges.end());
    // Keep, in place, the edges that occur exactly once.
    size_t border = 0;
    for (size_t i = 0; i < edges.size();) {
        size_t end = i + 1;
        while (end < edges.size() && edges[end] == edges[i]) ++end;
        if (end - i == 1) edges[border++] = edges[i];
        i = end;
    }
    if (countOnly) {
        std::vector<int> ends;
        ends.reserve(2 * border);
        for (size_t e = 0; e < border; ++e) {
            ends.push_back(static_cast<int>(edges[e] >> 32));
            ends.push_back(static_cast<int>(edges[e] & 0xffffffffu));
        }
        std::sort(ends.begin(), ends.end());
        *nBorderVertices = static_cast<int>(std::unique(ends.begin(), ends.end()) - ends.begin());
        return static_cast<int>(border);
    }
    if (border > 0) {
        borderEdges = allocArray<int>(checkedSize(2 * static_cast<long long>(border)));
        for (size_t e = 0; e < border; ++e) {
            borderEdges[2 * e] = static_cast<int>(edges[e] >> 32);
            borderEdges[2 * e + 1] = static_cast<int>(edges[e] & 0xffffffffu);
        }
        nBorderEdges = static_cast<int>(2 * border);
    }
    return static_cast<int>(border);
}

int MeshClass::constructBorderEdges(int* nBorderVertices, bool countOnly)
{
    releaseArray(borderEdges);
    nBorderEdges = 0;
    try {
        std::vector<unsigned long long> edges = polygonEdges(true, 0);
        if (edges.empty()) {
            *nBorderVertices = 0;
            return 0;
        }
        return storeBorderEdges(edges, nBorderVertices, countOnly);
    } catch (errors) {
    } catch (const std::bad_alloc&) {
    }
    return 0;  // out of memory: no border edges shown
}

int MeshClass::constructBorderEdgesOfMaterial(int material)
{
    releaseArray(borderEdges);
    nBorderEdges = 0;
    if (!materials) return 0;
    try {
        std::vector<unsigned long long> edges = polygonEdges(false, material);
        int vertices = 0;
        return storeBorderEdges(edges, &vertices, false);
    } catch (errors) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
