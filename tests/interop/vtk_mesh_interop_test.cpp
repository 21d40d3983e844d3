// Legacy VTK and MESH against VTK 9.1, meshio and gmsh, in both directions.
#include "files/open_and_prepare.h"
#include "files/writer_conventions.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "interop_support.h"
#include "model/model_class.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace {

// Counts travel as the text "points cells", so a result compares directly with what a peer script
// prints and with headerCounts().
class VtkMeshInterop : public InteropTest {
protected:
    // Points and cells as we read them, or the open road's code as "error N".
    QString ourCounts(const QString& fileName)
    {
        ModelClass model;
        ConfigData config;
        // The load has to end with 0 before the zones are counted. A failed load becomes text that
        // can equal no pair of counts, so the comparison in the test fails and shows the code.
        const int code = openAndPrepare(model, fileName, &config);
        if (code != 0) return QString("error %1").arg(code);
        long long points = 0, cells = 0;
        for (const MeshClass* mesh : model.meshes) {
            points += mesh->nVertices;
            // Every kind is added, lines included, so a file that holds edges counts them as cells
            // here.
            for (int t = 0; t < KIND_COUNT; ++t) cells += mesh->cellCount[t];
        }
        for (const GridClass* grid : model.grids) {
            points += grid->nVertices;
            cells += gridCellCount(*grid);
        }
        return QString("%1 %2").arg(points).arg(cells);
    }
    bool vtkCheck(const QString& fileName, QJsonObject* result)
    {
        // Output that is not JSON gives an empty object, and toInt() on its missing keys gives 0.
        // The check for zero errors would then pass by itself; it is the checks of points and
        // cells that fail.
        QString output;
        // On false, runPeer() has already marked the test as skipped or failed. That mark ends
        // only the helper it stands in, so the caller has to return as well.
        if (!runPeer("vtk_peer.py", {"check", fileName}, &output)) return false;
        *result = QJsonDocument::fromJson(output.toUtf8()).object();
        return true;
    }
    // A tetrahedral unit box, meshed by gmsh into `name` in its format for that extension.
    bool gmshBox(const QString& name, const char* format)
    {
        // The length limit of 0.5 is half an edge of the unit box, which makes gmsh divide the
        // edges instead of using the corners alone.
        write("box.geo", "SetFactory(\"OpenCASCADE\");\nBox(1) = {0, 0, 0, 1, 1, 1};\nMesh.CharacteristicLengthMax = 0.5;\n");
        return runGmsh({"-3", path("box.geo"), "-format", format, "-o", path(name)});
    }
};

// The type codes of a legacy VTK file's CELL_TYPES list, counted.
std::map<int, long long> typeCodes(const QByteArray& file)
{
    std::map<int, long long> codes;
    const qsizetype start = file.indexOf("CELL_TYPES");
    if (start < 0) return codes;
    // The first line is "CELL_TYPES n" and the next n lines must hold one code each: "CELL_TYPES
    // 2", "10", "10" gives {10: 2}. The second loop bound stops at the end of a file that is cut
    // short.
    QList<QByteArray> lines = file.mid(start).split('\n');
    const long long n = lines[0].split(' ').value(1).toLongLong();
    for (long long i = 1; i <= n && i < lines.size(); ++i) ++codes[lines[i].trimmed().toInt()];
    return codes;
}

// "POINTS n" and "CELLS n" of a legacy VTK file's header lines.
QString headerCounts(const QByteArray& file)
{
    const auto after = [&file](const QByteArray& word) {
        // The line break before the word and the blank after it restrict the match to the start of
        // a header line, and the + 2 skips both. From "\nPOINTS 18 double" the rest begins with
        // "18 double", and the two splits leave "18" whether a blank or a line end follows. A
        // missing header gives "?".
        const qsizetype at = file.indexOf("\n" + word + " ");
        return at < 0 ? QByteArray("?") : file.mid(at + word.size() + 2).split(' ').value(0).split('\n').value(0);
    };
    return QString::fromUtf8(after("POINTS") + ' ' + after("CELLS"));
}

// The zone must have its vertex count and no functions yet, because the function pointer is
// overwritten. Vertex v gets the value v * scale.
void addFunction(BasicClass* zone, double scale)
{
    zone->vertexFuncs = allocArray<double*>(1);
    zone->nVertexFuncs = 1;
    zone->vertexFuncs[0] = allocArray<double>(zone->nVertices);
    for (int v = 0; v < zone->nVertices; ++v) zone->vertexFuncs[0][v] = v * scale;
}

TEST_F(VtkMeshInterop, VtkReadsOurMixedModelWithItsArraysAndBlanks)
{
    // The five cells of five kinds share the mesh's 8 vertices, and the 3 x 2 x 2 grid adds 12
    // vertices and 2 hexahedra. VTK must therefore find 20 points and 7 cells in the one file.
    ModelClass model;
    MeshClass* mesh = makeMesh(8);
    setCells(mesh, 3, {0, 1, 2}, {1});
    setCells(mesh, KIND_TETRAHEDRON, {0, 1, 2, 3}, {2});
    setCells(mesh, KIND_PYRAMID, {0, 1, 2, 3, 4}, {3});
    setCells(mesh, KIND_PRISM, {0, 1, 2, 3, 4, 5}, {4});
    setCells(mesh, KIND_HEXAHEDRON, {0, 1, 2, 3, 4, 5, 6, 7}, {5});
    addFunction(mesh, 0.5);
    model.meshes.append(mesh);
    GridClass* grid = makeGrid(3, 2, 2);
    addFunction(grid, 2);
    model.grids.append(grid);
    // The blank belongs to the test: the name has to come back from VTK exactly as given here.
    model.nodeFunctionNames.append("p 0");
    ASSERT_EQ(model.saveVTK(path("mixed.vtk")), 0);

    QJsonObject read;
    if (!vtkCheck(path("mixed.vtk"), &read)) return;
    EXPECT_EQ(read["errors"].toInt(), 0);
    EXPECT_EQ(read["points"].toInt(), 20);
    EXPECT_EQ(read["cells"].toInt(), 7);
    const QJsonObject arrays = read["arrays"].toObject();
    // keys() returns the names sorted, so this order does not depend on the order of the arrays in
    // the file.
    EXPECT_EQ(arrays.keys(), (QStringList{"material", "p 0"}));
    EXPECT_EQ(arrays["p 0"].toInt(), 20);
    EXPECT_EQ(arrays["material"].toInt(), 7);
}

TEST_F(VtkMeshInterop, GridHexahedraHaveTheCornerOrderOfVtk)
{
    ModelClass model;
    GridClass* grid = makeGrid(3, 2, 2);
    // The index i runs fastest, then j, then k, with spacings 1, 2 and 3. Vertex 10 is i = 1, j =
    // 1, k = 1 and lands at (1, 2, 3). Each cell then has the volume 1 * 2 * 3 = 6, while swapped
    // corners would twist the cell and change its signed volume.
    for (int v = 0; v < 12; ++v) {
        grid->xyz[3 * v] = v % 3;
        grid->xyz[3 * v + 1] = 2.0 * (v / 3 % 2);
        grid->xyz[3 * v + 2] = 3.0 * (v / 6);
    }
    model.grids.append(grid);
    ASSERT_EQ(model.saveVTK(path("grid.vtk")), 0);
    QJsonObject read;
    if (!vtkCheck(path("grid.vtk"), &read)) return;
    const QJsonArray volumes = read["hexahedronVolumes"].toArray();
    ASSERT_EQ(volumes.size(), 2);
    for (const QJsonValue& volume : volumes) EXPECT_NEAR(volume.toDouble(), 6.0, 1e-9);
}

TEST_F(VtkMeshInterop, PeersReadTheQuadrilateralsOfOurFlatGrids)
{
    // Flat in k and in i: six and two quadrilaterals.
    ModelClass model;
    // The grids have 4 * 3 = 12 and 2 * 3 = 6 vertices, together the 18 expected below, and 3 * 2
    // + 1 * 2 = 8 quadrilaterals.
    for (GridClass* grid : {makeGrid(4, 3, 1), makeGrid(1, 2, 3)}) {
        for (int v = 0; v < grid->nVertices; ++v) {  // vertex (i, j, k) at (i, j, k), the second grid beside
            double* p = grid->xyz + 3 * v;
            // The offset of 5 keeps the second grid clear of the first, whose x ends at 3. Vertex
            // 3 of the second grid lands at (5, 1, 1).
            p[0] = v % grid->I + (grid->I == 1 ? 5 : 0);
            p[1] = v / grid->I % grid->J;
            p[2] = v / (grid->I * grid->J);
        }
        model.grids.append(grid);
    }
    ASSERT_EQ(model.saveVTK(path("flat.vtk")), 0);

    QJsonObject read;
    if (!vtkCheck(path("flat.vtk"), &read)) return;
    EXPECT_EQ(read["errors"].toInt(), 0);
    EXPECT_EQ(read["points"].toInt(), 18);
    EXPECT_EQ(read["cells"].toInt(), 8);
    QString theirs;
    if (!runMeshio({"counts", path("flat.vtk")}, &theirs)) return;
    EXPECT_EQ(theirs, "18 8");
    if (!runGmsh({path("flat.vtk"), "-0", "-format", "vtk", "-o", path("flat_gmsh.vtk")})) return;
    const QByteArray converted = readAll(path("flat_gmsh.vtk"));
    EXPECT_EQ(headerCounts(converted).section(' ', 0, 0), "18");
    // Code 9 is VTK's quadrilateral. Counting that code alone leaves out cells of other kinds,
    // which the total in the CELLS header would include.
    EXPECT_EQ(typeCodes(converted)[9], 8);
}

TEST_F(VtkMeshInterop, FilesOfVtkLoadWithItsCountsExceptTheNewLayout)
{
    for (const char* kind : {"ug42", "poly42", "points"}) {
        SCOPED_TRACE(kind);
        QString theirs;
        const QString name = path(QString(kind) + ".vtk");
        // In write mode the peer prints the counts of the file it wrote, so no second call is
        // needed.
        if (!runPeer("vtk_peer.py", {"write", kind, name}, &theirs)) return;
        EXPECT_EQ(ourCounts(name), theirs);
    }
    QString written;
    if (!runPeer("vtk_peer.py", {"write", "ug51", path("ug51.vtk")}, &written)) return;
    // The newer cell layout has to be refused with this code; a load that succeeds with some
    // counts would fail here.
    EXPECT_EQ(ourCounts(path("ug51.vtk")), QString("error %1").arg(ERR_PRIMITIVE_TYPE));
}

TEST_F(VtkMeshInterop, MeshioFilesAndOursReadWithTheSameCounts)
{
    QString written, theirs;
    for (const char* format : {"vtk42", "medit"}) {
        SCOPED_TRACE(format);
        const QString name = path(QString(format) + (QByteArray(format) == "medit" ? ".mesh" : ".vtk"));
        // The counts are asked for only after the write succeeded. Whichever call fails has
        // already marked the test.
        if (!runMeshio({"write", name, format}, &written) || !runMeshio({"counts", name}, &theirs))
            return;
        EXPECT_EQ(ourCounts(name), theirs);
    }
    if (!runMeshio({"write", path("vtk51.vtk"), "vtk"}, &written)) return;
    EXPECT_EQ(ourCounts(path("vtk51.vtk")), QString("error %1").arg(ERR_PRIMITIVE_TYPE));

    // meshio reads what we write from its own block, in both formats.
    ModelClass model;
    ConfigData config;
    // This reads the file that the loop above left behind, so it has to come after the loop.
    ASSERT_EQ(openAndPrepare(model, path("medit.mesh"), &config), 0);
    ASSERT_EQ(model.saveVTK(path("ours.vtk")), 0);
    ASSERT_EQ(model.saveMESH(path("ours.mesh"), false), 0);
    for (const char* name : {"ours.vtk", "ours.mesh"}) {
        SCOPED_TRACE(name);
        if (!runMeshio({"counts", path(name)}, &theirs)) return;
        // Both sides read the same saved file, so what is compared is the two readers, not the
        // model in memory.
        EXPECT_EQ(theirs, ourCounts(path(name)));
    }
}

TEST_F(VtkMeshInterop, GmshFilesLoadAndGmshReadsOurs)
{
    // gmsh's VTK also lists its vertices and edges (codes 1 and 3), which we leave out.
    if (!gmshBox("box.vtk", "vtk")) return;
    ModelClass fromVtk;
    ConfigData config;
    ASSERT_EQ(openAndPrepare(fromVtk, path("box.vtk"), &config), 0);
    const std::map<int, long long> codes = typeCodes(readAll(path("box.vtk")));
    // count() on a map is 0 or 1, so this asks only that one of the two codes occurs. Without such
    // cells the file would not show that they are left out.
    EXPECT_GT(codes.count(1) + codes.count(3), 0u);
    const MeshClass* zone = fromVtk.meshes[0];
    // at() throws for a code that is absent, so a file without triangles fails the test instead of
    // comparing 0 with 0.
    EXPECT_EQ(zone->cellCount[KIND_TRIANGLE], codes.at(5));
    EXPECT_EQ(zone->cellCount[KIND_TETRAHEDRON], codes.at(10));
    EXPECT_EQ(QString::number(zone->nVertices), headerCounts(readAll(path("box.vtk"))).section(' ', 0, 0));

    // Its MESH holds edges, triangles and tetrahedra; gmsh converts it and ours alike.
    if (!gmshBox("box.mesh", "mesh") || !runGmsh({path("box.mesh"), "-0", "-format", "vtk", "-o", path("box_mesh.vtk")})) return;
    // Edges count on both sides here, unlike in the VTK file above: gmsh's conversion lists them
    // and our reader keeps them as lines.
    EXPECT_EQ(ourCounts(path("box.mesh")), headerCounts(readAll(path("box_mesh.vtk"))));
    ModelClass fromMesh;
    ASSERT_EQ(openAndPrepare(fromMesh, path("box.mesh"), &config), 0);
    EXPECT_GT(fromMesh.meshes[0]->cellCount[KIND_LINE], 0);
    ASSERT_EQ(fromMesh.saveMESH(path("ours.mesh"), false), 0);
    if (!runGmsh({path("ours.mesh"), "-0", "-format", "vtk", "-o", path("ours_mesh.vtk")})) return;
    EXPECT_EQ(headerCounts(readAll(path("ours_mesh.vtk"))), ourCounts(path("ours.mesh")));
}

}  // namespace
