#include "app/talvex.h"

#include "app/build_info.h"
#include "app/config_dialog.h"
#include "view/dialogs.h"
#include "view/gl_widget.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMenu>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTimerEvent>
#include <QToolBar>

#include <algorithm>

Talvex::Talvex(QWidget* parent) : QMainWindow(parent)
{
    lastDir = QDir::currentPath();
    ui.setupUi(this);
    for (int i = 0; i < Ui_MainWindow::kRecentFiles; ++i) {
        QAction* action = new QAction(this);
        action->setVisible(false);
        action->setText(QString::number(i));
        connect(action, &QAction::triggered, this, &Talvex::openRecentFile);
        ui.menuRecentFiles->insertAction(ui.actionClearRecentFiles, action);
        ui.recentFileActs[i] = action;
    }
    ui.menuRecentFiles->setEnabled(false);
    // Docks move at once: an animated drop leaves the panels between places for a while,
    // and the arrangement reads the order of an area from where its panels stand.
    setDockOptions(dockOptions() & ~QMainWindow::AnimatedDocks);
    createObjectsDock();
    ui.toolBar->installEventFilter(this);
    ui.centralwidget->installEventFilter(this);
}

Talvex::~Talvex()
{
    ui.toolBar->removeEventFilter(this);
    ui.centralwidget->removeEventFilter(this);
    qApp->removeEventFilter(this);
    // The panels go after the window's own parts and hide as they go: their layout calls
    // must not reach a window that is half destroyed.
    for (QDockWidget* dock : findChildren<QDockWidget*>()) disconnect(dock, nullptr, this, nullptr);
}

QDockWidget* Talvex::panel(PanelKind kind) const { return ui.panels.at(kind); }

// A panel's signals come from inside Qt's own docking steps (a drop, a close, a dock
// being added), which must finish before the panels are moved again: the areas are laid
// out once control is back in the event loop.
void Talvex::resizeSlot()
{
    if (!arrangingDocks && !arrangementDue.isActive()) arrangementDue.start(0, this);
}

void Talvex::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != arrangementDue.timerId()) return QMainWindow::timerEvent(event);
    arrangementDue.stop();
    arrangeDocks();
}

bool Talvex::event(QEvent* event)
{
    // A menu sends the window an empty status tip for each entry it highlights and when it
    // closes, and no entry carries a tip: passed on, it would wipe the view's status text,
    // which nothing writes again until the next frame.
    if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) return true;
    // Every tab of a crowded dock area stays in sight: a tab bar too narrow for its whole
    // titles shortens them (each tab's tool tip holds its whole title) instead of scrolling.
    if (event->type() == QEvent::ChildPolished)
        if (auto* bar = qobject_cast<QTabBar*>(static_cast<QChildEvent*>(event)->child())) {
            bar->setElideMode(Qt::ElideRight);
            bar->setUsesScrollButtons(false);
        }
    // The window itself takes the pointer only on the separators of its dock areas: what
    // a drag there leaves is the user's choice of lengths and widths.
    if (event->type() == QEvent::MouseButtonPress) measureDockSizes(dockLengthsAtPress, areaWidthsAtPress);
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::MouseButtonRelease) takeUserDockSizes();
    // A panel whose contents grew or shrank asks for a new layout: its area is fitted
    // again by the rules it was made by.
    if (event->type() == QEvent::LayoutRequest) arrangeDocks();
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) keepTabsInSight();
    return handled;
}


bool Talvex::eventFilter(QObject* watched, QEvent* event)
{
    // The release that lets go of the pointer: the arrangement that waited on it runs once
    // Qt's own step for the release is through.
    if (waitingForRelease && event->type() == QEvent::MouseButtonRelease &&
        QGuiApplication::mouseButtons() == Qt::NoButton) {
        waitingForRelease = false;
        qApp->removeEventFilter(this);
        arrangementDue.start(0, this);
    }
    const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
    if ((watched == ui.toolBar || watched == ui.centralwidget) && moved) ui.fitCentralWidget(this);
    return QMainWindow::eventFilter(watched, event);
}

void Talvex::resizeEvent(QResizeEvent* event)
{
    arrangeDocks();
    QWidget::resizeEvent(event);
}

void Talvex::closeEvent(QCloseEvent* event)
{
    saveSettings();
    event->accept();
}

void Talvex::about()
{
    const QString name = QCoreApplication::applicationName();
    const QString version = QCoreApplication::applicationVersion();
    const BuildInfo build = buildInfo();
    const QString text = tr("The <b>%1</b> is 3d viewer.<br/>").arg(name) +
                         tr("Current version %2<br/>").arg(version) +
                         tr("Build #%1, build time %2<br/>").arg(build.buildNumber, build.buildTime) +
                         tr("Commit #%1, commit time %2<br/>").arg(build.commitId, build.commitTime) +
                         tr("Compiled in %3 %4.").arg(build.compileTime, build.compileDate);
    dialogs().about(this, tr("About %1 v %2").arg(name, version), text);
}

void Talvex::model_info()
{
    QString title;
    const QString text = ui.glWidget->getModelInfo(title);
    dialogs().about(this, title, text);
}

void Talvex::preferences()
{
    ConfigDialog dialog(ui.glWidget);
    dialogs().exec(&dialog);
}

void Talvex::changeShowFullScreen()
{
    if (ui.actionShowFullScreen->isChecked())
        showFullScreen();
    else
        showMaximized();
}

void Talvex::closeFile() { ui.glWidget->removeMesh(); }
