#include "geometry/mesh_class.h"

#include "geometry/array_buffer.h"
#include "geometry/color_helpers.h"
#include "geometry/geometry_helpers.h"
#include "geometry/parallel_parts.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

// What the faces are coloured by: material colours, a function's texture coordinates, or
// neither.
struct ViewColouring {
    bool materialColors = false;
    bool textured = false;
    int func = 0;
    int kind = 0;
    float min = 0.0f;
    float range = 1.0f;
};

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

// Calls visit(record, n) for every surface record of at least `fewest` vertices.
template <typename Visit>
void forEachRecord(const int* const* surface, const int* surfaceCount, int fewest, Visit visit)
{
    for (int n = fewest; n < kSurfaceGroups; ++n) {
        const int* record = surface[n];
        for (int r = 0; r < surfaceCount[n]; ++r, record += n + 3) visit(record, n);
    }
}

// A run of records of one surface group, with the number of the fan triangle (or edge, with
// the edge count) its first record starts at, so parts can be filled on their own.
struct RecordRun {
    int n, first, last;
    long long firstItem;
};

constexpr int kRecordsPerRun = 1 << 14;

// The records of the groups of at least `fewest` vertices in runs, in order; each record
// counts (n - drop) items.
std::vector<RecordRun> recordRuns(const int* surfaceCount, int fewest, int drop)
{
    std::vector<RecordRun> runs;
    long long items = 0;
    for (int n = fewest; n < kSurfaceGroups; ++n)
        for (int r = 0; r < surfaceCount[n]; r += kRecordsPerRun) {
            const int last = std::min(surfaceCount[n], r + kRecordsPerRun);
            runs.push_back({n, r, last, items});
            items += static_cast<long long>(last - r) * (n - drop);
        }
    return runs;
}

// Calls visit(record, n) for every record of the run.
template <typename Visit>
void forEachRecordOf(const int* const* surface, const RecordRun& run, Visit visit)
{
    const int* record = surface[run.n] + static_cast<long long>(run.first) * (run.n + 3);
    for (int r = run.first; r < run.last; ++r, record += run.n + 3) visit(record, run.n);
}

// Calls triangle(record, n, corner, t) for the view triangles of the run's records: the
// fan (record[0], record[k], record[k + 1]) of each, numbered t from the run's first item.
template <typename Triangle>
void forEachTriangleOf(const int* const* surface, const RecordRun& run, Triangle triangle)
{
    long long t = run.firstItem;
    forEachRecordOf(surface, run, [&](const int* record, int n) {
        for (int k = 1; k <= n - 2; ++k, ++t) {
            const int corner[3] = {record[0], record[k], record[k + 1]};
            triangle(record, n, corner, t);
        }
    });
}

// The same over every run, the runs on several threads.
template <typename Triangle>
void forEachViewTriangle(const int* const* surface, const std::vector<RecordRun>& runs, Triangle triangle)
{
    runParts(static_cast<long long>(runs.size()), [&](long long r) { forEachTriangleOf(surface, runs[r], triangle); });
}

constexpr long long kVerticesPerPart = 1 << 16;

// The sum of (n - drop) x surfaceCount[n] over the groups of at least `fewest` vertices.
long long countOver(const int* surfaceCount, int fewest, int drop)
{
    long long total = 0;
    for (int n = fewest; n < kSurfaceGroups; ++n) total += static_cast<long long>(n - drop) * surfaceCount[n];
    return total;
}

// The colour of every material of the surface, numbered by first appearance.
std::unordered_map<int, Rgba> colorsOfMaterials(const int* const* surface, const int* surfaceCount, float alpha)
{
    std::unordered_map<int, Rgba> colors;
    forEachRecord(surface, surfaceCount, 0, [&](const int* record, int n) {
        const int m = record[n];
        if (colors.count(m)) return;
        Rgba rgba;
        colorForIndex(m < INT_MAX ? m + 1 : m, alpha, rgba.data());
        colors.emplace(m, rgba);
    });
    return colors;
}
}  // namespace

namespace {
ViewColouring colouringFor(bool materials, int viewFaces, int func, float min, float max, int kind, bool exists)
{
    ViewColouring colouring;
    colouring.materialColors = materials && viewFaces == 4;
    colouring.textured = viewFaces == 5 && (kind == 1 || kind == 2) && exists;
    colouring.func = func;
    colouring.kind = kind;
    colouring.min = min;
    colouring.range = max - min;
    if (colouring.range <= 1e-8) colouring.range = 1.0f;
    return colouring;
}

// Runs build, turning its allocation failures into ERR_NO_MEMORY.
template <typename Build>
int codeOf(Build build)
{
    try {
        build();
    } catch (errors) {
        return ERR_NO_MEMORY;
    } catch (const std::bad_alloc&) {
        return ERR_NO_MEMORY;
    }
    return 0;
}
}  // namespace

template <typename Rest>
int MeshClass::buildViewArrays(int func, float min, float max, bool smoothNormals, int kind, Rest rest)
{
    const ViewColouring colouring = colouringFor(materials != nullptr, viewSettings.viewFaces, func, min, max, kind,
                                                 functionExists(func, kind));
    return codeOf([&] {
        buildFaceArrays(colouring, smoothNormals);
        rest();
    });
}

int MeshClass::constructViewArrays(int func, float min, float max, bool smoothNormals, int kind)
{
    return buildViewArrays(func, min, max, smoothNormals, kind, [this] {
        buildLinePoints();
        buildViewPoints();
    });
}

int MeshClass::refreshViewArrays(int func, float min, float max, bool smoothNormals, int kind)
{
    return buildViewArrays(func, min, max, smoothNormals, kind, [] {});
}


void MeshClass::buildShownArrays()
{
    if (viewSettings.viewEdges != 0) ensureLinePoints();
    if (viewSettings.viewPoints) ensureViewPoints();
}

void MeshClass::ensureLinePoints()
{
    if (linesBuiltAt != viewInputs) codeOf([&] { buildLinePoints(); });
}

void MeshClass::ensureViewPoints()
{
    if (pointsBuiltAt != viewInputs) codeOf([&] { buildViewPoints(); });
}

// The triangles with their normals, then the colours and texture coordinates, each only
// when what it is made from changed.
void MeshClass::buildFaceArrays(const ViewColouring& c, bool smoothNormals)
{
    if (trianglesBuiltAt != viewInputs || trianglesSmooth != smoothNormals) {
        coloursBuiltAt = texCoordsBuiltAt = 0;
        buildViewTriangles(smoothNormals);
        trianglesBuiltAt = viewInputs;
        trianglesSmooth = smoothNormals;
    }
    const float alpha = static_cast<float>(viewSettings.opacity);
    if (!c.materialColors || nViewVertices == 0) {
        if (vertexRGBA) viewArraysChanged(BUFFER_FACE_COLOURS);
        releaseArray(vertexRGBA);
        coloursBuiltAt = 0;
    } else if (coloursBuiltAt != viewInputs || coloursMaterialsAt != materialInputs || coloursAlpha != alpha) {
        buildFaceColours(alpha);
        coloursBuiltAt = viewInputs;
        coloursMaterialsAt = materialInputs;
        coloursAlpha = alpha;
    }
    if (!c.textured || nViewVertices == 0) {
        if (texCoords) viewArraysChanged(BUFFER_FACE_TEXCOORDS);
        releaseArray(texCoords);
        texCoordsBuiltAt = 0;
    } else if (texCoordsBuiltAt != viewInputs || texCoordsFunc != c.func || texCoordsKind != c.kind ||
               texCoordsMin != c.min || texCoordsRange != c.range) {
        buildTexCoords(c);
        texCoordsBuiltAt = viewInputs;
        texCoordsFunc = c.func;
        texCoordsKind = c.kind;
        texCoordsMin = c.min;
        texCoordsRange = c.range;
    }
}

// Triangles, normals and the triangle-to-cell table, in one pass over the fan triangles
// (smooth normals take a second one once the sums are known).
void MeshClass::buildViewTriangles(bool smoothNormals)
{
    const long long nTriangles = countOver(surfaceCount, KIND_TRIANGLE, 2);
    checkedSize(9 * nTriangles);

    for (ViewBuffer b : {BUFFER_FACES, BUFFER_FACE_COLOURS, BUFFER_FACE_TEXCOORDS}) viewArraysChanged(b);
    releaseArray(viewTriangles);
    releaseArray(viewNormals);
    releaseArray(vertexRGBA);
    releaseArray(texCoords);
    nViewVertices = 0;
    if (nTriangles == 0) return;  // triangleCells stays: there is no view triangle to look up

    std::unique_ptr<float[]> triangles = bufferToFill<float>(9 * nTriangles);
    std::unique_ptr<float[]> normals = bufferToFill<float>(9 * nTriangles);
    std::unique_ptr<int[]> cellsOfTriangles = bufferToFill<int>(2 * nTriangles);
    std::vector<float> vertexNormals;  // sums of face normals per zone vertex
    if (smoothNormals) vertexNormals.assign(3 * static_cast<size_t>(nVertices), 0.0f);

    const auto fill = [&](const int* record, int n, const int* corner, long long t) {
        float* p = triangles.get() + 9 * t;
        for (int i = 0; i < 3; ++i)
            for (int a = 0; a < 3; ++a) p[3 * i + a] = static_cast<float>(xyz[3LL * corner[i] + a]);
        float normal[3];
        triangleNormal(p, p + 3, p + 6, normal);
        for (int i = 0; i < 3; ++i) {
            if (smoothNormals)
                for (int a = 0; a < 3; ++a) vertexNormals[3 * static_cast<size_t>(corner[i]) + a] += normal[a];
            else
                std::copy(normal, normal + 3, normals.get() + 9 * t + 3 * i);
        }
        cellsOfTriangles[2 * t] = record[n + 1];
        cellsOfTriangles[2 * t + 1] = record[n + 2];
    };
    const std::vector<RecordRun> runs = recordRuns(surfaceCount, KIND_TRIANGLE, 2);
    // The sums of smooth normals depend on their order: those runs go one after the other.
    if (smoothNormals)
        for (const RecordRun& run : runs) forEachTriangleOf(surface, run, fill);
    else
        forEachViewTriangle(surface, runs, fill);
    if (smoothNormals) {
        for (size_t v = 0; v < vertexNormals.size(); v += 3) {
            float* s = &vertexNormals[v];
            const float length = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
            if (length != 0.0f)
                for (int a = 0; a < 3; ++a) s[a] /= length;
        }
        forEachViewTriangle(surface, runs, [&](const int*, int, const int* corner, long long t) {
            for (int i = 0; i < 3; ++i) {
                const float* s = &vertexNormals[3 * static_cast<size_t>(corner[i])];
                std::copy(s, s + 3, normals.get() + 9 * t + 3 * i);
            }
        });
    }

    viewTriangles = triangles.release();
    viewNormals = normals.release();
    nViewVertices = static_cast<int>(3 * nTriangles);
    releaseArray(triangleCells);
    triangleCells = cellsOfTriangles.release();
}

// Every view vertex takes the colour of its triangle's material.
void MeshClass::buildFaceColours(float alpha)
{
    viewArraysChanged(BUFFER_FACE_COLOURS);
    releaseArray(vertexRGBA);
    const std::unordered_map<int, Rgba> colorOfMaterial = colorsOfMaterials(surface, surfaceCount, alpha);
    std::unique_ptr<unsigned char[]> rgba = bufferToFill<unsigned char>(4LL * nViewVertices);
    const std::vector<RecordRun> runs = recordRuns(surfaceCount, KIND_TRIANGLE, 2);
    forEachViewTriangle(surface, runs, [&](const int* record, int n, const int*, long long t) {
        const Rgba& color = colorOfMaterial.at(record[n]);
        for (int i = 0; i < 3; ++i) std::copy(color.begin(), color.end(), rgba.get() + 12 * t + 4 * i);
    });
    vertexRGBA = rgba.release();
}

// The function's value at each view vertex, mapped onto the colour table.
void MeshClass::buildTexCoords(const ViewColouring& c)
{
    viewArraysChanged(BUFFER_FACE_TEXCOORDS);
    releaseArray(texCoords);
    std::unique_ptr<float[]> coords = bufferToFill<float>(nViewVertices);
    const double* values = c.kind == 1 ? vertexFuncs[c.func] : nullptr;
    const std::vector<RecordRun> runs = recordRuns(surfaceCount, KIND_TRIANGLE, 2);
    forEachViewTriangle(surface, runs, [&](const int* record, int n, const int* corner, long long t) {
        for (int i = 0; i < 3; ++i) {
            const double v = values ? static_cast<float>(values[corner[i]])
                                    : cellFuncs[record[n + 1]][static_cast<long long>(record[n + 2]) * nCellFuncs + c.func];
            coords[3 * t + i] = static_cast<float>((v - c.min) / c.range);
        }
    });
    texCoords = coords.release();
}

// Distinct polygon edges, each once, as (smaller, larger) vertex pairs of float points, in
// ascending order of the pair.
void MeshClass::buildLinePoints()
{
    const long long nEdges = countOver(surfaceCount, KIND_LINE, 0);
    checkedSize(6 * nEdges);
    viewArraysChanged(BUFFER_EDGES);
    releaseArray(linePoints);
    nLinePoints = 0;
    if (nEdges == 0) {
        linesBuiltAt = viewInputs;
        return;
    }
    // Edges sorted by their smaller end in two passes: first into pieces of vertices, each
    // run to its own place, then within each piece by a counting sort; each vertex's group
    // is then sorted on its own.
    const std::vector<RecordRun> runs = recordRuns(surfaceCount, KIND_LINE, 0);
    const auto forEachEdge = [&](long long r, auto visit) {
        forEachRecordOf(surface, runs[r], [&](const int* record, int n) {
            for (int k = 0; k < n; ++k) {
                const int a = record[k];
                const int b = record[modulo(k + 1, n)];
                visit(std::min(a, b), std::max(a, b));
            }
        });
    };
    const long long vertices = nVertices, nRuns = static_cast<long long>(runs.size());
    const long long pieces = (vertices + kVerticesPerPart - 1) / kVerticesPerPart;
    std::vector<long long> place(static_cast<size_t>(nRuns * pieces), 0);  // per run and piece
    runParts(nRuns, [&](long long r) {
        forEachEdge(r, [&](int a, int) { ++place[r * pieces + a / kVerticesPerPart]; });
    });
    std::vector<long long> pieceStart(static_cast<size_t>(pieces) + 1, 0);
    for (long long p = 0, at = 0; p < pieces; ++p) {
        pieceStart[p] = at;
        for (long long r = 0; r < nRuns; ++r) {
            const long long count = place[r * pieces + p];
            place[r * pieces + p] = at;
            at += count;
        }
        pieceStart[p + 1] = at;
    }
    std::unique_ptr<int[]> smaller = bufferToFill<int>(nEdges), larger = bufferToFill<int>(nEdges);
    runParts(nRuns, [&](long long r) {
        forEachEdge(r, [&](int a, int b) {
            long long& at = place[r * pieces + a / kVerticesPerPart];
            smaller[at] = a;
            larger[at] = b;
            ++at;
        });
    });
    std::unique_ptr<int[]> keys = bufferToFill<int>(nEdges);
    std::vector<unsigned int> start(static_cast<size_t>(vertices) + 1, 0);
    start[vertices] = static_cast<unsigned int>(nEdges);
    std::vector<long long> kept(static_cast<size_t>(pieces) + 1, 0);  // distinct edges per piece
    runRanges(vertices, kVerticesPerPart, [&](long long v0, long long v1) {
        const long long p = v0 / kVerticesPerPart, e0 = pieceStart[p], e1 = pieceStart[p + 1];
        std::vector<unsigned int> cursor(static_cast<size_t>(v1 - v0) + 1, 0);
        for (long long e = e0; e < e1; ++e) ++cursor[smaller[e] - v0 + 1];
        for (long long v = v0; v < v1; ++v) {
            cursor[v - v0 + 1] += cursor[v - v0];
            start[v] = static_cast<unsigned int>(e0 + cursor[v - v0]);
        }
        for (long long e = e0; e < e1; ++e) keys[e0 + cursor[smaller[e] - v0]++] = larger[e];
        long long distinct = 0;
        for (long long v = v0; v < v1; ++v) {
            const unsigned int end = v + 1 < v1 ? start[v + 1] : static_cast<unsigned int>(e1);
            std::sort(keys.get() + start[v], keys.get() + end);
            for (unsigned int i = start[v]; i < end; ++i) distinct += i == start[v] || keys[i] != keys[i - 1];
        }
        kept[p + 1] = distinct;
    });
    smaller.reset();
    larger.reset();

    // The distinct pairs of each piece of vertices at its own offset.
    for (long long p = 0; p < pieces; ++p) kept[p + 1] += kept[p];
    std::unique_ptr<float[]> points = bufferToFill<float>(6 * kept[pieces]);
    runRanges(vertices, kVerticesPerPart, [&](long long v0, long long v1) {
        float* out = points.get() + 6 * kept[v0 / kVerticesPerPart];
        for (long long v = v0; v < v1; ++v)
            for (unsigned int i = start[v]; i < start[v + 1]; ++i) {
                if (i != start[v] && keys[i] == keys[i - 1]) continue;
                for (long long end : {v, static_cast<long long>(keys[i])})
                    for (int a = 0; a < 3; ++a) *out++ = static_cast<float>(xyz[3 * end + a]);
            }
    });
    linePoints = points.release();
    nLinePoints = static_cast<int>(2 * kept[pieces]);
    linesBuiltAt = viewInputs;
}

// Distinct vertices of the surface, ascending, with their coordinates.
void MeshClass::buildViewPoints()
{
    const long long nNumbers = countOver(surfaceCount, 1, 0);
    checkedSize(3 * nNumbers);
    viewArraysChanged(BUFFER_POINTS);
    releaseArray(pointsXYZ);
    releaseArray(pointsIndex);
    nPoints = 0;
    if (nNumbers == 0) {
        pointsBuiltAt = viewInputs;
        return;
    }
    // Marks per vertex number give the distinct numbers in ascending order.
    const long long vertices = nVertices;
    std::unique_ptr<std::atomic<unsigned char>[]> used(new std::atomic<unsigned char>[vertices]);
    runRanges(vertices, kVerticesPerPart, [&](long long v0, long long v1) {
        for (long long v = v0; v < v1; ++v) used[v].store(0, std::memory_order_relaxed);
    });
    const std::vector<RecordRun> runs = recordRuns(surfaceCount, 1, 0);
    runParts(static_cast<long long>(runs.size()), [&](long long r) {
        forEachRecordOf(surface, runs[r], [&](const int* record, int n) {
            for (int k = 0; k < n; ++k) used[record[k]].store(1, std::memory_order_relaxed);
        });
    });
    const long long pieces = (vertices + kVerticesPerPart - 1) / kVerticesPerPart;
    std::vector<long long> kept(static_cast<size_t>(pieces) + 1, 0);
    runRanges(vertices, kVerticesPerPart, [&](long long v0, long long v1) {
        long long marked = 0;
        for (long long v = v0; v < v1; ++v) marked += used[v].load(std::memory_order_relaxed);
        kept[v0 / kVerticesPerPart + 1] = marked;
    });
    for (long long p = 0; p < pieces; ++p) kept[p + 1] += kept[p];
    std::unique_ptr<double[]> coordinates = bufferToFill<double>(3 * kept[pieces]);
    std::unique_ptr<int[]> numbers = bufferToFill<int>(kept[pieces]);
    runRanges(vertices, kVerticesPerPart, [&](long long v0, long long v1) {
        long long p = kept[v0 / kVerticesPerPart];
        for (long long v = v0; v < v1; ++v) {
            if (!used[v].load(std::memory_order_relaxed)) continue;
            numbers[p] = static_cast<int>(v);
            std::copy(xyz + 3 * v, xyz + 3 * v + 3, coordinates.get() + 3 * p);
            ++p;
        }
    });
    pointsXYZ = coordinates.release();
    pointsIndex = numbers.release();
    nPoints = static_cast<int>(kept[pieces]);
    pointsBuiltAt = viewInputs;
}

bool MeshClass::moveVertex(int v, const double position[3])
{
    if (v < 0 || v >= nVertices || !xyz) return false;
    std::copy(position, position + 3, xyz + 3LL * v);
    viewArraysChanged(BUFFER_POINTS);  // the points may be drawn from the vertices
    if (trianglesBuiltAt == viewInputs && !trianglesSmooth && viewTriangles && viewNormals) {
        long long t = 0;
        forEachFanTriangle(surface, surfaceCount, [&](const int* record, int, int k) {
            const int corner[3] = {record[0], record[k], record[k + 1]};
            if (corner[0] == v || corner[1] == v || corner[2] == v) {
                float* p = viewTriangles + 9 * t;
                for (int i = 0; i < 3; ++i)
                    if (corner[i] == v)
                        for (int a = 0; a < 3; ++a) p[3 * i + a] = static_cast<float>(position[a]);
                float normal[3];
                triangleNormal(p, p + 3, p + 6, normal);
                for (int i = 0; i < 3; ++i) std::copy(normal, normal + 3, viewNormals + 9 * t + 3 * i);
            }
            ++t;
        });
        viewArraysChanged(BUFFER_FACES);
    } else {
        trianglesBuiltAt = 0;  // smooth normals spread over the neighbours: built anew
    }
    linesBuiltAt = 0;
    if (pointsBuiltAt == viewInputs && pointsIndex) {
        const int* found = std::lower_bound(pointsIndex, pointsIndex + nPoints, v);
        if (found != pointsIndex + nPoints && *found == v) std::copy(position, position + 3, pointsXYZ + 3 * (found - pointsIndex));
    } else {
        pointsBuiltAt = 0;
    }
    if (nSelVertices != 0) constructSelectedTriangles();
    return true;
}

bool MeshClass::constructView(QList<int> shownMaterials, int func, float min, float max, bool smoothNormals, int kind)
{
    const int surfaceResult = constructViewSurface(shownMaterials);
    const int arraysResult = constructViewArrays(func, min, max, smoothNormals, kind);
    return surfaceResult != 0 || arraysResult != 0;
}
