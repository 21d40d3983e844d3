// Every text reader opens the smallest valid file (one-character values) whether or not a
// line end follows its last line: the size bounds checked before allocating must allow for
// a last value with nothing after it.
#include "file_test_support.h"
#include "geometry/config_data.h"

namespace {

class FinalLineEnd : public FileTest {};

// The code starts at -1 so that it cannot pass for the 0 of a successful open.
struct Counts {
    int code = -1;
    long long vertices = 0, cells = 0;
};

// Opens the file with a local model and adds up what its zones hold. Plain numbers are returned,
// so nothing refers to the model once it is destroyed here.
Counts open(const QString& fileName)
{
    ModelClass model;
    ConfigData config;
    Counts counts;
    counts.code = model.openModelFile(fileName, &config);
    for (const MeshClass* mesh : model.meshes) {
        counts.vertices += mesh->nVertices;
        for (int kind = 0; kind < KIND_COUNT; ++kind) counts.cells += mesh->cellCount[kind];
    }
    for (const GridClass* grid : model.grids) {
        counts.vertices += grid->nVertices;
        // A flat direction has one vertex and would give a factor of 0, so each factor is at least
        // 1: a 2 x 2 x 1 grid counts 1 * 1 * 1 = 1 cell.
        counts.cells += static_cast<long long>(std::max(grid->I - 1, 1)) * std::max(grid->J - 1, 1) * std::max(grid->K - 1, 1);
    }
    return counts;
}

// The shared openings end with a line end, so the cases can append their sections directly and
// leave just the last line open.
const QByteArray kVtk = "# vtk DataFile Version 2.0\nt\nASCII\n";
const QByteArray kTecplotXY = "VARIABLES = \"x\", \"y\"\n";
const QByteArray kTecplotXYZ = "VARIABLES = \"x\", \"y\", \"z\"\n";

TEST_F(FinalLineEnd, TheSmallestValuesOpenWithAndWithoutIt)
{
    // The last two numbers are the vertices and cells expected over the whole model. The pair of
    // t.mesh and t.bb expects 3 and 0, as its mesh has vertices but no element section.
    const struct {
        const char* name;
        QByteArray text;     // its last line without a line end
        QByteArray besides;  // a second file of the pair, also without one
        // Null when the case has a single file; the text in besides is then not written.
        const char* besideName;
        long long vertices, cells;
    } cases[] = {
        {"t.dat", kTecplotXY + "ZONE I=2, J=2, DATAPACKING=POINT\n0 0\n1 0\n0 1\n1 1", {}, nullptr, 4, 1},
        {"t.dat", kTecplotXY + "ZONE I=2, J=2, DATAPACKING=BLOCK\n0 1 0 1\n0 0 1 1", {}, nullptr, 4, 1},
        {"t.dat", kTecplotXYZ + "ZONE N=3, E=1, F=FEPOINT, ET=TRIANGLE\n0 0 0\n1 0 0\n0 1 0\n1 2 3", {}, nullptr, 3, 1},
        {"t.dat", kTecplotXYZ + "ZONE N=3, E=1, F=FEBLOCK, ET=TRIANGLE\n0 1 0\n0 0 1\n0 0 0\n1 2 3", {}, nullptr, 3, 1},
        {"t.dat", kTecplotXY + "ZONE I=2, J=2\n0 1 0 1 0 0 1 1\n", "VARIABLES = \"p\"\nZONE I=2, J=2\n1 2 3 4", "t_data.dat", 4, 1},
        {"t.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2", {}, nullptr, 3, 1},
        {"t.ply", "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                  "element face 1\nproperty list uchar int vertex_index\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2",
         {}, nullptr, 3, 1},
        {"t.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3", {}, nullptr, 3, 1},
        {"t.mesh", "MeshVersionFormatted 1\nDimension\n3\nVertices\n3\n0 0 0 0\n1 0 0 0\n0 1 0 0\nTriangles\n1\n1 2 3 0\nEnd", {},
         nullptr, 3, 1},
        {"t.mesh", "MeshVersionFormatted 1\nDimension\n3\nVertices\n3\n0 0 0 0\n1 0 0 0\n0 1 0 0\nEnd\n", "3 1 3 2\n1 2 3",
         "t.bb", 3, 0},
        {"t.vtk", kVtk + "DATASET POLYDATA\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nPOLYGONS 1 4\n3 0 1 2", {}, nullptr, 3, 1},
        {"t.vtk", kVtk + "DATASET UNSTRUCTURED_GRID\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nCELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5", {},
         nullptr, 3, 1},
        {"t.vtk", kVtk + "DATASET POLYDATA\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nPOLYGONS 1 4\n3 0 1 2\nPOINT_DATA 3\n"
                         "SCALARS p float\nLOOKUP_TABLE default\n1 2 3",
         {}, nullptr, 3, 1},
        {"t.vtk", kVtk + "DATASET STRUCTURED_GRID\nDIMENSIONS 2 2 1\nPOINTS 4 float\n0 0 0 1 0 0 0 1 0 1 1 0", {}, nullptr, 4, 1},
        {"t.stl", "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid s",
         {}, nullptr, 3, 1},
        {"t.vrt", "1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n5 0 0 1\n6 1 0 1\n7 1 1 1\n8 0 1 1", "1 1 2 3 4 5 6 7 8", "t.cel", 8, 1},
    };
    for (const auto& c : cases) {
        for (const char* end : {"", "\n"}) {
            SCOPED_TRACE((c.text + "|" + c.besides + "| with end '" + end + "'").toStdString());
            // A new folder for each run keeps a second file, such as t_data.dat, from lying beside
            // the t.dat of another run and being read with it.
            QTemporaryDir folder;
            // ASSERT_TRUE leaves just this lambda, not the test. A file that could not be written
            // then shows up again in the code and counts below.
            const auto put = [&](const char* name, const QByteArray& bytes) {
                QFile file(folder.filePath(name));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                // The same ending goes to both files of a pair, so with the empty one neither has
                // a final line end.
                file.write(bytes + end);
            };
            put(c.name, c.text);
            if (c.besideName) put(c.besideName, c.besides);
            const Counts counts = open(folder.filePath(c.name));
            EXPECT_EQ(counts.code, 0);
            // The counts are checked beside the code because a reader that dropped the last value
            // or cell could still return 0.
            EXPECT_EQ(counts.vertices, c.vertices);
            EXPECT_EQ(counts.cells, c.cells);
        }
    }
}

}  // namespace
