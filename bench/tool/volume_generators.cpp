/*
 * Fills an in-memory model with a tetrahedral volume and, independently, streams a regular scalar
 * grid to a text file. Both take their values from index formulas, and the first adds noise from a
 * fixed seed, so repeated runs get the same input. The mesh is filled completely before it is
 * appended to the model, while the grid goes out value by value without being held in memory.
 */
#include "volume_generators.h"

#include "geometry/array_buffer.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

void addTetrahedronBlock(ModelClass& model, long long tetrahedra, int functions)
{
    // Truncation keeps the count at or below the request: 1000000 gives 55 cubes a side and 998250
    // tetrahedra. Requests under six still give one cube.
    const int cubes = std::max(1, static_cast<int>(std::cbrt(tetrahedra / 6.0)));
    const int side = cubes + 1;
    auto* mesh = new MeshClass;
    mesh->nVertices = side * side * side;
    mesh->xyz = allocArray<double>(3LL * mesh->nVertices);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-0.2, 0.2);
    // x runs fastest, then y, then z; the corner formula below relies on this order.
    for (int v = 0; v < mesh->nVertices; ++v) {
        const int i = v % side, j = v / side % side, k = v / side / side;
        mesh->xyz[3LL * v] = i + jitter(rng);
        mesh->xyz[3LL * v + 1] = j + jitter(rng);
        mesh->xyz[3LL * v + 2] = k + jitter(rng);
    }
    // The six tetrahedra of a cube around its diagonal from corner 0 to corner 7
    // (corner bits: 1 along i, 2 along j, 4 along k).
    static const int kPaths[6][2] = {{1, 3}, {1, 5}, {2, 3}, {2, 6}, {4, 5}, {4, 6}};
    const long long cells = 6LL * cubes * cubes * cubes;
    mesh->cells = allocArray<int*>(KIND_COUNT);
    mesh->materials = allocArray<int*>(KIND_COUNT);
    mesh->cellCount[KIND_TETRAHEDRON] = static_cast<int>(cells);
    int* out = mesh->cells[KIND_TETRAHEDRON] = allocArray<int>(4 * cells);
    int* materials = mesh->materials[KIND_TETRAHEDRON] = allocArray<int>(cells);
    for (int k = 0; k < cubes; ++k)
        for (int j = 0; j < cubes; ++j)
            for (int i = 0; i < cubes; ++i) {
                const auto corner = [&](int bits) {
                    // With side 3, corner 7 of the first cube is (1 * 3 + 1) * 3 + 1 = 13, the
                    // vertex at i = j = k = 1.
                    return ((k + (bits >> 2 & 1)) * side + j + (bits >> 1 & 1)) * side + i + (bits & 1);
                };
                for (const auto& path : kPaths) {
                    *out++ = corner(0);
                    *out++ = corner(path[0]);
                    *out++ = corner(path[1]);
                    *out++ = corner(7);
                    *materials++ = k * 4 / cubes;
                }
            }
    mesh->vertexFuncs = allocArray<double*>(functions);
    mesh->vertexFuncFlags = allocArray<unsigned char>(functions);
    mesh->nVertexFuncs = functions;
    for (int f = 0; f < functions; ++f) {
        mesh->vertexFuncs[f] = allocArray<double>(mesh->nVertices);
        for (int v = 0; v < mesh->nVertices; ++v) mesh->vertexFuncs[f][v] = std::sin(0.01 * v + f) * 100;
        model.nodeFunctionNames.append(QStringLiteral("f%1").arg(f));
    }
    model.meshes.append(mesh);
}

void writeStructuredPoints(const std::string& path, int side)
{
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "w"), &std::fclose);
    if (!out) return;
    const long long n = static_cast<long long>(side) * side * side;
    std::fprintf(out.get(), "# vtk DataFile Version 4.2\nbench grid\nASCII\nDATASET STRUCTURED_POINTS\n");
    std::fprintf(out.get(), "DIMENSIONS %d %d %d\nSPACING 0.5 0.5 0.5\nORIGIN 0 0 0\n", side, side, side);
    std::fprintf(out.get(), "POINT_DATA %lld\nSCALARS temperature float 1\nLOOKUP_TABLE default\n", n);
    // Nine values go on a line, so v = 8 ends the first; the newline after the loop closes a
    // partly filled last line.
    for (long long v = 0; v < n; ++v) std::fprintf(out.get(), "%g%c", std::sin(v * 0.001) * 50 + 20, v % 9 == 8 ? '\n' : ' ');
    std::fprintf(out.get(), "\n");
}
