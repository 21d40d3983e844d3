// OFF against meshio: meshio reads what we write, and we read what meshio writes.
#include "interop_support.h"

namespace {

using OffInterop = InteropTest;

QString countsOf(const ModelClass& model)
{
    long long cells = 0;
    for (int t = 0; t < KIND_COUNT; ++t) cells += model.meshes[0]->cellCount[t];
    return QString("%1 %2").arg(model.meshes[0]->nVertices).arg(cells);
}

TEST_F(OffInterop, MeshioReadsOurTriangleSurfaceWithOurCounts)
{
    ModelClass model;
    MeshClass* mesh = makeMesh(6);
    setCells(mesh, 3, {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4});
    model.meshes.append(mesh);
    ASSERT_EQ(model.saveOFF(path("ours.off"), false, false), 0);
    QString counts;
    if (!runMeshio({"counts", path("ours.off")}, &counts)) return;
    EXPECT_EQ(counts, "6 4");
}

TEST_F(OffInterop, MeshioOutputNeedsItsCommentLineRemoved)
{
    QString written, counts;
    if (!runMeshio({"write", path("meshio.off")}, &written) || !runMeshio({"counts", path("meshio.off")}, &counts)) return;

    // Its second line is "# Created by meshio": in OFF that line is data, so there are no points.
    ModelClass asWritten;
    EXPECT_EQ(asWritten.loadOFF(path("meshio.off")), ERR_NO_POINTS);

    QList<QByteArray> lines = readAll(path("meshio.off")).split('\n');
    ASSERT_TRUE(lines[1].startsWith("#"));
    lines.removeAt(1);
    const QString cleaned = write("cleaned.off", lines.join('\n'));
    ModelClass model;
    ASSERT_EQ(model.loadOFF(cleaned), 0);
    EXPECT_EQ(countsOf(model), counts);
}

}  // namespace
