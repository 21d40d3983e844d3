// Random zones of every cell kind, and structured zones of every small shape, put through
// random sequences of the zone operations; the sanitizer build catches stray reads and
// writes, and the checks catch tables that no longer agree with the counts the other
// builders rely on.
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"

#include "grid_test_support.h"
#include "support/mesh_blocks.h"

#include <gtest/gtest.h>

#include <QList>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {
// Every draw comes from the one generator, so a zone and all the steps after it follow from the
// seed and the order of the calls. One more draw anywhere changes everything later in that run.
// Arguments of a single call may be evaluated in any order, so another compiler can turn the same
// seed into other steps.
class RandomZones {
public:
    explicit RandomZones(unsigned seed) : rng_(seed) {}

    // Both ends can be drawn, so index ranges are written as 0 to count - 1, and a range of -1 to
    // count deliberately reaches one past each end.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    bool coin() { return uniform(0, 1) == 1; }

    // The caller owns the zone and has to run prepareData itself. Connectivity is drawn freely, so
    // a cell may name the same vertex twice.
    std::unique_ptr<MeshClass> zone()
    {
        auto z = std::make_unique<MeshClass>();
        // At least one vertex, or the connectivity draw from 0 to nVertices - 1 would have an
        // empty range.
        const int nVertices = uniform(1, 30);
        std::vector<double> xyz;
        for (int v = 0; v < nVertices; ++v)
            for (int a = 0; a < 3; ++a) xyz.push_back(uniform(0, 3) * 0.5);  // coarse: shared faces happen
        setVertices(*z, xyz);
        const bool withMaterials = coin();
        const int nCellFuncs = uniform(0, 2);
        static const int kKinds[] = {KIND_LINE, KIND_TRIANGLE, KIND_QUAD, 5, 7, KIND_TETRAHEDRON,
                                     KIND_PYRAMID, KIND_PRISM, KIND_HEXAHEDRON};
        for (int kind : kKinds) {
            if (!coin()) continue;
            // Zero is a valid draw: setCells then runs for the kind with empty lists.
            const int count = uniform(0, 12);
            const int nodes = nodesOfKind(kind);
            std::vector<int> connectivity;
            for (int c = 0; c < count * nodes; ++c) connectivity.push_back(uniform(0, nVertices - 1));
            if (kind == KIND_HEXAHEDRON && count > 0) {
                // The two collapsed patterns the topology repair knows.
                int* h = connectivity.data();
                // Only the first hexahedron is changed: corners 0 to 3 become one vertex and
                // corner 7 joins corner 6. For example, 4 9 2 7 1 3 5 8 becomes 4 4 4 4 1 3 5 5.
                h[1] = h[2] = h[3] = h[0];
                h[7] = h[6];
            }
            std::vector<int> materials;
            if (withMaterials)
                for (int c = 0; c < count; ++c) materials.push_back(uniform(0, 3));
            setCells(*z, kind, connectivity, materials);
            if (nCellFuncs > 0) {
                std::vector<double> values;
                for (int c = 0; c < count * nCellFuncs; ++c) values.push_back(real(-1, 1));
                setCellFuncs(*z, kind, nCellFuncs, values);
            }
        }
        // If no kind was picked, setCells never ran, so the outer table is allocated here to keep
        // the zone one with materials.
        if (withMaterials && !z->materials) z->materials = allocArray<int*>(KIND_COUNT);
        // The number is drawn once and counted down; a draw in the loop condition would be
        // repeated on each pass.
        for (int f = uniform(0, 2); f > 0; --f) {
            std::vector<double> values;
            for (int v = 0; v < nVertices; ++v) values.push_back(real(-1, 1));
            addVertexFunc(*z, values);
        }
        return z;
    }

private:
    std::mt19937 rng_;
};

// The kind is tested before it indexes cellCount, so a bad kind gives false and not a stray read.
bool validCell(const MeshClass& z, int kind, int cell)
{
    return kind >= 0 && kind < KIND_COUNT && cell >= 0 && cell < z.cellCount[kind];
}

// The tables one builder leaves and another reads must agree with the zone's counts.
void expectConsistent(const MeshClass& z)
{
    // A record of group n is n vertex indices, one integer not checked here, then the kind and the
    // cell. For n = 3 the vertices are entries 0 to 2, the kind is entry 4, the cell entry 5, and
    // the next record starts at 6.
    for (int n = 0; n < kSurfaceGroups; ++n) {
        const int* record = z.surface[n];
        for (int r = 0; r < z.surfaceCount[n]; ++r, record += n + 3) {
            // The unsigned cast turns -1 into a huge number, so one comparison covers both ends of
            // the range.
            for (int k = 0; k < n; ++k) ASSERT_LT(static_cast<unsigned>(record[k]), static_cast<unsigned>(z.nVertices));
            ASSERT_TRUE(validCell(z, record[n + 1], record[n + 2]));
        }
        // Selected polygons carry no kind or cell, just n indices each, packed without gaps.
        const int* polygon = z.selSurface[n];
        for (int p = 0; p < z.selSurfaceCount[n] * n; ++p)
            ASSERT_LT(static_cast<unsigned>(polygon[p]), static_cast<unsigned>(z.nVertices));
    }
    ASSERT_EQ(z.nViewVertices % 3, 0);
    // Three view vertices make a triangle, and triangleCells holds a kind and a cell for each:
    // triangle 2 uses entries 4 and 5.
    if (z.nViewVertices > 0) {
        ASSERT_NE(z.viewTriangles, nullptr);
        ASSERT_NE(z.triangleCells, nullptr);
        for (int t = 0; t < z.nViewVertices / 3; ++t)
            ASSERT_TRUE(validCell(z, z.triangleCells[2 * t], z.triangleCells[2 * t + 1]));
    }
    for (int p = 0; p < z.nPoints; ++p)
        ASSERT_LT(static_cast<unsigned>(z.pointsIndex[p]), static_cast<unsigned>(z.nVertices));
    for (int e = 0; e < z.nBorderEdges; ++e)
        ASSERT_LT(static_cast<unsigned>(z.borderEdges[e]), static_cast<unsigned>(z.nVertices));
}

// One random step; derived zones are checked and put through a few steps of their own.
void randomStep(RandomZones& r, MeshClass& z, int depth);

// A failed ASSERT leaves only the function it stands in, so the loop has to ask for fatal failures
// itself, or it would go on with broken tables.
void exercise(RandomZones& r, MeshClass& z, int steps, int depth)
{
    for (int s = 0; s < steps; ++s) {
        randomStep(r, z, depth);
        expectConsistent(z);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Depth limits the recursion. The test starts at 1, so a derived zone gets four steps at depth 0,
// where zones derived from it are still built but no longer exercised.
void randomStep(RandomZones& r, MeshClass& z, int depth)
{
    switch (r.uniform(0, 15)) {
    case 0: z.prepareData(); break;
    case 1: {
        QList<int> shown;
        for (int m = r.uniform(0, 2); m > 0; --m) shown.append(r.uniform(0, 3));
        z.viewSettings.viewInnerEdges = r.coin();
        z.constructViewSurface(shown);
        break;
    }
    case 2:
        z.viewSettings.viewFaces = r.uniform(3, 5);
        // The function number runs from -1 to 2 however many functions the zone has, so builders
        // are also asked for ones that do not exist.
        z.constructViewArrays(r.uniform(-1, 2), -1.0f, 1.0f, r.coin(), r.uniform(0, 2));
        break;
    case 3: z.set_func_intersect(r.real(-1, 1), r.real(-1, 0.5), r.uniform(-1, 2), r.uniform(1, 2)); break;
    case 4: {
        double point[3] = {r.real(0, 1.5), r.real(0, 1.5), r.real(0, 1.5)};
        double normal[3] = {r.real(-1, 1), r.real(-1, 1), r.real(-1, 1)};
        z.setPlaneIntersect(point, normal, r.coin(), r.coin());
        break;
    }
    case 5: {
        double box[24];
        const double lo[3] = {r.real(-0.5, 1), r.real(-0.5, 1), r.real(-0.5, 1)};
        // The extents are never negative, so hi stays at or above lo. Vertices lie between 0 and
        // 1.5, so a box may hold all, some or none of them.
        const double hi[3] = {lo[0] + r.real(0, 2), lo[1] + r.real(0, 2), lo[2] + r.real(0, 2)};
        const int corners[8][3] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}, {0, 1, 0}, {0, 1, 1}};
        // Each row of corners picks lo or hi per axis: corner 2, {1, 0, 0}, takes hi[0], lo[1],
        // lo[2]. boxCornerIndex decides where a value goes, so the layout is not repeated here.
        for (int c = 0; c < 8; ++c)
            for (int a = 0; a < 3; ++a) box[MeshClass::boxCornerIndex(c, a)] = corners[c][a] ? hi[a] : lo[a];
        z.massSelect = r.coin();
        z.markVerticesInBox(box);
        z.selectCellsByVertices(r.coin(), r.coin(), r.coin());
        break;
    }
    case 6: z.selectNeighbours(r.uniform(-1, 3), r.coin()); break;
    case 7: z.selectVertexNeighbours(r.uniform(-1, z.nVertices), r.uniform(-1, 3), r.coin()); break;
    // Kind and cell can both be one past the end: kinds stop at KIND_COUNT - 1, and a freshly
    // drawn zone has at most 12 cells of a kind.
    case 8: z.selectCellNeighbours(r.uniform(0, KIND_COUNT), r.uniform(-1, 12), r.uniform(-1, 3), r.coin()); break;
    case 9:
        z.constructSelectedSurface();
        z.constructSelectedTriangles();
        break;
    case 10: {
        int vertices = 0;
        if (r.coin())
            z.constructBorderEdges(&vertices, r.coin());
        else
            z.constructBorderEdgesOfMaterial(r.uniform(0, 3));
        break;
    }
    case 11: z.clearSelection(); break;
    case 12: {
        // The copy is checked before any step touches it, so it must be consistent exactly as
        // cloned.
        std::unique_ptr<MeshClass> copy(z.clone());
        expectConsistent(*copy);
        if (depth > 0) exercise(r, *copy, 4, depth - 1);
        break;
    }
    case 13: {
        std::unique_ptr<MeshClass> part(z.extractCells(r.coin() ? z.filterFlags : z.selectFlags));
        // A part that cannot be prepared is dropped without failing the test. Preparation comes
        // first in the condition, so it runs at depth 0 too.
        if (part->prepareData() == 0 && depth > 0) exercise(r, *part, 4, depth - 1);
        break;
    }
    case 14: {
        std::unique_ptr<MeshClass> surface(z.createSurface());
        ASSERT_NE(surface, nullptr);
        expectConsistent(*surface);
        if (depth > 0) exercise(r, *surface, 4, depth - 1);
        break;
    }
    case 15: {
        std::unique_ptr<MeshClass> repaired(z.makeTopologyMergeVertices());
        expectConsistent(*repaired);
        if (depth > 0) exercise(r, *repaired, 4, depth - 1);
        break;
    }
    }
}
}  // namespace

TEST(MeshZoneRandom, OperationSequencesKeepTheTablesConsistent)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // Puts the seed into failure messages, so the failing sequence can be run alone.
        SCOPED_TRACE(seed);
        RandomZones r(seed);
        std::unique_ptr<MeshClass> z = r.zone();
        ASSERT_EQ(z->prepareData(), 0);
        z->constructViewSurface(QList<int>());
        exercise(r, *z, 25, 1);
        if (HasFatalFailure()) return;
    }
}


// Structured zones of every shape between 1 and 4 vertices a side through random slices,
// texture coordinates, picks and neighbour blocks: what one builder leaves must fit what
// the next one reads.
TEST(GridZoneRandom, SlicesPicksAndBlocksStayInsideTheZone)
{
    // One generator serves all 400 rounds, so a round cannot be repeated without the draws before
    // it.
    std::mt19937 rng(11);
    const auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 400; ++round) {
        const GridShape shape{uniform(1, 4), uniform(1, 4), uniform(1, 4)};
        std::unique_ptr<GridClass> z = makeGrid(shape);
        addVertexFunction(*z, [](const double* p) { return p[0] - p[2]; });
        addCellFunctions(*z, 1, [](int, int c) { return c; });
        z->viewSettings.viewEdges = uniform(0, 2);
        z->prepareData();
        for (int step = 0; step < 12; ++step) {
            // With at most 4 vertices a side the valid indices end at 3, so -1 and 4 always lie
            // outside.
            const int i = uniform(-1, 4), j = uniform(-1, 4), k = uniform(-1, 4);
            switch (uniform(0, 5)) {
            case 0: z->intersectIJK(i, j, k); break;
            case 1: z->setFuncTexCoordsIJK(uniform(-1, 1), 0.0f, 2.0f, i, j, k, uniform(0, 2)); break;
            case 2: z->setFuncTexCoords(uniform(-1, 1), 0.0f, 2.0f, uniform(0, 2)); break;
            case 3: z->constructIntersectEdges(i, j, k, uniform(0, 1) ? 3 * z->nLinePoints : 0); break;
            case 4: {
                int ci = 0, cj = 0, ck = 0;
                z->pickCell(&ci, &cj, &ck, uniform(-1, z->nViewVertices / 3), i, j, k);
                // Any pick, even of a triangle that does not exist, must name a cell of the zone.
                // A side of one vertex counts as one layer, so I = 1 allows only ci = 0, while I =
                // 4 allows 0 to 2.
                ASSERT_TRUE(ci >= 0 && ci < std::max(z->I - 1, 1) && cj >= 0 && cj < std::max(z->J - 1, 1) && ck >= 0 &&
                            ck < std::max(z->K - 1, 1));
                z->constructCellNeighbours(ci, cj, ck, uniform(-1, 3));
                break;
            }
            case 5:
                z->constructVertexNeighbours(uniform(-1, z->nVertices), uniform(-1, 3));
                z->generateLines(uniform(1, 12), uniform(0, 9), 255.0f, 0.8f);
                break;
            }
            std::unique_ptr<GridClass> copy(z->clone());
            ASSERT_NE(copy, nullptr);
        }
    }
}
