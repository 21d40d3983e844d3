#pragma once
// Building structured zones for the GridClass tests.
#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

struct GridShape {
    int I, J, K;
};

// The shapes every shell and slice table runs over: boxes, sheets, a line and a point.
inline const std::vector<GridShape>& tableShapes()
{
    static const std::vector<GridShape> shapes = {{2, 2, 2}, {3, 3, 3}, {3, 3, 1}, {3, 1, 4},
                                                  {1, 3, 4}, {3, 4, 5}, {1, 1, 5}, {1, 1, 1}};
    return shapes;
}

inline std::vector<double> unitSteps(int n)
{
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i) v[i] = i;
    return v;
}

// A zone whose vertex (i, j, k) lies at (xs[i], ys[j], zs[k]).
inline std::unique_ptr<GridClass> makeGrid(const std::vector<double>& xs, const std::vector<double>& ys,
                                           const std::vector<double>& zs)
{
    auto z = std::make_unique<GridClass>();
    z->I = static_cast<int>(xs.size());
    z->J = static_cast<int>(ys.size());
    z->K = static_cast<int>(zs.size());
    z->nVertices = z->I * z->J * z->K;
    z->xyz = allocArray<double>(3LL * z->nVertices);
    int v = 0;
    for (double zc : zs)
        for (double yc : ys)
            for (double xc : xs) {
                z->xyz[3 * v] = xc;
                z->xyz[3 * v + 1] = yc;
                z->xyz[3 * v + 2] = zc;
                ++v;
            }
    return z;
}

// Unit spacing, so a vertex's coordinates are its indices.
inline std::unique_ptr<GridClass> makeGrid(const GridShape& s)
{
    return makeGrid(unitSteps(s.I), unitSteps(s.J), unitSteps(s.K));
}

inline void addVertexFunction(GridClass& z, const std::function<double(const double*)>& f)
{
    double** table = allocArray<double*>(z.nVertexFuncs + 1);
    for (int m = 0; m < z.nVertexFuncs; ++m) table[m] = z.vertexFuncs[m];
    releaseArray(z.vertexFuncs);
    table[z.nVertexFuncs] = allocArray<double>(z.nVertices);
    for (int v = 0; v < z.nVertices; ++v) table[z.nVertexFuncs][v] = f(z.xyz + 3 * v);
    z.vertexFuncs = table;
    ++z.nVertexFuncs;
}

// Cell functions with f(function, cell number) on every cell of the cell-array rule.
inline void addCellFunctions(GridClass& z, int count, const std::function<double(int, int)>& f)
{
    const int cells = (std::max(z.I, 2) - 1) * (std::max(z.J, 2) - 1) * (std::max(z.K, 2) - 1);
    z.nCellFuncs = count;
    z.cellFunctions = allocArray<double*>(count);
    for (int m = 0; m < count; ++m) {
        z.cellFunctions[m] = allocArray<double>(cells);
        for (int c = 0; c < cells; ++c) z.cellFunctions[m][c] = f(m, c);
    }
}

inline std::array<double, 3> cross(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Area of the triangle whose corners start at p (9 floats).
inline double triangleArea(const float* p)
{
    const std::array<double, 3> u{p[3] - p[0], p[4] - p[1], p[5] - p[2]};
    const std::array<double, 3> w{p[6] - p[0], p[7] - p[1], p[8] - p[2]};
    const std::array<double, 3> c = cross(u, w);
    return 0.5 * std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

inline double trianglesArea(const float* coords, int vertices)
{
    double sum = 0;
    for (int t = 0; t < vertices / 3; ++t) sum += triangleArea(coords + 9 * t);
    return sum;
}
