// The isosurface builder cuts slabs of cells on several threads; its surface must be the one
// the plain cell-by-cell cut gives, point for point and in the same order, whatever the
// number of threads.
#include "geometry/parallel_parts.h"
#include "model/section_pieces.h"
#include "model/tetra_slicer.h"
#include "section_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
using Field = std::function<double(const double*)>;

// Flat arrays: three coordinates per point, three point numbers per triangle and four per
// quadrilateral. Comparing them whole checks order and numbering as well as shape.
struct Surface {
    std::vector<double> xyz;
    std::vector<int> triangles, quads;
};

// The plain cut: every zone's cells in order (i outermost, k innermost), each cell the level
// touches through one slicer, the zones' pieces one after the other.
Surface plainCut(const ModelClass& m, float level)
{
    Surface s;
    for (const GridClass* z : m.grids) {
        PolygonPieces pieces(3, 0);
        TetraSlicer slicer(*z, {0}, nullptr, nullptr, level);
        const double* w = z->vertexFuncs[0];
        for (int i = 0; i + 1 < z->I; ++i)
            for (int j = 0; j + 1 < z->J; ++j)
                for (int k = 0; k + 1 < z->K; ++k) {
                    bool below = false, above = false, at = false;
                    for (int d = 0; d < 8; ++d) {
                        // Corner d takes its i, j and k offsets from bits 0, 1 and 2, and points
                        // are stored with i fastest. In a 3 x 3 x 3 grid corner 5 of cell (0, 0,
                        // 0) is i = 1, k = 1, at (1 * 3 + 0) * 3 + 1 = 10.
                        const double v = w[((k + (d >> 2)) * z->J + j + ((d >> 1) & 1)) * z->I + i + (d & 1)];
                        below = below || v < level;
                        above = above || v > level;
                        at = at || v == level;
                    }
                    // A cell is skipped only when all its corners lie strictly on one side. One
                    // corner exactly at the level is enough to pass it on, which the "ladder" case
                    // depends on.
                    if (!at && !(below && above)) continue;
                    slicer.loadCell(i, j, k);
                    slicer.sliceCell(pieces, nullptr, true, false);
                }
        // Each zone's pieces number their points from 0. The count of points gathered so far is
        // taken before the new ones are added, so that the zone's first point gets the next free
        // number.
        const int base = static_cast<int>(s.xyz.size() / 3);
        s.xyz.insert(s.xyz.end(), pieces.points.xyz.data(), pieces.points.xyz.data() + pieces.points.xyz.size());
        for (long long c = 0; c < pieces.triangles.size(); ++c) s.triangles.push_back(pieces.triangles[c] + base);
        for (long long c = 0; c < pieces.quads.size(); ++c) s.quads.push_back(pieces.quads[c] + base);
    }
    return s;
}

// Copies a built mesh into the same form as plainCut. The 3LL and 4LL factors make the products
// 64-bit, so large counts do not overflow int.
Surface surfaceOf(const MeshClass& z)
{
    Surface s;
    s.xyz.assign(z.xyz, z.xyz + 3LL * z.nVertices);
    s.triangles.assign(z.cells[3], z.cells[3] + 3LL * z.cellCount[3]);
    s.quads.assign(z.cells[4], z.cells[4] + 4LL * z.cellCount[4]);
    return s;
}

// Zones of n cells per axis, `zones` of them side by side along x, over [-1, 1] in y and z.
std::unique_ptr<ModelClass> zonesModel(int zones, const std::vector<int>& n, const Field& f)
{
    auto m = std::make_unique<ModelClass>();
    // The zones together span [-1, 1] in x. Three zones of 19 cells give a step of 2 / 57 and
    // start at -1, -1/3 and 1/3.
    const double hx = 2.0 / (zones * n[0]);
    for (int b = 0; b < zones; ++b) {
        auto z = makeGrid(steps(n[0] + 1, hx, -1.0 + b * n[0] * hx), steps(n[1] + 1, 2.0 / n[1], -1.0),
                          steps(n[2] + 1, 2.0 / n[2], -1.0));
        addVertexFunction(*z, f);
        z->zoneNumber = b;
        m->grids.append(z.release());
    }
    m->nodeFunctionNames << "f";
    m->functionKind = 1;
    m->prepareData();
    return m;
}

// Sets the thread count for one scope and resets it to 0 on leaving, also when a failing ASSERT
// returns early.
struct ThreadCount {
    explicit ThreadCount(int n) { setWorkThreads(n); }
    ~ThreadCount() { setWorkThreads(0); }
};
}  // namespace

// Builds each surface with one thread and with four and compares both with plainCut. The
// coordinates must match bit for bit, so a change in the order of the arithmetic would show here
// too.
TEST(IsosurfaceSlabs, SameSurfaceAsThePlainCutOnAnyThreadCount)
{
    QuietDebugLog quiet;
    struct Case {
        const char* what;
        int zones;
        std::vector<int> cells;
        Field f;
        float level;
    };
    const Case cases[] = {
        {"sphere", 1, {41, 40, 39}, [](const double* p) { return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]); }, 0.61f},
        {"sheets", 1, {37, 23, 29},
         [](const double* p) { return std::sin(6 * p[0]) + std::sin(6 * p[1]) + std::sin(6 * p[2]); }, 0.3f},
        // Values on a coarse ladder: whole faces and single corners at the level.
        {"ladder", 1, {34, 12, 10}, [](const double* p) { return std::round(2 * (p[0] + p[1] * p[2])) / 2; }, 0.5f},
        {"three zones", 3, {19, 17, 18}, [](const double* p) { return p[0] * p[0] + p[1] - p[2] * p[2] * p[2]; }, 0.2f},
    };
    for (const Case& c : cases) {
        auto m = zonesModel(c.zones, c.cells, c.f);
        const Surface plain = plainCut(*m, c.level);
        // Without this check two empty surfaces would count as a match.
        ASSERT_FALSE(plain.xyz.empty()) << c.what;
        for (int threads : {1, 4}) {
            const ThreadCount count(threads);
            float levels[] = {c.level};
            ModelClass* out = nullptr;
            ASSERT_EQ(m->setIsosurfaces(levels, 1, &out, m.get(), 0), 0) << c.what;
            std::unique_ptr<ModelClass> set(out);
            // One level gives one mesh, whatever the number of grid zones. In the case with three
            // zones their pieces are therefore joined, and plainCut joins them in the same way.
            ASSERT_EQ(set->meshes.size(), 1) << c.what;
            const Surface built = surfaceOf(*set->meshes[0]);
            EXPECT_EQ(built.xyz, plain.xyz) << c.what << ", threads " << threads;
            EXPECT_EQ(built.triangles, plain.triangles) << c.what << ", threads " << threads;
            EXPECT_EQ(built.quads, plain.quads) << c.what << ", threads " << threads;
        }
    }
}

// Checks the helper that shares out the work: each part number is handled exactly once, and an
// exception thrown inside a part reaches the caller of runParts.
TEST(IsosurfaceSlabs, PartsRunOnceEachAndTheFirstFailureComesBack)
{
    for (int threads : {1, 3}) {
        const ThreadCount count(threads);
        std::vector<int> runs(100, 0);
        // The parts write without a lock because each has an int of its own. A part run twice
        // leaves 2 in its place, a skipped one leaves 0.
        runParts(100, [&](long long p) { ++runs[p]; });
        EXPECT_EQ(runs, std::vector<int>(100, 1)) << threads;
        EXPECT_THROW(runParts(100, [](long long p) {
                         if (p == 7) throw std::bad_alloc();
                     }),
                     std::bad_alloc)
            << threads;
    }
}
