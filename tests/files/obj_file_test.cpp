/*
 * Runs loadOBJ and saveOBJ on small files made for each case and checks the resulting zone arrays
 * or the exact text. References count from 1 in the file and from 0 in the cell lists, so an
 * expected list is mostly the file's numbers less one. The reader stores references without
 * checking them against the vertices; openAndPrepare, run on the same file, refuses the bad ones.
 * Tests therefore call the reader directly to see what was stored and take the open road to see
 * what is accepted.
 */
#include "file_test_support.h"
#include "files/open_and_prepare.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

namespace {

using ObjFile = FileTest;

const QByteArray kVertices = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

TEST_F(ObjFile, ReferencesAreTheNumberBeforeTheFirstSlash)
{
    // The numbers behind the slashes differ from the vertex numbers in most places, so reading the
    // wrong field shows: 1/4/7 must give 0, not 3 or 6.
    const char* faces[] = {"f 1 2 3", "f 1/4/7 2/5/8 3/6/9", "f 1//7 2//8 3//9", "f 1/2 2/2 3/2"};
    for (const char* face : faces) {
        SCOPED_TRACE(face);
        ModelClass model;
        ASSERT_EQ(model.loadOBJ(write("f.obj", kVertices + face + "\n")), 0);
        EXPECT_EQ(cellsOfKind(model.meshes[0], 3), (std::vector<int>{0, 1, 2}));
    }
    ModelClass seven;
    ASSERT_EQ(seven.loadOBJ(write("s.obj", "f 7/2/5 1 2\n" + kVertices)), 0);  // faces may come first
    // 7/2/5 is stored as 6 although the file has only three vertices.
    EXPECT_EQ(cellsOfKind(seven.meshes[0], 3), (std::vector<int>{6, 0, 1}));
    EXPECT_EQ(seven.meshes[0]->nVertices, 3);
}

TEST_F(ObjFile, OtherRecordsCommentsAndEmptyFacesArePassedOver)
{
    ModelClass model;
    // Only the three lower-case v records make vertices: the capital V is passed over, the fourth
    // number of "v 1 0 0 1" is dropped, and a tab separates like a blank. The bare f must not
    // become a cell of kind 0.
    ASSERT_EQ(model.loadOBJ(write("o.obj", "# exported\nmtllib a.mtl\no name\ng part\nusemtl red\ns off\n"
                                           "v 0 0 0\nvn 0 0 1\nvt 0 0\nV 1 2 3\n\nv 1 0 0 1\n  # indented comment\n"
                                           "v\t0 1 1e-3\nf\nf 1 2 3 4\np 1\n")),
              0);
    const MeshClass* zone = model.meshes[0];
    EXPECT_EQ(zone->nVertices, 3);
    EXPECT_EQ(std::vector<double>(zone->xyz, zone->xyz + 9), (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0.001}));
    EXPECT_EQ(zone->cellCount[0], 0);
    EXPECT_EQ(cellsOfKind(zone, 4), (std::vector<int>{0, 1, 2, 3}));
    // A kind without cells keeps a null array, so code that walks the kinds must go by the count
    // before it touches the pointer.
    for (int kind = 0; kind < KIND_COUNT; ++kind)
        if (kind != 4) {
            EXPECT_EQ(zone->cells[kind], nullptr) << kind;
        }
}

TEST_F(ObjFile, LineRecordsAreConsecutiveSegments)
{
    // A record of n references gives n-1 pairs: "1 2 3 1" becomes 0-1, 1-2, 2-0. With one
    // reference or none there is no pair, and the load still succeeds.
    const struct { const char* line; std::vector<int> segments; } cases[] = {
        {"l 1 2", {0, 1}},
        {"l 1 2 3 1", {0, 1, 1, 2, 2, 0}},
        {"l 3/1 1/2", {2, 0}},
        {"l 1", {}},
        {"l", {}},
        {"l 1 0", {0, -1}},  // stored, and refused when the model is prepared
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ModelClass model;
        ASSERT_EQ(model.loadOBJ(write("l.obj", kVertices + c.line + "\nf 1 2 3\n")), 0);
        EXPECT_EQ(cellsOfKind(model.meshes[0], KIND_LINE), c.segments);
        EXPECT_EQ(cellsOfKind(model.meshes[0], 3), (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(ObjFile, FaultsGiveTheirCodeAndTheLastLineRead)
{
    // These two sit on either side of the limit. A face's kind is its number of points, and 99 is
    // the largest the reader takes.
    QByteArray hundred = "f", ninetyNine = "f";
    for (int i = 0; i < 100; ++i) hundred += " 1";
    for (int i = 0; i < 99; ++i) ninetyNine += " 1";
    const struct { const char* what; QByteArray bytes; int code; int line; } cases[] = {
        {"comments only", "# a\n# b\n", ERR_NO_POINTS, 3},  // the read at the end counts too
        {"an empty file", "", ERR_NO_POINTS, 1},
        {"a vertex of two numbers", "# c\nv 1 2\n", ERR_UNEXPECTED_END, 2},
        {"a face of 100", kVertices + hundred + "\n", ERR_PRIMITIVE_TYPE, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Log lines stay from one load to the next, so they are cleared to leave only this case's
        // line to be found.
        debugLines.clear();
        ModelClass model;
        EXPECT_EQ(model.loadOBJ(write("bad.obj", c.bytes)), c.code);
        EXPECT_EQ(loggedErrorLine(), c.line);
        EXPECT_TRUE(model.meshes.isEmpty());
    }
    ModelClass model;
    ASSERT_EQ(model.loadOBJ(write("99.obj", kVertices + ninetyNine + "\n")), 0);
    EXPECT_EQ(model.meshes[0]->cellCount[99], 1);
}

TEST_F(ObjFile, BadReferencesAreStoredAndRefusedOnTheOpenRoad)
{
    // One is taken from whatever number is read, so -3 becomes -4 and is not counted back from the
    // last vertex. Text that is no whole number reads as 0 and is stored as -1: "# x" adds two
    // such points, and "2.0" is not taken as 2. The lowest int gives -1 instead of wrapping round.
    // The 4 becomes 3, one past the last vertex.
    const struct { const char* face; std::vector<int> stored; } cases[] = {
        {"f -3 -2 -1", {-4, -3, -2}},
        {"f 1 2 3 # x", {0, 1, 2, -1, -1}},
        {"f 0 /5 2.0", {-1, -1, -1}},
        {"f 1 2 -2147483648", {0, 1, -1}},
        {"f 1 2 4", {0, 1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const QString name = write("bad.obj", kVertices + c.face + "\n");
        ModelClass read;
        ASSERT_EQ(read.loadOBJ(name), 0);
        // The stored count picks the kind to look in: "f 1 2 3 # x" is found among the five-point
        // faces.
        const int n = static_cast<int>(c.stored.size());
        EXPECT_EQ(cellsOfKind(read.meshes[0], n), c.stored);
        ModelClass road;
        EXPECT_EQ(openAndPrepare(road, name), ERR_UNKNOWN);
    }
}

TEST_F(ObjFile, TheWriterNumbersFromOneWithTheFaceWritersBlanks)
{
    ModelClass quad;
    MeshClass* mesh = makeMesh(4);
    setCells(mesh, 4, {0, 1, 2, 3}, {7});
    setCells(mesh, KIND_LINE, {3, 0}, {7});
    quad.meshes.append(mesh);
    // The writer puts its own extension in place of the one given, so the text is read from
    // quad.obj.
    ASSERT_EQ(quad.saveOBJ(path("quad.OFF")), 0);
    // Segments come before faces although they were set later. Only face lines end in a blank, and
    // the material 7 is not written.
    EXPECT_EQ(readAll(path("quad.obj")), "v 0 0 0\nv 1 2 3\nv 2 4 6\nv 3 6 9\nl 4 1\nf 1 2 3 4 \n");

    ModelClass grid;
    grid.grids.append(makeGrid(2, 2, 2));
    ASSERT_EQ(grid.saveOBJ(path("grid.obj")), 0);
    const QList<QByteArray> lines = readAll(path("grid.obj")).split('\n');
    // Eight vertices, six outer faces, and the empty piece that split leaves after the last
    // newline.
    ASSERT_EQ(lines.size(), 8 + 6 + 1);
    EXPECT_EQ(lines[7], "v 7 0 0");
    // The faces come in opposite pairs: the second of each pair is the first with 4, 2 or 1 added
    // to every number.
    EXPECT_EQ(lines.mid(8, 6), (QList<QByteArray>{"f 1 2 4 3", "f 5 6 8 7", "f 1 2 6 5", "f 3 4 8 7", "f 1 5 7 3", "f 2 6 8 4"}));
}

TEST_F(ObjFile, ARoundTripKeepsEveryFace)
{
    ModelClass model;
    fillRoundTripModel(model);
    setCells(model.meshes[0], KIND_LINE, {9, 2, 2, 5});
    ASSERT_EQ(model.saveOBJ(path("trip.obj")), 0);
    ModelClass back;
    ASSERT_EQ(openAndPrepare(back, path("trip.obj")), 0);
    const MeshClass* zone = back.meshes[0];
    // The mesh's 10 vertices and the grid's 8. The faces add up likewise: 5 + 13 = 18, six of them
    // from the grid.
    EXPECT_EQ(zone->nVertices, 18);
    EXPECT_EQ(zone->cellCount[3], 5);
    EXPECT_EQ(zone->cellCount[4], 13);
    EXPECT_EQ(cellsOfKind(zone, KIND_LINE), (std::vector<int>{9, 2, 2, 5}));
    EXPECT_EQ(cellsOfKind(zone, 3).front(), 0);
    EXPECT_EQ(cellsOfKind(zone, 4).back(), 10 + 3);  // the grid's last face ends at its vertex 3
}

}  // namespace
