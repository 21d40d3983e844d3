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
#include <QWindow>

#include <algorithm>
#include <utility>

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
    // A drop lands at once where the pointer let go, with no animation between places.
    setDockOptions(dockOptions() & ~QMainWindow::AnimatedDocks);
    // The panels keep their own widths, so a side area's tabs run along its outer edge,
    // where the area's height, not a panel's width, gives them room.
    setTabPosition(Qt::LeftDockWidgetArea, QTabWidget::West);
    setTabPosition(Qt::RightDockWidgetArea, QTabWidget::East);
    createObjectsDock();
    ui.toolBar->installEventFilter(this);
    ui.centralwidget->installEventFilter(this);
}

Talvex::~Talvex()
{
    ui.toolBar->removeEventFilter(this);
    ui.centralwidget->removeEventFilter(this);
    if (QWindow* handle = windowHandle()) handle->removeEventFilter(this);
    // The panels go after the window's own parts and hide as they go: their layout calls
    // must not reach a window that is half destroyed.
    for (QDockWidget* dock : findChildren<QDockWidget*>()) disconnect(dock, nullptr, this, nullptr);
}

QDockWidget* Talvex::panel(PanelKind kind) const { return ui.panels.at(kind); }

void Talvex::resizeSlot() { ui.fitCentralWidget(this); }

bool Talvex::event(QEvent* event)
{
    // A menu sends the window an empty status tip for each entry it highlights and when it
    // closes, and no entry carries a tip: passed on, it would wipe the view's status text,
    // which nothing writes again until the next frame.
    if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) return true;
    const bool handled = QMainWindow::event(event);
    // Panels shown, hidden, moved or grown: the window's least size follows what they need,
    // and no panel stays cut where Qt kept a place shorter than its panel.
    if (event->type() == QEvent::LayoutRequest) keepPanelsWhole();
    return handled;
}

bool Talvex::eventFilter(QObject* watched, QEvent* event)
{
    const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
    if ((watched == ui.toolBar || watched == ui.centralwidget) && moved) ui.fitCentralWidget(this);
    if (watched == windowHandle() && event->type() == QEvent::Expose) placeWholeOnceFramed();
    return QMainWindow::eventFilter(watched, event);
}

void Talvex::placeWholeOnceFramed()
{
    // A window manager shows the window once it has framed it: the window is placed again,
    // its frame counted, where it was placed and at the size it was given or grew to (what
    // the window manager tells first may be an older size).
    if (!sizeToFitWhenFramed.isValid() || !windowHandle()->isExposed()) return;
    const QSize given = std::exchange(sizeToFitWhenFramed, QSize());
    if (!isFramed() || isMaximized() || isFullScreen()) return;
    keepLeastSizeForPanels();
    placeWhole(placement, given);
}

void Talvex::resizeEvent(QResizeEvent* event)
{
    ui.fitCentralWidget(this);
    // A window the window manager has just maximised has room for what its panels need.
    keepLeastSizeForPanels();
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
