// The settings file: window placement, the files of the last run and the view's
// configuration, read at start-up and written whole at every close.
#include "app/startup.h"
#include "app/talvex.h"

#include "view/dialogs.h"
#include "view/frame_hold.h"
#include "view/gl_widget.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QWindow>

#include <algorithm>

namespace {
// A number of the settings file; one that is not a number gives the default, and none is
// beyond what a window's size and position can hold.
int storedNumber(const QSettings& settings, const QString& key, int byDefault)
{
    bool isNumber = false;
    // Read as text: a number variant wraps what passes the range of an int.
    const qlonglong value = settings.value(key, byDefault).toString().toLongLong(&isNumber);
    return isNumber ? int(std::clamp<qlonglong>(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) : byDefault;
}
}  // namespace

int Talvex::loadSettings(bool askReopen)
{
    statusBar()->showMessage(tr("Load settings"));
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        statusBar()->clearMessage();
        return 1;
    }
    settings.beginGroup("Window");
    {
        // The view paints once, at the size the window settles to, not at each step on the way.
        const FrameHold hold(ui.glWidget);
        if (settings.value("Maximized", true).toBool()) {
            // The size the window keeps where the desktop does not maximize it, and when it is
            // restored: most of the screen, so the view is not squeezed between the panels.
            if (const QScreen* screen = this->screen()) resize(screen->availableGeometry().size() * 3 / 4);
            showMaximized();
        } else if (settings.value("FullScreen", false).toBool()) {
            showFullScreen();
        } else {
            placeWhole(QPoint(storedNumber(settings, "PositionX", 50), storedNumber(settings, "PositionY", 50)),
                       QSize(storedNumber(settings, "Width", 750), storedNumber(settings, "Height", 550)));
        }
    }
    settings.endGroup();

    settings.beginGroup("Stats");
    lastDir = settings.value("LastFolder", QDir::currentPath()).toString();
    curFile = settings.value("LastFile", QString()).toString();
    recentFiles = settings.value("RecentFiles", QString()).toStringList();
    settings.endGroup();
    updateRecentFileActions();

    ui.glWidget->loadSettings(&settings);
    statusBar()->clearMessage();

    if (askReopen && QFile::exists(curFile)) {
        lastDir = QFileInfo(curFile).absolutePath();
        if (dialogs().question(this, tr("Do you want reopen last file?"), curFile)) loadFile(curFile);
        statusBar()->clearMessage();
    }
    return 0;
}

void Talvex::placeAt(const QPoint& framePosition)
{
    placement = framePosition;
    // A shown window that the desktop has not framed yet takes move()'s point for its client
    // area's; its handle asks the desktop to put the frame there.
    if (QWindow* handle = windowHandle())
        handle->setFramePosition(framePosition);
    else
        move(framePosition);
}

void Talvex::placeWhole(const QPoint& framePosition, const QSize& size)
{
    const QSize frame = frameExtent();
    const QScreen* shownOn = screenShowing(QRect(framePosition, size + frame));
    const QRect room = shownOn ? shownOn->availableGeometry() : QRect();
    const QSize fitted = (room.isEmpty() ? size : size.boundedTo(room.size() - frame)).expandedTo(minimumSize());
    const QPoint at = insideOf(room, QRect(framePosition, fitted + frame));
    QWindow* handle = windowHandle();
    if (handle && isFramed()) {
        // Asked of the handle for the client area, whose place the handle knows where the
        // widget may not have heard of it yet.
        placement = at;
        const QMargins margins = handle->frameMargins();
        const QRect client(at + QPoint(margins.left(), margins.top()), fitted);
        if (client != handle->geometry()) handle->setGeometry(client);
        return;
    }
    // Resized first: a resize takes the window's position for the client area's again.
    resize(fitted);
    placeAt(at);
    // The desktop's frame is known once it has framed the window: placed whole again then.
    if (handle) {
        sizeToFitWhenFramed = fitted;
        handle->installEventFilter(this);
    }
}

QSize Talvex::frameExtent() const
{
    // The handle's, which asks the window system where the widget may not have heard yet.
    const QWindow* handle = windowHandle();
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QScreen* Talvex::screenShowing(const QRect& frame) const
{
    QScreen* own = screen();
    if (!own) return nullptr;
    // Screens of one desktop share its coordinates; a window cannot move to another's.
    const QList<QScreen*> screens = own->virtualSiblings();
    QScreen* best = screens.contains(QGuiApplication::primaryScreen()) ? QGuiApplication::primaryScreen() : own;
    qint64 most = 0;
    for (QScreen* candidate : screens) {
        const QRect shown = candidate->geometry() & frame;
        const qint64 area = qint64(shown.width()) * shown.height();
        if (area > most) {
            most = area;
            best = candidate;
        }
    }
    return best;
}

QPoint Talvex::positionToStore(const QPoint& placed, const QPoint& frame, const QPoint& client)
{
    return frame == placed || client == placed ? placed : frame;
}

void Talvex::saveSettings()
{
    statusBar()->showMessage(tr("Saving settings"));
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        statusBar()->clearMessage();
        return;
    }
    // Keys that the program does not write do not survive.
    settings.clear();

    settings.beginGroup("Window");
    settings.setValue("Maximized", isMaximized());
    settings.setValue("FullScreen", isFullScreen());
    const QPoint position =
        isMaximized() || isFullScreen() ? pos() : positionToStore(placement, pos(), geometry().topLeft());
    settings.setValue("PositionX", position.x());
    settings.setValue("PositionY", position.y());
    settings.setValue("Width", width());
    settings.setValue("Height", height());
    settings.endGroup();

    settings.beginGroup("Stats");
    settings.setValue("LastFolder", lastDir);
    settings.setValue("LastFile", curFile);
    settings.setValue("RecentFiles", recentFiles);
    settings.endGroup();

    // Written for the record; nothing reads it back.
    settings.beginGroup("View");
    settings.setValue("Axes", ui.actionShowAxes->isChecked());
    settings.setValue("ViewTransparent", ui.actionViewTransparent->isChecked());
    settings.setValue("ShowIn3D", ui.actionShowIn3D->isChecked());
    settings.endGroup();

    ui.glWidget->saveSettings(&settings);
    settings.sync();
}
