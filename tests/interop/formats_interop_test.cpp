// PLY, OBJ and STL against meshio and gmsh, in both directions: the counts their writers
// give against the faces we read, and the counts they read from our files against ours.
#include "files/open_and_prepare.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "interop_support.h"
#include "model/model_class.h"

#include <QRegularExpression>

namespace {

using FormatsInterop = InteropTest;

// Points, triangles and quadrilaterals, as the meshio peer prints them.
QString kindsOf(const ModelClass& model)
{
    const MeshClass* zone = model.meshes[0];
    return QString("%1 %2 %3").arg(zone->nVertices).arg(zone->cellCount[3]).arg(zone->cellCount[4]);
}

// Triangles of a legacy VTK file as gmsh writes it (cell type 5).
int vtkTriangles(const QByteArray& vtk)
{
    const qsizetype at = vtk.indexOf("CELL_TYPES");
    if (at < 0) return -1;
    const QList<QByteArray> lines = vtk.mid(at).split('\n');
    const int count = lines[0].split(' ').value(1).toInt();
    int triangles = 0;
    for (int i = 1; i <= count && i < lines.size(); ++i) triangles += lines[i].trimmed() == "5";
    return triangles;
}

const char kSquareGeo[] = "lc = 0.3;\n"
                          "Point(1) = {0, 0, 0, lc}; Point(2) = {1, 0, 0, lc}; Point(3) = {1, 1, 0, lc}; Point(4) = {0, 1, 0, lc};\n"
                          "Line(1) = {1, 2}; Line(2) = {2, 3}; Line(3) = {3, 4}; Line(4) = {4, 1};\n"
                          "Curve Loop(1) = {1, 2, 3, 4};\nPlane Surface(1) = {1};\n";

TEST_F(FormatsInterop, TheirFilesReadWithTheirCounts)
{
    // meshio: a surface of triangles and quadrilaterals (triangles alone for STL).
    const struct { const char* file; const char* form; bool facets; } meshioCases[] = {
        {"meshio.ply", "ascii", false},
        {"meshio.obj", "ascii", false},
        {"meshio_text.stl", "ascii", true},
        {"meshio_binary.stl", "binary", true},
    };
    for (const auto& c : meshioCases) {
        SCOPED_TRACE(c.file);
        QString written;
        if (!runMeshio({"write-mixed", path(c.file), c.form}, &written)) return;
        ModelClass ours;
        ASSERT_EQ(openAndPrepare(ours, path(c.file)), 0);
        if (c.facets) {  // our STL zones keep three corners a facet
            const QStringList counts = written.split(' ');
            EXPECT_EQ(ours.meshes[0]->cellCount[3], counts[1].toInt());
            EXPECT_EQ(ours.meshes[0]->nVertices, 3 * counts[1].toInt());
        } else {
            EXPECT_EQ(kindsOf(ours), written);
        }
    }

    // gmsh: a meshed square as text and binary STL, counted from its VTK output of the same mesh.
    const QString geo = write("square.geo", kSquareGeo);
    if (!runGmsh({geo, "-2", "-format", "vtk", "-o", path("square.vtk")})) return;
    const int triangles = vtkTriangles(readAll(path("square.vtk")));
    ASSERT_GT(triangles, 10);
    for (const QStringList& form : {QStringList{}, QStringList{"-bin"}}) {
        SCOPED_TRACE(form.isEmpty() ? "gmsh text STL" : "gmsh binary STL");
        if (!runGmsh(QStringList{geo, "-2", "-format", "stl", "-o", path("gmsh.stl")} + form)) return;
        ModelClass ours;
        ASSERT_EQ(openAndPrepare(ours, path("gmsh.stl")), 0);
        EXPECT_EQ(ours.meshes[0]->cellCount[3], triangles);
    }

    // meshio's binary PLY is refused as a file type.
    if (!runMeshio({"write-mixed", path("binary.ply"), "binary"}, nullptr)) return;
    ModelClass binary;
    EXPECT_EQ(binary.loadPLY(path("binary.ply")), ERR_FILE_TYPE);
}

TEST_F(FormatsInterop, TheyReadOurFilesWithOurCounts)
{
    // Six vertices, two triangles and a quadrilateral, and a triangle-only twin.
    ModelClass mixed, triangles;
    MeshClass* mesh = makeMesh(6);
    setCells(mesh, 3, {0, 1, 2, 2, 3, 4});
    setCells(mesh, 4, {1, 2, 4, 5});
    mixed.meshes.append(mesh);
    MeshClass* flat = makeMesh(6);
    setCells(flat, 3, {0, 1, 2, 2, 3, 4, 1, 2, 5});
    triangles.meshes.append(flat);

    // meshio reads our OBJ and both STL forms.
    ASSERT_EQ(mixed.saveOBJ(path("ours.obj")), 0);
    QString counts;
    if (!runMeshio({"kinds", path("ours.obj")}, &counts)) return;
    EXPECT_EQ(counts, "6 2 1");
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary STL" : "text STL");
        ASSERT_EQ(binary ? mixed.saveBinarySTL(path("ours.stl")) : mixed.saveTextSTL(path("ours.stl")), 0);
        if (!runMeshio({"kinds", path("ours.stl")}, &counts)) return;
        EXPECT_EQ(counts.split(' ').value(1), "4");  // facets; meshio may merge their corners

        if (!runGmsh({path("ours.stl"), "-0", "-format", "vtk", "-o", path("ours_stl.vtk")})) return;
        EXPECT_EQ(vtkTriangles(readAll(path("ours_stl.vtk"))), 4);
    }

    // gmsh reads our triangle-only PLY (meshio knows only the list name "vertex_indices").
    ASSERT_EQ(triangles.savePLY(path("ours.ply")), 0);
    if (!runGmsh({path("ours.ply"), "-0", "-format", "vtk", "-o", path("ours_ply.vtk")})) return;
    EXPECT_EQ(vtkTriangles(readAll(path("ours_ply.vtk"))), 3);
}

TEST_F(FormatsInterop, VtkReadsOurObjWithItsSegments)
{
    // Two triangles, a quadrilateral and two segments, and a grid's six faces.
    ModelClass model;
    MeshClass* mesh = makeMesh(6);
    setCells(mesh, 3, {0, 1, 2, 2, 3, 4});
    setCells(mesh, 4, {1, 2, 4, 5});
    setCells(mesh, KIND_LINE, {0, 5, 5, 3});
    model.meshes.append(mesh);
    model.grids.append(makeGrid(2, 2, 2));
    ASSERT_EQ(model.saveOBJ(path("segments.obj")), 0);
    QString output;
    if (!runPeer("vtk_peer.py", {"obj", path("segments.obj")}, &output)) return;
    EXPECT_EQ(output, R"({"errors": 0, "points": 14, "polygons": 9, "segments": 2})");
}

}  // namespace
