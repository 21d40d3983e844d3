// Tecplot against VTK's reader and meshio: they read what we write, and we read meshio's
// output as far as the format rules of our reader go.
#include "interop_support.h"
#include "geometry/config_data.h"

#include <vector>

namespace {

using TecplotInterop = InteropTest;

// A grid of 3 x 2 x 2 vertices with the functions p and q.
GridClass* gridWithTwoFunctions(const char* name)
{
    GridClass* grid = makeGrid(3, 2, 2);
    grid->name = name;
    grid->nVertexFuncs = 2;
    grid->vertexFuncs = allocArray<double*>(2);
    for (int f = 0; f < 2; ++f) {
        grid->vertexFuncs[f] = allocArray<double>(12);
        for (int v = 0; v < 12; ++v) grid->vertexFuncs[f][v] = v + f;
    }
    return grid;
}

// An unstructured zone of 8 vertices with one function and two cells of one kind.
MeshClass* meshOfKind(int kind, const char* name)
{
    MeshClass* mesh = makeMesh(8);
    mesh->name = name;
    const int n = nodesOfKind(kind);
    std::vector<int> nodes;
    for (int e = 0; e < 2; ++e)
        for (int c = 0; c < n; ++c) nodes.push_back((e + c) % 8);
    setCells(mesh, kind, nodes);
    mesh->nVertexFuncs = 1;
    mesh->vertexFuncs = allocArray<double*>(1);
    mesh->vertexFuncs[0] = allocArray<double>(8);
    return mesh;
}

TEST_F(TecplotInterop, VtkReadsOurGridsAndElementZones)
{
    const struct { const char* what; int kind; const char* name; const char* zones; } cases[] = {
        {"named grid", 0, "g", "12 2 2"},
        {"unnamed grid", 0, "", "12 2 2"},
        {"triangles", KIND_TRIANGLE, "", "8 2 1"},
        {"named quadrilaterals", KIND_QUAD, "q", "8 2 1"},
        {"tetrahedra", KIND_TETRAHEDRON, "t", "8 2 1"},
        {"bricks", KIND_HEXAHEDRON, "", "8 2 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass model;
        model.name = "m";
        if (c.kind == 0) {
            model.nodeFunctionNames = {"p", "q"};
            model.grids.append(gridWithTwoFunctions(c.name));
        } else {
            model.nodeFunctionNames = {"p"};
            model.meshes.append(meshOfKind(c.kind, c.name));
        }
        ASSERT_EQ(model.saveDAT(path("ours.dat")), 0);
        QString zones;
        if (!runPeer("vtk_tecplot_peer.py", {path("ours.dat")}, &zones)) return;
        EXPECT_EQ(zones, c.zones);
    }
}

TEST_F(TecplotInterop, MeshioReadsOnlyOurUnnamedElementFiles)
{
    ModelClass model;
    model.meshes.append(meshOfKind(KIND_TRIANGLE, ""));
    ASSERT_EQ(model.saveDAT(path("unnamed.dat")), 0);
    QString counts;
    if (!runPeer("meshio_peer.py", {"counts", path("unnamed.dat")}, &counts)) return;
    EXPECT_EQ(counts, "8 2");

    // meshio reads neither the title glued to NODES= nor ordered zones.
    model.meshes[0]->name = "m";
    ASSERT_EQ(model.saveDAT(path("named.dat")), 0);
    EXPECT_NE(runScript("meshio_peer.py", {"counts", path("named.dat")}, &counts), 0);
    ModelClass grid;
    grid.grids.append(makeGrid(2, 2, 2));
    ASSERT_EQ(grid.saveDAT(path("grid.dat")), 0);
    EXPECT_NE(runScript("meshio_peer.py", {"counts", path("grid.dat")}, &counts), 0);
}

TEST_F(TecplotInterop, MeshioOutputHasItsCountsBeforeItsTypeLine)
{
    QString written, counts;
    if (!runPeer("meshio_peer.py", {"write", path("meshio.dat")}, &written) || !runPeer("meshio_peer.py", {"counts", path("meshio.dat")}, &counts))
        return;
    // Its ZONE line gives NODES and ELEMENTS before the line with ZONETYPE, where our reader
    // starts looking for them: it reaches the end of the file.
    ASSERT_TRUE(readAll(path("meshio.dat")).contains("ZONE NODES"));
    ModelClass model;
    ConfigData config;
    EXPECT_EQ(model.openModelFile(path("meshio.dat"), &config), ERR_UNKNOWN);
}

}  // namespace
