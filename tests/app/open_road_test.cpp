// The road of opening files: the Open dialog, the command line, recent files, failures
// and their messages, and scene scripts.
#include "app/startup.h"
#include "session_fixture.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {
// When the menu has several separators, "visible" ends up with the state of the last one, and with
// none it keeps the caller's value. Callers therefore check that the count is 1 before they rely
// on it.
int separatorsIn(const QMenu* menu, bool* visible = nullptr)
{
    int count = 0;
    for (const QAction* action : menu->actions())
        if (action->isSeparator()) {
            ++count;
            if (visible) *visible = action->isVisible();
        }
    return count;
}

// The path is read from each action's data and not from its text, and hidden actions are skipped,
// so the result is what the user sees, in menu order.
QStringList shownRecentEntries(Ui_MainWindow& ui)
{
    QStringList shown;
    for (const QAction* action : ui.recentFileActs)
        if (action->isVisible()) shown << action->data().toString();
    return shown;
}
}  // namespace

TEST(OpenRoad, FilesChosenTogetherLoadInTheDialogsOrderAndHeadTheRecentList)
{
    Session s;
    s.show();
    const QString a = s.writeFile("a.off", squareOff());
    const QString b = s.writeFile("b.off", squareOff());
    const QString c = s.writeFile("c.off", squareOff());
    // Each inner list answers one dialog. Here a single dialog returns three files.
    s.dialogs.openChoices = {{a, b, c}};
    // The slot is called by name through the meta-object. Window and test share a thread, so the
    // call is direct and the loads are finished when it returns.
    QMetaObject::invokeMethod(&s.window(), "openFile");

    EXPECT_EQ(s.loadedFiles(), QStringList({a, b, c}));
    EXPECT_EQ(s.models().activeIndex(), 3);
    EXPECT_EQ(s.window().curFile, c);
    // Each loaded file goes to the head of the list, so loading a, b, c leaves c, b, a.
    EXPECT_EQ(s.window().recentFiles, QStringList({c, b, a}));
    EXPECT_EQ(shownRecentEntries(s.ui()), QStringList({c, b, a}));
    EXPECT_EQ(s.window().lastDir, QFileInfo(c).absolutePath());
    EXPECT_TRUE(s.ui().menuRecentFiles->isEnabled());
    // The flag starts with the opposite of the expected value, so the check below passes only if
    // separatorsIn found a separator and wrote its state.
    bool separatorShown = false;
    EXPECT_EQ(separatorsIn(s.ui().menuRecentFiles, &separatorShown), 1);
    EXPECT_TRUE(separatorShown);
    EXPECT_TRUE(s.dialogs.of("message").isEmpty());
    EXPECT_TRUE(s.status().isEmpty());
    EXPECT_TRUE(Session::cursorIsNormal());
    const QList<QueuedDialogs::Shown> asked = s.dialogs.of("open");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, "Open File");
    // The dialog starts in the folder of before the choice.
    EXPECT_EQ(asked[0].text,
        QDir::currentPath() + "|All models(*.off *.mesh *.dat *.tec *.vtk *.ply *.obj *.stl *.vrt *.cel *surf *hx);;OFF(*.off);;"
        "Tecplot file(*.dat *.tec);;VTK(*.vtk);;MESH(*.mesh);;PLY(*.ply);;Wavefront OBJ(*.obj);;STL(*.stl);;"
        "StarCD(*.vrt *.cel);;Amira(*.surf *.hx);;All(*)");
}

TEST(OpenRoad, AFailedFileIsReportedAndStillHeadsTheRecentList)
{
    Session s;
    s.show();
    const QString good = s.writeFile("good.off", squareOff());
    // The header announces 4 points and 1 face, but a single point follows, so the reader runs out
    // of data in the middle of the points.
    const QString broken = s.writeFile("broken.off", "OFF\n4 1 4\n0 0 0\n");
    const QString wrongType = s.writeFile("notes.txt", "text");
    // Three dialogs with one file each, unlike one dialog with three files: openFile runs once for
    // each, and a failure must not keep the next one from working.
    s.dialogs.openChoices = {{good}, {broken}, {wrongType}};
    for (int i = 0; i < 3; ++i) QMetaObject::invokeMethod(&s.window(), "openFile");

    EXPECT_EQ(s.loadedFiles(), QStringList({good}));
    // A failed file still becomes the current one, so after the third dialog curFile names the
    // file that was refused for its type.
    EXPECT_EQ(s.window().curFile, wrongType);
    EXPECT_EQ(s.window().recentFiles, QStringList({wrongType, broken, good}));
    const QList<QueuedDialogs::Shown> boxes = s.dialogs.of("message");
    ASSERT_EQ(boxes.size(), 2);
    // Only the start of this message is fixed, leaving open which of the error codes a truncated
    // file yields. The wrong type below is checked to the letter.
    EXPECT_TRUE(boxes[0].text.startsWith(broken + ": Error")) << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[1].text, wrongType + ": Error filetype.");
    EXPECT_TRUE(boxes[1].title.isEmpty());
    EXPECT_EQ(s.window().windowTitle(), "Talvex v1.1.256");
    EXPECT_TRUE(Session::cursorIsNormal());
    EXPECT_TRUE(s.status().isEmpty());
}

TEST(OpenRoad, EveryLoadCodeHasItsMessage)
{
    // The codes 1 to 9 each have a text. 12 represents a code without one: the result is then just
    // the path, a colon and a space.
    const std::pair<int, const char*> cases[] = {
        {1, "Unknown error open file."},
        {2, "Error opening file."},
        {3, "Error filetype."},
        {4, "Error: there is no memory."},
        {5, "Error: there are less than two points in the face."},
        {6, "Error: the file is unexpectedly ended."},
        {7, "Error: there is no points in file."},
        {8, "Error: cannot read this type of primitives."},
        {9, "Error: trying to save more than one block in OFF/MESH."},
        {12, ""},
    };
    // The path contains markup characters, which must appear in the message unchanged.
    for (const auto& [code, message] : cases)
        EXPECT_EQ(Talvex::loadFailureText("/m/<b>x.off", code), QString("/m/<b>x.off: ") + message) << code;
}

TEST(OpenRoad, ACancelledDialogLoadsNothing)
{
    Session s;
    s.show();
    // No choice has been queued, so the dialog returns as cancelled.
    QMetaObject::invokeMethod(&s.window(), "openFile");
    EXPECT_EQ(s.models().count(), 1);
    EXPECT_TRUE(s.status().isEmpty());
    EXPECT_TRUE(s.window().recentFiles.isEmpty());
    EXPECT_FALSE(s.ui().menuRecentFiles->isEnabled());
}

TEST(OpenRoad, CommandLineFilesOpenLastFirstAndPushThePreviousCurrentFile)
{
    Session s;
    const QString a = s.writeFile("a.off", squareOff());
    const QString b = s.writeFile("b.off", squareOff());
    const QString c = s.writeFile("c.off", squareOff());
    // The first argument is the program's name and is not opened. The files load from the back, c,
    // b, a, so the first one named ends up current.
    startWindow(s.window(), {"talvex", a, b, c});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.window()));
    EXPECT_EQ(s.loadedFiles(), QStringList({c, b, a}));
    EXPECT_EQ(s.models().active()->fileName, a);
    EXPECT_EQ(s.window().curFile, a);
    // Each load pushes the file that was current before it.
    EXPECT_EQ(s.window().recentFiles, QStringList({b, c}));
    EXPECT_TRUE(s.dialogs.of("question").isEmpty());
}

TEST(RecentFiles, TheMenuShowsTenKeepsTheRestAndDropsWhatIsGone)
{
    Session s;
    s.show();
    QStringList files;
    // Twelve files are two more than the menu has room for: the list has to keep all of them while
    // the actions show the first ten.
    for (int i = 0; i < 12; ++i) files << s.writeFile(QString("m%1.off").arg(i), squareOff());
    s.window().recentFiles = files;
    s.window().updateRecentFileActions();
    EXPECT_EQ(shownRecentEntries(s.ui()), files.mid(0, 10));
    EXPECT_EQ(s.ui().recentFileActs[0]->text(), files[0]);
    EXPECT_EQ(separatorsIn(s.ui().menuRecentFiles), 1);

    // The file is removed from disk only, and the update has to notice. Without m3, eleven entries
    // remain and the menu moves up to show m0 to m2 and m4 to m10.
    QFile::remove(files[3]);
    s.window().updateRecentFileActions();
    files.removeAt(3);
    EXPECT_EQ(s.window().recentFiles, files);
    EXPECT_EQ(shownRecentEntries(s.ui()), files.mid(0, 10));

    // The window has to be closed before the settings are read, because the list is expected in
    // the file only after that. All eleven remaining entries are stored, not just the ten shown.
    s.closeWindow();
    QSettings settings(s.configPath(), QSettings::IniFormat);
    EXPECT_EQ(settings.value("Stats/RecentFiles").toStringList(), files);
}

TEST(RecentFiles, AnEntryReopensItsFileAtTheHead)
{
    Session s;
    s.show();
    const QString a = s.writeFile("a.off", squareOff());
    const QString b = s.writeFile("b.off", squareOff());
    s.dialogs.openChoices = {{a, b}};
    QMetaObject::invokeMethod(&s.window(), "openFile");
    // Opening a and then b leaves the list as b, a, so the second action belongs to a.
    ASSERT_EQ(s.ui().recentFileActs[1]->data().toString(), a);
    s.ui().recentFileActs[1]->trigger();
    EXPECT_EQ(s.loadedFiles(), QStringList({a, b, a}));
    EXPECT_EQ(s.window().curFile, a);
    // The file is loaded a second time, but its entry only moves to the head: b, a becomes a, b
    // without a duplicate.
    EXPECT_EQ(s.window().recentFiles, QStringList({a, b}));
    EXPECT_TRUE(s.status().isEmpty());
}

TEST(RecentFiles, ClearListEmptiesAndDisablesTheMenu)
{
    Session s;
    s.show();
    s.dialogs.openChoices = {{s.writeFile("a.off", squareOff())}};
    QMetaObject::invokeMethod(&s.window(), "openFile");
    // The menu must be enabled first, or the check after clearing would pass without showing
    // anything.
    ASSERT_TRUE(s.ui().menuRecentFiles->isEnabled());
    s.ui().actionClearRecentFiles->trigger();
    EXPECT_TRUE(s.window().recentFiles.isEmpty());
    EXPECT_FALSE(s.ui().menuRecentFiles->isEnabled());
    EXPECT_TRUE(shownRecentEntries(s.ui()).isEmpty());
    bool separatorShown = true;
    EXPECT_EQ(separatorsIn(s.ui().menuRecentFiles, &separatorShown), 1);
    EXPECT_FALSE(separatorShown);
}

TEST(OpenRoad, OnlyTheFirstChosenFileDecidesOnTheScriptRoad)
{
    // Whatever the script reader makes of it, the other chosen files are not opened.
    Session s;
    s.show();
    // The extension is in capitals, so the script has to be recognised whatever the case of its
    // name. Being first in the choice, it decides the road for the model chosen with it.
    const QString script = s.writeFile("scene.HX", "");
    const QString model = s.writeFile("a.off", squareOff());
    s.dialogs.openChoices = {{script, model}};
    const QString folderBefore = s.window().lastDir;
    QMetaObject::invokeMethod(&s.window(), "openFile");
    EXPECT_TRUE(s.loadedFiles().isEmpty());
    EXPECT_EQ(s.window().curFile, script);
    // Unlike an ordinary open, the script road leaves the remembered folder alone while still
    // setting the current file.
    EXPECT_EQ(s.window().lastDir, folderBefore);
    EXPECT_TRUE(Session::cursorIsNormal());
}

TEST(OpenRoad, RefreshLoadsTheCurrentFileAgain)
{
    Session s;
    s.show();
    // With no file opened yet there is nothing to reload, and only the scene remains.
    QMetaObject::invokeMethod(&s.window(), "refreshFile");
    EXPECT_EQ(s.models().count(), 1);
    const QString a = s.writeFile("a.off", squareOff());
    s.dialogs.openChoices = {{a}};
    QMetaObject::invokeMethod(&s.window(), "openFile");
    QMetaObject::invokeMethod(&s.window(), "refreshFile");
    EXPECT_EQ(s.loadedFiles().last(), a);
    EXPECT_EQ(s.window().curFile, a);
    EXPECT_TRUE(s.status().isEmpty());
}
