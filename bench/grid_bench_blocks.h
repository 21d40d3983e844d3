/*
 * Builds a cube of structured zones that fill [-1, 1]^3 without gaps, for benchmarks that need a
 * large model without reading a file. The model's function range and bounding box are written by
 * hand, and prepareData is not called here.
 */
#pragma once
// Large generated grid models shared by the grid benchmarks.
#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "model/model_class.h"

#include <QLoggingCategory>
#include <functional>
#include <memory>

using Field = std::function<double(double, double, double)>;

// Blocks per axis of n^3 cells each over [-1, 1]^3, with vertex function f.
inline std::unique_ptr<ModelClass> blockModel(int blocks, int n, const Field& f)
{
    QLoggingCategory::setFilterRules("default.debug=false");
    auto m = std::make_unique<ModelClass>();
    const int cells = blocks * n;
    // With 2 blocks of 4 cells, h is 0.25: block 0 ends at -1 + 4 * 0.25 = 0, where block 1
    // begins, so neighbours repeat the vertices of their common plane.
    const double h = 2.0 / cells;
    int zone = 0;
    for (int bk = 0; bk < blocks; ++bk)
        for (int bj = 0; bj < blocks; ++bj)
            for (int bi = 0; bi < blocks; ++bi) {
                auto* z = new GridClass;
                z->I = z->J = z->K = n + 1;
                z->nVertices = z->I * z->J * z->K;
                z->xyz = allocArray<double>(3LL * z->nVertices);
                z->nVertexFuncs = 1;
                z->vertexFuncs = allocArray<double*>(1);
                z->vertexFuncs[0] = allocArray<double>(z->nVertices);
                // Vertices are stored with i running fastest, then j, then k.
                for (int k = 0, v = 0; k <= n; ++k)
                    for (int j = 0; j <= n; ++j)
                        for (int i = 0; i <= n; ++i, ++v) {
                            const double x = -1 + (bi * n + i) * h, y = -1 + (bj * n + j) * h, zc = -1 + (bk * n + k) * h;
                            z->xyz[3LL * v] = x;
                            z->xyz[3LL * v + 1] = y;
                            z->xyz[3LL * v + 2] = zc;
                            z->vertexFuncs[0][v] = f(x, y, zc);
                        }
                z->zoneNumber = zone++;
                z->computeSize();
                m->grids.append(z);
            }
    m->nodeFunctionNames << "f";
    m->functionKind = 1;
    m->nodeFuncMin = allocArray<float>(1);
    m->nodeFuncMax = allocArray<float>(1);
    // A fixed range, not measured from f: a field such as x fills only its middle third.
    m->nodeFuncMin[0] = -3;
    m->nodeFuncMax[0] = 3;
    for (int a = 0; a < 3; ++a) {
        m->bboxMin[a] = -1;
        m->bboxMax[a] = 1;
    }
    return m;
}

