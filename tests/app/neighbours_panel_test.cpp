// The Cells neighbours panel against the real main window: the four search roads on mesh
// and grid zones, the ranges and layouts it takes from the current model, what starts a
// search, and the numbers it refuses to hand on.
#include "geometry/grid_test_support.h"
#include "geometry/mesh_selection_zones.h"
#include "model_tree_support.h"
#include "panels/neighbours_control.h"
#include "panels/point_control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace {
// nx x ny unit quads in the plane z = 0: vertex (i, j) is j (nx + 1) + i, quad (i, j) is
// j nx + i.
MeshClass* quadPatch(int nx, int ny)
{
    // With 3 x 3 quads there are 16 vertices, numbered 0 to 15, and quad 4 is the middle one,
    // touching all the others. The tests take their expected cell lists from this numbering.
    auto* zone = new MeshClass;
    std::vector<double> xyz;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) xyz.insert(xyz.end(), {double(i), double(j), 0.0});
    setVertices(*zone, xyz);
    std::vector<int> quads;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            // The corners run round the quad: for quad (1, 1) of a patch 3 wide, a = 1 * 4 + 1 = 5
            // and the corners are 5, 6, 10, 9.
            const int a = j * (nx + 1) + i;
            quads.insert(quads.end(), {a, a + 1, a + nx + 2, a + nx + 1});
        }
    setCells(*zone, KIND_QUAD, quads);
    return zone;
}

// Two triangles, three quads side by side and one tetrahedron above them.
MeshClass* mixedKinds()
{
    MeshClass* zone = quadPatch(3, 1);
    // The eight patch vertices are copied out and set again together with the apex, which becomes
    // vertex 8. The patch vertices keep their numbers, so the quads made before still fit.
    std::vector<double> xyz(zone->xyz, zone->xyz + 3 * zone->nVertices);
    xyz.insert(xyz.end(), {0.5, 0.5, 1.0});
    setVertices(*zone, xyz);
    setCells(*zone, KIND_TRIANGLE, {0, 1, 8, 1, 2, 8});
    setCells(*zone, KIND_TETRAHEDRON, {0, 1, 4, 8});
    return zone;
}

ModelClass* meshesModel(std::initializer_list<MeshClass*> zones)
{
    auto* model = new ModelClass;
    model->name = "mesh";
    for (MeshClass* zone : zones) model->meshes.append(zone);
    // With its view triangles, which cell picks name.
    model->needUpdate = 1;
    return model;
}

// A shape counts vertices along I, J and K, so {5, 3, 4} has 4 x 2 x 3 cells. The release hands
// the bare pointer to the model's list; otherwise the grid would go with its temporary owner.
ModelClass* gridsModel(std::initializer_list<GridShape> shapes)
{
    auto* model = new ModelClass;
    model->name = "grid";
    for (const GridShape& shape : shapes) model->grids.append(makeGrid(shape).release());
    return model;
}

// Cell numbers count within one kind and come out in ascending order, so the result can be
// compared directly with a sorted list. A zone without flags gives an empty list.
std::vector<int> selectedCells(const MeshClass& zone, int kind = KIND_QUAD)
{
    std::vector<int> cells;
    const std::vector<unsigned char> flags = flagsOf(zone, kind);
    for (int c = 0; c < int(flags.size()); ++c)
        if (flags[c]) cells.push_back(c);
    return cells;
}

std::vector<int> allOf(int n)
{
    std::vector<int> cells(n);
    for (int c = 0; c < n; ++c) cells[c] = c;
    return cells;
}

// A cell pick on a mesh names a drawn triangle, not a cell. The table holds a pair of kind and
// cell for each triangle, and the first match is returned, so for a quad it is the first of its
// triangles; -1 means that the cell is not drawn.
int viewTriangleOf(const MeshClass& zone, int kind, int cell)
{
    for (int t = 0; t < zone.nViewVertices / 3; ++t)
        if (zone.triangleCells[2 * t] == kind && zone.triangleCells[2 * t + 1] == cell) return t;
    return -1;
}

// An array can be compared and printed by the test macros in one go, so a mismatch shows all four
// fields.
std::array<int, 4> fieldsOf(const PickRecord& p) { return {p.kind, p.zone, p.element, p.pickType}; }

// The count has to go to zero along with the arrays, or a search that does nothing would still
// show the number from the case before.
void dropSelection(GridClass* grid)
{
    releaseArray(grid->selTriangles);
    releaseArray(grid->selNormals);
    grid->nSelVertices = 0;
}

std::pair<int, int> rangeOf(const QSpinBox* spin) { return {spin->minimum(), spin->maximum()}; }

// Shows the session window and reaches the panel through accessors that look it up at each call.
// The form accessor follows the pointer unchecked, so a test asserts first that the panel exists,
// or knows it from an earlier step.
class NeighboursPanel : public ::testing::Test {
protected:
    void SetUp() override { s.show(); }

    // Read again after every action: a refresh replaces the panel.
    NeighboursControl* panel()
    {
        // The replaced panel waits for its deferred deletion; carrying that out first leaves only
        // the present one to be found. Form references fetched before this call may dangle after
        // it.
        flushDeletes();
        return s.ui().neighboursDock.get();
    }
    Ui_NeighboursControl& form() { return *panel()->ui; }
    // Return in the level field runs the search of the checked mode.
    void search() { QTest::keyClick(form().spinBox_level_num, Qt::Key_Return); }
    void refresh()
    {
        s.view().updateInterface();
        flushDeletes();
    }

    // The zones take the model's display settings only when the model's view data are
    // rebuilt: a setting changed on the model alone tells whether that happened.
    static const BasicClass* firstZone(const ModelClass* model)
    {
        // Meshes go before grids, and the model must have at least one zone of either sort. The
        // cast gives both branches the same base type.
        return model->meshes.isEmpty() ? static_cast<const BasicClass*>(model->grids.first()) : model->meshes.first();
    }
    // Gives the model the opposite of its zone's setting. The two then differ until a rebuild
    // copies the model's value down, which is what the check below looks for.
    static void markViewStale(ModelClass* model) { model->viewSettings.viewBBox = !firstZone(model)->viewSettings.viewBBox; }
    static bool viewRefreshed(const ModelClass* model)
    {
        return firstZone(model)->viewSettings.viewBBox == model->viewSettings.viewBBox;
    }

    Session s;
};
}  // namespace

TEST_F(NeighboursPanel, MeshRoadsSelectLevelsOfCellsAroundACellAVertexOrTheSelection)
{
    ModelClass* model = addToView(s, meshesModel({quadPatch(3, 3)}));
    MeshClass* zone = model->meshes.first();
    ASSERT_NE(panel(), nullptr);
    // Cells 0 and 8 lie at opposite corners of the patch and share no vertex, so a search from one
    // cannot be mistaken for a search from the other.
    const int corner = viewTriangleOf(*zone, KIND_QUAD, 0);
    const int farCorner = viewTriangleOf(*zone, KIND_QUAD, 8);
    ASSERT_GE(corner, 0);
    ASSERT_GE(farCorner, 0);
    using Mode = QRadioButton* Ui_NeighboursControl::*;
    struct Case {
        const char* name;
        // A pointer to a member and not to a button, because the panel, and its buttons with it,
        // can be replaced between cases.
        Mode mode;
        // In these records the first field is 1 for a mesh and 2 for a grid, then come the zone
        // and the element. The last is 1 for a vertex and 2 for a cell, whose element is then a
        // drawn triangle.
        PickRecord pick;
        int level;
        bool lastOnly;
        int runs;
        std::vector<int> cells;
        bool multiSelect;
    };
    const PickRecord none;
    // Level 1 by number is the cell alone, and level 2 adds the ring around it. Starting from the
    // selection, level 1 already adds a ring: corner cell 0 grows to 0, 1, 3, 4. Vertex 5 is the
    // point (1, 1), where the same four cells meet, and this road alone leaves multiple selection
    // off.
    const Case cases[] = {
        {"cell 4 at level 1: the cell", &Ui_NeighboursControl::rbCellByNum, none, 1, false, 1, {4}, true},
        {"cell 4 at level 2: every cell", &Ui_NeighboursControl::rbCellByNum, none, 2, false, 1, allOf(9), true},
        {"cell 4 at level 2, the last level only: the ring", &Ui_NeighboursControl::rbCellByNum, none, 2, true, 1,
         {0, 1, 2, 3, 5, 6, 7, 8}, true},
        {"the picked corner cell plus a ring", &Ui_NeighboursControl::rbCurSel, {1, 0, corner, 2}, 1, false, 1,
         {0, 1, 3, 4}, true},
        {"a second run grows the selection, whatever the pick", &Ui_NeighboursControl::rbCurSel,
         {1, 0, corner, 2}, 1, false, 2, allOf(9), true},
        {"the cells around vertex 5", &Ui_NeighboursControl::rbSelByCurrVert, {1, 0, 5, 1}, 1, false, 1,
         {0, 1, 3, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Selection, mode and pick are all reset, since the current-selection road would otherwise
        // grow what the last case left behind.
        model->clearSelection();
        model->setMultiSelect(false);
        model->currentPick = c.pick;
        Ui_NeighboursControl& u = form();
        (u.*c.mode)->setChecked(true);
        u.spinBox_j->setValue(4);
        u.spinBox_level_num->setValue(c.level);
        u.checkBox_one_level->setChecked(c.lastOnly);
        for (int run = 0; run < c.runs; ++run) {
            search();
            // Moves the pick away before a second run. Growing 0, 1, 3, 4 by a ring gives all nine
            // cells, whereas the cells around the far corner are 4, 5, 7, 8 and would leave 2 and
            // 6 out even if added to the first four.
            model->currentPick = PickRecord{1, 0, farCorner, 2};
        }
        EXPECT_EQ(selectedCells(*zone), c.cells);
        // Each quad is drawn as two triangles of three vertices, so the ring of 8 cells gives 48.
        EXPECT_EQ(zone->nSelVertices, 6 * int(c.cells.size()));
        EXPECT_EQ(model->isMultiSelect(), c.multiSelect);
        EXPECT_EQ(zone->massSelect != 0, c.multiSelect);
    }
}

TEST_F(NeighboursPanel, CurrentSelectionLeavesAModelWithoutSelectionAndVertexByNumberOnlyPicks)
{
    ModelClass* model = addToView(s, meshesModel({quadPatch(3, 3)}));
    MeshClass* zone = model->meshes.first();
    ASSERT_NE(panel(), nullptr);
    // Neither a selection nor a pick exists yet, so this road has nothing to start from and must
    // not even allocate the flags.
    form().rbCurSel->setChecked(true);
    search();
    EXPECT_EQ(zone->selectFlags, nullptr);
    EXPECT_FALSE(model->isMultiSelect());

    // A previous pick different from the new one shows that choosing by number replaces the
    // current pick only and does not push the old one back.
    model->previousPick = PickRecord{1, 0, 3, 1};
    markViewStale(model);
    form().rbSelVertex->setChecked(true);
    form().spinBox_VertNum->setValue(7);
    QTest::keyClick(form().spinBox_VertNum, Qt::Key_Return);
    EXPECT_EQ(fieldsOf(model->currentPick), (std::array<int, 4>{1, 0, 7, 1}));
    EXPECT_EQ(fieldsOf(model->previousPick), (std::array<int, 4>{1, 0, 3, 1}));
    EXPECT_FALSE(viewRefreshed(model));
    EXPECT_EQ(zone->selectFlags, nullptr);
}

TEST_F(NeighboursPanel, EditPointOnAVertexByNumberMovesThatVertexAndNoDrawnPoint)
{
    // A 2 x 2 x 2 block of tetrahedra: vertex 13 at (1, 1, 1) is the one inside, which the
    // view points, those of the surface, leave out.
    auto* zone = new MeshClass;
    makeCubeBlock(*zone, 2, 2, 2, BlockCells::Tetrahedra);
    ModelClass* model = addToView(s, meshesModel({zone}));
    s.view().changeViewPoint(true);
    const int inside = 13;
    // The block has 3 x 3 x 3 = 27 vertices and one lies inside, which leaves 26. So 13 is also a
    // valid index into the drawn points, but there it belongs to another vertex: mixing up the two
    // numberings would move the wrong one.
    ASSERT_EQ(zone->nPoints, 26);
    const std::vector<int> numbers(zone->pointsIndex, zone->pointsIndex + zone->nPoints);
    ASSERT_EQ(std::count(numbers.begin(), numbers.end(), inside), 0);
    const std::vector<double> points(zone->pointsXYZ, zone->pointsXYZ + 3 * zone->nPoints);
    // Not const: this copy becomes the expected state once the new position is written into it,
    // and it serves both for the zone and for the file read back.
    std::vector<double> vertices(zone->xyz, zone->xyz + 3 * zone->nVertices);

    ASSERT_NE(panel(), nullptr);
    form().rbSelVertex->setChecked(true);
    form().spinBox_VertNum->setValue(inside);
    QTest::keyClick(form().spinBox_VertNum, Qt::Key_Return);
    ASSERT_EQ(fieldsOf(model->currentPick), (std::array<int, 4>{1, 0, inside, 1}));
    s.view().pointEditClick();
    PointControl* point = s.ui().pointDock.get();
    ASSERT_NE(point, nullptr);
    point->ui->lnEd_X->setText("1.25");
    point->ui->lnEd_Y->setText("0.5");
    point->ui->lnEd_Z->setText("0.75");
    point->ui->pushButton->click();

    // These values are exact in binary, so the lists can be compared with plain equality after
    // passing through the text fields.
    const double moved[3] = {1.25, 0.5, 0.75};
    // Vertex 13 occupies entries 39 to 41; every other entry must stay as it was.
    std::copy(moved, moved + 3, vertices.begin() + 3 * inside);
    EXPECT_EQ(std::vector<double>(zone->xyz, zone->xyz + 3 * zone->nVertices), vertices);
    ASSERT_EQ(zone->nPoints, 26);
    EXPECT_EQ(std::vector<int>(zone->pointsIndex, zone->pointsIndex + zone->nPoints), numbers);
    EXPECT_EQ(std::vector<double>(zone->pointsXYZ, zone->pointsXYZ + 3 * zone->nPoints), points);

    const QString chosen = s.path("moved");
    s.dialogs.saveChoices = {chosen};
    s.window().saveAsVTK();
    ModelClass back;
    ConfigData config = ConfigData::defaults();
    // The name was chosen without an extension, and the file is read back with .vtk added, so
    // saving must supply it.
    ASSERT_EQ(back.openModelFile(chosen + ".vtk", &config), 0);
    ASSERT_EQ(back.meshes.size(), 1);
    const MeshClass* saved = back.meshes.first();
    EXPECT_EQ(std::vector<double>(saved->xyz, saved->xyz + 3 * saved->nVertices), vertices);
}

TEST_F(NeighboursPanel, GridRoadsBuildBlocksOfCellsAroundACellOrAVertex)
{
    ModelClass* model = addToView(s, gridsModel({{5, 3, 4}}));
    GridClass* grid = model->grids.first();
    ASSERT_NE(panel(), nullptr);
    Ui_NeighboursControl& u = form();
    // A direction with n vertices has n - 1 cells, numbered from 0, so 5, 3 and 4 vertices give
    // the ranges up to 3, 1 and 2. The vertex field counts all 5 * 3 * 4 = 60 vertices and ends at
    // 59.
    EXPECT_EQ(u.label_i->text(), "I (0..3)");
    EXPECT_EQ(u.label_j->text(), "J (0..1)");
    EXPECT_EQ(u.label_k->text(), "K (0..2)");
    EXPECT_EQ(rangeOf(u.spinBox_i), std::make_pair(0, 3));
    EXPECT_EQ(rangeOf(u.spinBox_j), std::make_pair(0, 1));
    EXPECT_EQ(rangeOf(u.spinBox_k), std::make_pair(0, 2));
    for (const QSpinBox* spin : {u.spinBox_i, u.spinBox_j, u.spinBox_k, u.spinBox_zone}) EXPECT_EQ(spin->value(), 0);
    EXPECT_EQ(u.spinBox_VertNum->maximum(), 59);
    EXPECT_TRUE(u.comboBox_type->isHidden());
    EXPECT_FALSE(u.spinBox_i->isHidden());

    using Mode = QRadioButton* Ui_NeighboursControl::*;
    struct Case {
        const char* name;
        Mode mode;
        PickRecord pick;
        int triangles;
    };
    const int vertex211 = (1 * 3 + 1) * 5 + 2;
    // The triangles cover the outside of the block of cells. One cell has 6 faces of 2 triangles,
    // which is 12. The 2 x 2 x 2 block has 4 quads on each of its 6 sides, which is 24 quads or 48
    // triangles; the faces between its cells are left out.
    const Case cases[] = {
        {"cell (1, 1, 1)", &Ui_NeighboursControl::rbCellByNum, {}, 12},
        {"the 8 cells around vertex (2, 1, 1)", &Ui_NeighboursControl::rbSelByCurrVert, {2, 0, vertex211, 1}, 48},
        {"the picked cell", &Ui_NeighboursControl::rbCurSel, {2, 0, 0, 2}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dropSelection(grid);
        model->currentPick = c.pick;
        (form().*c.mode)->setChecked(true);
        // The spins are set in each case, but only the road by number should read them; the other
        // two must follow their pick.
        for (QSpinBox* spin : {form().spinBox_i, form().spinBox_j, form().spinBox_k}) spin->setValue(1);
        search();
        EXPECT_EQ(grid->nSelVertices, 3 * c.triangles);
    }
}

TEST_F(NeighboursPanel, GridSpinsStartAtTheStoredPositionAndFollowTheZone)
{
    ModelClass* model = gridsModel({{5, 3, 4}, {3, 3, 3}});
    // The first three entries are the cell position and the fourth is the zone. They are set
    // before the model joins the view, because the panel fills its spins from them when the model
    // becomes current.
    model->ijkPosition[0] = 2;
    model->ijkPosition[1] = 1;
    model->ijkPosition[2] = 0;
    model->ijkPosition[3] = 0;
    addToView(s, model);
    ASSERT_NE(panel(), nullptr);
    Ui_NeighboursControl& u = form();
    EXPECT_EQ(u.spinBox_i->value(), 2);
    EXPECT_EQ(u.spinBox_j->value(), 1);
    EXPECT_EQ(u.spinBox_k->value(), 0);
    // The label shows the highest zone number, not how many zones there are: two zones give 1.
    EXPECT_EQ(u.label_zone->text(), "Zone (1)");
    for (const QWidget* w : std::initializer_list<const QWidget*>{u.label_zone, u.label_zone_vert, u.spinBox_zone,
                                                                  u.spinBox_zone_vert})
        EXPECT_FALSE(w->isHidden());

    u.spinBox_i->setValue(3);
    u.spinBox_k->setValue(2);
    u.spinBox_zone->setValue(1);
    for (QSpinBox* spin : {u.spinBox_i, u.spinBox_j, u.spinBox_k}) {
        EXPECT_EQ(rangeOf(spin), std::make_pair(0, 1));
        EXPECT_EQ(spin->value(), 1);
    }
    EXPECT_EQ(u.label_i->text(), "I (0..3)");
    u.spinBox_zone_vert->setValue(1);
    EXPECT_EQ(u.spinBox_VertNum->maximum(), 26);
}

TEST_F(NeighboursPanel, NumbersOutsideTheAddressedZonesAreRefused)
{
    // Two grids and a mesh of 10 vertices: the spins are ranged over the grids, the roads
    // address the mesh.
    ModelClass* model = gridsModel({{5, 3, 4}, {3, 3, 3}});
    model->meshes.append(quadPatch(4, 1));
    addToView(s, model);
    ASSERT_NE(panel(), nullptr);
    Ui_NeighboursControl& u = form();
    ASSERT_EQ(u.spinBox_VertNum->maximum(), 59);
    u.rbSelVertex->setChecked(true);
    // The pick is emptied first, so a refused number shows as an empty record and not as the pick
    // of the call before. The zone is set before the vertex, because it can change the range that
    // the vertex field accepts.
    auto pickByNumber = [&](int zoneIndex, int vertex) {
        model->currentPick = PickRecord();
        u.spinBox_zone_vert->setValue(zoneIndex);
        u.spinBox_VertNum->setValue(vertex);
        QTest::keyClick(u.spinBox_VertNum, Qt::Key_Return);
        return fieldsOf(model->currentPick);
    };
    const std::array<int, 4> empty = fieldsOf(PickRecord());
    // The mesh has 5 * 2 = 10 vertices, so 10 is the first number past its end, although the
    // field, ranged by the grid, accepts it.
    EXPECT_EQ(pickByNumber(0, 10), empty);
    EXPECT_EQ(pickByNumber(1, 0), empty);
    // Mesh zone 1 does not exist: its vertex count is not taken.
    EXPECT_EQ(u.spinBox_VertNum->maximum(), 59);

    u.spinBox_zone->setValue(1);
    EXPECT_EQ(u.comboBox_type->count(), 0);
    EXPECT_EQ(rangeOf(u.spinBox_i), std::make_pair(0, 3));
    // Adding to an empty combo box makes the new item current, which sends the panel's change
    // signal with a zone that no mesh has. The ranges must stay as they were.
    u.comboBox_type->addItem("4");
    EXPECT_EQ(rangeOf(u.spinBox_j), std::make_pair(0, 1));

    EXPECT_EQ(pickByNumber(0, 3), (std::array<int, 4>{1, 0, 3, 1}));
    // Mesh zone 0 does exist, so choosing it has now brought the field to the mesh's own last
    // vertex, 9.
    EXPECT_EQ(u.spinBox_VertNum->maximum(), 9);
}

TEST_F(NeighboursPanel, StalePicksFlatGridsAndSegmentZonesSearchNothing)
{
    ModelClass* mesh = addToView(s, meshesModel({quadPatch(3, 3)}));
    MeshClass* zone = mesh->meshes.first();
    struct Case {
        const char* name;
        QRadioButton* Ui_NeighboursControl::*mode;
        PickRecord pick;
    };
    // Each number is the first one past the end: 16 vertices end at 15, the only zone is 0, and
    // the triangle number equals the triangle count.
    const Case cases[] = {
        {"a vertex beyond the zone", &Ui_NeighboursControl::rbSelByCurrVert, {1, 0, 16, 1}},
        {"a vertex of a missing zone", &Ui_NeighboursControl::rbSelByCurrVert, {1, 1, 0, 1}},
        {"a triangle beyond the view", &Ui_NeighboursControl::rbCurSel, {1, 0, zone->nViewVertices / 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mesh->currentPick = c.pick;
        markViewStale(mesh);
        (form().*c.mode)->setChecked(true);
        search();
        EXPECT_EQ(zone->selectFlags, nullptr);
        EXPECT_FALSE(mesh->isMultiSelect());
        if (c.mode == &Ui_NeighboursControl::rbSelByCurrVert) {
            EXPECT_FALSE(viewRefreshed(mesh));
        }
    }

    // A grid one vertex wide has no cell along I.
    ModelClass* flat = addToView(s, gridsModel({{1, 3, 3}}));
    ASSERT_EQ(s.models().active(), flat);
    EXPECT_EQ(rangeOf(form().spinBox_i), std::make_pair(-1, -1));
    search();
    EXPECT_EQ(flat->grids.first()->nSelVertices, 0);

    auto* segments = new MeshClass;
    setVertices(*segments, {0, 0, 0, 1, 0, 0, 2, 0, 0});
    setCells(*segments, KIND_LINE, {0, 1, 1, 2});
    ModelClass* lines = addToView(s, meshesModel({segments}));
    Ui_NeighboursControl& u = form();
    // Segments are not offered as a kind, so the list stays empty, the cell number is held at 0,
    // and a search must neither select anything nor rebuild the view.
    EXPECT_EQ(u.comboBox_type->count(), 0);
    EXPECT_EQ(rangeOf(u.spinBox_j), std::make_pair(0, 0));
    EXPECT_EQ(u.spinBox_j->value(), 0);
    EXPECT_EQ(u.label_j->text(), "Cell num (0)");
    markViewStale(lines);
    search();
    EXPECT_EQ(segments->selectFlags, nullptr);
    EXPECT_FALSE(lines->isMultiSelect());
    EXPECT_FALSE(viewRefreshed(lines));

    // The IJK panel's zone belongs to no grid of this model.
    ModelClass* grid = gridsModel({{5, 3, 4}});
    grid->ijkPosition[0] = 3;
    grid->ijkPosition[3] = 5;
    addToView(s, grid);
    EXPECT_EQ(form().spinBox_zone->value(), 0);
    EXPECT_EQ(form().spinBox_i->value(), 3);
    EXPECT_EQ(rangeOf(form().spinBox_k), std::make_pair(0, 2));
}

TEST_F(NeighboursPanel, ASearchStartsFromTheNumberFieldsAndOnTheFlyFromEachStep)
{
    ModelClass* model = addToView(s, meshesModel({mixedKinds(), quadPatch(3, 3)}));
    MeshClass* first = model->meshes.at(0);
    MeshClass* second = model->meshes.at(1);
    ASSERT_NE(panel(), nullptr);
    Ui_NeighboursControl& u = form();
    ASSERT_EQ(u.comboBox_type->currentText(), "3");

    u.spinBox_level_num->setValue(2);
    // Searching on the fly is off at this point, so changing the level alone must not select
    // anything.
    EXPECT_EQ(first->selectFlags, nullptr);
    search();
    // The two triangles share the edge from vertex 1 to vertex 8, so level 2 around triangle 0
    // takes in both.
    EXPECT_EQ(selectedCells(*first, KIND_TRIANGLE), (std::vector<int>{0, 1}));

    // Choosing a zone or a kind brings the cell number within the new cells, and that
    // starts no search.
    auto onFly = [&](bool on) {
        // The selection is cleared together with the switch, so any flags found afterwards come
        // from the steps that follow.
        model->clearSelection();
        s.view().config.neighOnFly = on;
    };
    u.spinBox_zone->setValue(1);
    u.spinBox_j->setValue(7);
    onFly(true);
    u.spinBox_zone->setValue(0);
    EXPECT_EQ(u.comboBox_type->currentText(), "4");
    // Zone 0 has three quads, so 7 does not fit and the number goes back to 0, not to the nearest
    // allowed value 2. That correction changes the spin while searching on the fly is on, yet it
    // must not count as a step by the user.
    EXPECT_EQ(u.spinBox_j->value(), 0);
    onFly(false);
    // Set with searching off, so that it selects nothing itself. Only two triangles exist, so
    // changing the kind must bring 2 back to 0.
    u.spinBox_j->setValue(2);
    onFly(true);
    u.comboBox_type->setCurrentIndex(0);
    EXPECT_EQ(u.spinBox_j->value(), 0);
    EXPECT_EQ(first->selectFlags, nullptr);
    EXPECT_EQ(second->selectFlags, nullptr);

    u.spinBox_zone->setValue(1);
    u.spinBox_j->setValue(4);
    // The level is still 2 from above, so one step to the middle cell takes in the whole patch;
    // lowering the level then searches again and leaves that cell alone.
    EXPECT_EQ(selectedCells(*second), allOf(9));
    u.spinBox_level_num->setValue(1);
    EXPECT_EQ(selectedCells(*second), (std::vector<int>{4}));
}

TEST_F(NeighboursPanel, ModesShowTheirBoxesAndZonesTheirKinds)
{
    ModelClass* model = addToView(s, meshesModel({mixedKinds()}));
    ASSERT_NE(panel(), nullptr);
    Ui_NeighboursControl& u = form();
    EXPECT_TRUE(u.groupBox_Vertex->isHidden());
    struct Case {
        QRadioButton* Ui_NeighboursControl::*mode;
        bool cell, vertex, level;
    };
    // The mode by cell number comes last, so the panel ends with its cell box showing for the
    // checks after the loop.
    const Case cases[] = {
        {&Ui_NeighboursControl::rbSelVertex, false, true, false},
        {&Ui_NeighboursControl::rbSelByCurrVert, false, false, true},
        {&Ui_NeighboursControl::rbCurSel, false, false, true},
        {&Ui_NeighboursControl::rbCellByNum, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((u.*c.mode)->objectName().toStdString());
        (u.*c.mode)->click();
        // isHidden reports what was set on the box itself, so the answer does not depend on
        // whether the window around it is on screen.
        EXPECT_EQ(!u.groupBox_3->isHidden(), c.cell);
        EXPECT_EQ(!u.groupBox_Vertex->isHidden(), c.vertex);
        EXPECT_EQ(!u.groupBoxLvl->isHidden(), c.level);
    }

    QStringList kinds;
    for (int i = 0; i < u.comboBox_type->count(); ++i) kinds << u.comboBox_type->itemText(i);
    EXPECT_EQ(kinds, QStringList({"3", "4", "Tetrahedron"}));
    // The label gives the number of cells and the spin the last index, so two triangles read as 2
    // and end at 1.
    EXPECT_EQ(u.label_j->text(), "Cell num (2)");
    EXPECT_EQ(rangeOf(u.spinBox_j), std::make_pair(0, 1));
    EXPECT_TRUE(u.label_i->isHidden());
    EXPECT_TRUE(u.spinBox_k->isHidden());
    EXPECT_FALSE(u.label_type->isHidden());
    for (const QWidget* w : std::initializer_list<const QWidget*>{u.label_zone, u.label_zone_vert, u.spinBox_zone,
                                                                  u.spinBox_zone_vert})
        EXPECT_TRUE(w->isHidden());
    (void)model;

    // Quads only, then tetrahedra only.
    auto* tetrahedra = new MeshClass;
    setVertices(*tetrahedra, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
    setCells(*tetrahedra, KIND_TETRAHEDRON, {0, 1, 2, 3});
    addToView(s, meshesModel({mixedKinds(), quadPatch(2, 1), tetrahedra}));
    Ui_NeighboursControl& v = form();
    EXPECT_EQ(v.label_zone->text(), "Zone (2)");
    EXPECT_FALSE(v.spinBox_zone->isHidden());
    v.comboBox_type->setCurrentIndex(1);
    v.spinBox_j->setValue(1);
    EXPECT_EQ(v.label_j->text(), "Cell num (3)");
    EXPECT_EQ(rangeOf(v.spinBox_j), std::make_pair(0, 2));
    // The second zone also has quads, so the kind is kept, and cell 1 still fits among its two
    // quads. The third zone has no quads, so the list falls to its only kind and the number
    // returns to 0.
    v.spinBox_zone->setValue(1);
    EXPECT_EQ(v.comboBox_type->currentText(), "4");
    EXPECT_EQ(v.spinBox_j->value(), 1);
    EXPECT_EQ(rangeOf(v.spinBox_j), std::make_pair(0, 1));
    EXPECT_EQ(v.label_j->text(), "Cell num (2)");
    v.spinBox_zone->setValue(2);
    EXPECT_EQ(v.comboBox_type->currentText(), "Tetrahedron");
    EXPECT_EQ(v.spinBox_j->value(), 0);
    EXPECT_EQ(rangeOf(v.spinBox_j), std::make_pair(0, 0));
    EXPECT_EQ(v.label_j->text(), "Cell num (1)");
}

TEST(NeighboursPanelTexts, KindNamesAndTextsInEachLanguage)
{
    struct Case {
        int language;
        const char* title;
        const char* pyramid;
        const char* prism;
        const char* tetrahedron;
        const char* hexahedron;
    };
    const Case cases[] = {
        {0, "Cells neighbours", "Piramid", "Triangle prism", "Tetrahedron", "Hexahedron"},
        {1, "Соседние ячейки", "Пирамида", "Триуг. призма", "Тетраэдр", "Гексаэдр"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Session s(c.language);
        s.show();
        s.window().createPanel(PanelKind::Neighbours);
        NeighboursControl* panel = s.ui().neighboursDock;
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->windowTitle(), QString::fromUtf8(c.title));
        // Digits are read as the number itself, even 99, which no kind in the list uses. Names are
        // matched in the session's language, and other text gives 0.
        const std::pair<QString, int> kinds[] = {
            {"3", 3},
            {"99", 99},
            {QString::fromUtf8(c.pyramid), KIND_PYRAMID},
            {QString::fromUtf8(c.prism), KIND_PRISM},
            {QString::fromUtf8(c.tetrahedron), KIND_TETRAHEDRON},
            {QString::fromUtf8(c.hexahedron), KIND_HEXAHEDRON},
            {"x", 0},
        };
        for (const auto& [text, kind] : kinds) EXPECT_EQ(panel->kindOfText(text), kind) << text.toStdString();

        // A pyramid zone lists the pyramid by its name.
        auto* zone = new MeshClass;
        setVertices(*zone, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5, 0.5, 1});
        setCells(*zone, KIND_PYRAMID, {0, 1, 2, 3, 4});
        addToView(s, meshesModel({zone}));
        // Adding the model may replace the panel, so the pointer from above must not be used after
        // this; the check looks the panel up again.
        flushDeletes();
        EXPECT_EQ(s.ui().neighboursDock->ui->comboBox_type->currentText(), QString::fromUtf8(c.pyramid));
    }
}

TEST(NeighboursPanelScene, WithTheSceneCurrentThePanelKeepsItsFormAndSearchesNothing)
{
    Session s;
    s.show();
    s.window().createPanel(PanelKind::Neighbours);
    NeighboursControl* panel = s.ui().neighboursDock;
    ASSERT_NE(panel, nullptr);
    Ui_NeighboursControl& u = *panel->ui;
    EXPECT_TRUE(u.rbCellByNum->isChecked());
    EXPECT_FALSE(u.groupBox_3->isHidden());
    EXPECT_TRUE(u.groupBox_Vertex->isHidden());
    // No model has supplied cells to count, so the range is the one the form starts with.
    EXPECT_EQ(rangeOf(u.spinBox_j), std::make_pair(0, 99));
    EXPECT_EQ(rangeOf(u.spinBox_level_num), std::make_pair(1, 99));
    // Return goes to both fields in each mode, so every road is tried with the scene current,
    // including those that the mode does not show.
    for (QRadioButton* mode : {u.rbCellByNum, u.rbSelByCurrVert, u.rbCurSel, u.rbSelVertex}) {
        mode->setChecked(true);
        QTest::keyClick(u.spinBox_level_num, Qt::Key_Return);
        QTest::keyClick(u.spinBox_VertNum, Qt::Key_Return);
    }
    EXPECT_EQ(fieldsOf(s.models().scene()->currentPick), fieldsOf(PickRecord()));
}
