/*
 * Builds the main window's widgets in setupUi and later refits the view, resets the texts and
 * corrects some check marks. The view sits in no layout: fitCentralWidget sets its geometry by
 * hand from centralRect, so it has to run again when the central area or the tool bar's extent
 * changes.
 */
#include "app/main_window_form.h"

#include "app/build_info.h"
#include "app/talvex.h"
#include "model/model_class.h"
#include "view/gl_widget.h"
#include "view/main_window_link.h"

#include <QCoreApplication>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

void Ui_MainWindow::setupUi(Talvex* window)
{
    if (window->objectName().isEmpty()) window->setObjectName("MainWindow");
    window->placeAt(QPoint(50, 50));
    window->resize(640, 480);
    window->setMinimumSize(kLeastWindowSize);
    // Actions come first because the menus and tool bar list them; the central area is next
    // because it makes the menu bar, tool bar and view that the later steps fill and connect.
    setupActions(window);
    setupCentralArea(window);
    setupMenus();
    setupToolBar();
    setupConnections(window);
    retranslateUi(window);
    fitCentralWidget(window);
    glWidget->light.menu = menuLight;
    // Runs last because it matches slots by the children's object names, which the steps above
    // set.
    QMetaObject::connectSlotsByName(window);
}

void Ui_MainWindow::setupCentralArea(QMainWindow* window)
{
    centralwidget = new QWidget(window);
    centralwidget->setObjectName("centralwidget");
    centralwidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt's dock layout shrinks the view with the side areas and stops separator drags at
    // the central widget's least size.
    centralwidget->setMinimumSize(kLeastViewSize);
    viewwidget = new QWidget(centralwidget);
    viewwidget->setObjectName("viewwidget");
    window->setCentralWidget(centralwidget);
    menubar = new QMenuBar(window);
    menubar->setObjectName("menubar");
    window->setMenuBar(menubar);
    statusbar = new QStatusBar(window);
    statusbar->setObjectName("statusbar");
    window->setStatusBar(statusbar);
    toolBar = new QToolBar(window);
    toolBar->setObjectName("toolBar");
    toolBar->setMovable(false);
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    toolBar->setIconSize(QSize(32, 32));
    // A cross cast at run time: the view gets a null link if the window's class does not also
    // derive from MainWindowLink.
    glWidget = new GLWidget(viewwidget, dynamic_cast<MainWindowLink*>(window));
}

void Ui_MainWindow::retranslateUi(QMainWindow* window)
{
    auto translate = [](const char* source) { return QCoreApplication::translate("MainWindow", source); };
    window->setWindowTitle("Talvex v" + programVersion());
    retranslateActions();
    const std::pair<QMenu*, const char*> titles[] = {
        {menuFile, QT_TRANSLATE_NOOP("MainWindow", "File")},
        {menuSaveAs, QT_TRANSLATE_NOOP("MainWindow", "SaveAs")},
        {menuCloneModel, QT_TRANSLATE_NOOP("MainWindow", "Clone model")},
        {menuRecentFiles, QT_TRANSLATE_NOOP("MainWindow", "Recent files...")},
        {menuView, QT_TRANSLATE_NOOP("MainWindow", "View")},
        {menuOptions, QT_TRANSLATE_NOOP("MainWindow", "Options")},
        {menuPanels, QT_TRANSLATE_NOOP("MainWindow", "Panels")},
        {menuHelp, QT_TRANSLATE_NOOP("MainWindow", "Help")},
        {menuOperations, QT_TRANSLATE_NOOP("MainWindow", "Operations")},
        {menuLight, QT_TRANSLATE_NOOP("MainWindow", "Light")},
    };
    for (const auto& [menu, title] : titles) menu->setTitle(translate(title));
    toolBar->setWindowTitle(translate(QT_TRANSLATE_NOOP("MainWindow", "toolBar")));
}

QRect Ui_MainWindow::centralRect(const QMainWindow* window) const
{
    // Qt's main-window layout places the central widget between the dock areas; only the
    // tool bar's extension, open, reaches over it without a new layout.
    QRect area = centralwidget->geometry();
    // bottom() is the last row inside the bar, hence the + 1. With the central widget's top at 64,
    // an extension reaching row 105 moves the top to 106, while a bar ending at row 63 leaves it
    // at 64.
    if (toolBar->isVisible() && window->toolBarArea(toolBar) == Qt::TopToolBarArea)
        area.setTop(std::max(area.top(), toolBar->geometry().bottom() + 1));
    return area;
}

void Ui_MainWindow::fitCentralWidget(QMainWindow* window)
{
    // centralRect answers in window coordinates, but viewwidget is placed inside centralwidget:
    // with centralwidget at y 64, a top of 106 becomes 42.
    const QRect area = centralRect(window).translated(-centralwidget->pos());
    viewwidget->setGeometry(area);
    glWidget->setGeometry(0, 0, area.width(), area.height());
    glWidget->resizeToWidget();
}

void Ui_MainWindow::syncViewActions()
{
    const ModelListClass& list = glWidget->modelList;
    // With only the scene in the list there is no model, and all four actions end unchecked.
    const ModelClass* model = list.count() >= 2 ? list.active() : nullptr;
    const int edges = model ? model->getViewEdges() : 0;
    // setChecked does not emit triggered, so the slots joined in setupConnections do not run from
    // here.
    actionViewPoint->setChecked(model && model->isViewPoints());
    actionShowFullScreen->setChecked(false);
    actionViewContourEdges->setChecked(edges == 1);
    actionViewSurfaceEdges->setChecked(edges == 2);
}
