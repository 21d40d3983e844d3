/*
 * Arranges the form's actions in the menus and the tool bar and joins them to slots of the window
 * and the view. setupMenus and setupToolBar place the same QAction objects, so an action's text,
 * check mark and enabled state agree wherever it appears and one connection serves both places.
 * The connections are tables of action and slot, one table for each receiver and slot signature,
 * which connectAll walks. All of it reads fields of the form, so the actions, the bars and the
 * view must have been made before.
 */
#include "app/main_window_form.h"

#include "app/talvex.h"
#include "view/gl_widget.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <cstddef>

namespace {
// The parent owns the menu and deletes it, but parentage does not show it anywhere; a menu appears
// only where its menuAction() is added. The title stays empty until retranslateUi sets it.
QMenu* namedMenu(QWidget* parent, const char* name)
{
    QMenu* menu = new QMenu(parent);
    menu->setObjectName(name);
    return menu;
}

// Null stands for a separator.
void fill(QWidget* widget, std::initializer_list<QAction*> entries)
{
    // The order of the list is the order on screen. Adding an action does not pass its ownership
    // to the widget.
    for (QAction* a : entries) {
        if (!a) {
            // Each null gets a separator of its own, because a widget holds an action only once:
            // adding one shared separator again would move it rather than repeat it. The widget
            // owns these.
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
    // menuFile has to be made before menuRecentFiles, which takes it as its parent.
    menuFile = namedMenu(menubar, "menuFile");
    menuRecentFiles = namedMenu(menuFile, "menuRecentFiles");
    menuCloneModel = namedMenu(menubar, "menuCloneModel");
    menuSaveAs = namedMenu(menubar, "menuSaveAs");
    menuView = namedMenu(menubar, "menuView");
    menuOptions = namedMenu(menubar, "menuOptions");
    menuPanels = namedMenu(menubar, "menuPanels");
    menuHelp = namedMenu(menubar, "menuHelp");
    menuOperations = namedMenu(menubar, "menuOperations");

    // A menu goes in through its menuAction(). menuSaveAs and menuCloneModel are children of the
    // menu bar too, but they are left out of this list because they open from File and Operations.
    fill(menubar, {menuFile->menuAction(), menuView->menuAction(), menuOperations->menuAction(),
                   menuOptions->menuAction(), menuPanels->menuAction(), menuHelp->menuAction()});
    fill(menuFile, {actionOpen, actionRefresh, nullptr, menuSaveAs->menuAction(), nullptr, actionRemove, nullptr,
                    actionPrint, nullptr, menuRecentFiles->menuAction(), actionClose});
    // The list starts with a separator. By default QMenu hides a separator that has no entry above
    // it, so nothing is drawn there unless an entry is put before it.
    fill(menuSaveAs, {nullptr, actionSaveAsMESH, actionSaveAsOFF, actionSaveAsVTK, actionSaveAsOBJ, actionSaveAsPLY,
                      actionSaveAsDAT, actionSaveAsBinarySTL, actionSaveAsTextSTL, actionSaveAsStarCD, nullptr,
                      actionSaveAsImage});
    // Here too the separator shows only once something stands above it, and then sets "Clear list"
    // apart.
    fill(menuRecentFiles, {nullptr, actionClearRecentFiles});
    // The face modes stand together in the order of their exclusive group, followed by
    // actionViewCubeIntersect, which is not a member of it.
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
    // Appended after the list above, so Light is the last entry of View, below Zoom out.
    menuView->addAction(menuLight->menuAction());
}

// Mostly repeats menu entries, but actionRescale, the three plane actions, actionMassSelectCheck,
// actionMassSelectClean and actionEditSelectMaterial are placed only here. Taking one of these out
// leaves it in no menu either.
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
// One table row. Slot is a template parameter because a pointer to a member function has the
// receiver's class and the arguments in its type, so every row of a table must share both.
template <class Slot>
struct Connection {
    // Names the form field rather than an action, and is resolved against a form in connectAll.
    QAction* Ui_MainWindow::*action;
    Slot slot;
};

// Taking the array by reference lets the compiler deduce both the slot type and the length N, so a
// table can grow without a count to maintain.
template <class Receiver, class Slot, std::size_t N>
void connectAll(Ui_MainWindow& ui, Receiver* receiver, const Connection<Slot> (&connections)[N])
{
    // The field is read now, so its action must exist already. triggered carries a bool; Qt drops
    // it for a slot without arguments.
    for (const auto& c : connections) QObject::connect(ui.*c.action, &QAction::triggered, receiver, c.slot);
}
}  // namespace

// Every entry's triggered signal to its slot; slots that take a bool receive the checked state.
void Ui_MainWindow::setupConnections(Talvex* window)
{
    // Connected apart from the tables because close() returns bool, so its pointer does not fit a
    // table of slots returning void.
    QObject::connect(actionClose, &QAction::triggered, window, &QWidget::close);
    // Slots of the window without arguments. changeShowFullScreen is among them although its
    // action is checkable, so it is not told the checked state.
    const Connection<void (Talvex::*)()> windowSlots[] = {
        {&Ui_MainWindow::actionAbout, &Talvex::about},
        {&Ui_MainWindow::actionModelInfo, &Talvex::model_info},
        {&Ui_MainWindow::actionPreferences, &Talvex::preferences},
        {&Ui_MainWindow::actionOpen, &Talvex::openFile},
        {&Ui_MainWindow::actionRefresh, &Talvex::refreshFile},
        {&Ui_MainWindow::actionRemove, &Talvex::closeFile},
        {&Ui_MainWindow::actionSaveAsMESH, &Talvex::saveAsMESH},
        {&Ui_MainWindow::actionSaveAsOFF, &Talvex::saveAsOFF},
        {&Ui_MainWindow::actionSaveAsVTK, &Talvex::saveAsVTK},
        {&Ui_MainWindow::actionSaveAsOBJ, &Talvex::saveAsOBJ},
        {&Ui_MainWindow::actionSaveAsPLY, &Talvex::saveAsPLY},
        {&Ui_MainWindow::actionSaveAsDAT, &Talvex::saveAsDAT},
        {&Ui_MainWindow::actionSaveAsBinarySTL, &Talvex::saveAsBinarySTL},
        {&Ui_MainWindow::actionSaveAsTextSTL, &Talvex::saveAsTextSTL},
        {&Ui_MainWindow::actionSaveAsStarCD, &Talvex::saveAsStarCD},
        {&Ui_MainWindow::actionShowFullScreen, &Talvex::changeShowFullScreen},
        // Connected so that the entry empties the list, as its text says.
        {&Ui_MainWindow::actionClearRecentFiles, &Talvex::clearRecentFileList},
    };
    // Slots of the view without arguments. For checkable actions such as actionShowAxes or
    // actionRuler, the slot has to work out the new state without help from the signal.
    const Connection<void (GLWidget::*)()> viewSlots[] = {
        {&Ui_MainWindow::actionSaveAsImage, &GLWidget::save2pic},
        {&Ui_MainWindow::actionPrint, &GLWidget::printGLpreview},
        {&Ui_MainWindow::actionStartPosition, &GLWidget::startPosition},
        {&Ui_MainWindow::actionViewContourEdges, &GLWidget::changeViewEdgesContour},
        {&Ui_MainWindow::actionViewSurfaceEdges, &GLWidget::changeViewEdgesSurface},
        {&Ui_MainWindow::actionViewFacesNormal, &GLWidget::changeViewFacesNormal},
        {&Ui_MainWindow::actionViewFacesSurface, &GLWidget::changeViewFacesSurface},
        {&Ui_MainWindow::actionViewFacesHidden, &GLWidget::changeViewFacesHidden},
        {&Ui_MainWindow::actionViewFacesMaterial, &GLWidget::changeViewFacesMaterial},
        {&Ui_MainWindow::actionViewFacesFunction, &GLWidget::changeViewFacesFunction},
        {&Ui_MainWindow::actionViewIsoIntersect, &GLWidget::changeViewIso},
        {&Ui_MainWindow::actionViewCubeIntersect, &GLWidget::changeViewCubeIntersect},
        {&Ui_MainWindow::actionViewColorLines, &GLWidget::changeViewColorLines},
        {&Ui_MainWindow::actionShowAxes, &GLWidget::changeShowAxes},
        {&Ui_MainWindow::actionViewBoundingBox, &GLWidget::changeViewBBox},
        {&Ui_MainWindow::actionViewInnerEdges, &GLWidget::changeViewInnerEdges},
        {&Ui_MainWindow::actionMoveCenter, &GLWidget::moveCenter},
        {&Ui_MainWindow::actionRescale, &GLWidget::rescaleModel},
        {&Ui_MainWindow::actionRotateX, &GLWidget::rotateXY},
        {&Ui_MainWindow::actionRotateY, &GLWidget::rotateXZ},
        {&Ui_MainWindow::actionRotateZ, &GLWidget::rotateYZ},
        {&Ui_MainWindow::actionSetPlaneXY, &GLWidget::setPlaneXY},
        {&Ui_MainWindow::actionSetPlaneXZ, &GLWidget::setPlaneXZ},
        {&Ui_MainWindow::actionSetPlaneYZ, &GLWidget::setPlaneYZ},
        {&Ui_MainWindow::actionShowIn3D, &GLWidget::changeShowIn3D},
        {&Ui_MainWindow::actionRuler, &GLWidget::rulerClick},
        {&Ui_MainWindow::actionZoomIn, &GLWidget::zoomIn},
        {&Ui_MainWindow::actionZoomOut, &GLWidget::zoomOut},
        {&Ui_MainWindow::actionCloneFullModel, &GLWidget::getCloneFullModel},
        {&Ui_MainWindow::actionCloneSelectionIntoModel, &GLWidget::getModelFromSelection},
        {&Ui_MainWindow::actionCloneVisibleIntoModel, &GLWidget::getModelFromVisible},
        {&Ui_MainWindow::actionMassSelectClean, &GLWidget::massSelectClearClick},
        {&Ui_MainWindow::actionEditSelectMaterial, &GLWidget::massSelectEditMaterialClick},
        {&Ui_MainWindow::actionSplice, &GLWidget::getSplice},
        {&Ui_MainWindow::actionFMZCM, &GLWidget::fmzcm},
        {&Ui_MainWindow::actionEditPoint, &GLWidget::pointEditClick},
        {&Ui_MainWindow::actionFindBorderEdges, &GLWidget::findBorderEdges},
        {&Ui_MainWindow::actionFindBorderMaterialEdges, &GLWidget::findBorderMaterialEdges},
        {&Ui_MainWindow::actionMoveAllToSelect, &GLWidget::moveAllCenter},
        {&Ui_MainWindow::actionTransformAllAsActive, &GLWidget::transformAll},
        {&Ui_MainWindow::action6CellFuncsTo2VertFuncs, &GLWidget::convert6CellFuncsTo2VertFuncs},
        {&Ui_MainWindow::actionCreateSurface, &GLWidget::actionCreateSurfaceOfModel},
        {&Ui_MainWindow::actionTopologyMergeVertices, &GLWidget::actionTopologyMergeVertices},
        {&Ui_MainWindow::actionGridToMesh, &GLWidget::convertGridToMesh},
        {&Ui_MainWindow::actionLitePoint, &GLWidget::changeLightPoints},
        {&Ui_MainWindow::actionLiteEdges, &GLWidget::changeLightEdges},
        {&Ui_MainWindow::actionLiteFaces, &GLWidget::changeLightFaces},
        {&Ui_MainWindow::actionChangeBackgroundColor, &GLWidget::changeBackgroundColor},
    };
    // These slots take the checked state, and their four actions are checkable in the action
    // table. Clicking an unchecked actionViewPoint checks it first and then calls
    // changeViewPoint(true); the next click passes false. For an action that is not checkable the
    // value would be false each time.
    const Connection<void (GLWidget::*)(bool)> viewToggleSlots[] = {
        {&Ui_MainWindow::actionViewPoint, &GLWidget::changeViewPoint},
        {&Ui_MainWindow::actionViewTransparent, &GLWidget::changeViewTransparent},
        {&Ui_MainWindow::actionMassSelect, &GLWidget::massSelectClick},
        {&Ui_MainWindow::actionMassSelectCheck, &GLWidget::massSelectCheckClick},
    };
    // Call this once for a form: Qt does not merge equal connections, so a second pass would run
    // each slot twice per click.
    connectAll(*this, window, windowSlots);
    connectAll(*this, glWidget, viewSlots);
    connectAll(*this, glWidget, viewToggleSlots);
}
