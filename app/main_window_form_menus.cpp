#include "app/main_window_form.h"

#include "view/gl_widget.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {
QMenu* namedMenu(QWidget* parent, const char* name)
{
    QMenu* menu = new QMenu(parent);
    menu->setObjectName(name);
    return menu;
}

// Null stands for a separator.
void fill(QWidget* widget, std::initializer_list<QAction*> entries)
{
    for (QAction* a : entries) {
        if (!a) {
            QAction* separator = new QAction(widget);
            separator->setSeparator(true);
            widget->addAction(separator);
        } else {
            widget->addAction(a);
        }
    }
}
}  // namespace

void Ui_MainWindow::setupMenus()
{
    menuFile = namedMenu(menubar, "menuFile");
    menuRecentFiles = namedMenu(menuFile, "menuRecentFiles");
    menuCloneModel = namedMenu(menubar, "menuCloneModel");
    menuSaveAs = namedMenu(menubar, "menuSaveAs");
    menuView = namedMenu(menubar, "menuView");
    menuOptions = namedMenu(menubar, "menuOptions");
    menuPanels = namedMenu(menubar, "menuPanels");
    menuHelp = namedMenu(menubar, "menuHelp");
    menuOperations = namedMenu(menubar, "menuOperations");

    fill(menubar, {menuFile->menuAction(), menuView->menuAction(), menuOperations->menuAction(),
                   menuOptions->menuAction(), menuPanels->menuAction(), menuHelp->menuAction()});
    fill(menuFile, {actionOpen, actionRefresh, nullptr, menuSaveAs->menuAction(), nullptr, actionRemove, nullptr,
                    actionPrint, nullptr, menuRecentFiles->menuAction(), actionClose});
    fill(menuSaveAs, {nullptr, actionSaveAsMESH, actionSaveAsOFF, actionSaveAsVTK, actionSaveAsOBJ, actionSaveAsPLY,
                      actionSaveAsDAT, actionSaveAsBinarySTL, actionSaveAsTextSTL, actionSaveAsStarCD, nullptr,
                      actionSaveAsImage});
    fill(menuRecentFiles, {nullptr, actionClearRecentFiles});
    fill(menuView, {actionStartPosition, nullptr, actionViewPoint, actionViewContourEdges, actionViewSurfaceEdges,
                    nullptr, actionViewFacesNormal, actionViewFacesSurface, actionViewFacesHidden,
                    actionViewFacesMaterial, actionViewFacesFunction, actionViewIsoIntersect,
                    actionViewCubeIntersect, nullptr, actionViewColorLines, actionViewTransparent, nullptr,
                    actionShowAxes, actionViewBoundingBox, actionViewInnerEdges, nullptr, actionMoveCenter,
                    actionRotateX, actionRotateY, actionRotateZ, nullptr, actionShowIn3D, actionShowFullScreen,
                    nullptr, actionRuler, nullptr, actionZoomIn, actionZoomOut});
    fill(menuCloneModel, {actionCloneFullModel, actionCloneSelectionIntoModel, actionCloneVisibleIntoModel});
    fill(menuOperations, {menuCloneModel->menuAction(), nullptr, actionMassSelect, nullptr, actionSplice, actionFMZCM,
                          nullptr, actionEditPoint, nullptr, actionFindBorderEdges, actionFindBorderMaterialEdges,
                          nullptr, actionMoveAllToSelect, actionTransformAllAsActive, nullptr,
                          action6CellFuncsTo2VertFuncs, nullptr, actionCreateSurface, actionTopologyMergeVertices,
                          actionGridToMesh});
    fill(menuOptions, {actionModelInfo, actionPreferences});
    fill(menuHelp, {actionAbout});
    // Parented to the window (not to the View menu) so that it is deleted with it.
    menuLight = new QMenu(menubar->parentWidget());
    menuView->addAction(menuLight->menuAction());
}

void Ui_MainWindow::setupToolBar()
{
    fill(toolBar, {actionOpen, actionRefresh, nullptr, actionStartPosition, nullptr, actionViewPoint,
                   actionViewContourEdges, actionViewSurfaceEdges, nullptr, actionViewFacesNormal,
                   actionViewFacesSurface, actionViewFacesHidden, actionViewFacesMaterial, actionViewFacesFunction,
                   actionViewIsoIntersect, actionViewCubeIntersect, nullptr, actionViewColorLines,
                   actionViewTransparent, nullptr, actionShowAxes, nullptr, actionMoveCenter, actionRescale, nullptr,
                   actionRotateX, actionRotateY, actionRotateZ, nullptr, actionSetPlaneXY, actionSetPlaneXZ,
                   actionSetPlaneYZ, nullptr, actionShowIn3D, actionShowFullScreen, nullptr, actionRuler, nullptr,
                   actionMassSelect, actionMassSelectCheck, actionMassSelectClean, actionEditSelectMaterial});
}

namespace {
enum class Receiver { Window, View };

struct Connection {
    QAction* Ui_MainWindow::*action;
    const char* signal;
    Receiver receiver;
    const char* slot;
};
}  // namespace

void Ui_MainWindow::setupConnections(QMainWindow* window)
{
    const Connection connections[] = {
        {&Ui_MainWindow::actionClose, SIGNAL(triggered()), Receiver::Window, SLOT(close())},
        {&Ui_MainWindow::actionAbout, SIGNAL(triggered()), Receiver::Window, SLOT(about())},
        {&Ui_MainWindow::actionModelInfo, SIGNAL(triggered()), Receiver::Window, SLOT(model_info())},
        {&Ui_MainWindow::actionPreferences, SIGNAL(triggered()), Receiver::Window, SLOT(preferences())},
        {&Ui_MainWindow::actionOpen, SIGNAL(triggered()), Receiver::Window, SLOT(openFile())},
        {&Ui_MainWindow::actionRefresh, SIGNAL(triggered()), Receiver::Window, SLOT(refreshFile())},
        {&Ui_MainWindow::actionRemove, SIGNAL(triggered()), Receiver::Window, SLOT(closeFile())},
        {&Ui_MainWindow::actionSaveAsMESH, SIGNAL(triggered()), Receiver::Window, SLOT(saveAsMESH())},
        {&Ui_MainWindow::actionSaveAsOFF, SIGNAL(triggered()), Receiver::Window, SLOT(saveAsOFF())},
        {&Ui_MainWindow::actionSaveAsVTK, SIGNAL(triggered()), Receiver::Window, SLOT(saveAsVTK())},
        {&Ui_MainWindow::actionSaveAsOBJ, SIGNAL(triggered()), Receiver::Window, SLOT(saveAsOBJ())},
        {&Ui_MainWindow::actionSaveAsPLY, SIGNAL(triggered()), Receiver::Window, SLOT(saveAsPLY())},
        {&Ui_MainWindow::actionSaveAsDAT, SIGNAL(triggered()), Receiver::Window, SLOT(saveAsDAT())},
        {&Ui_MainWindow::actionSaveAsBinarySTL, SIGNAL(triggered()), Receiver::Window, SLOT(saveAsBinarySTL())},
        {&Ui_MainWindow::actionSaveAsTextSTL, SIGNAL(triggered()), Receiver::Window, SLOT(saveAsTextSTL())},
        {&Ui_MainWindow::actionSaveAsStarCD, SIGNAL(triggered()), Receiver::Window, SLOT(saveAsStarCD())},
        {&Ui_MainWindow::actionShowFullScreen, SIGNAL(triggered()), Receiver::Window, SLOT(changeShowFullScreen())},
        // Not connected in the original form; it empties the list as its text says.
        {&Ui_MainWindow::actionClearRecentFiles, SIGNAL(triggered()), Receiver::Window, SLOT(clearRecentFileList())},

        {&Ui_MainWindow::actionSaveAsImage, SIGNAL(triggered()), Receiver::View, SLOT(save2pic())},
        {&Ui_MainWindow::actionPrint, SIGNAL(triggered()), Receiver::View, SLOT(printGLpreview())},
        {&Ui_MainWindow::actionStartPosition, SIGNAL(triggered()), Receiver::View, SLOT(startPosition())},
        {&Ui_MainWindow::actionViewPoint, SIGNAL(triggered(bool)), Receiver::View, SLOT(changeViewPoint(bool))},
        {&Ui_MainWindow::actionViewContourEdges, SIGNAL(triggered()), Receiver::View, SLOT(changeViewEdgesContour())},
        {&Ui_MainWindow::actionViewSurfaceEdges, SIGNAL(triggered()), Receiver::View, SLOT(changeViewEdgesSurface())},
        {&Ui_MainWindow::actionViewFacesNormal, SIGNAL(triggered()), Receiver::View, SLOT(changeViewFacesNormal())},
        {&Ui_MainWindow::actionViewFacesSurface, SIGNAL(triggered()), Receiver::View, SLOT(changeViewFacesSurface())},
        {&Ui_MainWindow::actionViewFacesHidden, SIGNAL(triggered()), Receiver::View, SLOT(changeViewFacesHidden())},
        {&Ui_MainWindow::actionViewFacesMaterial, SIGNAL(triggered()), Receiver::View, SLOT(changeViewFacesMaterial())},
        {&Ui_MainWindow::actionViewFacesFunction, SIGNAL(triggered()), Receiver::View, SLOT(changeViewFacesFunction())},
        {&Ui_MainWindow::actionViewIsoIntersect, SIGNAL(triggered()), Receiver::View, SLOT(changeViewIso())},
        {&Ui_MainWindow::actionViewCubeIntersect, SIGNAL(triggered()), Receiver::View, SLOT(changeViewCubeIntersect())},
        {&Ui_MainWindow::actionViewColorLines, SIGNAL(triggered()), Receiver::View, SLOT(changeViewColorLines())},
        {&Ui_MainWindow::actionViewTransparent, SIGNAL(triggered(bool)), Receiver::View,
         SLOT(changeViewTransparent(bool))},
        {&Ui_MainWindow::actionShowAxes, SIGNAL(triggered()), Receiver::View, SLOT(changeShowAxes())},
        {&Ui_MainWindow::actionViewBoundingBox, SIGNAL(triggered()), Receiver::View, SLOT(changeViewBBox())},
        {&Ui_MainWindow::actionViewInnerEdges, SIGNAL(triggered()), Receiver::View, SLOT(changeViewInnerEdges())},
        {&Ui_MainWindow::actionMoveCenter, SIGNAL(triggered()), Receiver::View, SLOT(moveCenter())},
        {&Ui_MainWindow::actionRescale, SIGNAL(triggered()), Receiver::View, SLOT(rescaleModel())},
        {&Ui_MainWindow::actionRotateX, SIGNAL(triggered()), Receiver::View, SLOT(rotateXY())},
        {&Ui_MainWindow::actionRotateY, SIGNAL(triggered()), Receiver::View, SLOT(rotateXZ())},
        {&Ui_MainWindow::actionRotateZ, SIGNAL(triggered()), Receiver::View, SLOT(rotateYZ())},
        {&Ui_MainWindow::actionSetPlaneXY, SIGNAL(triggered()), Receiver::View, SLOT(setPlaneXY())},
        {&Ui_MainWindow::actionSetPlaneXZ, SIGNAL(triggered()), Receiver::View, SLOT(setPlaneXZ())},
        {&Ui_MainWindow::actionSetPlaneYZ, SIGNAL(triggered()), Receiver::View, SLOT(setPlaneYZ())},
        {&Ui_MainWindow::actionShowIn3D, SIGNAL(triggered()), Receiver::View, SLOT(changeShowIn3D())},
        {&Ui_MainWindow::actionRuler, SIGNAL(triggered()), Receiver::View, SLOT(rulerClick())},
        {&Ui_MainWindow::actionZoomIn, SIGNAL(triggered()), Receiver::View, SLOT(zoomIn())},
        {&Ui_MainWindow::actionZoomOut, SIGNAL(triggered()), Receiver::View, SLOT(zoomOut())},

        {&Ui_MainWindow::actionCloneFullModel, SIGNAL(triggered()), Receiver::View, SLOT(getCloneFullModel())},
        {&Ui_MainWindow::actionCloneSelectionIntoModel, SIGNAL(triggered()), Receiver::View,
         SLOT(getModelFromSelection())},
        {&Ui_MainWindow::actionCloneVisibleIntoModel, SIGNAL(triggered()), Receiver::View,
         SLOT(getModelFromVisible())},
        {&Ui_MainWindow::actionMassSelect, SIGNAL(triggered(bool)), Receiver::View, SLOT(massSelectClick(bool))},
        {&Ui_MainWindow::actionMassSelectCheck, SIGNAL(triggered(bool)), Receiver::View,
         SLOT(massSelectCheckClick(bool))},
        {&Ui_MainWindow::actionMassSelectClean, SIGNAL(triggered(bool)), Receiver::View,
         SLOT(massSelectClearClick())},
        {&Ui_MainWindow::actionEditSelectMaterial, SIGNAL(triggered()), Receiver::View,
         SLOT(massSelectEditMaterialClick())},
        {&Ui_MainWindow::actionSplice, SIGNAL(triggered()), Receiver::View, SLOT(getSplice())},
        {&Ui_MainWindow::actionFMZCM, SIGNAL(triggered()), Receiver::View, SLOT(fmzcm())},
        {&Ui_MainWindow::actionEditPoint, SIGNAL(triggered()), Receiver::View, SLOT(pointEditClick())},
        {&Ui_MainWindow::actionFindBorderEdges, SIGNAL(triggered()), Receiver::View, SLOT(findBorderEdges())},
        {&Ui_MainWindow::actionFindBorderMaterialEdges, SIGNAL(triggered()), Receiver::View,
         SLOT(findBorderMaterialEdges())},
        {&Ui_MainWindow::actionMoveAllToSelect, SIGNAL(triggered()), Receiver::View, SLOT(moveAllCenter())},
        {&Ui_MainWindow::actionTransformAllAsActive, SIGNAL(triggered()), Receiver::View, SLOT(transformAll())},
        {&Ui_MainWindow::action6CellFuncsTo2VertFuncs, SIGNAL(triggered()), Receiver::View,
         SLOT(convert6CellFuncsTo2VertFuncs())},
        {&Ui_MainWindow::actionCreateSurface, SIGNAL(triggered()), Receiver::View,
         SLOT(actionCreateSurfaceOfModel())},
        {&Ui_MainWindow::actionTopologyMergeVertices, SIGNAL(triggered()), Receiver::View,
         SLOT(actionTopologyMergeVertices())},
        {&Ui_MainWindow::actionGridToMesh, SIGNAL(triggered()), Receiver::View, SLOT(convertGridToMesh())},
        {&Ui_MainWindow::actionLitePoint, SIGNAL(triggered(bool)), Receiver::View, SLOT(changeLightPoints())},
        {&Ui_MainWindow::actionLiteEdges, SIGNAL(triggered(bool)), Receiver::View, SLOT(changeLightEdges())},
        {&Ui_MainWindow::actionLiteFaces, SIGNAL(triggered(bool)), Receiver::View, SLOT(changeLightFaces())},
        {&Ui_MainWindow::actionChangeBackgroundColor, SIGNAL(triggered()), Receiver::View,
         SLOT(changeBackgroundColor())},
    };
    for (const Connection& c : connections) {
        QObject* receiver = c.receiver == Receiver::Window ? static_cast<QObject*>(window) : glWidget;
        QObject::connect(this->*c.action, c.signal, receiver, c.slot);
    }
}
