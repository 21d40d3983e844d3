// Where the actions stand (menus, tool bar) and what they are connected to.
#include "window_fixture.h"
#include "panels/objects_control.h"
#include "view/gl_widget.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Object names, "|" for a separator, ">" and the menu's object name for a submenu.
QStringList entries(const QWidget* widget)
{
    // Walks the widget's own action list, so the result follows the order in which entries are
    // shown. A submenu without an object name comes out as a lone ">" and an unnamed action as an
    // empty string; the tables below rely on both.
    QStringList out;
    for (QAction* a : widget->actions()) {
        if (a->isSeparator())
            out << "|";
        else if (a->menu())
            out << ">" + a->menu()->objectName();
        else
            out << a->objectName();
    }
    return out;
}

}  // namespace

// Compares whole lists, so an entry that is added, missing or moved fails the test, and so does a
// separator out of place.
TEST(Menus, EachMenuHoldsItsEntriesInOrder)
{
    WindowFixture f;
    Ui_MainWindow& ui = f.ui();
    // A menu bar holds its menus as actions too, so the same helper reads it, and each entry here
    // carries the ">" prefix.
    EXPECT_EQ(entries(ui.menubar),
              QStringList({">menuFile", ">menuView", ">menuOperations", ">menuOptions", ">menuPanels", ">menuHelp"}));
    struct Case {
        QMenu* menu;
        QStringList expected;
    };
    // The rows hold pointers to the menus of this one window, so the table has to be built after
    // the fixture and cannot outlive it.
    const Case cases[] = {
        {ui.menuFile,
         {"actionOpen", "actionRefresh", "|", ">menuSaveAs", "|", "actionRemove", "|", "actionPrint", "|",
          ">menuRecentFiles", "actionClose"}},
        {ui.menuSaveAs,
         {"|", "actionSaveAsMESH", "actionSaveAsOFF", "actionSaveAsVTK", "actionSaveAsOBJ", "actionSaveAsPLY",
          "actionSaveAsDAT", "actionSaveAsBinarySTL", "actionSaveAsTextSTL", "actionSaveAsStarCD", "|",
          "actionSaveAsImage"}},
        {ui.menuRecentFiles, {"|", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "actionClearRecentFiles"}},
        {ui.menuView,
         {"actionStartPosition", "|", "actionViewPoint", "actionViewContourEdges", "actionViewSurfaceEdges", "|",
          "actionViewFacesNormal", "actionViewFacesSurface", "actionViewFacesHidden", "actionViewFacesMaterial",
          "actionViewFacesFunction", "actionViewIsoIntersect", "actionViewCubeIntersect", "|",
          "actionViewColorLines", "actionViewTransparent", "|", "actionShowAxes", "actionViewBoundingBox",
          "actionViewInnerEdges", "|", "actionMoveCenter", "actionRotateX", "actionRotateY", "actionRotateZ", "|",
          "actionShowIn3D", "actionShowFullScreen", "|", "actionRuler", "|", "actionZoomIn", "actionZoomOut", ">"}},
        {ui.menuOperations,
         {">menuCloneModel", "|", "actionMassSelect", "|", "actionSplice", "actionFMZCM", "|", "actionEditPoint", "|",
          "actionFindBorderEdges", "actionFindBorderMaterialEdges", "|", "actionMoveAllToSelect",
          "actionTransformAllAsActive", "|", "action6CellFuncsTo2VertFuncs", "|", "actionCreateSurface",
          "actionTopologyMergeVertices", "actionGridToMesh"}},
        {ui.menuCloneModel, {"actionCloneFullModel", "actionCloneSelectionIntoModel", "actionCloneVisibleIntoModel"}},
        {ui.menuOptions, {"actionModelInfo", "actionPreferences"}},
        {ui.menuPanels, {""}},  // the Objects panel's toggle
        {ui.menuHelp, {"actionAbout"}},
        {ui.menuLight, {}},
    };
    // A mismatch in one row does not stop the others, and the trace says which menu failed. The
    // Light menu has no object name, so its trace is empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu->objectName().toStdString());
        QStringList got = entries(c.menu);
        // The recent-file entries have no object name: show their texts.
        if (c.menu == ui.menuRecentFiles)
            for (int i = 0; i < Ui_MainWindow::kRecentFiles; ++i) got[i + 1] = ui.recentFileActs[i]->text();
        EXPECT_EQ(got, c.expected);
    }
    // The table shows only that the Panels menu has a single nameless action. Comparing pointers
    // proves that it is the dock's own toggle, the action Qt keeps in step with the dock's
    // visibility.
    EXPECT_EQ(ui.menuPanels->actions(), QList<QAction*>{ui.objectsDock->toggleViewAction()});
    // In the same way, the lone ">" at the end of the View row says only that some unnamed submenu
    // stands there; this line settles which one it is.
    EXPECT_EQ(ui.menuView->actions().last(), ui.menuLight->menuAction());
    EXPECT_EQ(ui.menuLight->parent(), f.window.get());
    // If the Light menu were given an object name, the expected ">" in the View row would have to
    // change with it.
    EXPECT_TRUE(ui.menuLight->objectName().isEmpty());
}

// Titles are looked up through pointers to members, so one table serves both windows: each row is
// applied to the Ui_MainWindow of whichever fixture is alive.
TEST(Menus, MenuTitlesInBothLanguages)
{
    struct Case {
        QMenu* Ui_MainWindow::*menu;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {&Ui_MainWindow::menuFile, "File", "Файл"},
        {&Ui_MainWindow::menuSaveAs, "SaveAs", "Сохранить как"},
        {&Ui_MainWindow::menuRecentFiles, "Recent files...", "Последние открытые файлы..."},
        {&Ui_MainWindow::menuView, "View", "Вид"},
        {&Ui_MainWindow::menuLight, "Light", "Свет"},
        {&Ui_MainWindow::menuOptions, "Options", "Настройки"},
        {&Ui_MainWindow::menuPanels, "Panels", "Виджеты"},
        {&Ui_MainWindow::menuHelp, "Help", "Помощь"},
        {&Ui_MainWindow::menuCloneModel, "Clone model", "Копировать модель"},
        {&Ui_MainWindow::menuOperations, "Operations", "Действия"},
    };
    // 0 stands for English and 1 for Russian. The language goes in through the fixture's
    // constructor, so each pass builds a new window instead of switching the language of an open
    // one.
    for (int language : {0, 1}) {
        WindowFixture f(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.english);
            // The table holds plain char pointers to UTF-8 text, which fromUtf8 turns into the
            // QString that title() returns; the Cyrillic titles need that decoding.
            EXPECT_EQ((f.ui().*c.menu)->title(), QString::fromUtf8(language ? c.russian : c.english));
        }
        // In English the tool bar's title is the bare word "toolBar", while the Russian window has
        // a real translation. The window title below is the same in both languages.
        EXPECT_EQ(f.ui().toolBar->windowTitle(), language ? QString("Панель инструментов") : QString("toolBar"));
        EXPECT_EQ(f.window->windowTitle(), "Talvex v1.1.256");
    }
}

// The numbers in the name follow from the list: the groups hold 2, 1, 3, 7, 2, 1, 2, 3, 3, 2, 1
// and 4 actions, 31 together. An action added to the tool bar changes both the list and the name.
TEST(Menus, ToolBarHoldsThirtyOneActionsInTwelveGroups)
{
    WindowFixture f;
    const QStringList expected = {
        "actionOpen", "actionRefresh", "|", "actionStartPosition", "|", "actionViewPoint", "actionViewContourEdges",
        "actionViewSurfaceEdges", "|", "actionViewFacesNormal", "actionViewFacesSurface", "actionViewFacesHidden",
        "actionViewFacesMaterial", "actionViewFacesFunction", "actionViewIsoIntersect", "actionViewCubeIntersect", "|",
        "actionViewColorLines", "actionViewTransparent", "|", "actionShowAxes", "|", "actionMoveCenter",
        "actionRescale", "|", "actionRotateX", "actionRotateY", "actionRotateZ", "|", "actionSetPlaneXY",
        "actionSetPlaneXZ", "actionSetPlaneYZ", "|", "actionShowIn3D", "actionShowFullScreen", "|", "actionRuler", "|",
        "actionMassSelect", "actionMassSelectCheck", "actionMassSelectClean", "actionEditSelectMaterial"};
    EXPECT_EQ(entries(f.ui().toolBar), expected);
    // Counts on the expected list, which the line above has just compared with the real tool bar.
    // Eleven separators, none at either end and no two adjacent, make twelve groups.
    EXPECT_EQ(expected.count("|"), 11);
    EXPECT_FALSE(f.ui().toolBar->isMovable());
    EXPECT_EQ(f.ui().toolBar->iconSize(), QSize(32, 32));
}

// Qt records in each action the objects it was added to. An empty list therefore means that the
// action stands in no menu and on no tool bar, though it may still be connected to a slot.
TEST(Menus, ActionsPlacedNowhereBelongToNoWidget)
{
    WindowFixture f;
    Ui_MainWindow& ui = f.ui();
    for (QAction* a : {ui.actionLitePoint, ui.actionLiteEdges, ui.actionLiteFaces, ui.actionViewGradient,
                       ui.actionChangeBackgroundColor}) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_TRUE(a->associatedObjects().isEmpty());
    }
    // These three do have a place, but only on the tool bar, so the check has to allow the tool
    // bar and still rule out the menus.
    for (QAction* a : {ui.actionMassSelectCheck, ui.actionMassSelectClean, ui.actionEditSelectMaterial}) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_TRUE(a->associatedObjects().contains(ui.toolBar));
        // A tool bar shows an action through a button that is its child, and that button is
        // associated with the action as well. Hence two kinds of object are accepted: the tool bar
        // itself and children of it. A menu would be neither.
        for (QObject* o : a->associatedObjects())
            EXPECT_TRUE(o == ui.toolBar || o->parent() == ui.toolBar) << "on the tool bar only";
    }
}

namespace {
// The action is a pointer to member, so the table needs no window. The lambdas in the macros
// capture nothing and therefore convert to the plain function pointer; each takes both possible
// receivers and uses one.
struct ConnectionCase {
    QAction* Ui_MainWindow::*action;
    const char* slot;
    // Undoes the entry's connection to the slot; false when there was none.
    bool (*disconnect)(QAction*, Talvex*, GLWidget*);
};
// W is for slots of the main window. The slot argument is used twice, as text for the trace and as
// &Talvex::slot, so the name shown cannot drift from the slot tested, and a misspelt slot does not
// compile.
#define W(action, slot)                                                                              \
    {&Ui_MainWindow::action, #slot, [](QAction* a, Talvex* window, GLWidget*) {                       \
         return QObject::disconnect(a, &QAction::triggered, window, &Talvex::slot);                    \
     }}
// V is the same for slots of the GL view. Choosing the wrong macro for a slot that both classes
// have would compile, but then the disconnect looks for the wrong receiver and returns false.
#define V(action, slot)                                                                              \
    {&Ui_MainWindow::action, #slot, [](QAction* a, Talvex*, GLWidget* view) {                         \
         return QObject::disconnect(a, &QAction::triggered, view, &GLWidget::slot);                    \
     }}
}  // namespace

// Tests a connection by breaking it: disconnect returns true only if there was something to break.
// That leaves the window's actions dead, so this fixture must not be used for triggering anything
// afterwards.
TEST(Connections, EveryConnectionExistsExactlyOnce)
{
    const ConnectionCase cases[] = {
        W(actionClose, close),
        W(actionAbout, about),
        W(actionModelInfo, model_info),
        W(actionPreferences, preferences),
        W(actionOpen, openFile),
        W(actionRefresh, refreshFile),
        W(actionRemove, closeFile),
        W(actionSaveAsMESH, saveAsMESH),
        W(actionSaveAsOFF, saveAsOFF),
        W(actionSaveAsVTK, saveAsVTK),
        W(actionSaveAsOBJ, saveAsOBJ),
        W(actionSaveAsPLY, saveAsPLY),
        W(actionSaveAsDAT, saveAsDAT),
        W(actionSaveAsBinarySTL, saveAsBinarySTL),
        W(actionSaveAsTextSTL, saveAsTextSTL),
        W(actionSaveAsStarCD, saveAsStarCD),
        W(actionShowFullScreen, changeShowFullScreen),
        W(actionClearRecentFiles, clearRecentFileList),

        V(actionSaveAsImage, save2pic),
        V(actionPrint, printGLpreview),
        V(actionStartPosition, startPosition),
        V(actionViewPoint, changeViewPoint),
        V(actionViewContourEdges, changeViewEdgesContour),
        V(actionViewSurfaceEdges, changeViewEdgesSurface),
        V(actionViewFacesNormal, changeViewFacesNormal),
        V(actionViewFacesSurface, changeViewFacesSurface),
        V(actionViewFacesHidden, changeViewFacesHidden),
        V(actionViewFacesMaterial, changeViewFacesMaterial),
        V(actionViewFacesFunction, changeViewFacesFunction),
        V(actionViewIsoIntersect, changeViewIso),
        V(actionViewCubeIntersect, changeViewCubeIntersect),
        V(actionViewColorLines, changeViewColorLines),
        V(actionViewTransparent, changeViewTransparent),
        V(actionShowAxes, changeShowAxes),
        V(actionViewBoundingBox, changeViewBBox),
        V(actionViewInnerEdges, changeViewInnerEdges),
        V(actionMoveCenter, moveCenter),
        V(actionRescale, rescaleModel),
        V(actionRotateX, rotateXY),
        V(actionRotateY, rotateXZ),
        V(actionRotateZ, rotateYZ),
        V(actionSetPlaneXY, setPlaneXY),
        V(actionSetPlaneXZ, setPlaneXZ),
        V(actionSetPlaneYZ, setPlaneYZ),
        V(actionShowIn3D, changeShowIn3D),
        V(actionRuler, rulerClick),
        V(actionZoomIn, zoomIn),
        V(actionZoomOut, zoomOut),

        V(actionCloneFullModel, getCloneFullModel),
        V(actionCloneSelectionIntoModel, getModelFromSelection),
        V(actionCloneVisibleIntoModel, getModelFromVisible),
        V(actionMassSelect, massSelectClick),
        V(actionMassSelectCheck, massSelectCheckClick),
        V(actionMassSelectClean, massSelectClearClick),
        V(actionEditSelectMaterial, massSelectEditMaterialClick),
        V(actionSplice, getSplice),
        V(actionFMZCM, fmzcm),
        V(actionEditPoint, pointEditClick),
        V(actionFindBorderEdges, findBorderEdges),
        V(actionFindBorderMaterialEdges, findBorderMaterialEdges),
        V(actionMoveAllToSelect, moveAllCenter),
        V(actionTransformAllAsActive, transformAll),
        V(action6CellFuncsTo2VertFuncs, convert6CellFuncsTo2VertFuncs),
        V(actionCreateSurface, actionCreateSurfaceOfModel),
        V(actionTopologyMergeVertices, actionTopologyMergeVertices),
        V(actionGridToMesh, convertGridToMesh),
        V(actionLitePoint, changeLightPoints),
        V(actionLiteEdges, changeLightEdges),
        V(actionLiteFaces, changeLightFaces),
        V(actionChangeBackgroundColor, changeBackgroundColor),
    };
    WindowFixture f;
    Ui_MainWindow& ui = f.ui();
    for (const ConnectionCase& c : cases) {
        // The dot binds tighter than the .* operator, so this reads ui.*(c.action): the member of
        // this window that the row points to.
        QAction* action = ui.*c.action;
        SCOPED_TRACE(action->objectName().toStdString() + " -> " + c.slot);
        EXPECT_TRUE(c.disconnect(action, f.window.get(), ui.glWidget));
        EXPECT_FALSE(c.disconnect(action, f.window.get(), ui.glWidget)) << "connected more than once";
    }
    // A null signal and a null slot act as wildcards, so these two lines ask for any connection at
    // all from this action to the window or to the view, and expect none.
    EXPECT_FALSE(QObject::disconnect(ui.actionViewGradient, nullptr, f.window.get(), nullptr));
    EXPECT_FALSE(QObject::disconnect(ui.actionViewGradient, nullptr, ui.glWidget, nullptr));
}

TEST(Connections, ExitClosesTheWindowThroughItsCloseHandler)
{
    // Needs no Q_OBJECT macro, because it only overrides a virtual function and declares no
    // signals or slots of its own.
    struct CloseWatcher : QObject {
        int closes = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Close) ++closes;
            // False passes the event on to the window. Returning true would swallow the close
            // event, and the window would stay visible.
            return false;
        }
    } watcher;
    // Declared after the watcher, so the window is destroyed first and the filter object outlives
    // the window it is installed on.
    WindowFixture f;
    // The window has to be visible first; otherwise the isVisible check at the end would hold even
    // if the action did nothing.
    f.window->show();
    f.window->installEventFilter(&watcher);
    f.ui().actionClose->trigger();
    // A count of one shows that the action goes through a real close event, where the window's
    // close handler runs, and not through merely hiding the window.
    EXPECT_EQ(watcher.closes, 1);
    EXPECT_FALSE(f.window->isVisible());
}
