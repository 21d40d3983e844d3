// The Operations and View menus on the current model: derived models joining the list,
// extraction, splicing, the cut switched off and on, border edges and material zeros.
#include "geometry/mesh_class.h"
#include "geometry/transform_matrix.h"
#include "model/clip_plane_class.h"
#include "model/model_test_zones.h"
#include "model_tree_support.h"
#include "panels/intersect_control.h"
#include "panels/materials_control.h"
#include "view/gl_context_guard.h"
#include "view/splice_tolerance.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {
// Two sheets of 8 triangles (materials 1..3) and a 3 x 3 x 3 grid, all shown.
ModelClass* mixedModel()
{
    // Zone numbers run on from the meshes to the grids, so the second sheet is 1 and the grid 2.
    // They have to agree with visibleZones, which lists zones by these numbers.
    auto* model = new ModelClass;
    model->name = "mixed";
    model->meshes.append(triangleSheet(2, 1.0, 0, 0, 0, 1));
    model->meshes.append(triangleSheet(2, 1.0, 3, 0, 0, 1));
    const double origin[3] = {0, 0, 1};
    model->grids.append(spacedGrid(3, 3, 3, origin, 0.5));
    model->meshes[1]->zoneNumber = 1;
    model->grids[0]->zoneNumber = 2;
    model->visibleZones = {0, 1, 2};
    model->nodeFunctionNames = {"x", "y"};
    model->cellFunctionNames = {"c"};
    return model;
}

// Two triangles carrying six cell functions: the only shape the function conversion takes.
ModelClass* sixFunctionModel(int kind = KIND_TRIANGLE)
{
    auto* model = new ModelClass;
    auto* zone = new MeshClass;
    setVertices(*zone, {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0});
    if (kind == KIND_TRIANGLE) {
        setCells(*zone, KIND_TRIANGLE, {0, 1, 2, 1, 3, 2});
        // Twelve values are six functions for each of two triangles; the quadrilateral below is a
        // single cell and needs six.
        setCellFuncs(*zone, KIND_TRIANGLE, 6, std::vector<double>(12, 0.5));
    } else {
        // Vertices 2 and 3 lie at (0, 1) and (1, 1), so the order 0, 1, 3, 2 goes round the
        // square; 0, 1, 2, 3 would cross itself.
        setCells(*zone, KIND_QUAD, {0, 1, 3, 2});
        setCellFuncs(*zone, KIND_QUAD, 6, std::vector<double>(6, 0.5));
    }
    model->meshes.append(zone);
    model->cellFunctionNames = {"a", "b", "c", "d", "e", "f"};
    return model;
}

void selectCell(MeshClass& zone, int kind, int cell)
{
    // Creates the table and the array of this kind only when they are absent, so marks from
    // earlier calls survive. The second test reads an entry of the new table and so depends on
    // allocArray returning zeroed memory. The cell must be below cellCount[kind].
    if (!zone.selectFlags) zone.selectFlags = allocArray<unsigned char*>(KIND_COUNT);
    if (!zone.selectFlags[kind]) zone.selectFlags[kind] = allocArray<unsigned char>(zone.cellCount[kind]);
    zone.selectFlags[kind][cell] = 1;
}

// The mesh zones keep the cells whose vertices all lie at x <= 1.
void cutModel(Session& s, ModelClass& model)
{
    // The plane passes through x = 1 and its normal points towards -x, which is the side that is
    // kept.
    double point[3] = {1, 0, 0}, normal[3] = {-1, 0, 0};
    GLContextGuard guard(&s.view());
    model.setPlaneIntersection(point, normal, false, false);
    // Set by hand, because the plane is applied directly to the model here and not through the
    // Intersect panel. ViewIntersect looks at this value to decide whether to cut or to show the
    // model whole.
    model.viewSettings.viewIntersect = 2;
}

int passingCells(const MeshClass& zone, int kind)
{
    // A zone that was never cut has no filter flags, and then all its cells pass. Otherwise a flag
    // of 1 marks a cell that passes.
    if (!zone.filterFlags || !zone.filterFlags[kind]) return zone.cellCount[kind];
    return static_cast<int>(std::count(zone.filterFlags[kind], zone.filterFlags[kind] + zone.cellCount[kind], 1));
}

// Added as a loaded file is: its view arrays are built as it joins.
ModelClass* addBuilt(Session& s, ModelClass* model)
{
    model->needUpdate = 1;
    return addToView(s, model);
}

// Calls the slot by name through Qt's meta-object system, so it need not be accessible from here.
// The view lives in the test's thread, so the slot has finished when this returns. A name that
// does not exist fails the assertion.
void run(GLWidget& view, const char* slot) { ASSERT_TRUE(QMetaObject::invokeMethod(&view, slot)); }

IntersectControl* intersectPanel(Session& s)
{
    // The cast gives null if the panel is missing or of another type, so callers check the result
    // first.
    return qobject_cast<IntersectControl*>(s.view().getMainWindow()->panel(PanelKind::Intersect));
}

bool insideGrownBox(const ModelClass& m, const float* p)
{
    for (int a = 0; a < 3; ++a) {
        // Each side grows by a tenth of the extent: 2 units wide gives 0.2001. The small constant
        // keeps a margin for models that are flat along an axis, where the extent is 0 and
        // rounding alone could push a point out.
        const float grow = 0.1f * (m.bboxMax[a] - m.bboxMin[a]) + 1e-4f;
        if (p[a] < m.bboxMin[a] - grow || p[a] > m.bboxMax[a] + grow) return false;
    }
    return true;
}
}  // namespace

// Runs each slot that derives a model and checks what they have in common: one more model, last in
// the list and current, placed under the scene and not under its source.
TEST(ModelOperations, DerivedModelsJoinUnderTheSceneAsTheCurrentModel)
{
    struct Row {
        const char* slot;
        std::function<ModelClass*()> source;
        // True for slots that hand over a model already prepared, which the plane outline check at
        // the end of the loop looks for.
        bool prepared;
    };
    const Row rows[] = {
        {"getCloneFullModel", mixedModel, false},
        {"getModelFromSelection",
         [] {
             ModelClass* m = mixedModel();
             selectCell(*m->meshes[1], KIND_TRIANGLE, 2);
             return m;
         },
         true},
        {"getModelFromVisible", mixedModel, true},  // cut below
        {"convertGridToMesh", mixedModel, true},
        {"convert6CellFuncsTo2VertFuncs", [] { return sixFunctionModel(); }, true},
        {"actionCreateSurfaceOfModel", mixedModel, false},
        {"actionTopologyMergeVertices", mixedModel, false},
    };
    // One session serves all rows, so models pile up. Counts and list ids are therefore compared
    // with values taken just before each slot runs.
    Session s;
    s.show();
    GLWidget& view = s.view();
    view.config.autocenter = false;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.slot);
        ModelClass* source = addToView(s, row.source());
        // The cut has to wait until the source is in the view, as cutModel works with the view's
        // GL context; the row's source function could not do it.
        if (std::string(row.slot) == "getModelFromVisible") cutModel(s, *source);
        const int count = s.models().count();
        const int base = view.nextListId;
        run(view, row.slot);
        ASSERT_EQ(s.models().count(), count + 1);
        ModelClass* made = s.models().active();
        ASSERT_EQ(made, s.models().at(count));
        EXPECT_EQ(made->parentModel, s.models().scene());
        EXPECT_FALSE(source->children.contains(made));
        // The new model takes the first free display list id, and five ids are reserved for each
        // of its zones. A clone of the mixed model has three zones, so nextListId moves on by 15.
        EXPECT_EQ(made->listBase, static_cast<unsigned>(base));
        const int zones = static_cast<int>(made->meshes.size() + made->grids.size());
        EXPECT_GT(zones, 0);
        EXPECT_EQ(view.nextListId, base + 5 * zones);
        // (Whether the slot itself prepared the model shows in its plane outline below; the
        // Zones panel that the interface update opens for a mixed model refreshes it anyway.)
        if (row.prepared) {
            ASSERT_GT(made->clipPlane->pointCount, 0);
            // The outline is stored as x, y, z triples. Points well outside the model's box would
            // mean that the plane was never fitted to this model.
            for (int p = 0; p < made->clipPlane->pointCount; ++p)
                EXPECT_TRUE(insideGrownBox(*made, made->clipPlane->points + 3 * p)) << p;
            // A tolerance of 0 demands equal matrices: the clip plane has to move exactly with its
            // model.
            EXPECT_TRUE(matricesNear(made->clipPlane->transform->matrix, made->transform->matrix, 0.0f));
        }
    }
}

// A refused operation must leave no trace: the model count, the display list ids and the scene's
// children all stay as they were.
TEST(ModelOperations, DerivedModelsThatCannotBeMadeAddNothing)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    struct Row {
        const char* slot;
        bool sceneCurrent;  // otherwise a quadrilateral mesh with six cell functions
    };
    const Row rows[] = {
        {"actionCreateSurfaceOfModel", true},
        {"actionTopologyMergeVertices", true},
        {"convert6CellFuncsTo2VertFuncs", true},
        {"convert6CellFuncsTo2VertFuncs", false},
    };
    addToView(s, sixFunctionModel(KIND_QUAD));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.slot);
        // Index 0 is the scene and 1 the quadrilateral model, which has six cell functions but no
        // triangles to convert.
        s.models().setActive(row.sceneCurrent ? 0 : 1);
        const int count = s.models().count();
        const int base = view.nextListId;
        run(view, row.slot);
        EXPECT_EQ(s.models().count(), count);
        EXPECT_EQ(view.nextListId, base);
        EXPECT_EQ(s.models().scene()->children.size(), 1);
    }
}

TEST(ModelOperations, CloneDrawsTheSamePictureAsItsSource)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    ASSERT_EQ(view.loadModel(s.writeFile("square.off", squareOff())), 0);
    ModelClass* source = s.models().active();
    // The source is turned and scaled first, so a clone that copied the geometry but not the
    // transformation would draw a different picture.
    source->addXRotation(0.5f);
    source->scale(0.7f);
    view.updateGL();
    const QImage before = view.grabFramebuffer();
    run(view, "getCloneFullModel");
    ModelClass* clone = s.models().active();
    ASSERT_NE(clone, source);
    EXPECT_TRUE(matricesNear(clone->transform->matrix, source->transform->matrix, 0.0f));
    // Both models lie in the same place. With the source hidden, the second picture can come only
    // from the clone.
    source->setVisible(false);
    view.updateGL();
    const QImage after = view.grabFramebuffer();
    EXPECT_EQ(before, after);
    clone->setVisible(false);
    view.updateGL();
    EXPECT_NE(view.grabFramebuffer(), before);  // the picture is not just the background
}

// The rows share one source and build on each other: the third leaves a selection table filled
// with zeros, and the fourth sets a flag in it. Changing their order changes what they test.
TEST(ModelOperations, ExtractionNeedsAFlaggedCell)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    ModelClass* source = addToView(s, mixedModel());
    const QString message = "There is no selected elements.";
    struct Row {
        const char* name;
        std::function<void()> prepare;
        bool visibleOnly;
        bool builds;
    };
    const Row rows[] = {
        {"no selection table", [] {}, false, false},
        {"no filter table", [] {}, true, false},
        {"every selection flag 0",
         [&] {
             selectCell(*source->meshes[0], KIND_TRIANGLE, 0);
             source->meshes[0]->selectFlags[KIND_TRIANGLE][0] = 0;
         },
         false, false},
        {"a selected cell", [&] { selectCell(*source->meshes[0], KIND_TRIANGLE, 3); }, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A successful extraction makes the new model current, so the source has to be chosen
        // again before each row.
        s.models().setActiveModel(source);
        row.prepare();
        const int count = s.models().count();
        const int shown = s.dialogs.of("message").size();
        view.extractModel(row.visibleOnly);
        EXPECT_EQ(s.models().count(), count + (row.builds ? 1 : 0));
        // Exactly one of two things happens: either a model is added or a message appears.
        EXPECT_EQ(s.dialogs.of("message").size(), shown + (row.builds ? 0 : 1));
        if (!row.builds) {
            EXPECT_EQ(s.dialogs.of("message").last().text, message);
            continue;
        }
        const ModelClass* made = s.models().active();
        ASSERT_EQ(made->meshes.size(), 1);
        EXPECT_EQ(made->meshes[0]->cellCount[KIND_TRIANGLE], 1);
        // The extracted model has one more vertex function and one more cell function, appended
        // after the copied ones, so their names come last.
        EXPECT_EQ(made->nodeFunctionNames.last(), "OldVrtIndx");
        EXPECT_EQ(made->cellFunctionNames.last(), "OldCllIndx");
    }
}

TEST(ModelOperations, VisibleCellsAfterACutAreExactlyThePassingOnes)
{
    Session s;
    s.show();
    ModelClass* source = addToView(s, mixedModel());
    cutModel(s, *source);
    const int passing = passingCells(*source->meshes[0], KIND_TRIANGLE) + passingCells(*source->meshes[1], KIND_TRIANGLE);
    // The two sheets have 16 triangles together. The cut must remove some and keep some, otherwise
    // the comparison below would hold for a slot that ignores the filter.
    ASSERT_GT(passing, 0);
    ASSERT_LT(passing, 16);
    run(s.view(), "getModelFromVisible");
    const ModelClass* made = s.models().active();
    ASSERT_NE(made, source);
    int cells = 0;
    for (const MeshClass* z : made->meshes) cells += z->cellCount[KIND_TRIANGLE];
    EXPECT_EQ(cells, passing);
    // The grid of the source does not reach the result; only cells of the mesh zones are
    // extracted.
    EXPECT_TRUE(made->grids.isEmpty());
}

TEST(ModelOperations, SpliceAsksForTheProposedToleranceAndMergesSeams)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    // A strip of three triangles whose seams are doubled: 9 vertices at 5 positions.
    auto* model = new ModelClass;
    auto* zone = new MeshClass;
    setVertices(*zone, {0, 0, 0, 2, 0, 0, 0, 2, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0, 2, 0, 0, 4, 0, 0, 2, 2, 0});
    setCells(*zone, KIND_TRIANGLE, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    model->meshes.append(zone);
    addToView(s, model);

    // With no prepared answer the recorded dialog counts as cancelled.
    s.dialogs.doubles.clear();  // cancel first
    run(view, "getSplice");
    ASSERT_EQ(s.dialogs.of("double").size(), 1);
    EXPECT_EQ(s.dialogs.of("double")[0].title, "Change Eps");
    // The recorded text holds the label, the proposed value, the range and the number of decimals.
    // The shortest edge of the strip is 2, for which 0.5 is proposed.
    EXPECT_EQ(s.dialogs.of("double")[0].text, "Input Eps:|0.5|1e-20..1000000/20");
    EXPECT_EQ(zone->nVertices, 9);
    // A tolerance that is not a finite number splices nothing.
    s.dialogs.doubles = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    run(view, "getSplice");
    run(view, "getSplice");
    EXPECT_EQ(zone->nVertices, 9);

    // A text the splice would never write itself: finding it afterwards shows that success leaves
    // the status bar alone.
    s.ui().statusbar->showMessage("sentinel");
    s.dialogs.doubles = {0.5};
    run(view, "getSplice");
    // The five positions are (0, 0), (2, 0), (0, 2), (2, 2) and (4, 0). Distinct ones are at least
    // 2 apart, so 0.5 joins only the doubles.
    EXPECT_EQ(model->meshes[0]->nVertices, 5);
    EXPECT_EQ(s.status(), "sentinel");
    // The view is built anew from the merged vertices: the same three triangles.
    std::vector<std::vector<float>> drawn;
    // nViewVertices counts corners, so a third of it is the number of triangles, and each takes 9
    // floats. Sorting makes the comparison independent of the order of triangles but keeps the
    // corner order within each.
    for (int t = 0; t < zone->nViewVertices / 3; ++t) {
        std::vector<float> corners(zone->viewTriangles + 9 * t, zone->viewTriangles + 9 * t + 9);
        drawn.push_back(corners);
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::vector<float>>{{0, 0, 0, 2, 0, 0, 0, 2, 0}, {2, 0, 0, 2, 2, 0, 0, 2, 0}, {2, 0, 0, 4, 0, 0, 2, 2, 0}}));

    s.models().setActive(0);
    run(view, "getSplice");
    // Still 4: one cancelled, two not finite and one accepted. With the scene current the slot
    // returns without asking.
    EXPECT_EQ(s.dialogs.of("double").size(), 4);

    // A proposal below what 20 decimals show is offered as the smallest that they do.
    auto* tiny = new ModelClass;
    auto* speck = new MeshClass;
    // Edges of 2e-21 give a proposal that 20 decimals would show as zero, so the dialog offers its
    // minimum of 1e-20.
    setVertices(*speck, {0, 0, 0, 2e-21, 0, 0, 0, 2e-21, 0});
    setCells(*speck, KIND_TRIANGLE, {0, 1, 2});
    tiny->meshes.append(speck);
    addToView(s, tiny);
    run(view, "getSplice");
    ASSERT_EQ(s.dialogs.of("double").size(), 5);
    EXPECT_TRUE(s.dialogs.of("double")[4].text.startsWith("Input Eps:|1e-20|1e-20.."));
}

namespace {
// The strip of the splice test, k times as large: 9 vertices at 5 positions, the shortest
// edge 2k long.
ModelClass* seamedStrip(double k)
{
    auto* model = new ModelClass;
    auto* zone = new MeshClass;
    std::vector<double> xyz = {0, 0, 0, 2, 0, 0, 0, 2, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0, 2, 0, 0, 4, 0, 0, 2, 2, 0};
    // Scaling moves all corners alike, so the doubled seams stay exactly doubled at any size.
    for (double& x : xyz) x *= k;
    setVertices(*zone, xyz);
    setCells(*zone, KIND_TRIANGLE, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    model->meshes.append(zone);
    return model;
}
}  // namespace

// Uses the real input dialog instead of a recorded answer, because the width of its field can be
// measured only on the widget itself. The odd scale gives a proposal that needs many of the 20
// decimals.
TEST(ModelOperations, SpliceDialogShowsTheWholeProposedTolerance)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, seamedStrip(0.0628787629907055916));
    const double proposed = proposedSpliceTolerance(*model);
    s.dialogs.inputDialogs = true;
    struct Seen {
        QString text;
        int width = 0;
        int needed = 0;
    } seen;
    s.dialogs.onExec = [&](QDialog* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        // Any other dialog that runs meanwhile is rejected and leaves the record untouched.
        if (!input) return 0;
        EXPECT_EQ(input->inputMode(), QInputDialog::DoubleInput);
        EXPECT_EQ(input->labelText(), "Input Eps:");
        EXPECT_EQ(input->doubleDecimals(), 20);
        EXPECT_EQ(input->doubleMinimum(), 1e-20);
        EXPECT_EQ(input->doubleMaximum(), 1000000);
        dialog->show();
        // The layout settles the field's width only when the dialog is shown, so measuring has to
        // wait until the window is exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        const auto* edit = dialog->findChild<QDoubleSpinBox*>()->findChild<QLineEdit*>();
        const QMargins text = edit->textMargins(), contents = edit->contentsMargins();
        seen.text = edit->text();
        seen.width = edit->width();
        // The text, the line edit's 2 pixels on either side of it and the cursor.
        seen.needed = edit->fontMetrics().horizontalAdvance(seen.text) + 2 * 2 + 1 + text.left() + text.right() +
                      contents.left() + contents.right();
        // The emptiness test comes first and keeps takeFirst from being called on an empty list.
        // No answer or false rejects the dialog with 0; true accepts it with 1.
        return s.dialogs.answers.isEmpty() || !s.dialogs.answers.takeFirst() ? 0 : 1;
    };
    run(s.view(), "getSplice");
    EXPECT_EQ(seen.text, QString::number(proposed, 'f', 20));
    EXPECT_GE(seen.width, seen.needed) << seen.text.toStdString();
    // The first run had no answer and was rejected, so the seams are still doubled and the second
    // run starts from the same mesh and the same proposal.
    EXPECT_EQ(model->meshes[0]->nVertices, 9);

    // Its OK splices with the value the dialog holds.
    s.dialogs.answers = {true};
    run(s.view(), "getSplice");
    EXPECT_EQ(model->meshes[0]->nVertices, 5);
    EXPECT_EQ(s.dialogs.of("exec").size(), 2);
}

// The rows reach the limits of the field by scale: edges of 20 give the proposal 1, edges of 2e-20
// the smallest value shown. The typed maximum is the longest text, with 7 digits, the point and 20
// decimals making 28 characters.
TEST(ModelOperations, SpliceDialogShowsItsWidestValuesWhole)
{
    // The widest texts the field holds: a proposal at either end of its range, and the
    // field's maximum typed with all its decimals.
    struct Case {
        const char* name;
        double scale;
        QString typed;  // empty: the proposal stays
        QString shown;
    };
    const Case cases[] = {
        {"the largest proposal", 10, {}, "1.00000000000000000000"},
        {"a proposal below the smallest", 1e-20, {}, "0.00000000000000000001"},
        {"the maximum typed", 1, "1000000.00000000000000000000", "1000000.00000000000000000000"},
    };
    Session s;
    s.show();
    s.dialogs.inputDialogs = true;
    // The dialog handler is installed once and reads the row through this pointer, so it must be
    // set before each run of the slot.
    const Case* current = nullptr;
    QString seen;
    int width = 0, needed = 0;
    s.dialogs.onExec = [&](QDialog* dialog) {
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        auto* spin = dialog->findChild<QDoubleSpinBox*>();
        const auto* edit = spin->findChild<QLineEdit*>();
        if (!current->typed.isEmpty()) {
            // With everything selected, the typed text replaces the proposal instead of being
            // inserted into it.
            spin->selectAll();
            QTest::keyClicks(spin, current->typed);
        }
        const QMargins text = edit->textMargins(), contents = edit->contentsMargins();
        seen = edit->text();
        width = edit->width();
        needed = edit->fontMetrics().horizontalAdvance(seen) + 2 * 2 + 1 + text.left() + text.right() +
                 contents.left() + contents.right();
        // Always rejects, so measuring never splices; the vertex count of 9 checks this after each
        // row.
        return 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        current = &c;
        ModelClass* model = addToView(s, seamedStrip(c.scale));
        run(s.view(), "getSplice");
        EXPECT_EQ(seen, c.shown);
        EXPECT_GE(width, needed) << seen.toStdString();
        EXPECT_EQ(model->meshes[0]->nVertices, 9);
    }
}

TEST(ModelOperations, SpliceRefusedFromTheMenuSaysWhyThenBringsBackTheStatusText)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, seamedStrip(1));
    // Draws a frame so that the status bar holds the view's usual text. The assertion below makes
    // sure there is a text to come back to.
    s.view().updateGL();
    const QString before = s.status();
    ASSERT_FALSE(before.isEmpty());
    struct Case {
        const char* name;
        QList<double> answers;
        QString shown;  // the status text afterwards
    };
    const QString refused = "\"%1\" is not a finite tolerance: nothing is spliced";
    // The order matters: the cancelled row expects the original status text and so has to run
    // before a refusal replaces it. The last row then checks that a new refusal replaces the
    // earlier one.
    const Case cases[] = {
        {"cancelled", {}, before},
        {"nan", {std::numeric_limits<double>::quiet_NaN()}, refused.arg("nan")},
        {"infinite", {-std::numeric_limits<double>::infinity()}, refused.arg("-inf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.dialogs.doubles = c.answers;
        chooseFromMenu(s.ui().menuOperations, s.view().windowAction("actionSplice"));
        EXPECT_EQ(model->meshes[0]->nVertices, 9);
        EXPECT_EQ(s.status(), c.shown);
    }
    EXPECT_EQ(s.dialogs.of("double").size(), 3);
    // The refusal has to stay readable for a while and then give way to the earlier text. Half the
    // nominal time is required, which leaves room for the time that passed before the wait began.
    EXPECT_GT(waitForStatus(s, before), kRefusalShownMs / 2);
}

TEST(ModelOperations, ViewIntersectShowsACutModelWholeAgain)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    ModelClass* model = addBuilt(s, meshModel("cut", {true, 1}));
    MeshClass& zone = *model->meshes[0];
    // Taken before the cut, as the number the view has to return to.
    const int wholeTriangles = zone.nViewVertices;
    // A pick is set so that its clearing can be seen: showing the model whole has to reset it to
    // kind -1.
    model->currentPick = {1, 0, 0, 2};
    double point[3] = {0.5, 0, 0}, normal[3] = {-1, 0, 0};
    {
        GLContextGuard guard(&view);
        model->setPlaneIntersection(point, normal, false, false);
    }
    model->viewSettings.viewIntersect = 2;
    // Makes sure that the plane really removed triangles; otherwise coming back to the whole
    // number would prove nothing.
    ASSERT_LT(zone.nViewVertices, wholeTriangles);
    IntersectControl* panel = intersectPanel(s);
    ASSERT_NE(panel, nullptr);

    // The same slot works as a switch: on a cut model it drops the filter flags and rebuilds the
    // view arrays, on a whole one it cuts.
    run(view, "changeViewCubeIntersect");
    EXPECT_EQ(zone.filterFlags, nullptr);
    EXPECT_EQ(zone.nViewVertices, wholeTriangles);
    EXPECT_EQ(model->viewSettings.viewIntersect, 0);
    EXPECT_EQ(model->currentPick.kind, -1);

    // Not cut: the panel applies its plane, which cuts the mesh zones in place again.
    run(view, "changeViewCubeIntersect");
    EXPECT_EQ(model->viewSettings.viewIntersect, 2);
    // With the scene current nothing is cut or shown whole.
    s.models().setActive(0);
    run(view, "changeViewCubeIntersect");
    EXPECT_EQ(model->viewSettings.viewIntersect, 2);
}

TEST(ModelOperations, ViewIntersectColoursByTheKindOfTheShownFunction)
{
    Session s;
    s.show();
    // Cell function 1 shown; only one vertex function, so no vertex range at index 1.
    auto* model = new ModelClass;
    MeshClass* zone = triangleSheet(2, 1.0, 0, 0, 0);
    // Two values per triangle: function 0 is 0 throughout and function 1 runs from 10 to 80.
    // Colouring by the wrong function would not give the full range below.
    setCellFuncs(*zone, KIND_TRIANGLE, 2, {0, 10, 0, 20, 0, 30, 0, 40, 0, 50, 0, 60, 0, 70, 0, 80});
    // The array is released before the count drops, so that index 1 exists only among the cell
    // functions. Looking up the range by index among the vertex functions would then find nothing.
    releaseArray(zone->vertexFuncs[1]);
    zone->nVertexFuncs = 1;
    model->meshes.append(zone);
    model->nodeFunctionNames = {"x"};
    model->cellFunctionNames = {"zero", "tens"};
    model->functionKind = 2;
    model->currentFunction = 1;
    model->setViewFaces(5);
    addBuilt(s, model);
    model->viewSettings.viewIntersect = 2;
    run(s.view(), "changeViewCubeIntersect");
    ASSERT_NE(zone->texCoords, nullptr);
    // One texture coordinate per drawn corner: the smallest value, 10, maps to 0 and the largest,
    // 80, to 1.
    const auto [low, high] = std::minmax_element(zone->texCoords, zone->texCoords + zone->nViewVertices);
    EXPECT_NEAR(*low, 0.0f, 1e-5f);
    EXPECT_NEAR(*high, 1.0f, 1e-5f);
}

TEST(ModelOperations, BorderEdgesToggleWithoutDrawing)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    // Materials 1 and 2 on two triangles sharing the edge 1-2.
    ModelClass* model = addToView(s, meshModel("border", {true, 1}));
    MeshClass& zone = *model->meshes[0];
    // The frames of the show and the model are drawn before the operations run.
    waitForSettledView(s);
    const int drawnBefore = view.framesDrawn;

    run(view, "findBorderEdges");
    EXPECT_GT(zone.nBorderEdges, 0);
    // Called again while edges are shown, the slot removes them.
    run(view, "findBorderEdges");
    EXPECT_EQ(zone.nBorderEdges, 0);

    run(view, "findBorderMaterialEdges");  // cancelled
    EXPECT_EQ(zone.nBorderEdges, 0);
    ASSERT_EQ(s.dialogs.of("int").size(), 1);
    EXPECT_EQ(s.dialogs.of("int")[0].title, "Select material");
    EXPECT_EQ(s.dialogs.of("int")[0].text, "Input material number:|0|0..21474444/1");
    s.dialogs.ints = {1};
    run(view, "findBorderMaterialEdges");
    // Counts end points, two for each edge. The edge 1-2 is included although a polygon lies on
    // its other side, because that one has material 2.
    ASSERT_EQ(zone.nBorderEdges, 6);  // three edges of the triangle of material 1
    bool shared = false;
    // Edges are pairs of neighbouring entries, hence the step of 2. Taking the minimum and maximum
    // finds the edge whichever way round it is stored.
    for (int e = 0; e < zone.nBorderEdges; e += 2)
        shared = shared || (std::min(zone.borderEdges[e], zone.borderEdges[e + 1]) == 1 &&
                            std::max(zone.borderEdges[e], zone.borderEdges[e + 1]) == 2);
    EXPECT_TRUE(shared);
    // A material that no polygon has must also clear the edges found for material 1.
    s.dialogs.ints = {7};  // no polygon has it
    run(view, "findBorderMaterialEdges");
    EXPECT_EQ(zone.nBorderEdges, 0);

    // No frame was asked for, and none drawn.
    EXPECT_TRUE(view.frameShown);
    // A repaint that had been queued would be delivered here and raise the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(view.framesDrawn, drawnBefore);
}

TEST(ModelOperations, FillMaterialZerosNumbersBareZonesAndRefreshes)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, meshModel("bare", {false, 2}));
    model->visibleZones = {0};
    // Disabled on purpose as a marker: finding it enabled at the end shows that the slot updated
    // the interface.
    s.ui().actionPreferences->setEnabled(false);
    run(s.view(), "fmzcm");
    for (const MeshClass* z : model->meshes) {
        ASSERT_NE(z->materials, nullptr);
        EXPECT_EQ(z->materials[KIND_TRIANGLE][0], 0);
        EXPECT_EQ(z->materials[KIND_TRIANGLE][1], 0);
    }
    EXPECT_EQ(model->materials, QList<int>{0});
    EXPECT_TRUE(s.ui().actionPreferences->isEnabled());  // the interface was refreshed
}

TEST(ModelOperations, FillMaterialZerosKeepsTheNumbersOfNumberedZones)
{
    Session s;
    s.show();
    // Zone 0 has materials 1 and 2, zone 1 none.
    ModelClass* model = meshModel("mixed", {true, 1});
    ModelClass* bare = meshModel("bare");
    // Taken out of its model before the delete, so the zone now belongs only to the model it joins
    // and is not freed along with the old one.
    model->meshes.append(bare->meshes.takeFirst());
    delete bare;
    addBuilt(s, model);
    model->updateMaterialsList();  // as a read file lists them
    ASSERT_EQ(model->materials, QList<int>({1, 2}));
    run(s.view(), "fmzcm");
    // Only the zone without numbers is filled with zeros; the second triangle of the numbered zone
    // keeps its 2.
    EXPECT_EQ(model->meshes[0]->materials[KIND_TRIANGLE][1], 2);
    EXPECT_EQ(model->meshes[1]->materials[KIND_TRIANGLE][0], 0);
    // Listing only 0 would leave the Materials panel without 1 and 2, and choosing every
    // listed material would hide their cells.
    EXPECT_EQ(model->materials, QList<int>({0, 1, 2}));
}

TEST(ModelOperations, ViewIntersectRefreshesTheMaterialsPanel)
{
    Session s;
    s.show();
    ModelClass* model = meshModel("materials", {true, 1});
    model->setViewFaces(4);
    addBuilt(s, model);
    auto* panel = qobject_cast<MaterialsControl*>(s.view().getMainWindow()->panel(PanelKind::Materials));
    ASSERT_NE(panel, nullptr);
    // Both the model's list and the panel's are emptied by hand, so entries found afterwards must
    // come from the slot. The 2 below makes it take the path that shows a cut model whole.
    model->materials.clear();
    model->viewSettings.viewIntersect = 2;
    panel->ui->listWidget_material->clear();
    run(s.view(), "changeViewCubeIntersect");
    EXPECT_EQ(model->materials, QList<int>({1, 2}));
    // The panel lists the model's materials again.
    QListWidget* list = panel->ui->listWidget_material;
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "1");
    EXPECT_EQ(list->item(1)->text(), "2");
}

// Shows what each slot does without a selected model: copying and grid conversion add an empty
// model, extraction gives a message, and the others do nothing.
TEST(ModelOperations, WithTheSceneCurrent)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    addToView(s, mixedModel());
    struct Row {
        const char* slot;
        int added;
        int messages;
    };
    const Row rows[] = {
        {"getCloneFullModel", 1, 0},   {"convertGridToMesh", 1, 0},           {"getModelFromSelection", 0, 1},
        {"getModelFromVisible", 0, 1}, {"actionCreateSurfaceOfModel", 0, 0}, {"getSplice", 0, 0},
        {"changeViewCubeIntersect", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.slot);
        // Repeated for each row, because a slot that adds a model also makes it current.
        s.models().setActive(0);
        const int count = s.models().count();
        const int messages = s.dialogs.of("message").size();
        run(view, row.slot);
        EXPECT_EQ(s.models().count(), count + row.added);
        EXPECT_EQ(s.dialogs.of("message").size(), messages + row.messages);
        if (row.added) {
            EXPECT_TRUE(s.models().active()->meshes.isEmpty());
            EXPECT_TRUE(s.models().active()->grids.isEmpty());
        }
    }
    // The splice stopped before asking for a tolerance.
    EXPECT_TRUE(s.dialogs.of("double").isEmpty());
}

TEST(ModelOperations, APreparedModelThatFailsIsDropped)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    // A negative material fails the new model's check; the source joins unprepared.
    ModelClass* source = meshModel("bad", {true, 1});
    source->meshes[0]->materials[KIND_TRIANGLE][0] = -1;
    // The cell with the negative material is the one selected, so the fault goes into the
    // extracted model and its preparation fails.
    selectCell(*source->meshes[0], KIND_TRIANGLE, 0);
    view.addModel(source, false);
    const int count = s.models().count();
    const int base = view.nextListId;
    run(view, "getModelFromSelection");
    EXPECT_EQ(s.models().count(), count);
    // No display list ids may be used up by a model that is dropped, and the source has to stay
    // current.
    EXPECT_EQ(view.nextListId, base);
    EXPECT_TRUE(source->children.isEmpty());
    EXPECT_EQ(s.models().active(), source);
}
