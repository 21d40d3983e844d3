/*
 * Checks the surface and triangles built from selected cells, and the drawing of a single picked
 * cell. Cell flags go in first, constructSelectedSurface turns them into faces grouped by corner
 * count, and constructSelectedTriangles then turns those faces into triangle corners and normals,
 * so the calls must come in that order. The drawing tests instead start from the view triangles:
 * drawPrimitive takes a triangle number, looks up its cell in triangleCells and draws that cell.
 * What it draws is read back through OpenGL feedback and compared with the view surface.
 */
#include "geometry/mesh_class.h"

#include "mesh_selection_zones.h"
#include "support/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {
// Group n holds faces of n corners, so n serves both as the index and as the number of ids per
// face. A multiset keeps repeats, so a shared face stored twice would show up in a comparison.
std::multiset<std::vector<int>> selectedSets(const MeshClass& zone, int n)
{
    return vertexSets(zone.selSurface[n], zone.selSurfaceCount[n], n, n);
}

// Sizes the flags from cellCount, so the cells of this kind must be set first.
void selectAll(MeshClass& zone, int kind)
{
    setFlags(zone.selectFlags, kind, std::vector<unsigned char>(zone.cellCount[kind], 1));
}
}  // namespace

TEST(MeshSelectedSurface, OneTetrahedronFacesOutward)
{
    MeshClass zone;
    setVertices(zone, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
    setCells(zone, KIND_TETRAHEDRON, {0, 1, 2, 3});
    selectAll(zone, KIND_TETRAHEDRON);
    ASSERT_EQ(zone.constructSelectedSurface(), 0);
    EXPECT_EQ(zone.selSurfaceCount[3], 4);
    ASSERT_EQ(zone.constructSelectedTriangles(), 0);
    // Four faces of three corners each, with three floats per corner in both arrays.
    ASSERT_EQ(zone.nSelVertices, 12);
    for (int t = 0; t < 4; ++t) {
        const float* p = zone.selTriangles + 9 * t;
        const float* normal = zone.selNormals + 9 * t;
        float outward = 0;
        // The tetrahedron's centre is (0.25, 0.25, 0.25), and the normal is dotted with the vector
        // from there to the face centre. For the face z = 0 with normal (0, 0, -1) this gives
        // 0.25; an inward normal would give a negative sum.
        for (int a = 0; a < 3; ++a) outward += normal[a] * ((p[a] + p[3 + a] + p[6 + a]) / 3 - 0.25f);
        EXPECT_GT(outward, 0) << "triangle " << t;
        // The shading is flat: all three corners carry the normal of their triangle.
        for (int i = 1; i < 3; ++i)
            for (int a = 0; a < 3; ++a) EXPECT_EQ(normal[3 * i + a], normal[a]);
    }
}

TEST(MeshSelectedSurface, SharedFacesAreKeptOnceInFillOrder)
{
    // Tetrahedra 0-1-2-3 and 1-2-3-4 share the face 1-2-3; the last sorted face, 2-3-4,
    // occurs once. A hexahedron and a pyramid share a quadrilateral too.
    MeshClass zone;
    // Vertices 0 to 4 serve the tetrahedra, 5 to 12 the hexahedron, and 13 is the pyramid's apex
    // above the hexahedron's top.
    setVertices(zone, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1,
                       5, 0, 0, 6, 0, 0, 6, 1, 0, 5, 1, 0, 5, 0, 1, 6, 0, 1, 6, 1, 1, 5, 1, 1, 5.5, 0.5, 2});
    setCells(zone, KIND_TETRAHEDRON, {0, 1, 2, 3, 1, 2, 3, 4});
    setCells(zone, KIND_HEXAHEDRON, {5, 6, 7, 8, 9, 10, 11, 12});
    setCells(zone, KIND_PYRAMID, {9, 10, 11, 12, 13});
    selectAll(zone, KIND_TETRAHEDRON);
    selectAll(zone, KIND_HEXAHEDRON);
    selectAll(zone, KIND_PYRAMID);
    ASSERT_EQ(zone.constructSelectedSurface(), 0);
    // Two tetrahedra have 8 faces, less one for the shared 1-2-3, and the pyramid adds 4 sides: 11
    // triangles.
    const std::multiset<std::vector<int>> triangles = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}, {1, 2, 4},
                                                       {1, 3, 4}, {2, 3, 4}, {9, 10, 13}, {10, 11, 13},
                                                       {11, 12, 13}, {9, 12, 13}};
    EXPECT_EQ(selectedSets(zone, 3), triangles);
    // Six hexahedron faces plus the pyramid's base, with the common one kept once.
    EXPECT_EQ(zone.selSurfaceCount[4], 6);
    EXPECT_EQ(selectedSets(zone, 4).count({9, 10, 11, 12}), 1u);
    // The shared triangle keeps the corner order of the first tetrahedron's face 1-2-3.
    const int* found = nullptr;
    for (int t = 0; t < zone.selSurfaceCount[3]; ++t) {
        std::vector<int> set(zone.selSurface[3] + 3 * t, zone.selSurface[3] + 3 * t + 3);
        // Only the copy is sorted for the search; found points into the zone's array, where the
        // stored corner order is still intact.
        std::sort(set.begin(), set.end());
        if (set == std::vector<int>{1, 2, 3}) found = zone.selSurface[3] + 3 * t;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::vector<int>(found, found + 3), (std::vector<int>{1, 2, 3}));
    // The shared quadrilateral keeps the hexahedron's corner order (hexahedra come first).
    const int* quads = zone.selSurface[4];
    bool hexahedronTop = false;
    for (int q = 0; q < zone.selSurfaceCount[4]; ++q)
        hexahedronTop |= std::vector<int>(quads + 4 * q, quads + 4 * q + 4) == std::vector<int>{11, 12, 9, 10};
    EXPECT_TRUE(hexahedronTop);
}

TEST(MeshSelectedSurface, PolygonsSegmentsAndNoSelection)
{
    MeshClass zone;
    setVertices(zone, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 2, 0});
    setCells(zone, KIND_QUAD, {0, 1, 2, 3});
    setCells(zone, KIND_TRIANGLE, {1, 4, 2});
    setCells(zone, KIND_LINE, {3, 4});
    // Every vertex marked: the selection operation gives the segment no flag array.
    zone.vertexMarks = allocArray<unsigned char>(zone.nVertices);
    std::fill(zone.vertexMarks, zone.vertexMarks + zone.nVertices, 1);
    // Any marked vertex is enough here, so the quadrilateral and the triangle are both selected.
    zone.selectCellsByVertices(false, false, false);
    // Clearing this flag by hand leaves the quadrilateral as the only selected cell, which is why
    // groups 3 and 2 must come out empty.
    zone.selectFlags[KIND_TRIANGLE][0] = 0;
    ASSERT_EQ(zone.constructSelectedSurface(), 0);
    EXPECT_EQ(zone.selSurfaceCount[4], 1);
    EXPECT_EQ(std::vector<int>(zone.selSurface[4], zone.selSurface[4] + 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(zone.selSurfaceCount[3], 0);
    EXPECT_EQ(zone.selSurfaceCount[2], 0);
    ASSERT_EQ(zone.constructSelectedTriangles(), 0);
    // The quadrilateral is split into two triangles.
    EXPECT_EQ(zone.nSelVertices, 6);

    // An empty selection is not an error: both builds still return 0, the counts drop to zero and
    // the triangle arrays from before are gone.
    zone.clearSelection();
    EXPECT_EQ(zone.constructSelectedSurface(), 0);
    EXPECT_EQ(zone.constructSelectedTriangles(), 0);
    for (int n = 0; n < kSurfaceGroups; ++n) EXPECT_EQ(zone.selSurfaceCount[n], 0) << n;
    EXPECT_EQ(zone.nSelVertices, 0);
    EXPECT_EQ(zone.selTriangles, nullptr);
    EXPECT_EQ(zone.selNormals, nullptr);
}

TEST(MeshSelectedSurface, RebuildKeepsArraysThatFitAndWritesThemWhole)
{
    // Eight quads in a row; a selection of several, then a smaller one in the same arrays
    // and a much smaller one in new arrays, each equal to a zone that built it fresh.
    std::vector<double> xyz;
    // Vertex 2i lies at y = 0 and 2i + 1 at y = 1. The height grows with the square of i, so each
    // quad has its own slope and a normal left over from another quad would be noticed.
    for (int i = 0; i <= 8; ++i)
        for (double y : {0.0, 1.0}) xyz.insert(xyz.end(), {double(i), y, 0.1 * i * i});
    std::vector<int> quads;
    for (int i = 0; i < 8; ++i) quads.insert(quads.end(), {2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1});
    // Sets the mesh on the first call only; later calls change just the flags, so the zone
    // rebuilds over the arrays it already holds. An ASSERT in here ends the lambda, not the test.
    const auto zoneWith = [&](MeshClass& zone, const std::vector<unsigned char>& flags) {
        if (!zone.xyz) {
            setVertices(zone, xyz);
            setCells(zone, KIND_QUAD, quads);
        }
        setFlags(zone.selectFlags, KIND_QUAD, flags);
        ASSERT_EQ(zone.constructSelectedSurface(), 0);
        ASSERT_EQ(zone.constructSelectedTriangles(), 0);
    };
    MeshClass zone;
    zoneWith(zone, {1, 1, 1, 1, 1, 1, 0, 0});
    // Six quads give 12 triangles, hence 36 corners.
    ASSERT_EQ(zone.nSelVertices, 36);
    const float* held = zone.selTriangles;
    // The second selection has four quads and needs 24 corners, which reuse the arrays made for
    // 36. The third has one quad and needs 6, for which new arrays are expected.
    for (const auto& c : std::vector<std::pair<std::vector<unsigned char>, bool>>{
             {{0, 1, 0, 1, 0, 1, 1, 0}, true}, {{0, 0, 0, 0, 0, 0, 0, 1}, false}}) {
        zoneWith(zone, c.first);
        EXPECT_EQ(zone.selTriangles == held, c.second);
        MeshClass fresh;
        zoneWith(fresh, c.first);
        ASSERT_EQ(zone.nSelVertices, fresh.nSelVertices);
        const int floats = 3 * fresh.nSelVertices;
        EXPECT_TRUE(std::equal(fresh.selTriangles, fresh.selTriangles + floats, zone.selTriangles));
        EXPECT_TRUE(std::equal(fresh.selNormals, fresh.selNormals + floats, zone.selNormals));
    }
}

TEST(MeshSelectedSurface, WholeBlockSelectedMatchesTheViewSurface)
{
    // Each inner face is shared by two tetrahedra and each outer one belongs to one:
    // 4T = 2 inner + B, so the distinct faces number (4T + B) / 2.
    MeshClass zone;
    makeCubeBlock(zone, 3, 2, 2, BlockCells::Tetrahedra);
    // The view surface is built after prepareData and supplies B, the number of outer faces.
    ASSERT_EQ(zone.prepareData(), 0);
    ASSERT_EQ(zone.constructViewSurface({}), 0);
    const int outer = zone.surfaceCount[3];
    const int cellsCount = zone.cellCount[KIND_TETRAHEDRON];
    selectAll(zone, KIND_TETRAHEDRON);
    ASSERT_EQ(zone.constructSelectedSurface(), 0);
    // For two tetrahedra sharing one face, T = 2 and B = 6, so the formula gives (8 + 6) / 2 = 7.
    EXPECT_EQ(zone.selSurfaceCount[3], (4 * cellsCount + outer) / 2);
    const std::multiset<std::vector<int>> sets = selectedSets(zone, 3);
    // A set drops repeats, so equal sizes mean that no face is stored twice.
    EXPECT_EQ(std::set<std::vector<int>>(sets.begin(), sets.end()).size(), sets.size());
}

// drawPrimitive, seen through the feedback buffer.
namespace {
using Triangle = std::array<std::array<long, 3>, 3>;

// Rotated so that the smallest corner comes first: the same triangle with the same
// orientation compares equal.
Triangle canonical(Triangle t)
{
    // Rotation keeps the cyclic order: b-c-a becomes a-b-c, but the reversed triangle a-c-b stays
    // as it is and compares unequal.
    const auto first = std::min_element(t.begin(), t.end());
    std::rotate(t.begin(), first, t.end());
    return t;
}

// Coordinates are multiples of 0.01, so rounding hundredths compares them exactly.
std::array<long, 3> hundredths(double x, double y, double z)
{
    return {std::lround(x * 100), std::lround(y * 100), std::lround(z * 100)};
}

// One cell of each volume kind and a pentagon, apart from each other, inside the unit
// clip volume. Coordinates in steps of 0.1.
void makeOneOfEachKind(MeshClass& zone)
{
    std::vector<double> xyz;
    // Appends the scaled and shifted corners and returns their vertex ids. Ids run on from one
    // cell to the next: 0-3 for the tetrahedron, 4-8 for the pyramid, 9-14 for the prism, 15-22
    // for the hexahedron and 23-27 for the pentagon.
    const auto add = [&](std::vector<std::array<double, 3>> corners, double dx, double dy) {
        const int first = static_cast<int>(xyz.size() / 3);
        std::vector<int> ids;
        for (const auto& c : corners) {
            xyz.insert(xyz.end(), {0.1 * c[0] + dx, 0.1 * c[1] + dy, 0.1 * c[2] - 0.2});
            ids.push_back(first + static_cast<int>(ids.size()));
        }
        return ids;
    };
    const std::vector<int> tet = add({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 0, 3}}, -0.8, -0.8);
    const std::vector<int> pyramid = add({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}, {1, 1, 3}}, 0.2, -0.8);
    const std::vector<int> prism = add({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {3, 0, 3}, {0, 3, 3}}, -0.8, 0.2);
    const std::vector<int> hex =
        add({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}, {0, 0, 3}, {3, 0, 3}, {3, 3, 3}, {0, 3, 3}}, 0.2, 0.2);
    const std::vector<int> pentagon = add({{0, 0, 0}, {2, 0, 0}, {3, 2, 0}, {1, 3, 0}, {-1, 2, 0}}, -0.2, -0.2);
    setVertices(zone, xyz);
    setCells(zone, KIND_TETRAHEDRON, tet);
    setCells(zone, KIND_PYRAMID, pyramid);
    setCells(zone, KIND_PRISM, prism);
    setCells(zone, KIND_HEXAHEDRON, hex);
    setCells(zone, 5, pentagon);
}

// Records what drawPrimitive sends to OpenGL and collects the matching view triangles in the same
// form. Identity matrices and the 200 by 200 viewport fix the mapping that draw undoes, so a
// change to one needs a change to the other.
class MeshDrawPrimitive : public GLContextTest {
protected:
    void SetUp() override
    {
        GLContextTest::SetUp();
        glViewport(0, 0, 200, 200);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Culled polygons never reach the feedback buffer, so culling would hide the back faces of
        // a cell.
        glDisable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
    }

    // The triangles drawn, mapped back from window to object coordinates.
    std::multiset<Triangle> draw(MeshClass& zone, int triangle)
    {
        std::vector<GLfloat> feedback(4096);
        // OpenGL requires the buffer to be set before feedback mode is entered. Going back to
        // GL_RENDER returns the number of values written.
        glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_3D, feedback.data());
        glRenderMode(GL_FEEDBACK);
        zone.drawPrimitive(triangle);
        const GLint size = glRenderMode(GL_RENDER);
        std::multiset<Triangle> drawn;
        // Each triangle takes 11 values: the polygon token, the corner count and three corners of
        // x, y and z.
        for (GLint p = 0; p < size;) {
            EXPECT_EQ(feedback[p], static_cast<GLfloat>(GL_POLYGON_TOKEN));
            EXPECT_EQ(feedback[p + 1], 3.0f);
            Triangle t;
            for (int v = 0; v < 3; ++v) {
                const GLfloat* w = &feedback[p + 2 + 3 * v];
                // The viewport maps x = -0.8 to (-0.8 + 1) * 100 = 20, and 20 / 100 - 1 leads
                // back. Depth runs from 0 to 1, so it is doubled before 1 is taken off.
                t[v] = hundredths(w[0] / 100.0 - 1, w[1] / 100.0 - 1, 2.0 * w[2] - 1);
            }
            drawn.insert(canonical(t));
            p += 2 + 9;
        }
        return drawn;
    }

    // The view triangles of one cell, as the view surface orients them.
    static std::multiset<Triangle> viewTrianglesOf(const MeshClass& zone, int kind, int cell)
    {
        std::multiset<Triangle> found;
        for (int t = 0; t < zone.nViewVertices / 3; ++t) {
            // triangleCells holds a pair per view triangle, the kind and then the cell's index
            // within that kind.
            if (zone.triangleCells[2 * t] != kind || zone.triangleCells[2 * t + 1] != cell) continue;
            Triangle tri;
            for (int v = 0; v < 3; ++v) {
                const float* p = zone.viewTriangles + 9 * t + 3 * v;
                tri[v] = hundredths(p[0], p[1], p[2]);
            }
            found.insert(canonical(tri));
        }
        return found;
    }
};
}  // namespace

TEST_F(MeshDrawPrimitive, AnyTriangleOfACellDrawsTheWholeCell)
{
    MeshClass zone;
    makeOneOfEachKind(zone);
    ASSERT_EQ(zone.prepareData(), 0);
    EXPECT_TRUE(draw(zone, 0).empty()) << "no triangle table yet";
    ASSERT_FALSE(zone.constructView({}, 0, 0, 1, false, 0));

    // A quadrilateral face counts as two triangles: the pyramid has 4 + 2, the prism 2 + 6 and the
    // hexahedron 6 * 2. The pentagon splits into three.
    const std::map<int, size_t> trianglesOfKind = {
        {KIND_TETRAHEDRON, 4}, {KIND_PYRAMID, 6}, {KIND_PRISM, 8}, {KIND_HEXAHEDRON, 12}, {5, 3}};
    std::set<int> kindsSeen;
    for (int t = 0; t < zone.nViewVertices / 3; ++t) {
        const int kind = zone.triangleCells[2 * t];
        SCOPED_TRACE(testing::Message() << "view triangle " << t << " of kind " << kind);
        const std::multiset<Triangle> drawn = draw(zone, t);
        EXPECT_EQ(drawn.size(), trianglesOfKind.at(kind));
        // There is one cell of each kind, so its index is 0. The cells do not touch, so all their
        // faces are on the view surface and the two sets can match in full.
        EXPECT_EQ(drawn, viewTrianglesOf(zone, kind, 0));
        kindsSeen.insert(kind);
    }
    EXPECT_EQ(kindsSeen.size(), trianglesOfKind.size());
}

TEST_F(MeshDrawPrimitive, StaleOrOutOfRangeTrianglesDrawNothing)
{
    MeshClass zone;
    makeOneOfEachKind(zone);
    ASSERT_EQ(zone.prepareData(), 0);
    ASSERT_FALSE(zone.constructView({}, 0, 0, 1, false, 0));
    const int nTriangles = zone.nViewVertices / 3;
    // Shows that triangle 0 does draw while its table entry is valid, so the empty results below
    // come from the bad numbers.
    ASSERT_FALSE(draw(zone, 0).empty());
    EXPECT_TRUE(draw(zone, -1).empty());
    EXPECT_TRUE(draw(zone, nTriangles).empty());

    struct Stale {
        const char* name;
        int kind, cell;
    };
    // Each kind present has one cell, so index 1 is already past the end.
    const int kind = zone.triangleCells[0];
    for (const Stale& s : {Stale{"cell beyond its kind", kind, 1}, Stale{"negative cell", kind, -1},
                           Stale{"kind without cells", 7, 0}, Stale{"kind beyond the table", 150, 0},
                           Stale{"negative kind", -3, 0}}) {
        SCOPED_TRACE(s.name);
        // Both values are overwritten on each pass, so no case depends on the one before it.
        zone.triangleCells[0] = s.kind;
        zone.triangleCells[1] = s.cell;
        EXPECT_TRUE(draw(zone, 0).empty());
    }
}
