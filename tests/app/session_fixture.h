#pragma once
// A run of the program against the real main window: a fresh temporary HOME (so the
// settings file is the session's own), dialogs answered from queues, and small model
// files in a scratch folder.
#include "model/model_class.h"
#include "support/queued_dialogs.h"
#include "view/gl_widget.h"
#include "view/status_message.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QRect>
#include <QSize>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <ostream>

// Readable failures of string, point, size and rectangle comparisons.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QPoint& point, std::ostream* os) { *os << point.x() << ',' << point.y(); }
inline void PrintTo(const QSize& size, std::ostream* os) { *os << size.width() << 'x' << size.height(); }
inline void PrintTo(const QRect& r, std::ostream* os) { *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height(); }

// A square of side 2 in the plane z = 0, turned towards the viewer.
inline QByteArray squareOff()
{
    return "OFF\n4 1 4\n-1 -1 0\n1 -1 0\n1 1 0\n-1 1 0\n4 0 1 2 3\n";
}

class Session {
public:
    // language 1 installs the Russian translation, as a Russian start does.
    explicit Session(int language = 0) : oldHome(qgetenv("HOME"))
    {
        qputenv("HOME", home.path().toLocal8Bit());
        QDir(home.path()).mkpath("files");
        openWindow(language);
    }
    ~Session()
    {
        closeWindow();
        qputenv("HOME", oldHome);
    }

    // A window as main() builds it, before it is shown.
    void openWindow(int language = 0) { fixture = std::make_unique<WindowFixture>(language); }
    // Closing writes the settings file; the window is then destroyed.
    void closeWindow()
    {
        if (!fixture) return;
        window().close();
        fixture.reset();
    }
    void show()
    {
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        view().repaint();
    }

    Talvex& window() { return *fixture->window; }
    Ui_MainWindow& ui() { return fixture->ui(); }
    GLWidget& view() { return *ui().glWidget; }
    ModelListClass& models() { return view().modelList; }
    QString status() { return ui().statusbar->currentMessage(); }
    QString configPath() const { return home.path() + "/.Talvex/config.ini"; }
    QString path(const QString& name) const { return home.path() + "/files/" + name; }

    QString writeFile(const QString& name, const QByteArray& content) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(content);
        return path(name);
    }

    // The file names of the loaded models, in list order.
    QStringList loadedFiles()
    {
        QStringList names;
        for (int i = 1; i < models().count(); ++i) names << models().at(i)->fileName;
        return names;
    }

    static bool cursorIsNormal() { return QGuiApplication::overrideCursor() == nullptr; }

    QueuedDialogs dialogs;

private:
    QByteArray oldHome;
    QTemporaryDir home;
    std::unique_ptr<WindowFixture> fixture;
};

// Waits until the status bar shows text, at most a second longer than the note of a refused
// value stays; the milliseconds that took, or -1 when it never came.
inline qint64 waitForStatus(Session& s, const QString& text)
{
    QElapsedTimer clock;
    clock.start();
    if (!QTest::qWaitFor([&] { return s.status() == text; }, kRefusalShownMs + 1000)) return -1;
    return clock.elapsed();
}

// Where the window's docked panels stand, and its own size.
inline QList<QRect> dockPlaces(Talvex& window)
{
    QList<QRect> places{window.geometry()};
    for (const QDockWidget* dock : window.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        places.append(dock->isVisible() ? dock->geometry() : QRect());
    return places;
}

// Panels shown, hidden or moved are laid out once the window's events are through: until
// three passes of the event loop in a row leave the window and its panels where they stood,
// at most 20 seconds. A pass runs what the one before posted (a layout request, a call
// queued behind Qt's own docking step).
inline void waitForSettledDocks(Talvex& window)
{
    int quiet = 0;
    QList<QRect> before = dockPlaces(window);
    const bool settled = QTest::qWaitFor(
        [&] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            const QList<QRect> now = dockPlaces(window);
            quiet = now == before ? quiet + 1 : 0;
            before = now;
            return quiet >= 3;
        },
        20000);
    EXPECT_TRUE(settled) << "the window still moves its panels after 20 s";
}

// The window has settled and the view has drawn its frame at the size it has.
inline void waitForSettledView(Session& s)
{
    waitForSettledDocks(s.window());
    const bool drawn = QTest::qWaitFor([&] { return s.view().frameShown && s.view().shownSize == s.view().size(); }, 20000);
    EXPECT_TRUE(drawn) << "the view has not drawn its frame after 20 s";
}

// Chooses the entry as a user does: its menu opens, the entry is highlighted (a menu
// tells the window the status tip of each entry it highlights), and Return triggers it.
inline void chooseFromMenu(QMenu* menu, QAction* action)
{
    menu->popup(QPoint(0, 0));
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
}
