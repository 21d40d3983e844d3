/*
 * Tests Tecplot text reading and writing by building small documents as byte strings, loading them
 * into a ModelClass, and comparing return codes, names and arrays with values worked out by hand.
 * Helper functions make the numbers predictable, so a wrong index or packing shows up as a wrong
 * value. Successful loads are often passed on to preparation and colouring, which needs the zones
 * to carry the functions that the model names. The writer tests go the other way: they compare
 * saved text exactly, or load it again and compare it with the source model.
 */
#include "file_test_support.h"
#include "files/open_and_prepare.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <cmath>
#include <vector>

namespace {

// Fixture that shortens the common path from text to loaded model. The writer's fixture derives
// from it.
class Tecplot : public FileTest {
protected:
    // Stores the bytes through the base fixture's write() and hands back loadTecplot's code
    // unchecked, so a caller can expect either 0 or a particular error.
    int load(ModelClass& model, const QByteArray& bytes, const QString& name = "t.dat")
    {
        return model.loadTecplot(write(name, bytes));
    }
};

// count numbers 1, 2, 3, ... five to a line.
QByteArray numbers(int count, int first = 1)
{
    QByteArray out;
    // The line break comes after each fifth number and after the last one, so numbers(7) gives "1
    // 2 3 4 5", then "6 7". Line ends therefore fall without regard to where one variable stops
    // and the next starts, which block-packed reading has to cope with.
    for (int i = 0; i < count; ++i) out += QByteArray::number(first + i) + ((i % 5 == 4 || i + 1 == count) ? "\n" : " ");
    return out;
}

// n lines of `width` numbers: line v holds v*10 + 1, v*10 + 2, ...
QByteArray pointLines(int n, int width)
{
    QByteArray out;
    for (int v = 0; v < n; ++v) {
        // Column c of node v is v * 10 + c + 1, so a value tells its own origin: 53 is node 5,
        // third column. This holds up to a width of 10; beyond that, neighbouring lines would
        // share values.
        for (int c = 0; c < width; ++c) out += QByteArray::number(v * 10 + c + 1) + ' ';
        out += '\n';
    }
    return out;
}

// Copies a raw array into a vector so that one comparison covers the whole range and a failure
// prints its contents. The caller must know that p has at least n elements.
std::vector<double> values(const double* p, long long n) { return std::vector<double>(p, p + n); }
std::vector<int> ints(const int* p, long long n) { return std::vector<int>(p, p + n); }

// Prepares every zone and colours it by each of the model's functions, as the view would.
void prepareAndColour(ModelClass& model)
{
    // A failed ASSERT leaves this helper only; the calling test carries on after it.
    ASSERT_EQ(model.prepareData(), 0);
    for (GridClass* grid : model.grids) {
        // The loop bound is the model's list of names and not the zone's own function count, so a
        // zone lacking one of the named functions would be indexed past its arrays. The last
        // argument picks the placement: 1 for node functions, 2 for cell functions.
        for (int f = 0; f < model.nodeFunctionNames.size(); ++f) EXPECT_EQ(grid->setFuncTexCoords(f, 0, 1, 1), 0);
        for (int f = 0; f < model.cellFunctionNames.size(); ++f) EXPECT_EQ(grid->setFuncTexCoords(f, 0, 1, 2), 0);
    }
    for (MeshClass* mesh : model.meshes) {
        // Unlike the grid call, this one reports success with a false result.
        for (int f = 0; f < model.nodeFunctionNames.size(); ++f) EXPECT_FALSE(mesh->constructView({}, f, 0, 1, false, 1));
        for (int f = 0; f < model.cellFunctionNames.size(); ++f) EXPECT_FALSE(mesh->constructView({}, f, 0, 1, false, 2));
    }
}

// One header separates its names with commas and the other with blanks, so both forms run through
// the whole suite. Each ends its line, so a ZONE record can be appended directly.
const QByteArray kXYZP = "VARIABLES = \"x\", \"y\", \"z\", \"p\"\n";
const QByteArray kXYZ = "VARIABLES = \"x\" \"y\" \"z\"\n";

// Runs spellings of the ZONE record through the reader: counts as N/E or NODES/ELEMENTS,
// separators of commas, blanks or tabs, and settings spread over two lines. Each row must give the
// same kind of result as the plain form.
TEST_F(Tecplot, ZoneRecords)
{
    // Six elements over eight nodes, numbered from 1 as in the file format.
    const QByteArray triangles = "1 2 3\n2 3 4\n3 4 5\n4 5 6\n5 6 7\n6 7 8\n";
    const struct {
        const char* what;
        QByteArray bytes;
        const char* title;
        int dims[3];   // a grid, or
        // Doubles as the index into cellCount, and 0 marks a row that expects a grid. The grid
        // rows leave nodes and elements at 0 because these are not looked at.
        int kind;      // a mesh of this kind (dims unused)
        int nodes, elements;
    } cases[] = {
        {"titled point grid", kXYZP + "ZONE T=\"A\", I=2, J=2, K=2, DATAPACKING=POINT\n" + pointLines(8, 4), "A", {2, 2, 2}, 0, 0, 0},
        {"N and E", kXYZ + "ZONE N=8, E=6, ZONETYPE=FETRIANGLE, DATAPACKING=POINT\n" + pointLines(8, 3) + triangles, "", {}, 3, 8, 6},
        {"the writer's glued title", kXYZ + "ZONE T=\"m\"NODES=4 ELEMENTS=2 DATAPACKING=POINT, ZONETYPE=FETRIANGLE\n" + pointLines(4, 3) + "1 2 3\n2 3 4\n", "m", {}, 3, 4, 2},
        {"commas without blanks", "VARIABLES = \"x\" \"y\"\nZONE I=3,J=4\n" + numbers(24), "", {3, 4, 1}, 0, 0, 0},
        {"N and E with commas only", kXYZ + "ZONE N=8,E=6,ZONETYPE=FETRIANGLE,DATAPACKING=POINT\n" + pointLines(8, 3) + triangles, "", {}, 3, 8, 6},
        {"dimensions on the line after the type", "VARIABLES = \"x\" \"y\"\nZONE ZONETYPE=ORDERED\nI=2, J=3\n" + numbers(12), "", {2, 3, 1}, 0, 0, 0},
        {"a count ending in a comma", kXYZ + "ZONE ZONETYPE=FETRIANGLE, DATAPACKING=POINT, NODES = 3, ELEMENTS = 1,\n" + pointLines(3, 3) + "1 2 3\n", "", {}, 3, 3, 1},
        {"a title holding a comma", kXYZ + "ZONE T=\"a,b\", N=3, E=1, F=FEPOINT, ET=TRIANGLE\n" + pointLines(3, 3) + "1 2 3\n", "a,b", {}, 3, 3, 1},
        {"tab-separated record", kXYZ + "ZONE\tT=\"t\"\tI=1\tJ=1\tK=1\tF=POINT\n1\t2\t3\n", "t", {1, 1, 1}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass model;
        ASSERT_EQ(load(model, c.bytes), 0);
        if (c.kind == 0) {
            ASSERT_EQ(model.grids.size(), 1);
            const GridClass* grid = model.grids[0];
            EXPECT_EQ(grid->name, c.title);
            EXPECT_EQ(grid->I, c.dims[0]);
            EXPECT_EQ(grid->J, c.dims[1]);
            EXPECT_EQ(grid->K, c.dims[2]);
        } else {
            ASSERT_EQ(model.meshes.size(), 1);
            const MeshClass* mesh = model.meshes[0];
            EXPECT_EQ(mesh->name, c.title);
            EXPECT_EQ(mesh->nVertices, c.nodes);
            EXPECT_EQ(mesh->cellCount[c.kind], c.elements);
            // The z of the last node. With 8 nodes this is index 23 and the value 73; under block
            // packing another number would land there.
            EXPECT_EQ(mesh->xyz[3 * (c.nodes - 1) + 2], (c.nodes - 1) * 10 + 3);  // point packing
        }
    }
}

// Covers the older F= and ET= spelling, where one keyword gives both the element family and the
// packing.
TEST_F(Tecplot, ClassicElementTypesAndPackings)
{
    const struct { const char* type; int kind; int n; } types[] = {
        {"TRIANGLE", KIND_TRIANGLE, 3}, {"QUADRILATERAL", KIND_QUAD, 4}, {"TETRAHEDRON", KIND_TETRAHEDRON, 4}, {"BRICK", KIND_HEXAHEDRON, 8}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        // Eight numbers serve all four types. A triangle uses the first three, and the rest of the
        // line must not disturb the load.
        const QByteArray element = "1 2 3 4 5 6 7 8\n";
        ModelClass point;
        ASSERT_EQ(load(point, kXYZ + "ZONE T=\"Zone 1\", N=8, E=1, F=FEPOINT, ET=" + t.type + "\n" + pointLines(8, 3) + element), 0);
        ASSERT_EQ(point.meshes.size(), 1);
        EXPECT_EQ(point.meshes[0]->name, "Zone 1");
        EXPECT_EQ(point.meshes[0]->cellCount[t.kind], 1);
        // Index 3 is the x of node 1, the first number of the second value line.
        EXPECT_EQ(point.meshes[0]->xyz[3], 11);

        // In block packing all x come first.
        ModelClass block;
        ASSERT_EQ(load(block, kXYZ + "ZONE N=8, E=1, F=FEBLOCK, ET=" + t.type + "\n" + numbers(24) + element), 0);
        // The 24 numbers fall into x = 1 to 8, y = 9 to 16 and z = 17 to 24. Node 1 thus has x =
        // 2, and node 0 has z = 17.
        EXPECT_EQ(block.meshes[0]->xyz[3], 2);
        EXPECT_EQ(block.meshes[0]->xyz[2], 17);
        // Node numbers count from 1 in the file and from 0 in the mesh.
        EXPECT_EQ(ints(block.meshes[0]->cells[t.kind], t.n), ints(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}.data(), t.n));
    }
}

// Each broken record must return its own error code and also leave an error line in the log.
TEST_F(Tecplot, RecordFaults)
{
    // Naming K asks for three coordinates even when K=1, which is why two variables are too few in
    // that row. The huge rows hold counts whose products pass 32 bits: 100000 cubed is 10^15, and
    // 2000000000 nodes need 6 * 10^9 coordinates. They must end as a file that is too short, not
    // as a failed allocation. The last row gives 23 of the 24 values that 8 nodes with 3
    // coordinates need.
    const struct { const char* what; QByteArray bytes; int code; } cases[] = {
        {"I= with no value", kXYZ + "ZONE I=\n1 2 3\n", ERR_NO_POINTS},
        {"a dimension of 0", kXYZ + "ZONE I=2, J=0, K=1\n" + numbers(6), ERR_NO_POINTS},
        {"the file ends inside the record", kXYZ + "ZONE T=\"a\"\nDATAPACKING=POINT\n", ERR_UNKNOWN},
        {"the file ends before the counts", kXYZ + "ZONE ZONETYPE=FETRIANGLE\nDATAPACKING=POINT\n0 0 0\n", ERR_UNKNOWN},
        {"the file ends before FACES", kXYZ + "ZONE NODES=3, ELEMENTS=1, ZONETYPE=FEPOLYGON\n0 0 0\n1 1 1\n", ERR_UNKNOWN},
        {"a last line-segment zone of two value lines", kXYZ + "ZONE N=2, E=1, ZONETYPE=FELINESEG\n0 0 0\n1 1 1\n", ERR_UNKNOWN},
        {"more coordinates than variables", "VARIABLES = \"x\" \"y\"\nZONE I=1, J=1, K=1\n1 2\n", ERR_NO_MEMORY},
        {"negative nodes", kXYZ + "ZONE NODES=-3, ELEMENTS=1, ZONETYPE=FETRIANGLE\n0 0 0\n", ERR_NO_MEMORY},
        {"negative elements", kXYZ + "ZONE N=3, E=-1, ZONETYPE=FETRIANGLE\n0 0 0\n", ERR_NO_MEMORY},
        {"huge dimensions in a small file", kXYZ + "ZONE I=100000, J=100000, K=100000\n1 2 3\n", ERR_UNEXPECTED_END},
        {"huge node count", kXYZ + "ZONE NODES=2000000000, ELEMENTS=1, ZONETYPE=FETRIANGLE, DATAPACKING=POINT\n0 0 0\n", ERR_UNEXPECTED_END},
        {"huge element count", kXYZ + "ZONE NODES=3, ELEMENTS=2000000000, ZONETYPE=FEBRICK, DATAPACKING=POINT\n" + pointLines(3, 3), ERR_UNEXPECTED_END},
        {"a short node line", kXYZP + "ZONE NODES=3, ELEMENTS=1, ZONETYPE=FETRIANGLE, DATAPACKING=POINT\n1 2 3 4\n1 2 3\n1 2 3 4\n1 2 3\n", ERR_UNEXPECTED_END},
        {"a short element line", kXYZ + "ZONE NODES=3, ELEMENTS=1, ZONETYPE=FETRIANGLE, DATAPACKING=POINT\n" + pointLines(3, 3) + "1 2\n", ERR_UNEXPECTED_END},
        {"a short grid line", kXYZP + "ZONE I=2, DATAPACKING=POINT\n1 2 3 4\n1 2 3\n", ERR_UNEXPECTED_END},
        {"block values ending early", kXYZ + "ZONE I=2, J=2, K=2\n" + numbers(23), ERR_UNEXPECTED_END},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a line logged by an earlier row could satisfy the log check of the present
        // one.
        debugLines.clear();
        ModelClass model;
        EXPECT_EQ(load(model, c.bytes), c.code);
        EXPECT_GT(loggedErrorLine(), 0);
    }
}

// Failing to open is the quiet error: the code alone reports it, in contrast to the record faults
// above.
TEST_F(Tecplot, AFileThatCannotBeOpenedGivesTwoWithoutALogLine)
{
    ModelClass model;
    EXPECT_EQ(model.loadTecplot(path("missing/folder/t.dat")), ERR_OPEN_FILE);
    EXPECT_TRUE(debugLines.isEmpty());
}

// These files have no zone, and loading them still succeeds. Without a zone nothing says how many
// leading names are coordinates, so "x" stays in the list of functions. Names count only when
// quoted, and the list may run on over further lines.
TEST_F(Tecplot, HeaderTitlesAndNames)
{
    const struct { const char* what; QByteArray bytes; const char* name; QStringList names; } cases[] = {
        {"title after =", "TITLE = \"A\"\n", "A", {}},
        {"title on the next line, no =", "TITLE\n\"My title\"\n", "My title", {}},
        {"title on the next line after =", "TITLE =\n\"B\"\n", "B", {}},
        {"a title holding =", "TITLE = \"A=B\"\n", "A", {}},
        {"no title", "VARIABLES = \"x\"\n", "", {"x"}},
        {"a file type", "TITLE = \"T\"\nFILETYPE = GRID\nVARIABLES = \"x\"\n", "T", {"x"}},
        {"unquoted names", "VARIABLES = X Y Z\n", "", {}},
        {"names over several lines", "VARIABLES = \"x\"\n\"y\", \"z\"\n\"Temp K\"\n", "", {"x", "y", "z", "Temp K"}},
        {"names on the title's line", "TITLE = \"T\" VARIABLES = \"a\"\n", "T", {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass model;
        // A leftover value shows that loading replaces the name even when the file has no title,
        // where the expected name is empty.
        model.name = "before";
        ASSERT_EQ(load(model, c.bytes), 0);
        EXPECT_EQ(model.name, c.name);
        EXPECT_EQ(model.nodeFunctionNames, c.names);
    }
}

// A block-packed 2x2x2 grid over seven variables x, y, z, a, b, c, d: the cell-centred
// ones take one value, the others eight.
TEST_F(Tecplot, CellCentredLists)
{
    // Variable numbers count from 1 and include the coordinates, so 4 is a. The rows pin the
    // list's rules: numbers beyond the seven variables are passed over, 5-50 ends at 7, 6-5 means
    // the same as 5-6, NODAL groups and a number outside brackets add nothing, and the keyword's
    // case does not matter.
    const struct { const char* location; QStringList cell; } cases[] = {
        {"([4-6]=CELLCENTERED)", {"a", "b", "c"}},
        {"([4,7]=CELLCENTERED, [5]=NODAL)", {"a", "d"}},
        {"([4,9,0]=CELLCENTERED)", {"a"}},
        {"([5]=CELLCENTERED, 6)", {"b"}},
        {"([6-5]=CELLCENTERED, [5-50]=cellcentered)", {"b", "c", "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        const int cellVariables = static_cast<int>(c.cell.size());
        ModelClass model;
        // The grid has 8 nodes and one cell, so with three cell variables the text holds 8 * 4 + 3
        // = 35 numbers. Taking too few variables as cell-centred would make the reader want more
        // values than there are.
        ASSERT_EQ(load(model, "VARIABLES = \"x\" \"y\" \"z\" \"a\" \"b\" \"c\" \"d\"\nZONE I=2, J=2, K=2, VARLOCATION=" +
                                  QByteArray(c.location) + "\n" + numbers(8 * (7 - cellVariables) + cellVariables)),
                  0);
        EXPECT_EQ(model.cellFunctionNames, c.cell);
        // Seven variables less the three coordinates; a function must be in one list or the other.
        EXPECT_EQ(model.nodeFunctionNames.size() + model.cellFunctionNames.size(), 4);
        EXPECT_EQ(model.grids[0]->nCellFuncs, cellVariables);
        prepareAndColour(model);
    }
}

// Checks where each number ends up, for point and block packing, cell-centred variables, and files
// of several zones.
TEST_F(Tecplot, ZoneData)
{
    {
        SCOPED_TRACE("point-packed 3 x 2 over x, y and p");
        ModelClass model;
        ASSERT_EQ(load(model, "VARIABLES = \"x\" \"y\" \"p\"\nZONE I=3, J=2, DATAPACKING=POINT\n" + pointLines(6, 3)), 0);
        // The log repeats the record under a rule of 71 dashes, and the comparison covers the
        // whole entry, tabs included.
        EXPECT_TRUE(debugLines.contains(QString(71, '-') + "\n\t\t\t\tZONE I=3, J=2, DATAPACKING=POINT"));
        const GridClass* grid = model.grids[0];
        EXPECT_EQ(grid->nVertices, 6);
        EXPECT_EQ(grid->K, 1);
        EXPECT_EQ(model.nodeFunctionNames, QStringList{"p"});
        EXPECT_EQ(values(grid->xyz + 15, 3), (std::vector<double>{51, 52, 0}));
        EXPECT_EQ(values(grid->vertexFuncs[0], 6), (std::vector<double>{3, 13, 23, 33, 43, 53}));
        prepareAndColour(model);
    }
    {
        SCOPED_TRACE("block-packed 2 x 2 x 1 over x, y, z and p, five a line");
        ModelClass model;
        ASSERT_EQ(load(model, kXYZP + "ZONE I=2, J=2, K=1\n" + numbers(16)), 0);
        const GridClass* grid = model.grids[0];
        // The values split into x = 1 to 4, y = 5 to 8, z = 9 to 12 and p = 13 to 16, and the
        // reader interleaves the first three by node.
        EXPECT_EQ(values(grid->xyz, 6), (std::vector<double>{1, 5, 9, 2, 6, 10}));
        EXPECT_EQ(values(grid->vertexFuncs[0], 4), (std::vector<double>{13, 14, 15, 16}));
    }
    {
        SCOPED_TRACE("a cell-centred p over 3 x 3 x 1");
        ModelClass model;
        // Nine nodes times three coordinates make 27 values. A layer with K=1 still counts as one
        // cell thick, so p adds 2 * 2 * 1 = 4 more, 28 to 31.
        ASSERT_EQ(load(model, kXYZP + "ZONE I=3, J=3, K=1, VARLOCATION=([4]=CELLCENTERED)\n" + numbers(31)), 0);
        const GridClass* grid = model.grids[0];
        EXPECT_EQ(grid->nVertexFuncs, 0);
        ASSERT_EQ(grid->nCellFuncs, 1);
        EXPECT_EQ(values(grid->cellFunctions[0], 4), (std::vector<double>{28, 29, 30, 31}));
        EXPECT_EQ(model.cellFunctionNames, QStringList{"p"});
        EXPECT_TRUE(model.nodeFunctionNames.isEmpty());
        // With no node function to show, the model must select the cell kind, 2.
        EXPECT_EQ(model.functionKind, 2);
        prepareAndColour(model);
    }
    {
        SCOPED_TRACE("z a coordinate, p cell-centred and q nodal");
        ModelClass model;
        // The list names z as well, but a coordinate stays nodal whatever the list says. The count
        // is 24 coordinates, one cell value for p and 8 node values for q, which is 33.
        ASSERT_EQ(load(model, "VARIABLES = \"x\" \"y\" \"z\" \"p\" \"q\"\nZONE I=2, J=2, K=2, VARLOCATION=([3-4]=CELLCENTERED)\n" + numbers(33)), 0);
        EXPECT_EQ(model.nodeFunctionNames, QStringList{"q"});
        EXPECT_EQ(model.cellFunctionNames, QStringList{"p"});
        const GridClass* grid = model.grids[0];
        EXPECT_EQ(grid->xyz[23], 24);
        EXPECT_EQ(grid->cellFunctions[0][0], 25);
        EXPECT_EQ(values(grid->vertexFuncs[0], 2), (std::vector<double>{26, 27}));
        prepareAndColour(model);
    }
    {
        SCOPED_TRACE("a polygon of five numbers and bricks");
        ModelClass model;
        // The polygon line has five numbers, of which the first four become the nodes of a quad.
        // The brick zone behind it shows that the reader then finds the next record.
        ASSERT_EQ(load(model, kXYZ + "ZONE NODES=8, ELEMENTS=1, DATAPACKING=POINT, ZONETYPE=FEPOLYGON, FACES = 1\n" + pointLines(8, 3) +
                                  "1 2 3 4 5\n" + "ZONE NODES=8, ELEMENTS=2, DATAPACKING=POINT, ZONETYPE=FEBRICK\n" + pointLines(8, 3) +
                                  "1 2 3 4 5 6 7 8\n8 7 6 5 4 3 2 1\n"),
                  0);
        ASSERT_EQ(model.meshes.size(), 2);
        EXPECT_EQ(ints(model.meshes[0]->cells[KIND_QUAD], 4), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(model.meshes[1]->cellCount[KIND_HEXAHEDRON], 2);
        EXPECT_EQ(ints(model.meshes[1]->materials[KIND_HEXAHEDRON], 2), (std::vector<int>{0, 0}));
        // Zone numbers start at 0.
        EXPECT_EQ(model.meshes[1]->zoneNumber, 1);
        prepareAndColour(model);
    }
    {
        SCOPED_TRACE("two triangle zones each carry p, a passed-over zone between them");
        const QByteArray zone = "ZONE N=3, E=1, ZONETYPE=FETRIANGLE, DATAPACKING=POINT\n" + pointLines(3, 4) + "1 2 3\n";
        ModelClass model;
        // No mesh is made of the line-segment zone, but the reader must go past its value line to
        // reach the second triangle zone.
        ASSERT_EQ(load(model, kXYZP + zone + "ZONE N=2, E=1, ZONETYPE=FELINESEG, DATAPACKING=POINT\n1 2 3 4\n" + zone), 0);
        ASSERT_EQ(model.meshes.size(), 2);
        for (const MeshClass* mesh : model.meshes) {
            ASSERT_EQ(mesh->nVertexFuncs, 1);
            EXPECT_EQ(mesh->vertexFuncs[0][2], 24);
        }
        // The zone passed over uses up no number, so the second mesh is 1 and not 2.
        EXPECT_EQ(model.meshes[1]->zoneNumber, 1);
        EXPECT_EQ(model.nodeFunctionNames, QStringList{"p"});
        prepareAndColour(model);
    }
}

// The same mesh with a function, point- and block-packed.
QByteArray feZone(const char* type, int n, bool block)
{
    const int nodes = 8;
    QByteArray out = kXYZP + "ZONE T=\"z\", NODES=8, ELEMENTS=2, ZONETYPE=" + type + ", DATAPACKING=" + (block ? "BLOCK" : "POINT") + "\n";
    if (block) {
        for (int m = 0; m < 4; ++m) {
            // The same values as pointLines, with node and column loops swapped. A break follows
            // every third node, so the 8 values end in an unfinished line of two.
            for (int v = 0; v < nodes; ++v) out += QByteArray::number(v * 10 + m + 1) + ((v % 3 == 2) ? "\n" : " ");
            // After x and z only a blank is added, so y and p begin on the line where the variable
            // before them ended. After y and p the line is closed, which also puts the elements on
            // a line of their own.
            out += (m % 2 ? "\n" : " ");  // a variable may end mid-line
        }
    } else {
        out += pointLines(nodes, 4);
    }
    for (int e = 0; e < 2; ++e) {
        // Element 0 has nodes 1 to n and element 1 starts one node later. For a brick the
        // remainder wraps the last one round: 2 3 4 5 6 7 8 1.
        for (int c = 0; c < n; ++c) out += QByteArray::number((e + c) % nodes + 1) + ' ';
        out += '\n';
    }
    return out;
}

// Loads the same mesh in both packings and takes the point-packed one as the reference, so a
// difference points to the block reader.
TEST_F(Tecplot, BlockPackedElementZonesReadAsTheirPointTwins)
{
    const struct { const char* type; int kind; int n; } types[] = {
        {"FETRIANGLE", KIND_TRIANGLE, 3}, {"FEQUADRILATERAL", KIND_QUAD, 4}, {"FETETRAHEDRON", KIND_TETRAHEDRON, 4}, {"FEBRICK", KIND_HEXAHEDRON, 8}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        ModelClass point, block;
        ASSERT_EQ(load(point, feZone(t.type, t.n, false)), 0);
        ASSERT_EQ(load(block, feZone(t.type, t.n, true)), 0);
        const MeshClass* p = point.meshes[0];
        const MeshClass* b = block.meshes[0];
        EXPECT_EQ(values(b->xyz, 24), values(p->xyz, 24));
        ASSERT_EQ(b->nVertexFuncs, 1);
        EXPECT_EQ(values(b->vertexFuncs[0], 8), values(p->vertexFuncs[0], 8));
        EXPECT_EQ(b->cellCount[t.kind], 2);
        EXPECT_EQ(ints(b->cells[t.kind], 2 * t.n), ints(p->cells[t.kind], 2 * t.n));
        EXPECT_EQ(block.nodeFunctionNames, QStringList{"p"});
        prepareAndColour(block);
    }

    // After the block values and the elements, the reader must stand exactly where the next record
    // can be found. Both the last node of the first zone (z = 73) and the function of the second
    // are checked.
    ModelClass followed;
    ASSERT_EQ(load(followed, feZone("FETRIANGLE", 3, true) + "ZONE NODES=3, ELEMENTS=1, ZONETYPE=FETRIANGLE, DATAPACKING=POINT\n" + pointLines(3, 4) + "1 2 3\n"), 0);
    ASSERT_EQ(followed.meshes.size(), 2);
    EXPECT_EQ(followed.meshes[0]->xyz[23], 73);
    EXPECT_EQ(followed.meshes[1]->vertexFuncs[0][2], 24);

    ModelClass centred, cut, few;
    // The second zone has no VARLOCATION, so the list of the grid before it still applies and
    // makes p cell-centred, which a block-packed element zone refuses. mid() cuts off the
    // VARIABLES line so that only the zone is appended.
    EXPECT_EQ(load(centred, "VARIABLES = \"x\" \"y\" \"z\" \"p\"\nZONE I=1, J=1, K=1, VARLOCATION=([4]=CELLCENTERED)\n1 2 3 4\n" +
                                feZone("FETRIANGLE", 3, true).mid(kXYZP.size())),
              ERR_PRIMITIVE_TYPE);
    // Three nodes need nine values and the text has eight. With no packing given, the zone is read
    // as block.
    EXPECT_EQ(load(cut, kXYZ + "ZONE N=3, E=1, ZONETYPE=FETRIANGLE\n" + numbers(8)), ERR_UNEXPECTED_END);
    // An element zone needs three coordinates, and here there are only two variables.
    EXPECT_EQ(load(few, "VARIABLES = \"x\" \"y\"\nZONE N=3, E=1, ZONETYPE=FETRIANGLE\n1 2 3 4 5 6\n1 2 3\n"), ERR_PRIMITIVE_TYPE);
}

TEST_F(Tecplot, AnEmptyElementZoneLoadsAndPrepares)
{
    ModelClass model;
    // The stray value line after the record lets the reading reach the zone.
    ASSERT_EQ(load(model, kXYZ + "ZONE NODES=0, ELEMENTS=0, ZONETYPE=FETRIANGLE, DATAPACKING=POINT\n0\n"), 0);
    ASSERT_EQ(model.meshes.size(), 1);
    // Preparation has to accept a mesh with neither nodes nor elements.
    EXPECT_EQ(model.prepareData(), 0);
    EXPECT_EQ(model.meshes[0]->size, 0);
}

TEST_F(Tecplot, NodeNumbersOutOfRangeFailTheOpenRoad)
{
    // With three nodes the valid numbers are 1 to 3. The lines try one below the range, one above
    // it and one that is not whole.
    for (const char* element : {"0 1 2\n", "1 2 4\n", "1.5 2 3\n"}) {
        SCOPED_TRACE(element);
        ModelClass model;
        // Goes through loading and preparation together, so the test fixes the final code and not
        // which of the two steps finds the fault.
        EXPECT_EQ(openAndPrepare(model, write("n.tec", kXYZ + "ZONE N=3, E=1, ZONETYPE=FETRIANGLE, F=FEPOINT\n" + pointLines(3, 3) + element)),
                  ERR_UNKNOWN);
    }
}

TEST_F(Tecplot, UnusualValuesAndLines)
{
    ModelClass nan;
    // Each line starts with a plain number, which makes it a value line; the special words come
    // later in the line. Index 1 is the y of node 0 and index 5 the z of node 1.
    ASSERT_EQ(load(nan, kXYZ + "ZONE I=2, J=2, K=1, DATAPACKING=POINT\n1 NaN 3\n1 nan inf\n1 -inf 2\n1 2 3\n"), 0);
    EXPECT_TRUE(std::isnan(nan.grids[0]->xyz[1]));
    EXPECT_TRUE(std::isinf(nan.grids[0]->xyz[5]));
    prepareAndColour(nan);

    // A value line whose first token reads as a word is a settings line.
    ModelClass word;
    // The only value line is taken for settings, so the zone runs out of data.
    EXPECT_EQ(load(word, kXYZ + "ZONE I=1, DATAPACKING=POINT\nNaN 2 3\n"), ERR_UNEXPECTED_END);

    ModelClass tabs, commas;
    // Two nodes in block packing: x = 1 2, y = 3 4, z = 5 6. The third variable continues on the
    // second line.
    ASSERT_EQ(load(tabs, kXYZ + "ZONE I=2, J=1, K=1\n1\t2\t3\t4\n5\t6\n"), 0);
    EXPECT_EQ(values(tabs.grids[0]->xyz, 6), (std::vector<double>{1, 3, 5, 2, 4, 6}));
    ASSERT_EQ(load(commas, "VARIABLES = \"x\"\nZONE I=3\n1.0, 2.0, 3.0\n"), 0);
    EXPECT_EQ(values(commas.grids[0]->xyz, 9), (std::vector<double>{0, 0, 0, 0, 0, 0, 3, 0, 0}));

    // A record line read as a value line holds all its zone's values: the next record is
    // sought after it.
    ModelClass oneLine;
    ASSERT_EQ(load(oneLine, kXYZ + "ZONE I=1, J=1, K=1, F=POINT\n1 2 3\n1 I=1, J=1, K=1, F=POINT\n0\n"), 0);
    EXPECT_EQ(oneLine.grids.size(), 2);

    ModelClass equals;
    // A record of about a million equals signs must still come back with an error code.
    EXPECT_EQ(load(equals, "ZONE " + QByteArray(1 << 20, '=') + "\n1 2 3\n"), ERR_UNKNOWN);
}

// A second file beside the main one, with _data in its name, can supply functions for the grids.
// Its zones hold function values without coordinates.
TEST_F(Tecplot, Companion)
{
    // 27 nodes times three coordinates. The grid has 2 * 2 * 2 = 8 cells, hence the 27 + 8 = 35
    // and 8 + 8 = 16 values in the companions below.
    const QByteArray grid3 = kXYZ + "ZONE I=3, J=3, K=3\n" + numbers(81);
    // The rows also fix when the companion has no effect: when the main file brings functions of
    // its own, or when its last zone is point-packed. Only names on the first VARIABLES line
    // count, so "q" on a second line is dropped and 27 values are enough.
    const struct {
        const char* what;
        QByteArray main, companion;
        int code;
        QStringList node, cell;
    } cases[] = {
        {"p and q over 27 + 27", grid3, "VARIABLES = \"p\" \"q\"\nZONE I=3, J=3, K=3\n" + numbers(54, 100), 0, {"p", "q"}, {}},
        {"q cell-centred over 27 + 8", grid3, "VARIABLES = \"p\" \"q\"\nZONE I=3, J=3, K=3, VARLOCATION=([2]=CELLCENTERED)\n" + numbers(35, 100), 0, {"p"}, {"q"}},
        {"p and q cell-centred over 8 + 8", grid3, "VARIABLES = \"p\" \"q\"\nZONE I=3, J=3, K=3, VARLOCATION=([1-2]=CELLCENTERED)\n" + numbers(16, 100), 0, {}, {"p", "q"}},
        {"commas and a title line first", grid3, "TITLE = \"s\"\nVARIABLES = \"p\",\"q\"\nZONE I=3,J=3,K=3\n" + numbers(54, 100), 0, {"p", "q"}, {}},
        {"other dimensions", grid3, "VARIABLES = \"p\"\nZONE I=3, J=4, K=3\n" + numbers(36, 100), ERR_NO_POINTS, {"p"}, {}},
        {"names on two lines", grid3, "VARIABLES = \"p\"\n\"q\"\nZONE I=3, J=3, K=3\n" + numbers(27, 100), 0, {"p"}, {}},
        {"values ending early", grid3, "VARIABLES = \"p\"\nZONE I=3, J=3, K=3\n" + numbers(26, 100), ERR_UNEXPECTED_END, {"p"}, {}},
        {"functions of its own", kXYZP + "ZONE I=2, J=2, K=1\n" + numbers(16), "VARIABLES = \"s\"\nZONE I=2, J=2, K=1\n" + numbers(4), 0, {"p"}, {}},
        {"a point-packed last zone", kXYZ + "ZONE I=2, J=2, K=1, F=POINT\n" + pointLines(4, 3), "VARIABLES = \"s\"\nZONE I=2, J=2, K=1\n" + numbers(4), 0, {}, {}},
        {"no companion", grid3, QByteArray(), 0, {}, {}},
        {"two zones placing q differently", grid3 + "ZONE I=1, J=1, K=1\n1 2 3\n",
         "VARIABLES = \"p\" \"q\"\nZONE I=3, J=3, K=3\n" + numbers(54) + "ZONE I=1, J=1, K=1, VARLOCATION=([2]=CELLCENTERED)\n1 2\n", ERR_PRIMITIVE_TYPE, {"p", "q"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each row keeps the companion of one row from being picked up by the
        // next.
        QTemporaryDir folder;
        // The file object closes at the end of the lambda, so the bytes are on disk before the
        // load. A failed ASSERT in here leaves the lambda only.
        const auto put = [&](const char* name, const QByteArray& bytes) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        put("run.dat", c.main);
        if (!c.companion.isEmpty()) put("run_data.dat", c.companion);
        ModelClass model;
        ASSERT_EQ(model.loadTecplot(folder.filePath("run.dat")), c.code);
        EXPECT_EQ(model.nodeFunctionNames, c.node);
        // The node names are compared even after an error, because they are already set when the
        // values or dimensions fail. Cell names and preparation are checked for successful loads
        // only.
        if (c.code != 0) continue;
        EXPECT_EQ(model.cellFunctionNames, c.cell);
        prepareAndColour(model);
    }

    QTemporaryDir folder;
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    put("run.dat", grid3);
    put("run_data.dat", "VARIABLES = \"p\" \"q\"\nZONE I=3, J=3, K=3\n" + numbers(54, 100));
    ModelClass values27;
    ASSERT_EQ(values27.loadTecplot(folder.filePath("run.dat")), 0);
    // The numbers start at 100, so p covers 100 to 126 over the 27 nodes and q begins at 127.
    EXPECT_EQ(values(values27.grids[0]->vertexFuncs[0] + 25, 2), (std::vector<double>{125, 126}));
    EXPECT_EQ(values27.grids[0]->vertexFuncs[1][0], 127);

    // The companion's name keeps the first dot of the main file's own name.
    const struct { const char* main; const char* companion; } names[] = {{"run.tec", "run_data.tec"}, {"run.v2.dat", "run_data.v2"}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.main);
        put(n.main, grid3);
        put(n.companion, "VARIABLES = \"s\"\nZONE I=3, J=3, K=3\n" + numbers(27));
        ModelClass model;
        ASSERT_EQ(model.loadTecplot(folder.filePath(n.main)), 0);
        // The companion of run.dat, with p and q, is still in this folder. Finding s shows that
        // the name was built from the file being loaded.
        EXPECT_EQ(model.nodeFunctionNames, QStringList{"s"});
    }
}

// One list of function names serves the whole model, so each zone has to have an array for each
// name, filled with zeros where the files give no values.
TEST_F(Tecplot, EveryZoneCarriesTheNamedFunctions)
{
    QTemporaryDir folder;
    const auto put = [&](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    {
        SCOPED_TRACE("fewer companion zones than grids, and an element zone");
        // Two grids with a triangle zone between them, while the companion has a single zone. The
        // last zone is block-packed, since a point-packed one would keep the companion from being
        // used.
        put("a.dat", kXYZ + "ZONE I=2, J=2, K=1\n" + numbers(12) + "ZONE N=3, E=1, ZONETYPE=FETRIANGLE, F=FEPOINT\n" + pointLines(3, 3) +
                         "1 2 3\nZONE I=2, J=2, K=1\n" + numbers(12));
        // Four node values for p, then 11 for q on the single cell of a 2 x 2 x 1 grid.
        put("a_data.dat", "VARIABLES = \"p\" \"q\"\nZONE I=2, J=2, K=1, VARLOCATION=([2]=CELLCENTERED)\n7 8 9 10 11\n");
        ModelClass model;
        ASSERT_EQ(model.loadTecplot(folder.filePath("a.dat")), 0);
        EXPECT_EQ(model.nodeFunctionNames, QStringList{"p"});
        EXPECT_EQ(model.cellFunctionNames, QStringList{"q"});
        EXPECT_EQ(values(model.grids[0]->vertexFuncs[0], 4), (std::vector<double>{7, 8, 9, 10}));
        EXPECT_EQ(model.grids[0]->cellFunctions[0][0], 11);
        // The casts give the grid and the mesh one common type for the list. Neither has data in
        // the companion, so both must show zero-filled functions and a cleared flag.
        for (BasicClass* zone : {static_cast<BasicClass*>(model.grids[1]), static_cast<BasicClass*>(model.meshes[0])}) {
            ASSERT_EQ(zone->nVertexFuncs, 1);
            ASSERT_EQ(zone->nCellFuncs, 1);
            EXPECT_EQ(values(zone->vertexFuncs[0], zone->nVertices), std::vector<double>(zone->nVertices, 0.0));
            EXPECT_EQ(zone->vertexFuncFlags[0], 0);
        }
        EXPECT_EQ(model.grids[1]->cellFunctions[0][0], 0);
        // A grid reaches its cell functions by function index, whereas a mesh sorts them by cell
        // kind first.
        EXPECT_EQ(model.meshes[0]->cellFuncs[KIND_TRIANGLE][0], 0);
        prepareAndColour(model);
    }
    // Zones must agree on which variables are functions and where they sit, or one list of names
    // could not describe them. In the second row, the zone without K takes z as a function while
    // the next takes it as a coordinate.
    const struct { const char* what; QByteArray bytes; } mismatches[] = {
        {"a point-packed zone under a carried-over list", kXYZP + "ZONE I=1, J=1, K=1, VARLOCATION=([4]=CELLCENTERED)\n1 2 3 4\n"
                                                                  "ZONE I=1, J=1, K=1, F=POINT\n1 2 3 4\n"},
        {"zones of two and three coordinates", kXYZP + "ZONE I=2, J=1, F=POINT\n1 2 3 4\n1 2 3 4\nZONE I=1, J=1, K=1, F=POINT\n1 2 3 4\n"},
        {"zones placing p differently", "VARIABLES = \"x\" \"y\" \"z\" \"p\" \"q\"\nZONE I=1, J=1, K=1, VARLOCATION=([4]=CELLCENTERED)\n1 2 3 4 5\n"
                                        "ZONE I=1, J=1, K=1, VARLOCATION=([5]=CELLCENTERED)\n1 2 3 4 5\n"},
    };
    for (const auto& c : mismatches) {
        SCOPED_TRACE(c.what);
        ModelClass model;
        EXPECT_EQ(load(model, c.bytes), ERR_PRIMITIVE_TYPE);
    }
}

// A model titled m: a 2x2x2 grid g with p, or meshes.
class TecplotWriter : public Tecplot {
protected:
    // Uses EXPECT and not ASSERT because the function returns a value; after a failed save the
    // text is still read and compared.
    QByteArray save(ModelClass& model)
    {
        EXPECT_EQ(model.saveDAT(path("out.dat")), 0);
        return readAll(path("out.dat"));
    }
};

// Compares the output byte for byte, including the blank at the end of each value line. A change
// to spacing or number format fails here even if the reader would accept it.
TEST_F(TecplotWriter, ExactText)
{
    const QByteArray header = "TITLE = \"m\"\nVARIABLES = \"x\" \"y\" \"z\"";
    {
        ModelClass model;
        model.name = "m";
        model.nodeFunctionNames = {"p"};
        GridClass* grid = makeGrid(2, 2, 2);
        grid->name = "g";
        grid->nVertexFuncs = 1;
        grid->vertexFuncs = allocArray<double*>(1);
        grid->vertexFuncs[0] = allocArray<double>(8);
        // 0.1 shows the precision of the writer: values pass through float, which gives
        // 1.00000001e-01 where a double would print 1.00000000e-01.
        for (int v = 0; v < 8; ++v) grid->vertexFuncs[0][v] = 0.1;
        model.grids.append(grid);
        // The expected text has no zone for this mesh: a model with grids writes the grids and
        // leaves the meshes out.
        model.meshes.append(makeMesh(3));
        setCells(model.meshes[0], KIND_TRIANGLE, {0, 1, 2});
        QByteArray expected = header + " \"p\"\nZONE  T=\"g\" I=2 J=2 K=2 DATAPACKING=POINT\n";
        for (int v = 0; v < 8; ++v) expected += QByteArray::number(v) + ".00000000e+00 0.00000000e+00 0.00000000e+00 1.00000001e-01 \n";
        EXPECT_EQ(save(model), expected);
        // An unnamed grid drops the T= part, but the two blanks after ZONE remain.
        grid->name.clear();
        EXPECT_TRUE(save(model).contains("\nZONE  I=2 J=2 K=2 DATAPACKING=POINT\n"));
    }
    {
        ModelClass model;
        model.name = "m";
        MeshClass* mesh = makeMesh(4);
        setCells(mesh, KIND_TRIANGLE, {0, 1, 2, 1, 2, 3});
        setCells(mesh, KIND_QUAD, {0, 1, 2, 3});
        model.meshes.append(mesh);
        QByteArray nodes;
        // Coordinates are v, 2v and 3v. Four nodes keep them at 9 or below, so a digit followed by
        // .00000000e+00 is the correct text; a fifth node would give 12 and a different exponent.
        for (int v = 0; v < 4; ++v)
            nodes += QByteArray::number(v) + ".00000000e+00 " + QByteArray::number(2 * v) + ".00000000e+00 " + QByteArray::number(3 * v) + ".00000000e+00 \n";
        // One mesh becomes a zone for each kind of cell it has, and each zone repeats the full
        // node list.
        EXPECT_EQ(save(model), header + "\nZONE NODES=4 ELEMENTS=2 DATAPACKING=POINT, ZONETYPE=FETRIANGLE\n" + nodes + "1 2 3 \n2 3 4 \n" +
                                   "ZONE NODES=4 ELEMENTS=1 DATAPACKING=POINT, ZONETYPE=FEQUADRILATERAL\n" + nodes + "1 2 3 4 \n");
        mesh->name = "m";
        // No blank separates the title from NODES. The reader has a matching case in ZoneRecords,
        // so the two must be changed together.
        EXPECT_TRUE(save(model).contains("\nZONE T=\"m\"NODES=4 ELEMENTS=2 DATAPACKING=POINT, ZONETYPE=FETRIANGLE\n"));
    }
    {
        ModelClass model;
        model.name = "m";
        MeshClass* mesh = makeMesh(6);
        // Cells without a type of their own are written with eight numbers by repeating the last
        // node: five nodes give 1 2 3 4 5 5 5 5, six end in 6 6 6, and the single node 2 becomes
        // eight times 3.
        setCells(mesh, 5, {0, 1, 2, 3, 4});
        setCells(mesh, KIND_PYRAMID, {0, 1, 2, 3, 4});
        setCells(mesh, KIND_PRISM, {0, 1, 2, 3, 4, 5});
        setCells(mesh, 1, {2});
        // Set by hand since there are no nodes to pass to setCells. It must produce no zone,
        // leaving four.
        mesh->cellCount[0] = 1;  // a face of no nodes
        model.meshes.append(mesh);
        const QByteArray text = save(model);
        // The blank in the search text keeps ZONETYPE out of the count.
        EXPECT_EQ(text.count("ZONE "), 4);
        EXPECT_TRUE(text.contains("ZONETYPE=FEPOLYGON, FACES = 1\n"));
        // Once for the polygon and once for the pyramid, which have the same five nodes.
        EXPECT_EQ(text.count("\n1 2 3 4 5 5 5 5 \n"), 2);
        EXPECT_TRUE(text.contains("\n1 2 3 4 5 6 6 6 \n"));
        EXPECT_TRUE(text.contains("\n3 3 3 3 3 3 3 3 \n"));
    }
    // A model without zones still gets its title and variable lines.
    ModelClass empty;
    empty.name = "m";
    EXPECT_EQ(save(empty), header + "\n");
}

TEST_F(TecplotWriter, OutputNamesAndFailures)
{
    ModelClass model;
    model.name = "m";
    // Only the last suffix is replaced by .dat; the earlier dot stays part of the name.
    EXPECT_EQ(model.saveDAT(path("part.final.stl")), 0);
    EXPECT_TRUE(QFile::exists(path("part.final.dat")));
    EXPECT_EQ(model.saveDAT(path("missing/folder/x.dat")), ERR_OPEN_FILE);
    EXPECT_FALSE(QFile::exists(path("missing/folder/x.dat")));
    // On Linux /dev/full opens normally and then refuses each write for lack of space. The save
    // must notice that and not report success just because the file opened.
    ASSERT_TRUE(QFile::link("/dev/full", path("full.dat")));
    EXPECT_EQ(model.saveDAT(path("full.dat")), ERR_UNKNOWN);
}

TEST_F(TecplotWriter, RoundTrips)
{
    {
        SCOPED_TRACE("a grid with two functions");
        ModelClass model;
        model.name = "m";
        model.nodeFunctionNames = {"p", "q"};
        GridClass* grid = makeGrid(3, 2, 2);
        grid->name = "g";
        grid->nVertexFuncs = 2;
        grid->vertexFuncs = allocArray<double*>(2);
        for (int f = 0; f < 2; ++f) {
            grid->vertexFuncs[f] = allocArray<double>(12);
            // Tenths and thirds have no exact binary form, so rounding on the way out and back is
            // put to the test.
            for (int v = 0; v < 12; ++v) grid->vertexFuncs[f][v] = 0.1 * v + f / 3.0;
        }
        // Small negative values exercise the sign and a negative exponent.
        for (int v = 0; v < 12; ++v) grid->xyz[3 * v + 2] = -1e-7 * v;
        model.grids.append(grid);
        ASSERT_EQ(model.saveDAT(path("g.dat")), 0);
        ModelClass back;
        ASSERT_EQ(back.loadTecplot(path("g.dat")), 0);
        EXPECT_EQ(back.name, "m");
        EXPECT_EQ(back.nodeFunctionNames, model.nodeFunctionNames);
        ASSERT_EQ(back.grids.size(), 1);
        const GridClass* read = back.grids[0];
        EXPECT_EQ(read->name, "g");
        EXPECT_EQ((std::vector<int>{read->I, read->J, read->K}), (std::vector<int>{3, 2, 2}));
        // The file holds nine significant digits, enough to restore a float exactly but not a
        // double, so both sides are narrowed before comparing. 36 is 12 nodes times three
        // coordinates.
        for (int v = 0; v < 36; ++v) EXPECT_EQ(static_cast<float>(read->xyz[v]), static_cast<float>(grid->xyz[v]));
        for (int f = 0; f < 2; ++f)
            for (int v = 0; v < 12; ++v)
                EXPECT_EQ(static_cast<float>(read->vertexFuncs[f][v]), static_cast<float>(grid->vertexFuncs[f][v]));
    }
    // Each node list holds whole cells: two triangles, two quads, two tetrahedra and one brick.
    // These kinds come back as the kind they were saved as, unlike the padded ones above.
    const struct { int kind; std::vector<int> nodes; } kinds[] = {
        {KIND_TRIANGLE, {0, 1, 2, 2, 3, 4}}, {KIND_QUAD, {0, 1, 2, 3, 4, 5, 6, 7}}, {KIND_TETRAHEDRON, {0, 1, 2, 3, 1, 2, 3, 4}},
        {KIND_HEXAHEDRON, {0, 1, 2, 3, 4, 5, 6, 7}}};
    // The empty name and "z" cover both forms of the record, without a title and with the title
    // joined to NODES.
    for (const auto& k : kinds)
        for (const char* name : {"", "z"}) {
            SCOPED_TRACE(k.kind);
            ModelClass model;
            MeshClass* mesh = makeMesh(8);
            mesh->name = name;
            setCells(mesh, k.kind, k.nodes);
            model.meshes.append(mesh);
            ASSERT_EQ(model.saveDAT(path("m.dat")), 0);
            ModelClass back;
            ASSERT_EQ(openAndPrepare(back, path("m.dat")), 0);
            ASSERT_EQ(back.meshes.size(), 1);
            const MeshClass* read = back.meshes[0];
            EXPECT_EQ(read->name, name);
            EXPECT_EQ(read->nVertices, 8);
            EXPECT_EQ(read->cellCount[k.kind], mesh->cellCount[k.kind]);
            // Equality here means that the shift to numbers from 1 when saving and back when
            // loading cancel out, with the node order kept.
            EXPECT_EQ(ints(read->cells[k.kind], static_cast<long long>(k.nodes.size())), k.nodes);
        }
}

}  // namespace
