// What a pick leaves in the model, from hand-made selection records, and what the model
// reads back from a pick: the status text, the material, material and opacity edits.
#include "model/model_class.h"
#include "model/model_test_zones.h"
#include "model/pick_hits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

// Found by argument lookup, so beside PickRecord in the global namespace.
static bool operator==(const PickRecord& a, const PickRecord& b)
{
    return a.kind == b.kind && a.zone == b.zone && a.element == b.element && a.pickType == b.pickType;
}

// Lets a failed comparison, and the traces of the stale picks, show the four fields as readable
// text.
static std::ostream& operator<<(std::ostream& out, const PickRecord& p)
{
    return out << "(" << p.kind << ", " << p.zone << ", " << p.element << ", " << p.pickType << ")";
}

namespace {
// A record in its default state, which is what a pick leaves when it hits nothing.
const PickRecord kEmpty;

struct Hit {
    unsigned int depth;
    unsigned int name;
};

std::vector<unsigned int> records(const std::vector<Hit>& hits)
{
    std::vector<unsigned int> buffer;
    // This is the layout of an OpenGL selection buffer: number of names, nearest depth, farthest
    // depth, then the names. Hit {100, 8} becomes 1, 100, 105, 8.
    for (const Hit& h : hits) buffer.insert(buffer.end(), {1u, h.depth, h.depth + 5, h.name});
    return buffer;
}

// View points given by hand: a mesh zone of 10 whose view point p is vertex 20 + p, and a
// grid zone of 4 whose view point p is vertex 2 + p; 6 and 3 view triangles.
void setViewPoints(BasicClass* z, int points, int firstVertex, int triangles)
{
    // The vertices before firstVertex have no view point, so view point numbers and vertex numbers
    // differ. A pick that stored the view point instead of looking it up in pointsIndex would be
    // noticed.
    z->nVertices = firstVertex + points;
    z->xyz = allocArray<double>(3LL * z->nVertices);
    z->nPoints = points;
    z->pointsXYZ = allocArray<double>(3LL * points);
    z->pointsIndex = allocArray<int>(points);
    for (int p = 0; p < points; ++p) z->pointsIndex[p] = firstVertex + p;
    // A view triangle has three vertices and nine coordinates. Picks by name need just the number
    // of triangles, so the coordinates are not filled in.
    z->nViewVertices = 3 * triangles;
    z->viewTriangles = allocArray<float>(9LL * triangles);
}

struct PickModel {
    PickModel()
    {
        auto* mesh = new MeshClass;
        setViewPoints(mesh, 10, 20, 6);
        auto* grid = new GridClass;
        setViewPoints(grid, 4, 2, 3);
        // Mesh zones are numbered before grid zones. Point names 1 to 10 thus belong to the mesh
        // and 11 to 14 to the grid, while triangle names 1 to 6 belong to the mesh and 7 to 9 to
        // the grid.
        m.meshes = {mesh};
        m.grids = {grid};
    }
    ModelClass m;
};
}  // namespace

TEST(ModelPick, HitRecordsBecomeThePick)
{
    // Kind 1 is a mesh zone and kind 2 a grid zone. With pick type 1 the element is a vertex
    // number, with pick type 2 it is a view triangle of the zone.
    const PickRecord vertexPick{1, 0, 25, 1};
    const PickRecord cellPick{2, 0, 1, 2};
    struct Case {
        const char* what;
        std::vector<Hit> hits;
        int count;  // records reported; negative: overflow
        int type;
        bool append;
        PickRecord current, previous;  // before
        PickRecord expectCurrent, expectPrevious;
    };
    // Names count from 1, so name 8 is view point 7 and vertex 27. The previous pick is filled
    // only when a vertex pick is appended to a vertex pick. Any other hit empties it, while a
    // miss, an overflow or a name out of range empties the current pick and keeps the previous
    // one.
    const Case cases[] = {
        {"8th mesh view point", {{100, 8}}, 1, 1, false, kEmpty, vertexPick, {1, 0, 27, 1}, kEmpty},
        {"first grid view point", {{100, 11}}, 1, 1, false, kEmpty, kEmpty, {2, 0, 2, 1}, kEmpty},
        {"nearest depth wins", {{900, 3}, {200, 12}, {500, 5}}, 3, 1, false, kEmpty, kEmpty, {2, 0, 3, 1}, kEmpty},
        {"depths compare unsigned", {{0x80000000u, 1}, {0x7fffffffu, 2}}, 2, 1, false, kEmpty, kEmpty, {1, 0, 21, 1},
         kEmpty},
        {"equal depths: the earlier record", {{300, 9}, {300, 4}}, 2, 1, false, kEmpty, kEmpty, {1, 0, 28, 1}, kEmpty},
        {"no hit", {}, 0, 1, false, vertexPick, cellPick, kEmpty, cellPick},
        {"overflow", {{1, 1}}, -1, 2, false, cellPick, vertexPick, kEmpty, vertexPick},
        {"ruler after a vertex pick", {{5, 2}}, 1, 1, true, vertexPick, kEmpty, {1, 0, 21, 1}, vertexPick},
        {"ruler after a cell pick", {{5, 2}}, 1, 1, true, cellPick, vertexPick, {1, 0, 21, 1}, kEmpty},
        {"vertex pick without append", {{5, 2}}, 1, 1, false, vertexPick, vertexPick, {1, 0, 21, 1}, kEmpty},
        {"cell in the grid", {{5, 8}}, 1, 2, true, vertexPick, vertexPick, {2, 0, 1, 2}, kEmpty},
        {"cell in the mesh", {{5, 6}}, 1, 2, false, cellPick, vertexPick, {1, 0, 5, 2}, kEmpty},
        {"name beyond every zone", {{5, 10}}, 1, 2, false, cellPick, vertexPick, kEmpty, vertexPick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickModel t;
        t.m.currentPick = c.current;
        t.m.previousPick = c.previous;
        const std::vector<unsigned int> buffer = records(c.hits);
        // The buffer's length goes along with the record count, because the count alone does not
        // bound the reading. The last argument is the deselect flag, which matters for mass
        // selection only.
        t.m.takePick(buffer.data(), c.count, static_cast<int>(buffer.size()), c.type, c.append, false);
        EXPECT_EQ(t.m.currentPick, c.expectCurrent);
        EXPECT_EQ(t.m.previousPick, c.expectPrevious);
    }
}

TEST(ModelPick, TruncatedRecordsAreNotRead)
{
    const std::vector<unsigned int> buffer = {1, 10, 10, 4, 3, 5, 5};  // the second claims 3 names
    // The second record is nearer (5 against 10) but its names would lie past the end of the
    // buffer, so the first one's name 4 wins. In the next check the buffer stops before the only
    // record's name, and 0 stands for no hit.
    EXPECT_EQ(nearestHitName(buffer.data(), 2, static_cast<int>(buffer.size())), 4u);
    EXPECT_EQ(nearestHitName(buffer.data(), 1, 3), 0u);
}

TEST(ModelPick, MassSelectionFlagsFollowCellPicks)
{
    ModelClass m;
    MeshClass* sheet = triangleSheet(2, 1.0, 0, 0, 0);
    auto* block = new MeshClass;
    makeCubeBlock(*block, 1, 1, 1, BlockCells::Hexahedra);
    m.meshes = {sheet, block};
    ASSERT_EQ(m.prepareData(), 0);
    m.needUpdate = 1;
    m.visibleZones = {0};
    m.updateView();
    const int triangles = sheet->nViewVertices / 3;
    ASSERT_EQ(triangles, 8);

    auto pickTriangle = [&](int t, bool deselect) {
        // The sheet is the first mesh zone, so its triangle t has the name t + 1 with no offset
        // for other zones.
        const std::vector<unsigned int> buffer = records({{1, static_cast<unsigned int>(t + 1)}});
        m.takePick(buffer.data(), 1, static_cast<int>(buffer.size()), 2, false, deselect);
    };
    pickTriangle(3, false);
    EXPECT_EQ(sheet->selectFlags, nullptr);  // not in mass-selection mode

    m.setMultiSelect(true);
    // triangleCells holds a pair per view triangle, the cell's kind and then its number. The cell
    // number must be looked up, since it need not equal the triangle's own number.
    const int cell = sheet->triangleCells[2 * 3 + 1];
    pickTriangle(3, false);
    ASSERT_NE(sheet->selectFlags, nullptr);
    ASSERT_NE(sheet->selectFlags[KIND_TRIANGLE], nullptr);
    // Just the picked cell is flagged, and the zone that was not hit gets no flag table at all.
    for (int c = 0; c < sheet->cellCount[KIND_TRIANGLE]; ++c)
        EXPECT_EQ(sheet->selectFlags[KIND_TRIANGLE][c], c == cell ? 1 : 0) << c;
    EXPECT_EQ(block->selectFlags, nullptr);
    // Deselecting clears the flag and keeps the array, which is read again right after.
    pickTriangle(3, true);
    EXPECT_EQ(sheet->selectFlags[KIND_TRIANGLE][cell], 0);
}

namespace {
// The first view triangle of zone made from cell (kind, cell), or -1.
int triangleOf(const MeshClass* zone, int kind, int cell)
{
    // Searches in drawing order and needs the view triangles, so call it after updateView. A cell
    // that shows no triangle gives -1.
    for (int t = 0; t < zone->nViewVertices / 3; ++t)
        if (zone->triangleCells[2 * t] == kind && zone->triangleCells[2 * t + 1] == cell) return t;
    return -1;
}

MeshClass* hexagons(int count)
{
    auto* zone = new MeshClass;
    std::vector<double> xyz;
    std::vector<int> connectivity;
    for (int h = 0; h < count; ++h)
        for (int corner = 0; corner < 6; ++corner) {
            // The corners lie 60 degrees apart on a circle of radius 1. Centres are 3 apart, so
            // neighbouring hexagons keep a gap and share no vertices.
            const double a = corner * M_PI / 3;
            xyz.insert(xyz.end(), {3.0 * h + std::cos(a), std::sin(a), 0});
            connectivity.push_back(6 * h + corner);
        }
    setVertices(*zone, xyz);
    // For polygons the kind is the number of corners, here 6.
    setCells(*zone, 6, connectivity);
    return zone;
}

void prepareAndView(ModelClass& m)
{
    // A fatal failure here ends this helper but not the test that called it.
    ASSERT_EQ(m.prepareData(), 0);
    m.needUpdate = 1;
    m.visibleZones = {0};
    // All zones get number 0, the only one listed as visible, so each of them is shown and
    // receives view triangles.
    for (BasicClass* z : m.meshes) z->zoneNumber = 0;
    for (BasicClass* z : m.grids) z->zoneNumber = 0;
    m.updateView();
}
}  // namespace

TEST(ModelSelectionInfo, DescribesThePickedCell)
{
    struct Case {
        const char* what;
        std::function<void(ModelClass&)> build;
        // The zone and the triangle are functions because the model does not exist when the table
        // is built, and the view triangles appear only after prepareAndView.
        std::function<int(const ModelClass&)> zone;
        std::function<int(const ModelClass&)> triangle;
        QString expected;
    };
    auto tetrahedra = [](ModelClass& m) {
        auto* block = new MeshClass;
        // Three cubes of six tetrahedra each make 18 cells with 72 corner entries. Number 17 is
        // the last one.
        makeCubeBlock(*block, 3, 1, 1, BlockCells::Tetrahedra);
        std::vector<int> materials(18, 0);
        materials[17] = 3;
        // The cells are set a second time with the same corners to attach the materials. The
        // corners are copied into a vector first, so the call does not depend on the array it may
        // replace.
        setCells(*block, KIND_TETRAHEDRON, std::vector<int>(block->cells[KIND_TETRAHEDRON], block->cells[KIND_TETRAHEDRON] + 72),
                 materials);
        std::vector<double> values(18 * 2);
        for (int c = 0; c < 18; ++c) {
            // The two functions alternate for each cell. Function 0 is -1 everywhere, so a text
            // that reads the wrong function shows at once.
            values[2 * c] = -1;
            values[2 * c + 1] = c == 17 ? 3.14159265 : 0;
        }
        setCellFuncs(*block, KIND_TETRAHEDRON, 2, values);
        m.meshes.append(block);
    };
    const Case cases[] = {
        {"tetrahedron 17 of material 3", tetrahedra, [](const ModelClass&) { return 0; },
         [](const ModelClass& m) { return triangleOf(m.meshes[0], KIND_TETRAHEDRON, 17); },
         "; Tetrahedron # 17; Material # 3"},
        {"its cell function in function view",
         [&](ModelClass& m) {
             // The function value appears only in function view with cell functions chosen. The
             // case before has the same data without that view, and its text ends at the material.
             // Numbers are written with six significant digits.
             tetrahedra(m);
             m.cellFunctionNames = {"a", "pi"};
             m.functionKind = 2;
             m.currentFunction = 1;
             m.setViewFaces(5);
         },
         [](const ModelClass&) { return 0; },
         [](const ModelClass& m) { return triangleOf(m.meshes[0], KIND_TETRAHEDRON, 17); },
         "; Tetrahedron # 17; Material # 3; pi = 3.14159"},
        {"a function the zone does not carry",
         [&](ModelClass& m) {
             // Three names are given but the zone carries two functions, so function 2 has no
             // values and the text leaves it out.
             tetrahedra(m);
             m.cellFunctionNames = {"a", "pi", "gone"};
             m.functionKind = 2;
             m.currentFunction = 2;
             m.setViewFaces(5);
         },
         [](const ModelClass&) { return 0; },
         [](const ModelClass& m) { return triangleOf(m.meshes[0], KIND_TETRAHEDRON, 17); },
         "; Tetrahedron # 17; Material # 3"},
        {"hexagon 4 without materials", [](ModelClass& m) { m.meshes.append(hexagons(5)); },
         [](const ModelClass&) { return 0; }, [](const ModelClass& m) { return triangleOf(m.meshes[0], 6, 4); },
         "; 6-gon # 4"},
        {"second of two mesh zones",
         [&](ModelClass& m) {
             // The zone's number is part of the text once there is more than one mesh zone. With a
             // single one it is omitted.
             tetrahedra(m);
             m.meshes.append(hexagons(5));
         },
         [](const ModelClass&) { return 1; }, [](const ModelClass& m) { return triangleOf(m.meshes[1], 6, 2); },
         "; Mesh #1; 6-gon # 2"},
        {"unknown kind",
         [](ModelClass& m) { m.meshes.append(hexagons(2)); },
         [](const ModelClass&) { return 0; },
         [](const ModelClass& m) {
             // A triangle whose record names a kind no reader makes.
             m.meshes[0]->triangleCells[0] = 105;
             m.meshes[0]->triangleCells[1] = 0;
             // The count makes cell 0 of this kind a valid number, so the text falls back on the
             // raw kind and cell because the kind is unknown and not because the cell is out of
             // range.
             m.meshes[0]->cellCount[105] = 1;
             return 0;
         },
         "; pt=105 pn=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass m;
        c.build(m);
        prepareAndView(m);
        const int triangle = c.triangle(m);
        ASSERT_GE(triangle, 0);
        m.currentPick = PickRecord{1, c.zone(m), triangle, 2};
        EXPECT_EQ(m.selectionInfo(), c.expected);
        // Takes back the count set in the last case before the model is destroyed, since no cells
        // exist behind it. In the other cases it is zero already.
        m.meshes[0]->cellCount[105] = 0;
    }
}

TEST(ModelSelectionInfo, GridCellsByTheirIndices)
{
    struct Case {
        int I, J, K;
        int grids;
    };
    for (const Case& c : {Case{4, 3, 3, 1}, Case{1, 3, 4, 2}, Case{3, 1, 3, 1}}) {
        SCOPED_TRACE(testing::Message() << c.I << "x" << c.J << "x" << c.K);
        ModelClass m;
        const double origin[3] = {0, 0, 0};
        // The grids lie on top of each other and the last is picked. With two of them the text
        // must begin with the grid's number.
        for (int g = 0; g < c.grids; ++g) m.grids.append(spacedGrid(c.I, c.J, c.K, origin, 1.0));
        m.cellFunctionNames = {"c"};
        m.functionKind = 2;
        m.setViewFaces(5);
        prepareAndView(m);
        const GridClass* grid = m.grids.last();
        ASSERT_GT(grid->nViewVertices, 0);
        for (int t = 0; t < grid->nViewVertices / 3; ++t) {
            // The cell the triangle lies on: its centroid's unit cube, within the cells.
            int ijk[3];
            const int dims[3] = {c.I, c.J, c.K};
            for (int a = 0; a < 3; ++a) {
                // p points at coordinate a of the first corner, and the other two corners follow
                // at steps of three floats.
                const float* p = grid->viewTriangles + 9 * t + a;
                const double centroid = (p[0] + p[3] + p[6]) / 3.0;
                // A triangle on the far side has its centroid on the last vertex plane, which
                // floor would count as one cell too many. With 4 vertices the highest cell is 2,
                // so 3 becomes 2. A direction with a single vertex always gives 0.
                ijk[a] = std::min(static_cast<int>(std::floor(centroid)), std::max(dims[a], 2) - 2);
            }
            // Here the first index runs fastest, and a flat direction counts as one cell. In the 4
            // x 3 x 3 grid, cell (2, 1, 1) is (1 * 2 + 1) * 3 + 2 = 11, so its text ends with c =
            // 11.25.
            const int number = (ijk[2] * (std::max(c.J, 2) - 1) + ijk[1]) * (std::max(c.I, 2) - 1) + ijk[0];
            m.currentPick = PickRecord{2, c.grids - 1, t, 2};
            QString expected = c.grids > 1 ? QString("; Grid #%1").arg(c.grids - 1) : QString();
            expected += QString("; IJK=(%1;%2;%3)").arg(ijk[0]).arg(ijk[1]).arg(ijk[2]);
            expected += "; c = " + QString::number(0.25 + number, 'g', 6);
            ASSERT_EQ(m.selectionInfo(), expected) << t;
        }
    }
}

TEST(ModelSelectionInfo, StalePicksReadNothing)
{
    ModelClass m;
    m.meshes.append(hexagons(2));
    const double origin[3] = {0, 0, 0};
    m.grids.append(spacedGrid(2, 2, 2, origin, 1.0));
    prepareAndView(m);
    const int meshTriangles = m.meshes[0]->nViewVertices / 3;
    const int gridTriangles = m.grids[0]->nViewVertices / 3;
    // Covers zones past the end and below zero, triangle numbers equal to the count, which is the
    // first invalid value, a vertex pick, and no pick. Each must give an empty text, material -1
    // and no neighbour triangles.
    const PickRecord stale[] = {{1, 1, 0, 2},
                                {1, 0, meshTriangles, 2},
                                {1, -1, 0, 2},
                                {2, 0, gridTriangles, 2},
                                {2, 3, 0, 2},
                                {1, 0, 0, 1},
                                kEmpty};
    for (const PickRecord& p : stale) {
        SCOPED_TRACE(testing::Message() << p);
        m.currentPick = p;
        EXPECT_EQ(m.selectionInfo(), QString());
        EXPECT_EQ(m.selectedMaterial(), -1);
        m.selectedCellNeighbours(1);
        EXPECT_EQ(m.grids[0]->nSelVertices, 0);
    }
}

TEST(ModelSelection, MaterialOfThePickAndNeighbourBlock)
{
    ModelClass m;
    m.meshes.append(triangleSheet(2, 1.0, 0, 0, 0, 10));
    const double origin[3] = {5, 0, 0};
    m.grids.append(spacedGrid(4, 4, 4, origin, 1.0));
    prepareAndView(m);
    const MeshClass* sheet = m.meshes[0];
    m.currentPick = PickRecord{1, 0, 5, 2};
    // The sheet's materials start at 10 and repeat every three cells, so the expected number
    // follows from the cell behind triangle 5. The same element as a vertex pick has no material.
    EXPECT_EQ(m.selectedMaterial(), 10 + sheet->triangleCells[2 * 5 + 1] % 3);
    m.currentPick = PickRecord{1, 0, 5, 1};
    EXPECT_EQ(m.selectedMaterial(), -1);

    m.currentPick = PickRecord{2, 0, 0, 2};
    // With 0 nothing is built for the picked grid cell, with 1 a block of triangles appears around
    // it.
    m.selectedCellNeighbours(0);
    EXPECT_EQ(m.grids[0]->nSelVertices, 0);
    m.selectedCellNeighbours(1);
    EXPECT_GT(m.grids[0]->nSelVertices, 0);

    // Both picks are set, so that clearSelection is seen to empty the two of them and to release
    // the neighbour triangles as well.
    m.previousPick = PickRecord{1, 0, 2, 1};
    m.clearSelection();
    EXPECT_EQ(m.currentPick, kEmpty);
    EXPECT_EQ(m.previousPick, kEmpty);
    EXPECT_EQ(m.grids[0]->nSelVertices, 0);
    EXPECT_EQ(m.grids[0]->selTriangles, nullptr);
}

TEST(ModelSelection, OpacityIsClampedIntoModelAndZones)
{
    struct Case {
        bool transparent;
        double alpha;
        double expected;
    };
    // A negative value gives 0 whether or not transparency is on. Otherwise the result is 1 when
    // transparency is off, when the value is above 1 or when it is not a number.
    const Case cases[] = {{true, 1.5, 1.0},
                          {true, 0.3, 0.3},
                          {false, 0.3, 1.0},
                          {true, -0.2, 0.0},
                          {false, -0.2, 0.0},
                          {true, std::numeric_limits<double>::quiet_NaN(), 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.transparent << " " << c.alpha);
        ModelClass m;
        m.meshes.append(triangleSheet(1, 1.0, 0, 0, 0));
        const double origin[3] = {0, 0, 0};
        m.grids.append(spacedGrid(2, 2, 2, origin, 1.0));
        m.setOpacity(c.transparent, c.alpha);
        EXPECT_DOUBLE_EQ(m.viewSettings.opacity, c.expected);
        EXPECT_EQ(m.viewSettings.viewTransparent, c.transparent);
        for (const BasicClass* z : {static_cast<BasicClass*>(m.meshes[0]), static_cast<BasicClass*>(m.grids[0])}) {
            EXPECT_DOUBLE_EQ(z->viewSettings.opacity, c.expected);
            EXPECT_EQ(z->viewSettings.viewTransparent, c.transparent);
            // The opacity goes into the alpha of these four colours, while the colour of points
            // stays opaque.
            for (const float* colour : {z->frontColor, z->backColor, z->hiddenColor, z->uniformColor})
                EXPECT_FLOAT_EQ(colour[3], static_cast<float>(c.expected));
            EXPECT_FLOAT_EQ(z->pointsColor[3], 1.0f);
        }
    }
}

TEST(ModelSelection, OpacityRecolorsMaterialFaces)
{
    ModelClass m;
    m.meshes.append(triangleSheet(1, 1.0, 0, 0, 0));
    ASSERT_EQ(m.prepareData(), 0);
    // In this view the material colours are stored per vertex with their alpha, so a new opacity
    // must recompute them.
    m.setViewFaces(4);
    m.sliceI = 2;
    m.setOpacity(true, 0.5);
    EXPECT_EQ(m.needUpdate, 1);
    EXPECT_EQ(m.sliceI, -1);
    ASSERT_NE(m.meshes[0]->vertexRGBA, nullptr);
    // Half of 255 is 127.5, and the tolerance of 1 accepts rounding to either side.
    EXPECT_NEAR(m.meshes[0]->vertexRGBA[3], 127.5, 1.0);
}

TEST(ModelSelection, CellMaterialEditsByMode)
{
    // Materials of the eight sheet cells are c % 3; cells 1, 2 and 4 are selected.
    struct Case {
        const char* what;
        std::function<void(ModelClass&)> edit;
        std::vector<int> expected;
    };
    // The materials begin as 0, 1, 2, 0, 1, 2, 0, 1. Changing 1 to 7 touches cells 1, 4 and 7.
    // Restricted to the selection it skips cell 7, which is not selected, and cell 2, which has
    // another material. An unknown mode changes no material, but the update flag and slices are
    // handled as in the other cases.
    const Case cases[] = {
        {"change 1 to 7", [](ModelClass& m) { m.changeMaterial(1, 7); }, {0, 7, 2, 0, 7, 2, 0, 7}},
        {"change selected 1 to 7", [](ModelClass& m) { m.changeSelectedMaterial(1, 7); }, {0, 7, 2, 0, 7, 2, 0, 1}},
        {"set selected to 9", [](ModelClass& m) { m.setSelectedMaterial(9); }, {0, 9, 9, 0, 9, 2, 0, 1}},
        {"unknown mode", [](ModelClass& m) { m.setCellMaterials(4, 1, 7); }, {0, 1, 2, 0, 1, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass m;
        MeshClass* sheet = triangleSheet(2, 1.0, 0, 0, 0);
        auto* volume = new MeshClass;  // no materials at all
        makeCubeBlock(*volume, 1, 1, 1, BlockCells::Prisms);
        m.meshes = {sheet, volume};
        // Builds by hand what mass selection would leave. The expected results depend on
        // allocArray starting with zeros, since only the three selected cells are written.
        sheet->selectFlags = allocArray<unsigned char*>(KIND_COUNT);
        sheet->selectFlags[KIND_TRIANGLE] = allocArray<unsigned char>(8);
        for (int cell : {1, 2, 4}) sheet->selectFlags[KIND_TRIANGLE][cell] = 1;
        m.sliceI = m.sliceJ = m.sliceK = 1;
        c.edit(m);
        EXPECT_EQ(std::vector<int>(sheet->materials[KIND_TRIANGLE], sheet->materials[KIND_TRIANGLE] + 8), c.expected);
        // A zone without materials must stay so, and an edit may not create an array for it.
        EXPECT_EQ(volume->materials, nullptr);
        EXPECT_EQ(m.needUpdate, 1);
        EXPECT_EQ(m.sliceI, -1);
        EXPECT_EQ(m.sliceJ, -1);
        EXPECT_EQ(m.sliceK, -1);
        EXPECT_GT(sheet->size, 0.0f);  // prepared again
    }
}

TEST(ModelSelection, RenumberingASetEqualsRenumberingEachOfItsMaterials)
{
    // The fixed seed repeats the same twenty rounds in every run, so a failing round can be
    // reproduced from its number.
    std::mt19937 random(25);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const int n = 2 + int(random() % 6);
        std::uniform_int_distribution<int> material(0, 9);
        ModelClass bySet, oneByOne;
        for (ModelClass* m : {&bySet, &oneByOne}) m->meshes = {triangleSheet(n, 1.0, 0, 0, 0)};
        int* a = bySet.meshes[0]->materials[KIND_TRIANGLE];
        int* b = oneByOne.meshes[0]->materials[KIND_TRIANGLE];
        for (int c = 0; c < 2 * n * n; ++c) a[c] = b[c] = material(random);
        QSet<int> old;
        // Draws may coincide, so the set has one to four members. The target may be among them,
        // which does no harm: it is renumbered to itself, and the order in which the set is walked
        // makes no difference.
        for (int k = 0; k < 4; ++k) old.insert(material(random));
        const int target = material(random);
        bySet.changeMaterial(old, target);
        for (int o : old) oneByOne.changeMaterial(o, target);
        // The pointers are fetched again, so the comparison does not rely on the edits having kept
        // the same arrays.
        a = bySet.meshes[0]->materials[KIND_TRIANGLE];
        b = oneByOne.meshes[0]->materials[KIND_TRIANGLE];
        EXPECT_EQ(std::vector<int>(a, a + 2 * n * n), std::vector<int>(b, b + 2 * n * n));
        EXPECT_EQ(bySet.needUpdate, 1);
    }
}
