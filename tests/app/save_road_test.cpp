// The Save As road: each entry reaches its writer, the result reads back, failures are
// reported, and the cursor and the status bar are left as they were.
#include "files/model_formats.h"
#include "geometry/mesh_class.h"
#include "session_fixture.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Four triangles around four points.
QByteArray tetrahedronOff()
{
    // The second line counts 4 vertices, 4 faces and 6 edges. Each face line starts with its
    // number of corners, 3, followed by indices from 0.
    return "OFF\n4 4 6\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 3\n";
}

struct Counts {
    int vertices = 0;
    int cells = 0;
};

Counts countsOf(const ModelClass& model)
{
    Counts c;
    for (const MeshClass* mesh : model.meshes) {
        c.vertices += mesh->nVertices;
        // Adds up cells of every kind, so a reader that files the triangles under another kind
        // still gives the same total.
        for (int kind = 0; kind < KIND_COUNT; ++kind) c.cells += mesh->cellCount[kind];
    }
    return c;
}

struct SaveRow {
    const char* slot;
    QStringList extensions;  // of the files written, the first read back
    bool sharedVertices;     // the format keeps vertices shared between cells
};

// Found by googletest through the type's namespace, so a failure names the slot instead of dumping
// the bytes of the row.
void PrintTo(const SaveRow& row, std::ostream* os) { *os << row.slot; }

class SaveAsEntries : public ::testing::TestWithParam<SaveRow> {};
}  // namespace

TEST_P(SaveAsEntries, WriteAFileThatReadsBack)
{
    const SaveRow& row = GetParam();
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("tetra.off", tetrahedronOff())), 0);
    // The name has no extension; the save adds it, and for StarCD it makes two files, out.vrt and
    // out.cel.
    const QString chosen = s.path("out");
    s.dialogs.saveChoices = {chosen};
    // The slot is called by its name, which lets a plain string in the row stand for the menu
    // entry.
    QMetaObject::invokeMethod(&s.window(), row.slot);

    EXPECT_TRUE(Session::cursorIsNormal());
    EXPECT_TRUE(s.status().isEmpty());
    const QString written = chosen + row.extensions.first();
    EXPECT_TRUE(s.dialogs.of("warning").isEmpty());
    for (const QString& extension : row.extensions) EXPECT_TRUE(QFile::exists(chosen + extension)) << extension.toStdString();

    // Read into a model of its own, apart from the window, so nothing already loaded can stand in
    // for the file's content.
    ModelClass back;
    ConfigData config = ConfigData::defaults();
    const int code = back.openModelFile(written, &config);
    if (QString(row.slot) == "saveAsStarCD") {
        // Every StarCD cell line reads as a hexahedron: the triangles' short lines are refused.
        EXPECT_EQ(code, ERR_UNEXPECTED_END);
        QFile cells(chosen + ".cel");
        ASSERT_TRUE(cells.open(QIODevice::ReadOnly));
        // As the file does not read back, its cells are counted by lines: one for each of the four
        // triangles.
        EXPECT_EQ(cells.readAll().count('\n'), 4);
        return;
    }
    ASSERT_EQ(code, 0);
    const Counts got = countsOf(back);
    EXPECT_EQ(got.cells, 4);
    // STL repeats the corners in each triangle, so the vertex count is checked only for formats
    // that keep shared ones.
    if (row.sharedVertices) {
        EXPECT_EQ(got.vertices, 4);
    }

    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString slot = row.slot;
    if (slot == "saveAsBinarySTL") {
        // A binary STL has an 80 byte header and a 4 byte count, then 50 bytes for each triangle:
        // 84 + 200 = 284 here.
        EXPECT_EQ(file.size(), 84 + 50 * 4);
    } else if (slot == "saveAsTextSTL") {
        EXPECT_TRUE(file.readAll().startsWith("solid"));
    }
}

// The slot also becomes the test's name, which works because googletest accepts letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Writers, SaveAsEntries,
    ::testing::Values(SaveRow{"saveAsMESH", {".mesh"}, true}, SaveRow{"saveAsOFF", {".off"}, true},
                      SaveRow{"saveAsVTK", {".vtk"}, true}, SaveRow{"saveAsOBJ", {".obj"}, true},
                      SaveRow{"saveAsPLY", {".ply"}, true}, SaveRow{"saveAsDAT", {".dat"}, true},
                      SaveRow{"saveAsStarCD", {".vrt", ".cel"}, true},
                      SaveRow{"saveAsBinarySTL", {".stl"}, false},
                      SaveRow{"saveAsTextSTL", {".stl"}, false}),
    [](const ::testing::TestParamInfo<SaveRow>& info) { return std::string(info.param.slot); });

TEST(SaveRoad, TheChosenNameKeepsItsFolderAndOwnNameUpToTheLastDot)
{
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("tetra.off", tetrahedronOff())), 0);
    // The dot in the folder's name must not be taken for the start of an extension:
    // "my.models/part" would otherwise be cut to "my". The folder is made beforehand so that the
    // file can be written into it.
    QDir(s.path("")).mkpath("my.models");
    // Only the part after the last dot is replaced: "part.final.stl" becomes "part.final.off". The
    // first case has already written that file, so what the second adds is the check below that no
    // .stl file appeared.
    const std::pair<const char*, const char*> cases[] = {
        {"part.final.off", "part.final.off"},
        {"part.final.stl", "part.final.off"},
        {"part", "part.off"},
        {"my.models/part", "my.models/part.off"},
    };
    for (const auto& [chosen, expected] : cases) {
        s.dialogs.saveChoices = {s.path(chosen)};
        QMetaObject::invokeMethod(&s.window(), "saveAsOFF");
        EXPECT_TRUE(QFile::exists(s.path(expected))) << chosen;
    }
    EXPECT_FALSE(QFile::exists(s.path("part.final.stl")));
    EXPECT_TRUE(s.dialogs.of("warning").isEmpty());
}

TEST(SaveRoad, TheFilterWordChoosesTheWriterInAnyLetterCase)
{
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("tetra.off", tetrahedronOff())), 0);

    EXPECT_EQ(s.view().saveModel("off(*.off)", s.path("lower"), false), 0);
    EXPECT_TRUE(QFile::exists(s.path("lower.off")));
    // The view restores its wait cursor on every return.
    EXPECT_TRUE(Session::cursorIsNormal());

    EXPECT_EQ(formatOfSaveFilter("Pictures(*.png)"), nullptr);
    // A filter that names no format returns 0 like a success, so the caller sees no error; the
    // file listing below shows that nothing was written.
    EXPECT_EQ(s.view().saveModel("Pictures(*.png)", s.path("picture"), false), 0);
    EXPECT_TRUE(Session::cursorIsNormal());
    EXPECT_TRUE(QDir(s.path("")).entryList({"picture*"}).isEmpty());
}

TEST(SaveRoad, AFailedSaveIsReportedAndACancelledOneWritesNothing)
{
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("tetra.off", tetrahedronOff())), 0);
    // The folder "missing" is never made, so the file cannot be opened for writing.
    const QString unwritable = s.path("missing/part.off");
    s.dialogs.saveChoices = {unwritable};
    QMetaObject::invokeMethod(&s.window(), "saveAsOFF");
    const QList<QueuedDialogs::Shown> warnings = s.dialogs.of("warning");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].text, unwritable + ": Error saving file.");
    EXPECT_TRUE(Session::cursorIsNormal());
    EXPECT_TRUE(s.status().isEmpty());

    const QStringList before = QDir(s.path("")).entryList(QDir::Files);
    // The single queued choice was used up by the first save. This second dialog finds none, which
    // counts as cancelled.
    QMetaObject::invokeMethod(&s.window(), "saveAsOFF");
    EXPECT_EQ(QDir(s.path("")).entryList(QDir::Files), before);
    // The record of dialogs keeps growing, so one warning means that the cancelled save added
    // none.
    EXPECT_EQ(s.dialogs.of("warning").size(), 1);
    EXPECT_TRUE(Session::cursorIsNormal());
    EXPECT_TRUE(s.status().isEmpty());
    const QList<QueuedDialogs::Shown> asked = s.dialogs.of("save");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].title, "Save file As...");
    // The record holds the starting folder and the filter, joined by a bar.
    EXPECT_EQ(asked[1].text, s.window().lastDir + "|OFF(*.off)");
}

TEST(SaveRoad, WithTheSceneCurrentTheSceneGoesToTheWriter)
{
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("tetra.off", tetrahedronOff())), 0);
    s.models().setActive(0);
    s.dialogs.saveChoices = {s.path("scene")};
    QMetaObject::invokeMethod(&s.window(), "saveAsOFF");
    QFile file(s.path("scene.off"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The scene has no vertices or cells, so the writer leaves the header and three zero counts,
    // and this is no error.
    EXPECT_EQ(file.readAll(), "OFF\n0 0 0\n");
    EXPECT_TRUE(Session::cursorIsNormal());
    EXPECT_TRUE(s.status().isEmpty());
}

TEST(SaveRoad, EveryFormatsSaveSlotsWriteFilesOfThatFormat)
{
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("tetra.off", tetrahedronOff())), 0);
    // Walks the program's own table of formats, so an entry added there is tested without a change
    // here.
    for (const ModelFormat& format : modelFormats())
        for (const char* slot : format.saveSlots) {
            // A format may use fewer slots than the array has room for; the rest are null.
            if (!slot) continue;
            SCOPED_TRACE(slot);
            // Each slot gets a file name of its own, so a file left by an earlier slot cannot
            // satisfy the check.
            const QString chosen = s.path(QString("by_") + slot);
            s.dialogs.saveChoices = {chosen};
            // invokeMethod returns false when the window has no such slot, which catches a
            // misspelt name in the table.
            ASSERT_TRUE(QMetaObject::invokeMethod(&s.window(), slot));
            EXPECT_TRUE(s.dialogs.of("save").last().text.endsWith(QString("|") + format.saveFilter));
            const QString written = chosen + format.extensions[0];
            EXPECT_TRUE(QFile::exists(written));
            // Compares addresses: the written name must lead back to this very entry of the table,
            // not to another with the same content.
            EXPECT_EQ(formatOfFileName(written), &format);
        }
    EXPECT_TRUE(s.dialogs.of("warning").isEmpty());
}
