// The display-mode commands of the view: points, edges, face modes and the panels they
// open, coloured lines, transparency and opacity, axes, bounding box and inner edges.
#include "geometry/grid_test_support.h"
#include "model_tree_support.h"
#include "panels/color_size_control.h"
#include "panels/function_control.h"
#include "panels/gradient_control.h"
#include "panels/ijk_control.h"
#include "panels/iso_control.h"
#include "panels/materials_control.h"
#include "panels/opacity_control.h"
#include "view/gl_context_guard.h"
#include "view_input_support.h"

#include <QAction>
#include <QActionGroup>
#include <QSignalBlocker>
#include <QCheckBox>
#include <QSpinBox>

#include <GL/gl.h>

namespace {
// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    // The widget keeps no count itself; this object watches it from outside as an event filter, so
    // a plain local variable in a test is enough.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++count;
        // Returning false passes the event on, so the watched widget still paints as usual while
        // it is counted.
        return false;
    }
    int count = 0;
};

// Every test gets a fresh session whose window is already shown, so no model, panel or checked
// action carries over from another test.
class DisplayModes : public ::testing::Test {
protected:
    void SetUp() override { s.show(); }
    QAction* action(const char* name) { return s.view().windowAction(name); }
    // Loads the square through the view, where 0 means success, and relies on the load making the
    // new model the current one.
    ModelClass* square()
    {
        EXPECT_EQ(s.view().loadModel(s.writeFile("square.off", squareOff())), 0);
        return s.models().active();
    }
    // A loaded model with one vertex function.
    ModelClass* withFunction(const QString& name)
    {
        ModelClass* model = meshModel(name);
        // One function value per vertex, in vertex order. Values and name are set before the model
        // joins the view.
        addVertexFunc(*model->meshes.at(0), {0, 1, 2, 3});
        model->nodeFunctionNames = {"f"};
        model->needUpdate = 1;
        return addToView(s, model);
    }
    // Reads the middle pixel of a freshly grabbed frame. The mask drops the alpha byte, so a
    // comparison depends on red, green and blue alone.
    QRgb centre()
    {
        const QImage frame = s.view().grabFramebuffer();
        return frame.pixel(frame.width() / 2, frame.height() / 2) & 0xFFFFFF;
    }

    Session s;
};

// Masked in the same way as the sampled pixels; with alpha left in, the two would not compare
// equal.
const QRgb kBackground = qRgb(0x53, 0x58, 0x70) & 0xFFFFFF;
}  // namespace

TEST_F(DisplayModes, ChoosingTheCurrentFaceModeAgainSwitchesFacesOff)
{
    ModelClass* model = square();
    QAction* normal = action("actionViewFacesNormal");
    ASSERT_TRUE(normal->isEnabled());
    // Faces and action both start off, so the three triggers run from a known state: the first
    // sets mode 1, the second finds it current and gives 0, the third sets it again.
    model->setViewFaces(0);
    normal->setChecked(false);
    const int expected[] = {1, 0, 1};
    for (int faces : expected) {
        normal->trigger();
        EXPECT_EQ(model->getViewFaces(), faces);
        // An empty group is part of the rule: once faces are off, no face action may stay checked.
        EXPECT_EQ(normal->actionGroup()->checkedAction(), faces ? normal : nullptr);
    }
}

TEST_F(DisplayModes, WithTheSceneCurrentTheFaceModeReachesEveryModelAndTheStatusComesBack)
{
    ModelClass* a = addToView(s, meshModel("a"));
    ModelClass* b = addToView(s, meshModel("b"));
    // Entry 0 of the list is the scene. With it current, the command below goes to both models
    // instead of the one added last.
    s.models().setActive(0);
    s.ui().statusbar->showMessage("sentinel");
    s.view().changeViewFaces(2);
    EXPECT_EQ(a->getViewFaces(), 2);
    EXPECT_EQ(b->getViewFaces(), 2);
    EXPECT_EQ(s.status(), QString("sentinel"));
}

TEST_F(DisplayModes, MaterialModeWithTheSceneCurrentColoursEveryModel)
{
    ModelClass* a = addToView(s, meshModel("a", {true}));
    ModelClass* b = addToView(s, meshModel("b", {true}));
    // No panel exists yet, so the one found after the mode change must come from that change.
    ASSERT_EQ(s.ui().materialsDock.get(), nullptr);
    s.models().setActive(0);
    s.view().changeViewFaces(4);
    ASSERT_NE(s.ui().materialsDock.get(), nullptr);
    for (ModelClass* model : {a, b}) {
        SCOPED_TRACE(model->name.toStdString());
        EXPECT_EQ(model->getViewFaces(), 4);
        const MeshClass* zone = model->meshes.at(0);
        // Colours take four bytes per drawn vertex and a triangle has three vertices, so the
        // second triangle starts at byte 3 * 4 = 12. The ranges 0 to 2 and 12 to 14 compare red,
        // green and blue and leave alpha out.
        ASSERT_NE(zone->vertexRGBA, nullptr);
        // The two triangles have materials 1 and 2, with colours of their own.
        EXPECT_NE(std::vector<unsigned char>(zone->vertexRGBA, zone->vertexRGBA + 3),
                  std::vector<unsigned char>(zone->vertexRGBA + 12, zone->vertexRGBA + 15));
    }
    // Leaving the mode closes the panel.
    s.models().setActive(1);
    s.view().changeViewFaces(1);
    EXPECT_EQ(s.ui().materialsDock.get(), nullptr);
}

TEST_F(DisplayModes, FunctionModeOpensThePanelsTheModelsFunctionsCallFor)
{
    // The first two flags set up the case and the last three are what must follow. The function
    // panel has no flag of its own, since it must appear exactly when the model has functions.
    struct Case {
        const char* name;
        bool functions, white;
        bool colorSize, gradient, linesEnabled;
    };
    const Case cases[] = {
        {"without functions", false, false, false, false, false},
        {"with functions", true, false, true, true, true},
        {"lines without colours", true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelClass* model = c.functions ? withFunction(c.name) : addToView(s, meshModel(c.name));
        s.view().palette.linesWithoutColors = c.white;
        // Choosing the mode a model already has switches its faces off, so the model starts from 0
        // before mode 5 is asked for.
        model->setViewFaces(0);
        // The panel and the checked action exist before the mode change, so the case without
        // functions shows that they are taken away, not merely that they were missing.
        s.window().createColorSizeDock();
        action("actionViewColorLines")->setEnabled(true);
        action("actionViewColorLines")->setChecked(true);
        s.view().changeViewFaces(5);
        EXPECT_EQ(model->getViewFaces(), 5);
        EXPECT_EQ(s.ui().colorSizeDock.get() != nullptr, c.colorSize);
        EXPECT_EQ(s.ui().functionDock.get() != nullptr, c.functions);
        EXPECT_EQ(s.ui().gradientDock.get() != nullptr, c.gradient);
        EXPECT_EQ(action("actionViewColorLines")->isEnabled(), c.linesEnabled);
        EXPECT_EQ(action("actionViewColorLines")->isChecked(), c.linesEnabled);
        // The next case must start without these panels. Otherwise the last one, which expects no
        // gradient panel, would find the one opened by the case before it.
        s.window().removeFunctionDock();
        s.window().removeGradientDock();
        flushDeletes();
    }
}

TEST_F(DisplayModes, TheIsosurfaceModeBuildsOncePerPass)
{
    // Two grid models with f = x: with the scene current one pass gives each model its own
    // set, once; with a model current only that model gets one.
    auto isoGrid = [this](const QString& name) {
        auto* model = new ModelClass;
        model->name = name;
        std::unique_ptr<GridClass> grid = makeGrid(unitSteps(3), unitSteps(2), unitSteps(2));
        addVertexFunction(*grid, [](const double* p) { return p[0]; });
        model->nodeFunctionNames = {"f"};
        model->functionKind = 1;
        // The model's list holds plain pointers, so the grid is released from its unique_ptr;
        // otherwise it would be deleted at the end of this function.
        model->grids.append(grid.release());
        return addToView(s, model);
    };
    ModelClass* a = isoGrid("a");
    ModelClass* b = isoGrid("b");
    a->setViewFaces(1);
    s.models().setActive(0);
    s.view().changeViewIso();
    ASSERT_NE(s.ui().isoDock.get(), nullptr);
    // The isosurface sets are entries of the model list too: the scene, two models and one new set
    // for each model make 5. The second pass adds one set for a alone, which gives 6.
    EXPECT_EQ(s.models().count(), 5);
    EXPECT_EQ(a->children.size(), 1);
    EXPECT_EQ(b->children.size(), 1);
    // The face mode stays.
    EXPECT_EQ(a->getViewFaces(), 1);

    // The index is looked up again because the new sets have changed the list since a was added.
    s.models().setActive(s.models().indexOf(a));
    s.view().changeViewIso();
    EXPECT_EQ(s.models().count(), 6);
    EXPECT_EQ(a->children.size(), 2);
    EXPECT_EQ(b->children.size(), 1);
}

TEST_F(DisplayModes, EdgeModesFollowTheirToggledActions)
{
    ModelClass* model = square();
    QAction* contour = action("actionViewContourEdges");
    QAction* surface = action("actionViewSurfaceEdges");
    // The interface offers contour edges for grid zones only; the view does not ask.
    contour->setEnabled(true);
    contour->setChecked(false);
    surface->setChecked(false);
    contour->trigger();
    EXPECT_EQ(model->getViewEdges(), 1);
    contour->trigger();
    EXPECT_EQ(model->getViewEdges(), 0);
    EXPECT_FALSE(contour->isChecked());
    EXPECT_FALSE(surface->isChecked());
    // Contour edges are on when the surface action is triggered, so the mode has to go from 1 to 2
    // and the contour action has to lose its check.
    contour->trigger();
    surface->trigger();
    EXPECT_EQ(model->getViewEdges(), 2);
    EXPECT_FALSE(contour->isChecked());
    EXPECT_TRUE(surface->isChecked());
    EXPECT_EQ(s.view().getViewEdges(), 2);
}

TEST_F(DisplayModes, TheIJKPanelsSliceReachesTheModelAndItsEdgesAreRedrawn)
{
    auto* grid = new ModelClass;
    grid->grids.append(makeGrid({4, 4, 4}).release());
    ModelClass* model = addToView(s, grid);
    s.view().changeViewPoint(true);
    EXPECT_TRUE(s.view().isViewPoints());
    EXPECT_EQ(model->sliceI, -1);

    s.window().createIJKDock();
    IJKControl* ijk = s.ui().ijkDock.get();
    ASSERT_NE(ijk, nullptr);
    // The panel applies the slice itself; the view must find it in the spins again.
    ijk->ui->set_i->setValue(2);
    // The spin still shows 2 while the model's slice is cleared behind the panel's back. A 2 found
    // in the model afterwards can therefore only have been read from the spins; the other two
    // directions stay at -1, no slice.
    model->sliceI = -1;
    s.view().changeViewPoint(false);
    EXPECT_FALSE(s.view().isViewPoints());
    EXPECT_EQ(model->sliceI, 2);
    EXPECT_EQ(model->sliceJ, -1);
    EXPECT_EQ(model->sliceK, -1);
    // Mode 3 must not be on yet, or the check after ticking the box would prove nothing.
    EXPECT_NE(model->getViewEdges(), 3);

    // The panel's edge drawing turns the slice grid lines on (edge mode 3); the view's edge
    // slot sets its own mode and then has the panel draw them again.
    ijk->ui->checkBox_edges->setChecked(true);
    EXPECT_EQ(model->getViewEdges(), 3);
    s.view().changeViewEdges(1);
    EXPECT_EQ(model->getViewEdges(), 3);
    {
        // With no slice in the spins the view does not ask the panel.
        const QSignalBlocker blocker(ijk->ui->set_i);
        // With its signals blocked the spin changes without telling the panel, whose edge box
        // stays ticked. What happens next is then up to the view, which keeps its own mode instead
        // of 3.
        ijk->ui->set_i->setValue(-1);
    }
    s.view().changeViewEdges(1);
    EXPECT_NE(model->getViewEdges(), 3);
}

TEST_F(DisplayModes, WithoutAModelThePointAndEdgeQueriesGiveOff)
{
    EXPECT_FALSE(s.view().isViewPoints());
    EXPECT_EQ(s.view().getViewEdges(), 0);
}

TEST_F(DisplayModes, OpacityFollowsTheTransparentModeAndTheValue)
{
    ModelClass* a = addToView(s, meshModel("a"));
    ModelClass* b = addToView(s, meshModel("b"));
    QAction* transparent = action("actionViewTransparent");
    struct Case {
        const char* name;
        bool checked;
        int current, value;
        bool transparentA, transparentB;
        double opacityA, opacityB;
    };
    // Entry 1 is a, entry 2 is b and 0 is the scene. The cases run on the same two models, so each
    // starts from what the last one left: 128 gives b alone about 0.502, unchecking the mode
    // brings b back to 1, and 64 with the scene current gives both about 0.251.
    const Case cases[] = {
        {"255 is opaque", true, 2, 255, false, false, 1, 1},
        {"128", true, 2, 128, false, true, 1, 128 / 255.0},
        {"the mode unchecked", false, 2, 128, false, false, 1, 1},
        {"the scene current", true, 0, 64, true, true, 64 / 255.0, 64 / 255.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.models().setActive(c.current);
        transparent->setChecked(c.checked);
        s.view().changeOpacity(c.value);
        EXPECT_EQ(a->viewSettings.viewTransparent != 0, c.transparentA);
        EXPECT_EQ(b->viewSettings.viewTransparent != 0, c.transparentB);
        EXPECT_DOUBLE_EQ(a->viewSettings.opacity, c.opacityA);
        EXPECT_DOUBLE_EQ(b->viewSettings.opacity, c.opacityB);
        // The palette holds four bytes per colour with alpha last. Its alpha takes the value in
        // all the cases, even when the mode is unchecked and the models stay opaque.
        for (int i = 0; i < s.view().palette.functionSize; ++i) EXPECT_EQ(s.view().palette.rgba[4 * i + 3], c.value);
    }
}

TEST_F(DisplayModes, TransparentModeOpensTheOpacityPanelAndClosingItMakesModelsOpaque)
{
    ModelClass* model = square();
    QAction* transparent = action("actionViewTransparent");
    transparent->setChecked(true);
    // The model starts half transparent, so the return to 1.0 below shows that opening the panel
    // really applied its value.
    model->setOpacity(true, 0.5);
    // The new panel's apply hands the view its value, 255: opaque.
    s.view().changeViewTransparent(true);
    OpacityControl* panel = s.ui().opacityDock.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(model->viewSettings.viewTransparent);
    EXPECT_DOUBLE_EQ(model->viewSettings.opacity, 1.0);
    // Sets the value directly and applies it by hand: 100 / 255 is about 0.392, below 255, so the
    // model turns transparent.
    panel->value = 100;
    panel->ChangeView();
    EXPECT_TRUE(model->viewSettings.viewTransparent);
    EXPECT_DOUBLE_EQ(model->viewSettings.opacity, 100 / 255.0);

    transparent->setChecked(false);
    s.view().changeViewTransparent(false);
    EXPECT_EQ(s.ui().opacityDock.get(), nullptr);
    EXPECT_FALSE(model->viewSettings.viewTransparent);
    EXPECT_DOUBLE_EQ(model->viewSettings.opacity, 1.0);
}

TEST_F(DisplayModes, OpacityChangesLeaveOneTextureName)
{
    square();
    QList<GLuint> names;
    // No two neighbouring values are equal, so each pass is a real change of opacity.
    for (int i = 0; i < 100; ++i) {
        s.view().changeOpacity(i);
        names.append(s.view().palette.textureId);
    }
    // glIsTexture needs a current GL context, which the guard provides. It answers false for names
    // already deleted, so textures left behind by earlier changes would raise the count above 1.
    GLContextGuard guard(&s.view());
    int live = 0;
    for (GLuint name : names) live += glIsTexture(name) == GL_TRUE;
    EXPECT_EQ(live, 1);
    EXPECT_TRUE(glIsTexture(s.view().palette.textureId));
}

TEST_F(DisplayModes, TheFaceModesAndTheLightViewShowOnTheSquare)
{
    ModelClass* model = square();
    fitView(s, QSize(800, 600));
    // Starts with faces off, since asking for mode 1 while it is current would switch them off.
    model->setViewFaces(0);
    s.view().changeViewFaces(1);
    ASSERT_EQ(model->getViewFaces(), 1);
    const QRgb normal = centre();
    EXPECT_NE(normal, kBackground);
    s.view().changeViewFaces(3);
    const QRgb hidden = centre();
    EXPECT_NE(hidden, kBackground);
    EXPECT_NE(hidden, normal);
    // The same mode a second time switches faces off, and the middle of the square shows the
    // background again.
    s.view().changeViewFaces(3);
    EXPECT_EQ(model->getViewFaces(), 0);
    EXPECT_EQ(centre(), kBackground);

    s.view().setLightView(0);
    EXPECT_TRUE(model->isViewPoints());
    EXPECT_EQ(model->getViewEdges(), 0);
    EXPECT_EQ(centre(), kBackground);
    const QImage frame = s.view().grabFramebuffer();
    // The square has vertices at its corners and none in the middle, so points are looked for at
    // corner (-1, -1, 0). A block of 5 by 5 pixels allows for rounding in the projection.
    const QPoint corner = projected(*model, -1, -1, 0);
    int shown = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) shown += (frame.pixel(corner + QPoint(dx, dy)) & 0xFFFFFF) != kBackground;
    EXPECT_GT(shown, 0);
    s.view().setLightView(2);
    EXPECT_FALSE(model->isViewPoints());
    EXPECT_EQ(model->getViewFaces(), 1);
}

TEST_F(DisplayModes, TheBoundingBoxIsDrawnWithoutRebuildingTheModel)
{
    ModelClass* model = square();
    fitView(s, QSize(800, 600));
    MeshClass* zone = model->meshes.at(0);
    // Faces are off so that the pixels found later on the lower edge cannot come from the square's
    // own face.
    model->setViewFaces(0);
    model->needUpdate = 1;
    // The model is marked for an update and its triangles are gone, so any rebuild would bring the
    // array back. Finding it still null, with the vertex count unchanged, shows that none ran.
    releaseArray(zone->viewTriangles);
    const int vertices = zone->nViewVertices;
    s.view().changeViewBBox();
    EXPECT_TRUE(model->viewSettings.viewBBox);
    EXPECT_TRUE(zone->viewSettings.viewBBox);
    EXPECT_EQ(zone->viewTriangles, nullptr);
    EXPECT_EQ(zone->nViewVertices, vertices);
    // The box's lower edge, in the axis colour.
    const QImage frame = s.view().grabFramebuffer();
    // The middle of the lower edge. The edge runs horizontally, so a vertical run of five pixels
    // must cross it even if the projection is a pixel or two off.
    const QPoint edge = projected(*model, 0, -1, 0);
    int drawn = 0;
    for (int dy = -2; dy <= 2; ++dy) drawn += (frame.pixel(edge + QPoint(0, dy)) & 0xFFFFFF) != kBackground;
    EXPECT_GT(drawn, 0);
    s.view().changeViewBBox();
    EXPECT_FALSE(zone->viewSettings.viewBBox);
}

TEST_F(DisplayModes, InnerEdgesKeepTheFaceThatCellsShare)
{
    auto* zone = new MeshClass;
    setVertices(*zone, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -1});
    // Both tetrahedra stand on the triangle of vertices 0, 1 and 2, one with its tip at z = 1 and
    // the other at z = -1. The second lists that face the other way round.
    setCells(*zone, KIND_TETRAHEDRON, {0, 1, 2, 3, 0, 2, 1, 4});
    auto* model = new ModelClass;
    model->meshes.append(zone);
    model->needUpdate = 1;
    addToView(s, model);
    // Three drawn vertices make a triangle. Two tetrahedra have 8 faces; the shared one is counted
    // twice and dropped, leaving 6. With inner edges on it is kept once, which gives 7.
    EXPECT_EQ(zone->nViewVertices / 3, 6);
    s.view().changeViewInnerEdges();
    EXPECT_TRUE(zone->viewSettings.viewInnerEdges);
    EXPECT_EQ(zone->nViewVertices / 3, 7);
    EXPECT_EQ(model->sliceI, -1);
}

TEST_F(DisplayModes, TheGradientPanelRepaintsOnlyForALoadedModel)
{
    square();
    s.window().createGradientDock();
    GradientControl* gradient = s.ui().gradientDock.get();
    ASSERT_NE(gradient, nullptr);
    gradient->show();
    // Lets the paints from showing the panel finish before counting starts, so that they are not
    // taken for the repaint under test.
    QCoreApplication::processEvents();
    PaintCounter paints(gradient);
    s.view().repaintGradientDock();
    QCoreApplication::processEvents();
    EXPECT_GT(paints.count, 0);
    s.models().setActive(0);
    QCoreApplication::processEvents();
    // Changing the current entry may itself cause paints. They are processed first and the count
    // is then cleared, so the zero below speaks for the repaint call alone.
    paints.count = 0;
    s.view().repaintGradientDock();
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
}

TEST_F(DisplayModes, ColouredLinesToggleWithoutTheColourSizePanel)
{
    ModelClass* model = withFunction("f");
    // A slice is set beforehand so that finding -1 afterwards shows that the command clears it.
    model->sliceI = 1;
    s.window().removeColorSizeDock();
    s.view().changeViewColorLines();
    EXPECT_TRUE(model->isViewColorLines());
    // Without the panel the command still sets the model's flag, but no coloured line points are
    // built for the mesh.
    EXPECT_EQ(model->meshes.at(0)->colorLinePoints, nullptr);
    EXPECT_EQ(model->sliceI, -1);
    s.view().changeViewColorLines();
    EXPECT_FALSE(model->isViewColorLines());
}
