// Where the main window reopens under a window manager, which frames it: a window left where
// it was placed comes back there at every start, one the user moved comes back where the
// user left it.
#include "desktop_support.h"
#include "session_fixture.h"
#include "window_layout_support.h"

#include <QSettings>

namespace {
const QPoint kStored(20, 30);
const QSize kStoredSize(750, 550);

void storePlacement(const QString& path, const QPoint& at)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup("Window");
    settings.setValue("Maximized", false);
    settings.setValue("FullScreen", false);
    settings.setValue("PositionX", at.x());
    settings.setValue("PositionY", at.y());
    settings.setValue("Width", kStoredSize.width());
    settings.setValue("Height", kStoredSize.height());
    settings.endGroup();
    settings.sync();
}

QPoint storedPosition(const QString& path)
{
    QSettings settings(path, QSettings::IniFormat);
    return QPoint(settings.value("Window/PositionX").toInt(), settings.value("Window/PositionY").toInt());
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
            // A window that grows before the window manager has framed it keeps its client
            // area where its frame was asked for; once the stored size holds the panels, it
            // no longer grows.
            const bool grows = c.grows && run == 1;
            const auto growPanel = [&] {
                if (grows) s.window().panel(PanelKind::Intersect)->setMinimumHeight(kStoredSize.height() - 150);
            };
            start(
                s, files,
                [&] { return s.window().pos() == kStored || (grows && s.window().geometry().topLeft() == kStored); },
                growPanel);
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

    const QPoint left(300, 200);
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
