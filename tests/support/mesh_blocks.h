#pragma once
// Hand-built and generated MeshClass zones for tests and benchmarks.
#include "geometry/array_buffer.h"
#include "geometry/mesh_class.h"

#include <utility>
#include <vector>

inline void setVertices(MeshClass& zone, const std::vector<double>& xyz)
{
    releaseArray(zone.xyz);
    zone.nVertices = static_cast<int>(xyz.size() / 3);
    zone.xyz = copyArray(xyz.data(), static_cast<long long>(xyz.size()));
}

// Sets the cells of one kind; with materialsOfCells, the zone gets a materials table.
inline void setCells(MeshClass& zone, int kind, const std::vector<int>& connectivity,
                     const std::vector<int>& materialsOfCells = {})
{
    if (!zone.cells) zone.cells = allocArray<int*>(KIND_COUNT);
    releaseArray(zone.cells[kind]);
    zone.cellCount[kind] = static_cast<int>(connectivity.size() / nodesOfKind(kind));
    zone.cells[kind] = copyArray(connectivity.data(), static_cast<long long>(connectivity.size()));
    if (materialsOfCells.empty()) return;
    if (!zone.materials) zone.materials = allocArray<int*>(KIND_COUNT);
    releaseArray(zone.materials[kind]);
    zone.materials[kind] = copyArray(materialsOfCells.data(), static_cast<long long>(materialsOfCells.size()));
}

// A new zone of the given vertices and cells of one kind.
inline MeshClass* meshOf(const std::vector<double>& xyz, int kind, const std::vector<int>& connectivity)
{
    auto* zone = new MeshClass;
    setVertices(*zone, xyz);
    setCells(*zone, kind, connectivity);
    return zone;
}

// Cell-major values of nFuncs cell functions for one kind.
inline void setCellFuncs(MeshClass& zone, int kind, int nFuncs, const std::vector<double>& values)
{
    if (!zone.cellFuncs) zone.cellFuncs = allocArray<double*>(KIND_COUNT);
    zone.nCellFuncs = nFuncs;
    releaseArray(zone.cellFuncs[kind]);
    zone.cellFuncs[kind] = copyArray(values.data(), static_cast<long long>(values.size()));
}

inline void addVertexFunc(MeshClass& zone, const std::vector<double>& values)
{
    double** table = allocArray<double*>(zone.nVertexFuncs + 1);
    for (int f = 0; f < zone.nVertexFuncs; ++f) table[f] = zone.vertexFuncs[f];
    table[zone.nVertexFuncs] = copyArray(values.data(), static_cast<long long>(values.size()));
    releaseArray(zone.vertexFuncs);
    zone.vertexFuncs = table;
    ++zone.nVertexFuncs;
}

// Six times the signed volume of the tetrahedron of corners v[0..3].
inline double signedVolume6(const double* xyz, const int* v)
{
    double e[3][3];
    for (int i = 0; i < 3; ++i)
        for (int a = 0; a < 3; ++a) e[i][a] = xyz[3 * v[i + 1] + a] - xyz[3 * v[0] + a];
    return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) - e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
           e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

enum class BlockCells { Hexahedra, Tetrahedra, Prisms };

// A block of n x m x p unit cubes, each as one hexahedron, six tetrahedra of positive
// volume (all cubes split along the same diagonal, so faces match) or two prisms
// whose bottom triangles run clockwise seen from the top.
inline void makeCubeBlock(MeshClass& zone, int n, int m, int p, BlockCells as)
{
    std::vector<double> xyz;
    xyz.reserve(3 * static_cast<size_t>(n + 1) * (m + 1) * (p + 1));
    for (int k = 0; k <= p; ++k)
        for (int j = 0; j <= m; ++j)
            for (int i = 0; i <= n; ++i) xyz.insert(xyz.end(), {double(i), double(j), double(k)});
    setVertices(zone, xyz);
    const auto id = [&](int i, int j, int k) { return i + (n + 1) * (j + (m + 1) * k); };
    std::vector<int> connectivity;
    for (int k = 0; k < p; ++k) {
        for (int j = 0; j < m; ++j) {
            for (int i = 0; i < n; ++i) {
                const int c[8] = {id(i, j, k),         id(i + 1, j, k),         id(i + 1, j + 1, k),
                                  id(i, j + 1, k),     id(i, j, k + 1),         id(i + 1, j, k + 1),
                                  id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1)};
                if (as == BlockCells::Hexahedra) {
                    connectivity.insert(connectivity.end(), c, c + 8);
                } else if (as == BlockCells::Tetrahedra) {
                    // Around the diagonal 0-6, turned to positive volume.
                    const int tets[6][4] = {{0, 1, 2, 6}, {0, 2, 3, 6}, {0, 3, 7, 6},
                                            {0, 7, 4, 6}, {0, 4, 5, 6}, {0, 5, 1, 6}};
                    for (const auto& t : tets) {
                        int v[4] = {c[t[0]], c[t[1]], c[t[2]], c[t[3]]};
                        if (signedVolume6(xyz.data(), v) < 0) std::swap(v[1], v[2]);
                        connectivity.insert(connectivity.end(), v, v + 4);
                    }
                } else {
                    const int prisms[2][3] = {{0, 2, 1}, {0, 3, 2}};
                    for (const auto& t : prisms)
                        connectivity.insert(connectivity.end(), {c[t[0]], c[t[1]], c[t[2]], c[t[0] + 4], c[t[1] + 4], c[t[2] + 4]});
                }
            }
        }
    }
    const int kind = as == BlockCells::Hexahedra ? KIND_HEXAHEDRON
                     : as == BlockCells::Tetrahedra ? KIND_TETRAHEDRON
                                                    : KIND_PRISM;
    setCells(zone, kind, connectivity);
}
