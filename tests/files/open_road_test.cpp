/*
 * Takes model files along the opening path, from the choice of a reader by file name to a prepared
 * model, and checks the returned code and the state left in the model. The cases write small
 * files, pass them to openModelFile, load or openAndPrepare, and then look at the file name,
 * transform, zones and display settings. openAndPrepare adds a preparation step after the reading,
 * so its code covers both. The line readers are tested apart from this, on a QBuffer with a
 * counter owned by the caller.
 */
#include "file_test_support.h"
#include "files/line_reader.h"
#include "files/open_and_prepare.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "geometry/transform_matrix.h"
#include "model/model_class.h"

#include <QBuffer>
#include <QDir>

#include <cmath>
#include <cstring>

#include <string>

namespace {

using OpenRoad = FileTest;

// Runs during static initialisation, through kCube, before the first test. If the example cannot
// be opened the array is empty and no message says so; the cases that expect code 0 then have no
// cube to read.
QByteArray cubeBytes()
{
    QFile file(TALVEX_EXAMPLES_DIR "/cube.off");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
const QByteArray kCube = cubeBytes();

TEST_F(OpenRoad, NamesReachTheReaderOfTheirExtension)
{
    // reachesLoad separates two kinds of failure: an unsupported extension stops openModelFile
    // before it changes the model, while a supported one leads to a reader that may still refuse
    // the content. What follows the last point decides, in capitals or not, so cube.OFF is read
    // but cube.off.bak and cubesurf are refused.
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
        // Puts a 2 into matrix[12], so that a reset transform (0) can be told from an untouched
        // one (2).
        model.addXMove(2);
        ConfigData config;
        EXPECT_EQ(model.openModelFile(write(c.name, kCube), &config), c.code);
        EXPECT_EQ(model.fileName, c.reachesLoad ? path(c.name) : "");
        EXPECT_EQ(model.transform->matrix[12], c.reachesLoad ? 0 : 2);  // reset only on a supported name
        EXPECT_EQ(model.meshes.size(), c.zones);
    }
}

// Shifts the bits of each float out byte by byte, so the order asked for does not depend on the
// host. For 1.0f, with the bits 0x3F800000, big-endian gives 3F 80 00 00 and little-endian 00 00
// 80 3F.
QByteArray floatBytes(std::initializer_list<float> values, bool bigEndian)
{
    QByteArray out;
    for (float v : values) {
        quint32 bits;
        std::memcpy(&bits, &v, 4);
        for (int i = 0; i < 4; ++i) out += char((bits >> (bigEndian ? 24 - 8 * i : 8 * i)) & 0xFF);
    }
    return out;
}

// Hostile files go the whole road the view runs (read, prepare, view arrays without GL):
// each ends in its format's code or in a model the view can draw, never in a crash.
TEST_F(OpenRoad, HostileFilesEndInACodeOrADrawableModel)
{
    const QByteArray triangle = "0 0 0\n1 0 0\n0 1 0\n";
    // One whole facet: 80 bytes of header, 4 of count, 12 of normal, 36 of corners and 2 of
    // attribute make 134. The explicit lengths are needed because a literal without one would end
    // at its first zero byte.
    const QByteArray binaryStl = QByteArray(80, '\0') + QByteArray("\x01\0\0\0", 4) + QByteArray(12, '\0') +
                                 floatBytes({NAN, 0, 0, INFINITY, -INFINITY, 0, 0, 1, 0}, false) + QByteArray(2, '\0');
    // One vertex of three zero floats, then a triangle with the big-endian corners 1, 1 and
    // 0x80000000; the STL bytes above are little-endian.
    QByteArray surfCorner = "Vertices 1\n" + QByteArray(12, '\0') + "Triangles 1\n";
    surfCorner += QByteArray("\0\0\0\x01\0\0\0\x01\x80\0\0\0", 12);  // INT_MIN
    const QByteArray surfNan = "Vertices 3\n" + floatBytes({NAN, 0, 0, INFINITY, 0, 0, 0, 1, 0}, true) + "Triangles 1\n" +
                               QByteArray("\0\0\0\x01\0\0\0\x02\0\0\0\x03", 12);
    const QByteArray tecTriangle = "VARIABLES = \"x\" \"y\" \"z\"\nZONE N=3, E=1, ZONETYPE=FETRIANGLE, DATAPACKING=POINT\n";
    const struct {
        const char* what;
        const char* name;
        // Null and empty differ: QByteArray() makes a folder, "" would make an empty file.
        // secondBytes follows the same rule but is used only when second is set.
        QByteArray bytes;  // null: a folder of that name
        const char* second;
        QByteArray secondBytes;
        int code;
    } cases[] = {
        {"a folder", "d.off", QByteArray(), nullptr, {}, ERR_OPEN_FILE},
        {"a folder", "d.stl", QByteArray(), nullptr, {}, ERR_OPEN_FILE},
        {"a folder", "d.surf", QByteArray(), nullptr, {}, ERR_OPEN_FILE},
        {"a folder", "d.dat", QByteArray(), nullptr, {}, ERR_OPEN_FILE},
        {"a folder of cells", "d.vrt", "1 0 0 0\n", "d.cel", QByteArray(), ERR_OPEN_FILE},
        {"no cell file", "p.vrt", "1 0 0 0\n", nullptr, {}, ERR_OPEN_FILE},
        {"OFF index INT_MAX", "a.off", "OFF\n3 1 0\n" + triangle + "3 0 1 2147483647\n", nullptr, {}, ERR_UNKNOWN},
        {"OFF index INT_MIN", "a.off", "OFF\n3 1 0\n" + triangle + "3 0 1 -2147483648\n", nullptr, {}, ERR_UNKNOWN},
        {"OFF index NaN", "a.off", "OFF\n3 1 0\n" + triangle + "3 0 1 nan\n", nullptr, {}, ERR_UNKNOWN},
        {"OFF NaN and inf corners", "a.off", "OFF\n3 1 0\nnan nan nan\ninf -inf 0\n0 1 0\n3 0 1 2\n", nullptr, {}, 0},
        {"PLY index INT_MAX", "a.ply", "ply\nformat ascii 1.0\nelement vertex 3\nelement face 1\nend_header\n" + triangle + "3 0 1 2147483647\n", nullptr, {}, ERR_UNKNOWN},
        {"PLY NaN corners", "a.ply", "ply\nformat ascii 1.0\nelement vertex 3\nelement face 1\nend_header\nnan nan nan\ninf inf inf\n0 1 0\n3 0 1 2\n", nullptr, {}, 0},
        {"OBJ reference INT_MAX", "a.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 2147483647\n", nullptr, {}, ERR_UNKNOWN},
        {"OBJ reference INT_MIN", "a.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 -2147483648\n", nullptr, {}, ERR_UNKNOWN},
        {"OBJ NaN corners", "a.obj", "v nan nan nan\nv inf -inf 0\nv 0 1 0\nf 1 2 3\n", nullptr, {}, 0},
        {"STL header cut in its count", "a.stl", QByteArray(82, '\0'), nullptr, {}, ERR_UNEXPECTED_END},
        {"binary STL NaN corners", "a.stl", binaryStl, nullptr, {}, 0},
        {"text STL NaN corners", "a.stl", "solid a\nfacet normal 0 0 1\nouter loop\nvertex nan nan nan\nvertex inf 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid\n", nullptr, {}, 0},
        {"StarCD corner INT_MAX", "a.vrt", "1 0 0 0\n", "a.cel", "1 1 1 1 1 1 1 1 2147483647\n", ERR_UNKNOWN},
        {"StarCD corner INT_MIN", "a.vrt", "1 0 0 0\n", "a.cel", "1 1 1 1 1 1 1 1 -2147483648\n", ERR_UNKNOWN},
        {"surface corner INT_MIN", "a.surf", surfCorner, nullptr, {}, ERR_PRIMITIVE_TYPE},
        {"surface NaN corners", "a.surf", surfNan, nullptr, {}, 0},
        {"Tecplot node INT_MAX", "a.dat", tecTriangle + triangle + "1 2 2147483647\n", nullptr, {}, ERR_UNKNOWN},
        {"Tecplot node INT_MIN", "a.dat", tecTriangle + triangle + "1 2 -2147483648\n", nullptr, {}, ERR_UNKNOWN},
        {"Tecplot NaN values", "a.dat", "VARIABLES = \"x\" \"y\" \"z\" \"p\"\nZONE I=2, J=2, K=1, DATAPACKING=POINT\n0 0 0 1\nnan 0 0 nan\ninf 1 0 -inf\n1 1 0 1\n", nullptr, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.name);
        // Each case gets a new folder, since names such as a.off come back with other bytes and a
        // StarCD case must not find the .cel file of an earlier one.
        QTemporaryDir folder;
        // A failed ASSERT in here leaves only the lambda; the case still goes on to
        // openAndPrepare.
        const auto put = [&](const char* name, const QByteArray& bytes) {
            if (bytes.isNull()) {
                ASSERT_TRUE(QDir(folder.path()).mkdir(name));
                return;
            }
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        put(c.name, c.bytes);
        if (c.second) put(c.second, c.secondBytes);
        ModelClass model;
        EXPECT_EQ(openAndPrepare(model, folder.filePath(c.name)), c.code);
    }
}

// load adds its zone to those already in the model, so the coloured triangle stays and the cube
// brings the count to 2.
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

TEST_F(OpenRoad, TheOneRoadReportsItsStepsAndTakesTheSettings)
{
    // Opened is reported even for a name that no reader takes; Preparing follows only a successful
    // read. cut.off announces 8 vertices and holds one.
    const struct { const char* name; QByteArray bytes; int code; std::vector<OpenSteps::Step> steps; } cases[] = {
        {"cube.off", kCube, 0, {OpenSteps::Opened, OpenSteps::Preparing}},
        {"cube.txt", kCube, ERR_FILE_TYPE, {OpenSteps::Opened}},
        {"cut.off", "OFF\n8 6 0\n0 0 0\n", ERR_UNEXPECTED_END, {OpenSteps::Opened}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModelClass model;
        ConfigData config;
        config.drawAllPoints = true;
        config.shade_type = true;
        config.func_isolines = false;
        OpenSteps steps;
        steps.viewEdges = 1;
        steps.viewPoints = false;
        steps.listBase = 11;
        steps.buildView = false;
        std::vector<OpenSteps::Step> seen;
        steps.reached = [&](OpenSteps::Step step) { seen.push_back(step); };
        EXPECT_EQ(openAndPrepare(model, write(c.name, c.bytes), &config, steps), c.code);
        EXPECT_EQ(seen, c.steps);
        // These come before the early continue because the settings of config reach the model even
        // when opening fails.
        EXPECT_EQ(model.drawAllPoints, 1);
        EXPECT_EQ(model.shadeType, 1);
        EXPECT_EQ(model.funcIsolines, 0);
        // The checks below use the first zone, which a failed read does not provide.
        if (c.code != 0) continue;
        EXPECT_EQ(model.needUpdate, 1);
        EXPECT_EQ(model.listBase, 11u);
        ASSERT_EQ(model.meshes.size(), 1u);
        EXPECT_EQ(model.meshes[0]->viewSettings.viewEdges, 1);
        EXPECT_EQ(model.meshes[0]->viewSettings.viewPoints, 0);
    }
}
