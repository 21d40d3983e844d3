/*
 * Checks which cells a MeshClass filter lets through, by value range or by side of a plane. Each
 * test builds a small zone, calls set_func_intersect or setPlaneIntersect, and reads one byte per
 * cell through flagOf. Both calls write the same flag table, so a later filter takes the place of
 * an earlier one unless its function is missing.
 */
#include "geometry/mesh_class.h"
#include "support/mesh_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
void tetrahedronWithValues(MeshClass& z)
{
    setVertices(z, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
    setCells(z, KIND_TETRAHEDRON, {0, 1, 2, 3});
    addVertexFunc(z, {1, 2, 3, 4});
}

// Returns 255 when there is no filter table, so a missing table cannot match an expected 0 or 1.
unsigned char flagOf(const MeshClass& z, int kind, int cell)
{
    return z.filterFlags ? z.filterFlags[kind][cell] : 255;
}
}  // namespace

TEST(MeshFilter, FunctionRange)
{
    struct Case {
        std::string name;
        // Max comes before min, as in the call. A cell passes a vertex range only if all its
        // vertices lie in it, limits included: with 1.5 to 4, vertex 0 (value 1) rejects the
        // tetrahedron and triangle (0,1,2), while (1,2,3) holds 2, 3 and 4 and passes.
        float max, min;
        int func, kind;
        unsigned char tetrahedron, triangle0, triangle1;
    };
    // Tetrahedron values 1..4; triangles (0,1,2) and (1,2,3) have cell values 5 and 9.
    const Case cases[] = {
        {"vertex range covers all", 4, 1, 0, 1, 1, 1, 1},
        {"vertex range starts above a vertex", 4, 1.5f, 0, 1, 0, 0, 1},
        {"arguments are max then min", 1, 4, 0, 1, 0, 0, 0},
        {"cell range", 6, 5, 0, 2, 0, 1, 0},
        {"cell range with min above max", 5, 9, 0, 2, 0, 0, 0},
        {"cell range covers both", 9, 5, 0, 2, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshClass z;
        tetrahedronWithValues(z);
        setCells(z, KIND_TRIANGLE, {0, 1, 2, 1, 2, 3});
        setCellFuncs(z, KIND_TRIANGLE, 1, {5, 9});
        setCellFuncs(z, KIND_TETRAHEDRON, 1, {0});
        z.set_func_intersect(c.max, c.min, c.func, c.kind);
        EXPECT_EQ(flagOf(z, KIND_TETRAHEDRON, 0), c.tetrahedron);
        EXPECT_EQ(flagOf(z, KIND_TRIANGLE, 0), c.triangle0);
        EXPECT_EQ(flagOf(z, KIND_TRIANGLE, 1), c.triangle1);
    }
}

TEST(MeshFilter, MissingFunctionKeepsThePreviousFilter)
{
    struct Case {
        std::string name;
        int func, kind;
        bool cellTable;
    };
    const Case cases[] = {
        {"no current function", -1, 1, true},
        {"vertex function past the count", 1, 1, true},
        {"cell function past the count", 1, 2, true},
        {"negative cell function", -1, 2, true},
        {"cell function without a table", 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshClass z;
        tetrahedronWithValues(z);
        if (c.cellTable) setCellFuncs(z, KIND_TETRAHEDRON, 1, {3});
        z.set_func_intersect(4, 1.5f, 0, 1);
        ASSERT_EQ(flagOf(z, KIND_TETRAHEDRON, 0), 0);
        const unsigned char* const* before = z.filterFlags;
        // The range 1 to 4 would pass the tetrahedron by its vertex values and by its cell value
        // 3, so a flag still at 0 shows that the call changed nothing.
        z.set_func_intersect(4, 1, c.func, c.kind);
        EXPECT_EQ(z.filterFlags, before);
        EXPECT_EQ(flagOf(z, KIND_TETRAHEDRON, 0), 0);
    }
}

TEST(MeshFilter, Plane)
{
    struct Case {
        std::string name;
        double point[3], normal[3];
        // With any set, one vertex on the chosen side is enough; otherwise all must be there. With
        // a nonzero normal, a vertex in the plane counts for both sides, so the floor passes
        // either way at z = 0.
        bool any, negativeSide;
        unsigned char cube, floor;
    };
    // A unit cube (z 0..1) cut at z = 0.5, and a quadrilateral lying in z = 0.
    const Case cases[] = {
        {"all above the cut", {0, 0, 0.5}, {0, 0, 1}, false, false, 0, 0},
        {"all below the cut", {0, 0, 0.5}, {0, 0, 1}, false, true, 0, 1},
        {"any above the cut", {0, 0, 0.5}, {0, 0, 1}, true, false, 1, 0},
        {"any below the cut", {0, 0, 0.5}, {0, 0, 1}, true, true, 1, 1},
        {"in the plane, positive side", {0, 0, 0}, {0, 0, 1}, false, false, 1, 1},
        {"in the plane, negative side", {0, 0, 0}, {0, 0, 1}, false, true, 0, 1},
        {"longer normal, same flags", {0, 0, 0.5}, {0, 0, 2}, false, true, 0, 1},
        {"zero normal: no vertex on a side", {0, 0, 0}, {0, 0, 0}, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshClass z;
        makeCubeBlock(z, 1, 1, 1, BlockCells::Hexahedra);
        setCells(z, KIND_QUAD, {0, 1, 2, 3});
        double point[3] = {c.point[0], c.point[1], c.point[2]};
        double normal[3] = {c.normal[0], c.normal[1], c.normal[2]};
        z.setPlaneIntersect(point, normal, c.any, c.negativeSide);
        EXPECT_EQ(flagOf(z, KIND_HEXAHEDRON, 0), c.cube);
        EXPECT_EQ(flagOf(z, KIND_QUAD, 0), c.floor);
    }
}

TEST(MeshFilter, LastFilterReplacesTheFormer)
{
    MeshClass z;
    tetrahedronWithValues(z);
    double point[3] = {0, 0, 5};
    double normal[3] = {0, 0, 1};
    // The tetrahedron reaches only z = 1, below the plane z = 5, and fails. The range set next
    // passes it, which could not happen if the two filters were combined.
    z.setPlaneIntersect(point, normal, true, false);
    ASSERT_EQ(flagOf(z, KIND_TETRAHEDRON, 0), 0);
    z.set_func_intersect(4, 1, 0, 1);
    EXPECT_EQ(flagOf(z, KIND_TETRAHEDRON, 0), 1);
    z.setPlaneIntersect(point, normal, true, true);
    EXPECT_EQ(flagOf(z, KIND_TETRAHEDRON, 0), 1);
    z.set_func_intersect(4, 3, 0, 1);
    EXPECT_EQ(flagOf(z, KIND_TETRAHEDRON, 0), 0);
}
