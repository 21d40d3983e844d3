// The window following the model list: title, enabled and checked actions, and which
// panels exist and are shown, over the kinds of current model.
#include "model_tree_support.h"
#include "panels/neighbours_control.h"

#include <QAction>
#include <QMenu>

#include <functional>
#include <vector>

namespace {
using Action = QAction* Ui_MainWindow::*;

// One row of the table: how to bring a session into a state and what the window must then show.
// Actions are given as pointers to members of the window's interface class, so the rows can be
// written before a session exists and are resolved against each session in turn. An empty list
// checks nothing.
struct State {
    const char* name;
    std::function<void(Session&)> build;
    // An empty title means that the title is not checked for this row.
    QString title;
    std::vector<Action> enabled, disabled, checked, unchecked;
    // Shown panels exist and are visible, hidden ones exist but are not visible, and absent ones
    // have no object at all.
    std::vector<PanelKind> shown, hidden, absent;
};

// Puts four values on the first mesh of the model, which must therefore have been made with a
// mesh. It hands back the same model, so the call can be wrapped around the one that builds it.
ModelClass* withFunction(ModelClass* model)
{
    addVertexFunc(*model->meshes.first(), {0, 1, 2, 3});
    model->nodeFunctionNames = {"f"};
    model->functionKind = 1;
    return model;
}

// The panels that depend on the current model. The objects panel is left out because it is there
// without a model too. A new kind must be added here, or the dock count at the end of the table
// test no longer adds up.
const PanelKind kModelPanels[] = {PanelKind::Intersect, PanelKind::Neighbours, PanelKind::Primitives,
                                  PanelKind::IJK,       PanelKind::Iso,        PanelKind::Function,
                                  PanelKind::Gradient,  PanelKind::ColorSize,  PanelKind::Zones,
                                  PanelKind::Materials, PanelKind::Opacity};

// Follows the model's part of the title. Without a model the title has no such part, so that row
// spells out the text without the leading dash.
const char* const kVersion = " - Talvex v1.1.256";
}  // namespace

TEST(InterfaceState, ActionsPanelsAndTitleFollowTheCurrentModel)
{
    using U = Ui_MainWindow;
    // Each row lists, after the title, the enabled, disabled, checked and unchecked actions, then
    // the shown, hidden and absent panels. The lists have the same types, so a list put in the
    // wrong place still compiles.
    const State states[] = {
        {"no model",
         [](Session&) {},
         "Talvex v1.1.256",
         {&U::actionOpen, &U::actionPreferences, &U::actionZoomIn},
         {&U::actionRefresh, &U::actionRemove, &U::actionPrint, &U::actionSaveAsOFF, &U::actionModelInfo,
          &U::actionStartPosition, &U::actionRotateX, &U::actionSetPlaneXY, &U::actionViewBoundingBox,
          &U::actionMassSelectCheck, &U::actionGridToMesh},
         {},
         {&U::actionViewBoundingBox, &U::actionViewInnerEdges, &U::actionMassSelectCheck},
         {},
         {},
         std::vector<PanelKind>(std::begin(kModelPanels), std::end(kModelPanels))},
        {"two models with the scene current",
         [](Session& s) {
             addToView(s, meshModel("a"));
             addToView(s, meshModel("b"));
             // Index 0 is the scene, not the first model added. Choosing it takes away what needs
             // one particular model, such as the ruler, while turning and refreshing stay
             // available.
             s.models().setActive(0);
         },
         QString("Scene ( Scene )") + kVersion,
         {&U::actionRefresh, &U::actionRotateX, &U::actionSetPlaneXY, &U::actionStartPosition},
         {&U::actionModelInfo, &U::actionRuler, &U::actionFMZCM, &U::actionMassSelect, &U::actionViewCubeIntersect,
          &U::actionTransformAllAsActive, &U::actionFindBorderEdges, &U::actionSplice},
         {},
         {&U::actionMassSelectCheck},
         {},
         {},
         {PanelKind::Intersect, PanelKind::Neighbours, PanelKind::Primitives}},
        {"a mesh without materials",
         [](Session& s) {
             ModelClass* a = meshModel("a");
             // The title is the file name followed by the model's name in brackets, so this gives
             // "/data/a.off ( a )" before the version.
             a->fileName = "/data/a.off";
             addToView(s, a);
         },
         QString("/data/a.off ( a )") + kVersion,
         {&U::actionModelInfo, &U::actionRuler, &U::actionFMZCM, &U::actionViewSurfaceEdges, &U::actionRemove,
          &U::actionMassSelectCheck},
         {&U::actionViewContourEdges, &U::actionViewFacesMaterial, &U::actionMassSelect,
          &U::actionFindBorderMaterialEdges, &U::actionViewIsoIntersect, &U::actionShowIn3D, &U::actionGridToMesh,
          &U::actionTransformAllAsActive, &U::actionEditPoint, &U::actionMassSelectClean},
         {},
         {&U::actionViewFacesMaterial, &U::actionMassSelect},
         {PanelKind::Objects, PanelKind::Intersect},
         {PanelKind::Neighbours, PanelKind::Primitives},
         {PanelKind::IJK, PanelKind::Iso, PanelKind::Function, PanelKind::Materials, PanelKind::Zones,
          PanelKind::Opacity, PanelKind::Gradient}},
        {"a mesh with materials in face mode 4",
         [](Session& s) {
             ModelClass* a = meshModel("a", {true});
             // The face mode is set before the model is added, as adding it refreshes the window.
             // A later change to the model's fields needs a refresh of its own.
             a->setViewFaces(4);
             addToView(s, a);
         },
         QString(" ( a )") + kVersion,  // a model without a file name
         {&U::actionMassSelect, &U::actionFindBorderMaterialEdges, &U::actionViewFacesMaterial},
         {&U::actionFMZCM},
         {&U::actionViewFacesMaterial},
         {&U::actionViewFacesNormal},
         {PanelKind::Materials},
         {},
         {PanelKind::IJK}},
        {"a grid only",
         [](Session& s) { addToView(s, gridModel("g")); },
         QString(),
         {&U::actionViewContourEdges, &U::actionViewIsoIntersect, &U::actionFMZCM, &U::actionGridToMesh},
         {&U::actionViewFacesMaterial, &U::actionMassSelect, &U::actionViewFacesFunction},
         {},
         {&U::actionViewFacesMaterial},
         {PanelKind::IJK, PanelKind::Iso, PanelKind::Intersect},
         {PanelKind::Neighbours},
         {PanelKind::Primitives, PanelKind::Materials}},
        {"functions in function mode",
         [](Session& s) {
             ModelClass* a = withFunction(meshModel("a"));
             // Both the function and face mode 5 are in place before the refresh. The coloured
             // lines are then offered but not switched on, which is why their action is listed as
             // enabled and also as unchecked.
             a->setViewFaces(5);
             addToView(s, a);
         },
         QString(),
         {&U::actionViewFacesFunction, &U::actionViewColorLines, &U::actionViewGradient},
         {},
         {&U::actionViewFacesFunction, &U::actionViewGradient},
         {&U::actionViewColorLines},
         {PanelKind::Function, PanelKind::Gradient, PanelKind::ColorSize},
         {},
         {PanelKind::Opacity}},
        {"transparent",
         [](Session& s) {
             ModelClass* a = meshModel("a");
             // The opacity panel depends on this switch: the row above, with a model left opaque,
             // expects it to be absent.
             a->setOpacity(true, 0.5);
             addToView(s, a);
         },
         QString(),
         {&U::actionViewTransparent},
         {&U::actionViewFacesFunction},
         {&U::actionViewTransparent},
         {&U::actionViewGradient},
         {PanelKind::Opacity},
         {},
         {PanelKind::Function, PanelKind::Gradient, PanelKind::Zones}},
        {"two meshes without a vertex picked",
         [](Session& s) {
             addToView(s, meshModel("a"));
             // The model added last is the current one, and there is now another to apply its
             // transformation to. Moving to a selection also needs a picked vertex, which is the
             // difference from the next row.
             addToView(s, meshModel("b"));
         },
         QString(),
         {&U::actionTransformAllAsActive},
         {&U::actionMoveAllToSelect},
         {},
         {},
         {},
         {},
         {}},
        {"two meshes with a vertex of the current one picked",
         [](Session& s) {
             addToView(s, meshModel("a"));
             // The pick belongs to the second mesh, the current one, and is set after the refresh
             // that adding causes, so the window has to be refreshed again to notice it.
             addToView(s, meshModel("b"))->currentPick = {1, 0, 0, 1};
             s.view().updateInterface();
         },
         QString(),
         {&U::actionMoveAllToSelect},
         {},
         {},
         {},
         {},
         {},
         {}},
        {"a mesh with its edges shown",
         [](Session& s) {
             ModelClass* a = meshModel("a");
             a->setViewEdges(1);  // a mesh has no contour of its own: its edges are the surface's
             addToView(s, a);
         },
         QString(),
         {&U::actionViewSurfaceEdges},
         {&U::actionViewContourEdges},
         {&U::actionViewSurfaceEdges},
         {&U::actionViewContourEdges},
         {},
         {},
         {}},
        {"axes and bounding box shown",
         [](Session& s) {
             ModelClass* a = meshModel("a");
             // The flags are set on the model and the actions are never triggered, so their check
             // marks can only come from the refresh.
             a->viewSettings.showAxes = 1;
             a->viewSettings.viewBBox = 1;
             addToView(s, a);
         },
         QString(),
         {},
         {},
         {&U::actionShowAxes, &U::actionViewBoundingBox},
         {},
         {},
         {},
         {}},
        {"contour edges after surface edges on a grid",
         [](Session& s) {
             addToView(s, gridModel("g"));
             // The order matters: surface edges go on first, so the second trigger has to check
             // the contour edges and also clear the surface ones.
             s.ui().actionViewSurfaceEdges->trigger();
             s.ui().actionViewContourEdges->trigger();
         },
         QString(),
         {},
         {},
         {&U::actionViewContourEdges},
         {&U::actionViewSurfaceEdges},
         {},
         {},
         {}},
        {"several zones",
         [](Session& s) { addToView(s, meshModel("a", {false, 2})); },
         QString(),
         {},
         {},
         {},
         {},
         {PanelKind::Zones},
         {},
         {PanelKind::Opacity}},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        // A fresh session for each row keeps actions and panels left by one state from affecting
        // the next.
        Session s;
        // The window is shown first because a dock inside a hidden window never counts as visible,
        // and the checks for shown panels would fail.
        s.show();
        state.build(s);
        // Docks replaced during a refresh are deleted later. Until that has happened they are
        // still children of the window and would be counted below.
        flushDeletes();
        Ui_MainWindow& ui = s.ui();
        if (!state.title.isEmpty()) {
            EXPECT_EQ(s.window().windowTitle(), state.title);
        }
        // Looks up the action of this row in the current session. The object's name is printed on
        // failure, as a pointer to a member would say nothing.
        for (Action a : state.enabled) EXPECT_TRUE((ui.*a)->isEnabled()) << (ui.*a)->objectName().toStdString();
        for (Action a : state.disabled) EXPECT_FALSE((ui.*a)->isEnabled()) << (ui.*a)->objectName().toStdString();
        for (Action a : state.checked) EXPECT_TRUE((ui.*a)->isChecked()) << (ui.*a)->objectName().toStdString();
        for (Action a : state.unchecked) EXPECT_FALSE((ui.*a)->isChecked()) << (ui.*a)->objectName().toStdString();
        for (PanelKind kind : state.shown) {
            // Stops the test when the panel is missing, since the next line would follow a null
            // pointer.
            ASSERT_NE(s.window().panel(kind), nullptr) << int(kind);
            EXPECT_TRUE(s.window().panel(kind)->isVisible()) << int(kind);
        }
        for (PanelKind kind : state.hidden) {
            // A hidden panel must still exist; without this check it could not be told from an
            // absent one.
            ASSERT_NE(s.window().panel(kind), nullptr) << int(kind);
            EXPECT_FALSE(s.window().panel(kind)->isVisible()) << int(kind);
        }
        for (PanelKind kind : state.absent) EXPECT_EQ(s.window().panel(kind), nullptr) << int(kind);
        // Exactly one panel of each kind, however often the refresh rebuilt them.
        EXPECT_EQ(s.window().findChildren<QDockWidget*>().size(),
                  int(std::count_if(std::begin(kModelPanels), std::end(kModelPanels),
                                    [&](PanelKind k) { return s.window().panel(k) != nullptr; })) +
                      1);
        // Checked in both directions: the menu is enabled from two entries in the model list and
        // disabled below that.
        EXPECT_EQ(ui.menuSaveAs->menuAction()->isEnabled(), s.models().count() >= 2);
    }
}

TEST(InterfaceState, CellsNeighboursComesBackHiddenAtEveryVisibilityToggle)
{
    Session s;
    s.show();
    ModelClass* a = addToView(s, meshModel("a"));
    QDockWidget* first = s.ui().neighboursDock;
    ASSERT_NE(first, nullptr);
    // Opens the panel through its own action, as a user would, so that there is a visible state
    // which the rebuilt panel must not take over.
    first->toggleViewAction()->trigger();
    EXPECT_TRUE(first->isVisible());
    // The guarded pointer turns null when the dock is destroyed, so the test can ask about the old
    // dock without touching freed memory.
    QPointer<QDockWidget> old = first;
    a->switchVisible();
    // The old dock is only marked for deletion by the toggle. Without this call the guarded
    // pointer could still be set.
    flushDeletes();
    EXPECT_TRUE(old.isNull());
    // The interface's pointer is read again because the first one now refers to a deleted dock.
    QDockWidget* again = s.ui().neighboursDock;
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isVisible());
    // The menu entry must agree with the hidden panel, or the next click on it would do the
    // opposite of what its check mark shows.
    EXPECT_FALSE(again->toggleViewAction()->isChecked());
}

TEST(InterfaceState, ColourLinesAreNotOfferedOnASlice)
{
    Session s;
    s.show();
    ModelClass* a = meshModel("a");
    // Coloured lines need a function and face mode 5, so both are set to make the action available
    // before the slice is tried.
    withFunction(a)->setViewFaces(5);
    addToView(s, a);
    EXPECT_TRUE(s.ui().actionViewColorLines->isEnabled());
    // Zero is a real slice, the first layer along I; only -1 means none. A test for a value above
    // zero would miss it. The field is written directly, so the refresh that follows is what makes
    // the action react.
    a->sliceI = 0;
    s.view().updateInterface();
    EXPECT_FALSE(s.ui().actionViewColorLines->isEnabled());
}

TEST(InterfaceState, ALoadInFullScreenUnchecksShowInFullScreen)
{
    Session s;
    s.show();
    s.window().showFullScreen();
    // Going full screen through the window itself does not pass through the action, so a refresh
    // brings the check mark into line first.
    s.view().updateInterface();
    EXPECT_TRUE(s.ui().actionShowFullScreen->isChecked());
    // The load must succeed, or the unchecked action below would say nothing about loading.
    ASSERT_TRUE(s.window().loadFile(s.writeFile("square.off", squareOff())));
    EXPECT_FALSE(s.ui().actionShowFullScreen->isChecked());
    // Only the check mark changes; the window itself stays in full screen.
    EXPECT_TRUE(s.window().isFullScreen());
}

TEST(InterfaceState, SyncViewActionsMirrorsTheLoadedModelsPointsAndEdges)
{
    Session s;
    s.show();
    ModelClass* a = addToView(s, meshModel("a"));
    Ui_MainWindow& ui = s.ui();
    // Goes through the edge modes in one session, so each step must also clear what the one before
    // had checked. Mode 1 checks the contour edges, mode 2 the surface edges, and modes 0 and 3
    // neither.
    for (int edges : {0, 1, 2, 3}) {
        SCOPED_TRACE(edges);
        a->setViewEdges(edges);
        // Points are on in mode 2 only, so the loop sees their action go from off to on and back.
        a->setViewPoints(edges == 2);
        // Setting the model's modes does not refresh the window here, so this call is what carries
        // them over to the actions.
        ui.syncViewActions();
        EXPECT_EQ(ui.actionViewPoint->isChecked(), edges == 2);
        EXPECT_EQ(ui.actionViewContourEdges->isChecked(), edges == 1);
        EXPECT_EQ(ui.actionViewSurfaceEdges->isChecked(), edges == 2);
    }
}
