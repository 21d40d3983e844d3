// OFF against meshio: meshio reads what we write, and we read what meshio writes.
#include "file_test_support.h"

#include <QProcess>

#include <cstdlib>

namespace {

class OffInterop : public FileTest {
protected:
    // Runs the meshio side; skips the test (fails it in CI) when the tool is missing.
    bool runPeer(const QStringList& arguments, QString* output)
    {
        QProcess peer;
        peer.start("/usr/bin/python3", QStringList{TALVEX_INTEROP_DIR "/meshio_peer.py"} + arguments);
        const bool ran = peer.waitForFinished(60000) && peer.exitStatus() == QProcess::NormalExit;
        if (ran && peer.exitCode() == 0) {
            *output = QString::fromUtf8(peer.readAllStandardOutput()).trimmed();
            return true;
        }
        reportMissingPeer(QString::fromUtf8(peer.readAllStandardError()).trimmed());
        return false;
    }

private:
    static void reportMissingPeer(const QString& why)
    {
        if (std::getenv("CI")) FAIL() << "meshio peer failed: " << why.toStdString();
        GTEST_SKIP() << "meshio (python3-meshio under /usr/bin/python3) is not usable here: " << why.toStdString();
    }
};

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
    if (!runPeer({"counts", path("ours.off")}, &counts)) return;
    EXPECT_EQ(counts, "6 4");
}

TEST_F(OffInterop, MeshioOutputNeedsItsCommentLineRemoved)
{
    QString written, counts;
    if (!runPeer({"write", path("meshio.off")}, &written) || !runPeer({"counts", path("meshio.off")}, &counts)) return;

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
