#include "geometry/mesh_class.h"

#include "geometry/array_buffer.h"
#include "geometry/color_helpers.h"
#include "geometry/edge_buckets.h"
#include "geometry/geometry_helpers.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

namespace {
using Rgba = std::array<unsigned char, 4>;

// Calls visit(record, n, k) for fan triangle (c0, ck, ck+1) of every surface record,
// groups in ascending vertex count and records in order.
template <typename Visit>
void forEachFanTriangle(const int* const* surface, const int* surfaceCount, Visit visit)
{
    for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n) {
        const int* record = surface[n];
        for (int r = 0; r < surfaceCount[n]; ++r, record += n + 3)
            for (int k = 1; k <= n - 2; ++k) visit(record, n, k);
    }
}

}  // namespace

int MeshClass::constructViewArrays(int func, float min, float max, bool smoothNormals, int kind)
{
    const bool materialColors = materials && viewSettings.viewFaces == 4;
    const bool textured = viewSettings.viewFaces == 5 && (kind == 1 || kind == 2) && functionExists(func, kind);
    float range = max - min;
    if (range <= 1e-8) range = 1.0f;

    try {
        std::unordered_map<int, Rgba> colorOfMaterial;
        if (materialColors) {
            const float alpha = static_cast<float>(viewSettings.opacity);
            for (int n = 0; n < kSurfaceGroups; ++n) {
                const int* record = surface[n];
                for (int r = 0; r < surfaceCount[n]; ++r, record += n + 3) {
                    const int m = record[n];
                    if (colorOfMaterial.count(m)) continue;
                    Rgba rgba;
                    colorForIndex(m < INT_MAX ? m + 1 : m, alpha, rgba.data());
                    colorOfMaterial.emplace(m, rgba);
                }
            }
        }

        long long nTriangles = 0;
        for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n) nTriangles += static_cast<long long>(n - 2) * surfaceCount[n];
        checkedSize(9 * nTriangles);

        releaseArray(viewTriangles);
        releaseArray(viewNormals);
        releaseArray(vertexRGBA);
        releaseArray(texCoords);
        nViewVertices = 0;
        if (nTriangles > 0) {
            std::vector<float> vertexNormals;  // sums of face normals per zone vertex
            if (smoothNormals) vertexNormals.assign(3 * static_cast<size_t>(nVertices), 0.0f);
            // All four or none, so that every array matches nViewVertices.
            std::unique_ptr<float[]> triangles(allocArray<float>(9 * nTriangles));
            std::unique_ptr<float[]> normals(allocArray<float>(9 * nTriangles));
            std::unique_ptr<unsigned char[]> rgba(materialColors ? allocArray<unsigned char>(12 * nTriangles) : nullptr);
            std::unique_ptr<float[]> coords(textured ? allocArray<float>(3 * nTriangles) : nullptr);
            viewTriangles = triangles.release();
            viewNormals = normals.release();
            vertexRGBA = rgba.release();
            texCoords = coords.release();
            nViewVertices = static_cast<int>(3 * nTriangles);

            const double* values = textured && kind == 1 ? vertexFuncs[func] : nullptr;
            long long t = 0;
            forEachFanTriangle(surface, surfaceCount, [&](const int* record, int n, int k) {
                const int corner[3] = {record[0], record[k], record[k + 1]};
                float p[3][3];
                for (int i = 0; i < 3; ++i)
                    for (int a = 0; a < 3; ++a) p[i][a] = static_cast<float>(xyz[3LL * corner[i] + a]);
                std::copy(&p[0][0], &p[0][0] + 9, viewTriangles + 9 * t);
                float normal[3];
                triangleNormal(p[0], p[1], p[2], normal);
                for (int i = 0; i < 3; ++i) {
                    if (smoothNormals)
                        for (int a = 0; a < 3; ++a) vertexNormals[3 * static_cast<size_t>(corner[i]) + a] += normal[a];
                    else
                        std::copy(normal, normal + 3, viewNormals + 9 * t + 3 * i);
                }
                if (materialColors) {
                    const Rgba& rgba = colorOfMaterial.at(record[n]);
                    for (int i = 0; i < 3; ++i) std::copy(rgba.begin(), rgba.end(), vertexRGBA + 12 * t + 4 * i);
                }
                if (textured) {
                    for (int i = 0; i < 3; ++i) {
                        const double v = values ? static_cast<float>(values[corner[i]])
                                                : cellFuncs[record[n + 1]][static_cast<long long>(record[n + 2]) * nCellFuncs + func];
                        texCoords[3 * t + i] = static_cast<float>((v - min) / range);
                    }
                }
                ++t;
            });
            if (smoothNormals) {
                for (size_t v = 0; v < vertexNormals.size(); v += 3) {
                    float* s = &vertexNormals[v];
                    const float length = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
                    if (length != 0.0f)
                        for (int a = 0; a < 3; ++a) s[a] /= length;
                }
                t = 0;
                forEachFanTriangle(surface, surfaceCount, [&](const int* record, int, int k) {
                    const int corner[3] = {record[0], record[k], record[k + 1]};
                    for (int i = 0; i < 3; ++i)
                        std::copy(&vertexNormals[3 * static_cast<size_t>(corner[i])],
                                  &vertexNormals[3 * static_cast<size_t>(corner[i])] + 3, viewNormals + 9 * t + 3 * i);
                    ++t;
                });
            }

            releaseArray(triangleCells);
            triangleCells = allocArray<int>(2 * nTriangles);
            t = 0;
            forEachFanTriangle(surface, surfaceCount, [&](const int* record, int n, int) {
                triangleCells[2 * t] = record[n + 1];
                triangleCells[2 * t + 1] = record[n + 2];
                ++t;
            });
        }

        // Distinct polygon edges, each once, as (smaller, larger) vertex pairs.
        long long nEdges = 0;
        for (int n = KIND_LINE; n < kSurfaceGroups; ++n) nEdges += static_cast<long long>(n) * surfaceCount[n];
        checkedSize(6 * nEdges);
        releaseArray(linePoints);
        nLinePoints = 0;
        if (nEdges > 0) {
            VertexBuckets<int> edges;
            edges.build(nVertices, [&](auto add) {
                for (int n = KIND_LINE; n < kSurfaceGroups; ++n) {
                    const int* record = surface[n];
                    for (int r = 0; r < surfaceCount[n]; ++r, record += n + 3) {
                        for (int k = 0; k < n; ++k) {
                            const int a = record[k];
                            const int b = record[modulo(k + 1, n)];
                            add(std::min(a, b), std::max(a, b));
                        }
                    }
                }
            });
            const auto forEachDistinct = [&](auto visit) {
                for (int v = 0; v < nVertices; ++v)
                    for (unsigned int i = edges.start[v]; i < edges.start[v + 1]; ++i)
                        if (i == edges.start[v] || edges.keys[i] != edges.keys[i - 1]) visit(v, edges.keys[i]);
            };
            long long kept = 0;
            forEachDistinct([&](int, int) { ++kept; });
            linePoints = allocArray<float>(6 * kept);
            float* out = linePoints;
            forEachDistinct([&](int a, int b) {
                for (int end : {a, b})
                    for (int i = 0; i < 3; ++i) *out++ = static_cast<float>(xyz[3LL * end + i]);
            });
            nLinePoints = static_cast<int>(2 * kept);
        }

        // Distinct vertices of the surface, ascending.
        long long nNumbers = 0;
        for (int n = 1; n < kSurfaceGroups; ++n) nNumbers += static_cast<long long>(n) * surfaceCount[n];
        checkedSize(3 * nNumbers);
        releaseArray(pointsXYZ);
        releaseArray(pointsIndex);
        nPoints = 0;
        if (nNumbers > 0) {
            // Marks per vertex number give the distinct numbers in ascending order.
            std::vector<unsigned char> used(static_cast<size_t>(nVertices), 0);
            for (int n = 1; n < kSurfaceGroups; ++n) {
                const int* record = surface[n];
                for (int r = 0; r < surfaceCount[n]; ++r, record += n + 3)
                    for (int k = 0; k < n; ++k) used[record[k]] = 1;
            }
            const long long kept = std::count(used.begin(), used.end(), 1);
            std::unique_ptr<double[]> coordinates(allocArray<double>(3 * kept));
            pointsIndex = allocArray<int>(kept);
            pointsXYZ = coordinates.release();
            int p = 0;
            for (int v = 0; v < nVertices; ++v) {
                if (!used[v]) continue;
                pointsIndex[p] = v;
                std::copy(xyz + 3LL * v, xyz + 3LL * v + 3, pointsXYZ + 3LL * p);
                ++p;
            }
            nPoints = p;
        }
    } catch (errors) {
        return ERR_NO_MEMORY;
    } catch (const std::bad_alloc&) {
        return ERR_NO_MEMORY;
    }
    return 0;
}

bool MeshClass::constructView(QList<int> shownMaterials, int func, float min, float max, bool smoothNormals, int kind)
{
    const int surfaceResult = constructViewSurface(shownMaterials);
    const int arraysResult = constructViewArrays(func, min, max, smoothNormals, kind);
    return surfaceResult != 0 || arraysResult != 0;
}
