#pragma once
// Temporary files, captured debug lines and small hand-built zones for the reader and
// writer tests. Readers run without a GL context: their zones never get a list base.
#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <initializer_list>
#include <random>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        current() = this;
        previousHandler_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            current()->debugLines.append(text);
        });
    }
    void TearDown() override
    {
        qInstallMessageHandler(previousHandler_);
        current() = nullptr;
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    static QByteArray readAll(const QString& fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The line number of the reader's "Error number: " line, or -1 without one.
    int loggedErrorLine() const
    {
        for (const QString& line : debugLines)
            if (line.startsWith("Error number: ")) return line.mid(14).toInt();
        return -1;
    }

    QTemporaryDir dir;
    QStringList debugLines;

private:
    static FileTest*& current()
    {
        static FileTest* test = nullptr;
        return test;
    }
    QtMessageHandler previousHandler_ = nullptr;
};

// A zone of n vertices at (v, 2v, 3v), cells added by kind.
inline MeshClass* makeMesh(int nVertices)
{
    auto* mesh = new MeshClass;
    mesh->nVertices = nVertices;
    mesh->xyz = allocArray<double>(3LL * nVertices);
    for (int v = 0; v < nVertices; ++v)
        for (int k = 0; k < 3; ++k) mesh->xyz[3 * v + k] = v * (k + 1);
    mesh->cells = allocArray<int*>(KIND_COUNT);
    return mesh;
}

// Sets the cells of one kind (nodes each, concatenated) and, when given, their materials.
inline void setCells(MeshClass* mesh, int kind, const std::vector<int>& nodes, const std::vector<int>& materials = {})
{
    const int perCell = nodesOfKind(kind);
    mesh->cellCount[kind] = static_cast<int>(nodes.size()) / perCell;
    releaseArray(mesh->cells[kind]);
    mesh->cells[kind] = copyArray(nodes.data(), static_cast<long long>(nodes.size()));
    if (materials.empty()) return;
    if (!mesh->materials) mesh->materials = allocArray<int*>(KIND_COUNT);
    releaseArray(mesh->materials[kind]);
    mesh->materials[kind] = copyArray(materials.data(), static_cast<long long>(materials.size()));
}

inline GridClass* makeGrid(int I, int J, int K)
{
    auto* grid = new GridClass;
    grid->I = I;
    grid->J = J;
    grid->K = K;
    grid->nVertices = I * J * K;
    grid->xyz = allocArray<double>(3LL * grid->nVertices);
    for (int v = 0; v < grid->nVertices; ++v) grid->xyz[3 * v] = v;
    return grid;
}

// Runs write() in a child process whose files may not grow beyond `limit` bytes; SIGXFSZ is
// ignored, so a write past the limit fails as a full disk would. The child's result, or -1.
inline int resultUnderFileSizeLimit(rlim_t limit, const std::function<int()>& write)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit bound{limit, limit};
        setrlimit(RLIMIT_FSIZE, &bound);
        _exit(write());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The model of the round trip: a mesh zone with a triangle, a quadrilateral, a tetrahedron
// and a hexahedron, each with a material, and a 2 x 2 x 2 grid after it.
inline void fillRoundTripModel(ModelClass& model)
{
    MeshClass* mesh = makeMesh(10);
    setCells(mesh, 3, {0, 1, 2}, {1});
    setCells(mesh, 4, {0, 1, 2, 3}, {2});
    setCells(mesh, KIND_TETRAHEDRON, {0, 1, 2, 9}, {3});
    setCells(mesh, KIND_HEXAHEDRON, {0, 1, 2, 3, 4, 5, 6, 7}, {4});
    model.meshes.append(mesh);
    model.grids.append(makeGrid(2, 2, 2));
}

// Zero to two mesh zones of 12 vertices with random cells of the given kinds (up to three
// of each, vertex numbers in range), then zero to two grids of 1 to 3 vertices a side.
inline void fillRandomModel(ModelClass& model, std::mt19937& rng, std::initializer_list<int> kinds)
{
    for (int z = rng() % 3; z > 0; --z) {
        MeshClass* mesh = makeMesh(12);
        for (int kind : kinds) {
            if (rng() % 2) continue;
            std::vector<int> nodes(static_cast<size_t>(nodesOfKind(kind)) * (rng() % 4));
            for (int& n : nodes) n = static_cast<int>(rng() % 12);
            setCells(mesh, kind, nodes);
        }
        model.meshes.append(mesh);
    }
    for (int g = rng() % 3; g > 0; --g) model.grids.append(makeGrid(1 + rng() % 3, 1 + rng() % 3, 1 + rng() % 3));
}

// The vertex numbers of one kind, all cells together.
inline std::vector<int> cellsOfKind(const MeshClass* mesh, int kind)
{
    const int* cells = mesh->cells ? mesh->cells[kind] : nullptr;
    if (!cells) return {};
    return std::vector<int>(cells, cells + static_cast<long long>(mesh->cellCount[kind]) * nodesOfKind(kind));
}
