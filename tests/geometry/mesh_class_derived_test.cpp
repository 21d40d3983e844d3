/*
 * Checks the three ways a MeshClass yields a new zone: extractCells copies flagged cells,
 * createSurface keeps the outer faces of volume cells together with the polygon cells, and
 * makeTopologyMergeVertices turns collapsed hexahedra into tetrahedra. Each test fills a source
 * zone, calls prepareData on it, derives the new zone into a unique_ptr that owns it, and compares
 * arrays. The derived zone is mostly prepared again as well, to show that it is a usable zone in
 * its own right. Extraction renumbers vertices and carries functions over, whereas the other two
 * keep the vertex numbering and drop functions and materials.
 */
#include "geometry/mesh_class.h"

#include "geometry/geometry_helpers.h"
#include "mesh_selection_zones.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

namespace {
// A null array becomes an empty vector, so an array that should exist but doesn't fails the
// comparison instead of crashing the test.
template <typename T>
std::vector<T> values(const T* p, long long n)
{
    return p ? std::vector<T>(p, p + n) : std::vector<T>();
}

std::vector<int> cellsOf(const MeshClass& zone, int kind)
{
    // The stored count is in cells, so it is multiplied by the nodes per cell to get the array
    // length, in 64 bits.
    return values(zone.cells ? zone.cells[kind] : nullptr, static_cast<long long>(zone.cellCount[kind]) * nodesOfKind(kind));
}
}  // namespace

TEST(MeshExtractCells, FlaggedTriangleIsRenumbered)
{
    MeshClass zone;
    std::vector<double> xyz;
    for (int v = 0; v < 10; ++v) xyz.insert(xyz.end(), {double(v), 2.0 * v, 3.0 * v});
    setVertices(zone, xyz);
    // Only the first triangle, (5, 9, 2), gets flagged. Its vertices are kept in ascending order,
    // so 2, 5, 9 become 0, 1, 2 and the triangle becomes (1, 2, 0).
    setCells(zone, KIND_TRIANGLE, {5, 9, 2, 0, 1, 3, 4, 6, 7});
    addVertexFunc(zone, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90});
    setCellFuncs(zone, KIND_TRIANGLE, 1, {0.5, 1.5, 2.5});
    ASSERT_EQ(zone.prepareData(), 0);

    unsigned char** flags = nullptr;
    setFlags(flags, KIND_TRIANGLE, {1, 0, 0});
    std::unique_ptr<MeshClass> part(zone.extractCells(flags));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->nVertices, 3);
    EXPECT_EQ(values(part->xyz, 9), (std::vector<double>{2, 4, 6, 5, 10, 15, 9, 18, 27}));
    EXPECT_EQ(cellsOf(*part, KIND_TRIANGLE), (std::vector<int>{1, 2, 0}));
    // Extraction appends one function to those of the source, holding each vertex's index in the
    // source zone. Here that is 2, 5, 9, which lets a caller trace a vertex back.
    ASSERT_EQ(part->nVertexFuncs, 2);
    EXPECT_EQ(values(part->vertexFuncs[0], 3), (std::vector<double>{20, 50, 90}));
    EXPECT_EQ(values(part->vertexFuncs[1], 3), (std::vector<double>{2, 5, 9}));
    EXPECT_EQ(values(part->vertexFuncFlags, 2), (std::vector<unsigned char>{0, 0}));
    ASSERT_EQ(part->nCellFuncs, 2);
    // Cells get the same treatment: the source value 0.5 is followed by the source cell number, 0.
    EXPECT_EQ(values(part->cellFuncs[KIND_TRIANGLE], 2), (std::vector<double>{0.5, 0}));
    // Until the caller prepares it, every range holds one entry per function.
    EXPECT_EQ(values(part->vertexFuncMin, 2), (std::vector<float>{0, 2}));
    // The copied function keeps the range of the whole source, so its minimum is still 0 although
    // the smallest extracted value is 20. The appended index function has the range of the kept
    // vertices, 2 to 9.
    EXPECT_EQ(values(part->vertexFuncMax, 2), (std::vector<float>{90, 9}));
    EXPECT_EQ(values(part->cellFuncMin, 2), (std::vector<float>{0.5, 0}));
    EXPECT_EQ(values(part->cellFuncMax, 2), (std::vector<float>{2.5, 0}));
    EXPECT_EQ(part->listBase, 0u);
    for (int t = 0; t < KIND_COUNT; ++t)
        if (t != KIND_TRIANGLE) {
            EXPECT_EQ(part->cellCount[t], 0) << t;
        }
    ASSERT_EQ(part->prepareData(), 0);
    EXPECT_EQ(part->vertexFuncMin[1], 2);
    EXPECT_EQ(part->vertexFuncMax[1], 9);
    releaseFlags(flags);
}

TEST(MeshExtractCells, RestrictsColoursMaterialsAndFlags)
{
    MeshClass zone;
    setVertices(zone, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1});
    setCells(zone, KIND_TRIANGLE, {0, 1, 2, 2, 3, 4}, {7, 8});
    setCells(zone, KIND_TETRAHEDRON, {0, 1, 2, 3}, {9});
    zone.colorComponents = 3;
    zone.vertexColors = allocArray<float>(15);
    // Each component equals its position in the array, so vertex v holds 3v, 3v + 1, 3v + 2. The
    // kept vertices 2, 3 and 4 must therefore bring the values 6 to 14.
    std::iota(zone.vertexColors, zone.vertexColors + 15, 0.0f);
    addVertexFunc(zone, {1, 2, 3, 4, 5});
    zone.vertexFuncFlags = allocArray<unsigned char>(1);
    zone.vertexFuncFlags[0] = 1;
    ASSERT_EQ(zone.prepareData(), 0);

    // The tetrahedra have no flag array: they are skipped.
    unsigned char** flags = nullptr;
    setFlags(flags, KIND_TRIANGLE, {0, 1});
    std::unique_ptr<MeshClass> part(zone.extractCells(flags));
    EXPECT_EQ(part->nVertices, 3);
    EXPECT_EQ(cellsOf(*part, KIND_TRIANGLE), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(part->cellCount[KIND_TETRAHEDRON], 0);
    ASSERT_NE(part->materials, nullptr);
    EXPECT_EQ(values(part->materials[KIND_TRIANGLE], 1), (std::vector<int>{8}));
    EXPECT_EQ(part->colorComponents, 3);
    EXPECT_EQ(values(part->vertexColors, 9), (std::vector<float>{6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // The flag of the source function is copied, and the appended index function gets 0.
    EXPECT_EQ(values(part->vertexFuncFlags, 2), (std::vector<unsigned char>{1, 0}));
    EXPECT_EQ(values(part->vertexFuncs[0], 3), (std::vector<double>{3, 4, 5}));
    // The source has no cell functions, so the appended cell number is the only one. It is 1
    // because the second triangle was kept.
    ASSERT_EQ(part->nCellFuncs, 1);
    EXPECT_EQ(values(part->cellFuncs[KIND_TRIANGLE], 1), (std::vector<double>{1}));
    EXPECT_EQ(part->prepareData(), 0);
    releaseFlags(flags);
}

TEST(MeshExtractCells, EveryCellReproducesTheZone)
{
    // With all cells flagged and all vertices in use, renumbering must be the identity, so
    // geometry, connectivity and functions have to come back unchanged.
    MeshClass zone;
    makeCubeBlock(zone, 3, 2, 2, BlockCells::Hexahedra);
    std::vector<double> f(zone.nVertices);
    for (int v = 0; v < zone.nVertices; ++v) f[v] = std::sin(v);
    addVertexFunc(zone, f);
    const int n = zone.cellCount[KIND_HEXAHEDRON];
    std::vector<double> g(n);
    for (int c = 0; c < n; ++c) g[c] = c * c;
    setCellFuncs(zone, KIND_HEXAHEDRON, 1, g);
    ASSERT_EQ(zone.prepareData(), 0);

    unsigned char** flags = nullptr;
    setFlags(flags, KIND_HEXAHEDRON, std::vector<unsigned char>(n, 1));
    std::unique_ptr<MeshClass> part(zone.extractCells(flags));
    ASSERT_EQ(part->nVertices, zone.nVertices);
    EXPECT_EQ(values(part->xyz, 3LL * zone.nVertices), values(zone.xyz, 3LL * zone.nVertices));
    EXPECT_EQ(cellsOf(*part, KIND_HEXAHEDRON), cellsOf(zone, KIND_HEXAHEDRON));
    EXPECT_EQ(values(part->vertexFuncs[0], zone.nVertices), f);
    std::vector<double> identity(zone.nVertices);
    std::iota(identity.begin(), identity.end(), 0.0);
    EXPECT_EQ(values(part->vertexFuncs[1], zone.nVertices), identity);
    for (int c = 0; c < n; ++c) {
        // Cell functions are interleaved: all values of one cell lie together, so with two
        // functions cell c starts at 2 * c. Vertex functions, by contrast, have one array each.
        EXPECT_EQ(part->cellFuncs[KIND_HEXAHEDRON][2 * c], g[c]);
        EXPECT_EQ(part->cellFuncs[KIND_HEXAHEDRON][2 * c + 1], c);
    }
    ASSERT_EQ(part->prepareData(), 0);
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(part->bboxMin[a], zone.bboxMin[a]);
        EXPECT_EQ(part->bboxMax[a], zone.bboxMax[a]);
    }
    // The last cell number is the maximum of the appended function: 3 * 2 * 2 = 12 hexahedra give
    // 11.
    EXPECT_EQ(part->cellFuncMax[1], n - 1);
    releaseFlags(flags);
}

TEST(MeshExtractCells, NothingFlaggedGivesAnEmptyZoneThatPrepares)
{
    MeshClass zone;
    makeCubeBlock(zone, 2, 1, 1, BlockCells::Tetrahedra);
    addVertexFunc(zone, std::vector<double>(zone.nVertices, 4.0));
    ASSERT_EQ(zone.prepareData(), 0);
    unsigned char** zeros = nullptr;
    setFlags(zeros, KIND_TETRAHEDRON, std::vector<unsigned char>(zone.cellCount[KIND_TETRAHEDRON], 0));
    // A null flag table and a table of zeros must both select nothing. Only the second one owns
    // memory to release after the loop.
    for (unsigned char** flags : {static_cast<unsigned char**>(nullptr), zeros}) {
        std::unique_ptr<MeshClass> part(zone.extractCells(flags));
        EXPECT_EQ(part->nVertices, 0);
        for (int t = 0; t < KIND_COUNT; ++t) EXPECT_EQ(part->cellCount[t], 0) << t;
        EXPECT_EQ(part->nVertexFuncs, 2);
        // The copied function keeps the source range even with no vertices left, and the index
        // function falls back to 0.
        EXPECT_EQ(values(part->vertexFuncMin, 2), (std::vector<float>{4, 0}));
        EXPECT_EQ(part->prepareData(), 0);
        // Building a view of a zone without vertices must succeed and produce nothing, rather than
        // fail.
        ASSERT_FALSE(part->constructView({}, 0, 0, 1, false, 1));
        EXPECT_EQ(part->nViewVertices, 0);
    }
    releaseFlags(zeros);
}

TEST(MeshCreateSurface, SmallCases)
{
    // Kept faces come in the order of their sorted vertex sets, each with its corners in
    // the order of its cell's face table.
    struct Case {
        const char* name;
        int kind;
        std::vector<int> cells, materials;
        std::vector<int> triangles, quads;
    };
    // The face {1, 2, 3} belongs to both cells and is dropped, leaving 8 - 2 = 6 triangles.
    // Differing materials don't bring it back, so the second case expects the same list.
    const std::vector<int> twoTetrahedra = {0, 1, 2, 3, 1, 2, 3, 4};
    const std::vector<int> outerTriangles = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 4, 1, 4, 3, 2, 3, 4};
    const std::vector<Case> cases = {
        {"two tetrahedra sharing a face", KIND_TETRAHEDRON, twoTetrahedra, {}, outerTriangles, {}},
        {"the same with two materials", KIND_TETRAHEDRON, twoTetrahedra, {1, 2}, outerTriangles, {}},
        {"one hexahedron", KIND_HEXAHEDRON, {0, 1, 2, 3, 4, 5, 6, 7}, {}, {},
         {0, 3, 2, 1, 0, 1, 5, 4, 0, 4, 7, 3, 6, 5, 1, 2, 6, 2, 3, 7, 6, 7, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshClass zone;
        // All cases share the eight corners of a unit cube. The tetrahedra use just the first
        // five, which shows that createSurface keeps unused vertices instead of compacting them.
        setVertices(zone, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1});
        setCells(zone, c.kind, c.cells, c.materials);
        ASSERT_EQ(zone.prepareData(), 0);
        std::unique_ptr<MeshClass> surface(zone.createSurface());
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(cellsOf(*surface, KIND_TRIANGLE), c.triangles);
        EXPECT_EQ(cellsOf(*surface, KIND_QUAD), c.quads);
        EXPECT_EQ(surface->materials, nullptr);
        EXPECT_EQ(surface->cellCount[c.kind], 0);
        EXPECT_EQ(surface->nVertices, zone.nVertices);
    }
}

namespace {
// A block of hexahedra with a pyramid on every cube of its top face, apex 0.5 above.
void makeBlockWithPyramids(MeshClass& zone, int n, int m, int p)
{
    // Each pyramid base has the same four vertices as the top face of the hexahedron below it.
    // That makes it a shared quadrilateral between two kinds of cell, which a surface must leave
    // out.
    makeCubeBlock(zone, n, m, p, BlockCells::Hexahedra);
    std::vector<double> xyz(zone.xyz, zone.xyz + 3LL * zone.nVertices);
    std::vector<int> pyramids;
    for (int j = 0; j < m; ++j) {
        for (int i = 0; i < n; ++i) {
            // Taken before the insertion, this is the index the new apex is about to get; apexes
            // follow the block's own vertices.
            const int apex = static_cast<int>(xyz.size() / 3);
            xyz.insert(xyz.end(), {i + 0.5, j + 0.5, p + 0.5});
            pyramids.insert(pyramids.end(), {blockVertex(n, m, i, j, p), blockVertex(n, m, i + 1, j, p),
                                             blockVertex(n, m, i + 1, j + 1, p), blockVertex(n, m, i, j + 1, p), apex});
        }
    }
    setVertices(zone, xyz);
    setCells(zone, KIND_PYRAMID, pyramids);
}

// Area of the polygon cells, and the volume they enclose by the divergence theorem
// (positive when every face turns outward).
void measureSurface(const MeshClass& zone, double& area, double& volume)
{
    area = 0;
    volume = 0;
    for (int n = KIND_TRIANGLE; n <= KIND_MAX_POLYGON; ++n) {
        for (int c = 0; c < zone.cellCount[n]; ++c) {
            const int* ids = zone.cells[n] + c * n;
            area += polygonArea(zone.xyz, ids, n);
            // The polygon is split into a fan of triangles from its first corner. Each adds the
            // signed volume of the tetrahedron it forms with the origin, a determinant over 6. For
            // a unit cube with a corner at the origin, the three faces through the origin add 0
            // and the other three 1/3 each, giving 1. A face turned inward would subtract its
            // share.
            for (int k = 1; k + 1 < n; ++k) {
                const double* a = zone.xyz + 3 * ids[0];
                const double* b = zone.xyz + 3 * ids[k];
                const double* d = zone.xyz + 3 * ids[k + 1];
                volume += (a[0] * (b[1] * d[2] - b[2] * d[1]) - a[1] * (b[0] * d[2] - b[2] * d[0]) +
                           a[2] * (b[0] * d[1] - b[1] * d[0])) / 6;
            }
        }
    }
}
}  // namespace

TEST(MeshCreateSurface, GeneratedBlocksGiveClosedOutwardSurfaces)
{
    struct Case {
        const char* name;
        int n, m, p;
        int shape;  // 0 hexahedra, 1 tetrahedra, 2 hexahedra with pyramids on top
    };
    for (const Case& c : {Case{"hexahedra", 3, 2, 2, 0}, Case{"tetrahedra", 2, 3, 2, 1}, Case{"pyramids on top", 2, 3, 1, 2}}) {
        SCOPED_TRACE(c.name);
        MeshClass zone;
        if (c.shape == 2)
            makeBlockWithPyramids(zone, c.n, c.m, c.p);
        else
            makeCubeBlock(zone, c.n, c.m, c.p, c.shape == 0 ? BlockCells::Hexahedra : BlockCells::Tetrahedra);
        ASSERT_EQ(zone.prepareData(), 0);
        std::unique_ptr<MeshClass> surface(zone.createSurface());
        ASSERT_NE(surface, nullptr);
        int borderVertices = -1;
        // A closed surface has no edge used by exactly one face, so the count-only pass must find
        // neither edges nor vertices.
        EXPECT_EQ(surface->constructBorderEdges(&borderVertices, true), 0);
        EXPECT_EQ(borderVertices, 0);

        const double nm = c.n * c.m;
        // For the 3 by 2 by 2 block this is 2 * (6 + 2 * 5) = 32, with a volume of 12. Splitting
        // the cubes into tetrahedra changes neither.
        double expectedArea = 2 * (nm + c.p * (c.n + c.m));
        double expectedVolume = nm * c.p;
        if (c.shape == 2) {
            // A slanted triangle has base 1 and height sqrt(0.25 + 0.25), so four have area
            // sqrt(2) and replace a square of area 1. Each pyramid adds a volume of 1 * 0.5 / 3 =
            // 1/6.
            expectedArea += nm * (std::sqrt(2.0) - 1);  // each top square becomes four slanted triangles
            expectedVolume += nm / 6;
        }
        double area = 0;
        double volume = 0;
        measureSurface(*surface, area, volume);
        EXPECT_NEAR(area, expectedArea, 1e-4);
        EXPECT_NEAR(volume, expectedVolume, 1e-9);
    }
}

TEST(MeshCreateSurface, OneMaterialMatchesTheViewSurfaceAndIsPrepared)
{
    MeshClass zone;
    makeBlockWithPyramids(zone, 2, 2, 2);
    // This is the apex of the last pyramid, used so that the loose cells below also reach beyond
    // the block.
    const int last = zone.nVertices - 1;
    setCells(zone, KIND_QUAD, {0, 1, 2, 3});
    setCells(zone, KIND_TRIANGLE, {0, 1, last});
    setCells(zone, KIND_LINE, {0, last});
    addVertexFunc(zone, std::vector<double>(zone.nVertices, 1.0));
    // Functions are given to every kind of cell present, so the later checks show that the surface
    // really drops them.
    for (int t : {KIND_TRIANGLE, KIND_QUAD, KIND_LINE, KIND_PYRAMID, KIND_HEXAHEDRON})
        setCellFuncs(zone, t, 1, std::vector<double>(zone.cellCount[t], 2.0));
    zone.viewSettings.viewInnerEdges = 0;
    ASSERT_EQ(zone.prepareData(), 0);
    // Fills zone.surface, the reference that the new zone's polygon cells are compared with.
    ASSERT_EQ(zone.constructViewSurface({}), 0);

    std::unique_ptr<MeshClass> surface(zone.createSurface());
    ASSERT_NE(surface, nullptr);
    // The two arrays differ in record length: n entries per face in the cells, n + 3 in the view
    // surface. Comparing vertex sets leaves the corner order out of it.
    for (int n : {3, 4})
        EXPECT_EQ(vertexSets(surface->cells[n], surface->cellCount[n], n, n), vertexSets(zone.surface[n], zone.surfaceCount[n], n, n + 3))
            << n;
    EXPECT_EQ(surface->cellCount[KIND_LINE], 0);
    EXPECT_EQ(surface->cellCount[KIND_PYRAMID], 0);
    EXPECT_EQ(surface->cellCount[KIND_HEXAHEDRON], 0);
    // The polygon cells come after the faces, in index order.
    const int nQuads = surface->cellCount[KIND_QUAD];
    EXPECT_EQ(std::vector<int>(surface->cells[KIND_QUAD] + 4 * (nQuads - 1), surface->cells[KIND_QUAD] + 4 * nQuads),
              (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(surface->nVertexFuncs, 0);
    EXPECT_EQ(surface->nCellFuncs, 0);
    EXPECT_EQ(surface->vertexFuncs, nullptr);
    EXPECT_EQ(surface->cellFuncs, nullptr);
    EXPECT_EQ(surface->materials, nullptr);
    EXPECT_EQ(surface->nVertices, zone.nVertices);
    EXPECT_EQ(surface->size, zone.size);
    // The block is 2 high and the apexes add 0.5. This is read before prepareData is called on the
    // surface, so createSurface must have prepared it already.
    EXPECT_EQ(surface->bboxMax[2], 2.5f);
    EXPECT_EQ(surface->prepareData(), 0);
}

namespace {
// A Qt message handler is a plain function and can't capture a local list, so the target is passed
// through this pointer. While it is null, messages are dropped.
QStringList* capturedLog = nullptr;
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (capturedLog) capturedLog->append(text);
}
}  // namespace

TEST(MeshMergeVertices, DegenerateHexahedraBecomeTetrahedra)
{
    struct Case {
        const char* name;
        std::vector<int> tetrahedra, hexahedra;
        std::vector<int> expectedTetrahedra, expectedHexahedra;
        QString logged;  // a line the log must hold
    };
    // In the second pattern nodes 2 and 3 coincide and nodes 4 to 7 are one point, so nodes 0, 1,
    // 2 and 4 form the tetrahedron. In the first, nodes 0 to 3 are one point and nodes 6 and 7
    // coincide, giving nodes 0, 4, 5 and 6. For 0 0 0 0 1 1 1 1 both apply, and the result 0 0 0 1
    // is that of the second.
    const std::vector<Case> cases = {
        {"second pattern", {}, {0, 1, 2, 2, 3, 3, 3, 3}, {0, 1, 2, 3}, {}, "Converted hexahedra: 1 of 1"},
        {"first pattern", {}, {0, 0, 0, 0, 1, 2, 3, 3}, {0, 1, 2, 3}, {}, "Hexahedra: 1"},
        {"both patterns: the second decides", {}, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 1}, {}, "Converted hexahedra: 1 of 1"},
        {"a regular hexahedron stays and is logged", {}, {0, 1, 2, 3, 4, 5, 6, 7}, {}, {0, 1, 2, 3, 4, 5, 6, 7},
         "0 1 2 3 4 5 6 7"},
        {"existing tetrahedra first", {4, 5, 6, 7}, {0, 1, 2, 2, 3, 3, 3, 3, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 6, 5, 4, 4},
         {4, 5, 6, 7, 0, 1, 2, 3, 7, 6, 5, 4}, {0, 1, 2, 3, 4, 5, 6, 7}, "Converted hexahedra: 2 of 3"},
        {"no hexahedra", {4, 5, 6, 7}, {}, {4, 5, 6, 7}, {}, "Hexahedra: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshClass zone;
        makeCubeBlock(zone, 1, 1, 1, BlockCells::Hexahedra);
        // This replaces the block's own hexahedron; what remains of the block is its eight
        // vertices, which cover the indices 0 to 7 used in the table.
        setCells(zone, KIND_HEXAHEDRON, c.hexahedra, std::vector<int>(c.hexahedra.size() / 8, 3));
        setCells(zone, KIND_TETRAHEDRON, c.tetrahedra, std::vector<int>(c.tetrahedra.size() / 4, 3));
        setCells(zone, KIND_TRIANGLE, {0, 1, 2}, {3});
        addVertexFunc(zone, std::vector<double>(zone.nVertices, 1.0));
        setCellFuncs(zone, KIND_TRIANGLE, 2, {1, 2});
        // There are two values per cell, so 8 indices per hexahedron give size / 4 values and 4
        // per tetrahedron give size / 2.
        if (!c.hexahedra.empty()) setCellFuncs(zone, KIND_HEXAHEDRON, 2, std::vector<double>(c.hexahedra.size() / 4, 5.0));
        if (!c.tetrahedra.empty()) setCellFuncs(zone, KIND_TETRAHEDRON, 2, std::vector<double>(c.tetrahedra.size() / 2, 5.0));
        ASSERT_EQ(zone.prepareData(), 0);

        QStringList log;
        capturedLog = &log;
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        std::unique_ptr<MeshClass> merged(zone.makeTopologyMergeVertices());
        // The previous handler returns and the pointer is cleared before the first assertion. A
        // failing ASSERT leaves the test at once and would otherwise keep a pointer to the
        // destroyed log.
        qInstallMessageHandler(previous);
        capturedLog = nullptr;

        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(cellsOf(*merged, KIND_TETRAHEDRON), c.expectedTetrahedra);
        EXPECT_EQ(cellsOf(*merged, KIND_HEXAHEDRON), c.expectedHexahedra);
        EXPECT_EQ(cellsOf(*merged, KIND_TRIANGLE), (std::vector<int>{0, 1, 2}));
        // The list must hold a message equal to the whole string; a message that merely contains
        // it doesn't count.
        EXPECT_TRUE(log.contains(c.logged)) << log.join(" | ").toStdString();
        EXPECT_EQ(merged->nVertexFuncs, 0);
        EXPECT_EQ(merged->nCellFuncs, 0);
        EXPECT_EQ(merged->vertexFuncFlags, nullptr);
        EXPECT_EQ(merged->cellFuncs, nullptr);
        EXPECT_EQ(merged->materials, nullptr);
        EXPECT_EQ(merged->nVertices, zone.nVertices);
        EXPECT_EQ(merged->bboxMax[0], 1.0f);  // prepared
        EXPECT_EQ(merged->prepareData(), 0);
    }
}
