// Isosurface sets: one surface zone per level of the current vertex function over the
// grid zones, each cell cut into the tetrahedra of the smooth section.
#include "model/model_class.h"

#include "geometry/array_buffer.h"
#include "geometry/color_helpers.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/section_pieces.h"
#include "model/tetra_slicer.h"

#include <QDebug>
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace {
// The cell codes of a level from one class byte per vertex: 0 the level passes through or
// touches the cell, 1 every corner above, -1 every corner below. True when some code is 0.
bool levelCodes(const GridClass& z, const double* w, double level, std::vector<signed char>& vertexClass, int* codes)
{
    enum : signed char { BELOW = 1, AT = 2, ABOVE = 4 };
    vertexClass.resize(static_cast<std::size_t>(z.nVertices));
    for (int v = 0; v < z.nVertices; ++v) vertexClass[v] = w[v] < level ? BELOW : (w[v] == level ? AT : ABOVE);
    const int I = z.I, IJ = z.I * z.J;
    bool crossed = false;
    long long cell = 0;
    for (int k = 0; k < z.K - 1; ++k)
        for (int j = 0; j < z.J - 1; ++j)
            for (int i = 0; i < I - 1; ++i, ++cell) {
                const signed char* c = &vertexClass[static_cast<std::size_t>(k) * IJ + j * I + i];
                const int seen = c[0] | c[1] | c[I] | c[I + 1] | c[IJ] | c[IJ + 1] | c[IJ + I] | c[IJ + I + 1];
                const int code = (seen & AT) || seen == (BELOW | ABOVE) ? 0 : (seen == ABOVE ? 1 : -1);
                codes[cell] = code;
                crossed = crossed || code == 0;
            }
    return crossed;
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
    // The pieces go straight into the level zone's arrays, which grow by doubling: a set of
    // many grid zones appends once per zone.
    PolygonPieces pieces(3, 0);
    GrowBuffer<int> triangleMaterials, quadMaterials;
    const long long points0 = mesh->nVertices, triangles0 = mesh->cellCount[3], quads0 = mesh->cellCount[4];
    pieces.points.xyz.adopt(mesh->xyz, 3 * points0);
    pieces.triangles.adopt(mesh->cells[3], 3 * triangles0);
    pieces.quads.adopt(mesh->cells[4], 4 * quads0);
    triangleMaterials.adopt(mesh->materials[3], triangles0);
    quadMaterials.adopt(mesh->materials[4], quads0);
    bool failed = false;
    try {
        TetraSlicer slicer(*zone, {func}, nullptr, nullptr, level);
        const long long ci = zone->I - 1, cj = zone->J - 1, ck = zone->K - 1;
        // The cells are cut i outermost and k innermost; the codes are read in their own
        // order, since striding through them by k on a large zone misses the cache every time.
        std::vector<long long> crossed;
        long long cell = 0;
        for (long long k = 0; k < ck; ++k)
            for (long long j = 0; j < cj; ++j)
                for (long long i = 0; i < ci; ++i, ++cell)
                    if (codes[cell] == 0) crossed.push_back((i * cj + j) * ck + k);
        std::sort(crossed.begin(), crossed.end());
        for (long long key : crossed) {
            const int k = static_cast<int>(key % ck), j = static_cast<int>(key / ck % cj), i = static_cast<int>(key / ck / cj);
            slicer.loadCell(i, j, k);
            slicer.sliceCell(pieces, nullptr, true, false);
        }
        const long long triangles = pieces.triangles.size() / 3, quads = pieces.quads.size() / 4;
        if (3 * triangles > INT_MAX || 4 * quads > INT_MAX) throw ERR_NO_MEMORY;
        triangleMaterials.resize(triangles, 0);
        quadMaterials.resize(quads, 0);
    } catch (...) {
        failed = true;  // the zone goes back as it was
        pieces.points.xyz.truncate(3 * points0);
        pieces.triangles.truncate(3 * triangles0);
        pieces.quads.truncate(4 * quads0);
        triangleMaterials.truncate(triangles0);
        quadMaterials.truncate(quads0);
    }
    mesh->nVertices = static_cast<int>(pieces.points.count());
    mesh->cellCount[3] = static_cast<int>(triangleMaterials.size());
    mesh->cellCount[4] = static_cast<int>(quadMaterials.size());
    mesh->xyz = pieces.points.xyz.release();
    mesh->cells[3] = pieces.triangles.release();
    mesh->cells[4] = pieces.quads.release();
    mesh->materials[3] = triangleMaterials.release();
    mesh->materials[4] = quadMaterials.release();
    return failed ? 1 : 0;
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
    std::vector<signed char> vertexClass;
    for (int lv = 0; lv < n && result == 0; ++lv) {
        const float level = levels[lv];
        if (!std::isfinite(level)) continue;
        qDebug().noquote() << QString();
        try {
            auto mesh = std::make_unique<MeshClass>();
            initMeshTables(*mesh, 0);
            for (int zi = 0; zi < grids.size() && result == 0; ++zi) {
                GridClass* z = grids[zi];
                if (z->I < 2 || z->J < 2 || z->K < 2 || func >= z->nVertexFuncs || !z->vertexFuncs ||
                    !z->vertexFuncs[func])
                    continue;
                std::unique_ptr<int[]> codes(allocArray<int>((z->I - 1LL) * (z->J - 1) * (z->K - 1)));
                const bool crossed = levelCodes(*z, z->vertexFuncs[func], level, vertexClass, codes.get());
                qDebug() << "isosurf num =" << lv << "( func =" << level << "), zone num =" << zi;
                if (crossed) result = buildGridIsosurface(func, level, codes.get(), z, mesh.get());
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
