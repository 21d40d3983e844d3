/*
 * Builds small VTK files from a few shared pieces, opens them and compares the zones, names and
 * values or the error code that come out, then does the reverse with the text that models are
 * saved as. Reading cases go through VtkFile::open, which fails if either loading or preparing
 * does, except where a test calls loadVTK itself to see the model and the log after a failure.
 * Writing cases compare the saved text, whole or in part, byte for byte. One test saves a mesh and
 * a grid and reads the result back, which ties both halves together.
 */
#include "file_test_support.h"
#include "files/open_and_prepare.h"
#include "files/writer_conventions.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QDir>
#include <QTextStream>

#include <functional>
#include <vector>

namespace {

// Ends after the DATASET line, so whatever is appended starts at the first section of the body.
QByteArray header(const char* kind) { return QByteArray("# vtk DataFile Version 4.2\ntitle\nASCII\nDATASET ") + kind + "\n"; }
// Two points share the first line, so each case that uses this also needs coordinates read without
// regard to line breaks.
const QByteArray kFourPoints = "POINTS 4 float\n0 0 0 1 0 0\n0 1 0\n0 0 1\n";
QByteArray grid(const QByteArray& body) { return header("UNSTRUCTURED_GRID") + kFourPoints + body; }
const QByteArray kTetrahedron = "CELLS 1 5\n4 0 1 2 3\nCELL_TYPES 1\n10\n";

class VtkFile : public FileTest {
protected:
    // The road the view runs: open, then prepare; 0 only when both pass.
    int open(ModelClass& model, const QByteArray& bytes, bool loadAsCellFunc = true)
    {
        ConfigData config;
        // On, cell values become named cell functions; off, they become integer materials instead.
        config.loadAsCellFunc = loadAsCellFunc;
        return openAndPrepare(model, write("m.vtk", bytes), &config);
    }
};

int cellsBuilt(const MeshClass* zone)
{
    int total = 0;
    for (int t = 0; t < KIND_COUNT; ++t) total += zone->cellCount[t];
    return total;
}

std::vector<int> cellsOf(const MeshClass* zone, int kind)
{
    // Vertex numbers of one kind lie end to end, nodesOfKind(kind) for each cell: two triangles
    // give six numbers, a kind with no cells an empty vector.
    return std::vector<int>(zone->cells[kind], zone->cells[kind] + zone->cellCount[kind] * nodesOfKind(kind));
}

// Damage that leaves a usable rest still opens with code 0: a cell whose vertex count does not
// suit its type is left out, and surplus numbers on its line are passed over. A count the file
// cannot hold is refused with a code, as is a vertex number outside 0 to 3 when there are four
// points.
TEST_F(VtkFile, MalformedFilesEndWithTheirCodeOrABoundedZone)
{
    // The cells member is compared only when code is 0. A strip of n points gives n - 2 triangles,
    // so 4 points give 2 and 5 give 3, whatever size the section states. The code depends on the
    // section: 2000000000 points end in ERR_NO_POINTS, as many cells in ERR_UNEXPECTED_END, and
    // negative counts in ERR_NO_MEMORY. A count of 1.5 is not an integer, so that file opens
    // without cells.
    const struct { const char* what; QByteArray bytes; int code; int cells; } cases[] = {
        {"surplus numbers after a cell", grid("CELLS 1 5\n4 0 1 2 3 3 3\nCELL_TYPES 1\n10\n"), 0, 1},
        {"a tetrahedron of 3 vertices is left out", grid("CELLS 2 9\n3 0 1 2\n4 0 1 2 3\nCELL_TYPES 2\n10 10\n"), 0, 1},
        {"types before cells", grid("CELL_TYPES 1\n10\nCELLS 1 5\n4 0 1 2 3\n"), 0, 0},
        {"the last of two cell sections wins", grid("CELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n" + kTetrahedron), 0, 1},
        {"a strip shorter than its size", header("POLYDATA") + kFourPoints + "TRIANGLE_STRIPS 1 6\n4 0 1 2 3\nMETADATA\n", 0, 2},
        {"a strip longer than its size", header("POLYDATA") + kFourPoints + "TRIANGLE_STRIPS 1 3\n5 0 1 2 3 0\n", 0, 3},
        {"a cell over two lines", grid("CELLS 1 5\n4 0 1\n2 3\nCELL_TYPES 1\n10\n"), 0, 1},
        {"a file ending after its dataset line", header("UNSTRUCTURED_GRID"), 0, 0},
        {"a grid without dimensions", header("STRUCTURED_GRID") + kFourPoints, ERR_NO_POINTS, 0},
        {"a grid whose points are not I J K", header("STRUCTURED_GRID") + "DIMENSIONS 2 2 2\n" + kFourPoints, ERR_NO_POINTS, 0},
        {"a grid dimension of 0", header("STRUCTURED_GRID") + "DIMENSIONS 4 1 0\n" + kFourPoints, ERR_NO_POINTS, 0},
        {"a huge point count", header("UNSTRUCTURED_GRID") + "POINTS 2000000000 float\n0 0 0\n", ERR_NO_POINTS, 0},
        {"too few coordinates", header("UNSTRUCTURED_GRID") + "POINTS 4 float\n0 0 0 1 0 0\n", ERR_NO_POINTS, 0},
        {"a huge cell count", grid("CELLS 2000000000 5\n4 0 1 2 3\n"), ERR_UNEXPECTED_END, 0},
        {"a huge cell size", grid("CELLS 1 2000000000\n4 0 1 2 3\n"), ERR_UNEXPECTED_END, 0},
        {"a huge generated grid", header("STRUCTURED_POINTS") + "DIMENSIONS 100000 100000 100000\n", ERR_NO_MEMORY, 0},
        {"a generated dimension of 0", header("STRUCTURED_POINTS") + "DIMENSIONS 3 0 2\n", ERR_NO_POINTS, 0},
        {"a negative point count", header("UNSTRUCTURED_GRID") + "POINTS -4 float\n", ERR_NO_MEMORY, 0},
        {"a negative cell count", grid("CELLS -1 5\n"), ERR_NO_MEMORY, 0},
        {"a negative field array count", grid("FIELD f -2\n"), ERR_NO_MEMORY, 0},
        {"a negative field tuple count", grid("FIELD f 1\na 1 -4 float\n"), ERR_NO_MEMORY, 0},
        {"the end inside a cell", grid("CELLS 1 5\n4 0 1"), ERR_UNEXPECTED_END, 0},
        {"the end inside the types", grid("CELLS 2 10\n4 0 1 2 3\n4 0 1 2 3\nCELL_TYPES 2\n10\n"), ERR_UNEXPECTED_END, 0},
        {"the end inside cell values", grid(kTetrahedron + "CELL_DATA 1\nSCALARS c float\nLOOKUP_TABLE default\n"),
         ERR_UNEXPECTED_END, 0},
        {"the end inside a passed-over array", grid("FIELD f 1\na 3 4 float\n1 2 3\n"), ERR_UNEXPECTED_END, 0},
        {"the 5.1 layout", grid("CELLS 2 4\nOFFSETS vtktypeint64\n0 4\nCONNECTIVITY vtktypeint64\n0 1 2 3\nCELL_TYPES 1\n10\n"),
         ERR_PRIMITIVE_TYPE, 0},
        {"the 5.1 layout without cells", grid("CELLS 1 0\nOFFSETS vtktypeint64\n0\nCONNECTIVITY vtktypeint64\n"),
         ERR_PRIMITIVE_TYPE, 0},
        {"polygons in a grid", header("STRUCTURED_POINTS") + "DIMENSIONS 2 2 1\nPOLYGONS 1 4\n3 0 1 2\n", ERR_PRIMITIVE_TYPE, 0},
        {"cells in a grid", header("STRUCTURED_GRID") + "DIMENSIONS 2 2 1\n" + kFourPoints + kTetrahedron, ERR_PRIMITIVE_TYPE, 0},
        {"a vertex number beyond the points", grid("CELLS 1 5\n4 0 1 2 4\nCELL_TYPES 1\n10\n"), ERR_UNKNOWN, 0},
        {"a negative vertex number", grid("CELLS 1 5\n4 0 1 -1 2\nCELL_TYPES 1\n10\n"), ERR_UNKNOWN, 0},
        {"line 3 in lower case", "# vtk\ntitle\nascii\nDATASET POLYDATA\n", ERR_OPEN_FILE, 0},
        {"an empty title line", "# vtk\n\nASCII\nDATASET POLYDATA\n" + kFourPoints, ERR_OPEN_FILE, 0},
        {"no dataset kind", "# vtk\ntitle\nASCII\nDATASET RECTILINEAR_GRID\n", ERR_FILE_TYPE, 0},
        {"a kind word inside another word", "# vtk\ntitle\nASCII\nDATASET XPOLYDATA\n", ERR_FILE_TYPE, 0},
        {"a keyword only in a comment", grid("# CELLS 1 5\n4 0 1 2 3\nCELL_TYPES 1\n10\n"), 0, 0},
        {"a cell count of 1.5", grid("CELLS 1.5 5\n4 0 1 2 3\nCELL_TYPES 1\n10\n"), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass model;
        EXPECT_EQ(open(model, c.bytes), c.code);
        if (c.code != 0) continue;
        // Exactly one zone is due, even from a file that ends after its dataset line.
        ASSERT_EQ(model.meshes.size() + model.grids.size(), 1);
        if (!model.meshes.isEmpty()) {
            EXPECT_EQ(cellsBuilt(model.meshes[0]), c.cells);
        }
    }
}

TEST_F(VtkFile, FailuresLogTheirLinesAndKeepNoZone)
{
    ModelClass binary;
    EXPECT_EQ(binary.loadVTK(write("b.vtk", "# vtk DataFile Version 4.2\ncube\nBINARY\nDATASET POLYDATA\n"), nullptr), ERR_OPEN_FILE);
    EXPECT_EQ(debugLines, (QStringList{"Binary format detected!", "Error number: 3"}));
    EXPECT_EQ(binary.getName(), "cube");

    // The log belongs to the fixture and keeps growing, so it is emptied before checking that a
    // missing file adds no line.
    debugLines.clear();
    ModelClass missing;
    EXPECT_EQ(missing.loadVTK(path("missing/folder/m.vtk"), nullptr), ERR_OPEN_FILE);
    EXPECT_TRUE(debugLines.isEmpty());

    ModelClass polygons;
    EXPECT_EQ(polygons.loadVTK(write("p.vtk", header("STRUCTURED_POINTS") + "DIMENSIONS 2 2 1\nPOLYGONS 1 4\n3 0 1 2\n"), nullptr),
              ERR_PRIMITIVE_TYPE);
    EXPECT_TRUE(debugLines.contains("POLYGONS in structured class"));
    EXPECT_TRUE(polygons.grids.isEmpty());

    ModelClass halfRead;
    ConfigData config;
    // The point data is complete and comes before the broken cell. Its name is recorded by then,
    // while the mesh has not joined the model, so names and zones need not match after a failure.
    EXPECT_EQ(halfRead.loadVTK(write("h.vtk", grid("POINT_DATA 4\nSCALARS p float\nLOOKUP_TABLE default\n1 2 3 4\nCELLS 1 5\n4 0 1")),
                               &config),
              ERR_UNEXPECTED_END);
    EXPECT_TRUE(halfRead.meshes.isEmpty());
    EXPECT_EQ(halfRead.nodeFunctionNames, QStringList{"p 0"});  // names stay until the view drops the model
}

TEST_F(VtkFile, TheFormatsCasesReadAsTheyShould)
{
    // Each check may take its zone for granted, because the loop below first asserts that opening
    // gave 0 and exactly one zone. Whether to look in meshes or grids follows from the dataset
    // kind. The strip 0 1 2 3 0 shows that triangles keep the file's point order: 0 1 2, then 1 2
    // 3, then 2 3 0, with no turn of the middle one.
    const struct { const char* what; QByteArray bytes; std::function<void(const ModelClass&)> check; } cases[] = {
        {"a tetrahedron", header("unstructured_grid") + "POINTS 4 float\n0 0 0\n1 0 0 0\n1 0 0 0 1\n" + kTetrahedron,
         [](const ModelClass& m) {
             EXPECT_EQ(m.getName(), "title");
             const MeshClass* z = m.meshes[0];
             EXPECT_EQ(z->nVertices, 4);
             EXPECT_EQ(z->xyz[7], 1.0);
             EXPECT_EQ(cellsOf(z, KIND_TETRAHEDRON), (std::vector<int>{0, 1, 2, 3}));
             EXPECT_EQ(z->materials, nullptr);
         }},
        {"a pentagon, then a triangle", header("POLYDATA") + kFourPoints + "POLYGONS 2 10\n5 0 1 2 3 0\n3 3 2 1\n",
         [](const ModelClass& m) {
             // Kind 3 holds the triangles. The pentagon builds no cell, but its five numbers must
             // be consumed before the triangle can be read.
             EXPECT_EQ(m.meshes[0]->cellCount[3], 1);
             EXPECT_EQ(cellsOf(m.meshes[0], 3), (std::vector<int>{3, 2, 1}));
         }},
        {"a strip of five points", header("POLYDATA") + kFourPoints + "TRIANGLE_STRIPS 1 6\n5 0 1 2 3 0\n",
         [](const ModelClass& m) { EXPECT_EQ(cellsOf(m.meshes[0], 3), (std::vector<int>{0, 1, 2, 1, 2, 3, 2, 3, 0})); }},
        {"a voxel", header("UNSTRUCTURED_GRID") + "POINTS 8 float\n" + QByteArray("0 0 0\n").repeated(8) +
                        "CELLS 1 9\n8 0 1 2 3 4 5 6 7\nCELL_TYPES 1\n11\n",
         [](const ModelClass& m) {
             // Code 11 numbers its vertices along the axes, while a hexahedron goes round each
             // face, so the third and fourth trade places, as do the seventh and eighth.
             EXPECT_EQ(cellsOf(m.meshes[0], KIND_HEXAHEDRON), (std::vector<int>{0, 1, 3, 2, 4, 5, 7, 6}));
         }},
        {"a mixed list with an unknown code", grid("CELLS 3 13\n3 0 1 2\n1 3\n4 0 1 2 3\nCELL_TYPES 3\n5\n1\n10\n"),
         [](const ModelClass& m) {
             // Code 1 builds nothing here, yet its entry still takes up a place in both lists;
             // otherwise the tetrahedron would be paired with the wrong code.
             EXPECT_EQ(cellsOf(m.meshes[0], 3), (std::vector<int>{0, 1, 2}));
             EXPECT_EQ(cellsOf(m.meshes[0], KIND_TETRAHEDRON), (std::vector<int>{0, 1, 2, 3}));
         }},
        {"one number a line", grid("CELLS 1 5\n4\n0\n1\n2\n3\nCELL_TYPES 1\n10\n"),
         [](const ModelClass& m) { EXPECT_EQ(cellsOf(m.meshes[0], KIND_TETRAHEDRON), (std::vector<int>{0, 1, 2, 3})); }},
        {"generated points", header("STRUCTURED_POINTS") + "DIMENSIONS 3 2 2\nASPECT_RATIO 2 2 2\nORIGIN 1 0 0\n",
         [](const ModelClass& m) {
             const GridClass* g = m.grids[0];
             EXPECT_EQ(g->nVertices, 12);
             // x runs fastest and ASPECT_RATIO acts as the spacing: vertex 1 lies at 1 + 1 * 2 =
             // 3, and vertex 3 starts the next row at y = 2.
             EXPECT_EQ(std::vector<double>(g->xyz + 3, g->xyz + 6), (std::vector<double>{3, 0, 0}));
             EXPECT_EQ(std::vector<double>(g->xyz + 9, g->xyz + 12), (std::vector<double>{1, 2, 0}));
             EXPECT_EQ(gridCellCount(*g), 2);
         }},
        {"a real spacing", header("STRUCTURED_POINTS") + "DIMENSIONS 3 2 2\nSPACING 0.5 0.5 0.5\nORIGIN 1 0 0\n",
         [](const ModelClass& m) { EXPECT_EQ(std::vector<double>(m.grids[0]->xyz + 3, m.grids[0]->xyz + 6), (std::vector<double>{1.5, 0, 0})); }},
        {"point data right after a short header", header("STRUCTURED_POINTS") +
                                                      "DIMENSIONS 2 2 1\nORIGIN 0 0 0\nPOINT_DATA 4\nSCALARS t float\nLOOKUP_TABLE default\n7 8 9 10\n",
         [](const ModelClass& m) {
             // POINT_DATA stands where a spacing line could have been. It has to be taken as the
             // start of the next section, not lost while the header is read.
             EXPECT_EQ(m.nodeFunctionNames, QStringList{"t 0"});
             EXPECT_EQ(m.grids[0]->vertexFuncs[0][1], 8);
         }},
        {"named scalars", grid("POINT_DATA 4\nSCALARS pressure float\nLOOKUP_TABLE default\n1 2\n3 4\n"
                               "SCALARS v\tdouble 3\nLOOKUP_TABLE default\n" + QByteArray("1 2 3\n").repeated(4)),
         [](const ModelClass& m) {
             // Each component becomes a function of its own with its number appended, also when
             // there is only one, so the three of v occupy slots 1 to 3.
             EXPECT_EQ(m.nodeFunctionNames, (QStringList{"pressure 0", "v 0", "v 1", "v 2"}));
             const MeshClass* z = m.meshes[0];
             ASSERT_EQ(z->nVertexFuncs, 4);
             EXPECT_EQ(z->vertexFuncs[0][3], 4);
             EXPECT_EQ(z->vertexFuncs[2][3], 2);
             EXPECT_EQ(z->vertexFuncs[3][0], 3);
             EXPECT_EQ(z->vertexFuncFlags[3], 0);
         }},
        {"a point count that does not fit", grid("POINT_DATA 5\nSCALARS p float\nLOOKUP_TABLE default\n1 2 3 4 5\n"),
         [](const ModelClass& m) {
             // Five values cannot be matched to four vertices, so the section is passed over
             // without an error.
             EXPECT_TRUE(m.nodeFunctionNames.isEmpty());
             EXPECT_EQ(m.meshes[0]->nVertexFuncs, 0);
         }},
        {"a field array of both counts", grid("CELLS 4 16\n3 0 1 2\n3 0 1 3\n3 0 2 3\n3 1 2 3\nCELL_TYPES 4\n5 5 5 5\n"
                                              "FIELD FieldData 1\nheat 1 4 double\n1 2 3 4\n"),
         [](const ModelClass& m) {
             // Four tuples fit the four vertices and the four cells alike; the vertices win. This
             // field array also keeps its bare name, where point scalars would get a component
             // number.
             EXPECT_EQ(m.nodeFunctionNames, QStringList{"heat"});
             EXPECT_TRUE(m.cellFunctionNames.isEmpty());
             EXPECT_EQ(m.meshes[0]->vertexFuncs[0][2], 3);
         }},
        {"cell scalars as functions", grid(kTetrahedron + "CELL_DATA 1\nSCALARS c float 1\nLOOKUP_TABLE default\n2.5\n"),
         [](const ModelClass& m) {
             EXPECT_EQ(m.cellFunctionNames, QStringList{"c"});
             EXPECT_EQ(m.functionKind, 2);
             ASSERT_EQ(m.meshes[0]->nCellFuncs, 1);
             EXPECT_EQ(m.meshes[0]->cellFuncs[KIND_TETRAHEDRON][0], 2.5);
             EXPECT_EQ(m.meshes[0]->materials, nullptr);
         }},
        {"an escaped blank in a cell scalars name", grid(kTetrahedron + "CELL_DATA 1\nSCALARS cell%20p float 1\nLOOKUP_TABLE default\n2\n"),
         [](const ModelClass& m) {
             // In a name, %20 is read as a blank, since a real blank would end the token.
             EXPECT_EQ(m.cellFunctionNames, QStringList{"cell p"});
             ASSERT_EQ(m.meshes[0]->nCellFuncs, 1);
             EXPECT_EQ(m.meshes[0]->cellFuncs[KIND_TETRAHEDRON][0], 2);
         }},
        {"an escaped blank in a grid's cell scalars name", header("STRUCTURED_POINTS") +
                                                               "DIMENSIONS 3 2 2\nSPACING 1 1 1\nORIGIN 0 0 0\nCELL_DATA 2\n"
                                                               "SCALARS cell%20p float\n"
                                                               "LOOKUP_TABLE default\n0.5 1.5\n",
         [](const ModelClass& m) {
             EXPECT_EQ(m.cellFunctionNames, QStringList{"cell p"});
             ASSERT_EQ(m.grids[0]->nCellFuncs, 1);
             // A grid's values are indexed by function, then by cell, whereas a mesh's cellFuncs
             // start with the kind.
             EXPECT_EQ(m.grids[0]->cellFunctions[0][1], 1.5);
         }},
        {"cell scalars of 3 components end the reading",
         grid(kTetrahedron + "CELL_DATA 1\nSCALARS c float 3\nLOOKUP_TABLE default\n1 2 3\nPOINT_DATA 4\nSCALARS p float\n"
                             "LOOKUP_TABLE default\n1 2 3 4\n"),
         [](const ModelClass& m) {
             // Only one component per cell is taken. Reading stops there with code 0, so the valid
             // POINT_DATA that follows is not seen, but the tetrahedron stays.
             EXPECT_TRUE(m.cellFunctionNames.isEmpty());
             EXPECT_TRUE(m.nodeFunctionNames.isEmpty());
             EXPECT_EQ(m.meshes[0]->cellCount[KIND_TETRAHEDRON], 1);
         }},
        {"the end inside point data", grid(kTetrahedron + "POINT_DATA 4\nSCALARS p float\nLOOKUP_TABLE default\n1 2 3\n"),
         [](const ModelClass& m) {
             // A fourth value is missing. The whole function is dropped and the file still opens,
             // whereas a shortage in cell values ends with ERR_UNEXPECTED_END.
             EXPECT_TRUE(m.nodeFunctionNames.isEmpty());
             EXPECT_EQ(m.meshes[0]->nVertexFuncs, 0);
             EXPECT_EQ(m.meshes[0]->cellCount[KIND_TETRAHEDRON], 1);
         }},
        {"an impossible component count", grid("POINT_DATA 4\nSCALARS p float 1000000000\nLOOKUP_TABLE default\n1 2 3 4\n"),
         [](const ModelClass& m) { EXPECT_TRUE(m.nodeFunctionNames.isEmpty()); }},
        {"values of an earlier cell list", grid("CELLS 2 8\n3 0 1 2\n3 0 1 3\nCELL_DATA 2\nSCALARS old float\nLOOKUP_TABLE default\n"
                                                "1 2\n" + kTetrahedron + "CELL_DATA 1\nSCALARS new float\nLOOKUP_TABLE default\n3\n"),
         [](const ModelClass& m) {
             // A new cell list throws away the values given for the earlier one, which described
             // two triangles that no longer exist.
             EXPECT_EQ(m.cellFunctionNames, QStringList{"new"});
             EXPECT_EQ(m.meshes[0]->nCellFuncs, 1);
             EXPECT_EQ(m.meshes[0]->cellFuncs[KIND_TETRAHEDRON][0], 3);
         }},
        {"strip values of the strip count", header("POLYDATA") + kFourPoints +
                                                "TRIANGLE_STRIPS 1 5\n4 0 1 2 3\nCELL_DATA 1\nSCALARS c float\nLOOKUP_TABLE default\n9\n",
         [](const ModelClass& m) {
             // One value for one strip does not match the two triangles made from it, so it is
             // ignored.
             EXPECT_TRUE(m.cellFunctionNames.isEmpty());
             EXPECT_EQ(m.meshes[0]->cellCount[3], 2);
         }},
        {"colour scalars are passed over", grid("POINT_DATA 4\nCOLOR_SCALARS rgb 3\n" + QByteArray("1 0 0\n").repeated(4)),
         [](const ModelClass& m) { EXPECT_TRUE(m.nodeFunctionNames.isEmpty()); }},
        {"grid cell scalars", header("STRUCTURED_POINTS") + "DIMENSIONS 3 2 2\nSPACING 1 1 1\nORIGIN 0 0 0\n"
                                                             "CELL_DATA 2\nSCALARS c float\nLOOKUP_TABLE default\n0.5 1.5\n"
                                                             "FIELD f 1\nq 1 2 double\n4 5\n",
         [](const ModelClass& m) {
             EXPECT_EQ(m.cellFunctionNames, (QStringList{"c", "q"}));
             ASSERT_EQ(m.grids[0]->nCellFuncs, 2);
             EXPECT_EQ(m.grids[0]->cellFunctions[0][1], 1.5);
             EXPECT_EQ(m.grids[0]->cellFunctions[1][0], 4);
         }},
        {"zero-tuple values of a flat grid", header("STRUCTURED_GRID") + "DIMENSIONS 2 2 1\n" + kFourPoints +
                                                 "CELL_DATA 0\nSCALARS c float\nLOOKUP_TABLE default\nFIELD f 1\nq 1 0 double\n",
         [](const ModelClass& m) {
             EXPECT_TRUE(m.cellFunctionNames.isEmpty());
             EXPECT_EQ(m.grids[0]->nCellFuncs, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass model;
        // An assertion, not an expectation, because the check would otherwise index an empty list.
        // It ends the whole test, not only this row.
        ASSERT_EQ(open(model, c.bytes), 0);
        ASSERT_EQ(model.meshes.size() + model.grids.size(), 1);
        c.check(model);
    }
}

TEST_F(VtkFile, CellValuesBecomeMaterialsWithTheSwitchOff)
{
    ModelClass model;
    ASSERT_EQ(open(model,
                   grid("CELLS 3 13\n3 0 1 2\n3 0 1 3\n4 0 1 2 3\nCELL_TYPES 3\n5 5 10\nCELL_DATA 3\n"
                        "SCALARS m int\nLOOKUP_TABLE default\n2.7 -0.5 1e20\nSCALARS n int\nLOOKUP_TABLE default\n4 5 6\n"),
                   false),
              0);
    const MeshClass* zone = model.meshes[0];
    ASSERT_NE(zone->materials, nullptr);
    // Conversion cuts towards zero, so 2.7 gives 2 and -0.5 gives 0. The first SCALARS section
    // decides: n, with 4 5 6, changes nothing. Values follow the cell list, so the first two
    // belong to the triangles.
    EXPECT_EQ(std::vector<int>(zone->materials[3], zone->materials[3] + 2), (std::vector<int>{2, 0}));
    EXPECT_EQ(zone->materials[KIND_TETRAHEDRON][0], 0);  // beyond 32 bits
    EXPECT_EQ(zone->cellFuncs, nullptr);
    EXPECT_TRUE(model.cellFunctionNames.isEmpty());
}

class VtkWriter : public VtkFile {
protected:
    QByteArray saved(const ModelClass& model)
    {
        // saveVTK is not const, hence the cast. An expectation is used because the ASSERT macros
        // need a function returning void.
        EXPECT_EQ(const_cast<ModelClass&>(model).saveVTK(path("out.vtk")), 0);
        return readAll(path("out.vtk"));
    }
    // Cuts from the first match of "from" up to, but not including, the next match of "to". If
    // "to" is empty or not found, the rest of the file is taken; if "from" is not found, the
    // result is empty.
    static QByteArray section(const QByteArray& file, const QByteArray& from, const QByteArray& to)
    {
        const qsizetype start = file.indexOf(from);
        if (start < 0) return QByteArray();
        const qsizetype end = to.isEmpty() ? file.size() : file.indexOf(to, start);
        return file.mid(start, (end < 0 ? file.size() : end) - start);
    }
};

TEST_F(VtkWriter, WritesThePartsOfTheFormat)
{
    ModelClass cube;
    cube.setName("cube");
    // As the expected text shows, makeMesh puts vertex i at (i, 2i, 3i). The 13 after CELLS counts
    // the leading sizes too: 4 + 4 + 5.
    MeshClass* mesh = makeMesh(5);
    setCells(mesh, 3, {0, 1, 2, 2, 3, 4});
    setCells(mesh, 4, {0, 1, 3, 4});
    cube.meshes.append(mesh);
    EXPECT_EQ(saved(cube), "# vtk DataFile Version 3.0\ncube\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 5 double\n"
                           "0 0 0\n1 2 3\n2 4 6\n3 6 9\n4 8 12\n"
                           "CELLS 3 13\n3 0 1 2\n3 2 3 4\n4 0 1 3 4\nCELL_TYPES 3\n5\n5\n9\n");

    const struct { const char* what; std::function<void(ModelClass&)> fill; QByteArray from, to, text; } cases[] = {
        {"a tetrahedron before a hexahedron",
         [](ModelClass& m) {
             MeshClass* z = makeMesh(8);
             // Cells go out by kind, not in the order they were set, so the tetrahedron comes
             // first; 5 + 9 numbers make the 14.
             setCells(z, KIND_HEXAHEDRON, {0, 1, 2, 3, 4, 5, 6, 7});
             setCells(z, KIND_TETRAHEDRON, {0, 1, 2, 3});
             m.meshes.append(z);
         },
         "CELLS", "", "CELLS 2 14\n4 0 1 2 3\n8 0 1 2 3 4 5 6 7\nCELL_TYPES 2\n10\n12\n"},
        {"zone offsets",
         [](ModelClass& m) {
             for (int z = 0; z < 2; ++z) {
                 MeshClass* mesh = makeMesh(4);
                 // Each zone numbers its vertices from 0, but the file has one list of points, so
                 // the second zone's 0 1 2 is written as 4 5 6.
                 setCells(mesh, 3, {0, 1, 2});
                 m.meshes.append(mesh);
             }
         },
         "CELLS", "CELL_TYPES", "CELLS 2 8\n3 0 1 2\n3 4 5 6\n"},
        {"a grid alone", [](ModelClass& m) { m.grids.append(makeGrid(3, 2, 2)); }, "CELLS", "",
         "CELLS 2 18\n8 6 7 1 0 9 10 4 3\n8 7 8 2 1 10 11 5 4\nCELL_TYPES 2\n12\n12\n"},
        {"a grid after a mesh",
         [](ModelClass& m) {
             // The mesh has no cells, but its five points still shift the grid's numbers: 6 7 1 0
             // becomes 11 12 6 5.
             m.meshes.append(makeMesh(5));
             m.grids.append(makeGrid(3, 2, 2));
         },
         "CELLS", "CELL_TYPES", "CELLS 2 18\n8 11 12 6 5 14 15 9 8\n8 12 13 7 6 15 16 10 9\n"},
        {"points without cells", [](ModelClass& m) { m.meshes.append(makeMesh(2)); }, "POINTS", "",
         "POINTS 2 double\n0 0 0\n1 2 3\n"},
        {"segments, points and a pentagon get their published codes; kind 0 is left out",
         [](ModelClass& m) {
             MeshClass* z = makeMesh(5);
             setCells(z, 1, {4});
             setCells(z, 2, {0, 1});
             setCells(z, 5, {0, 1, 2, 3, 4});
             // One cell of kind 0 is set by hand; it must be missing from the cell count and from
             // the size, 2 + 3 + 6 = 11.
             z->cellCount[0] = 1;
             z->cells[0] = allocArray<int>(1);
             m.meshes.append(z);
         },
         "CELLS", "", "CELLS 3 11\n1 4\n2 0 1\n5 0 1 2 3 4\nCELL_TYPES 3\n1\n3\n7\n"},
        {"ten materials a line, counted for each kind",
         [](ModelClass& m) {
             MeshClass* z = makeMesh(3);
             // 36 vertex numbers make twelve triangles, so the line breaks after the tenth
             // material. The quadrilateral's 7 and a 0 for the grid's cell, which has no material,
             // complete the 14.
             setCells(z, 3, std::vector<int>(36, 0), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
             setCells(z, 4, {0, 1, 2, 0}, {7});
             m.meshes.append(z);
             m.grids.append(makeGrid(2, 2, 2));
         },
         "CELL_DATA", "", "CELL_DATA 14\nFIELD FieldData 1\nmaterial 1 14 int\n1 2 3 4 5 6 7 8 9 10 \n11 12 7 0 \n"},
        {"values in the stream's own form, names with escaped blanks",
         [](ModelClass& m) {
             MeshClass* z = makeMesh(3);
             z->xyz[0] = 0.1;
             z->vertexFuncs = allocArray<double*>(1);
             z->vertexFuncFlags = allocArray<unsigned char>(1);
             z->nVertexFuncs = 1;
             z->vertexFuncs[0] = copyArray(std::vector<double>{2.5e6, 1e-6, 0.1}.data(), 3);
             m.meshes.append(z);
             // The blank becomes %20 and the digit 0 follows it, which is why the file says p%200.
             m.nodeFunctionNames.append("p 0");
         },
         "POINTS", "", "POINTS 3 double\n0.1 0 0\n1 2 3\n2 4 6\nPOINT_DATA 3\nSCALARS p%200 float\nLOOKUP_TABLE default\n2.5e+06\n1e-06\n0.1\n"},
        {"a flat grid's quadrilaterals, beside a grid's hexahedra and a mesh's materials",
         [](ModelClass& m) {
             MeshClass* z = makeMesh(3);
             setCells(z, 3, {0, 1, 2}, {5});
             m.meshes.append(z);
             // A dimension of 1, here the last or the first, turns a grid's cells into
             // quadrilaterals: two from 3 by 2 by 1, one from 1 by 2 by 2. The grids' numbers
             // start at 3, 9 and 17, after the mesh's 3 points and then the 6 and 8 of the grids
             // before.
             m.grids.append(makeGrid(3, 2, 1));
             m.grids.append(makeGrid(2, 2, 2));
             m.grids.append(makeGrid(1, 2, 2));
         },
         "CELLS", "",
         "CELLS 5 28\n3 0 1 2\n4 3 4 7 6\n4 4 5 8 7\n8 13 14 10 9 15 16 12 11\n4 17 19 20 18\nCELL_TYPES 5\n5\n9\n9\n12\n9\n"
         "CELL_DATA 5\nFIELD FieldData 1\nmaterial 1 5 int\n5 0 0 0 0 \n"},
        {"no point data unless every zone has the functions",
         [](ModelClass& m) {
             // POINT_DATA has to cover every point in the file, and the grid has no function to
             // give for its own. The CELLS section is missing too, as neither zone has a cell.
             MeshClass* z = makeMesh(1);
             z->vertexFuncs = allocArray<double*>(1);
             z->nVertexFuncs = 1;
             z->vertexFuncs[0] = allocArray<double>(1);
             m.meshes.append(z);
             m.grids.append(makeGrid(1, 1, 1));
         },
         "POINTS", "", "POINTS 2 double\n0 0 0\n0 0 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass model;
        c.fill(model);
        EXPECT_EQ(section(saved(model), c.from, c.to), c.text);
    }
}

TEST_F(VtkWriter, GridHexahedraInBothLineForms)
{
    std::unique_ptr<GridClass> g(makeGrid(3, 2, 2));
    QString text;
    QTextStream out(&text);
    // This form numbers vertices from 1 and closes each line with 0. The other puts the size 8 in
    // front, and the offset -1 brings the same numbers back to a count from 0. The flat grid adds
    // no line at all.
    ModelClass::writeGridHexahedra(out, g.get(), 0, true);
    ModelClass::writeGridHexahedra(out, g.get(), -1, false);
    std::unique_ptr<GridClass> flat(makeGrid(3, 2, 1));
    ModelClass::writeGridHexahedra(out, flat.get(), 0, false);
    out.flush();
    EXPECT_EQ(text, "7 8 2 1 10 11 5 4 0\n8 9 3 2 11 12 6 5 0\n8 6 7 1 0 9 10 4 3\n8 7 8 2 1 10 11 5 4\n");
}

TEST_F(VtkWriter, WhatWeWriteReadsBackWithItsCountsAndValues)
{
    ModelClass model;
    MeshClass* mesh = makeMesh(8);
    setCells(mesh, 3, {0, 1, 2}, {3});
    setCells(mesh, KIND_TETRAHEDRON, {0, 1, 2, 3}, {4});
    setCells(mesh, KIND_PYRAMID, {0, 1, 2, 3, 4}, {5});
    setCells(mesh, KIND_PRISM, {0, 1, 2, 3, 4, 5}, {6});
    setCells(mesh, KIND_HEXAHEDRON, {0, 1, 2, 3, 4, 5, 6, 7}, {7});
    mesh->vertexFuncs = allocArray<double*>(1);
    mesh->nVertexFuncs = 1;
    mesh->vertexFuncs[0] = allocArray<double>(8);
    mesh->vertexFuncs[0][5] = 1.25;
    model.meshes.append(mesh);
    GridClass* g = makeGrid(3, 2, 2);
    g->vertexFuncs = allocArray<double*>(1);
    g->nVertexFuncs = 1;
    g->vertexFuncs[0] = allocArray<double>(12);
    // Vertex 11 of the grid becomes 8 + 11 = 19 in the file, which is where the value is looked
    // for below.
    g->vertexFuncs[0][11] = -3;
    model.grids.append(g);
    model.nodeFunctionNames.append("t 0");
    // Only the last suffix is replaced, so the file appears as mixed.final.vtk.
    ASSERT_EQ(model.saveVTK(path("mixed.final.off")), 0);

    ModelClass back;
    // The switch is off so that the written materials come back as materials. Both zones return as
    // one mesh of 8 + 12 vertices.
    ASSERT_EQ(open(back, readAll(path("mixed.final.vtk")), false), 0);
    const MeshClass* zone = back.meshes[0];
    EXPECT_EQ(zone->nVertices, 20);
    EXPECT_EQ(cellsOf(zone, KIND_PYRAMID), (std::vector<int>{0, 1, 2, 3, 4}));
    // One hexahedron comes from the mesh and two from the grid, which returns as plain cells.
    EXPECT_EQ(zone->cellCount[KIND_HEXAHEDRON], 3);
    EXPECT_EQ(cellsOf(zone, KIND_HEXAHEDRON)[8], 8 + 6);  // the grid's first cell after the mesh's vertices
    EXPECT_EQ(zone->materials[KIND_PRISM][0], 6);
    EXPECT_EQ(zone->materials[KIND_HEXAHEDRON][2], 0);
    EXPECT_EQ(back.nodeFunctionNames, QStringList{"t 0 0"});  // the blank decoded, the component number appended
    EXPECT_EQ(zone->vertexFuncs[0][5], 1.25);
    EXPECT_EQ(zone->vertexFuncs[0][19], -3);
}

TEST_F(VtkWriter, FailuresGiveTwoOrOne)
{
    ModelClass model;
    model.meshes.append(makeMesh(3));
    EXPECT_EQ(model.saveVTK(path("missing/part.vtk")), ERR_OPEN_FILE);
    EXPECT_FALSE(QDir(path("missing")).exists());

    ModelClass big;
    big.meshes.append(makeMesh(20000));
    // 20000 point lines of at least 6 bytes cannot fit in 4096, so the file opens but cannot be
    // written in full; that gives another code than a failed open.
    EXPECT_EQ(resultUnderFileSizeLimit(4096, [&] { return big.saveVTK(path("big.vtk")); }), ERR_UNKNOWN);
    // The same save under a limit of 16777216 bytes succeeds, which shows that the limit alone
    // made the first one fail.
    EXPECT_EQ(resultUnderFileSizeLimit(1 << 24, [&] { return big.saveVTK(path("big.vtk")); }), ERR_NONE);
}

}  // namespace
