/*
 * Sums a model's figures zone by zone. Each mesh zone first gets its line and view points, then
 * its cells are read for extreme sizes and unused vertices, and its border is counted. Grid zones
 * add to the points and outer points, the latter by formula. The Euler sum is gathered along the
 * way but handed out only at the end, once the kinds of zone and cell are known.
 */
#include "model/model_statistics.h"

#include "geometry/geometry_helpers.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <algorithm>
#include <vector>

namespace {
// -1 stands for no value yet, so a first value of 0 or more sets both ends; later ones only widen
// the range.
void keepExtremes(float value, float* minimum, float* maximum)
{
    if (value < *minimum || *minimum == -1.0f) *minimum = value;
    if (value > *maximum) *maximum = value;
}

// One pass over the cells: areas, volumes and the vertices that no cell uses.
void readCells(const MeshClass& zone, ModelStatistics* s)
{
    const int n = zone.nVertices;
    std::vector<unsigned char> used(static_cast<size_t>(n), 0);
    long long marked = 0;
    // Counts a vertex the first time a cell names it, and passes over numbers outside the zone,
    // which would index past the end of used.
    const auto mark = [&](const int* ids, int count) {
        for (int k = 0; k < count; ++k) {
            const int v = ids[k];
            if (v >= 0 && v < n && !used[v]) {
                used[v] = 1;
                ++marked;
            }
        }
    };
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        const int cellCount = zone.cellCount[kind];
        if (cellCount <= 0 || !zone.cells || !zone.cells[kind]) continue;
        const bool polygon = kind <= KIND_MAX_POLYGON;
        if (!polygon && !isVolumeKind(kind)) continue;
        const int nodes = nodesOfKind(kind);
        const int* cell = zone.cells[kind];
        for (int c = 0; c < cellCount; ++c, cell += nodes) {
            mark(cell, nodes);
            if (isSurfacePolygonKind(kind))
                keepExtremes(polygonArea(zone.xyz, cell, nodes), &s->minArea, &s->maxArea);
            else if (kind == KIND_TETRAHEDRON)
                keepExtremes(tetrahedronVolume(zone.xyz, cell), &s->minVolume, &s->maxVolume);
        }
    }
    // With 10 vertices of which the cells use 8, the zone adds 2.
    s->lost += n - marked;
}

// The counting form of the border edges drops the zone's shown border edges: set them
// aside meanwhile.
void countBorder(MeshClass& zone, ModelStatistics* s)
{
    int* shown = zone.borderEdges;
    const int nShown = zone.nBorderEdges;
    zone.borderEdges = nullptr;
    zone.nBorderEdges = 0;
    int vertices = 0;
    s->boundaryEdges += zone.constructBorderEdges(&vertices, true);
    s->boundaryVertices += vertices;
    zone.borderEdges = shown;
    zone.nBorderEdges = nShown;
}

// Takes the points off every side away from the total: 4 x 3 x 3 gives 36 - 2 * 1 * 1 = 34. A
// direction of 2 points or fewer has no inside, so then every point is outer.
long long outerGridVertices(const GridClass& zone)
{
    const auto inside = [](int d) { return static_cast<long long>(std::max(d - 2, 0)); };
    const long long all = static_cast<long long>(zone.I) * zone.J * zone.K;
    return all - inside(zone.I) * inside(zone.J) * inside(zone.K);
}
}  // namespace

ModelStatistics modelStatistics(ModelClass& model)
{
    ModelStatistics s;
    s.zones = static_cast<int>(model.meshes.size() + model.grids.size());
    s.hasZone = s.zones > 0;
    if (!model.meshes.isEmpty())
        s.functions = model.meshes.first()->nVertexFuncs;
    else if (!model.grids.isEmpty())
        s.functions = model.grids.first()->nVertexFuncs;

    bool onlyLowKinds = true;
    long long eulerSum = 0;
    for (MeshClass* zone : model.meshes) {
        // Both calls come before nLinePoints and nPoints are read below.
        zone->ensureLinePoints();
        zone->ensureViewPoints();
        s.points += zone->nVertices;
        long long faces = 0;
        for (int kind = 0; kind < KIND_COUNT; ++kind) {
            const long long count = zone->cellCount[kind];
            s.cellsOfKind[kind] += count;
            faces += count;
            if (kind >= 5 && count > 0) onlyLowKinds = false;
        }
        // Vertices less edges plus cells, with two line points to an edge: four triangles closing
        // a tetrahedron give 4 - 12 / 2 + 4 = 2.
        eulerSum += zone->nVertices - zone->nLinePoints / 2 + faces;
        s.outer += zone->nPoints;
        if (zone->nVertices <= 0) continue;
        readCells(*zone, &s);
        countBorder(*zone, &s);
    }
    for (const GridClass* zone : model.grids) {
        s.points += zone->nVertices;
        s.outer += outerGridVertices(*zone);
    }
    s.inner = s.points - s.outer;
    s.hasLost = model.grids.isEmpty();
    s.hasEuler = s.hasLost && onlyLowKinds;
    if (s.hasEuler) s.euler = eulerSum;
    return s;
}
