#pragma once
// Working arrays of the sections and isosurfaces: point records (x, y, z, then vertex-function
// values) and the polygons or cells made of them with their cell values, all grown
// geometrically, and the filling of the unstructured zone built from them.
#include <vector>

class BasicClass;
class GridClass;
class MeshClass;

// Test seam: adding a point beyond this many in one array fails as if memory ran out, so the
// result-1 roads can be tested. Negative (the default) means no limit.
void setSectionPointLimit(long long points);

struct PointRecords {
    explicit PointRecords(int width) : width(width) {}
    // Appends the first `width` values of record; returns the point's number.
    int add(const double* record);
    long long count() const { return static_cast<long long>(data.size()) / width; }
    const int width;           // 3 + the number of vertex-function values
    std::vector<double> data;  // width values per point
};

// Polygons that share no points: each one appends its own.
struct PolygonPieces {
    PolygonPieces(int width, int cellValueCount) : points(width), cellValueCount(cellValueCount) {}
    // Corners are records of at least points.width values; cellValues holds cellValueCount values.
    void addTriangle(const double* const corners[3], const double* cellValues);
    void addQuad(const double* const corners[4], const double* cellValues);
    bool empty() const { return points.data.empty(); }
    PointRecords points;
    const int cellValueCount;
    std::vector<int> triangles;
    std::vector<int> quads;
    std::vector<double> triangleValues;  // cell-major, cellValueCount per triangle
    std::vector<double> quadValues;
};

// Vertex function f of the zone for f < count, null where the zone lacks it (read as 0).
std::vector<const double*> vertexColumns(const BasicClass& zone, int count);
// Cell function f of the grid for f < count, null where it lacks it.
std::vector<const double*> cellColumns(const GridClass& zone, int count);
// Each column's value at index n, 0 for a missing column.
void columnValues(const std::vector<const double*>& columns, long long n, double* out);
// Vertex v as a record: its coordinates, then the columns' values.
void vertexRecord(const BasicClass& zone, const std::vector<const double*>& columns, int v, double* out);

// Fresh per-kind tables (110 empty entries) for cells, materials and, with cell functions,
// their values; nCellFuncs set.
void initMeshTables(MeshClass& mesh, int cellFuncCount);
// The records as the zone's vertices (xyz) and its vertex functions, with the source zone's
// flag of each function (0 where it has none).
void setMeshPoints(MeshClass& mesh, const PointRecords& points, const BasicClass& source);
// Cells of one kind: corner numbers, zero materials and their cell values (cell-major).
void setMeshCells(MeshClass& mesh, int kind, const std::vector<int>& corners, const std::vector<double>& values);

// A plane the sections can use: finite point and normal, normal at least 1e-10 long.
bool usablePlane(const double point[3], const double normal[3]);
