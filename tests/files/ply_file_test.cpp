/*
 * Tests reading and writing of ASCII PLY files. Small files built from a header, three vertices
 * and face lines go through loadPLY, which makes one zone with the faces sorted by their number of
 * corners, and through openAndPrepare, which also checks the indices. The writing tests compare
 * savePLY with exact bytes or read its file back. kHeader and kVertices serve both as input and as
 * the expected output, so a change to either affects both directions.
 */
#include "file_test_support.h"
#include "files/open_and_prepare.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

namespace {

using PlyFile = FileTest;

const QByteArray kHeader = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                           "property float z\nelement face 1\nproperty list uchar int vertex_index\nend_header\n";
const QByteArray kVertices = "0 0 0\n1 0 0\n0 1 0\n";

QByteArray withFaces(int faces, const QByteArray& faceLines)
{
    return "ply\nformat ascii 1.0\nelement vertex 3\nelement face " + QByteArray::number(faces) + "\nend_header\n" +
           kVertices + faceLines;
}

// Cycles through the three vertices to keep the indices in range at any size: faceOf(4) gives "4 0
// 1 2 0".
QByteArray faceOf(int n)
{
    QByteArray line = QByteArray::number(n);
    for (int i = 0; i < n; ++i) line += " " + QByteArray::number(i % 3);
    return line + "\n";
}

TEST_F(PlyFile, FaultsGiveTheirCodeAndTheLastLineRead)
{
    const struct { const char* what; QByteArray bytes; int code; int line; } cases[] = {
        {"capital keyword", "PLY\n" + kHeader.mid(4) + kVertices + "3 0 1 2\n", ERR_FILE_TYPE, 1},
        {"binary form", "ply\nformat binary_little_endian 1.0\nelement vertex 3\nend_header\n", ERR_FILE_TYPE, 2},
        {"no vertex element", "ply\nformat ascii 1.0\nelement face 0\nend_header\n", ERR_NO_POINTS, 4},
        {"a vertex count of 0", "ply\nformat ascii 1.0\nelement vertex 0\nend_header\n", ERR_NO_POINTS, 3},
        {"a face of 100", withFaces(1, faceOf(100)), ERR_PRIMITIVE_TYPE, 9},
        {"a face of -1", withFaces(1, "-1 0\n"), ERR_FACE_POINTS, 9},
        {"a face short of numbers", withFaces(1, "3 0 1\n"), ERR_UNEXPECTED_END, 9},
        {"fewer face lines than announced", withFaces(2, "3 0 1 2\n"), ERR_UNEXPECTED_END, 10},
        {"a vertex line short of numbers", kHeader + "0 0 0\n1 0\n0 1 0\n3 0 1 2\n", ERR_UNEXPECTED_END, 11},
        {"ends inside the header", "ply\nformat ascii 1.0\nelement vertex 3\n", ERR_UNEXPECTED_END, 3},
        {"a huge vertex count", "ply\nformat ascii 1.0\nelement vertex 2000000000\nend_header\n0 0 0\n", ERR_UNEXPECTED_END, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        debugLines.clear();
        ModelClass model;
        EXPECT_EQ(model.loadPLY(write("bad.ply", c.bytes)), c.code);
        EXPECT_EQ(loggedErrorLine(), c.line);
        EXPECT_TRUE(model.meshes.isEmpty());
    }
    ModelClass missing;
    EXPECT_EQ(missing.loadPLY(path("missing/m.ply")), ERR_OPEN_FILE);
}

TEST_F(PlyFile, OnlyPositionsAndFaceListsAreTaken)
{
    ModelClass model;
    // The body mixes tabs, an exponent, extra normals and trailing colours, which must all be
    // passed over or parsed. The four faces are two triangles, one face of a single corner and one
    // of none.
    ASSERT_EQ(model.loadPLY(write("n.ply", "ply\nformat ascii 1.0\ncomment made by hand\nelement vertex 3\n"
                                           "property float x\nproperty float y\nproperty float z\n"
                                           "property float nx\nproperty float ny\nproperty float nz\n"
                                           "element face 4\nproperty list uchar int vertex_index\n"
                                           "property uchar red\nend_header\n"
                                           "0 0 0 0 0 1\n1\t0 0 0 0 1\n0 1 2.5e-1 0 0 1\n"
                                           "3 0 1 2 255 0 0\n3 0 1 2.0\n1 2\n0\n")),
              0);
    ASSERT_EQ(model.meshes.size(), 1);
    const MeshClass* zone = model.meshes[0];
    EXPECT_EQ(zone->nVertices, 3);
    EXPECT_EQ(std::vector<double>(zone->xyz, zone->xyz + 9), (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0.25}));
    EXPECT_EQ(cellsOfKind(zone, 3), (std::vector<int>{0, 1, 2, 0, 1, 0}));  // "2.0" is not an integer
    EXPECT_EQ(zone->cellCount[1], 1);
    EXPECT_EQ(zone->cellCount[0], 1);
    EXPECT_EQ(zone->materials, nullptr);
    EXPECT_EQ(zone->vertexFuncs, nullptr);
    ModelClass road;
    EXPECT_EQ(openAndPrepare(road, path("n.ply")), 0);
}

TEST_F(PlyFile, HeaderOrderAndRepeatsDoNotChangeTheBody)
{
    // Faces declared first still follow the vertices; a second vertex element's count wins.
    ModelClass model;
    // 99 corners are accepted, while the fault cases refuse 100. The last index, at place 98, is
    // 98 % 3 = 2.
    ASSERT_EQ(model.loadPLY(write("o.ply", "ply\nformat ascii 1.0\nelement face 1\nelement vertex 9\n"
                                           "element vertex 3\nend_header\n" + kVertices + faceOf(99))),
              0);
    const MeshClass* zone = model.meshes[0];
    EXPECT_EQ(zone->nVertices, 3);
    EXPECT_EQ(zone->cellCount[99], 1);
    EXPECT_EQ(zone->cells[99][98], 98 % 3);

    ModelClass noFaces;
    ASSERT_EQ(noFaces.loadPLY(write("v.ply", "ply\nformat ascii 1.0\nelement vertex 3\nend_header\n" + kVertices)), 0);
    // Without a face element the table of cells is itself null, so it must be tested before a kind
    // is looked up in it.
    EXPECT_EQ(noFaces.meshes[0]->cells, nullptr);
}

TEST_F(PlyFile, NumbersBeyondTheVerticesAreRefusedOnTheOpenRoad)
{
    // With three vertices the valid indices are 0 to 2, so 3 is the first one outside. loadPLY
    // stores it as read; the refusal comes with the preparation.
    const QString name = write("far.ply", withFaces(1, "3 0 1 3\n"));
    ModelClass read;
    ASSERT_EQ(read.loadPLY(name), 0);
    EXPECT_EQ(cellsOfKind(read.meshes[0], 3), (std::vector<int>{0, 1, 3}));
    ModelClass road;
    EXPECT_EQ(openAndPrepare(road, name), ERR_UNKNOWN);
}

TEST_F(PlyFile, OneTriangleIsWrittenExactly)
{
    ModelClass model;
    MeshClass* mesh = makeMesh(3);
    // makeMesh puts vertex v at (v, 2v, 3v), so the second and third vertices are moved to match
    // kVertices.
    mesh->xyz[3] = 1, mesh->xyz[4] = 0, mesh->xyz[5] = 0;
    mesh->xyz[6] = 0, mesh->xyz[7] = 1, mesh->xyz[8] = 0;
    setCells(mesh, 3, {0, 1, 2}, {5});
    model.meshes.append(mesh);
    // Only the last extension is replaced: part.final.stl becomes part.final.ply.
    ASSERT_EQ(model.savePLY(path("part.final.stl")), 0);
    EXPECT_EQ(readAll(path("part.final.ply")), kHeader + kVertices + "3 0 1 2 \n");
}

TEST_F(PlyFile, ARoundTripKeepsEveryFaceAndNumbersGridsAfterMeshes)
{
    ModelClass model;
    fillRoundTripModel(model);
    ASSERT_EQ(model.savePLY(path("trip.ply")), 0);
    const QList<QByteArray> lines = readAll(path("trip.ply")).split('\n');
    EXPECT_EQ(lines[2], "element vertex 18");
    EXPECT_EQ(lines[6], "element face 18");

    ModelClass back;
    ASSERT_EQ(openAndPrepare(back, path("trip.ply")), 0);
    const MeshClass* zone = back.meshes[0];
    EXPECT_EQ(zone->nVertices, 18);
    EXPECT_EQ(zone->cellCount[3] + zone->cellCount[4], 18);
    EXPECT_EQ(zone->cellCount[3], 5);  // the triangle and the tetrahedron's four
    // Of the 13 quadrilaterals the last six, 24 indices, belong to the grid. The mesh has 10
    // vertices, so the grid's first face 0, 1, 3, 2 is written as 10, 11, 13, 12.
    const std::vector<int> quads = cellsOfKind(zone, 4);
    EXPECT_EQ(std::vector<int>(quads.end() - 24, quads.end() - 20), (std::vector<int>{10, 11, 13, 12}));
    for (int i = 0; i < 18 * 3; ++i) EXPECT_EQ(zone->xyz[i], i < 30 ? model.meshes[0]->xyz[i] : model.grids[0]->xyz[i - 30]);
}

}  // namespace
