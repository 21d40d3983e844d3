/*
 * Checks how a MeshClass zone is turned into surface records: which cell faces survive, in what
 * order they are stored and whether they enclose the solid. Small fixtures fill a zone through
 * setVertices and setCells, constructViewSurface sorts the faces into groups by corner count, and
 * the helpers read the records back by their stride. A record holds the corners, then the
 * material, the cell kind and the cell index. The last two tests rebuild a generated surface as
 * polygons to look for open borders, and trace view triangles back to their cells.
 */
#include "geometry/geometry_helpers.h"
#include "geometry/mesh_class.h"
#include "support/mesh_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {
// 0..3 a corner tetrahedron, 4 beyond its face (1, 2, 3).
const std::vector<double> kTwoTetraPoints = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1};

// Tetrahedron 1 reuses vertices 1, 2 and 3, so the two cells share one of their eight faces.
// Materials are optional, because a zone without them ignores a list of shown materials.
void twoTetrahedra(MeshClass& z, std::vector<int> materials = {})
{
    setVertices(z, kTwoTetraPoints);
    setCells(z, KIND_TETRAHEDRON, {0, 1, 2, 3, 1, 2, 3, 4}, materials);
}

// Unit cube as a hexahedron, a pyramid on its top face (apex 8).
void hexahedronAndPyramid(MeshClass& z)
{
    setVertices(z, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 0.5, 0.5, 2});
    setCells(z, KIND_HEXAHEDRON, {0, 1, 2, 3, 4, 5, 6, 7});
    setCells(z, KIND_PYRAMID, {4, 5, 6, 7, 8});
}

// Records of group n lie back to back, n corners followed by three integers, so record 2 of the
// quadrilaterals starts at integer 14. The pointer leads into the zone's own array and must not
// outlive it.
const int* record(const MeshClass& z, int n, int r) { return z.surface[n] + r * (n + 3); }

double surfaceArea(const MeshClass& z)
{
    double area = 0;
    for (int n = 3; n < kSurfaceGroups; ++n)
        for (int r = 0; r < z.surfaceCount[n]; ++r) area += polygonArea(z.xyz, record(z, n, r), n);
    return area;
}

// Sum of a.(b x c)/6 over the fan triangles: the enclosed volume when faces point out.
double enclosedVolume(const MeshClass& z)
{
    // The origin need not lie inside: for a closed surface the parts outside cancel. A face that
    // points inward enters with the wrong sign, so the total also tests the orientation.
    double volume = 0;
    for (int n = 3; n < kSurfaceGroups; ++n) {
        for (int r = 0; r < z.surfaceCount[n]; ++r) {
            const int* v = record(z, n, r);
            // A polygon gives n - 2 triangles from corner 0; a quadrilateral adds (0, 1, 2) and
            // (0, 2, 3).
            for (int k = 1; k + 1 < n; ++k) {
                const double* a = z.xyz + 3 * v[0];
                const double* b = z.xyz + 3 * v[k];
                const double* c = z.xyz + 3 * v[k + 1];
                volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                           a[2] * (b[0] * c[1] - b[1] * c[0])) / 6;
            }
        }
    }
    return volume;
}
}  // namespace

TEST(MeshViewSurface, SmallFixtures)
{
    struct Case {
        std::string name;
        std::function<void(MeshClass&)> build;
        // Keeps one copy of a face shared by cells of equal material instead of dropping both.
        bool innerEdges;
        QList<int> shown;
        int triangles;
        int quads;
    };
    // Only the flag of tetrahedron 0 is set; the rest are expected to be zero from allocArray.
    // With tetrahedron 1 filtered out, face (1, 2, 3) has a single owner and stays, which makes 4
    // triangles.
    const auto filterFirstTetrahedron = [](MeshClass& z) {
        twoTetrahedra(z);
        z.filterFlags = allocArray<unsigned char*>(KIND_COUNT);
        for (int t = 0; t < KIND_COUNT; ++t) z.filterFlags[t] = allocArray<unsigned char>(z.cellCount[t]);
        z.filterFlags[KIND_TETRAHEDRON][0] = 1;
    };
    // Two tetrahedra have 8 faces: dropping both copies of the shared one leaves 6, keeping one
    // leaves 7, and different materials keep both. The hexahedron and the pyramid have 7
    // quadrilaterals, of which the two copies at z = 1 cancel, leaving 5.
    const Case cases[] = {
        {"one hexahedron", [](MeshClass& z) { makeCubeBlock(z, 1, 1, 1, BlockCells::Hexahedra); }, false, {}, 0, 6},
        {"shared face removed", [](MeshClass& z) { twoTetrahedra(z); }, false, {}, 6, 0},
        {"shared face kept once", [](MeshClass& z) { twoTetrahedra(z); }, true, {}, 7, 0},
        {"materials differ", [](MeshClass& z) { twoTetrahedra(z, {1, 2}); }, false, {}, 8, 0},
        {"materials differ, inner edges", [](MeshClass& z) { twoTetrahedra(z, {1, 2}); }, true, {}, 8, 0},
        {"hexahedron and pyramid", hexahedronAndPyramid, false, {}, 4, 5},
        {"filter passes one tetrahedron", filterFirstTetrahedron, false, {}, 4, 0},
        {"triangle on a tetrahedron face, segment",
         [](MeshClass& z) {
             // Triangle (0, 2, 1) lies on a face of tetrahedron 0 but is a cell of its own, so it
             // does not cancel that face: 6 + 1 = 7. The segment adds no record.
             twoTetrahedra(z);
             setCells(z, KIND_TRIANGLE, {0, 2, 1});
             setCells(z, KIND_LINE, {0, 4});
         },
         false, {}, 7, 0},
        {"list names no material", [](MeshClass& z) { twoTetrahedra(z, {1, 2}); }, false, {9}, 0, 0},
        {"list shows one material", [](MeshClass& z) { twoTetrahedra(z, {1, 2}); }, false, {2}, 4, 0},
        {"list on a zone without materials", [](MeshClass& z) { twoTetrahedra(z); }, false, {9}, 6, 0},
        {"kind not shown",
         [](MeshClass& z) {
             // A hidden pyramid takes no part in the pairing of faces, so the top of the
             // hexahedron stays and all 6 count.
             hexahedronAndPyramid(z);
             z.kindVisible[KIND_PYRAMID] = 0;
         },
         false, {}, 0, 6},
        {"empty zone", [](MeshClass&) {}, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshClass z;
        c.build(z);
        z.viewSettings.viewInnerEdges = c.innerEdges;
        ASSERT_EQ(z.constructViewSurface(c.shown), 0);
        EXPECT_EQ(z.surfaceCount[3], c.triangles);
        EXPECT_EQ(z.surfaceCount[4], c.quads);
        for (int n = 0; n < kSurfaceGroups; ++n) {
            if (n == 3 || n == 4) continue;
            EXPECT_EQ(z.surfaceCount[n], 0) << n;
        }
    }
}

TEST(MeshViewSurface, HexahedronRecordsFollowTheFaceTable)
{
    MeshClass z;
    makeCubeBlock(z, 1, 1, 1, BlockCells::Hexahedra);
    ASSERT_EQ(z.constructViewSurface({}), 0);
    ASSERT_EQ(z.surfaceCount[4], 6);
    std::vector<std::vector<int>> expected;
    // The corner order within a record is compared too, so it has to follow kHexahedronQuads. The
    // first 0 is the material recorded for a zone without materials, the last one the cell index.
    for (const auto& face : kHexahedronQuads)
        expected.push_back({z.cells[KIND_HEXAHEDRON][face[0]], z.cells[KIND_HEXAHEDRON][face[1]],
                            z.cells[KIND_HEXAHEDRON][face[2]], z.cells[KIND_HEXAHEDRON][face[3]], 0, KIND_HEXAHEDRON, 0});
    std::vector<std::vector<int>> got;
    for (int r = 0; r < 6; ++r) got.emplace_back(record(z, 4, r), record(z, 4, r) + 7);
    // Sorting both lists leaves the order of the records out of this comparison.
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
}

TEST(MeshViewSurface, KeptSharedFaceIsTheFirstCopy)
{
    MeshClass z;
    twoTetrahedra(z);
    z.viewSettings.viewInnerEdges = 1;
    ASSERT_EQ(z.constructViewSurface({}), 0);
    // Tetrahedron 0 holds the face as (1, 2, 3), tetrahedron 1 as (1, 3, 2).
    const int* shared = nullptr;
    int copies = 0;
    for (int r = 0; r < z.surfaceCount[3]; ++r) {
        const int* v = record(z, 3, r);
        // The corners are distinct, so a smallest of 1 and a largest of 3 can only be face (1, 2,
        // 3), however it is turned.
        if (std::min({v[0], v[1], v[2]}) == 1 && std::max({v[0], v[1], v[2]}) == 3) {
            shared = v;
            ++copies;
        }
    }
    // Must stop the test here, since shared is still null when nothing matched.
    ASSERT_EQ(copies, 1);
    EXPECT_EQ(std::vector<int>(shared, shared + 6), (std::vector<int>{1, 2, 3, 0, KIND_TETRAHEDRON, 0}));
}

TEST(MeshViewSurface, FacesSortedThenPolygonsInIndexOrder)
{
    MeshClass z;
    hexahedronAndPyramid(z);
    // The first triangle starts with vertex 8 and the second with 0, so sorting these cells like
    // the faces would swap them.
    setCells(z, KIND_TRIANGLE, {8, 1, 0, 0, 1, 2});
    // These lie on the bottom of the hexahedron and on the face it shares with the pyramid.
    // Polygon cells cancel nothing and are not cancelled, so 5 faces and 2 cells make 7.
    setCells(z, KIND_QUAD, {0, 1, 2, 3, 4, 5, 6, 7}, {});
    ASSERT_EQ(z.constructViewSurface({}), 0);
    ASSERT_EQ(z.surfaceCount[3], 6);
    ASSERT_EQ(z.surfaceCount[4], 7);
    // The first four records are the pyramid's sides; the strict comparison also rules out equal
    // neighbours.
    for (int r = 0; r + 1 < 4; ++r) EXPECT_LT(compareTriangleFaces(record(z, 3, r), record(z, 3, r + 1)), 0);
    for (int r = 0; r + 1 < 5; ++r) EXPECT_LT(compareQuadFaces(record(z, 4, r), record(z, 4, r + 1)), 0);
    EXPECT_EQ(std::vector<int>(record(z, 3, 4), record(z, 3, 4) + 6), (std::vector<int>{8, 1, 0, 0, 3, 0}));
    EXPECT_EQ(std::vector<int>(record(z, 3, 5), record(z, 3, 5) + 6), (std::vector<int>{0, 1, 2, 0, 3, 1}));
    EXPECT_EQ(std::vector<int>(record(z, 4, 5), record(z, 4, 5) + 7), (std::vector<int>{0, 1, 2, 3, 0, 4, 0}));
    EXPECT_EQ(std::vector<int>(record(z, 4, 6), record(z, 4, 6) + 7), (std::vector<int>{4, 5, 6, 7, 0, 4, 1}));
    for (int r = 0; r < 4; ++r) EXPECT_EQ(record(z, 3, r)[4], KIND_PYRAMID);
}

TEST(MeshViewSurface, GeneratedBlocksGiveClosedOutwardSurfaces)
{
    const int n = 3, m = 2, p = 4;
    for (BlockCells as : {BlockCells::Hexahedra, BlockCells::Tetrahedra, BlockCells::Prisms}) {
        SCOPED_TRACE(static_cast<int>(as));
        MeshClass z;
        makeCubeBlock(z, n, m, p, as);
        ASSERT_EQ(z.prepareData(), 0);
        ASSERT_EQ(z.constructViewSurface({}), 0);
        // For 3 by 2 by 4 the area is 2 * (6 + 8 + 12) = 52 and the volume 24, whatever cells the
        // block is divided into.
        EXPECT_NEAR(surfaceArea(z), 2.0 * (n * m + m * p + p * n), 1e-4);
        EXPECT_NEAR(enclosedVolume(z), n * m * p, 1e-9);

        MeshClass polygons;
        setVertices(polygons, std::vector<double>(z.xyz, z.xyz + 3 * z.nVertices));
        // A group number is also the cell kind of polygons with that many corners, so the records
        // can be fed back as cells.
        for (int g : {3, 4}) {
            std::vector<int> connectivity;
            for (int r = 0; r < z.surfaceCount[g]; ++r) connectivity.insert(connectivity.end(), record(z, g, r), record(z, g, r) + g);
            setCells(polygons, g, connectivity);
        }
        // Starts at -1 so that a call that leaves the count unwritten cannot pass.
        int borderVertices = -1;
        EXPECT_EQ(polygons.constructBorderEdges(&borderVertices, true), 0);
        EXPECT_EQ(borderVertices, 0);
    }
}

TEST(MeshViewSurface, TriangleCellsLeadBackToTheirCell)
{
    MeshClass z;
    makeCubeBlock(z, 2, 2, 1, BlockCells::Tetrahedra);
    MeshClass hexes;
    makeCubeBlock(hexes, 2, 2, 1, BlockCells::Hexahedra);
    // Hexahedra apart from the tetrahedra (no two vertices at one place), plus a pyramid,
    // a prism and polygons.
    std::vector<double> xyz(z.xyz, z.xyz + 3 * z.nVertices);
    // The second block's vertices are appended to the first's, so its cells need their numbers
    // raised by this much.
    const int offset = z.nVertices;
    for (int v = 0; v < hexes.nVertices; ++v)
        xyz.insert(xyz.end(), {hexes.xyz[3 * v] + 3, hexes.xyz[3 * v + 1], hexes.xyz[3 * v + 2]});
    xyz.insert(xyz.end(), {1, 1, 2});
    const int apex = offset + hexes.nVertices;
    setVertices(z, xyz);
    std::vector<int> hexCells;
    for (int i = 0; i < 8 * hexes.cellCount[KIND_HEXAHEDRON]; ++i) hexCells.push_back(hexes.cells[KIND_HEXAHEDRON][i] + offset);
    setCells(z, KIND_HEXAHEDRON, hexCells);
    setCells(z, KIND_PYRAMID, {9, 10, 13, 12, apex});
    setCells(z, KIND_PRISM, {0, 1, 3, 9, 10, 12});
    setCells(z, KIND_QUAD, {0, 1, 4, 3});
    setCells(z, 5, {0, 1, 2, 5, 4});
    ASSERT_EQ(z.prepareData(), 0);
    ASSERT_FALSE(z.constructView({}, 0, 0, 0, false, 0));
    ASSERT_GT(z.nViewVertices, 0);
    for (int t = 0; t < z.nViewVertices / 3; ++t) {
        const int kind = z.triangleCells[2 * t];
        const int cell = z.triangleCells[2 * t + 1];
        ASSERT_TRUE(kind >= 3 && kind < KIND_COUNT && cell >= 0 && cell < z.cellCount[kind]);
        const int nodes = nodesOfKind(kind);
        const int* corners = z.cells[kind] + cell * nodes;
        for (int i = 0; i < 3; ++i) {
            const float* p = z.viewTriangles + 9 * t + 3 * i;
            // Exact comparison works because both sides are the same double rounded to float. With
            // no two vertices at one place, a match identifies the vertex itself.
            const bool found = std::any_of(corners, corners + nodes, [&](int v) {
                return p[0] == float(z.xyz[3 * v]) && p[1] == float(z.xyz[3 * v + 1]) && p[2] == float(z.xyz[3 * v + 2]);
            });
            EXPECT_TRUE(found) << "triangle " << t << " corner " << i;
        }
    }
}
