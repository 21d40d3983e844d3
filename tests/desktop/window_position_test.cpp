// Where the main window reopens under a window manager, which frames it: a window left where
// it was placed comes back there at every start, one the user moved comes back where the
// user left it, and a stored place or size that the screen cannot show opens wholly on it.
#include "desktop_support.h"
#include "session_fixture.h"
#include "window_layout_support.h"

#include <QScreen>
#include <QSettings>

namespace {
const QPoint kStored(20, 30);
const QSize kStoredSize(750, 550);

// The window group of the settings file; a value may be any text.
struct StoredWindow {
    QVariant x, y, width, height;
};

void storeWindow(const QString& path, const StoredWindow& stored)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup("Window");
    settings.setValue("Maximized", false);
    settings.setValue("FullScreen", false);
    settings.setValue("PositionX", stored.x);
    settings.setValue("PositionY", stored.y);
    settings.setValue("Width", stored.width);
    settings.setValue("Height", stored.height);
    settings.endGroup();
    settings.sync();
}

void storePlacement(const QString& path, const QPoint& at)
{
    storeWindow(path, {at.x(), at.y(), kStoredSize.width(), kStoredSize.height()});
}

QPoint storedPosition(const QString& path)
{
    QSettings settings(path, QSettings::IniFormat);
    return QPoint(settings.value("Window/PositionX").toInt(), settings.value("Window/PositionY").toInt());
}

QSize storedSize(const QString& path)
{
    QSettings settings(path, QSettings::IniFormat);
    return QSize(settings.value("Window/Width").toInt(), settings.value("Window/Height").toInt());
}

std::string placeOf(const QWidget& window)
{
    return QString("frame at %1,%2, client area at %3,%4")
        .arg(window.x())
        .arg(window.y())
        .arg(window.geometry().x())
        .arg(window.geometry().y())
        .toStdString();
}

// Starts the program as main() does, with the files named, and waits until the window
// manager has framed the window and the window stands as `stands` asks, then stands still.
// `atStart` runs right after the start, before the window is framed or after.
void start(Session& s, const QStringList& files, const std::function<bool()>& stands,
           const std::function<void()>& atStart = {})
{
    s.openWindow();
    startWindow(s.window(), QStringList{"talvex"} + files);
    if (atStart) atStart();
    const bool placed = waitForFramedWindow(s.window(), stands);
    waitForSettledDocks(s.window());
    EXPECT_TRUE(placed && stands()) << (isFramed(s.window()) ? "" : "not framed, ") << placeOf(s.window());
}

// A panel of the grid grows at start, as the Color size panel's exact-value row can: the
// panels then need a window taller than the stored one.
void growAPanel(Session& s) { s.window().panel(PanelKind::Intersect)->setMinimumHeight(kStoredSize.height() - 150); }

class WindowPosition : public DesktopTest {};
}  // namespace

TEST_F(WindowPosition, AWindowLeftWhereItWasPlacedReopensThereAtEveryStart)
{
    struct Case {
        const char* what;
        bool grows;
    };
    for (const Case& c : {Case{"a grid", false}, Case{"a grid whose panel grows at start", true}}) {
        SCOPED_TRACE(c.what);
        Session s;
        s.closeWindow();
        storePlacement(s.configPath(), kStored);
        const QStringList files{s.writeFile("grid.vtk", gridVtk())};
        for (int run = 1; run <= 4; ++run) {
            SCOPED_TRACE("start " + std::to_string(run));
            // The first start grows the window, before or after the window manager frames
            // it; once the stored size holds the panels, it no longer grows.
            const bool grows = c.grows && run == 1;
            start(s, files, [&] { return s.window().pos() == kStored; }, [&] {
                if (grows) growAPanel(s);
            });
            if (grows) {
                EXPECT_GT(s.window().height(), kStoredSize.height()) << "the window did not grow";
            }
            s.closeWindow();
            EXPECT_EQ(storedPosition(s.configPath()), kStored);
        }
    }
}

TEST_F(WindowPosition, AWindowTheUserMovedReopensWhereTheUserLeftIt)
{
    Session s;
    s.closeWindow();
    storePlacement(s.configPath(), kStored);
    start(s, {}, [&] { return s.window().pos() == kStored; });

    const QPoint left(300, 150);
    moveFrameAsUser(s.window(), left);
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.window().pos() == left; })) << placeOf(s.window());
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("close " + std::to_string(run));
        s.closeWindow();
        EXPECT_EQ(storedPosition(s.configPath()), left);
        start(s, {}, [&] { return s.window().pos() == left; });
    }
}

TEST_F(WindowPosition, ReloadedSettingsPutTheFrameBackAtTheStoredPosition)
{
    Session s;
    s.closeWindow();
    storePlacement(s.configPath(), kStored);
    start(s, {}, [&] { return s.window().pos() == kStored; });
    moveFrameAsUser(s.window(), QPoint(300, 200));
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.window().pos() == QPoint(300, 200); })) << placeOf(s.window());

    // What the preferences' Reload does.
    s.window().loadSettings(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.window().pos() == kStored; })) << placeOf(s.window());
    s.closeWindow();
    EXPECT_EQ(storedPosition(s.configPath()), kStored);
}

namespace {
// A stored window and where its frame opens on the screen's free area, given the size the
// frame has there.
struct Fit {
    const char* what;
    StoredWindow stored;
    // A grid whose panel grows at start to need more height than the stored 480.
    bool grows;
    // The client area's size, or none where the panels decide it.
    QSize size;
    std::function<QPoint(const QRect& room, const QSize& frame)> at;
};

QPoint atStored(const QRect&, const QSize&) { return kStored; }
QPoint atTopLeft(const QRect& room, const QSize&) { return room.topLeft(); }
QPoint atBottomRight(const QRect& room, const QSize& frame)
{
    return room.bottomRight() + QPoint(1, 1) - QPoint(frame.width(), frame.height());
}

// The room the screen leaves the client area of a window framed as this one.
QSize roomFor(const QWidget& window)
{
    return window.screen()->availableGeometry().size() - (window.frameGeometry().size() - window.size());
}

const Fit kFits[] = {
    {"a size larger than the screen", {20, 30, 3000, 2000}, false, QSize(), atTopLeft},
    {"a size as large as numbers go, and larger", {kStored.x(), kStored.y(), 2147483647, "99999999999"}, false, QSize(),
     atTopLeft},
    {"a position above the screen", {20, -200, 750, 550}, false, kStoredSize,
     [](const QRect& room, const QSize&) { return QPoint(20, room.top()); }},
    {"a position far left of the screen", {-3000, 30, 750, 550}, false, kStoredSize,
     [](const QRect& room, const QSize&) { return QPoint(room.left(), 30); }},
    {"a position beyond any screen", {100000, 100000, 750, 550}, false, kStoredSize, atBottomRight},
    {"a position as far out as numbers go, and farther", {-2147483647 - 1, "-99999999999", 750, 550}, false, kStoredSize,
     atTopLeft},
    {"a negative size", {kStored.x(), kStored.y(), -750, -550}, false, Ui_MainWindow::kLeastWindowSize, atStored},
    {"values that are not numbers", {"left", "1e3", "wide", "12px"}, false, kStoredSize,
     [](const QRect&, const QSize&) { return QPoint(50, 50); }},
    {"a low window that grows at start", {20, 250, 750, 480}, true, QSize(),
     [](const QRect& room, const QSize& frame) { return QPoint(20, room.bottom() + 1 - frame.height()); }},
    {"a window that grows at start with room below", {kStored.x(), kStored.y(), 750, 480}, true, QSize(), atStored},
};

// The settings that are no part of the window's place, which a fit leaves as they were.
void storeOthers(const QString& path, const QString& folder)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue("Config/pointThickness", 7);
    settings.setValue("Stats/LastFolder", folder);
    settings.sync();
}

void expectOthersKept(const QString& path, const QString& folder)
{
    QSettings settings(path, QSettings::IniFormat);
    EXPECT_EQ(settings.value("Config/pointThickness").toInt(), 7);
    EXPECT_EQ(settings.value("Stats/LastFolder").toString(), folder);
}

// The frame stands wholly on the screen's free area, where the case puts it.
bool standsAsFitted(const Talvex& w, const Fit& fit)
{
    const QRect room = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    return room.contains(frame) && frame.topLeft() == fit.at(room, frame.size()) &&
           (fit.grows ? w.height() > fit.stored.height.toInt() : w.size() == (fit.size.isEmpty() ? roomFor(w) : fit.size));
}

std::string frameOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect room = window.screen()->availableGeometry();
    return QString("the frame stands at %1,%2 %3x%4 on a free area of %5x%6")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(room.width())
        .arg(room.height())
        .toStdString();
}
}  // namespace

// A stored geometry that its screen cannot show whole, or that reads as no geometry: at
// start, the window opens whole on the screen, as near to the stored place as it can, and
// the settings file keeps the fitted geometry, where the next start opens it again.
TEST_F(WindowPosition, AStoredGeometryOpensWhollyOnTheScreen)
{
    for (int language : {0, 1})
        for (const Fit& fit : kFits) {
            SCOPED_TRACE(QString("language %1, %2").arg(language).arg(fit.what).toStdString());
            Session s(language);
            s.closeWindow();
            storeWindow(s.configPath(), fit.stored);
            storeOthers(s.configPath(), s.path(""));
            const QStringList files = fit.grows ? QStringList{s.writeFile("grid.vtk", gridVtk())} : QStringList();
            s.openWindow(language);
            startWindow(s.window(), QStringList{"talvex"} + files);
            if (fit.grows) growAPanel(s);
            const bool placed = waitForFramedWindow(s.window(), [&] { return standsAsFitted(s.window(), fit); });
            waitForSettledDocks(s.window());
            const bool fitted = placed && standsAsFitted(s.window(), fit);
            EXPECT_TRUE(fitted) << frameOf(s.window());
            if (!fitted) continue;

            const QRect frame = s.window().frameGeometry();
            const QSize size = s.window().size();
            s.closeWindow();
            EXPECT_EQ(storedPosition(s.configPath()), frame.topLeft());
            EXPECT_EQ(storedSize(s.configPath()), size);
            expectOthersKept(s.configPath(), s.path(""));

            s.openWindow(language);
            start(s, files, [&] { return s.window().frameGeometry() == frame; });
            s.closeWindow();
        }
}

// The preferences' Reload fits the stored geometry to the screen as a start does.
TEST_F(WindowPosition, ReloadedSettingsOpenTheWindowWhollyOnTheScreen)
{
    for (const Fit& fit : kFits) {
        if (fit.grows) continue;
        SCOPED_TRACE(fit.what);
        Session s;
        s.closeWindow();
        storePlacement(s.configPath(), kStored);
        start(s, {}, [&] { return s.window().pos() == kStored; });
        storeWindow(s.configPath(), fit.stored);
        s.window().loadSettings(false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return standsAsFitted(s.window(), fit); })) << frameOf(s.window());
        const QRect fitted = s.window().frameGeometry();
        s.closeWindow();
        EXPECT_EQ(storedPosition(s.configPath()), fitted.topLeft());
    }
}
