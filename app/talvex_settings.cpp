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
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QWindow>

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
            // Resized first: a resize takes the window's position for the client area's again.
            resize(settings.value("Width", 750).toInt(), settings.value("Height", 550).toInt());
            placeAt(QPoint(settings.value("PositionX", 50).toInt(), settings.value("PositionY", 50).toInt()));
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
