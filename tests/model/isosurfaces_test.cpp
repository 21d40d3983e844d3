/*
 * Tests the surfaces on which a vertex function of the grid zones has a given value. Each test
 * makes a grid with a known field, asks for one or more levels and compares area, shape, names,
 * colours or tree links with values worked out by hand. A set has one mesh zone per usable level,
 * in ascending order, and hangs under its source like a section, so it has to be released before
 * the source. Negative results come with a null pointer, and result 1 with the levels finished
 * before the memory limit was met.
 */
#include "model/section_pieces.h"
#include "section_test_support.h"
#include "support/mesh_blocks.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {
using Field = std::function<double(const double*)>;

// The isosurface set of a model; null when nothing was built.
std::unique_ptr<ModelClass> isosurfaces(ModelClass& m, std::vector<float> levels, int* result = nullptr)
{
    // A non-null start value that must never be followed: it shows whether a failing call really
    // writes null.
    ModelClass* out = reinterpret_cast<ModelClass*>(0x1);
    // The levels came in by value because the call sorts the array it is given; the caller's list
    // stays as it was.
    const int r = m.setIsosurfaces(levels.data(), static_cast<int>(levels.size()), &out, &m, 0);
    if (result) *result = r;
    if (r < 0) {
        EXPECT_EQ(out, nullptr);
    }
    return std::unique_ptr<ModelClass>(out);
}

// Builds a grid of the given number of points per axis whose only vertex function is f.
std::unique_ptr<ModelClass> fieldModel(const GridShape& shape, const Field& f) { return gridModel(makeGrid(shape), f); }
}  // namespace

// For a linear field the interpolation is exact, so each surface is a piece of a plane with a
// known area and every point must satisfy the field.
TEST(Isosurfaces, LinearFieldsGiveExactPlanes)
{
    struct Case {
        GridShape shape;
        Field f;
        std::vector<float> levels;
        std::vector<double> areas;  // one zone per level
    };
    const double s2 = std::sqrt(2.0), s3 = std::sqrt(3.0);
    // Areas by hand: x = 1.5 cuts a box of 4 x 3 x 2 cells in a 3 x 2 rectangle, so 6. In the unit
    // cube x + y + z = 1.5 is a regular hexagon of side s2 / 2, so 3 * s3 / 4. On a 2 x 2 base of
    // height 1, the lines x + y = 1, 2 and 3 have lengths s2, 2 * s2 and s2.
    const Case cases[] = {
        {{2, 2, 2}, [](const double* p) { return p[0]; }, {0.5f}, {1.0}},
        {{5, 4, 3}, [](const double* p) { return p[0]; }, {1.5f}, {6.0}},
        {{2, 2, 2}, [](const double* p) { return p[0] + p[1] + p[2]; }, {1.5f}, {3 * s3 / 4}},
        // Level sets along tetrahedron faces: the uniform levels of 0..4 for n = 3.
        {{3, 3, 2}, [](const double* p) { return p[0] + p[1]; }, {1.0f, 2.0f, 3.0f}, {s2, 2 * s2, s2}},
    };
    for (const Case& c : cases) {
        auto m = fieldModel(c.shape, c.f);
        auto out = isosurfaces(*m, c.levels);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->meshes.size(), c.areas.size());
        for (std::size_t l = 0; l < c.areas.size(); ++l) {
            EXPECT_NEAR(area(polygonsOf(*out->meshes[l])), c.areas[l], 1e-9) << l;
            const MeshClass* z = out->meshes[l];
            for (int v = 0; v < z->nVertices; ++v) EXPECT_NEAR(c.f(z->xyz + 3 * v), c.levels[l], 1e-12);
        }
    }
    // The unit cube at x = 0.5: eight triangles of an edge crossing, a face centre and the
    // cell centre, in the middle of the range.
    auto cube = fieldModel({2, 2, 2}, [](const double* p) { return p[0]; });
    auto out = isosurfaces(*cube, {0.5f});
    ASSERT_TRUE(out);
    const MeshClass* z = out->meshes[0];
    EXPECT_EQ(z->cellCount[3], 8);
    EXPECT_EQ(z->cellCount[4], 0);
    // The triangles do not share points: 8 * 3 = 24.
    EXPECT_EQ(z->nVertices, 24);
    EXPECT_EQ(z->name, "Iso(f=0.5)");
    // Pure green: 0.5 is halfway through the range 0 to 1, and the colours run from blue at the
    // minimum to red at the maximum.
    EXPECT_FLOAT_EQ(z->uniformColor[0], 0.0f);
    EXPECT_FLOAT_EQ(z->uniformColor[1], 1.0f);
    EXPECT_FLOAT_EQ(z->uniformColor[2], 0.0f);
    EXPECT_EQ(z->nVertexFuncs, 0);
    EXPECT_EQ(z->nCellFuncs, 0);
}

// Compares 20 random planes with an independent clipping of the plane to the box [0, 3]^3. The
// fixed seed makes each run draw the same planes.
TEST(Isosurfaces, RandomLinearFieldsMatchTheClippedSquare)
{
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> coefficient(-3, 3);
    int checked = 0;
    while (checked < 20) {
        const Vec3 a{double(coefficient(rng)), double(coefficient(rng)), double(coefficient(rng))};
        // A zero normal gives a constant field, which has no level plane.
        if (norm(a) == 0) continue;
        auto m = fieldModel({4, 4, 4}, [a](const double* p) { return a[0] * p[0] + a[1] * p[1] + a[2] * p[2]; });
        // Draws a whole number inside the value range. For the normal (1, 0, 0) the field runs
        // from 0 to 3 and the level is 1 or 2. When no coefficient is positive the maximum is 0,
        // and the upper end is then held at 0 instead of -1.
        const int level = std::uniform_int_distribution<int>(static_cast<int>(m->nodeFuncMin[0]) + 1,
                                                             std::max(static_cast<int>(m->nodeFuncMax[0]) - 1, 0))(rng);
        // Level a.p = level: a point of it and the plane's normal a.
        const double t = level / dot(a, a);
        // The point t * a lies on the plane, since a . (t * a) = t * (a . a) = level.
        const double expected = clippedPlaneArea({t * a[0], t * a[1], t * a[2]}, a, {0, 0, 0}, {3, 3, 3});
        // A plane that only touches a corner or an edge has no area to compare. It is drawn again
        // and not counted, so 20 real comparisons are made.
        if (expected < 1e-9) continue;
        auto out = isosurfaces(*m, {static_cast<float>(level)});
        ASSERT_TRUE(out) << a[0] << " " << a[1] << " " << a[2] << " at " << level;
        EXPECT_NEAR(area(polygonsOf(*out)), expected, 1e-9 * expected) << a[0] << " " << a[1] << " " << a[2];
        ++checked;
    }
}

// Puts the level exactly on the middle layer of grid points, where both neighbouring cells produce
// the same faces. The summed area is therefore twice that of the layer.
TEST(Isosurfaces, LevelOnAGridLayerGivesItsFaces)
{
    auto m = fieldModel({3, 3, 3}, [](const double* p) { return p[2]; });
    auto out = isosurfaces(*m, {1.0f});
    ASSERT_TRUE(out);
    const MeshClass* z = out->meshes[0];
    EXPECT_EQ(z->cellCount[3], 0);
    EXPECT_EQ(z->cellCount[4], 8);  // each of the 4 faces once from each of its two cells
    for (const auto& poly : polygonsOf(*z)) {
        // Both copies must face the same way, towards rising values of the field, here +z.
        EXPECT_GE(newell(poly)[2], 0.0);
        for (const Vec3& q : poly) EXPECT_EQ(q[2], 1.0);
    }
}

// Checks a curved surface for area, distance from the centre and closedness. With 33 points the
// step is 1/16, so radius 0.5 passes exactly through grid points such as (0.5, 0, 0), a case that
// easily leaves gaps or doubled faces.
TEST(Isosurfaces, SphereIsCloseAndClosed)
{
    QuietDebugLog quiet;
    struct Case {
        int n;
        float r;
        double tolerance;  // of the area, relative
    };
    for (const Case& c : {Case{33, 0.61f, 0.01}, Case{17, 0.61f, 0.02}, Case{33, 0.5f, 0.01}}) {
        const double h = 2.0 / (c.n - 1);
        auto m = gridModel(cubeGrid(c.n, h, -1.0), [](const double* p) { return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]); });
        m->nodeFunctionNames[0] = "r";
        auto out = isosurfaces(*m, {c.r});
        ASSERT_TRUE(out);
        const auto polys = polygonsOf(*out);
        const double expected = 4 * M_PI * c.r * c.r;
        EXPECT_NEAR(area(polys), expected, c.tolerance * expected) << c.n << " " << c.r;
        for (const auto& poly : polys)
            for (const Vec3& q : poly) EXPECT_NEAR(norm(q), c.r, h * h);
        // The pieces carry their own copies of shared points, so these are merged first; only then
        // can neighbours be found by edge.
        const Welded w = weld(polys);
        EXPECT_TRUE(w.everyEdgeTwice) << c.n << " " << c.r;
        // A closed surface without handles has vertices - edges + faces = 2; a torus would give 0.
        EXPECT_EQ(w.euler(), 2) << c.n << " " << c.r;
        // Merging must not make a face vanish, which would mean that a degenerate polygon had been
        // built.
        EXPECT_EQ(w.faces, polys.size());
    }
}

// Feeds unsorted levels with a NaN and an infinity among them. Nine go in, the seven finite ones
// become zones numbered in ascending order, and the caller's array is left sorted with infinity
// and NaN at the end.
TEST(Isosurfaces, LevelsAreSortedNamedAndColoured)
{
    auto m = fieldModel({2, 2, 2}, [](const double* p) { return p[0]; });
    std::vector<float> levels = {0.5f, 0.2f, NAN, 0.8f, INFINITY, 0.0f, 1.0f, 0.3f, 0.25f};
    ModelClass* raw = nullptr;
    ASSERT_EQ(m->setIsosurfaces(levels.data(), static_cast<int>(levels.size()), &raw, m.get(), 0), 0);
    std::unique_ptr<ModelClass> out(raw);
    // Only eight entries are compared here, because NaN is unequal even to itself and needs the
    // separate check that follows.
    EXPECT_EQ(std::vector<float>(levels.begin(), levels.begin() + 8),
              (std::vector<float>{0.0f, 0.2f, 0.25f, 0.3f, 0.5f, 0.8f, 1.0f, INFINITY}));
    EXPECT_TRUE(std::isnan(levels[8]));
    // Level 0 and 1 only touch the cube's faces x = 0 and x = 1; each gives that face.
    struct Zone {
        const char* name;
        float rgb[3];
    };
    // Colours are given for the minimum, the middle and the maximum only. The empty ones belong to
    // zones whose hue is not checked.
    const Zone zones[] = {{"Iso(f=0)", {0, 0, 1}},    {"Iso(f=0.2)", {}}, {"Iso(f=0.25)", {}}, {"Iso(f=0.3)", {}},
                          {"Iso(f=0.5)", {0, 1, 0}}, {"Iso(f=0.8)", {}}, {"Iso(f=1)", {1, 0, 0}}};
    ASSERT_EQ(out->meshes.size(), 7);
    for (int l = 0; l < 7; ++l) {
        const MeshClass* z = out->meshes[l];
        EXPECT_EQ(z->name, zones[l].name);
        EXPECT_EQ(z->zoneNumber, l);
        if (l == 0 || l == 4 || l == 6) {
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(z->uniformColor[c], zones[l].rgb[c], 1e-6) << l;
        }
        EXPECT_EQ(z->uniformColor[3], 1.0f);
    }
    EXPECT_EQ(out->name, "Isosurface a");
    EXPECT_EQ(out->fileName, "Isosurface a.vtk");
    EXPECT_EQ(out->isIsosurface, 1);
    EXPECT_TRUE(out->nodeFunctionNames.isEmpty());
    EXPECT_TRUE(out->cellFunctionNames.isEmpty());
    EXPECT_EQ(out->functionKind, 0);
    EXPECT_EQ(out->getViewFaces(), 1);
    EXPECT_EQ(out->visibleZones, (QList<int>{0, 1, 2, 3, 4, 5, 6}));

    // A single-valued range makes every hue blue, with nothing undefined on the way.
    float* colours = nullptr;
    const float same[2] = {2.0f, 2.0f};
    // With equal minimum and maximum, the level's place in the range would be 0 / 0. The colours
    // hold four floats per level in an array that the caller deletes.
    EXPECT_EQ(ModelClass::levelColors(2.0f, 2.0f, same, 2, &colours), 0);
    for (int l = 0; l < 2; ++l) {
        EXPECT_EQ(colours[4 * l], 0.0f);
        EXPECT_EQ(colours[4 * l + 1], 0.0f);
        EXPECT_EQ(colours[4 * l + 2], 1.0f);
    }
    delete[] colours;

    // The comparison needs a consistent order even with NaN, otherwise the sort may put levels
    // anywhere. NaN therefore ranks above every number and equals itself.
    const float a = 1.0f, b = 2.0f, nan = NAN;
    EXPECT_LT(compareFloats(&a, &b), 0);
    EXPECT_GT(compareFloats(&b, &a), 0);
    EXPECT_EQ(compareFloats(&a, &a), 0);
    EXPECT_GT(compareFloats(&nan, &b), 0);
    EXPECT_LT(compareFloats(&b, &nan), 0);
    EXPECT_EQ(compareFloats(&nan, &nan), 0);
}

// Collects the inputs that must give -1, a null pointer and no child: levels outside the range 0
// to 2, no finite level, no grid, and a function index without a function.
TEST(Isosurfaces, NothingToContourGivesNothing)
{
    auto withField = [] { return fieldModel({3, 3, 3}, [](const double* p) { return p[0]; }); };
    struct Case {
        const char* what;
        // A builder instead of a finished model: the table entries stay copyable, and each case
        // gets a fresh model that it may alter.
        std::function<std::unique_ptr<ModelClass>()> model;
        std::vector<float> levels;
    };
    const Case cases[] = {
        {"below every value", withField, {-1.0f}},
        {"above every value", withField, {7.0f}},
        {"not finite", withField, {NAN, INFINITY, -INFINITY}},
        {"no level", withField, {}},
        {"mesh only",
         [] {
             auto m = std::make_unique<ModelClass>();
             m->meshes.append(new MeshClass);
             m->nodeFunctionNames << "f";
             // The name and the range arrays are present, so the lack of a grid zone is what makes
             // this case fail.
             m->nodeFuncMin = allocArray<float>(1);
             m->nodeFuncMax = allocArray<float>(1);
             return m;
         },
         {0.5f}},
        {"no vertex function", [] { return gridModel(makeGrid({3, 3, 3})); }, {0.5f}},
        {"function past the names",
         [&] {
             auto m = withField();
             // The model names one function, so 1 is the first index past the end.
             m->currentFunction = 1;
             return m;
         },
         {0.5f}},
        {"negative function",
         [&] {
             auto m = withField();
             m->currentFunction = -1;
             return m;
         },
         {0.5f}},
    };
    for (const Case& c : cases) {
        auto m = c.model();
        int result = 0;
        auto out = isosurfaces(*m, c.levels, &result);
        EXPECT_EQ(result, -1) << c.what;
        EXPECT_FALSE(out) << c.what;
        EXPECT_TRUE(m->children.isEmpty()) << c.what;
    }
}

// Checks the links of a set to its source. Deleting the set takes it out of the source's child
// list but leaves the shared transform, which belongs to the source.
TEST(Isosurfaces, SetHangsUnderItsSourceAndSharesItsTransform)
{
    auto m = fieldModel({3, 3, 3}, [](const double* p) { return p[0] + p[1]; });
    auto out = isosurfaces(*m, {1.5f, 2.5f});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->parentModel, m.get());
    EXPECT_EQ(m->children, QList<ModelClass*>{out.get()});
    EXPECT_EQ(out->transform, m->transform);
    EXPECT_EQ(out->sharedTransform, 1);
    EXPECT_EQ(out->visibleZones, (QList<int>{0, 1}));
    out.reset();
    EXPECT_TRUE(m->children.isEmpty());
    m->addXRotation(0.5f);  // the source's transform outlives the set
}

// The field runs from 0 to 9. The level 0.5 crosses only the cell at the origin, while 4.5 crosses
// the middle of the grid and needs more than 100 points. The levels are passed in the other order,
// so zone 0 survives only because they are sorted before the work starts.
TEST(Isosurfaces, MemoryFailureKeepsTheFinishedLevels)
{
    auto m = fieldModel({4, 4, 4}, [](const double* p) { return p[0] + p[1] + p[2]; });
    setSectionPointLimit(100);  // the corner level fits, the middle one does not
    int result = 0;
    auto out = isosurfaces(*m, {4.5f, 0.5f}, &result);
    // Put back before the first ASSERT, which would otherwise return with the limit still in force
    // for later tests.
    setSectionPointLimit(-1);
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->meshes.size(), 1);
    EXPECT_EQ(out->meshes[0]->zoneNumber, 0);
    EXPECT_EQ(out->name, "Isosurface a");
    EXPECT_EQ(out->isIsosurface, 1);
    EXPECT_EQ(out->parentModel, m.get());
}

TEST(Isosurfaces, PiecesAppendedToAMeshWithCellsKeepTheirNumbers)
{
    // Two triangles numbered 7 and 9 and a quadrilateral numbered 5, then the level x = 0.5
    // of a grid whose second cell lies wholly above it.
    auto source = fieldModel({3, 2, 2}, [](const double* p) { return p[0]; });
    MeshClass mesh;
    setVertices(mesh, {0, 0, 5, 1, 0, 5, 1, 1, 5, 0, 1, 5});
    setCells(mesh, KIND_TRIANGLE, {0, 1, 2, 0, 2, 3}, {7, 9});
    setCells(mesh, KIND_QUAD, {0, 1, 2, 3}, {5});
    const std::vector<int> codes = {0, 1};
    ASSERT_EQ(source->buildGridIsosurface(0, 0.5f, codes.data(), source->grids[0], &mesh), 0);

    // Only the cell from x = 0 to 1 is cut, and it gives 8 triangles with 24 points of their own,
    // which are added to the 4 old points.
    ASSERT_EQ(mesh.cellCount[KIND_TRIANGLE], 2 + 8);
    ASSERT_EQ(mesh.cellCount[KIND_QUAD], 1);
    ASSERT_EQ(mesh.nVertices, 4 + 24);
    const std::vector<int> triangles(mesh.materials[KIND_TRIANGLE], mesh.materials[KIND_TRIANGLE] + 10);
    // The old triangles keep 7 and 9 at the front, and the eight new ones follow with number 0.
    EXPECT_EQ(triangles, (std::vector<int>{7, 9, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(mesh.materials[KIND_QUAD][0], 5);
    // The old cells keep their corners; the new ones use the appended points only.
    EXPECT_EQ(std::vector<int>(mesh.cells[KIND_TRIANGLE], mesh.cells[KIND_TRIANGLE] + 6), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(std::vector<int>(mesh.cells[KIND_QUAD], mesh.cells[KIND_QUAD] + 4), (std::vector<int>{0, 1, 2, 3}));
    // Entries 6 to 29 are the corners of the eight new triangles. Any number below 4 would mean
    // that they were not shifted past the old points.
    for (int c = 6; c < 30; ++c) EXPECT_GE(mesh.cells[KIND_TRIANGLE][c], 4) << c;
    for (int v = 4; v < mesh.nVertices; ++v) EXPECT_EQ(mesh.xyz[3 * v], 0.5) << v;
    EXPECT_EQ(mesh.xyz[3 * 2 + 2], 5.0);
}
