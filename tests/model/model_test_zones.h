#pragma once
// Zones for the model's preparation, drawing and picking tests.
#include "geometry/grid_class.h"
#include "geometry/grid_test_support.h"
#include "support/mesh_blocks.h"

#include <QList>
#include <QString>
#include <QtMessageHandler>

#include <memory>
#include <vector>

// A flat n x n sheet of triangle pairs at height z from (x0, y0), spacing d. Vertex
// function 0 is x, function 1 is y; cell function 0 is 0.5 + the cell number; the
// materials are firstMaterial + cell % 3.
inline MeshClass* triangleSheet(int n, double d, double x0, double y0, double z, int firstMaterial = 0)
{
    auto* zone = new MeshClass;
    std::vector<double> xyz;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) xyz.insert(xyz.end(), {x0 + i * d, y0 + j * d, z});
    setVertices(*zone, xyz);
    std::vector<int> connectivity;
    const auto id = [n](int i, int j) { return j * (n + 1) + i; };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            connectivity.insert(connectivity.end(),
                                {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j), id(i + 1, j + 1), id(i, j + 1)});
    std::vector<int> materials(2 * n * n);
    std::vector<double> values(2 * n * n);
    for (int c = 0; c < 2 * n * n; ++c) {
        materials[c] = firstMaterial + c % 3;
        values[c] = 0.5 + c;
    }
    setCells(*zone, KIND_TRIANGLE, connectivity, materials);
    setCellFuncs(*zone, KIND_TRIANGLE, 1, values);
    std::vector<double> xs, ys;
    for (int v = 0; v < zone->nVertices; ++v) {
        xs.push_back(xyz[3 * v]);
        ys.push_back(xyz[3 * v + 1]);
    }
    addVertexFunc(*zone, xs);
    addVertexFunc(*zone, ys);
    return zone;
}

// A grid of I x J x K vertices from origin with spacing d; vertex functions x and y and
// one cell function 0.25 + the cell number.
inline GridClass* spacedGrid(int I, int J, int K, const double origin[3], double d)
{
    auto steps = [d](int n, double from) {
        std::vector<double> v(n);
        for (int i = 0; i < n; ++i) v[i] = from + i * d;
        return v;
    };
    GridClass* zone = makeGrid(steps(I, origin[0]), steps(J, origin[1]), steps(K, origin[2])).release();
    addVertexFunction(*zone, [](const double* p) { return p[0]; });
    addVertexFunction(*zone, [](const double* p) { return p[1]; });
    addCellFunctions(*zone, 1, [](int, int c) { return 0.25 + c; });
    return zone;
}

// Collects the debug lines written while it lives.
class LogCapture {
public:
    LogCapture() : previous_(qInstallMessageHandler(&LogCapture::handle)) { lines().clear(); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    static QList<QString>& lines()
    {
        static QList<QString> captured;
        return captured;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) { lines().append(text); }
    QtMessageHandler previous_;
};
