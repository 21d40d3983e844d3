/*
 * Tests what a model gives when it is cut by a plane or limited to a range of function values.
 * Grid zones yield a new model hanging under its source, holding the whole hexahedra that were
 * taken, while mesh zones are only flagged in place and the source itself comes back. The calls
 * report through an int and an output pointer: negative comes with a null pointer, 0 with a
 * complete model, 1 with a partial one. A section is listed among its source's children, so a test
 * holding it in a unique_ptr must let it go before the source, which deletes the children it still
 * has.
 */
#include "geometry/transform_matrix.h"
#include "model/clip_plane_class.h"
#include "model/section_pieces.h"
#include "section_test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace {
std::unique_ptr<ModelClass> cubes(ModelClass& m, const Vec3& a, const Vec3& normal, bool includeCut,
                                  bool positiveSide, int* result = nullptr, bool byRange = false)
{
    // The pointer starts as a non-null value that must never be followed. A failing call therefore
    // has to write null itself; starting from null would hide one that leaves the pointer alone.
    ModelClass* out = reinterpret_cast<ModelClass*>(0x1);
    // The model passes itself as the parent, so a built section is also in m.children. Callers
    // declare the returned unique_ptr after the model, and reverse destruction order then frees
    // the section first.
    const int r = m.setCubesIntersection(byRange, a.data(), normal.data(), &out, &m, 0, includeCut, positiveSide);
    if (result) *result = r;
    // Only negative results promise a null pointer. Result 1 still brings a model, which must
    // reach the caller to be freed.
    if (r < 0) {
        EXPECT_EQ(out, nullptr);
    }
    return std::unique_ptr<ModelClass>(out);
}

// Signed volume of hexahedron c of a zone, from its outward faces.
double hexVolume(const MeshClass& z, int c)
{
    const int* corners = z.cells[KIND_HEXAHEDRON] + 8 * c;
    // Each triangle of the surface spans a tetrahedron with the origin, and the signed volumes add
    // up to the enclosed one. For the unit cube at the origin, the three faces through the origin
    // give 0 and each of the other three gives two triangles of 1/6, so 1 in all. A cell whose
    // corners were stored in mirrored order would give -1.
    double volume = 0;
    for (const auto& face : kHexahedronQuads) {
        const double* p[4];
        for (int q = 0; q < 4; ++q) p[q] = z.xyz + 3 * corners[face[q]];
        // The quadrilateral is fanned from its corner 0 into the triangles 0, 1, 2 and 0, 2, 3.
        for (int t : {1, 2}) {
            const Vec3 a{p[0][0], p[0][1], p[0][2]}, b{p[t][0], p[t][1], p[t][2]}, d{p[t + 1][0], p[t + 1][1], p[t + 1][2]};
            volume += dot(a, cross3(b, d)) / 6;
        }
    }
    return volume;
}

// The lowest corner of hexahedron c.
Vec3 hexLow(const MeshClass& z, int c)
{
    // Starts above any coordinate used here, so the first corner always replaces it.
    Vec3 low{1e300, 1e300, 1e300};
    for (int q = 0; q < 8; ++q)
        for (int a = 0; a < 3; ++a) low[a] = std::min(low[a], z.xyz[3 * z.cells[KIND_HEXAHEDRON][8 * c + q] + a]);
    return low;
}
}  // namespace

// Cuts the 2 x 2 x 2 unit cells of a grid on [0, 2]^3 and checks which are taken, their
// orientation and their point count. Taking one layer of 4 cells needs 2 * 3 * 3 = 18 points,
// taking both needs all 27.
TEST(CubeSection, PlaneTakesWholeCellsSharingPoints)
{
    struct Case {
        Vec3 point;
        bool includeCut, positiveSide;
        int hexahedra, points;
        double lowX;  // every taken cell starts at this x
    };
    // A cell that merely touches the plane counts as cut. At x = 1 both layers have corners on the
    // plane, so including the cut takes all 8 cells, while without it the layer on the chosen side
    // still qualifies. At x = 0.5 the layer i = 0 is truly cut and appears only when the cut is
    // included. A lowX of -1 turns off the position check, as both layers are then present.
    const Case cases[] = {
        {{1, 0, 0}, false, true, 4, 18, 1},
        {{1, 0, 0}, true, true, 8, 27, -1},
        {{1, 0, 0}, false, false, 4, 18, 0},
        {{0.5, 0, 0}, false, true, 4, 18, 1},
        {{0.5, 0, 0}, true, false, 4, 18, 0},
    };
    for (const Case& c : cases) {
        auto m = gridModel(makeGrid({3, 3, 3}));
        auto out = cubes(*m, c.point, {1, 0, 0}, c.includeCut, c.positiveSide);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->meshes.size(), 1);
        const MeshClass* z = out->meshes[0];
        EXPECT_EQ(z->cellCount[KIND_HEXAHEDRON], c.hexahedra);
        EXPECT_EQ(z->nVertices, c.points);
        double total = 0;
        for (int h = 0; h < z->cellCount[KIND_HEXAHEDRON]; ++h) {
            EXPECT_NEAR(hexVolume(*z, h), 1.0, 1e-12);
            total += hexVolume(*z, h);
            if (c.lowX >= 0) {
                EXPECT_EQ(hexLow(*z, h)[0], c.lowX);
            }
            EXPECT_EQ(z->materials[KIND_HEXAHEDRON][h], 0);
        }
        EXPECT_NEAR(total, c.hexahedra, 1e-12);
        // Exact comparison is enough because the coordinates are small whole numbers. A corner
        // stored once per cell would make the set smaller than nVertices: 4 separate cells would
        // carry 32 points for 18 places.
        std::set<Vec3> distinct;
        for (int v = 0; v < z->nVertices; ++v) distinct.insert({z->xyz[3 * v], z->xyz[3 * v + 1], z->xyz[3 * v + 2]});
        EXPECT_EQ(static_cast<int>(distinct.size()), z->nVertices);
    }
    auto m = gridModel(makeGrid({3, 3, 3}));
    // Planes with every cell on the negative side.
    for (double x : {5.0, -5.0}) {
        int result = 0;
        // The normal has the sign of x and so points away from the grid on either side: at x = -5
        // the normal is (-5, 0, 0) and every cell lies behind it.
        EXPECT_FALSE(cubes(*m, {x, 0, 0}, {x, 0, 0}, true, true, &result));
        EXPECT_EQ(result, -1);
    }
    // A zero normal defines no plane and must be refused with the same result as an empty section.
    int result = 0;
    EXPECT_FALSE(cubes(*m, {1, 1, 1}, {0, 0, 0}, true, true, &result));
    EXPECT_EQ(result, -1);
    // Failed cuts must not leave a half-built child in the tree.
    EXPECT_TRUE(m->children.isEmpty());
}

// Checks the two names of a section: the file name holds point and normal with two decimals, the
// display name leaves them out.
TEST(CubeSection, NamesCarryThePlane)
{
    auto m = gridModel(makeGrid({3, 3, 3}));
    auto out = cubes(*m, {0.5, 0, 0}, {1, 0, 0}, false, true);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->fileName, "Intersect p:(0.50,0.00,0.00) n:(1.00,0.00,0.00) a.vtk");
    EXPECT_EQ(out->name, "Intersect a");
    // The normal is printed as it was passed, sign and length included, not scaled to a unit
    // vector.
    auto negative = cubes(*m, {1.5, 0, 0}, {-0.5, 0, 0}, false, true);
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->fileName, "Intersect p:(1.50,0.00,0.00) n:(-0.50,0.00,0.00) a.vtk");
}

// Checks that values move with the points and cells they belong to when a slanted plane picks part
// of the grid, and that names without data are filled up.
TEST(CubeSection, ValuesFollowTheirPointsAndCells)
{
    auto z = makeGrid({3, 3, 3});
    addCellFunctions(*z, 1, [](int, int c) { return c; });
    auto m = gridModel(std::move(z), [](const double* p) { return 2 * p[0] - p[1] + 3 * p[2]; });
    // The zone has no data behind the names called "missing". The section still gets a column for
    // each name, filled with 0, and the vertex one is marked with flag 0.
    m->cellFunctionNames << "cell" << "missing";
    m->nodeFunctionNames << "missing";
    auto out = cubes(*m, {1.3, 0, 0}, {1, 0.2, 0.1}, true, true);
    ASSERT_TRUE(out);
    const MeshClass* s = out->meshes[0];
    ASSERT_EQ(s->nVertexFuncs, 2);
    for (int v = 0; v < s->nVertices; ++v) {
        const double* p = s->xyz + 3 * v;
        // Equality can be exact because section points are grid points copied with their values,
        // not interpolated ones.
        EXPECT_EQ(s->vertexFuncs[0][v], 2 * p[0] - p[1] + 3 * p[2]);
        EXPECT_EQ(s->vertexFuncs[1][v], 0.0);
    }
    ASSERT_NE(s->vertexFuncFlags, nullptr);
    EXPECT_EQ(s->vertexFuncFlags[1], 0);
    ASSERT_EQ(s->nCellFuncs, 2);
    for (int h = 0; h < s->cellCount[KIND_HEXAHEDRON]; ++h) {
        const Vec3 low = hexLow(*s, h);
        // Rebuilds the source cell number from its lowest corner, with x running fastest. The cell
        // starting at (1, 0, 1) has number (1 * 2 + 0) * 2 + 1 = 5.
        const double cell = (low[2] * 2 + low[1]) * 2 + low[0];
        EXPECT_EQ(s->cellFuncs[KIND_HEXAHEDRON][2 * h], cell);
        EXPECT_EQ(s->cellFuncs[KIND_HEXAHEDRON][2 * h + 1], 0.0);
    }
}

// Selects cells by function value instead of by plane, once with a vertex function and once with a
// cell function. Both bounds belong to the range: 7 to 7 still takes cell 7, and 0 to 1 takes the
// layer whose corners have exactly those values.
TEST(CubeSection, RangeTakesCellsInRange)
{
    struct Case {
        int kind;
        float min, max;
        int hexahedra;
    };
    // Vertex function x: a cell is taken when all 8 corners are in range. Cell function:
    // its number 0..7.
    const Case cases[] = {
        {1, 0.0f, 1.0f, 4}, {1, 0.5f, 2.0f, 4}, {1, 0.0f, 0.9f, 0}, {1, -1.0f, 3.0f, 8},
        {2, 2.0f, 5.0f, 4}, {2, 7.0f, 7.0f, 1}, {2, 8.0f, 9.0f, 0},
    };
    for (const Case& c : cases) {
        auto z = makeGrid({3, 3, 3});
        addCellFunctions(*z, 1, [](int, int cell) { return cell; });
        auto m = gridModel(std::move(z), [](const double* p) { return p[0]; });
        m->cellFunctionNames << "cell";
        m->prepareData();
        m->functionKind = c.kind;
        m->currentFunction = 0;
        ModelClass* raw = nullptr;
        // The upper bound comes before the lower one in this call.
        const int result = m->setFuncIntersection(c.max, c.min, 0, &raw, m.get(), 0, nullptr);
        std::unique_ptr<ModelClass> out(raw);
        if (c.hexahedra == 0) {
            EXPECT_EQ(result, -1);
            EXPECT_FALSE(out);
            continue;
        }
        ASSERT_EQ(result, 0);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->meshes[0]->cellCount[KIND_HEXAHEDRON], c.hexahedra) << c.kind << " " << c.min;
        // A range section reuses the file name pattern of a plane: the minimum and maximum stand
        // in the first two places of both p and n, and the third stays 0. Each arg call replaces
        // both occurrences of its marker.
        EXPECT_EQ(out->fileName, QString("Intersect p:(%1,%2,0.00) n:(%1,%2,0.00) a.vtk")
                                     .arg(c.min, 0, 'f', 2)
                                     .arg(c.max, 0, 'f', 2));
    }
}

namespace {
// Two triangles with vertex function x and cell functions {10, 20} and {1, 2}.
MeshClass* twoTriangles()
{
    auto* z = new MeshClass;
    const double xyz[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    z->nVertices = 4;
    // The mesh gets heap copies, since the local arrays end with this function.
    z->xyz = copyArray(xyz, 12);
    z->cells = allocArray<int*>(KIND_COUNT);
    z->materials = allocArray<int*>(KIND_COUNT);
    z->cellFuncs = allocArray<double*>(KIND_COUNT);
    const int corners[] = {0, 1, 2, 0, 2, 3};
    z->cells[3] = copyArray(corners, 6);
    z->materials[3] = allocArray<int>(2);
    z->cellCount[3] = 2;
    // Function f of triangle t is at 2 * t + f, so function 1 reads 10 and 20 and function 0 reads
    // 1 and 2.
    const double cellValues[] = {1, 10, 2, 20};  // cell-major
    z->cellFuncs[3] = copyArray(cellValues, 4);
    z->nCellFuncs = 2;
    z->nVertexFuncs = 1;
    z->vertexFuncs = allocArray<double*>(1);
    const double x[] = {0, 1, 1, 0};
    z->vertexFuncs[0] = copyArray(x, 4);
    z->computeSize();
    z->computeCellsFuncs();
    return z;
}
}  // namespace

// Filters a model that has only a mesh zone. The result is the model itself, so it must not go
// into a unique_ptr: it lives on the stack here.
TEST(FuncIntersection, MeshZonesAreFilteredInPlace)
{
    ModelClass m;
    m.meshes.append(twoTriangles());
    m.meshes[0]->viewSettings.viewFaces = 5;  // coloured by function
    m.nodeFunctionNames << "x";
    m.cellFunctionNames << "c0" << "c1";
    // The shown function is cell function 1, with only one vertex range beside it.
    m.functionKind = 2;
    m.currentFunction = 1;
    // With currentFunction at 1, using that index on the vertex ranges would read past this
    // one-element array; the colouring must take the cell ranges.
    m.nodeFuncMin = allocArray<float>(1);
    m.nodeFuncMax = allocArray<float>(1);
    m.nodeFuncMax[0] = 1;
    m.cellFuncMin = allocArray<float>(2);
    m.cellFuncMax = allocArray<float>(2);
    m.cellFuncMin[1] = 10;
    m.cellFuncMax[1] = 20;
    ModelClass* out = nullptr;
    // The range 5 to 15 of cell function 1 keeps triangle 0 with value 10 and drops triangle 1
    // with value 20.
    EXPECT_EQ(m.setFuncIntersection(15.0f, 5.0f, 1, &out, &m, 0, nullptr), 0);
    EXPECT_EQ(out, &m);
    EXPECT_TRUE(m.children.isEmpty());
    const MeshClass* z = m.meshes[0];
    ASSERT_NE(z->filterFlags, nullptr);
    EXPECT_EQ(z->filterFlags[3][0], 1);
    EXPECT_EQ(z->filterFlags[3][1], 0);
    // Coloured by the cell range 10..20: the one triangle left has value 10.
    ASSERT_EQ(z->nViewVertices, 3);
    ASSERT_NE(z->texCoords, nullptr);
    // The coordinate is the value's place in the full range, (10 - 10) / (20 - 10) = 0, not its
    // place in the filter range 5 to 15.
    for (int v = 0; v < 3; ++v) EXPECT_EQ(z->texCoords[v], 0.0f);

    // The two indices just outside the valid 0 and 1. The pointer is set to the model before each
    // call, so the null afterwards must come from the call.
    for (int func : {-1, 2}) {
        out = &m;
        EXPECT_EQ(m.setFuncIntersection(15.0f, 5.0f, func, &out, &m, 0, nullptr), -1);
        EXPECT_EQ(out, nullptr);
    }
}

// Checks the links between a source and two sections: common transform, child list, inherited size
// and centre, and deletion in either direction. The raw pointers stay owned by the source until
// one is deleted by hand.
TEST(SectionTree, SectionsShareTheSourceTransformAndDieWithIt)
{
    auto m = gridModel(makeGrid({3, 3, 3}));
    ModelClass* first = nullptr;
    ModelClass* second = nullptr;
    const double point[3] = {1, 0, 0}, normal[3] = {1, 0, 0};
    ASSERT_EQ(m->setCubesIntersection(false, point, normal, &first, m.get(), 0, true, true), 0);
    ASSERT_EQ(m->setSmoothIntersection(point, normal, &second, m.get(), 0, false), 0);
    EXPECT_EQ(m->children, (QList<ModelClass*>{first, second}));
    EXPECT_EQ(second->parentModel, m.get());
    EXPECT_EQ(first->transform, m->transform);
    // The section is prepared for its own box (the cells with i = 0 and 1 of [0, 2]^3,
    // the cut included) and takes its source's size and centre.
    EXPECT_EQ(first->bboxMin[0], 0.0f);
    EXPECT_EQ(first->bboxMax[0], 2.0f);
    EXPECT_EQ(second->bboxMax[0], 1.0f);
    EXPECT_EQ(first->size, m->maxSize());
    EXPECT_EQ(first->center[0], m->center[0]);
    EXPECT_GT(second->clipPlane->pointCount, 0);
    m->addZRotation(0.7f);
    EXPECT_EQ(first->transform->matrix[0], m->transform->matrix[0]);
    // Guards the comparison above against passing when no rotation happened at all: turning by 0.7
    // changes this entry from 1 to about 0.76.
    EXPECT_NE(first->transform->matrix[0], 1.0f);
    delete first;  // its source keeps its own transform
    EXPECT_EQ(m->children, QList<ModelClass*>{second});
    m->addXRotation(0.3f);
    m.reset();  // deletes the smooth section once
}

// Lets the point limit stop the work in the second zone and expects the first zone back as a
// usable, named model under its source.
TEST(SectionTree, MemoryFailureKeepsAFinishedModel)
{
    auto m = gridModel(makeGrid({3, 3, 3}));
    m->grids.append(makeGrid({4, 4, 4}).release());
    setSectionPointLimit(27);  // the first zone's 27 points fit, the second zone's do not
    int result = 0;
    auto out = cubes(*m, {1, 0, 0}, {1, 0, 0}, true, true, &result);
    // The limit outlives this test, and a failing ASSERT returns at once, so it is put back before
    // the first of them.
    setSectionPointLimit(-1);
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->meshes.size(), 1);
    EXPECT_EQ(out->meshes[0]->nVertices, 27);
    EXPECT_EQ(out->name, "Intersect a");
    EXPECT_EQ(out->parentModel, m.get());
}
