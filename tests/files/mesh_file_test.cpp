/*
 * Tests reading and writing MESH files together with the value file (.bb) that lies beside them.
 * The reading tests write small texts to a temporary folder, open and prepare them as the view
 * does, and compare codes, logged lines, zones and functions. The writing tests build zones in
 * memory, save them and compare the text, or open the saved pair again and compare it with the
 * model. Debug lines gather in the fixture for the whole test, so a loop that reads them must
 * clear them before each open.
 */
#include "file_test_support.h"
#include "files/open_and_prepare.h"
#include "files/writer_conventions.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QDir>

#include <functional>
#include <random>
#include <vector>

namespace {

const QByteArray kFourVertices = "MeshVersionFormatted 1\nDimension\n3\nVertices\n4\n0 0 0 1\n1 0 0 2\n0 1 0 3\n0 0 1 4\n";

class MeshFile : public FileTest {
protected:
    // The road the view runs: open, then prepare.
    int open(ModelClass& model, const QByteArray& mesh) { return openAndPrepare(model, write("m.mesh", mesh)); }
    // The value file must be written before the mesh is opened, because the reader finds it by
    // name beside m.mesh. It stays in the folder for later opens of the same test.
    int open(ModelClass& model, const QByteArray& mesh, const QByteArray& values)
    {
        write("m.bb", values);
        return open(model, mesh);
    }
    // Looks for another line than loggedErrorLine() of the base class does. The prefix is 19
    // characters long, and the first match wins, so lines left from an earlier open would hide the
    // new one.
    int loggedMeshLine() const
    {
        for (const QString& line : debugLines)
            if (line.startsWith("Error line number: ")) return line.mid(19).toInt();
        return -1;
    }
};

// Copies the values so that they can be compared as a vector. The index f must be below
// nVertexFuncs, as nothing here checks it.
std::vector<double> functionOf(const BasicClass* zone, int f)
{
    return std::vector<double>(zone->vertexFuncs[f], zone->vertexFuncs[f] + zone->nVertices);
}

TEST_F(MeshFile, KeywordsAndFaultsGiveTheirCodes)
{
    const struct { const char* what; QByteArray bytes; int code; int line; } cases[] = {
        {"End", kFourVertices + "Triangles\n1\n1 2 3 7\nEnd\n", 0, -1},
        {"END", kFourVertices + "END\n", 0, -1},
        {"end", kFourVertices + "# a comment\n\nend\n", 0, -1},
        {"a word holding End", kFourVertices + "Endx\nCorners\n", 0, -1},
        {"required edges are edges of one number", kFourVertices + "RequiredEdges\n1\n1\nEnd\n", ERR_UNEXPECTED_END, 12},
        {"corners", kFourVertices + "Corners\n1\n1\nEnd\n", ERR_PRIMITIVE_TYPE, 10},
        {"the points the format also has", kFourVertices + "Points\n1\n1 0\nEnd\n", ERR_PRIMITIVE_TYPE, 10},
        {"a second section of one kind", kFourVertices + "Triangles\n0\nTriangles\n1\n1 2 3 0\nEnd\n", ERR_UNKNOWN, 12},
        {"no End", kFourVertices + "Triangles\n1\n1 2 3 0\n", ERR_PRIMITIVE_TYPE, 13},
        {"a count on the Vertices line", "Vertices 4\n0 0 0 1\n1 0 0 2\n0 1 0 3\n0 0 1 4\nEnd\n", ERR_NO_POINTS, 2},
        {"no vertices", "MeshVersionFormatted 1\nDimension 3\n", ERR_UNEXPECTED_END, 2},
        {"a vertex count of 0", "Vertices\n0\nEnd\n", ERR_NO_POINTS, 2},
        {"the end inside the vertices", "Vertices\n4\n0 0 0 1\n", ERR_UNEXPECTED_END, 4},
        {"a huge vertex count", "Vertices\n2000000000\n0 0 0 1\n", ERR_UNEXPECTED_END, 2},
        {"a negative section count", kFourVertices + "Triangles\n-1\nEnd\n", ERR_NO_MEMORY, 11},
        {"a huge section count", kFourVertices + "Triangles\n2000000000\n1 2 3 0\nEnd\n", ERR_UNEXPECTED_END, 11},
        {"a short element line", kFourVertices + "Tetrahedra\n1\n1 2 3 4\nEnd\n", ERR_UNEXPECTED_END, 12},
        {"a count beyond the file", kFourVertices + "Triangles\n2\n1 2 3 0\n", ERR_UNEXPECTED_END, 11},
        {"the end inside the elements", kFourVertices + "Triangles\n2\n1 2 3 0\n\n\n\n\n\n\n\n", ERR_UNEXPECTED_END, 19},
        {"a vertex number beyond the vertices", kFourVertices + "Triangles\n1\n1 2 9 0\nEnd\n", ERR_UNKNOWN, -1},
        {"a vertex number of 0", kFourVertices + "Triangles\n1\n0 1 2 0\nEnd\n", ERR_UNKNOWN, -1},
        {"a negative material", kFourVertices + "Triangles\n1\n1 2 3 -1\nEnd\n", ERR_UNKNOWN, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        debugLines.clear();
        ModelClass model;
        EXPECT_EQ(open(model, c.bytes), c.code);
        EXPECT_EQ(loggedMeshLine(), c.line);
        // The reader's own log ends with the count; preparation may log after it.
        EXPECT_TRUE(std::any_of(debugLines.begin(), debugLines.end(),
                                [](const QString& line) { return line.startsWith("CountOfVertices: "); }));
        // A fault with a logged line must leave no zone in the model. The cases with -1 are not
        // held to this, since they include successful opens.
        if (c.line >= 0) {
            EXPECT_TRUE(model.meshes.isEmpty());
        }
    }
    // loadMESH() is called directly because the helper would first try to write the file. A file
    // that cannot be opened logs nothing, not even the count of vertices.
    ModelClass missing;
    debugLines.clear();
    EXPECT_EQ(missing.loadMESH(path("missing/m.mesh")), ERR_OPEN_FILE);
    EXPECT_TRUE(debugLines.isEmpty());
}

TEST_F(MeshFile, VertexLinesOfEveryLengthAndElementReferences)
{
    ModelClass model;
    // The last number of a short line is the reference and the coordinates not given are 0: "1.5
    // 2.5 7" lies at (1.5, 2.5, 0) with reference 7. A lone 7 serves as both x and reference. Of
    // five numbers the fourth is the reference and the fifth is dropped, and a fourth number
    // written as 3.0 gives reference 0.
    ASSERT_EQ(open(model, "Vertices\n6\n1.5 2.5 3.5 7\n1.5\t2.5 7\n1.5 7\n7\n1 2 3 4 5\n1 2 3 3.0\n"
                          "Tetrahedra\n1\n1 2 3 4 5\nEdges\n1\n5 6 0 9\nEnd\n"),
              0);
    const MeshClass* zone = model.meshes[0];
    EXPECT_EQ(std::vector<double>(zone->xyz, zone->xyz + 18),
              (std::vector<double>{1.5, 2.5, 3.5, 1.5, 2.5, 0, 1.5, 0, 0, 7, 0, 0, 1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(model.nodeFunctionNames, QStringList{"Material"});
    ASSERT_EQ(zone->nVertexFuncs, 1);
    // The flag 1 marks the function as vertex references, which is what saveMESH() looks for when
    // it writes them.
    EXPECT_EQ(zone->vertexFuncFlags[0], 1);
    EXPECT_EQ(functionOf(zone, 0), (std::vector<double>{7, 7, 7, 7, 4, 0}));
    EXPECT_EQ(std::vector<int>(zone->cells[KIND_TETRAHEDRON], zone->cells[KIND_TETRAHEDRON] + 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(zone->materials[KIND_TETRAHEDRON][0], 5);
    // The edge line "5 6 0 9" has two vertices, then the reference 0; the 9 after it is ignored.
    EXPECT_EQ(zone->materials[KIND_LINE][0], 0);
    // The materials table has an entry for each kind, and a kind without a section keeps a null
    // one.
    EXPECT_EQ(zone->materials[KIND_TRIANGLE], nullptr);

    // References that are the same on all vertices tell nothing apart, so three times 2 makes no
    // Material function and leaves both tables null.
    ModelClass equal;
    ASSERT_EQ(open(equal, "Vertices\n3\n0 0 0 2\n1 0 0 2\n0 1 0 2\nEnd\n"), 0);
    EXPECT_TRUE(equal.nodeFunctionNames.isEmpty());
    EXPECT_EQ(equal.meshes[0]->nVertexFuncs, 0);
    EXPECT_EQ(equal.meshes[0]->vertexFuncs, nullptr);
    EXPECT_EQ(equal.meshes[0]->vertexFuncFlags, nullptr);
}

// With all references 0 no Material function is made, so the functions found in the value tests
// come from the value file alone.
const QByteArray kPlainFour = "Vertices\n4\n0 0 0 0\n1 0 0 0\n0 1 0 0\n0 0 1 0\n";
// The order of the sections matters here: values per cell are handed out in file order, the
// triangle first and then the tetrahedron.
const QByteArray kTriangleThenTetrahedron = kPlainFour + "Triangles\n1\n1 2 3 0\nTetrahedra\n1\n1 2 3 4 0\nEnd\n";

TEST_F(MeshFile, ValueFilesAddVertexOrCellFunctions)
{
    // Returns a check that keeps its own copies of the expected values, because it runs long after
    // this call has returned. The file holds one group per vertex, so 1 2 3 4 5 6 7 8 with two
    // functions splits into 1 3 5 7 and 2 4 6 8.
    const auto variables = [](std::vector<double> v0, std::vector<double> v1) {
        return [v0, v1](const ModelClass& m) {
            EXPECT_EQ(m.nodeFunctionNames, (QStringList{"Variable0", "Variable1"}));
            EXPECT_EQ(m.functionKind, 1);
            ASSERT_EQ(m.meshes[0]->nVertexFuncs, 2);
            EXPECT_EQ(m.meshes[0]->vertexFuncFlags[1], 0);
            EXPECT_EQ(functionOf(m.meshes[0], 0), v0);
            EXPECT_EQ(functionOf(m.meshes[0], 1), v1);
        };
    };
    // A value file that does not fit the mesh or has an unusable header is passed over: the open
    // still gives 0, and the zone has no functions.
    const auto ignored = [](const ModelClass& m) {
        EXPECT_TRUE(m.nodeFunctionNames.isEmpty());
        EXPECT_TRUE(m.cellFunctionNames.isEmpty());
        EXPECT_EQ(m.meshes[0]->nVertexFuncs, 0);
        EXPECT_EQ(m.meshes[0]->cellFuncs, nullptr);
    };
    // The header gives the dimension, the number of functions, the number of values for each and
    // the kind, 2 for vertices and 1 for cells. Line ends do not bound a group: 1 2 3, then 4 5,
    // then 6 fill three groups, and the fourth vertex gets 0 in both functions. Values per cell
    // are stricter, as one value for two cells is an error. Cases that expect an error have no
    // check.
    const struct { const char* what; QByteArray mesh, values; int code; std::function<void(const ModelClass&)> check; } cases[] = {
        {"per vertex on one line", kPlainFour + "End\n", "3 2 4 2\n1 2 3 4 5 6 7 8\n", 0, variables({1, 3, 5, 7}, {2, 4, 6, 8})},
        {"per vertex on four lines", kPlainFour + "End\n", "3 2 4 2\n1 2\n# c\n3 4\n\n5 6\n7 8\n", 0,
         variables({1, 3, 5, 7}, {2, 4, 6, 8})},
        {"lines that split groups, missing values", kPlainFour + "End\n", "3 2 4 2\n1.0000 2.0000 3.0000\n4.0000 5.0000\n6\n", 0,
         variables({1, 3, 5, 0}, {2, 4, 6, 0})},
        {"more groups than vertices", kPlainFour + "End\n", "3 2 5 2\n1 2 3 4 5 6 7 8 9 10 11 12\n", 0,
         variables({1, 3, 5, 7}, {2, 4, 6, 8})},
        {"per cell in file order", kTriangleThenTetrahedron, "3 1 2 1\n0.5 1.5\n", 0,
         [](const ModelClass& m) {
             EXPECT_EQ(m.cellFunctionNames, QStringList{"Function0"});
             EXPECT_EQ(m.functionKind, 2);
             ASSERT_EQ(m.meshes[0]->nCellFuncs, 1);
             EXPECT_EQ(m.meshes[0]->cellFuncs[KIND_TRIANGLE][0], 0.5);
             EXPECT_EQ(m.meshes[0]->cellFuncs[KIND_TETRAHEDRON][0], 1.5);
         }},
        {"per cell beside a file of End only", kPlainFour + "End\n", "3 1 2 1\n", 0,
         [](const ModelClass& m) {
             // The mesh has no cells, yet the function is registered with its name and count. Its
             // table exists with a null entry for each kind, so code that walks it must test the
             // entries.
             EXPECT_EQ(m.cellFunctionNames, QStringList{"Function0"});
             EXPECT_EQ(m.meshes[0]->nCellFuncs, 1);
             ASSERT_NE(m.meshes[0]->cellFuncs, nullptr);
             for (int t = 0; t < KIND_COUNT; ++t) EXPECT_EQ(m.meshes[0]->cellFuncs[t], nullptr);
         }},
        {"per cell, a line short of the cells", kTriangleThenTetrahedron, "3 1 2 1\n0.5\n", ERR_UNEXPECTED_END, nullptr},
        {"per cell, more functions than values", kTriangleThenTetrahedron, "3 3 2 1\n0.5 1.5\n", ERR_UNEXPECTED_END, nullptr},
        {"fewer values than vertices", kPlainFour + "End\n", "3 1 3 2\n1 2 3\n", 0, ignored},
        {"a header of two numbers", kPlainFour + "End\n", "3 1\n1 2 3 4\n", 0, ignored},
        {"a kind of 3", kPlainFour + "End\n", "3 1 4 3\n1 2 3 4\n", 0, ignored},
        {"no functions", kPlainFour + "End\n", "3 0 4 2\n", 0, ignored},
        {"an impossible value count", kPlainFour + "End\n", "3 1000000 4 2\n1 2\n", ERR_UNEXPECTED_END, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        debugLines.clear();
        ModelClass model;
        // ASSERT_EQ ends the test on a wrong code, since the checks use meshes[0] and would fail
        // on a model without zones.
        ASSERT_EQ(open(model, c.mesh, c.values), c.code);
        if (c.check) c.check(model);
    }
}

TEST_F(MeshFile, TheValueFileIsNamedAtTheLastDot)
{
    const QByteArray values = "3 1 4 2\n1 2 3 4\n";
    const QByteArray mesh = kPlainFour + "End\n";
    // The dot in the folder name would mislead a search for the first dot of the path.
    QDir(dir.path()).mkdir("my.models");
    write("wing.v2.mesh", mesh);
    write("wing.v2.bb", values);
    // A decoy: a name cut at the first dot would lead from wing.v2.mesh to this file, and the
    // values would be 9 instead of 1 2 3 4.
    write("wing.bb", "3 1 4 2\n9 9 9 9\n");
    write("my.models/part.mesh", mesh);
    write("my.models/part.bb", values);
    for (const char* name : {"wing.v2.mesh", "my.models/part.mesh"}) {
        SCOPED_TRACE(name);
        ModelClass model;
        ASSERT_EQ(openAndPrepare(model, path(name)), 0);
        EXPECT_EQ(functionOf(model.meshes[0], 0), (std::vector<double>{1, 2, 3, 4}));
    }
}

// A zone with one function of the given values, flagged as vertex references or not.
void addFunction(BasicClass* zone, std::vector<double> values, unsigned char flag)
{
    const int f = zone->nVertexFuncs;
    // The tables cannot grow in place, so longer ones are made. The value arrays of the earlier
    // functions move over by pointer, which is why just the old tables are deleted below and not
    // the arrays they point to.
    double** table = allocArray<double*>(f + 1);
    unsigned char* flags = allocArray<unsigned char>(f + 1);
    for (int i = 0; i < f; ++i) {
        table[i] = zone->vertexFuncs[i];
        // A zone may have functions without a flag table; they count as unmarked.
        flags[i] = zone->vertexFuncFlags ? zone->vertexFuncFlags[i] : 0;
    }
    delete[] zone->vertexFuncs;
    delete[] zone->vertexFuncFlags;
    // Fits the list to the zone, so callers may give fewer values: {0.5} on two vertices becomes
    // 0.5 and 0, and an empty list becomes zeros throughout.
    values.resize(static_cast<size_t>(zone->nVertices));
    table[f] = copyArray(values.data(), zone->nVertices);
    flags[f] = flag;
    zone->vertexFuncs = table;
    zone->vertexFuncFlags = flags;
    zone->nVertexFuncs = f + 1;
}

class MeshWriter : public MeshFile {
protected:
    // Saves under one fixed name and returns the text of the mesh file. Any value file is written
    // beside it as out.bb, and one from an earlier call stays there unless the test removes it.
    QByteArray saved(ModelClass& model, bool saveColorAsMat = false)
    {
        EXPECT_EQ(model.saveMESH(path("out.mesh"), saveColorAsMat), 0);
        return readAll(path("out.mesh"));
    }
    // The part of the file from the line `from` to the line "End".
    static QByteArray elements(const QByteArray& file, const QByteArray& from)
    {
        // The keyword must fill its whole line, so a leading space counts: "Quadrilaterals" does
        // not find the section that grids write as " Quadrilaterals". The result starts after the
        // line end found here and stops before "End"; without the section it is empty.
        const qsizetype start = file.indexOf("\n" + from + "\n");
        return start < 0 ? QByteArray() : file.mid(start + 1, file.indexOf("End\n", start) - start - 1);
    }
    static QList<QByteArray> vertexLines(const QByteArray& file)
    {
        // Four header lines come first and the count is at index 4, so the vertices start at index
        // 5.
        const QList<QByteArray> lines = file.split('\n');
        return lines.mid(5, lines[4].toInt());
    }
};

// Narrows the coordinates to float before formatting them, to match the precision of the written
// file. The reference comes as finished text with its leading space and, where wanted, the line
// end.
QByteArray vertexLine(double x, double y, double z, const char* reference)
{
    return (realToString(static_cast<float>(x)) + ' ' + realToString(static_cast<float>(y)) + ' ' +
            realToString(static_cast<float>(z)))
               .toUtf8() +
           reference;
}

TEST_F(MeshWriter, TwoTrianglesWithoutFunctions)
{
    ModelClass model;
    MeshClass* mesh = makeMesh(3);
    setCells(mesh, 3, {0, 1, 2, 2, 1, 0}, {1, 2});
    model.meshes.append(mesh);
    // Vertex numbers count from 1 in the file and from 0 in the zone, so the cell 2 1 0 with
    // material 2 is written as "3 2 1 2".
    EXPECT_EQ(saved(model), "MeshVersionFormatted 1\nDimension\n3\nVertices\n3\n" + vertexLine(0, 0, 0, " 0\n") +
                                vertexLine(1, 2, 3, " 0\n") + vertexLine(2, 4, 6, " 0\n") +
                                "Triangles\n2\n1 2 3 1\n3 2 1 2\nEnd\n");
    EXPECT_FALSE(QFile::exists(path("out.bb")));
}

TEST_F(MeshWriter, ReferencesComeFromTheMarkedFunctionOrTheColour)
{
    // A marked function wins over an unmarked one before it. References are written with six
    // significant digits, so 1234567 becomes 1.23457e+06. A colour is used only with the switch on
    // and a single component, and it is cut to a whole number: 3.9 gives 3. Otherwise the
    // reference is 0.
    const struct { const char* what; std::function<void(MeshClass*)> fill; bool saveColorAsMat; QByteArray ending; } cases[] = {
        {"a marked function", [](MeshClass* z) {
             addFunction(z, {0.5}, 0);
             addFunction(z, {7, 7}, 1);
         }, false, " 7"},
        {"a large reference", [](MeshClass* z) { addFunction(z, {1234567}, 1); }, false, " 1.23457e+06"},
        {"one colour component", [](MeshClass* z) {
             z->colorComponents = 1;
             z->vertexColors = copyArray(std::vector<float>{3.9f, -2.5f}.data(), 2);
         }, true, " 3"},
        {"one colour component, switch off", [](MeshClass* z) {
             z->colorComponents = 1;
             z->vertexColors = copyArray(std::vector<float>{3.9f, 1}.data(), 2);
         }, false, " 0"},
        {"two colour components", [](MeshClass* z) {
             z->colorComponents = 2;
             z->vertexColors = copyArray(std::vector<float>{3.9f, 1, 1, 1}.data(), 4);
         }, true, " 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass model;
        MeshClass* mesh = makeMesh(2);
        c.fill(mesh);
        model.meshes.append(mesh);
        // Vertex 0 lies at the origin, so its z ends in e+00. Including this in the comparison
        // proves that the reference follows the last coordinate directly.
        EXPECT_TRUE(vertexLines(saved(model, c.saveColorAsMat))[0].endsWith("e+00" + c.ending));
    }
}

TEST_F(MeshWriter, SectionsOfCellsFacesAndGrids)
{
    const struct { const char* what; std::function<void(ModelClass&)> fill; QByteArray from, text; } cases[] = {
        {"a prism as its faces",
         [](ModelClass& m) {
             // The format gets a prism as two triangles and three quadrilaterals. Vertices 0 to 5
             // give the ends 1 2 3 and 4 5 6 and the sides 1 2 5 4, 2 3 6 5 and 3 1 4 6, each with
             // the material 5 of the prism.
             MeshClass* z = makeMesh(6);
             setCells(z, KIND_PRISM, {0, 1, 2, 3, 4, 5}, {5});
             m.meshes.append(z);
         },
         "Triangles", "Triangles\n2\n1 2 3 5\n4 5 6 5\nQuadrilaterals\n3\n1 2 5 4 5\n2 3 6 5 5\n3 1 4 6 5\n"},
        {"a pyramid and a prism after a quadrilateral",
         [](ModelClass& m) {
             // Fixes the order within the section: the zone's own quadrilateral, the three sides
             // of the prism, then the base of the pyramid, although the pyramid has the lower
             // place in the calls below.
             MeshClass* z = makeMesh(6);
             setCells(z, KIND_QUAD, {5, 4, 3, 2});
             setCells(z, KIND_PYRAMID, {0, 1, 2, 3, 4});
             setCells(z, KIND_PRISM, {0, 1, 2, 3, 4, 5});
             m.meshes.append(z);
         },
         "Quadrilaterals", "Quadrilaterals\n5\n6 5 4 3 0\n1 2 5 4 0\n2 3 6 5 0\n3 1 4 6 0\n1 2 3 4 0\n"},
        {"zone offsets",
         [](ModelClass& m) {
             // The first zone has no cells, but its four vertices still take the numbers 1 to 4,
             // so vertex 0 of the second zone is written as 5.
             m.meshes.append(makeMesh(4));
             MeshClass* z = makeMesh(3);
             setCells(z, 3, {0, 1, 2});
             m.meshes.append(z);
         },
         "Triangles", "Triangles\n1\n5 6 7 0\n"},
        {"a grid after a mesh as hexahedra",
         [](ModelClass& m) {
             // The ten mesh vertices shift the grid to the numbers 11 to 18. Its cell starts with
             // the vertices 4 5 1 0 of the grid, written as 15 16 12 11. Grids have no material,
             // hence the 0.
             MeshClass* z = makeMesh(10);
             setCells(z, KIND_HEXAHEDRON, {0, 1, 2, 3, 4, 5, 6, 7}, {3});
             setCells(z, 1, {9});
             m.meshes.append(z);
             m.grids.append(makeGrid(2, 2, 2));
         },
         "Hexahedra", "Hexahedra\n2\n1 2 3 4 5 6 7 8 3\n15 16 12 11 17 18 14 13 0\n"},
        {"a flat grid alone", [](ModelClass& m) { m.grids.append(makeGrid(3, 3, 1)); }, " Quadrilaterals",
         " Quadrilaterals\n4\n1 2 5 4 0\n4 5 8 7 0\n2 3 6 5 0\n5 6 9 8 0\n"},
        {"a flat first grid makes a block faces too",
         [](ModelClass& m) {
             // The first grid decides how the grids after it are written. As it is flat, the block
             // adds its six outer faces and no hexahedron: 1 + 6 = 7, with the block's vertices
             // numbered from 5.
             m.grids.append(makeGrid(2, 2, 1));
             m.grids.append(makeGrid(2, 2, 2));
         },
         " Quadrilaterals",
         " Quadrilaterals\n7\n1 2 4 3 0\n5 6 8 7 0\n9 10 12 11 0\n5 6 10 9 0\n7 8 12 11 0\n5 9 11 7 0\n6 10 12 8 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass model;
        c.fill(model);
        EXPECT_EQ(elements(saved(model), c.from), c.text);
    }
    ModelClass block;
    block.grids.append(makeGrid(3, 3, 3));
    // Three vertices a side make 2 * 2 * 2 = 8 cells.
    EXPECT_TRUE(saved(block).contains("\nHexahedra\n8\n"));
}

TEST_F(MeshWriter, TheValueFileHoldsAGroupForEveryVertex)
{
    ModelClass model;
    MeshClass* mesh = makeMesh(3);
    addFunction(mesh, {1, 2, 3}, 0);
    model.meshes.append(mesh);
    saved(model);
    // The header says dimension 3, one function, three values and kind 2, for vertices. The last
    // value has no line end after it.
    EXPECT_EQ(readAll(path("out.bb")), "3 1 3 2\n " + realToString(1).toUtf8() + ' ' + realToString(2).toUtf8() + ' ' +
                                           realToString(3).toUtf8());

    // The first save left this file behind, and the check below would find it even if the second
    // save wrote none.
    QFile::remove(path("out.bb"));
    // For a model read from OFF the values of mesh zones are not written, and with no grid there
    // is nothing left for a value file. The capital letters show that the case of the ending does
    // not matter.
    model.fileName = "/data/part.OFF";
    saved(model);
    EXPECT_FALSE(QFile::exists(path("out.bb")));

    // Mesh and grid: the grid's values follow the mesh zones', each with its vertex.
    ModelClass mixed;
    MeshClass* first = makeMesh(2);
    addFunction(first, {5, 6}, 0);
    mixed.meshes.append(first);
    GridClass* g = makeGrid(2, 2, 1);
    addFunction(g, {9, 9, 9, 9}, 0);
    mixed.grids.append(g);
    MeshClass* last = makeMesh(1);
    addFunction(last, {7}, 0);
    mixed.meshes.append(last);
    ModelClass back;
    ASSERT_EQ(mixed.saveMESH(path("mixed.mesh"), false), 0);
    ASSERT_EQ(openAndPrepare(back, path("mixed.mesh")), 0);
    // The zones come back as one mesh zone of 2 + 1 + 4 = 7 vertices. The second mesh precedes the
    // grid although it was appended later, as the writer takes the meshes before the grids.
    EXPECT_EQ(functionOf(back.meshes[0], 0), (std::vector<double>{5, 6, 7, 9, 9, 9, 9}));
}

TEST_F(MeshWriter, MixedMeshAndGridFunctionsSurviveASaveAndReload)
{
    // A fixed seed repeats the same values, so a failure can be reproduced.
    std::mt19937 random(29);
    const auto values = [&](int n) {
        std::vector<double> v(static_cast<size_t>(n));
        for (double& x : v) x = std::uniform_real_distribution<double>(-1e3, 1e3)(random);
        return v;
    };
    for (const bool gridFirstInFile : {false, true}) {
        SCOPED_TRACE(gridFirstInFile ? "model read from OFF" : "mesh values");
        ModelClass model;
        if (gridFirstInFile) model.fileName = "/data/part.off";
        // One list per function, filled in the order of the file: the 5 mesh vertices, then the 3
        // * 2 * 2 = 12 of the grid. The loop below must therefore visit the mesh first.
        std::vector<std::vector<double>> expected(2);
        MeshClass* mesh = makeMesh(5);
        GridClass* grid = makeGrid(3, 2, 2);
        for (BasicClass* zone : {static_cast<BasicClass*>(mesh), static_cast<BasicClass*>(grid)})
            for (int f = 0; f < 2; ++f) {
                const std::vector<double> v = values(zone->nVertices);
                addFunction(zone, v, 0);
                // A model read from OFF writes no values of its mesh zones.
                for (double x : v) expected[f].push_back(zone == mesh && gridFirstInFile ? 0 : x);
            }
        model.meshes.append(mesh);
        model.grids.append(grid);
        ASSERT_EQ(model.saveMESH(path("mixed.mesh"), false), 0);
        ModelClass back;
        ASSERT_EQ(openAndPrepare(back, path("mixed.mesh")), 0);
        ASSERT_EQ(back.meshes[0]->nVertexFuncs, 2);
        for (int f = 0; f < 2; ++f) {
            const std::vector<double> read = functionOf(back.meshes[0], f);
            // The sizes must agree before the loop indexes both lists.
            ASSERT_EQ(read.size(), expected[f].size());
            // The file holds float precision, so both sides are narrowed before they are compared.
            for (size_t v = 0; v < read.size(); ++v)
                EXPECT_EQ(static_cast<float>(read[v]), static_cast<float>(expected[f][v])) << "function " << f << " vertex " << v;
        }
    }
}

TEST_F(MeshWriter, WrittenPairsReadBackWithTheirVerticesAndCells)
{
    std::mt19937 random(13);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        ModelClass model;
        // What the reader should find for each kind. This differs from what is put in, because the
        // writer breaks up some kinds.
        long long expected[KIND_COUNT] = {};
        std::vector<double> coordinates;
        const int meshCount = random() % 3;
        for (int z = 0; z < meshCount; ++z) {
            const int n = 8 + random() % 5;
            MeshClass* mesh = makeMesh(n);
            for (int v = 0; v < 3 * n; ++v) mesh->xyz[v] = std::uniform_real_distribution<double>(-10, 10)(random);
            // Collected in the order in which the file numbers the vertices, meshes first and
            // grids after them, so that a plain index compares them later.
            coordinates.insert(coordinates.end(), mesh->xyz, mesh->xyz + 3 * n);
            for (int kind : {1, 2, 3, 4, 101, 103, 104, 108}) {
                const int count = random() % 3;
                std::vector<int> nodes(static_cast<size_t>(count * nodesOfKind(kind)));
                for (int& v : nodes) v = random() % n;
                std::vector<int> materials(static_cast<size_t>(count));
                for (int& m : materials) m = random() % 4;
                setCells(mesh, kind, nodes, materials);
                // Prisms and pyramids come back as their faces: two prisms and one pyramid add 2 *
                // 2 + 4 = 8 triangles and 3 * 2 + 1 = 7 quadrilaterals. Cells of kind 1 are not
                // written and are expected nowhere.
                if (kind == KIND_PRISM) expected[3] += 2 * count, expected[4] += 3 * count;
                else if (kind == KIND_PYRAMID) expected[3] += 4 * count, expected[4] += count;
                else if (kind != 1) expected[kind] += count;
            }
            std::vector<double> references(static_cast<size_t>(n));
            // The references run 1, 2, 3, 1 and so on. They must differ, since equal ones would
            // make no Material function when the file is read.
            for (int v = 0; v < n; ++v) references[static_cast<size_t>(v)] = v % 3 + 1;
            addFunction(mesh, references, 1);
            model.meshes.append(mesh);
        }
        const int gridCount = random() % 3;
        bool hexahedra = false;
        for (int z = 0; z < gridCount; ++z) {
            GridClass* g = makeGrid(2 + random() % 2, 2 + random() % 2, 1 + random() % 2);
            // Set by the first grid alone and kept for the later ones, as the writer does. After a
            // flat first grid a block is counted by its faces.
            if (z == 0) hexahedra = g->K > 1;
            coordinates.insert(coordinates.end(), g->xyz, g->xyz + 3 * g->nVertices);
            expected[hexahedra ? KIND_HEXAHEDRON : KIND_QUAD] += hexahedra ? gridCellCount(*g) : gridFaceCount(*g);
            model.grids.append(g);
        }
        // A round without zones has no vertices, and a file without vertices cannot be read back.
        if (coordinates.empty()) continue;
        ASSERT_EQ(model.saveMESH(path("round.mesh"), false), 0);
        ModelClass back;
        ASSERT_EQ(openAndPrepare(back, path("round.mesh")), 0);
        const MeshClass* zone = back.meshes[0];
        ASSERT_EQ(zone->nVertices * 3, static_cast<int>(coordinates.size()));
        for (size_t i = 0; i < coordinates.size(); ++i) EXPECT_EQ(static_cast<float>(zone->xyz[i]), static_cast<float>(coordinates[i]));
        // Kinds with an expected count of 0 are compared too, which catches cells that land in the
        // wrong section.
        for (int t = 0; t < KIND_COUNT; ++t) EXPECT_EQ(zone->cellCount[t], expected[t]) << "kind " << t;
        if (meshCount > 0) {
            // The references come back as the marked function and again from the value file.
            EXPECT_EQ(back.nodeFunctionNames, (QStringList{"Material", "Variable0"}));
            EXPECT_EQ(functionOf(zone, 0), functionOf(zone, 1));
        }
    }
}

TEST_F(MeshWriter, FailuresGiveTwoOrOne)
{
    ModelClass model;
    MeshClass* mesh = makeMesh(300);
    // The empty list makes 300 zeros per function. Twenty functions make the value file much
    // larger than the mesh file, so that a limit can fall between the two sizes.
    for (int f = 0; f < 20; ++f) addFunction(mesh, {}, 0);
    model.meshes.append(mesh);
    EXPECT_EQ(model.saveMESH(path("missing/part.mesh"), false), ERR_OPEN_FILE);
    // A failed save must not create the folder.
    EXPECT_FALSE(QDir(path("missing")).exists());
    // The MESH file (some 12 KB) fits under the limit; its value file (some 90 KB) does not.
    EXPECT_EQ(resultUnderFileSizeLimit(32768, [&] { return model.saveMESH(path("part.mesh"), false); }), ERR_UNKNOWN);
    // Here the mesh file itself is too large for the limit, and the code is the same as for a
    // failed value file.
    EXPECT_EQ(resultUnderFileSizeLimit(4096, [&] { return model.saveMESH(path("part.mesh"), false); }), ERR_UNKNOWN);
    // With 16 MB both files fit. This shows that the two failures above come from the limit and
    // not from running in a child process.
    EXPECT_EQ(resultUnderFileSizeLimit(1 << 24, [&] { return model.saveMESH(path("part.mesh"), false); }), ERR_NONE);
}

}  // namespace
