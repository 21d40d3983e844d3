// Isosurface sets: one surface zone per level of the current vertex function over the
// grid zones, each cell cut into the tetrahedra of the smooth section.
#include "model/model_class.h"

#include "geometry/array_buffer.h"
#include "geometry/color_helpers.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "geometry/parallel_parts.h"
#include "model/section_pieces.h"
#include "model/tetra_slicer.h"

#include <QDebug>
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace {
// Rows of cells (or vertices) per part of the parallel passes.
constexpr long long kRowsPerPart = 8;
// i columns of cells per slab: a slab reads whole cache lines of each row of codes.
constexpr int kSlabWidth = 16;

// The cell codes of a level from one class byte per vertex: 0 the level passes through or
// touches the cell, 1 every corner above, -1 every corner below. True when some code is 0.
bool levelCodes(const GridClass& z, const double* w, double level, std::vector<signed char>& vertexClass, int* codes)
{
    enum : signed char { BELOW = 1, AT = 2, ABOVE = 4 };
    vertexClass.resize(static_cast<std::size_t>(z.nVertices));
    const long long I = z.I, IJ = static_cast<long long>(z.I) * z.J, layers = z.K;
    runParts((layers + kRowsPerPart - 1) / kRowsPerPart, [&](long long part) {
        const long long end = std::min(layers, (part + 1) * kRowsPerPart) * IJ;
        for (long long v = part * kRowsPerPart * IJ; v < end; ++v)
            vertexClass[v] = w[v] < level ? BELOW : (w[v] == level ? AT : ABOVE);
    });
    const long long cellLayers = z.K - 1, parts = (cellLayers + kRowsPerPart - 1) / kRowsPerPart;
    std::vector<char> partCrossed(static_cast<std::size_t>(parts), 0);
    runParts(parts, [&](long long part) {
        bool crossed = false;
        const long long k1 = std::min(cellLayers, (part + 1) * kRowsPerPart);
        long long cell = part * kRowsPerPart * (z.J - 1) * (I - 1);
        for (long long k = part * kRowsPerPart; k < k1; ++k)
            for (long long j = 0; j < z.J - 1; ++j)
                for (long long i = 0; i < I - 1; ++i, ++cell) {
                    const signed char* c = &vertexClass[static_cast<std::size_t>(k * IJ + j * I + i)];
                    const int seen = c[0] | c[1] | c[I] | c[I + 1] | c[IJ] | c[IJ + 1] | c[IJ + I] | c[IJ + I + 1];
                    const int code = (seen & AT) || seen == (BELOW | ABOVE) ? 0 : (seen == ABOVE ? 1 : -1);
                    codes[cell] = code;
                    crossed = crossed || code == 0;
                }
        partCrossed[part] = crossed;
    });
    return std::find(partCrossed.begin(), partCrossed.end(), 1) != partCrossed.end();
}

using SlabPieces = std::vector<std::unique_ptr<PolygonPieces>>;

// The pieces of a zone's cells of code 0, one slab of i columns per entry. Cut in order, i
// outermost and k innermost, the slabs one after the other make the surface's own order.
// Throws when memory runs out.
void cutZone(const GridClass& zone, int func, double level, const int* codes, SlabPieces& slabs)
{
    const long long ci = zone.I - 1, cj = zone.J - 1, ck = zone.K - 1;
    const long long count = (ci + kSlabWidth - 1) / kSlabWidth;
    slabs.clear();
    for (long long s = 0; s < count; ++s) slabs.push_back(std::make_unique<PolygonPieces>(3, 0));
    runParts(count, [&](long long s) {
        const long long i0 = s * kSlabWidth, i1 = std::min(ci, i0 + kSlabWidth);
        // The codes are read in their own order, since striding through them by k on a
        // large zone misses the cache every time; the keys then sort into cutting order.
        std::vector<long long> crossed;
        for (long long k = 0; k < ck; ++k)
            for (long long j = 0; j < cj; ++j) {
                const int* row = codes + (k * cj + j) * ci;
                for (long long i = i0; i < i1; ++i)
                    if (row[i] == 0) crossed.push_back((i * cj + j) * ck + k);
            }
        std::sort(crossed.begin(), crossed.end());
        TetraSlicer slicer(zone, {func}, nullptr, nullptr, level);
        PolygonPieces& pieces = *slabs[s];
        for (long long key : crossed) {
            const int k = static_cast<int>(key % ck), j = static_cast<int>(key / ck % cj), i = static_cast<int>(key / ck / cj);
            slicer.loadCell(i, j, k);
            slicer.sliceCell(pieces, nullptr, true, false);
        }
    });
}

// The pieces of a zone at a level: its cell codes, then its slabs when the level crosses it.
void cutZoneAtLevel(const GridClass& zone, int func, double level, SlabPieces& slabs)
{
    std::unique_ptr<int[]> codes(allocArray<int>((zone.I - 1LL) * (zone.J - 1) * (zone.K - 1)));
    std::vector<signed char> vertexClass;
    if (levelCodes(zone, zone.vertexFuncs[func], level, vertexClass, codes.get())) cutZone(zone, func, level, codes.get(), slabs);
}

// Appends the zones' slabs of pieces, in order, after the mesh's points and polygons, into
// arrays of the exact new size. Throws when memory runs out; the mesh is then unchanged.
void appendPieces(MeshClass& mesh, const std::vector<SlabPieces>& zones)
{
    std::vector<const PolygonPieces*> slabs;
    for (const SlabPieces& zone : zones)
        for (const auto& slab : zone) slabs.push_back(slab.get());
    const std::size_t n = slabs.size();
    std::vector<long long> points(n + 1), triangles(n + 1), quads(n + 1);
    points[0] = mesh.nVertices;
    triangles[0] = mesh.cellCount[3];
    quads[0] = mesh.cellCount[4];
    for (std::size_t s = 0; s < n; ++s) {
        points[s + 1] = points[s] + slabs[s]->points.count();
        triangles[s + 1] = triangles[s] + slabs[s]->triangles.size() / 3;
        quads[s + 1] = quads[s] + slabs[s]->quads.size() / 4;
    }
    if (points[n] == points[0]) return;
    checkSectionPoints(points[n]);
    if (3 * triangles[n] > INT_MAX || 4 * quads[n] > INT_MAX) throw std::bad_alloc();
    auto xyz = bufferToFill<double>(3 * points[n]);
    auto triangleCorners = bufferToFill<int>(3 * triangles[n]);
    auto quadCorners = bufferToFill<int>(4 * quads[n]);
    auto triangleMaterials = std::make_unique<int[]>(static_cast<std::size_t>(triangles[n]));
    auto quadMaterials = std::make_unique<int[]>(static_cast<std::size_t>(quads[n]));
    const auto keep = [](const auto* from, long long count, auto* to) {
        if (from) std::copy(from, from + count, to);
    };
    keep(mesh.xyz, 3 * points[0], xyz.get());
    keep(mesh.cells[3], 3 * triangles[0], triangleCorners.get());
    keep(mesh.cells[4], 4 * quads[0], quadCorners.get());
    keep(mesh.materials[3], triangles[0], triangleMaterials.get());
    keep(mesh.materials[4], quads[0], quadMaterials.get());
    runParts(static_cast<long long>(n), [&](long long s) {
        const PolygonPieces& p = *slabs[s];
        std::copy(p.points.xyz.data(), p.points.xyz.data() + p.points.xyz.size(), xyz.get() + 3 * points[s]);
        const int base = static_cast<int>(points[s]);
        int* t = triangleCorners.get() + 3 * triangles[s];
        for (long long c = 0; c < p.triangles.size(); ++c) t[c] = p.triangles[c] + base;
        int* q = quadCorners.get() + 4 * quads[s];
        for (long long c = 0; c < p.quads.size(); ++c) q[c] = p.quads[c] + base;
    });
    releaseArray(mesh.xyz);
    releaseArray(mesh.cells[3]);
    releaseArray(mesh.cells[4]);
    releaseArray(mesh.materials[3]);
    releaseArray(mesh.materials[4]);
    mesh.xyz = xyz.release();
    mesh.cells[3] = triangleCorners.release();
    mesh.cells[4] = quadCorners.release();
    mesh.materials[3] = triangleMaterials.release();
    mesh.materials[4] = quadMaterials.release();
    mesh.nVertices = static_cast<int>(points[n]);
    mesh.cellCount[3] = static_cast<int>(triangles[n]);
    mesh.cellCount[4] = static_cast<int>(quads[n]);
}
}  // namespace

int compareFloats(const float* a, const float* b)
{
    const bool nanA = std::isnan(*a), nanB = std::isnan(*b);
    if (nanA || nanB) return nanA - nanB;
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

int ModelClass::levelColors(float min, float max, const float* levels, int n, float** colours)
{
    float* rgba = allocArray<float>(4LL * n);
    float range = std::fabs(max - min);
    if (range == 0.0f) range = 1.0f;  // a single-valued function: every level is blue
    for (int l = 0; l < n; ++l) {
        float* c = rgba + 4 * l;
        c[3] = 1.0f;
        if (!std::isfinite(levels[l])) continue;  // cuts nothing, so no hue
        const float hue = (1.0f - (levels[l] - min) / range) * 240.0f;
        hsvToRgb(hue, 1.0f, 1.0f, &c[0], &c[1], &c[2]);
    }
    *colours = rgba;
    return 0;
}

int ModelClass::buildGridIsosurface(int func, float level, const int* codes, GridClass* zone, MeshClass* mesh)
{
    try {
        std::vector<SlabPieces> slabs(1);
        cutZone(*zone, func, level, codes, slabs[0]);
        appendPieces(*mesh, slabs);
    } catch (...) {
        return 1;  // the mesh is as it was
    }
    return 0;
}

int ModelClass::setIsosurfaces(float* levels, int n, ModelClass** out, ModelClass* properties, int listBase)
{
    *out = nullptr;
    const int func = currentFunction;
    // Only a vertex function with its range can be contoured.
    if (n <= 0 || grids.isEmpty() || func < 0 || func >= nodeFunctionNames.size() || !nodeFuncMin || !nodeFuncMax)
        return -1;
    std::sort(levels, levels + n, [](float a, float b) { return compareFloats(&a, &b) < 0; });
    auto* derived = new ModelClass;
    int result = 0;
    float* colours = nullptr;
    try {
        levelColors(nodeFuncMin[func], nodeFuncMax[func], levels, n, &colours);
    } catch (...) {
        result = 1;  // the set is finished without zones
    }
    std::unique_ptr<float[]> colourTable(colours);
    for (int lv = 0; lv < n && result == 0; ++lv) {
        const float level = levels[lv];
        if (!std::isfinite(level)) continue;
        qDebug().noquote() << QString();
        try {
            auto mesh = std::make_unique<MeshClass>();
            initMeshTables(*mesh, 0);
            // Every zone's pieces first, so that the level's arrays are written once. Several
            // zones are cut on threads of their own, the slabs of a single zone otherwise.
            std::vector<const GridClass*> carriers;
            for (int zi = 0; zi < grids.size(); ++zi) {
                const GridClass* z = grids[zi];
                if (z->I < 2 || z->J < 2 || z->K < 2 || func >= z->nVertexFuncs || !z->vertexFuncs ||
                    !z->vertexFuncs[func])
                    continue;
                qDebug() << "isosurf num =" << lv << "( func =" << level << "), zone num =" << zi;
                carriers.push_back(z);
            }
            std::vector<SlabPieces> slabs(carriers.size());
            try {
                runParts(static_cast<long long>(carriers.size()),
                         [&](long long c) { cutZoneAtLevel(*carriers[c], func, level, slabs[c]); });
                appendPieces(*mesh, slabs);
            } catch (...) {
                result = 1;
            }
            if (result != 0 || mesh->nVertices == 0) continue;  // an unfinished level is dropped
            copyBlockProperties(mesh.get(), grids.first());
            mesh->name = "Iso(" + nodeFunctionNames[func] + "=" + QString::number(level, 'g', 6) + ")";
            mesh->zoneNumber = lv;
            for (int a = 0; a < 3; ++a) {
                mesh->bboxMin[a] = bboxMin[a];
                mesh->bboxMax[a] = bboxMax[a];
                mesh->centroid[a] = center[a];
            }
            for (int c = 0; c < 3; ++c) mesh->uniformColor[c] = colourTable[4 * lv + c];
            mesh->uniformColor[3] = 1.0f;
            derived->meshes.append(mesh.release());
        } catch (...) {
            result = 1;
        }
    }
    const int built = finishSection(derived, out, properties, listBase, 6, result, "Isosurface " + properties->fileName,
                                    tr("Isosurface "));
    if (*out) {
        derived->isIsosurface = 1;
        derived->functionKind = 0;
        derived->setViewFaces(1);
    }
    return built;
}
