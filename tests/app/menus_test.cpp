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

TEST(Menus, EachMenuHoldsItsEntriesInOrder)
{
    WindowFixture f;
    Ui_MainWindow& ui = f.ui();
    EXPECT_EQ(entries(ui.menubar),
              QStringList({">menuFile", ">menuView", ">menuOperations", ">menuOptions", ">menuPanels", ">menuHelp"}));
    struct Case {
        QMenu* menu;
        QStringList expected;
    };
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu->objectName().toStdString());
        QStringList got = entries(c.menu);
        // The recent-file entries have no object name: show their texts.
        if (c.menu == ui.menuRecentFiles)
            for (int i = 0; i < Ui_MainWindow::kRecentFiles; ++i) got[i + 1] = ui.recentFileActs[i]->text();
        EXPECT_EQ(got, c.expected);
    }
    EXPECT_EQ(ui.menuPanels->actions(), QList<QAction*>{ui.objectsDock->toggleViewAction()});
    EXPECT_EQ(ui.menuView->actions().last(), ui.menuLight->menuAction());
    EXPECT_EQ(ui.menuLight->parent(), f.window.get());
    EXPECT_TRUE(ui.menuLight->objectName().isEmpty());
}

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
    for (int language : {0, 1}) {
        WindowFixture f(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.english);
            EXPECT_EQ((f.ui().*c.menu)->title(), QString::fromUtf8(language ? c.russian : c.english));
        }
        EXPECT_EQ(f.ui().toolBar->windowTitle(), language ? QString("Панель инструментов") : QString("toolBar"));
        EXPECT_EQ(f.window->windowTitle(), "Talvex v1.1.256");
    }
}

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
    EXPECT_EQ(expected.count("|"), 11);
    EXPECT_FALSE(f.ui().toolBar->isMovable());
    EXPECT_EQ(f.ui().toolBar->iconSize(), QSize(32, 32));
}

TEST(Menus, ActionsPlacedNowhereBelongToNoWidget)
{
    WindowFixture f;
    Ui_MainWindow& ui = f.ui();
    for (QAction* a : {ui.actionLitePoint, ui.actionLiteEdges, ui.actionLiteFaces, ui.actionViewGradient,
                       ui.actionChangeBackgroundColor}) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_TRUE(a->associatedObjects().isEmpty());
    }
    for (QAction* a : {ui.actionMassSelectCheck, ui.actionMassSelectClean, ui.actionEditSelectMaterial}) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_TRUE(a->associatedObjects().contains(ui.toolBar));
        for (QObject* o : a->associatedObjects())
            EXPECT_TRUE(o == ui.toolBar || o->parent() == ui.toolBar) << "on the tool bar only";
    }
}

namespace {
enum Receiver { WINDOW, VIEW };
struct ConnectionCase {
    QAction* Ui_MainWindow::*action;
    const char* signal;
    Receiver receiver;
    const char* slot;
};
#define C(action, signal, receiver, slot) {&Ui_MainWindow::action, SIGNAL(signal), receiver, SLOT(slot)}
}  // namespace

TEST(Connections, EveryConnectionExistsExactlyOnce)
{
    const ConnectionCase cases[] = {
        C(actionClose, triggered(), WINDOW, close()),
        C(actionAbout, triggered(), WINDOW, about()),
        C(actionModelInfo, triggered(), WINDOW, model_info()),
        C(actionPreferences, triggered(), WINDOW, preferences()),
        C(actionOpen, triggered(), WINDOW, openFile()),
        C(actionRefresh, triggered(), WINDOW, refreshFile()),
        C(actionRemove, triggered(), WINDOW, closeFile()),
        C(actionSaveAsMESH, triggered(), WINDOW, saveAsMESH()),
        C(actionSaveAsOFF, triggered(), WINDOW, saveAsOFF()),
        C(actionSaveAsVTK, triggered(), WINDOW, saveAsVTK()),
        C(actionSaveAsOBJ, triggered(), WINDOW, saveAsOBJ()),
        C(actionSaveAsPLY, triggered(), WINDOW, saveAsPLY()),
        C(actionSaveAsDAT, triggered(), WINDOW, saveAsDAT()),
        C(actionSaveAsBinarySTL, triggered(), WINDOW, saveAsBinarySTL()),
        C(actionSaveAsTextSTL, triggered(), WINDOW, saveAsTextSTL()),
        C(actionSaveAsStarCD, triggered(), WINDOW, saveAsStarCD()),
        C(actionShowFullScreen, triggered(), WINDOW, changeShowFullScreen()),
        C(actionClearRecentFiles, triggered(), WINDOW, clearRecentFileList()),

        C(actionSaveAsImage, triggered(), VIEW, save2pic()),
        C(actionPrint, triggered(), VIEW, printGLpreview()),
        C(actionStartPosition, triggered(), VIEW, startPosition()),
        C(actionViewPoint, triggered(bool), VIEW, changeViewPoint(bool)),
        C(actionViewContourEdges, triggered(), VIEW, changeViewEdgesContour()),
        C(actionViewSurfaceEdges, triggered(), VIEW, changeViewEdgesSurface()),
        C(actionViewFacesNormal, triggered(), VIEW, changeViewFacesNormal()),
        C(actionViewFacesSurface, triggered(), VIEW, changeViewFacesSurface()),
        C(actionViewFacesHidden, triggered(), VIEW, changeViewFacesHidden()),
        C(actionViewFacesMaterial, triggered(), VIEW, changeViewFacesMaterial()),
        C(actionViewFacesFunction, triggered(), VIEW, changeViewFacesFunction()),
        C(actionViewIsoIntersect, triggered(), VIEW, changeViewIso()),
        C(actionViewCubeIntersect, triggered(), VIEW, changeViewCubeIntersect()),
        C(actionViewColorLines, triggered(), VIEW, changeViewColorLines()),
        C(actionViewTransparent, triggered(bool), VIEW, changeViewTransparent(bool)),
        C(actionShowAxes, triggered(), VIEW, changeShowAxes()),
        C(actionViewBoundingBox, triggered(), VIEW, changeViewBBox()),
        C(actionViewInnerEdges, triggered(), VIEW, changeViewInnerEdges()),
        C(actionMoveCenter, triggered(), VIEW, moveCenter()),
        C(actionRescale, triggered(), VIEW, rescaleModel()),
        C(actionRotateX, triggered(), VIEW, rotateXY()),
        C(actionRotateY, triggered(), VIEW, rotateXZ()),
        C(actionRotateZ, triggered(), VIEW, rotateYZ()),
        C(actionSetPlaneXY, triggered(), VIEW, setPlaneXY()),
        C(actionSetPlaneXZ, triggered(), VIEW, setPlaneXZ()),
        C(actionSetPlaneYZ, triggered(), VIEW, setPlaneYZ()),
        C(actionShowIn3D, triggered(), VIEW, changeShowIn3D()),
        C(actionRuler, triggered(), VIEW, rulerClick()),
        C(actionZoomIn, triggered(), VIEW, zoomIn()),
        C(actionZoomOut, triggered(), VIEW, zoomOut()),

        C(actionCloneFullModel, triggered(), VIEW, getCloneFullModel()),
        C(actionCloneSelectionIntoModel, triggered(), VIEW, getModelFromSelection()),
        C(actionCloneVisibleIntoModel, triggered(), VIEW, getModelFromVisible()),
        C(actionMassSelect, triggered(bool), VIEW, massSelectClick(bool)),
        C(actionMassSelectCheck, triggered(bool), VIEW, massSelectCheckClick(bool)),
        C(actionMassSelectClean, triggered(bool), VIEW, massSelectClearClick()),
        C(actionEditSelectMaterial, triggered(), VIEW, massSelectEditMaterialClick()),
        C(actionSplice, triggered(), VIEW, getSplice()),
        C(actionFMZCM, triggered(), VIEW, fmzcm()),
        C(actionEditPoint, triggered(), VIEW, pointEditClick()),
        C(actionFindBorderEdges, triggered(), VIEW, findBorderEdges()),
        C(actionFindBorderMaterialEdges, triggered(), VIEW, findBorderMaterialEdges()),
        C(actionMoveAllToSelect, triggered(), VIEW, moveAllCenter()),
        C(actionTransformAllAsActive, triggered(), VIEW, transformAll()),
        C(action6CellFuncsTo2VertFuncs, triggered(), VIEW, convert6CellFuncsTo2VertFuncs()),
        C(actionCreateSurface, triggered(), VIEW, actionCreateSurfaceOfModel()),
        C(actionTopologyMergeVertices, triggered(), VIEW, actionTopologyMergeVertices()),
        C(actionGridToMesh, triggered(), VIEW, convertGridToMesh()),
        C(actionLitePoint, triggered(bool), VIEW, changeLightPoints()),
        C(actionLiteEdges, triggered(bool), VIEW, changeLightEdges()),
        C(actionLiteFaces, triggered(bool), VIEW, changeLightFaces()),
        C(actionChangeBackgroundColor, triggered(), VIEW, changeBackgroundColor()),
    };
    WindowFixture f;
    Ui_MainWindow& ui = f.ui();
    for (const ConnectionCase& c : cases) {
        QAction* action = ui.*c.action;
        QObject* receiver = c.receiver == WINDOW ? static_cast<QObject*>(f.window.get()) : ui.glWidget;
        SCOPED_TRACE(action->objectName().toStdString() + " -> " + (c.slot + 1));
        EXPECT_TRUE(QObject::disconnect(action, c.signal, receiver, c.slot));
        EXPECT_FALSE(QObject::disconnect(action, c.signal, receiver, c.slot)) << "connected more than once";
    }
    EXPECT_FALSE(QObject::disconnect(ui.actionViewGradient, nullptr, f.window.get(), nullptr));
    EXPECT_FALSE(QObject::disconnect(ui.actionViewGradient, nullptr, ui.glWidget, nullptr));
}

TEST(Connections, ExitClosesTheWindowThroughItsCloseHandler)
{
    struct CloseWatcher : QObject {
        int closes = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Close) ++closes;
            return false;
        }
    } watcher;
    WindowFixture f;
    f.window->show();
    f.window->installEventFilter(&watcher);
    f.ui().actionClose->trigger();
    EXPECT_EQ(watcher.closes, 1);
    EXPECT_FALSE(f.window->isVisible());
}
