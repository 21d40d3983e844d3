/*
 * Feeds loadOFF small texts and checks the zone it builds, or the error code and the line it
 * stopped at; saveOFF is checked by its text and by reading that back. The reader sorts faces into
 * kinds by their number of points and keeps materials, colours and one vertex function where the
 * file has them. It does not check the range of vertex numbers, which is left to openAndPrepare.
 * In the writer the first flag asks for a function column and the second for a material after each
 * face, while meshes are numbered before grids.
 */
#include "file_test_support.h"
#include "files/open_and_prepare.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QRegularExpression>

#include <cmath>
#include <memory>
#include <random>

namespace {

using OffFile = FileTest;

const QByteArray kTriangleVertices = "0 0 0\n1 0 0\n0 1 0\n";

TEST_F(OffFile, FaultsGiveTheirCodeAndTheLastLineRead)
{
    const struct { const char* what; QByteArray bytes; int code; int line; } cases[] = {
        {"no points", "OFF\n0 0 0\n", ERR_NO_POINTS, 2},
        {"one number on the count line", "OFF\n3\n" + kTriangleVertices, ERR_UNEXPECTED_END, 2},
        {"count beyond the file", "OFF\n3 1 0\n0 0 0\n1 0 0\n", ERR_UNEXPECTED_END, 2},
        {"ends inside the vertices", "OFF\n3 1 0\n0.000 0.000 0.000\n1.000 0.000 0.000\n", ERR_UNEXPECTED_END, 5},
        {"ends inside the faces", "OFF\n3 2 0\n" + kTriangleVertices + "3 0 1 2\n", ERR_UNEXPECTED_END, 7},
        {"a one-point face", "OFF\n3 1 0\n" + kTriangleVertices + "1 5\n", ERR_FACE_POINTS, 6},
        {"a face of 100", "OFF\n3 1 0\n" + kTriangleVertices + "100 0 1 2\n", ERR_PRIMITIVE_TYPE, 6},
        {"a face short of numbers", "OFF\n3 1 0\n" + kTriangleVertices + "3 0 1\n", ERR_UNEXPECTED_END, 6},
        {"numbers after the keyword", "OFF 4 1 0\n" + kTriangleVertices, ERR_FILE_TYPE, 1},
        {"another keyword", "PLY\n3 0 0\n" + kTriangleVertices, ERR_FILE_TYPE, 1},
        {"a huge count", "OFF\n2000000000 1 0\n0 0 0\n", ERR_UNEXPECTED_END, 2},
        {"a count of 3.0", "OFF\n3.0 1 0\n" + kTriangleVertices, ERR_NO_POINTS, 2},
        {"a comment as the count line", "OFF\n# Created by a tool\n3 0 0\n" + kTriangleVertices, ERR_NO_POINTS, 2},
        {"a short first NOFF line", "NOFF\n2 0 0\n0 0\n0.0000 0.0000 0.0000\n", ERR_UNEXPECTED_END, 3},
        {"an empty file", "", ERR_FILE_TYPE, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        debugLines.clear();
        ModelClass model;
        EXPECT_EQ(model.loadOFF(write("bad.off", c.bytes)), c.code);
        EXPECT_EQ(loggedErrorLine(), c.line);
        // A failed load leaves neither a zone nor a function name in the model, however far the
        // reading got.
        EXPECT_TRUE(model.meshes.isEmpty());
        EXPECT_TRUE(model.nodeFunctionNames.isEmpty());
    }
}

TEST_F(OffFile, AFileThatCannotBeOpenedGivesTwoWithoutALogLine)
{
    // The folder does not exist, so the open fails before any line is read and there is no line
    // number to log.
    ModelClass model;
    EXPECT_EQ(model.loadOFF(path("missing/folder/model.off")), ERR_OPEN_FILE);
    EXPECT_TRUE(debugLines.isEmpty());
}

TEST_F(OffFile, FacesGoToTheirKindsInFileOrderWithTheFirstFaceDecidingMaterials)
{
    // The first face has a number after its points, so the whole zone gets materials, and a face
    // without one gets 0. Only the first extra number counts: "3 3 2 1 4 9" has material 4. The
    // blank line is skipped and does not use up one of the five faces.
    ModelClass model;
    ASSERT_EQ(model.loadOFF(write("m.off", "off\n4 5 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n"
                                           "3 0 1 2 7\n4 0 1 2 3\n3 1 2 3.9\n2 0 1 5\n\n3 3 2 1 4 9\n")),
              0);
    ASSERT_EQ(model.meshes.size(), 1);
    const MeshClass* zone = model.meshes[0];
    EXPECT_EQ(zone->nVertices, 4);
    EXPECT_EQ(zone->cellCount[2], 1);
    EXPECT_EQ(zone->cellCount[3], 3);
    EXPECT_EQ(zone->cellCount[4], 1);
    // The triangles keep their file order although other kinds stand between them. Vertex numbers,
    // unlike the counts, may have a fraction, which is cut off: 3.9 becomes 3.
    EXPECT_EQ(std::vector<int>(zone->cells[3], zone->cells[3] + 9), (std::vector<int>{0, 1, 2, 1, 2, 3, 3, 2, 1}));
    ASSERT_NE(zone->materials, nullptr);
    EXPECT_EQ(std::vector<int>(zone->materials[3], zone->materials[3] + 3), (std::vector<int>{7, 0, 4}));
    EXPECT_EQ(zone->materials[2][0], 5);
    EXPECT_EQ(zone->materials[4][0], 0);
    // Even with materials present, a kind without cells has a null pointer in the table.
    EXPECT_EQ(zone->materials[5], nullptr);
    EXPECT_EQ(zone->colorComponents, 0);
    EXPECT_EQ(zone->vertexColors, nullptr);
    EXPECT_TRUE(model.nodeFunctionNames.isEmpty());

    // Here the first face has no extra number, so no materials are kept and the 7 on the second
    // face is dropped.
    ModelClass noColumn;
    ASSERT_EQ(noColumn.loadOFF(write("n.off", "OFF\n4 2 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n4 0 1 2 3\n3 0 1 2 7\n")), 0);
    EXPECT_EQ(noColumn.meshes[0]->materials, nullptr);
}

TEST_F(OffFile, TabsSeparateLikeBlanks)
{
    ModelClass tabs, blanks;
    ASSERT_EQ(tabs.loadOFF(write("t.off", "OFF\n3\t1\t0\n0.5\t1\t2\n1 0\t0\n0 1 0\n3\t0 1\t2\n")), 0);
    ASSERT_EQ(blanks.loadOFF(write("b.off", "OFF\n3 1 0\n0.5 1 2\n1 0 0\n0 1 0\n3 0 1 2\n")), 0);
    EXPECT_EQ(std::vector<double>(tabs.meshes[0]->xyz, tabs.meshes[0]->xyz + 9),
              std::vector<double>(blanks.meshes[0]->xyz, blanks.meshes[0]->xyz + 9));
    EXPECT_EQ(tabs.meshes[0]->cellCount[3], 1);
}

TEST_F(OffFile, BadVertexNumbersAreStoredAndRefusedOnPreparation)
{
    // The reader accepts all five. Preparation refuses 3 (one past the last vertex), -1, nan and
    // 1e12, but lets the last face through: x reads as 0, and the repeated vertex in 0 1 0 is no
    // fault there.
    const char* faces[] = {"3 0 1 3", "3 0 1 -1", "3 0 1 nan", "3 0 1 1e12", "3 0 1 x"};
    for (const char* face : faces) {
        SCOPED_TRACE(face);
        const QString name = write("v.off", "OFF\n3 1 0\n" + kTriangleVertices + face + "\n");
        ModelClass read;
        EXPECT_EQ(read.loadOFF(name), 0);
        ModelClass road;
        EXPECT_EQ(openAndPrepare(road, name), QByteArray(face) == "3 0 1 x" ? 0 : 1);  // "x" reads as 0
    }
    ModelClass negative;
    // A negative face count is taken as no faces, so the face line after the vertices is never
    // read and the load still succeeds.
    ASSERT_EQ(negative.loadOFF(write("neg.off", "OFF\n3 -4 0\n" + kTriangleVertices + "3 0 1 2\n")), 0);
    EXPECT_EQ(negative.meshes[0]->nVertices, 3);
    EXPECT_EQ(negative.meshes[0]->cellCount[3], 0);
}

TEST_F(OffFile, CoffKeepsItsValueAndWritesItBack)
{
    ModelClass model;
    ASSERT_EQ(model.loadOFF(write("c.off", "COFF\n3 1 0\n0 0 0 0.5\n1 0 0 0.5\n0 1 0 0.5\n3 0 1 2\n")), 0);
    const MeshClass* zone = model.meshes[0];
    // The one number after the coordinates is kept twice: as a colour of one component and as a
    // vertex function under a made-up name.
    EXPECT_EQ(zone->colorComponents, 1);
    EXPECT_EQ(model.nodeFunctionNames, QStringList{"Variable0"});
    EXPECT_EQ(model.functionKind, 0);  // set by the open road, not the reader
    ASSERT_EQ(zone->nVertexFuncs, 1);
    EXPECT_EQ(zone->vertexFuncFlags[0], 0);
    for (int v = 0; v < 3; ++v) EXPECT_EQ(zone->vertexFuncs[0][v], 0.5);

    // The function flag is off, yet the value is written: it goes out as the zone's colour, which
    // is also why the keyword is COFF.
    ASSERT_EQ(model.saveOFF(path("out.off"), false, true), 0);
    const QList<QByteArray> lines = readAll(path("out.off")).split('\n');
    EXPECT_EQ(lines[0], "COFF");
    EXPECT_EQ(lines[2], "0.00000000e+00 0.00000000e+00 0.00000000e+00 5.00000000e-01");
}

TEST_F(OffFile, NoffHueComesFromTheFirstThreeExtras)
{
    ModelClass model;
    ASSERT_EQ(model.loadOFF(write("n.off", "NOFF\n3 0 0\n0 0 0 1 0 0\n1 0 0 0 0 1\n0 1 0 0.5 0.5 0.5\n")), 0);
    const MeshClass* zone = model.meshes[0];
    EXPECT_EQ(zone->colorComponents, 3);
    // Colours are packed vertex by vertex, so index 5 is the third component of vertex 1.
    EXPECT_EQ(zone->vertexColors[5], 1.0f);
    // The hue is in degrees: red gives 0 and blue 240. Grey has no hue and gets 0.
    EXPECT_FLOAT_EQ(zone->vertexFuncs[0][0], 0);
    EXPECT_FLOAT_EQ(zone->vertexFuncs[0][1], 240);
    EXPECT_FLOAT_EQ(zone->vertexFuncs[0][2], 0);

    // Fewer than three extras on the first line: the missing ones count as 0.
    const struct { QByteArray bytes; int components; double hue; } narrow[] = {
        {"NOFF\n2 0 0\n0 0 0\n1 0 0 0.3\n", 0, 0},
        {"NOFF\n2 0 0\n0 0 0 0 1\n1 0 0\n", 2, 120},
    };
    // The first vertex line fixes the number of components for the file. In the first case it has
    // none, so the later 0.3 is ignored. In the second it has two, and 0 1 with a missing third as
    // 0 is green, hue 120; the next line has no extras at all and still loads, with hue 0.
    for (const auto& c : narrow) {
        ModelClass m;
        ASSERT_EQ(m.loadOFF(write("w.off", c.bytes)), 0);
        EXPECT_EQ(m.meshes[0]->colorComponents, c.components);
        EXPECT_FLOAT_EQ(m.meshes[0]->vertexFuncs[0][0], c.hue);
        EXPECT_FLOAT_EQ(m.meshes[0]->vertexFuncs[0][1], 0);
    }
}

TEST_F(OffFile, ThreeOrFourColourComponentsAreWrittenAsNoffAndReadBack)
{
    const QByteArray files[] = {
        "NOFF\n3 1 0\n0 0 0 1 0 0\n1 0 0 0 0 1\n0 1 0 0.5 0.5 0.5\n3 0 1 2\n",
        "NOFF\n3 1 0\n0 0 0 1 0 0 0.25\n1 0 0 0 0 1 1\n0 1 0 0 1 0 0.5\n3 0 1 2\n",
    };
    for (const QByteArray& file : files) {
        SCOPED_TRACE(file.toStdString());
        ModelClass model;
        ASSERT_EQ(model.loadOFF(write("in.off", file)), 0);
        const int components = model.meshes[0]->colorComponents;
        // Both flags are off, so the colours are written because the zone has them, not because an
        // option asks for them.
        ASSERT_EQ(model.saveOFF(path("out.off"), false, false), 0);
        EXPECT_EQ(readAll(path("out.off")).split('\n')[0], "NOFF");
        ModelClass back;
        ASSERT_EQ(back.loadOFF(path("out.off")), 0);
        const MeshClass* zone = back.meshes[0];
        ASSERT_EQ(zone->colorComponents, components);
        const MeshClass* original = model.meshes[0];
        // Exact comparison works because 0, 0.25, 0.5 and 1 have exact binary values and lose
        // nothing as text.
        EXPECT_EQ(std::vector<float>(zone->vertexColors, zone->vertexColors + 3 * components),
                  std::vector<float>(original->vertexColors, original->vertexColors + 3 * components));
        // The file holds only the colours, so equal functions mean the hue was worked out again
        // with the same result.
        EXPECT_EQ(std::vector<double>(zone->vertexFuncs[0], zone->vertexFuncs[0] + 3),
                  std::vector<double>(original->vertexFuncs[0], original->vertexFuncs[0] + 3));
        EXPECT_EQ(cellsOfKind(zone, 3), (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(OffFile, ARoundTripKeepsEveryFaceAndNumbersGridsAfterMeshes)
{
    ModelClass model;
    fillRoundTripModel(model);
    ASSERT_EQ(model.saveOFF(path("trip.off"), true, true), 0);

    // Count the face lines in the text itself.
    const QList<QByteArray> lines = readAll(path("trip.off")).split('\n');
    EXPECT_EQ(lines[1], "18 18 0");
    int triangles = 0, quads = 0;
    // Faces begin after the two header lines and 18 vertex lines. The empty piece behind the last
    // newline matches neither prefix.
    for (int i = 2 + 18; i < lines.size(); ++i) {
        if (lines[i].startsWith("3 ")) ++triangles;
        if (lines[i].startsWith("4 ")) ++quads;
    }
    // Every face line must be a triangle or a quadrilateral, and together they must equal the face
    // count in the header.
    EXPECT_EQ(triangles + quads, 18);

    ModelClass back;
    ASSERT_EQ(back.loadOFF(path("trip.off")), 0);
    ASSERT_EQ(back.meshes.size(), 1);
    const MeshClass* zone = back.meshes[0];
    EXPECT_EQ(zone->nVertices, 18);
    EXPECT_EQ(zone->cellCount[3], triangles);
    EXPECT_EQ(zone->cellCount[4], quads);
    // The grid's first quadrilateral follows the mesh zone's 10 vertices.
    const int* lastQuads = zone->cells[4] + 4 * (quads - 6);
    // The grid's six faces are the last quadrilaterals, so its first one is at quads - 6. Its own
    // corners 0 1 3 2 are moved up by 10.
    EXPECT_EQ(std::vector<int>(lastQuads, lastQuads + 4), (std::vector<int>{10, 11, 13, 12}));
    EXPECT_EQ(zone->materials[4][0], 2);
    EXPECT_EQ(zone->materials[4][quads - 1], 0);  // grid faces carry no material
    EXPECT_EQ(zone->xyz[3 * 17], 7);              // the grid's last vertex
    // Opens the file into a model that already holds a zone, which must succeed as well.
    EXPECT_EQ(openAndPrepare(back, path("trip.off")), 0);
}

TEST_F(OffFile, WriterOptionsShapeHeaderColumnsAndMaterials)
{
    ModelClass model;
    MeshClass* mesh = makeMesh(3);
    setCells(mesh, 3, {0, 1, 2}, {6});
    mesh->nVertexFuncs = 2;
    mesh->vertexFuncs = allocArray<double*>(2);
    mesh->vertexFuncs[0] = allocArray<double>(3);
    // The vector is gone at the end of this statement, so the mesh needs its own copy of the three
    // values.
    mesh->vertexFuncs[1] = copyArray(std::vector<double>{3, 4, 5}.data(), 3);
    // One flag for each function. Only the second is set, so its values 3 4 5 are the ones that
    // appear in the file.
    mesh->vertexFuncFlags = copyArray(std::vector<unsigned char>{0, 1}.data(), 2);
    model.meshes.append(mesh);

    // The function becomes a fourth column, yet the keyword stays OFF, as it is not a colour.
    // Material 6 is left out, and the face line ends in its blank.
    ASSERT_EQ(model.saveOFF(path("flag.off"), true, false), 0);
    EXPECT_EQ(readAll(path("flag.off")),
              "OFF\n3 1 0\n"
              "0.00000000e+00 0.00000000e+00 0.00000000e+00 3\n"
              "1.00000000e+00 2.00000000e+00 3.00000000e+00 4\n"
              "2.00000000e+00 4.00000000e+00 6.00000000e+00 5\n"
              "3 0 1 2 \n");
    // With the flags the other way round the vertex lines end after three coordinates, and the
    // material follows the face's last blank.
    ASSERT_EQ(model.saveOFF(path("mat.off"), false, true), 0);
    EXPECT_TRUE(readAll(path("mat.off")).endsWith("6.00000000e+00\n3 0 1 2 6\n"));

    // Two components have no keyword of their own here, so the colours are not written. The
    // function column goes too, although its flag is on and a function is still marked: each
    // vertex line has just three numbers.
    mesh->colorComponents = 2;
    mesh->vertexColors = allocArray<float>(6);
    ASSERT_EQ(model.saveOFF(path("two.off"), true, false), 0);
    const QList<QByteArray> lines = readAll(path("two.off")).split('\n');
    EXPECT_EQ(lines[0], "OFF");
    EXPECT_EQ(lines[2].split(' ').size(), 3);
}

TEST_F(OffFile, AModelWithoutZonesWritesEmptyCountsThatReadBackAsNoPoints)
{
    ModelClass empty;
    // Saving succeeds, but the text cannot be loaded again, since the reader refuses a file
    // without points.
    ASSERT_EQ(empty.saveOFF(path("empty.off"), true, true), 0);
    EXPECT_EQ(readAll(path("empty.off")), "OFF\n0 0 0\n");
    ModelClass back;
    EXPECT_EQ(back.loadOFF(path("empty.off")), ERR_NO_POINTS);
}

TEST_F(OffFile, HeaderCountEqualsFaceLinesAndFacesReadBackOverRandomModels)
{
    // The fixed seed gives the same number sequence in each run, so a failing round can be
    // repeated by its traced number.
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        ModelClass model;
        // Flat kinds of up to 99 points are mixed with solids and other high kind numbers. The
        // test does not say how many faces a kind should give, only that the header, the lines and
        // the cells read back agree.
        fillRandomModel(model, rng, {2, 3, 4, 5, 7, 99, 100, KIND_TETRAHEDRON, 102, KIND_PYRAMID, KIND_PRISM, 105, 107, KIND_HEXAHEDRON, 109});

        SCOPED_TRACE(round);
        ASSERT_EQ(model.saveOFF(path("random.off"), false, false), 0);
        // Trimming removes the last newline, which would otherwise leave an empty piece and make
        // the line count one too high.
        const QList<QByteArray> lines = readAll(path("random.off")).trimmed().split('\n');
        const QList<QByteArray> counts = lines[1].split(' ');
        const int vertices = counts[0].toInt();
        const int faces = counts[1].toInt();
        EXPECT_EQ(lines.size() - 2 - vertices, faces);
        ModelClass back;
        // A round may produce no vertices. The reader would refuse that file, so such a round ends
        // with the count check.
        if (vertices == 0) continue;
        ASSERT_EQ(back.loadOFF(path("random.off")), 0);
        long long read = 0;
        // The sum covers all kinds because the reader sorts faces by their points, whatever kind
        // of cell they were written from.
        for (int t = 0; t < KIND_COUNT; ++t) read += back.meshes[0]->cellCount[t];
        EXPECT_EQ(read, faces);
    }
}

}  // namespace
