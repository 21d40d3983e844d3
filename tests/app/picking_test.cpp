// Picking on a mouse release, the ruler, rubber-band and multi-select selection, editing
// and clearing the selection, centring on the picked vertex and moving it.
#include "geometry/mesh_selection_zones.h"
#include "geometry/transform_matrix.h"
#include "model_tree_support.h"
#include "panels/materials_control.h"
#include "panels/point_control.h"
#include "view/gl_context_guard.h"
#include "view_input_support.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

namespace {
constexpr float kPi = static_cast<float>(M_PI);

// Two triangles making a square of the given side in the plane z = 0, centred on the
// origin; vertices 0 and 2 end its diagonal.
QByteArray twoTriangles(double side)
{
    // Half the side with 17 significant digits, enough for a double to survive the trip through
    // text. A side of 2 gives h = 1 and corners at -1 and 1. The side must be positive, since the
    // text puts its own minus sign before the number.
    const QString h = QString::number(side / 2, 'g', 17);
    return QString("OFF\n4 2 5\n-%1 -%1 0\n%1 -%1 0\n%1 %1 0\n-%1 %1 0\n3 0 1 2\n3 0 2 3\n").arg(h).toLatin1();
}

// A grid of n x n squares in the plane z = 0, each split into two triangles; vertex
// (i, j) at (i, j, 0) is number j * (n + 1) + i.
MeshClass* triangleGrid(int n, const std::vector<int>& materials = {})
{
    auto* zone = new MeshClass;
    std::vector<double> xyz;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) xyz.insert(xyz.end(), {double(i), double(j), 0.0});
    setVertices(*zone, xyz);
    std::vector<int> cells;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Corners of square (i, j) counter-clockwise from its lowest vertex, with n + 1
            // vertices in a row. For n = 2, i = 1, j = 0: a = 1, b = 2, c = 5, d = 4, which gives
            // the triangles 1 2 5 and 1 5 4.
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
            cells.insert(cells.end(), {a, b, c, a, c, d});
        }
    // With an empty material list the zone ends up with no material array at all; the test of a
    // zone without materials asserts this before it starts.
    setCells(*zone, KIND_TRIANGLE, cells, materials);
    return zone;
}

// A model of the zone joined to the view with its view arrays built; it becomes current.
ModelClass* addZone(Session& s, MeshClass* zone, const QString& name)
{
    auto* model = new ModelClass;
    model->name = name;
    model->meshes.append(zone);
    model->needUpdate = 1;
    return addToView(s, model);
}

// Scaled about its centre, which goes to the origin; turned first about X by angle.
void place(ModelClass* model, float scale, float angle = 0)
{
    TransformMatrix& t = *model->transform;
    // Starting from reset, the placement does not depend on the transform the model had after
    // joining the view.
    t.reset();
    if (angle != 0) t.rotateX(angle);
    t.scale(scale);
    t.moveToOrigin(model->center);
}

// The cells whose vertices, projected, lie in the band: all of them (all) or any.
std::vector<unsigned char> cellsInBand(const ModelClass& model, QRect band, bool all)
{
    // The expected answer for the band tests, worked out vertex by vertex apart from the selection
    // code. Only the first mesh zone and its triangles are looked at.
    const MeshClass* zone = model.meshes.at(0);
    std::vector<unsigned char> flags(zone->cellCount[KIND_TRIANGLE], 0);
    for (int c = 0; c < zone->cellCount[KIND_TRIANGLE]; ++c) {
        int inside = 0;
        for (int k = 0; k < 3; ++k) {
            const double* v = zone->xyz + 3 * zone->cells[KIND_TRIANGLE][3 * c + k];
            inside += band.contains(projected(model, v[0], v[1], v[2]));
        }
        // A triangle with two of its three vertices in the band gets 0 when all are asked for and
        // 1 when any will do.
        flags[c] = all ? inside == 3 : inside > 0;
    }
    return flags;
}

// Counts the flags equal to 1 exactly; another nonzero value would not be counted.
int countOf(const std::vector<unsigned char>& flags) { return static_cast<int>(std::count(flags.begin(), flags.end(), 1)); }

// Drags from the top left corner to one pixel beyond the bottom right one, because
// QRect::bottomRight() is the last pixel inside: a 5 x 5 rectangle at (10, 10) ends at (14, 14)
// and is released at (15, 15). The rectangle must be normalized.
void band(GLWidget& view, QRect r, Qt::MouseButton button)
{
    pressMoveRelease(view, r.topLeft(), r.bottomRight() + QPoint(1, 1), button);
}

// Gives each test a shown window of 800 x 600 with the square of side 2 loaded and current. The
// model pointer is the one the helpers look through, so a test that loads another file must point
// it at the new model before it calls vertexAt.
class Picking : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.show();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null model.
        ASSERT_EQ(s.view().loadModel(s.writeFile("square.off", twoTriangles(2))), 0);
        model = s.models().active();
        fitView(s, QSize(800, 600));
    }
    QAction* action(const char* name) { return s.view().windowAction(name); }
    // Reads the coordinates at the call, so the answer follows a changed model pointer as well as
    // a moved vertex.
    QPoint vertexAt(int v)
    {
        const double* p = model->meshes.at(0)->xyz + 3 * v;
        return projected(*model, p[0], p[1], p[2]);
    }

    Session s;
    ModelClass* model = nullptr;
};
}  // namespace

TEST_F(Picking, CtrlPicksTheCellAndShiftTheVertexUnderThePointer)
{
    GLWidget& view = s.view();
    // The mean of (-1, -1), (1, 1) and (-1, 1): x = (-1 + 1 - 1) / 3 and y = (-1 + 1 + 1) / 3.
    // This lies above the diagonal, well inside cell 1.
    const QPoint centroid1 = projected(*model, -1.0 / 3, 1.0 / 3, 0);  // of triangle 0 2 3
    click(view, centroid1, Qt::ControlModifier);
    // In a pick record kind 1 is a mesh zone and kind 2 a grid zone; pickType 1 is a vertex and 2
    // a cell, and element numbers whichever of these was picked. A value of -1 means nothing
    // picked.
    EXPECT_EQ(model->currentPick.kind, 1);
    EXPECT_EQ(model->currentPick.zone, 0);
    EXPECT_EQ(model->currentPick.element, 1);
    EXPECT_EQ(model->currentPick.pickType, 2);
    EXPECT_TRUE(s.status().endsWith(" " + model->selectionInfo())) << s.status().toStdString();
    EXPECT_FALSE(action("actionEditPoint")->isEnabled());

    // Vertex 1 is left for the end of the test, where a second model is loaded.
    for (int v : {0, 2, 3}) {
        click(view, vertexAt(v), Qt::ShiftModifier);
        EXPECT_EQ(model->currentPick.kind, 1) << v;
        EXPECT_EQ(model->currentPick.zone, 0) << v;
        EXPECT_EQ(model->currentPick.element, v);
        EXPECT_EQ(model->currentPick.pickType, 1) << v;
        const double* p = model->meshes.at(0)->xyz + 3 * v;
        EXPECT_TRUE(s.status().endsWith(QString("; Point: (%1;%2;%3); (Zone number=0; Vertex number=%4)")
                                            .arg(p[0])
                                            .arg(p[1])
                                            .arg(p[2])
                                            .arg(v)))
            << s.status().toStdString();
        EXPECT_TRUE(action("actionEditPoint")->isEnabled());
        // One model loaded: nothing to centre the others on.
        EXPECT_FALSE(action("actionMoveAllToSelect")->isEnabled());
    }

    // A pick near the corner of the view meets nothing. It must empty the record rather than keep
    // the last vertex, and the action for editing a point goes with it.
    click(view, QPoint(5, 5), Qt::ShiftModifier);
    EXPECT_EQ(model->currentPick.kind, -1);
    EXPECT_EQ(model->currentPick.element, -1);
    EXPECT_EQ(model->currentPick.pickType, -1);
    EXPECT_FALSE(action("actionEditPoint")->isEnabled());

    addToView(s, meshModel("second"));
    // The added model has become the current one, so the square is made current again. Index 0 is
    // the scene, which puts the first loaded model at 1.
    s.models().setActive(1);
    view.updateGL();
    click(view, vertexAt(1), Qt::ShiftModifier);
    EXPECT_EQ(model->currentPick.element, 1);
    EXPECT_TRUE(action("actionMoveAllToSelect")->isEnabled());
}

TEST_F(Picking, OnlyCtrlOrShiftAloneAfterAStillClickPicks)
{
    GLWidget& view = s.view();
    const QPoint vertex = vertexAt(2);
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        QPoint releaseAt;
    };
    const Case cases[] = {
        {"no modifier", Qt::NoModifier, vertex},
        {"Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier, vertex},
        {"Alt", Qt::AltModifier, vertex},
        {"Shift after a one-pixel drag", Qt::ShiftModifier, vertex + QPoint(1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The planted pick is vertex 0 while the click lands on vertex 2, so a pick made by
        // mistake would show as element 2. The action is switched off by hand, so finding it on
        // again proves that the release updated it.
        model->currentPick = PickRecord{1, 0, 0, 1};
        action("actionEditPoint")->setEnabled(false);
        pressMoveRelease(view, vertex, c.releaseAt, Qt::LeftButton, c.modifiers);
        // No pick: the earlier one stays, and the action updates still run.
        EXPECT_EQ(model->currentPick.element, 0);
        EXPECT_EQ(model->currentPick.pickType, 1);
        EXPECT_TRUE(action("actionEditPoint")->isEnabled());
    }
}

TEST_F(Picking, WithTheSceneCurrentAReleaseDoesNothingAtAll)
{
    GLWidget& view = s.view();
    const QPoint vertex = vertexAt(2);
    // Index 0 is the scene itself, which stands in the list before the loaded models.
    s.models().setActive(0);
    for (const bool band : {false, true}) {
        SCOPED_TRACE(band ? "band" : "click");
        view.massSelectMode = band;
        sendMouse(view, QEvent::MouseButtonPress, vertex, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
        // No move is sent between press and release, so the band is marked active by hand. The
        // release must still clear that mark, while the mass-select mode stays as it was set.
        view.rubberBandActive = band;
        s.ui().statusbar->showMessage("sentinel");
        sendMouse(view, QEvent::MouseButtonRelease, vertex, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
        // No frame was drawn: it would have written the status text.
        EXPECT_EQ(s.status(), QString("sentinel"));
        EXPECT_FALSE(view.rubberBandActive);
        EXPECT_EQ(model->currentPick.pickType, -1);
        EXPECT_EQ(s.models().scene()->currentPick.pickType, -1);
        EXPECT_EQ(view.massSelectMode, band);
    }
}

TEST_F(Picking, TheRulerPairsTwoVertexPicks)
{
    GLWidget& view = s.view();
    // The diagonal of a square is its side times the root of 2, so a side of 3 / sqrt(2) puts
    // vertices 0 and 2 exactly 3 apart, the length looked for in the label.
    s.view().loadModel(s.writeFile("three.off", twoTriangles(3 / std::sqrt(2.0))));
    model = s.models().active();
    fitView(s, QSize(800, 600));
    action("actionRuler")->setChecked(true);

    click(view, vertexAt(0), Qt::ShiftModifier);
    click(view, vertexAt(2), Qt::ShiftModifier);
    // The second vertex pick moves the first into previousPick, and these two records are the ends
    // of the ruler. With both set, the status line no longer carries the text of a single point.
    EXPECT_EQ(model->previousPick.element, 0);
    EXPECT_EQ(model->previousPick.pickType, 1);
    EXPECT_EQ(model->currentPick.element, 2);
    EXPECT_TRUE(s.status().startsWith("X in ["));
    EXPECT_FALSE(s.status().contains("Point")) << s.status().toStdString();

    // "S = 3" near the diagonal's midpoint: white on the dark default background, black on
    // a light one.
    const QPoint mid = projected(*model, 0, 0, 0);
    struct Background {
        const char* name;
        QRgb label;
    };
    for (const Background& b : {Background{"#535870", qRgb(255, 255, 255)}, Background{"#f0f0e0", qRgb(0, 0, 0)}}) {
        SCOPED_TRACE(b.name);
        const QColor background(b.name);
        view.background[0] = static_cast<float>(background.redF());
        view.background[1] = static_cast<float>(background.greenF());
        view.background[2] = static_cast<float>(background.blueF());
        const QImage frame = view.grabFramebuffer();
        int label = 0;
        // Searches 25 rows by 61 columns beside the midpoint and counts the pixels within 16 of
        // the label's colour in red, green and blue. Neither background comes that near to its
        // label colour, so bare background adds nothing.
        for (int y = mid.y() - 20; y <= mid.y() + 4; ++y)
            for (int x = mid.x(); x <= mid.x() + 60; ++x) {
                // A place outside the frame reads as middle grey, which is more than 16 from both
                // black and white and so never counts as label.
                const QRgb p = frame.valid(x, y) ? frame.pixel(x, y) : qRgb(128, 128, 128);
                if (std::abs(qRed(p) - qRed(b.label)) < 16 && std::abs(qGreen(p) - qGreen(b.label)) < 16 &&
                    std::abs(qBlue(p) - qBlue(b.label)) < 16)
                    ++label;
            }
        EXPECT_GT(label, 10);
    }

    action("actionRuler")->trigger();  // unchecks it
    EXPECT_FALSE(action("actionRuler")->isChecked());
    // Switching the ruler off empties both ends, so the next measurement cannot pair with a vertex
    // from the last one.
    for (const PickRecord* pick : {&model->currentPick, &model->previousPick}) {
        EXPECT_EQ(pick->kind, -1);
        EXPECT_EQ(pick->zone, -1);
        EXPECT_EQ(pick->element, -1);
    }

    // A vertex pick after a cell pick has no vertex to pair with.
    action("actionRuler")->setChecked(true);
    // The point (0.3, -0.3) lies below the diagonal, inside cell 0. The cell pick that follows
    // from it must not be carried into previousPick by the next vertex pick, or the ruler would
    // take a cell number for a vertex.
    click(view, projected(*model, 0.3, -0.3, 0), Qt::ControlModifier);
    ASSERT_EQ(model->currentPick.pickType, 2);
    click(view, vertexAt(3), Qt::ShiftModifier);
    EXPECT_EQ(model->currentPick.element, 3);
    EXPECT_EQ(model->previousPick.kind, -1);
    EXPECT_EQ(model->previousPick.element, -1);
    EXPECT_EQ(model->previousPick.pickType, -1);
}

TEST_F(Picking, ARubberBandSelectsTheCellsAProjectionOfEveryVertexFindsInIt)
{
    GLWidget& view = s.view();
    ModelClass* grid = addZone(s, triangleGrid(4), "grid");
    place(grid, 0.4f);
    fitView(s, QSize(800, 600));
    MeshClass* zone = grid->meshes.at(0);
    // Band edges fall between the projected vertices.
    const QPoint a = projected(*grid, 0.5, 0.5, 0), b = projected(*grid, 2.5, 2.5, 0);
    // In grid coordinates band A runs from 0.5 to 2.5 and holds vertices 1 and 2 of each
    // direction, so only the two triangles of the middle square lie wholly inside. Band B runs
    // from 1.5 to 3.5 and overlaps A around vertex (2, 2).
    const QPoint c = projected(*grid, 1.5, 1.5, 0), d = projected(*grid, 3.5, 3.5, 0);
    // One corner may project above the other or left of it, which gives a rectangle of negative
    // size; normalized() puts the corners in order for contains() and for the drag.
    const QRect bandA = QRect(a, b).normalized(), bandB = QRect(c, d).normalized();

    std::vector<unsigned char> filter(zone->cellCount[KIND_TRIANGLE], 1);
    // A zero bars a cell from selection while selVisiblePrims is on. Cells 0, 3, 6 and so on are
    // barred, which spreads them over both bands.
    for (size_t i = 0; i < filter.size(); i += 3) filter[i] = 0;
    auto minus = [](std::vector<unsigned char> x, const std::vector<unsigned char>& y) {
        for (size_t i = 0; i < x.size(); ++i) x[i] = x[i] && !y[i];
        return x;
    };
    // Cells the filter lets through take their flag from x, barred ones keep the flag from keep. A
    // barred cell with x = 1 and keep = 0 thus ends as 0. Here keep is empty, since the cases
    // start with nothing selected.
    auto unless = [&](std::vector<unsigned char> x, const std::vector<unsigned char>& keep) {
        for (size_t i = 0; i < x.size(); ++i) x[i] = x[i] && filter[i];
        for (size_t i = 0; i < x.size(); ++i)
            if (!filter[i]) x[i] = keep[i];
        return x;
    };
    const auto allA = cellsInBand(*grid, bandA, true), anyA = cellsInBand(*grid, bandA, false);
    const auto anyB = cellsInBand(*grid, bandB, false);
    ASSERT_GT(countOf(allA), 0);
    ASSERT_LT(countOf(allA), countOf(anyA));
    const std::vector<unsigned char> none(filter.size(), 0);

    struct Case {
        const char* name;
        bool allPoints, multi, filtered;
        std::vector<unsigned char> expected;
    };
    // The expected flags are those after the last band: band A with the left button, then in some
    // cases band B with the right. In multi-select B is taken away from A; without it B replaces
    // A.
    const Case cases[] = {
        {"every vertex inside", true, false, false, allA},
        {"any vertex inside", false, false, false, anyA},
        {"the right button in multi-select removes", false, true, false, minus(anyA, anyB)},
        {"the right button without multi-select selects anew", false, false, false, anyB},
        {"filtered cells are neither added nor removed", false, true, true, unless(minus(anyA, anyB), none)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags left from the case before would be added to or taken from in multi-select, so
        // selection and filter are both dropped first.
        releaseFlags(zone->selectFlags);
        releaseFlags(zone->filterFlags);
        if (c.filtered) setFlags(zone->filterFlags, KIND_TRIANGLE, filter);
        view.config.selAllPoints = c.allPoints;
        view.config.selVisiblePrims = c.filtered;
        grid->setMultiSelect(c.multi);
        // Both actions are switched off so that finding them on afterwards can only come from the
        // bands.
        action("actionEditSelectMaterial")->setEnabled(false);
        action("actionMassSelectClean")->setEnabled(false);
        action("actionMassSelect")->setChecked(true);
        view.massSelectMode = true;
        band(view, bandA, Qt::LeftButton);
        // The name of a case decides whether the second band is drawn: it must contain "right", or
        // the case must be filtered. Renaming a case can therefore change what it tests.
        if (std::string(c.name).find("right") != std::string::npos || c.filtered) band(view, bandB, Qt::RightButton);
        EXPECT_EQ(flagsOf(*zone, KIND_TRIANGLE), c.expected);
        // The selected surface holds three vertices for a selected triangle, so the count must
        // follow the flags after removals too.
        EXPECT_EQ(zone->nSelVertices, 3 * countOf(c.expected));
        EXPECT_EQ(grid->selectionFrustum, view.massSelectFrustum);
        // A band that caught cells leaves the mode on for the next band, unlike one that catches
        // nothing.
        EXPECT_TRUE(view.massSelectMode);
        EXPECT_TRUE(action("actionEditSelectMaterial")->isEnabled());
        EXPECT_TRUE(action("actionMassSelectClean")->isEnabled());
    }
}

TEST_F(Picking, TheBandCornersReachTheZonesInTheirOwnAxisOrder)
{
    // x 0..1 and z 0..10, turned so that z runs up the screen: with x and z swapped the
    // box would hold no vertex at all.
    auto* zone = new MeshClass;
    std::vector<double> xyz;
    // Level k holds vertex 2k at x = 0 and 2k + 1 at x = 1. The two triangles above level k are
    // then 2k, 2k+1, 2k+3 and 2k, 2k+3, 2k+2; for k = 0 these are 0 1 3 and 0 3 2.
    for (int k = 0; k <= 10; ++k) xyz.insert(xyz.end(), {0.0, 0.0, double(k), 1.0, 0.0, double(k)});
    setVertices(*zone, xyz);
    std::vector<int> cells;
    for (int k = 0; k < 10; ++k) cells.insert(cells.end(), {2 * k, 2 * k + 1, 2 * k + 3, 2 * k, 2 * k + 3, 2 * k + 2});
    setCells(*zone, KIND_TRIANGLE, cells);
    ModelClass* strip = addZone(s, zone, "strip");
    place(strip, 0.15f, kPi / 2);
    fitView(s, QSize(800, 600));

    // The band covers both columns and the levels 3 to 6, so the squares starting at levels 3, 4
    // and 5 lie wholly inside: 6 triangles of the 20.
    const QRect r = QRect(projected(*strip, -0.2, 0, 2.5), projected(*strip, 1.2, 0, 6.5)).normalized();
    const auto expected = cellsInBand(*strip, r, true);
    ASSERT_GT(countOf(expected), 0);
    // With some cells caught but not all 20, a selection that takes everything or nothing cannot
    // pass.
    ASSERT_LT(countOf(expected), 20);
    s.view().config.selAllPoints = true;
    s.view().massSelectMode = true;
    band(s.view(), r, Qt::LeftButton);
    EXPECT_EQ(flagsOf(*zone, KIND_TRIANGLE), expected);
}

TEST_F(Picking, ABandThatCatchesNoVertexEndsTheMode)
{
    GLWidget& view = s.view();
    const QPoint centre = projected(*model, 0, 0, 0);
    struct Case {
        const char* name;
        QPoint from, to;
    };
    const Case cases[] = {
        {"a click", centre, centre},
        {"zero width", centre - QPoint(0, 40), centre + QPoint(0, 40)},
        {"empty space", QPoint(2, 2), QPoint(30, 30)},
    };
    QAction* select = action("actionMassSelect");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select->setChecked(true);
        view.massSelectMode = true;
        // The mode must end by setting the action unchecked, which emits no triggered signal; a
        // trigger would run whatever is connected to that signal as if the user had chosen the
        // action.
        QSignalSpy triggered(select, &QAction::triggered);
        pressMoveRelease(view, c.from, c.to, Qt::LeftButton);
        // Nothing caught means no flag array at all, not an array of zeros; the vertex marks must
        // be gone as well.
        EXPECT_EQ(model->meshes.at(0)->selectFlags, nullptr);
        EXPECT_EQ(model->meshes.at(0)->vertexMarks, nullptr);
        EXPECT_FALSE(view.massSelectMode);
        EXPECT_FALSE(select->isChecked());
        EXPECT_EQ(triggered.count(), 0);
    }
}

TEST_F(Picking, MultiSelectCellPicksGrowAndShrinkTheSelection)
{
    GLWidget& view = s.view();
    MeshClass* zone = model->meshes.at(0);
    // The centroids of the two triangles, on either side of the diagonal: cell 0 below it and cell
    // 1 above.
    const QPoint cell0 = projected(*model, 1.0 / 3, -1.0 / 3, 0), cell1 = projected(*model, -1.0 / 3, 1.0 / 3, 0);

    click(view, cell0, Qt::ControlModifier);
    // Outside multi-select a cell pick is kept in currentPick alone and creates no selection
    // flags.
    EXPECT_EQ(zone->selectFlags, nullptr);
    EXPECT_EQ(model->currentPick.element, 0);

    // trigger() flips the check mark, so it is cleared first to be sure of ending checked. Unlike
    // setChecked, trigger() also emits triggered, and the model's own multi-select state is
    // asserted next.
    action("actionMassSelectCheck")->setChecked(false);
    action("actionMassSelectCheck")->trigger();
    ASSERT_TRUE(model->isMultiSelect());
    click(view, cell0, Qt::ControlModifier);
    click(view, cell1, Qt::ControlModifier);
    EXPECT_EQ(flagsOf(*zone, KIND_TRIANGLE), (std::vector<unsigned char>{1, 1}));
    EXPECT_EQ(zone->nSelVertices, 6);
    // In multi-select the picked cell goes into the selection flags and the pick record is left
    // empty.
    EXPECT_EQ(model->currentPick.kind, -1);
    EXPECT_EQ(model->currentPick.element, -1);
    EXPECT_TRUE(action("actionEditSelectMaterial")->isEnabled());
    EXPECT_TRUE(action("actionMassSelectClean")->isEnabled());

    // The right button takes the cell out again: one triangle remains, so the surface shrinks from
    // 6 vertices to 3.
    click(view, cell0, Qt::ControlModifier, Qt::RightButton);
    EXPECT_EQ(flagsOf(*zone, KIND_TRIANGLE), (std::vector<unsigned char>{0, 1}));
    EXPECT_EQ(zone->nSelVertices, 3);
    EXPECT_EQ(model->currentPick.pickType, -1);
}

TEST_F(Picking, EditSelectionGivesTheSelectedCellsTheNewMaterial)
{
    GLWidget& view = s.view();
    const std::vector<int> start = {5, 3, 5, 0, 3, 5, 3, 0};
    MeshClass* zone = triangleGrid(2, start);  // 8 triangles
    ModelClass* m = addZone(s, zone, "materials");
    // Cells 0 to 4 are selected. Cell 5 has material 5 but is not selected, so it must keep its
    // number even when a picked cell of material 5 narrows the change.
    const std::vector<unsigned char> selected = {1, 1, 1, 1, 1, 0, 0, 0};
    struct Case {
        const char* name;
        PickRecord pick;
        QList<int> answer;
        std::vector<int> expected;
    };
    // A picked cell with a nonzero material limits the change to selected cells of that material:
    // cells 0 and 2 for material 5. With no pick, or a pick of material 0, the five selected cells
    // all change. An empty answer list stands for a cancelled dialog.
    const Case cases[] = {
        {"a picked cell of material 5", PickRecord{1, 0, 0, 2}, {7}, {7, 3, 7, 0, 3, 5, 3, 0}},
        {"no picked cell", PickRecord{}, {7}, {7, 7, 7, 7, 7, 5, 3, 0}},
        {"a picked cell of material 0", PickRecord{1, 0, 3, 2}, {7}, {7, 7, 7, 7, 7, 5, 3, 0}},
        {"cancelled", PickRecord{}, {}, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has written into the array, so the start numbers are put back and the
        // list is rebuilt from them. Otherwise a 7 left in the list would spoil the count at the
        // end of the loop.
        std::copy(start.begin(), start.end(), zone->materials[KIND_TRIANGLE]);
        m->updateMaterialsList();
        setFlags(zone->selectFlags, KIND_TRIANGLE, selected);
        m->currentPick = c.pick;
        s.dialogs.ints = c.answer;
        s.dialogs.shown.clear();
        view.massSelectEditMaterialClick();
        ASSERT_EQ(s.dialogs.of("int").size(), 1);
        EXPECT_EQ(s.dialogs.of("int").at(0).title, "Change Materil Number");
        EXPECT_EQ(s.dialogs.of("int").at(0).text, "Input new material number:|1|0..21474444/1");
        EXPECT_EQ(std::vector<int>(zone->materials[KIND_TRIANGLE], zone->materials[KIND_TRIANGLE] + 8), c.expected);
        // The new number enters the model's list once, however many cells take it, and not at all
        // after a cancel.
        EXPECT_EQ(m->materials.count(7), c.answer.isEmpty() ? 0 : 1);
    }

    // No zone with a selection: no dialog.
    releaseFlags(zone->selectFlags);
    s.dialogs.shown.clear();
    // An answer is ready, so a dialog opened by mistake would be recorded in shown and fail the
    // check instead of waiting for input.
    s.dialogs.ints = {9};
    view.massSelectEditMaterialClick();
    EXPECT_TRUE(s.dialogs.of("int").isEmpty());
}

TEST_F(Picking, EditSelectionAppendsANewMaterialAndRefillsTheMaterialsPanel)
{
    GLWidget& view = s.view();
    MeshClass* zone = triangleGrid(1, {4, 2});
    ModelClass* m = addZone(s, zone, "materials");
    m->updateMaterialsList();
    ASSERT_EQ(m->materials, (QList<int>{2, 4}));
    setFlags(zone->selectFlags, KIND_TRIANGLE, {1, 0});
    // The panel is opened before the edit, so its rows can show 3 only if the edit refills them.
    s.window().createMaterialsDock();
    auto* panel = s.ui().materialsDock.get();
    ASSERT_NE(panel, nullptr);
    s.dialogs.ints = {3};
    view.massSelectEditMaterialClick();
    // The new number goes to the end of the list, which becomes 2, 4, 3 and is not sorted again.
    // The rows of the panel are compared in that same order.
    EXPECT_EQ(m->materials.last(), 3);
    // The panel lists the new material too, every row selected.
    QListWidget* list = panel->ui->listWidget_material;
    ASSERT_EQ(list->count(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list->item(row)->text(), QString::number(m->materials[row]));
        EXPECT_TRUE(list->item(row)->isSelected());
    }
}

TEST_F(Picking, EditSelectionGivesAZoneWithoutMaterialsZerosAndThenTheNewNumber)
{
    // A zone as OFF, STL or PLY give it, beside one with numbers.
    MeshClass* bare = triangleGrid(1);
    ASSERT_EQ(bare->materials, nullptr);
    MeshClass* numbered = triangleGrid(1, {4, 4});
    auto* m = new ModelClass;
    m->name = "two";
    m->meshes.append(bare);
    m->meshes.append(numbered);
    addToView(s, m);
    // Only cell 0 of the bare zone is selected. It gets 6, its neighbour gets the 0 that fills the
    // new array, and the zone with numbers of its own has no selection and stays at 4 and 4.
    setFlags(bare->selectFlags, KIND_TRIANGLE, {1, 0});
    s.window().createMaterialsDock();
    s.dialogs.ints = {6};
    s.view().massSelectEditMaterialClick();
    ASSERT_NE(bare->materials, nullptr);
    EXPECT_EQ(std::vector<int>(bare->materials[KIND_TRIANGLE], bare->materials[KIND_TRIANGLE] + 2),
              (std::vector<int>{6, 0}));
    EXPECT_EQ(std::vector<int>(numbered->materials[KIND_TRIANGLE], numbered->materials[KIND_TRIANGLE] + 2),
              (std::vector<int>{4, 4}));
    // The filled-in 0 is a material like the others and joins the list, before the new number 6 is
    // added at its end.
    EXPECT_EQ(m->materials, (QList<int>{0, 4, 6}));
    const QListWidget* list = s.ui().materialsDock->ui->listWidget_material;
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), "6");
}

TEST_F(Picking, ClearSelectionDropsEverySelectionAndKeepsThePicks)
{
    MeshClass* zone = model->meshes.at(0);
    setFlags(zone->selectFlags, KIND_TRIANGLE, {1, 1});
    // The derived arrays are built from the flags by hand, two triangles giving 6 vertices, so
    // that the clearing has something to release besides the flags.
    zone->constructSelectedSurface();
    zone->constructSelectedTriangles();
    ASSERT_EQ(zone->nSelVertices, 6);
    // Vertex picks are no part of the selection; these two are planted to show that clearing
    // leaves them alone.
    model->currentPick = PickRecord{1, 0, 1, 1};
    model->previousPick = PickRecord{1, 0, 0, 1};
    action("actionEditSelectMaterial")->setEnabled(true);
    action("actionMassSelectClean")->setEnabled(true);
    action("actionMassSelectClean")->trigger();
    EXPECT_EQ(zone->selectFlags, nullptr);
    EXPECT_EQ(zone->selTriangles, nullptr);
    EXPECT_EQ(zone->nSelVertices, 0);
    EXPECT_FALSE(action("actionEditSelectMaterial")->isEnabled());
    EXPECT_FALSE(action("actionMassSelectClean")->isEnabled());
    EXPECT_EQ(model->currentPick.element, 1);
    EXPECT_EQ(model->previousPick.element, 0);
}

TEST_F(Picking, CentringAllModelsBringsThePickedVertexToTheOrigin)
{
    GLWidget& view = s.view();
    ModelClass* other = addToView(s, meshModel("other"));
    other->addXRotation(0.7f);
    other->scale(1.7f);
    model->addYRotation(0.4f);
    s.models().setActive(1);
    // An array cannot be returned or copied by itself, so a struct carries it. The values have to
    // be copied, because the transforms are changed in place later.
    struct Matrix {
        float m[16];
    };
    auto matrixOf = [](const ModelClass* a) {
        Matrix out;
        std::copy(a->transform->matrix, a->transform->matrix + 16, out.m);
        return out;
    };
    const Matrix scene = matrixOf(s.models().scene());
    const Matrix before[2] = {matrixOf(model), matrixOf(other)};

    // The square has four vertices, so number 7 does not exist. Such a pick must leave both
    // matrices exactly as they were, hence the tolerance of 0.
    model->currentPick = PickRecord{1, 0, 7, 1};  // stale
    view.moveAllCenter();
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(matricesNear(s.models().at(i + 1)->transform->matrix, before[i].m, 0));

    model->currentPick = PickRecord{1, 0, 2, 1};
    const double* p = model->meshes.at(0)->xyz + 3 * 2;
    view.moveAllCenter();
    // Entry i of before belongs to model i + 1, since index 0 is the scene, whose own matrix must
    // not change.
    for (int i = 0; i < 2; ++i) {
        const float* m = s.models().at(i + 1)->transform->matrix;
        for (int k = 0; k < 3; ++k) {
            // The matrix is stored by columns with the shift in elements 12 to 14, so this is
            // coordinate k of the transformed point. The picked vertex's coordinates go through
            // each model's own matrix and must land on the origin in both.
            EXPECT_NEAR(m[k] * p[0] + m[4 + k] * p[1] + m[8 + k] * p[2] + m[12 + k], 0.0, 1e-5) << i << k;
            // The upper 3 x 3 part, turning and scale, must stay equal to the last bit; only the
            // shift may change.
            for (int col = 0; col < 3; ++col) EXPECT_EQ(m[4 * col + k], before[i].m[4 * col + k]);
        }
    }
    EXPECT_TRUE(matricesNear(s.models().scene()->transform->matrix, scene.m, 0));
}

TEST_F(Picking, EditPointOpensThePointPanelOnTheVertexItself)
{
    GLWidget& view = s.view();
    // Points into the zone's own array, so the write below changes the vertex itself and the later
    // reads see what Save stored.
    double* v = model->meshes.at(0)->xyz + 3 * 1;
    v[0] = 0.123456789012;
    model->currentPick = PickRecord{1, 0, 1, 1};
    view.pointEditClick();
    auto* panel = s.ui().pointDock.get();
    ASSERT_NE(panel, nullptr);
    // Six significant digits turn 0.123456789012 into 0.123457. A Save that read this text back
    // would move the vertex.
    EXPECT_EQ(panel->ui->lnEd_X->text(), "0.123457");
    EXPECT_EQ(panel->ui->lnEd_Y->text(), QString::number(v[1], 'g', 6));
    EXPECT_EQ(panel->ui->lnEd_Z->text(), QString::number(v[2], 'g', 6));
    // The fields show six digits; a Save without an edit hands back the vertex's own doubles.
    const std::vector<double> before(v, v + 3);
    panel->ui->pushButton->click();
    EXPECT_EQ(std::vector<double>(v, v + 3), before);

    // Without a vertex pick, or with a stale one, the panel goes.
    for (const PickRecord pick : {PickRecord{}, PickRecord{1, 0, 9, 1}, PickRecord{1, 0, 1, 2}}) {
        SCOPED_TRACE(pick.element);
        // The first pass finds the panel still open from above; later passes open a new one, as
        // otherwise a closed panel would prove nothing about the pick.
        if (!s.ui().pointDock.get()) s.window().createPanel(PanelKind::Point);
        model->currentPick = pick;
        view.pointEditClick();
        EXPECT_EQ(s.ui().pointDock.get(), nullptr);
        flushDeletes();
    }
}

TEST_F(Picking, ChangingThePickedVertexMovesItAndRebuildsTheModel)
{
    GLWidget& view = s.view();
    ModelClass* grid = gridModel("grid");
    grid->needUpdate = 1;
    addToView(s, grid);
    struct Case {
        const char* name;
        ModelClass* model;
        PickRecord pick;
        bool moves;
    };
    // The square has one zone with vertices 0 to 3, so element 4 and zone 1 are the first numbers
    // out of range. These two must leave the vertices untouched.
    const Case cases[] = {
        {"mesh vertex", model, PickRecord{1, 0, 2, 1}, true},
        {"grid vertex", grid, PickRecord{2, 0, 5, 1}, true},
        {"stale vertex", model, PickRecord{1, 0, 4, 1}, false},
        {"stale zone", model, PickRecord{1, 1, 0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.models().setActiveModel(c.model);
        BasicClass* zone = c.pick.kind == 1 ? static_cast<BasicClass*>(c.model->meshes.at(0)) : c.model->grids.at(0);
        // A full copy of the coordinates, so the comparison below also catches a change to a
        // vertex that was not picked.
        std::vector<double> before(zone->xyz, zone->xyz + 3 * zone->nVertices);
        c.model->currentPick = c.pick;
        // A slice is planted so that its reset to -1 can be seen. The stale picks must reset it
        // too, though they move nothing.
        c.model->sliceI = 1;
        MeshClass* mesh = c.model->meshes.isEmpty() ? nullptr : c.model->meshes.at(0);
        view.changePointAttr(1, 2, 3);
        std::vector<double> after(zone->xyz, zone->xyz + 3 * zone->nVertices);
        if (c.moves) {
            // Only the three doubles of the picked vertex may differ: for element 2 these are
            // numbers 6, 7 and 8.
            before[3 * c.pick.element] = 1;
            before[3 * c.pick.element + 1] = 2;
            before[3 * c.pick.element + 2] = 3;
            // The square reached only to y = 1 and z = 0, so the moved vertex at y = 2 and z = 3
            // must become the new upper bound; a box left from before the move would fail here.
            EXPECT_FLOAT_EQ(c.model->bboxMax[1], 2);
            EXPECT_FLOAT_EQ(c.model->bboxMax[2], 3);
        }
        EXPECT_EQ(after, before);
        if (mesh) {
            // The view triangles and normals are those a build from scratch gives.
            ASSERT_GT(mesh->nViewVertices, 0);
            const auto views = [&] {
                // Three floats for a view vertex, multiplied as long long so that a large count
                // does not overflow an int.
                const long long n = 3LL * mesh->nViewVertices;
                return std::make_pair(std::vector<float>(mesh->viewTriangles, mesh->viewTriangles + n),
                                      std::vector<float>(mesh->viewNormals, mesh->viewNormals + n));
            };
            const auto shown = views();
            // Marks the view arrays as out of date, so that the refresh really builds them again.
            // The arrays shown after the move were copied before this and are compared with the
            // new ones.
            mesh->viewInputsChanged();
            ASSERT_EQ(mesh->refreshViewArrays(0, 0, 0, c.model->shadeType, 0), 0);
            EXPECT_TRUE(shown == views());
        }
        EXPECT_EQ(c.model->sliceI, -1);
        EXPECT_EQ(c.model->sliceJ, -1);
        EXPECT_EQ(c.model->sliceK, -1);
    }
}
