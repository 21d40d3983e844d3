/*
 * Collects cut points and the polygons on them, then hands the finished arrays to a mesh zone
 * without copying them. Pieces are gathered first, through add, addTriangle or addQuad, from
 * records that vertexRecord and columnValues can fill. For the zone, initMeshTables has to come
 * before setMeshCells, which writes into its tables. The setters empty the buffers they take over,
 * and from then on the zone holds the arrays.
 */
#include "model/section_pieces.h"

#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/clip_plane_class.h"

#include <climits>
#include <cmath>
#include <new>

namespace {
long long pointLimit = -1;

// Zone counts are int, so a larger count throws ERR_NO_MEMORY here, where checkSectionPoints
// throws std::bad_alloc.
int checkedCount(long long n)
{
    if (n > INT_MAX) throw ERR_NO_MEMORY;
    return static_cast<int>(n);
}
}  // namespace

void setSectionPointLimit(long long points) { pointLimit = points; }

void checkSectionPoints(long long n)
{
    if ((pointLimit >= 0 && n > pointLimit) || n > INT_MAX) throw std::bad_alloc();
}

int PointRecords::add(const double* record)
{
    const long long n = count();
    // Checked before anything is appended, so a refused point leaves the columns as they were.
    // With a limit of 2, the third point asks for 3 and throws.
    checkSectionPoints(n + 1);
    xyz.append(record, 3);
    for (int f = 0; f < width - 3; ++f) values[f].push(record[3 + f]);
    return static_cast<int>(n);
}

void PolygonPieces::addTriangle(const double* const corners[3], const double* cellValues)
{
    // No corner is shared: in an empty set the first triangle takes points 0, 1, 2 and the next
    // one 3, 4, 5.
    for (int c = 0; c < 3; ++c) triangles.push(points.add(corners[c]));
    if (cellValueCount > 0) triangleValues.append(cellValues, cellValueCount);
}

void PolygonPieces::addQuad(const double* const corners[4], const double* cellValues)
{
    for (int c = 0; c < 4; ++c) quads.push(points.add(corners[c]));
    if (cellValueCount > 0) quadValues.append(cellValues, cellValueCount);
}

std::vector<const double*> vertexColumns(const BasicClass& zone, int count)
{
    std::vector<const double*> columns(count, nullptr);
    for (int f = 0; f < count && f < zone.nVertexFuncs && zone.vertexFuncs; ++f) columns[f] = zone.vertexFuncs[f];
    return columns;
}

std::vector<const double*> cellColumns(const GridClass& zone, int count)
{
    std::vector<const double*> columns(count, nullptr);
    for (int f = 0; f < count && f < zone.nCellFuncs && zone.cellFunctions; ++f) columns[f] = zone.cellFunctions[f];
    return columns;
}

void columnValues(const std::vector<const double*>& columns, long long n, double* out)
{
    for (const double* column : columns) *out++ = column ? column[n] : 0.0;
}

void vertexRecord(const BasicClass& zone, const std::vector<const double*>& columns, int v, double* out)
{
    const double* p = zone.xyz + 3LL * v;
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
    columnValues(columns, v, out + 3);
}

void initMeshTables(MeshClass& mesh, int cellFuncCount)
{
    mesh.cells = allocArray<int*>(KIND_COUNT);
    mesh.materials = allocArray<int*>(KIND_COUNT);
    mesh.nCellFuncs = cellFuncCount;
    if (cellFuncCount > 0) mesh.cellFuncs = allocArray<double*>(KIND_COUNT);
}

void setMeshPoints(MeshClass& mesh, PointRecords& points, const BasicClass& source)
{
    // Read before the release below, which empties xyz and makes count() 0.
    const int n = checkedCount(points.count());
    const int functions = points.width - 3;
    if (functions > 0) {
        mesh.vertexFuncFlags = allocArray<unsigned char>(functions);
        if (source.vertexFuncFlags)
            for (int f = 0; f < functions && f < source.nVertexFuncs; ++f) mesh.vertexFuncFlags[f] = source.vertexFuncFlags[f];
        mesh.vertexFuncs = allocArray<double*>(functions);
        mesh.nVertexFuncs = functions;
        for (int f = 0; f < functions; ++f) mesh.vertexFuncs[f] = points.values[f].release();
    }
    mesh.xyz = points.xyz.release();
    mesh.nVertices = n;
}

void setMeshCells(MeshClass& mesh, int kind, GrowBuffer<int>& corners, GrowBuffer<double>& values)
{
    // A kind without cells keeps its empty table entries.
    if (corners.empty()) return;
    // Twelve corners of triangles make 12 / 3 = 4 cells.
    const int count = checkedCount(corners.size() / nodesOfKind(kind));
    // Allocated before the release: if this throws, the corners still belong to their buffer.
    mesh.materials[kind] = allocArray<int>(count);
    mesh.cells[kind] = corners.release();
    mesh.cellCount[kind] = count;
    if (mesh.cellFuncs) mesh.cellFuncs[kind] = values.release();
}

bool usablePlane(const double point[3], const double normal[3])
{
    for (int a = 0; a < 3; ++a)
        if (!std::isfinite(point[a])) return false;
    return ClipPlaneClass::isPlaneNormal(normal);
}
