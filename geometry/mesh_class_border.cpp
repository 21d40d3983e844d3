/*
 * Polygon sides are collected as vertex pairs, grouped by their smaller vertex, and the pairs that
 * occur once form the border. Both public entry points feed one builder, which either stores the
 * pairs or only counts them and their vertices.
 */
#include "geometry/mesh_class.h"

#include "geometry/array_buffer.h"
#include "geometry/edge_buckets.h"

#include <algorithm>
#include <new>
#include <vector>

int MeshClass::buildBorderEdges(bool allMaterials, int material, int* nBorderVertices, bool countOnly)
{
    // Dropped before any work, so a failure, an empty result or a countOnly call leaves no old
    // list behind.
    releaseArray(borderEdges);
    nBorderEdges = 0;
    const auto take = [&](int n, int c) { return allMaterials || materials[n][c] == material; };
    try {
        long long total = 0;
        for (int n = KIND_TRIANGLE; n <= KIND_MAX_POLYGON; ++n)
            for (int c = 0; c < cellCount[n]; ++c)
                if (take(n, c)) total += n;
        if (total == 0) {
            if (allMaterials) *nBorderVertices = 0;
            return 0;
        }
        // Each polygon side could be a border edge with two ends, so checking this worst case
        // covers the int casts below.
        checkedSize(2 * total);
        VertexBuckets<int> edges;
        edges.build(nVertices, [&](auto add) {
            for (int n = KIND_TRIANGLE; n <= KIND_MAX_POLYGON; ++n) {
                for (int c = 0; c < cellCount[n]; ++c) {
                    if (!take(n, c)) continue;
                    const int* corners = cells[n] + static_cast<long long>(c) * n;
                    for (int k = 0; k < n; ++k) {
                        const int a = corners[k];
                        const int b = corners[k + 1 < n ? k + 1 : 0];
                        // Neighbours may run along an edge in opposite directions; ordering the
                        // ends makes 5-2 and 2-5 the same key.
                        add(std::min(a, b), std::max(a, b));
                    }
                }
            }
        });
        // A border edge occurs exactly once; visit them in (smaller, larger) order.
        const auto forEachBorderEdge = [&](auto visit) {
            for (int v = 0; v < nVertices; ++v) {
                const unsigned int end = edges.start[v + 1];
                for (unsigned int i = edges.start[v]; i < end;) {
                    unsigned int run = i + 1;
                    while (run < end && edges.keys[run] == edges.keys[i]) ++run;
                    // With keys 4, 4, 7 under vertex 1, the run of two is skipped and (1, 7) is
                    // visited.
                    if (run - i == 1) visit(v, edges.keys[i]);
                    i = run;
                }
            }
        };
        long long border = 0;
        forEachBorderEdge([&](int, int) { ++border; });
        if (countOnly) {
            // Flags rather than a sum, because border edges share vertices.
            std::vector<unsigned char> onBorder(static_cast<size_t>(nVertices), 0);
            forEachBorderEdge([&](int a, int b) { onBorder[a] = onBorder[b] = 1; });
            *nBorderVertices = static_cast<int>(std::count(onBorder.begin(), onBorder.end(), 1));
            return static_cast<int>(border);
        }
        if (border > 0) {
            borderEdges = allocArray<int>(2 * border);
            int* out = borderEdges;
            forEachBorderEdge([&](int a, int b) {
                *out++ = a;
                *out++ = b;
            });
            // Counts stored ints, twice the returned number: 4 edges give 8.
            nBorderEdges = static_cast<int>(2 * border);
        }
        return static_cast<int>(border);
    } catch (errors) {
    } catch (const std::bad_alloc&) {
    }
    return 0;  // out of memory: no border edges shown
}

int MeshClass::constructBorderEdges(int* nBorderVertices, bool countOnly)
{
    return buildBorderEdges(true, 0, nBorderVertices, countOnly);
}

int MeshClass::constructBorderEdgesOfMaterial(int material)
{
    // The material test reads this table, so it must exist before the builder runs.
    if (!materials) {
        releaseArray(borderEdges);
        nBorderEdges = 0;
        return 0;
    }
    int vertices = 0;
    return buildBorderEdges(false, material, &vertices, false);
}
