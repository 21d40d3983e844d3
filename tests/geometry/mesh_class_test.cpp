/*
 * Checks the data side of MeshClass: validation, function ranges, material lists, cloning,
 * clearing and the refusal of oversized totals. Most tests start from one small mixed zone, change
 * a table, flag or count directly and then call the method under test. prepareData has to agree
 * with checkData and measures nothing when the data is faulty. The status results are 0 on
 * success, while checkData returns true when it finds a fault.
 */
#include "geometry/mesh_class.h"
#include "support/mesh_blocks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
// Two tetrahedra with materials, three triangles and two quadrilaterals, one cell function.
void mixedZone(MeshClass& z)
{
    // Five vertices, so valid vertex numbers run from 0 to 4.
    setVertices(z, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1});
    setCells(z, KIND_TETRAHEDRON, {0, 1, 2, 3, 1, 2, 3, 4}, {3, 9});
    setCells(z, KIND_TRIANGLE, {0, 1, 2, 1, 2, 3, 2, 3, 4}, {1, 7, 3});
    // Material 7 occurs among triangles and quadrilaterals, and 3 among triangles and tetrahedra,
    // which lets the Materials test show that repeats are dropped.
    setCells(z, KIND_QUAD, {0, 1, 2, 3, 1, 2, 3, 4}, {7, 2});
    setCellFuncs(z, KIND_TETRAHEDRON, 1, {4, 5});
    setCellFuncs(z, KIND_TRIANGLE, 1, {2, 3, 6});
    setCellFuncs(z, KIND_QUAD, 1, {-8, 1});
}
}  // namespace

TEST(MeshClass, DataCheckAndPreparation)
{
    struct Case {
        std::string name;
        std::function<void(MeshClass&)> spoil;
        // Result expected from prepareData; a nonzero value also means that checkData must return
        // true.
        int prepared;
    };
    const Case cases[] = {
        {"sound", [](MeshClass&) {}, 0},
        {"vertex number equal to the count", [](MeshClass& z) { z.cells[KIND_QUAD][7] = z.nVertices; }, 1},
        {"vertex number -1", [](MeshClass& z) { z.cells[KIND_TETRAHEDRON][0] = -1; }, 1},
        {"negative material", [](MeshClass& z) { z.materials[KIND_QUAD][1] = -1; }, 1},
        {"negative count", [](MeshClass& z) { z.cellCount[50] = -1; }, 1},
        {"cells of a kind missing", [](MeshClass& z) { releaseArray(z.cells[KIND_TRIANGLE]); }, 1},
        {"cells table missing",
         [](MeshClass& z) {
             // The inner arrays go first, since they can be reached only through the table
             // released after them.
             for (int t = 0; t < KIND_COUNT; ++t) releaseArray(z.cells[t]);
             releaseArray(z.cells);
         },
         1},
        {"materials of a kind missing", [](MeshClass& z) { releaseArray(z.materials[KIND_QUAD]); }, 1},
        {"cell functions of a kind missing", [](MeshClass& z) { releaseArray(z.cellFuncs[KIND_TRIANGLE]); }, 1},
        {"cell functions of a kind missing, no functions",
         [](MeshClass& z) {
             releaseArray(z.cellFuncs[KIND_TRIANGLE]);
             // With a function count of 0 no values are due for the triangles, so the same gap
             // passes the check.
             z.nCellFuncs = 0;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshClass z;
        mixedZone(z);
        c.spoil(z);
        EXPECT_EQ(z.checkData(), c.prepared != 0);
        EXPECT_EQ(z.prepareData(), c.prepared);
        if (c.prepared != 0) {
            // The zone is new in each round, so these values remain only if prepareData returns
            // before it measures.
            EXPECT_EQ(z.size, 0.0f);  // nothing measured
            EXPECT_EQ(z.cellFuncMin, nullptr);
        }
    }
}

TEST(MeshClass, CellFunctionRanges)
{
    struct Case {
        std::string name;
        std::function<void(MeshClass&)> build;
        float min, max;
    };
    // The values are 4 and 5 for tetrahedra, 2, 3 and 6 for triangles, -8 and 1 for
    // quadrilaterals. The whole zone therefore ranges from -8 to 6, and still does without the
    // tetrahedra.
    const Case cases[] = {
        {"every kind", mixedZone, -8, 6},
        {"triangles and quadrilaterals",
         [](MeshClass& z) {
             mixedZone(z);
             z.cellCount[KIND_TETRAHEDRON] = 0;
         },
         -8, 6},
        {"first kind with cells has no values",
         [](MeshClass& z) {
             mixedZone(z);
             // Triangles have the lowest kind code in this zone, so the range has to be started by
             // a later kind. Their 6 drops out and 5, from the tetrahedra, becomes the largest.
             releaseArray(z.cellFuncs[KIND_TRIANGLE]);
         },
         -8, 5},
        {"table without cells",
         [](MeshClass& z) {
             setVertices(z, {0, 0, 0});
             // There are two functions but no cell to read, and both ranges must come out as 0 to
             // 0 rather than keep some start value of the search.
             z.cellFuncs = allocArray<double*>(KIND_COUNT);
             z.nCellFuncs = 2;
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshClass z;
        c.build(z);
        ASSERT_EQ(z.computeCellsFuncs(), 0);
        ASSERT_NE(z.cellFuncMin, nullptr);
        for (int f = 0; f < z.nCellFuncs; ++f) {
            EXPECT_EQ(z.cellFuncMin[f], c.min);
            EXPECT_EQ(z.cellFuncMax[f], c.max);
        }
    }
}

TEST(MeshClass, EmptyZonePreparesAndShowsNothing)
{
    MeshClass z;
    EXPECT_EQ(z.prepareData(), 0);
    EXPECT_EQ(z.size, 0.0f);
    EXPECT_EQ(z.constructViewSurface({}), 0);
    EXPECT_EQ(z.constructViewArrays(0, 0, 1, true, 1), 0);
    // A start value of -1 shows that the count is written even when there is nothing to count.
    int vertices = -1;
    EXPECT_EQ(z.constructBorderEdges(&vertices, true), 0);
    EXPECT_EQ(vertices, 0);
    // These two calls have no result to compare; they pass if they return on a zone without
    // vertices, cells or functions.
    z.set_func_intersect(1, 0, 0, 1);
    double point[3] = {0, 0, 0}, normal[3] = {0, 0, 1};
    z.setPlaneIntersect(point, normal, false, false);
    EXPECT_TRUE(z.getMaterials().isEmpty());
}

TEST(MeshClass, Materials)
{
    MeshClass z;
    mixedZone(z);
    // Kinds in ascending code: triangles, quadrilaterals, then tetrahedra.
    EXPECT_EQ(z.getMaterials(), (QList<int>{1, 7, 3, 2, 9}));
    z.kindVisible[KIND_TETRAHEDRON] = 0;  // not consulted
    EXPECT_EQ(z.getMaterials(), (QList<int>{1, 7, 3, 2, 9}));
    z.filterFlags = allocArray<unsigned char*>(KIND_COUNT);
    for (int t = 0; t < KIND_COUNT; ++t) z.filterFlags[t] = allocArray<unsigned char>(z.cellCount[t]);
    // One triangle and one quadrilateral pass the filter, both of material 7, so the list shrinks
    // to one entry.
    z.filterFlags[KIND_TRIANGLE][1] = 1;
    z.filterFlags[KIND_QUAD][0] = 1;
    EXPECT_EQ(z.getMaterials(), (QList<int>{7}));

    MeshClass plain;
    setVertices(plain, {0, 0, 0, 1, 0, 0, 0, 1, 0});
    setCells(plain, KIND_TRIANGLE, {0, 1, 2});
    EXPECT_TRUE(plain.getMaterials().isEmpty());
}

// Shown materials close together and far apart pick the same cells.
TEST(MeshClass, ShownMaterialsNearAndFarApart)
{
    MeshClass z;
    setVertices(z, {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0});
    // The zone goes straight to constructViewSurface, because prepareData refuses a negative
    // material.
    setCells(z, KIND_TRIANGLE, {0, 1, 2, 1, 2, 3, 0, 1, 3, 0, 2, 3}, {1, 7, 3000000, -5});
    // The list {7, 3000000} spans almost three million numbers, and {-5, 3000000, 1} is unsorted
    // with a negative entry; both must still select by equality. {2} matches no triangle, and an
    // empty list shows all 4.
    const struct {
        QList<int> shown;
        int triangles;
    } cases[] = {{{7}, 1}, {{1, 7}, 2}, {{7, 3000000}, 2}, {{-5, 3000000, 1}, 3}, {{2}, 0}, {{}, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.size());
        ASSERT_EQ(z.constructViewSurface(c.shown), 0);
        EXPECT_EQ(z.surfaceCount[3], c.triangles);
    }
}

TEST(MeshClass, CloneIsIndependent)
{
    // Held by pointer so that the source can be destroyed before the copy is checked. An array
    // shared by the two would be gone by then.
    auto source = std::make_unique<MeshClass>();
    mixedZone(*source);
    ASSERT_EQ(source->prepareData(), 0);
    source->viewSettings.viewFaces = 4;
    source->kindVisible[KIND_QUAD] = 0;
    ASSERT_FALSE(source->constructView({}, 0, 0, 0, false, 0));
    // Filters by cell function 0 with the bounds 5 and 2. The triangles have the values 2, 3 and
    // 6, so cell 1 passes and cell 2 does not, as the flags of the copy show.
    source->set_func_intersect(5, 2, 0, 2);
    // Only the triangles get flags here, so clone has to cope with a table that has empty entries.
    source->selectFlags = allocArray<unsigned char*>(KIND_COUNT);
    source->selectFlags[KIND_TRIANGLE] = allocArray<unsigned char>(3);
    source->selectFlags[KIND_TRIANGLE][2] = 1;
    // Gives the source a selection surface, so that its absence from the copy is a result and not
    // just the initial state.
    source->selSurfaceCount[3] = 1;
    source->selSurface[3] = copyArray(source->cells[KIND_TRIANGLE] + 6, 3);

    std::unique_ptr<MeshClass> copy(source->clone());
    // Has to be copied before the source goes. A record of group 3 takes 6 integers, and each view
    // triangle has a kind and a cell index.
    const std::vector<int> surface3(source->surface[3], source->surface[3] + 6 * source->surfaceCount[3]);
    const std::vector<int> triangleCells(source->triangleCells, source->triangleCells + 2 * (source->nViewVertices / 3));
    const int viewVertices = source->nViewVertices;
    source.reset();

    EXPECT_EQ(copy->cellCount[KIND_TETRAHEDRON], 2);
    EXPECT_EQ(copy->cellCount[KIND_QUAD], 2);
    EXPECT_EQ(copy->cells[KIND_QUAD][7], 4);
    EXPECT_EQ(copy->materials[KIND_TRIANGLE][1], 7);
    EXPECT_EQ(copy->cellFuncs[KIND_QUAD][0], -8);
    EXPECT_EQ(copy->kindVisible[KIND_QUAD], 0);
    EXPECT_EQ(copy->filterFlags[KIND_TRIANGLE][1], 1);
    EXPECT_EQ(copy->filterFlags[KIND_TRIANGLE][2], 0);
    EXPECT_EQ(copy->selectFlags[KIND_TRIANGLE][2], 1);
    EXPECT_EQ(copy->nViewVertices, viewVertices);
    EXPECT_EQ(std::vector<int>(copy->surface[3], copy->surface[3] + 6 * copy->surfaceCount[3]), surface3);
    EXPECT_EQ(std::vector<int>(copy->triangleCells, copy->triangleCells + 2 * (viewVertices / 3)), triangleCells);
    // The source built colours because its face mode is 4 and it has materials.
    EXPECT_NE(copy->vertexRGBA, nullptr);
    EXPECT_EQ(copy->selSurfaceCount[3], 0);
    EXPECT_EQ(copy->selSurface[3], nullptr);
    EXPECT_EQ(copy->prepareData(), 0);
}

TEST(MeshClass, ClearSelectionAndFree)
{
    MeshClass z;
    mixedZone(z);
    // No flags exist yet, and the call must accept that.
    z.clearSelection();
    EXPECT_EQ(z.selectFlags, nullptr);
    EXPECT_EQ(z.selTriangles, nullptr);
    z.selectFlags = allocArray<unsigned char*>(KIND_COUNT);
    z.selectFlags[KIND_QUAD] = allocArray<unsigned char>(2);
    z.clearSelection();
    EXPECT_EQ(z.selectFlags, nullptr);

    ASSERT_FALSE(z.constructView({}, 0, 0, 0, false, 0));
    // Moved away from 1 so that the reset by free can be seen below.
    z.kindVisible[KIND_QUAD] = 0;
    z.free();
    EXPECT_EQ(z.cells, nullptr);
    EXPECT_EQ(z.materials, nullptr);
    EXPECT_EQ(z.cellFuncs, nullptr);
    EXPECT_EQ(z.surface[3], nullptr);
    EXPECT_EQ(z.triangleCells, nullptr);
    for (int t = 0; t < KIND_COUNT; ++t) {
        EXPECT_EQ(z.cellCount[t], 0);
        EXPECT_EQ(z.kindVisible[t], 1);
    }
    for (int n = 0; n < kSurfaceGroups; ++n) EXPECT_EQ(z.surfaceCount[n], 0);
}

TEST(MeshClass, TotalsBeyondThirtyTwoBitsFailWithoutAllocating)
{
    // Counts whose sizes overflow 32 bits; the builders stop at the totals, before reading cells.
    const int huge = 22000000;  // x (99 + 3) integers, or x 97 fan triangles, is above 2^31
    MeshClass z;
    setVertices(z, {0, 0, 0});
    setCells(z, 99, std::vector<int>(99, 0));
    // Only the count is raised; the table still holds one cell. 22000000 records of 102 integers
    // make 2244000000, above 2147483647, so the total must be refused before the cells are walked.
    z.cellCount[99] = huge;
    EXPECT_EQ(z.constructViewSurface({}), ERR_NO_MEMORY);
    for (int n = 0; n < kSurfaceGroups; ++n) {
        EXPECT_EQ(z.surfaceCount[n], 0);
        EXPECT_EQ(z.surface[n], nullptr);
    }

    MeshClass view;
    setVertices(view, {0, 0, 0});
    // A single record of 99 corners and 3 integers stands behind the huge count, so reading a
    // second one would leave the array.
    view.surface[99] = allocArray<int>(102);
    view.surfaceCount[99] = huge;
    EXPECT_EQ(view.constructViewArrays(0, 0, 1, true, 0), ERR_NO_MEMORY);
    EXPECT_EQ(view.viewTriangles, nullptr);
    EXPECT_EQ(view.nViewVertices, 0);
    EXPECT_EQ(view.linePoints, nullptr);
}
