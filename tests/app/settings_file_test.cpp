// The settings file: written whole at close, read at start-up, and what happens when it
// is missing or cannot be used.
#include "session_fixture.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QSettings>

namespace {
void writeSettings(const QString& path, const std::vector<std::pair<QString, QVariant>>& values)
{
    QSettings settings(path, QSettings::IniFormat);
    for (const auto& [key, value] : values) settings.setValue(key, value);
    // Puts the values on disk before the window reads or rewrites the file.
    settings.sync();
}
}  // namespace

TEST(SettingsFile, CloseWritesExactlyTheKeysThatAreRead)
{
    Session s;
    s.show();
    // Two keys the program does not know, one inside a known group and one outside, both of which
    // the closing must remove.
    writeSettings(s.configPath(), {{"Config/handMade", 5}, {"Other/key", "x"}});
    s.closeWindow();

    QSettings settings(s.configPath(), QSettings::IniFormat);
    // The number of keys in each group, 51 in all. Adding or dropping a stored setting means
    // changing its number here.
    const std::pair<const char*, int> groups[] = {{"Window", 6}, {"Stats", 3}, {"View", 3}, {"Config", 27}, {"Colors", 12}};
    int total = 0;
    for (const auto& [group, keys] : groups) {
        settings.beginGroup(group);
        EXPECT_EQ(settings.childKeys().size(), keys) << group;
        settings.endGroup();
        total += keys;
    }
    // The loop looks only into the known groups; the total over the whole file is what catches a
    // leftover such as Other/key.
    EXPECT_EQ(settings.allKeys().size(), total);
    EXPECT_FALSE(settings.contains("Config/handMade"));
    EXPECT_EQ(settings.value("Config/pointThickness").toInt(), 4);
    EXPECT_EQ(settings.value("Colors/background").toString(), "#535870");
    EXPECT_FALSE(settings.value("View/Axes").toBool());
}

TEST(SettingsFile, ValuesComeBackFieldByFieldInTheNextRun)
{
    Session s;
    s.show();
    // Both files really exist, since loading drops recent entries whose file is gone.
    const QString last = s.writeFile("last.off", squareOff());
    const QString older = s.writeFile("older.off", squareOff());
    Talvex& w = s.window();
    w.curFile = last;
    w.lastDir = s.path("");
    w.recentFiles = {older, last};
    ConfigData& c = s.view().config;
    c.pointThickness = 7;
    c.join = 2;
    c.language = 0;
    c.selAllPoints = false;
    c.grayScaleTexture = true;
    c.tmatrix = true;
    c.isoline_V = 0.35f;
    c.colors.background = "#102030";
    c.colors.isolines = "#ABCDEF";
    // A copy, because c refers into the view, which closeWindow() destroys together with the
    // window.
    const ConfigData written = c;
    s.closeWindow();

    // The session keeps its HOME, so the second window finds the file that the first one wrote.
    s.openWindow();
    s.show();
    EXPECT_EQ(s.window().loadSettings(false), 0);
    EXPECT_EQ(s.window().curFile, last);
    EXPECT_EQ(s.window().lastDir, s.path(""));
    EXPECT_EQ(s.window().recentFiles, QStringList({older, last}));
    const ConfigData& r = s.view().config;
    EXPECT_EQ(r.pointThickness, 7);
    EXPECT_EQ(r.join, 2);
    EXPECT_EQ(r.language, 0);
    EXPECT_FALSE(r.selAllPoints);
    EXPECT_TRUE(r.grayScaleTexture);
    EXPECT_TRUE(r.tmatrix);
    EXPECT_FLOAT_EQ(r.isoline_V, 0.35f);
    EXPECT_EQ(r.colors.background, "#102030");
    EXPECT_EQ(r.colors.isolines, "#ABCDEF");
    // Fields the test left alone must come back too, as they were at closing.
    EXPECT_EQ(r.lineThickness, written.lineThickness);
    EXPECT_EQ(r.selVisiblePrims, written.selVisiblePrims);
    // The colour has to reach the view as well as the record: red 0x10 is 16, and 16 / 255 is
    // about 0.063.
    EXPECT_FLOAT_EQ(s.view().background[0], 0x10 / 255.0f);
    EXPECT_TRUE(s.dialogs.of("question").isEmpty());
}

TEST(SettingsFile, WithoutAFileTheDefaultsHoldAndTheWindowIsMaximised)
{
    Session s;
    s.show();
    // A value unlike the default, so that the 4 below shows the load put the defaults back.
    s.view().config.pointThickness = 99;
    EXPECT_EQ(s.window().loadSettings(true), 0);
    EXPECT_TRUE(s.window().isMaximized());
    // Where the desktop does not maximize it (or once it is restored) the window still
    // takes most of the screen.
    const QSize screen = s.window().screen()->availableGeometry().size();
    // While the window is maximized its own size is the screen's, so the size it would be restored
    // to is measured, if Qt knows one.
    const QSize normal = s.window().normalGeometry().isValid() ? s.window().normalGeometry().size() : s.window().size();
    EXPECT_GE(normal.width(), screen.width() * 2 / 3);
    EXPECT_GE(normal.height(), screen.height() * 2 / 3);
    EXPECT_EQ(s.view().config.pointThickness, 4);
    EXPECT_TRUE(s.view().config.selVisiblePrims);
    // With no stored folder, the folder the program runs in is taken.
    EXPECT_EQ(s.window().lastDir, QDir::currentPath());
    EXPECT_TRUE(s.window().curFile.isEmpty());
    EXPECT_TRUE(s.window().recentFiles.isEmpty());
    EXPECT_FALSE(s.ui().menuRecentFiles->isEnabled());
    EXPECT_TRUE(s.dialogs.shown.isEmpty());
    EXPECT_TRUE(s.status().isEmpty());
}

TEST(SettingsFile, TheWindowGroupPlacesTheWindow)
{
    struct Case {
        bool maximized, fullScreen;
        bool expectMaximized, expectFullScreen;
    };
    // The stored position and size are checked only in the third case, where neither state covers
    // them.
    for (const Case& c : {Case{true, false, true, false}, Case{false, true, false, true}, Case{false, false, false, false}}) {
        SCOPED_TRACE(QString("maximized %1 full screen %2").arg(c.maximized).arg(c.fullScreen).toStdString());
        Session s;
        s.show();
        writeSettings(s.configPath(), {{"Window/Maximized", c.maximized},
                                       {"Window/FullScreen", c.fullScreen},
                                       {"Window/PositionX", 300},
                                       {"Window/PositionY", 200},
                                       {"Window/Width", 700},
                                       {"Window/Height", 520}});
        s.window().loadSettings(true);
        EXPECT_EQ(s.window().isMaximized(), c.expectMaximized);
        EXPECT_EQ(s.window().isFullScreen(), c.expectFullScreen);
        if (!c.maximized && !c.fullScreen) {
            // The window system moves the window in its own time, so the position is waited for
            // rather than read at once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return s.window().pos() == QPoint(300, 200); }));
            EXPECT_EQ(s.window().size(), QSize(700, 520));
        }
    }
}

TEST(SettingsFile, TheStoredPositionIsThePlacementWhileTheWindowStandsOnIt)
{
    // Frame margins of a desktop's title bar and border.
    const QPoint margins(1, 20);
    const QPoint placed(20, 30);
    struct Case {
        const char* what;
        QPoint frame, client, stored;
    };
    // The placement is stored when either the frame or the client area stands on it, otherwise the
    // frame's position. In the third case the frame is at (19,10) and the client area at (20,30),
    // so (20,30) is stored. Storing the frame there would shift the window by the margins with
    // each run.
    const Case cases[] = {
        {"no frame", placed, placed, placed},
        {"the desktop put the frame at the placement", placed, placed + margins, placed},
        {"the desktop took the placement for the client area's", placed - margins, placed, placed},
        {"moved by the user", QPoint(300, 200), QPoint(300, 200) + margins, QPoint(300, 200)},
        {"placed elsewhere by the desktop", QPoint(0, 0), margins, QPoint(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Talvex::positionToStore(placed, c.frame, c.client), c.stored);
    }
}

TEST(SettingsFile, AnUnusableFileChangesNothingAndIsNotWritten)
{
    Session s;
    s.show();
    // A folder in the place of the file: it exists, but cannot be read or written as a settings
    // file.
    ASSERT_TRUE(QDir().mkpath(s.configPath()));
    s.window().lastDir = "/before";
    s.view().config.pointThickness = 99;
    // The code 1 tells the caller that nothing was loaded; a missing file, by contrast, gives 0
    // and the defaults.
    EXPECT_EQ(s.window().loadSettings(true), 1);
    EXPECT_EQ(s.window().lastDir, "/before");
    EXPECT_EQ(s.view().config.pointThickness, 99);
    EXPECT_FALSE(s.window().isMaximized());
    EXPECT_TRUE(s.status().isEmpty());
    s.closeWindow();
    EXPECT_TRUE(QFileInfo(s.configPath()).isDir());
    // An empty folder shows that closing left nothing inside it either.
    EXPECT_TRUE(QDir(s.configPath()).isEmpty());
}

TEST(SettingsFile, UnreadableValuesAndTheViewGroupChangeNothingOfTheirOwn)
{
    Session s;
    s.show();
    writeSettings(s.configPath(), {{"Window/Maximized", false},
                                   {"Config/pointThickness", "thick"},
                                   {"Stats/RecentFiles", QStringList({"", s.path("gone.off")})},
                                   {"View/Axes", true},
                                   {"View/ViewTransparent", true},
                                   {"View/ShowIn3D", true}});
    s.window().loadSettings(false);
    // Text that is no number reads as 0, not as the default 4 that holds without a file.
    EXPECT_EQ(s.view().config.pointThickness, 0);
    // Both entries are dropped, the empty name and the file that does not exist, and an empty list
    // disables its menu.
    EXPECT_TRUE(s.window().recentFiles.isEmpty());
    EXPECT_FALSE(s.ui().menuRecentFiles->isEnabled());
    // The three switches are stored as true, yet loading leaves their actions unchecked.
    EXPECT_FALSE(s.ui().actionShowAxes->isChecked());
    EXPECT_FALSE(s.ui().actionViewTransparent->isChecked());
    EXPECT_FALSE(s.ui().actionShowIn3D->isChecked());
}

TEST(SettingsFile, AnIsolineValueThatIsNotAFiniteNumberReadsAsZero)
{
    Session s;
    // 1e39 is finite as a double but beyond the largest float, about 3.4e38, so it counts as
    // infinite in this float field.
    for (const char* text : {"nan", "inf", "-inf", "1e39", "abc"}) {
        SCOPED_TRACE(text);
        writeSettings(s.configPath(), {{"Config/isoline_V", text}});
        s.window().loadSettings(false);
        EXPECT_EQ(s.view().config.isoline_V, 0.0f);
    }
    // A usable value afterwards shows that the zeros came from the texts. 0.25 is exact in binary,
    // so plain equality holds.
    writeSettings(s.configPath(), {{"Config/isoline_V", "0.25"}});
    s.window().loadSettings(false);
    EXPECT_EQ(s.view().config.isoline_V, 0.25f);
}

TEST(SettingsFile, TheLastFileIsOfferedOnlyWhenAsked)
{
    struct Case {
        bool ask;
        bool answerYes;
        int questions;
        int models;
    };
    // The number of models includes the scene: 2 means the last file was opened, 1 that it was
    // not. In the third case a yes is queued but no question is put, so nothing uses it.
    for (const Case& c : {Case{true, true, 1, 2}, Case{true, false, 1, 1}, Case{false, true, 0, 1}}) {
        SCOPED_TRACE(QString("ask %1 yes %2").arg(c.ask).arg(c.answerYes).toStdString());
        Session s;
        s.show();
        const QString last = s.writeFile("last.off", squareOff());
        // The stored folder differs from the file's own, so the check below can tell which of the
        // two won.
        writeSettings(s.configPath(), {{"Stats/LastFile", last}, {"Stats/LastFolder", "/elsewhere"}});
        s.dialogs.answers = {c.answerYes};
        s.window().loadSettings(c.ask);
        const QList<QueuedDialogs::Shown> asked = s.dialogs.of("question");
        ASSERT_EQ(asked.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(asked[0].title, "Do you want reopen last file?");
            EXPECT_EQ(asked[0].text, last);
        }
        // Asking moves the last folder, whatever the answer.
        EXPECT_EQ(s.window().lastDir, c.ask ? QFileInfo(last).absolutePath() : QString("/elsewhere"));
        EXPECT_EQ(s.models().count(), c.models);
        EXPECT_TRUE(s.status().isEmpty());
        EXPECT_TRUE(Session::cursorIsNormal());
    }
}
