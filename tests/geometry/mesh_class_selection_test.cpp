/*
 * Checks how cells become selected, from a box in space, from marked vertices and by growing
 * layers of neighbours. markVerticesInBox fills vertexMarks, and selectCellsByVertices turns those
 * marks into cell flags and then drops them, so marks must be set again before each selection.
 * Neighbour selection repeats this idea: cells that share a vertex with the current selection join
 * it. Expected layers are worked out separately from cell positions in a regular block, and
 * segments are expected never to receive flags.
 */
#include "geometry/mesh_class.h"

#include "mesh_selection_zones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {
using Box = std::array<double, 24>;

// The box the view unprojects from a band x0..x1, y0..y1, with the near corners at
// zNear and the far ones at zFar, in the view's corner order.
Box viewBox(double x0, double x1, double y0, double y1, double zNear, double zFar)
{
    // Corners come in near and far pairs, near at even numbers, and the pairs go round the
    // rectangle: (x0,y0), (x1,y0), (x1,y1), (x0,y1). Corner 5 is therefore x1, y1 at zFar.
    const double corners[8][3] = {{x0, y0, zNear}, {x0, y0, zFar}, {x1, y0, zNear}, {x1, y0, zFar},
                                  {x1, y1, zNear}, {x1, y1, zFar}, {x0, y1, zNear}, {x0, y1, zFar}};
    Box box{};
    for (int c = 0; c < 8; ++c)
        for (int a = 0; a < 3; ++a) box[MeshClass::boxCornerIndex(c, a)] = corners[c][a];
    return box;
}

std::vector<unsigned char> marksOf(const MeshClass& zone)
{
    // Gives an empty list when there are no marks, which differs from a list of zeros.
    if (!zone.vertexMarks) return {};
    return std::vector<unsigned char>(zone.vertexMarks, zone.vertexMarks + zone.nVertices);
}
}  // namespace

TEST(MeshSelectionBox, MarksVerticesInsideAndOnTheBox)
{
    MeshClass zone;
    setVertices(zone, {0.5, 0, 5,    // inside
                       5, 0, 0.5,    // inside only if x and z were swapped
                       0, 0, 5,      // on the face x = 0
                       1, 1, 10,     // on a corner
                       0.5, 1.5, 5,  // above the band
                       0.5, 0, 10.5});
    const Box box = viewBox(0, 1, -1, 1, 0, 10);
    EXPECT_EQ(zone.markVerticesInBox(box.data()), 3);
    EXPECT_EQ(marksOf(zone), (std::vector<unsigned char>{1, 0, 1, 1, 0, 0}));

    // Corner 5 bounds no plane.
    Box moved = box;
    // Corner 5 was at (1, 1, 10), exactly where vertex 3 lies. Vertex 3 must stay marked after the
    // move, since the other corners already fix all the planes.
    moved[MeshClass::boxCornerIndex(5, 0)] = 40;
    moved[MeshClass::boxCornerIndex(5, 1)] = -30;
    moved[MeshClass::boxCornerIndex(5, 2)] = 7;
    EXPECT_EQ(zone.markVerticesInBox(moved.data()), 3);
    EXPECT_EQ(marksOf(zone), (std::vector<unsigned char>{1, 0, 1, 1, 0, 0}));
}

TEST(MeshSelectionBox, ClickWithoutDragMarksNothing)
{
    MeshClass zone;
    makeCubeBlock(zone, 2, 2, 2, BlockCells::Hexahedra);
    // With massSelect set, a selection call edits the present flags instead of starting afresh, so
    // cell 3 can survive the clicks.
    zone.massSelect = 1;
    setFlags(zone.selectFlags, KIND_HEXAHEDRON, std::vector<unsigned char>(8, 0));
    zone.selectFlags[KIND_HEXAHEDRON][3] = 1;
    // The boxes have no width and no height, then no height, then no width; each must mark
    // nothing.
    for (const Box& click : {viewBox(1, 1, 1, 1, -5, 5), viewBox(0, 2, 1, 1, -5, 5), viewBox(1, 1, 0, 2, -5, 5)}) {
        EXPECT_EQ(zone.markVerticesInBox(click.data()), 0);
        const std::vector<unsigned char> marks = marksOf(zone);
        EXPECT_EQ(std::count(marks.begin(), marks.end(), 1), 0);
        // Even with remove set, no marks means no touched cells, so nothing is taken away.
        EXPECT_EQ(zone.selectCellsByVertices(false, false, true), 0);
        EXPECT_EQ(flagsOf(zone, KIND_HEXAHEDRON), (std::vector<unsigned char>{0, 0, 0, 1, 0, 0, 0, 0}));
    }
}

TEST(MeshSelectionByVertices, TableOfModes)
{
    // A strip of three triangles 0-1-2, 1-3-2, 2-3-4, and a segment 0-4.
    struct Case {
        const char* name;
        bool allVertices, onlyFiltered, remove;
        unsigned char massSelect;
        std::vector<unsigned char> prior;   // empty: no selection table
        std::vector<unsigned char> filter;  // empty: no filter table
        std::vector<int> marked;            // {-1}: no marks at all
        std::vector<unsigned char> expected;
        // Counts the cells the marks touch, not those that change. In the filtered remove case
        // vertex 2 touches all three triangles, so the count is 3, though the filter lets only
        // triangles 0 and 2 be removed.
        int count;
    };
    const std::vector<Case> cases = {
        {"any vertex of the shared edge", false, false, false, 0, {}, {}, {1}, {1, 1, 0}, 2},
        {"all vertices, one marked", true, false, false, 0, {}, {}, {1}, {0, 0, 0}, 0},
        {"all vertices of one triangle", true, false, false, 0, {0, 0, 1}, {}, {0, 1, 2}, {1, 0, 0}, 1},
        {"new selection ignores remove", false, false, true, 0, {0, 0, 1}, {}, {0}, {1, 0, 0}, 1},
        {"edit adds", false, false, false, 1, {1, 0, 0}, {}, {4}, {1, 0, 1}, 1},
        {"edit without a table creates one", false, false, false, 1, {}, {}, {4}, {0, 0, 1}, 1},
        {"edit removes selected passing cells", false, false, true, 1, {1, 1, 0}, {}, {0}, {0, 1, 0}, 1},
        {"edit remove keeps unselected ones", false, false, true, 1, {1, 0, 0}, {}, {3}, {1, 0, 0}, 2},
        {"filter counts cells it kept from changing", false, true, false, 0, {}, {1, 0, 1}, {2}, {1, 0, 1}, 3},
        {"filter ignored without onlyFiltered", false, false, false, 0, {}, {1, 0, 1}, {2}, {1, 1, 1}, 3},
        {"onlyFiltered without a filter table", false, true, false, 0, {}, {}, {2}, {1, 1, 1}, 3},
        {"filtered remove", false, true, true, 1, {1, 1, 1}, {1, 0, 1}, {2}, {0, 1, 0}, 3},
        {"no marks", false, false, false, 0, {1, 1, 1}, {}, {-1}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshClass zone;
        setVertices(zone, {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 2, 0});
        setCells(zone, KIND_TRIANGLE, {0, 1, 2, 1, 3, 2, 2, 3, 4});
        // The segment uses vertices 0 and 4, which some cases mark. Marking vertex 4 still counts
        // 1, for triangle 2 alone, so segments add nothing to the count.
        setCells(zone, KIND_LINE, {0, 4});
        zone.massSelect = c.massSelect;
        if (!c.prior.empty()) setFlags(zone.selectFlags, KIND_TRIANGLE, c.prior);
        if (!c.filter.empty()) setFlags(zone.filterFlags, KIND_TRIANGLE, c.filter);
        if (c.marked != std::vector<int>{-1}) {
            // Only the listed entries are written, so the test relies on allocArray giving zeroed
            // memory.
            zone.vertexMarks = allocArray<unsigned char>(zone.nVertices);
            for (int v : c.marked) zone.vertexMarks[v] = 1;
        }
        EXPECT_EQ(zone.selectCellsByVertices(c.allVertices, c.onlyFiltered, c.remove), c.count);
        EXPECT_EQ(flagsOf(zone, KIND_TRIANGLE), c.expected);
        EXPECT_EQ(zone.selectFlags[KIND_LINE], nullptr);
        // The call uses up the marks, even when it selects nothing.
        EXPECT_EQ(zone.vertexMarks, nullptr);
    }
}

TEST(MeshSelectionByVertices, SegmentsAreNeverSelected)
{
    MeshClass zone;
    setVertices(zone, {0, 0, 0, 1, 0, 0, 2, 0, 0});
    setCells(zone, KIND_LINE, {0, 1, 1, 2});
    const Box box = viewBox(-1, 3, -1, 1, -1, 1);
    EXPECT_EQ(zone.markVerticesInBox(box.data()), 3);
    EXPECT_EQ(zone.selectCellsByVertices(true, false, false), 0);
    // The table itself is created although no cell can be selected; only the entry for segments
    // stays null.
    ASSERT_NE(zone.selectFlags, nullptr);
    EXPECT_EQ(zone.selectFlags[KIND_LINE], nullptr);
}

// Neighbour layers on a 5 x 5 x 5 hexahedral block, against the Chebyshev distance of
// cell positions: two cells share a vertex exactly when it is at most 1.
namespace {
constexpr int kSide = 5;

struct CellPos {
    int i, j, k;
};
// The first index runs fastest. Cell 62 is 2 + 2 * 5 + 2 * 25, so it sits at (2, 2, 2), the centre
// of the block.
CellPos posOf(int cell) { return {cell % kSide, (cell / kSide) % kSide, cell / (kSide * kSide)}; }
int chebyshev(int a, int b)
{
    // The largest difference along one axis decides, so a diagonal neighbour is at distance 1 like
    // one that shares a face.
    const CellPos p = posOf(a), q = posOf(b);
    return std::max({std::abs(p.i - q.i), std::abs(p.j - q.j), std::abs(p.k - q.k)});
}

// Cells whose distance d from the seed satisfies keep(d).
template <typename Keep>
std::vector<unsigned char> expectedCells(int seed, Keep keep)
{
    std::vector<unsigned char> flags(kSide * kSide * kSide);
    for (int c = 0; c < static_cast<int>(flags.size()); ++c) flags[c] = keep(chebyshev(seed, c));
    return flags;
}

int countOf(const std::vector<unsigned char>& flags) { return static_cast<int>(std::count(flags.begin(), flags.end(), 1)); }

// Each test starts with a fresh block, but the loops inside a test go on using the same zone. This
// also checks that a new request replaces the former selection.
class MeshNeighbours : public ::testing::Test {
protected:
    void SetUp() override { makeCubeBlock(zone, kSide, kSide, kSide, BlockCells::Hexahedra); }
    std::vector<unsigned char> selection() const { return flagsOf(zone, KIND_HEXAHEDRON); }
    MeshClass zone;
};
}  // namespace

TEST_F(MeshNeighbours, CellLayersFollowTheDistance)
{
    // The seeds are two opposite corners, the centre, and cell 37 at (2, 2, 1), one step from the
    // centre.
    for (int seed : {0, 62, 37, 124}) {
        for (int layers = 1; layers <= 5; ++layers) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " layers " << layers);
            // The count adds the touched cells of every pass: 1, then each grown selection.
            int count = 1;
            // Cells already selected are counted again in each pass. For seed 62 and three layers
            // the count is 1 + 27 + 125 = 153, though only 125 cells end up selected.
            for (int r = 1; r < layers; ++r) count += countOf(expectedCells(seed, [r](int d) { return d <= r; }));
            EXPECT_EQ(zone.selectCellNeighbours(KIND_HEXAHEDRON, seed, layers, false), count);
            EXPECT_EQ(selection(), expectedCells(seed, [layers](int d) { return d <= layers - 1; }));

            // With a single layer the ring is the seed itself. Beyond the edge of the block it is
            // empty: from the centre the distance never exceeds 2, so four layers leave nothing
            // selected.
            const std::vector<unsigned char> ring =
                layers < 2 ? expectedCells(seed, [](int d) { return d == 0; })
                           : expectedCells(seed, [layers](int d) { return d == layers - 1; });
            // When only the last layer is wanted, the count is the size of that layer, with no sum
            // over passes.
            EXPECT_EQ(zone.selectCellNeighbours(KIND_HEXAHEDRON, seed, layers, true), countOf(ring));
            EXPECT_EQ(selection(), ring);
            EXPECT_EQ(zone.vertexMarks, nullptr);
        }
    }
}

TEST_F(MeshNeighbours, GrowingASelectionEqualsCellLayers)
{
    for (int seed : {0, 62, 88}) {
        for (int layers = 1; layers <= 4; ++layers) {
            for (bool last : {false, true}) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " layers " << layers << " last " << last);
                // A cell request counts the seed as its first layer, whereas selectNeighbours
                // starts from what is already selected, hence layers + 1 here.
                zone.selectCellNeighbours(KIND_HEXAHEDRON, seed, layers + 1, last);
                const std::vector<unsigned char> reference = selection();
                zone.selectCellNeighbours(KIND_HEXAHEDRON, seed, 1, false);
                const int count = zone.selectNeighbours(layers, last);
                EXPECT_EQ(selection(), reference);
                // The counts are compared for the last layer only; without it the test checks just
                // the flags.
                if (last) {
                    EXPECT_EQ(count, countOf(reference));
                }
                EXPECT_EQ(zone.vertexMarks, nullptr);
            }
        }
    }
}

TEST_F(MeshNeighbours, VertexLayersGrowTheCellsAroundTheVertex)
{
    // Axis distance of a cell from the cells around vertex a: 0 for cells a - 1 and a.
    const auto axisDistance = [](int cell, int a) { return std::max({0, a - 1 - cell, cell - a}); };
    for (const std::array<int, 3>& v : {std::array<int, 3>{0, 0, 0}, {2, 3, 2}, {5, 1, 4}}) {
        const int vertex = blockVertex(kSide, kSide, v[0], v[1], v[2]);
        const auto distance = [&](int cell) {
            const CellPos p = posOf(cell);
            return std::max({axisDistance(p.i, v[0]), axisDistance(p.j, v[1]), axisDistance(p.k, v[2])});
        };
        for (int layers = 0; layers <= 4; ++layers) {
            for (bool last : {false, true}) {
                SCOPED_TRACE(testing::Message() << "vertex " << vertex << " layers " << layers << " last " << last);
                // Zero layers are treated as one: both select the cells around the vertex, at
                // distance 0.
                const int outer = std::max(layers, 1) - 1;
                std::vector<unsigned char> expected(kSide * kSide * kSide);
                // From two layers on, last keeps only the outermost distance. For fewer there is
                // no inner layer to drop, so the flag changes nothing.
                for (int c = 0; c < static_cast<int>(expected.size()); ++c)
                    expected[c] = last && layers >= 2 ? distance(c) == outer : distance(c) <= outer;
                const int count = zone.selectVertexNeighbours(vertex, layers, last);
                EXPECT_EQ(selection(), expected);
                if (last || layers <= 1) {
                    EXPECT_EQ(count, countOf(expected));
                }
            }
        }
    }
}

TEST(MeshNeighboursSmall, ThreeCubedAroundTheMiddle)
{
    MeshClass zone;
    makeCubeBlock(zone, 3, 3, 3, BlockCells::Hexahedra);
    // The middle cell is counted again among the 27 touched cells.
    EXPECT_EQ(zone.selectCellNeighbours(KIND_HEXAHEDRON, 13, 2, false), 28);
    EXPECT_EQ(countOf(flagsOf(zone, KIND_HEXAHEDRON)), 27);
    EXPECT_EQ(zone.selectCellNeighbours(KIND_HEXAHEDRON, 13, 2, true), 26);
    const std::vector<unsigned char> outer = flagsOf(zone, KIND_HEXAHEDRON);
    EXPECT_EQ(countOf(outer), 26);
    // The seed's own flag must be cleared when only the outer layer is kept.
    EXPECT_EQ(outer[13], 0);
}

TEST(MeshNeighboursSmall, MixedKindsShareVertices)
{
    // A triangle fan around vertex 0 and a tetrahedron on vertex 2: every kind is reached.
    MeshClass zone;
    setVertices(zone, {0, 0, 0, 1, 0, 0, 0, 1, 0, -1, 0, 0, 0, 1, 1, 1, 1, 1, 5, 5, 5});
    setCells(zone, KIND_TRIANGLE, {0, 1, 2, 0, 2, 3});
    setCells(zone, KIND_TETRAHEDRON, {2, 4, 5, 6});
    setCells(zone, KIND_LINE, {1, 6});
    // Vertex 1 touches triangle 0, the first layer. Its vertices 0 and 2 lead to triangle 1 and to
    // the tetrahedron, and with only the last layer kept triangle 0 drops out, leaving a count of
    // 2.
    EXPECT_EQ(zone.selectVertexNeighbours(1, 2, true), 2);
    EXPECT_EQ(flagsOf(zone, KIND_TRIANGLE), (std::vector<unsigned char>{0, 1}));
    EXPECT_EQ(flagsOf(zone, KIND_TETRAHEDRON), (std::vector<unsigned char>{1}));
    EXPECT_EQ(zone.selectFlags[KIND_LINE], nullptr);
}

TEST_F(MeshNeighbours, RefusedRequestsKeepTheSelection)
{
    // Starts from the 27 cells around the centre, so a refused request that cleared or grew the
    // selection would be noticed.
    zone.selectCellNeighbours(KIND_HEXAHEDRON, 62, 2, false);
    const std::vector<unsigned char> before = selection();
    const int count = zone.cellCount[KIND_HEXAHEDRON];
    struct Request {
        const char* name;
        int kind, cell;
    };
    // Valid cell indices run from 0 to count - 1, and kinds stay below KIND_COUNT, so each limit
    // is tried at its first bad value.
    for (const Request& r : {Request{"segment kind", KIND_LINE, 0}, Request{"kind without cells", 100, 0},
                             Request{"kind 110", KIND_COUNT, 0}, Request{"cell -1", KIND_HEXAHEDRON, -1},
                             Request{"cell = count", KIND_HEXAHEDRON, count}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(zone.selectCellNeighbours(r.kind, r.cell, 3, false), 0);
        EXPECT_EQ(selection(), before);
    }
    for (int vertex : {-1, zone.nVertices}) {
        EXPECT_EQ(zone.selectVertexNeighbours(vertex, 2, false), 0);
        EXPECT_EQ(selection(), before);
    }
    // Zero layers are refused here, unlike for selectVertexNeighbours, where they act as one.
    EXPECT_EQ(zone.selectNeighbours(0, false), 0);
    EXPECT_EQ(selection(), before);
    EXPECT_EQ(zone.vertexMarks, nullptr);

    MeshClass unselected;
    makeCubeBlock(unselected, 2, 2, 2, BlockCells::Hexahedra);
    // With nothing selected there is nothing to grow from, and the call must not create a
    // selection table either.
    EXPECT_EQ(unselected.selectNeighbours(3, false), 0);
    EXPECT_EQ(unselected.selectFlags, nullptr);
}
