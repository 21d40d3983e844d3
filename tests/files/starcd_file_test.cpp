/*
 * Tests the StarCD pair, a .vrt file of vertices and a .cel file of cells, in both directions.
 * loadStarCD takes either name, finds the other file beside it and builds one zone of hexahedra;
 * node numbers count from 1 in the file and from 0 in memory. saveStarCD writes both files and
 * numbers vertices and cells on through meshes and grids. It also writes cells with fewer than
 * eight nodes, which the reader refuses, so only hexahedra survive a round trip.
 */
#include "file_test_support.h"
#include "files/open_and_prepare.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

namespace {

using StarCdFile = FileTest;

const QByteArray kCubeVertices = "1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n5 0 0 1\n6 1 0 1\n7 1 1 1\n8 0 1 1\n";

TEST_F(StarCdFile, RunTogetherNumbersAreSeparatedOnShortLines)
{
    // A vertex line needs four tokens: its number and three coordinates. A line with fewer is
    // split where numbers run together, at a minus sign or a second decimal point, so 1.25-2.5
    // gives 1.25 and -2.5 and 1.52.5 gives 1.5 and 2.5. The minus of an exponent does not split.
    // With four tokens already there, 3.5-4.5 stays whole and is read as 0.
    const struct { QByteArray line; std::vector<double> xyz; int code; } cases[] = {
        {"7 1.25-2.5 3.75", {1.25, -2.5, 3.75}, 0},
        {"7 1.5-2.5-3.5", {1.5, -2.5, -3.5}, 0},
        {"7 1.52.5 3", {1.5, 2.5, 3}, 0},
        {"7\t1.25-2.5\t3.75", {}, ERR_UNEXPECTED_END},  // tabs do not separate: too few numbers
        {"7 1..5 2", {1, 5, 2}, 0},
        {"7 ...", {0, 0, 0}, 0},
        {"7 1.5 2.5 3.5-4.5", {1.5, 2.5, 0}, 0},  // four tokens: left alone
        {"7 1.5E-02-2.5E-01", {}, ERR_UNEXPECTED_END},  // two numbers: still three tokens
        {"7 -. 2", {}, ERR_UNEXPECTED_END},
        {"7 . 2", {}, ERR_UNEXPECTED_END},
    };
    // The vertex file cannot be loaded without its partner; an empty one is enough and gives no
    // cells.
    write("r.cel", "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.constData());
        ModelClass model;
        ASSERT_EQ(model.loadStarCD(write("r.vrt", c.line + "\n")), c.code);
        if (c.code == 0) {
            EXPECT_EQ(std::vector<double>(model.meshes[0]->xyz, model.meshes[0]->xyz + 3), c.xyz);
        }
    }
    ModelClass exponents;
    write("e.cel", "");
    ASSERT_EQ(exponents.loadStarCD(write("e.vrt", "1 1.5E-02-2.5E-01 4\n")), 0);
    EXPECT_EQ(std::vector<double>(exponents.meshes[0]->xyz, exponents.meshes[0]->xyz + 3), (std::vector<double>{0.015, -0.25, 4}));
}

TEST_F(StarCdFile, CellsReferToVertexPositionsAndEitherNameOpensThePair)
{
    // The numbers 10, 20 and 30 show that the first column is not used for lookup: node 1 of a
    // cell is the first vertex line, here numbered 10. The rest of the file is taken from the
    // cube, from vertex 4 on, which makes eight vertices; the blank line between them takes no
    // position.
    write("wing.v2.vrt", "10 0 0 0\n20 1 0 0\n\n30 1 1 0\n" + kCubeVertices.mid(kCubeVertices.indexOf("4 ")) + "\n\n");
    // The first cell carries the suffix of the writer after its eight nodes, the second does not;
    // both must read the same way.
    write("wing.v2.cel", "1 1 2 3 4 5 6 7 8  7\t1\t1\n2 8 7 6 5 4 3 2 1\n\n");
    for (const char* name : {"wing.v2.cel", "wing.v2.vrt"}) {
        SCOPED_TRACE(name);
        ModelClass model;
        ASSERT_EQ(model.loadStarCD(path(name)), 0);
        const MeshClass* zone = model.meshes[0];
        EXPECT_EQ(zone->nVertices, 8);
        EXPECT_EQ(zone->xyz[3 * 2], 1);
        EXPECT_EQ(cellsOfKind(zone, KIND_HEXAHEDRON), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0}));
        EXPECT_EQ(zone->materials, nullptr);
        for (int kind = 0; kind < KIND_COUNT; ++kind)
            if (kind != KIND_HEXAHEDRON) {
                EXPECT_EQ(zone->cells[kind], nullptr);
            }
        EXPECT_EQ(model.prepareData(), 0);
    }
    ModelClass noCells;
    write("v.cel", "\n");
    ASSERT_EQ(noCells.loadStarCD(write("v.vrt", kCubeVertices)), 0);
    EXPECT_EQ(noCells.meshes[0]->cellCount[KIND_HEXAHEDRON], 0);
}

TEST_F(StarCdFile, FaultsGiveTheirCodeAndTheLineOfTheirFile)
{
    const struct { const char* what; QByteArray vertices; QByteArray cells; int code; int line; } cases[] = {
        {"an empty vertex file", "", "1 1 2 3 4 5 6 7 8\n", ERR_NO_MEMORY, 0},
        {"blank lines only", "\n\n", "", ERR_NO_MEMORY, 2},
        {"a vertex line short after the repair", kCubeVertices + "9 1.5 2\n", "", ERR_UNEXPECTED_END, 9},
        {"a short cell line", kCubeVertices, "1 1 2 3 4 5 6 7 8\n\n2 1 2 3\n", ERR_UNEXPECTED_END, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        debugLines.clear();
        write("bad.cel", c.cells);
        ModelClass model;
        EXPECT_EQ(model.loadStarCD(write("bad.vrt", c.vertices)), c.code);
        EXPECT_EQ(loggedErrorLine(), c.line);
        EXPECT_TRUE(model.meshes.isEmpty());
    }
    ModelClass noCellFile;
    EXPECT_EQ(noCellFile.loadStarCD(write("alone.vrt", kCubeVertices)), ERR_OPEN_FILE);
    EXPECT_TRUE(noCellFile.meshes.isEmpty());
    ModelClass noVertexFile;
    EXPECT_EQ(noVertexFile.loadStarCD(write("alone2.cel", "1 1 2 3 4 5 6 7 8\n")), ERR_OPEN_FILE);
}

TEST_F(StarCdFile, AVertexNumberOfZeroIsRefusedOnTheOpenRoad)
{
    write("zero.cel", "1 0 2 3 4 5 6 7 8\n");
    const QString name = write("zero.vrt", kCubeVertices);
    ModelClass read;
    ASSERT_EQ(read.loadStarCD(name), 0);
    // Reading subtracts 1 without a range check, so 0 becomes -1 and is refused only by the
    // preparation.
    EXPECT_EQ(read.meshes[0]->cells[KIND_HEXAHEDRON][0], -1);
    ModelClass road;
    EXPECT_EQ(openAndPrepare(road, name), ERR_UNKNOWN);
}

TEST_F(StarCdFile, TheWriterNumbersAcrossZonesWithEveryCellsOwnNodes)
{
    ModelClass triangle;
    MeshClass* mesh = makeMesh(3);
    // makeMesh puts vertex v at (v, 2v, 3v); the changed x turns the second vertex into 0.5 2 3 in
    // the file.
    mesh->xyz[3] = 0.5;
    setCells(mesh, 3, {0, 1, 2});
    triangle.meshes.append(mesh);
    ASSERT_EQ(triangle.saveStarCD(path("part.final.vrt")), 0);
    EXPECT_EQ(readAll(path("part.final.vrt")), "  1  0  0  0\n  2  0.5  2  3\n  3  2  4  6\n");
    EXPECT_EQ(readAll(path("part.final.cel")), "  1  1  2  3  7\t1\t1\n");

    ModelClass grid;
    grid.grids.append(makeGrid(2, 2, 2));
    ASSERT_EQ(grid.saveStarCD(path("grid.cel")), 0);
    EXPECT_EQ(readAll(path("grid.vrt")).count('\n'), 8);
    EXPECT_EQ(readAll(path("grid.cel")), "  1  5 6 2 1 7 8 4 3  7\t1\t1\n");

    ModelClass both;
    MeshClass* ten = makeMesh(10);
    setCells(ten, KIND_TETRAHEDRON, {0, 1, 2, 3});
    setCells(ten, KIND_PYRAMID, {0, 1, 2, 3, 4});
    both.meshes.append(ten);
    both.grids.append(makeGrid(2, 2, 2));
    ASSERT_EQ(both.saveStarCD(path("both.vrt")), 0);
    // Ten mesh vertices come first, so the grid's nodes 5 6 2 1 are written as 15 16 12 11. The
    // cell number in the first column also runs on, from the mesh to the grid.
    EXPECT_EQ(readAll(path("both.cel")),
              "  1  1  2  3  4  7\t1\t1\n  2  1  2  3  4  5  7\t1\t1\n  3  15 16 12 11 17 18 14 13  7\t1\t1\n");
    EXPECT_TRUE(readAll(path("both.vrt")).endsWith("  18  7  0  0\n"));
}

TEST_F(StarCdFile, HexahedraReadBackAsWritten)
{
    ModelClass model;
    MeshClass* mesh = makeMesh(9);
    setCells(mesh, KIND_HEXAHEDRON, {0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1});
    model.meshes.append(mesh);
    model.grids.append(makeGrid(3, 2, 2));
    ASSERT_EQ(model.saveStarCD(path("hex.vrt")), 0);
    ModelClass back;
    ASSERT_EQ(openAndPrepare(back, path("hex.cel")), 0);
    const MeshClass* zone = back.meshes[0];
    EXPECT_EQ(zone->nVertices, 9 + 12);
    EXPECT_EQ(zone->cellCount[KIND_HEXAHEDRON], 2 + 2);
    const std::vector<int> cells = cellsOfKind(zone, KIND_HEXAHEDRON);
    EXPECT_EQ(std::vector<int>(cells.begin(), cells.begin() + 16), cellsOfKind(mesh, KIND_HEXAHEDRON));
    // The grid has 3 x 2 nodes in each K layer and starts at 9. Its first cell begins with node 6,
    // the start of the second layer, and 9 + 6 = 15.
    EXPECT_EQ(std::vector<int>(cells.begin() + 16, cells.begin() + 24), (std::vector<int>{15, 16, 10, 9, 18, 19, 13, 12}));
    for (int i = 0; i < 27; ++i) EXPECT_EQ(zone->xyz[i], mesh->xyz[i]);
}

// A tab does not separate tokens, so the writer's suffix "7\t1\t1" is one token: a cell line
// written for a cell of fewer than eight nodes holds fewer than nine tokens and fails the
// reading, where the numbers of the suffix once made it a hexahedron.
TEST_F(StarCdFile, CellsOfOtherKindsFailAndNeverBecomeHexahedra)
{
    const struct {
        const char* what;
        int kind;
        std::vector<int> nodes;
    } kinds[] = {
        {"tetrahedron", KIND_TETRAHEDRON, {0, 1, 2, 3}},
        {"pyramid", KIND_PYRAMID, {0, 1, 2, 3, 4}},
        {"prism", KIND_PRISM, {0, 1, 2, 3, 4, 5}},
        {"triangle", 3, {0, 1, 2}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        ModelClass model;
        MeshClass* mesh = makeMesh(8);
        setCells(mesh, k.kind, k.nodes);
        setCells(mesh, KIND_HEXAHEDRON, {0, 1, 2, 3, 4, 5, 6, 7});
        model.meshes.append(mesh);
        ASSERT_EQ(model.saveStarCD(path("mixed.vrt")), 0);
        ModelClass back;
        EXPECT_EQ(back.loadStarCD(path("mixed.cel")), ERR_UNEXPECTED_END);
        EXPECT_TRUE(back.meshes.isEmpty());
        EXPECT_EQ(loggedErrorLine(), 1);
        debugLines.clear();
    }

    // The pyramid line as the writer gives it, and tabs inside a coordinate token.
    write("tabs.vrt", kCubeVertices + "9\t1 2 3 4\n");
    // Seven tokens: the cell number, five nodes and the suffix. Split at the tabs as well, the
    // line would give nine, enough for a hexahedron.
    write("tabs.cel", "  1  1  2  3  4  5  7\t1\t1\n");
    ModelClass pyramid;
    EXPECT_EQ(pyramid.loadStarCD(path("tabs.cel")), ERR_UNEXPECTED_END);
    write("tabs.cel", "1\t2 1 2 3 4 5 6 7 8\n");  // "1\t2" is the cell number
    ModelClass hexahedron;
    ASSERT_EQ(hexahedron.loadStarCD(path("tabs.cel")), 0);
    EXPECT_EQ(cellsOfKind(hexahedron.meshes[0], KIND_HEXAHEDRON), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // "9\t1" is one token, read as 0; then 2, 3, 4 are the coordinates.
    EXPECT_EQ(hexahedron.meshes[0]->xyz[24], 2);
    EXPECT_EQ(hexahedron.meshes[0]->xyz[26], 4);
}

}  // namespace
