#include "file_test_support.h"
#include "files/line_reader.h"
#include "geometry/config_data.h"
#include "geometry/transform_matrix.h"

#include <QBuffer>

#include <string>

namespace {

using OpenRoad = FileTest;

QByteArray cubeBytes()
{
    QFile file(TALVEX_EXAMPLES_DIR "/cube.off");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
const QByteArray kCube = cubeBytes();

TEST_F(OpenRoad, NamesReachTheReaderOfTheirExtension)
{
    const struct { const char* name; int code; bool reachesLoad; int zones; } cases[] = {
        {"cube.OFF", 0, true, 1},
        {"cube.off.bak", ERR_FILE_TYPE, false, 0},
        {"cubesurf", ERR_FILE_TYPE, false, 0},
        {"cube.txt", ERR_FILE_TYPE, false, 0},
        {"scene.hx", 0, true, 0},  // scripts are opened by the shell, not read here
        {"flow.tec", ERR_UNKNOWN, true, 0},  // no zone record in an OFF file
        {"flow.DAT", ERR_UNKNOWN, true, 0},
        {"cells.vrt", ERR_UNEXPECTED_END, true, 0},  // the StarCD reader refuses OFF lines
        {"cells.cel", ERR_UNEXPECTED_END, true, 0},  // and reads the .vrt beside it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModelClass model;
        model.addXMove(2);
        ConfigData config;
        EXPECT_EQ(model.openModelFile(write(c.name, kCube), &config), c.code);
        EXPECT_EQ(model.fileName, c.reachesLoad ? path(c.name) : "");
        EXPECT_EQ(model.transform->matrix[12], c.reachesLoad ? 0 : 2);  // reset only on a supported name
        EXPECT_EQ(model.meshes.size(), c.zones);
    }
}

TEST_F(OpenRoad, ASecondLoadClearsTheNamesButKeepsTheZones)
{
    ModelClass model;
    ConfigData config;
    ASSERT_EQ(model.load(write("colour.off", "COFF\n3 1 0\n0 0 0 1\n1 0 0 2\n0 1 0 3\n3 0 1 2\n"), &config), 0);
    EXPECT_EQ(model.functionKind, 1);
    EXPECT_EQ(model.nodeFunctionNames, QStringList{"Variable0"});
    ASSERT_EQ(model.load(write("plain.off", kCube), &config), 0);
    EXPECT_TRUE(model.nodeFunctionNames.isEmpty());
    EXPECT_EQ(model.fileName, path("plain.off"));
    EXPECT_EQ(model.getName(), "plain.off");
    EXPECT_EQ(model.functionKind, 1);  // left as it was when no names come
    EXPECT_EQ(model.meshes.size(), 2);
}

TEST(LineCounting, TheLineReadersCountEveryPhysicalLine)
{
    const std::string longLine(100000, '7');
    const struct { const char* what; QByteArray bytes; bool data; const char* line; int counter; } cases[] = {
        {"an empty file", "", false, "", 1},
        {"three blank lines", "\n\n\n", false, "", 3},
        {"blank lines before data", "\n \n\t\n 5 \n", false, "5", 4},
        {"a comment line is data", "# c\nx\n", false, "# c", 1},
        {"comments skipped", "# one\n\n# two\ndata\n", true, "data", 4},
        {"only comments", "# one\n#two", true, "", 3},
        {"CRLF", "\r\n\r\nx\r\n", false, "x", 3},
        {"last line without newline", "\n\nend", false, "end", 3},
        {"a line longer than a chunk", QByteArray("\n") + QByteArray::fromStdString(longLine), false, longLine.c_str(), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = c.bytes;
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        LineReader in(device);
        int counter = 0;
        std::string_view line;
        if (c.data) line = ModelClass::readDataLine(in, counter);
        else ModelClass::readNonEmptyLine(in, line, counter);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(counter, c.counter);
    }
}

}  // namespace
