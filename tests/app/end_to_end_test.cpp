// The program's main road as a user meets it: start with a file, see it, close, start
// again and take the offer to reopen it; scene scripts.
#include "app/startup.h"
#include "session_fixture.h"

#include <QSettings>

TEST(EndToEnd, AFileOnTheCommandLineIsShownAndOfferedAgainAtTheNextStart)
{
    Session s;
    const QString square =
        s.writeFile("square.off", "OFF\n4 1 4\n-1 -1 0\n1.23456789 -1 0\n1.23456789 1 0\n-1 1 0\n4 0 1 2 3\n");
    startWindow(s.window(), {"talvex", square});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.window()));
    ASSERT_EQ(s.models().count(), 2);
    EXPECT_EQ(s.models().activeIndex(), 1);
    EXPECT_TRUE(s.dialogs.shown.isEmpty());
    const QImage frame = s.view().grabFramebuffer();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.pixel(2, 2) & 0xFFFFFF, 0x535870u);
    // The front colour #0000DD, lit by the front light.
    const QRgb centre = frame.pixel(frame.width() / 2, frame.height() / 2);
    EXPECT_LT(qRed(centre), 40);
    EXPECT_LT(qGreen(centre), 40);
    EXPECT_GT(qBlue(centre), 120);
    EXPECT_EQ(s.status(), "X in [-1;1.23457]; Y in [-1;1]; Z in [0;0]");
    s.closeWindow();
    EXPECT_EQ(QSettings(s.configPath(), QSettings::IniFormat).value("Stats/LastFile").toString(), square);

    s.openWindow();
    s.dialogs.answers = {true};
    startWindow(s.window(), {"talvex"});
    const QList<QueuedDialogs::Shown> asked = s.dialogs.of("question");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text, square);
    EXPECT_EQ(s.loadedFiles(), QStringList({square}));
    EXPECT_EQ(s.window().recentFiles, QStringList({square}));
}

TEST(EndToEnd, TheShippedSampleLoads)
{
    Session s;
    s.show();
    EXPECT_EQ(s.view().loadModel(TALVEX_EXAMPLES_DIR "/torus.off"), 0);
    EXPECT_EQ(s.models().count(), 2);
}

namespace {
QByteArray scriptLoading(const QStringList& names)
{
    QByteArray script = "# Amira Script\n";
    for (const QString& name : names) script += "[ load ${SCRIPTDIR}/" + name.toUtf8() + " ] setLabel " + name.toUtf8() + "\n";
    return script;
}
}  // namespace

TEST(ScriptRoad, EntriesOpenFromTheScriptsFolderAndANestedScriptIsNotFollowed)
{
    Session s;
    s.show();
    // Neither entry exists: each failure names the path that was tried.
    const QString script = s.writeFile("scene.HX", scriptLoading({"a.surf", "b.surf", "inner.surf.hx"}));
    s.dialogs.openChoices = {{script}};
    QMetaObject::invokeMethod(&s.window(), "openFile");
    QStringList boxes;
    for (const QueuedDialogs::Shown& box : s.dialogs.of("message")) boxes << box.text;
    EXPECT_EQ(boxes, QStringList({s.path("a.surf") + ": Error opening file.", s.path("b.surf") + ": Error opening file."}));
    EXPECT_EQ(s.window().curFile, script);
    EXPECT_TRUE(Session::cursorIsNormal());
    EXPECT_TRUE(s.status().isEmpty());
}

TEST(ScriptRoad, AScriptThatCannotBeOpenedSaysSo)
{
    Session s;
    s.show();
    const QString missing = s.path("missing.hx");
    EXPECT_FALSE(s.window().loadFile(missing));
    const QList<QueuedDialogs::Shown> boxes = s.dialogs.of("message");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, missing + ": Error opening file.");
    EXPECT_EQ(s.models().count(), 1);
}

TEST(ScriptRoad, OnlyANameEndingInHxIsAScript)
{
    Session s;
    s.show();
    const std::pair<const char*, bool> cases[] = {{"a.HX", true}, {"a.hx", true}, {"a.hx.off", false}, {"a.hxx", false}};
    for (const auto& [name, script] : cases) {
        // None of them exists. The script road makes the script the current file; a
        // failed model file leaves the current file as it was.
        const bool loaded = s.window().loadFile(s.path(name));
        EXPECT_FALSE(loaded) << name;
        EXPECT_EQ(s.window().curFile == s.path(name), script) << name;
    }
}
