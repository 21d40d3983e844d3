/*
 * Builds small meshes by hand and checks which edges the MeshClass border builders report. An edge
 * counts as border when exactly one polygon cell uses it, whichever way round its ends are listed;
 * tetrahedra and segments contribute none. The boolean argument selects a count-only pass that
 * leaves no edge list, so the table runs both passes on the same zone and compares them.
 */
#include "geometry/mesh_class.h"
#include "support/mesh_blocks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {
std::vector<std::pair<int, int>> borderPairs(const MeshClass& z)
{
    std::vector<std::pair<int, int>> pairs;
    // nBorderEdges counts array entries, two per edge, while the construct methods return the
    // number of edges. With a null list the count is 0, so the pointer is never read.
    for (int i = 0; i + 1 < z.nBorderEdges; i += 2) pairs.emplace_back(z.borderEdges[i], z.borderEdges[i + 1]);
    return pairs;
}

// All vertices sit at the origin, because these results depend on indices alone.
void points(MeshClass& z, int n) { setVertices(z, std::vector<double>(3 * n, 0.0)); }
}  // namespace

TEST(MeshBorderEdges, Table)
{
    struct Case {
        std::string name;
        std::function<void(MeshClass&)> build;
        std::vector<std::pair<int, int>> edges;
        int borderVertices;
    };
    // For the pentagon and quadrilateral, 5 + 4 sides minus the two uses of edge (0, 1) leave 7.
    // An edge with three users is dropped just like one with two.
    const Case cases[] = {
        {"one triangle", [](MeshClass& z) { points(z, 3); setCells(z, KIND_TRIANGLE, {2, 0, 1}); },
         {{0, 1}, {0, 2}, {1, 2}}, 3},
        {"split quadrilateral", [](MeshClass& z) { points(z, 4); setCells(z, KIND_TRIANGLE, {0, 1, 2, 0, 2, 3}); },
         {{0, 1}, {0, 3}, {1, 2}, {2, 3}}, 4},
        {"closed tetrahedron surface",
         [](MeshClass& z) { points(z, 4); setCells(z, KIND_TRIANGLE, {1, 2, 3, 0, 2, 1, 0, 1, 3, 0, 3, 2}); }, {}, 0},
        {"(7, 3) and (3, 7) are one edge",
         [](MeshClass& z) { points(z, 9); setCells(z, KIND_TRIANGLE, {7, 3, 0, 3, 7, 8}); },
         {{0, 3}, {0, 7}, {3, 8}, {7, 8}}, 4},
        {"edge of three triangles",
         [](MeshClass& z) { points(z, 5); setCells(z, KIND_TRIANGLE, {0, 1, 2, 1, 0, 3, 0, 1, 4}); },
         {{0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}}, 5},
        {"tetrahedra only", [](MeshClass& z) { points(z, 4); setCells(z, KIND_TETRAHEDRON, {0, 1, 2, 3}); }, {}, 0},
        {"segments only", [](MeshClass& z) { points(z, 3); setCells(z, KIND_LINE, {0, 1, 1, 2}); }, {}, 0},
        {"pentagon and quadrilateral",
         [](MeshClass& z) {
             points(z, 7);
             setCells(z, 5, {0, 1, 2, 3, 4});
             setCells(z, KIND_QUAD, {1, 0, 5, 6});
         },
         {{0, 4}, {0, 5}, {1, 2}, {1, 6}, {2, 3}, {3, 4}, {5, 6}}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshClass z;
        c.build(z);
        int vertices = -1;
        EXPECT_EQ(z.constructBorderEdges(&vertices, false), static_cast<int>(c.edges.size()));
        EXPECT_EQ(borderPairs(z), c.edges);
        // Reset so that the vertex count must come from the second call, which also has to discard
        // the list built by the first.
        vertices = -1;
        EXPECT_EQ(z.constructBorderEdges(&vertices, true), static_cast<int>(c.edges.size()));
        EXPECT_EQ(vertices, c.borderVertices);
        EXPECT_EQ(z.borderEdges, nullptr);
        EXPECT_EQ(z.nBorderEdges, 0);
    }
}

TEST(MeshBorderEdges, OpenGridOfQuadrilaterals)
{
    const int n = 5, m = 3;
    MeshClass z;
    points(z, (n + 1) * (m + 1));
    std::vector<int> quads;
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i) {
            const int v = i + (n + 1) * j;
            quads.insert(quads.end(), {v, v + 1, v + n + 2, v + n + 1});
        }
    setCells(z, KIND_QUAD, quads);
    int vertices = -1;
    // The outline is one closed loop, so it has as many vertices as edges: 2 * (5 + 3) = 16.
    EXPECT_EQ(z.constructBorderEdges(&vertices, true), 2 * (n + m));
    EXPECT_EQ(vertices, 2 * (n + m));
    EXPECT_EQ(z.constructBorderEdges(&vertices, false), 2 * (n + m));
    const auto pairs = borderPairs(z);
    ASSERT_EQ(pairs.size(), size_t(2 * (n + m)));
    for (size_t e = 0; e < pairs.size(); ++e) EXPECT_LT(pairs[e].first, pairs[e].second);
    // Strict ordering also rules out duplicate pairs.
    for (size_t e = 1; e < pairs.size(); ++e) EXPECT_LT(pairs[e - 1], pairs[e]);
}

TEST(MeshBorderEdges, OfOneMaterial)
{
    // Two halves of a strip, materials 1 and 2, meeting along the edge (1, 4).
    MeshClass z;
    points(z, 6);
    setCells(z, KIND_QUAD, {0, 1, 4, 3, 1, 2, 5, 4}, {1, 2});
    // Edge (1, 4) is interior to the strip, yet it borders each material taken alone, so it
    // appears in both lists.
    EXPECT_EQ(z.constructBorderEdgesOfMaterial(1), 4);
    EXPECT_EQ(borderPairs(z), (std::vector<std::pair<int, int>>{{0, 1}, {0, 3}, {1, 4}, {3, 4}}));
    EXPECT_EQ(z.constructBorderEdgesOfMaterial(2), 4);
    EXPECT_EQ(borderPairs(z), (std::vector<std::pair<int, int>>{{1, 2}, {1, 4}, {2, 5}, {4, 5}}));
    EXPECT_EQ(z.constructBorderEdgesOfMaterial(3), 0);
    EXPECT_EQ(z.borderEdges, nullptr);

    MeshClass plain;
    points(plain, 3);
    setCells(plain, KIND_TRIANGLE, {0, 1, 2});
    // Without material numbers no cell matches, not even for material 0.
    EXPECT_EQ(plain.constructBorderEdgesOfMaterial(0), 0);
    EXPECT_EQ(plain.nBorderEdges, 0);
}
