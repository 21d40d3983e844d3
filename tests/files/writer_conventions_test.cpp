/*
 * Feeds small models to the face writer and compares its text character for character, then checks
 * the writers' output names, number text and result codes. The face cases collect in a string what
 * writeFaces sends to a stream, so they touch no file. The two tests that call saveOFF work in the
 * fixture's folder and look at the code returned.
 */
#include "file_test_support.h"
#include "files/writer_conventions.h"

#include <QDir>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <limits>
#include <unistd.h>

namespace {

using Writers = FileTest;

// The index base is added to the node numbers, and the tests pass 0 for OFF style and 1 for OBJ.
QString faceLines(const ModelClass& model, bool offStyle, int indexBase, bool withMaterial)
{
    QString text;
    QTextStream out(&text);
    model.writeFaces(out, offStyle, indexBase, withMaterial);
    out.flush();
    return text;
}

TEST(FaceWriters, LinesKeepTheirExactBlanks)
{
    // Blanks count as well as numbers: the lines of kinds 0, 1 and 3 and of the tetrahedron end in
    // a blank, the other lines here do not. A material number, when asked for, comes last.
    const struct {
        const char* what;
        std::function<void(ModelClass&)> fill;
        bool offStyle;
        bool withMaterial;
        const char* lines;
    } cases[] = {
        {"two zones, OFF", [](ModelClass& m) {
             // Cell nodes are local to their zone. The first zone has 4 vertices, so nodes 0 1 2
             // of the second come out as 4 5 6 in OFF and as 5 6 7 in OBJ.
             for (int n : {4, 3}) { MeshClass* z = makeMesh(n); setCells(z, 3, {0, 1, 2}); m.meshes.append(z); } },
         true, false, "3 0 1 2 \n3 4 5 6 \n"},
        {"two zones, OBJ", [](ModelClass& m) {
             for (int n : {4, 3}) { MeshClass* z = makeMesh(n); setCells(z, 3, {0, 1, 2}); m.meshes.append(z); } },
         false, false, "f 1 2 3 \nf 5 6 7 \n"},
        {"tetrahedron", [](ModelClass& m) { MeshClass* z = makeMesh(14); setCells(z, KIND_TETRAHEDRON, {10, 11, 12, 13}, {2}); m.meshes.append(z); },
         true, false, "3 10 11 12 \n3 11 12 13 \n3 12 13 10 \n3 13 10 11 \n"},
        {"hexahedron with material", [](ModelClass& m) { MeshClass* z = makeMesh(8); setCells(z, KIND_HEXAHEDRON, {0, 1, 2, 3, 4, 5, 6, 7}, {5}); m.meshes.append(z); },
         true, true, "4 0 1 2 3 5\n4 5 4 7 6 5\n4 4 5 1 0 5\n4 5 6 2 1 5\n4 6 7 3 2 5\n4 7 4 0 3 5\n"},
        {"pyramid, OBJ", [](ModelClass& m) { MeshClass* z = makeMesh(5); setCells(z, KIND_PYRAMID, {0, 1, 2, 3, 4}); m.meshes.append(z); },
         false, false, "f 1 2 5\nf 2 3 5\nf 3 4 5\nf 4 1 5\nf 1 2 3 4\n"},
        {"pyramid with material", [](ModelClass& m) { MeshClass* z = makeMesh(5); setCells(z, KIND_PYRAMID, {0, 1, 2, 3, 4}, {8}); m.meshes.append(z); },
         true, true, "3 0 1 4 8\n3 1 2 4 8\n3 2 3 4 8\n3 3 0 4 8\n4 0 1 2 3 8\n"},
        {"prism with material", [](ModelClass& m) { MeshClass* z = makeMesh(6); setCells(z, KIND_PRISM, {0, 1, 2, 3, 4, 5}, {9}); m.meshes.append(z); },
         true, true, "3 0 1 2 9\n3 3 4 5 9\n4 0 2 5 3 9\n4 2 1 4 5 9\n4 1 0 3 4 9\n"},
        {"kinds 0 and 1", [](ModelClass& m) { MeshClass* z = makeMesh(3); z->cellCount[0] = 1; z->cells[0] = allocArray<int>(0); setCells(z, 1, {2}); m.meshes.append(z); },
         true, false, "0 \n1 2 \n"},
        {"kinds that are never written", [](ModelClass& m) {
             MeshClass* z = makeMesh(3);
             for (int kind : {100, 102, 105, 106, 107, 109}) setCells(z, kind, std::vector<int>(nodesOfKind(kind), 0));
             m.meshes.append(z); },
         true, false, ""},
        {"2x2x2 grid", [](ModelClass& m) { m.grids.append(makeGrid(2, 2, 2)); },
         true, false, "4 0 1 3 2\n4 4 5 7 6\n4 0 1 5 4\n4 2 3 7 6\n4 0 4 6 2\n4 1 5 7 3\n"},
        {"grid after an 8-vertex zone", [](ModelClass& m) { m.meshes.append(makeMesh(8)); m.grids.append(makeGrid(2, 2, 2)); },
         true, false, "4 8 9 11 10\n4 12 13 15 14\n4 8 9 13 12\n4 10 11 15 14\n4 8 12 14 10\n4 9 13 15 11\n"},
        {"flat grid, OBJ", [](ModelClass& m) { m.grids.append(makeGrid(3, 2, 1)); },
         false, false, "f 1 2 5 4\nf 2 3 6 5\n"},
        {"no zones", [](ModelClass&) {}, true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass model;
        c.fill(model);
        const QString lines = faceLines(model, c.offStyle, c.offStyle ? 0 : 1, c.withMaterial);
        EXPECT_EQ(lines.toStdString(), c.lines);
        // The count is taken from the model, not from the text, so it must follow the writer's
        // rules: unwritten kinds add nothing, and the flat 3 x 2 x 1 grid gives 2.
        EXPECT_EQ(faceLineCount(model), lines.count('\n'));
    }
}

TEST(WriterConventions, OutputNamesCutTheOwnNameAtItsLastDot)
{
    // A dot in a folder name does not count: /home/my.models/part gains the extension and is not
    // cut at ".models".
    const struct { const char* path; const char* extension; const char* name; } cases[] = {
        {"/data/part.final.off", ".off", "/data/part.final.off"},
        {"part.final.stl", ".off", "part.final.off"},
        {"/home/my.models/part", ".off", "/home/my.models/part.off"},
        {"part", ".off", "part.off"},
        {"/data/PART.OFF", ".obj", "/data/PART.obj"},
    };
    for (const auto& c : cases) EXPECT_EQ(outputFileName(c.path, c.extension), c.name) << c.path;
}

TEST(WriterConventions, NumberForms)
{
    // The text shows the stored float, not the literal. Near 5123456.789 floats lie 0.5 apart, so
    // the value kept is 5123457. Minus zero loses its sign.
    const struct { float value; const char* text; } reals[] = {
        {1, "1.00000000e+00"}, {-2.5f, "-2.50000000e+00"}, {1.0f / 3, "3.33333343e-01"}, {0, "0.00000000e+00"},
        {0.00001f, "9.99999975e-06"}, {-0.0f, "0.00000000e+00"}, {0.1f, "1.00000001e-01"},
        {5123456.789f, "5.12345700e+06"}, {std::numeric_limits<float>::infinity(), "inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& c : reals) EXPECT_EQ(realToString(c.value), c.text);

    // The form is Qt's, ties rounded away from zero included (2^-14 is 6.103515625e-05).
    for (int e = -149; e < 128; ++e)
        for (float m : {1.0f, 1.25f, 1.5f, 3.0f, 5.0f, 7.0f, -1.125f, 9.999999f}) {
            // The lowest exponent reaches the smallest subnormal, and at the top factors such as 3
            // overflow to infinity, so both ends are compared too. For 2^-14 the ninth decimal is
            // a lone 5, and the text must be 6.10351563e-05.
            const float value = std::ldexp(m, e);
            EXPECT_EQ(realToString(value), QString::number(static_cast<double>(value), 'e', 8)) << value;
        }

    // A stream left at its defaults gives six significant digits and takes the exponent form below
    // 0.0001 and from a million up.
    const struct { double value; const char* text; } defaults[] = {
        {0.1, "0.1"}, {0.0001, "0.0001"}, {1234567, "1.23457e+06"}, {0.00001, "1e-05"}, {2.5e6, "2.5e+06"}, {1e-6, "1e-06"}, {3, "3"},
    };
    for (const auto& c : defaults) {
        QString text;
        QTextStream(&text) << c.value;
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(Writers, AnOutputThatCannotBeOpenedGivesTwoAndCreatesNothing)
{
    ModelClass model;
    model.meshes.append(makeMesh(3));
    EXPECT_EQ(model.saveOFF(path("missing/part.off"), false, false), ERR_OPEN_FILE);
    EXPECT_FALSE(QDir(path("missing")).exists());
}

TEST_F(Writers, AFailedWriteGivesOne)
{
    // /dev/full can be opened but refuses writes for lack of space, so the failure comes after a
    // successful open.
    ASSERT_EQ(symlink("/dev/full", path("full.off").toLocal8Bit().constData()), 0);
    ModelClass model;
    model.meshes.append(makeMesh(1000));
    EXPECT_EQ(model.saveOFF(path("full.off"), false, false), ERR_UNKNOWN);
}

}  // namespace
