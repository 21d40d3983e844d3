#pragma once
// Building MeshClass zones for the selection, selected-surface and derived-zone tests.
#include "geometry/array_buffer.h"
#include "geometry/mesh_class.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

inline void setVertices(MeshClass& zone, const std::vector<double>& xyz)
{
    releaseArray(zone.xyz);
    zone.nVertices = static_cast<int>(xyz.size() / 3);
    zone.xyz = copyArray(xyz.data(), static_cast<long long>(xyz.size()));
}

// Sets the cells of one kind; with materialsOfCells the zone gets a materials table.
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

// A per-kind byte table (selection or filter) with the given flags for one kind.
inline void setFlags(unsigned char**& table, int kind, const std::vector<unsigned char>& flags)
{
    if (!table) table = allocArray<unsigned char*>(KIND_COUNT);
    releaseArray(table[kind]);
    table[kind] = copyArray(flags.data(), static_cast<long long>(flags.size()));
}

inline std::vector<unsigned char> flagsOf(const MeshClass& zone, int kind)
{
    if (!zone.selectFlags || !zone.selectFlags[kind]) return std::vector<unsigned char>(zone.cellCount[kind], 0);
    return std::vector<unsigned char>(zone.selectFlags[kind], zone.selectFlags[kind] + zone.cellCount[kind]);
}

// A block of n x m x p unit cubes with vertex (i, j, k) at (i, j, k), numbered i fastest.
// Hexahedra are numbered i fastest too, corners bottom (i,j) (i+1,j) (i+1,j+1) (i,j+1),
// then the same on top. Tetrahedra: six a cube around its diagonal, of positive volume.
enum class BlockCells { Hexahedra, Tetrahedra };

inline int blockVertex(int n, int m, int i, int j, int k) { return i + (n + 1) * (j + (m + 1) * k); }

inline void makeCubeBlock(MeshClass& zone, int n, int m, int p, BlockCells as)
{
    std::vector<double> xyz;
    for (int k = 0; k <= p; ++k)
        for (int j = 0; j <= m; ++j)
            for (int i = 0; i <= n; ++i) xyz.insert(xyz.end(), {double(i), double(j), double(k)});
    setVertices(zone, xyz);
    std::vector<int> connectivity;
    for (int k = 0; k < p; ++k) {
        for (int j = 0; j < m; ++j) {
            for (int i = 0; i < n; ++i) {
                const int c[8] = {blockVertex(n, m, i, j, k),         blockVertex(n, m, i + 1, j, k),
                                  blockVertex(n, m, i + 1, j + 1, k), blockVertex(n, m, i, j + 1, k),
                                  blockVertex(n, m, i, j, k + 1),     blockVertex(n, m, i + 1, j, k + 1),
                                  blockVertex(n, m, i + 1, j + 1, k + 1), blockVertex(n, m, i, j + 1, k + 1)};
                if (as == BlockCells::Hexahedra) {
                    connectivity.insert(connectivity.end(), c, c + 8);
                    continue;
                }
                // The same diagonal 0-6 in every cube, so neighbouring faces match.
                static const int tets[6][4] = {{0, 1, 2, 6}, {0, 2, 3, 6}, {0, 3, 7, 6},
                                               {0, 7, 4, 6}, {0, 4, 5, 6}, {0, 5, 1, 6}};
                for (const auto& t : tets) {
                    int v[4] = {c[t[0]], c[t[1]], c[t[2]], c[t[3]]};
                    double e[3][3];
                    for (int r = 0; r < 3; ++r)
                        for (int a = 0; a < 3; ++a) e[r][a] = xyz[3 * v[r + 1] + a] - xyz[3 * v[0] + a];
                    const double det = e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
                                       e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
                                       e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
                    if (det < 0) std::swap(v[1], v[2]);
                    connectivity.insert(connectivity.end(), v, v + 4);
                }
            }
        }
    }
    setCells(zone, as == BlockCells::Hexahedra ? KIND_HEXAHEDRON : KIND_TETRAHEDRON, connectivity);
}

// Sorted vertex sets of a list of polygons of n vertices.
inline std::multiset<std::vector<int>> vertexSets(const int* polygons, int count, int n, int stride)
{
    std::multiset<std::vector<int>> sets;
    for (int p = 0; p < count; ++p) {
        std::vector<int> v(polygons + p * stride, polygons + p * stride + n);
        std::sort(v.begin(), v.end());
        sets.insert(v);
    }
    return sets;
}
