#pragma once
// Working arrays of the sections and isosurfaces: point records (x, y, z, then vertex-function
// values) and the polygons or cells made of them with their cell values, all grown
// geometrically, and the filling of the unstructured zone built from them.
#include <algorithm>
#include <memory>
#include <vector>

class BasicClass;
class GridClass;
class MeshClass;

// Test seam: adding a point beyond this many in one array fails as if memory ran out, so the
// result-1 roads can be tested. Negative (the default) means no limit.
void setSectionPointLimit(long long points);
// Throws std::bad_alloc when one array would hold n points, beyond that limit or INT_MAX.
void checkSectionPoints(long long n);

// Power-of-two capacity of a grown buffer holding n entries (0 for none).
inline long long capacityFor(long long n)
{
    return n <= 1 ? n : 1LL << (64 - __builtin_clzll(static_cast<unsigned long long>(n - 1)));
}

// A plain new[] buffer whose capacity is always a power of two at least its size, so one
// handed to a zone and taken back later grows on without keeping a capacity there. Growth
// throws std::bad_alloc.
template <typename T>
class GrowBuffer {
public:
    GrowBuffer() = default;
    ~GrowBuffer() { delete[] data_; }
    GrowBuffer(const GrowBuffer&) = delete;
    GrowBuffer& operator=(const GrowBuffer&) = delete;

    // Takes over a buffer of `count` entries grown by this rule (or null).
    void adopt(T* data, long long count)
    {
        delete[] data_;
        data_ = data;
        size_ = data ? count : 0;
        capacity_ = capacityFor(size_);
    }
    T* release()
    {
        T* d = data_;
        data_ = nullptr;
        size_ = capacity_ = 0;
        return d;
    }
    void append(const T* values, long long n)
    {
        reserve(size_ + n);
        T* to = data_ + size_;
        for (long long i = 0; i < n; ++i) to[i] = values[i];  // records are short: no library call
        size_ += n;
    }
    void push(T value)
    {
        reserve(size_ + 1);
        data_[size_++] = value;
    }
    // Grows to n entries, the new ones set to value.
    void resize(long long n, T value)
    {
        reserve(n);
        if (n > size_) std::fill(data_ + size_, data_ + n, value);
        size_ = n;
    }
    void truncate(long long n) { size_ = std::min(size_, n); }
    long long size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T* data() const { return data_; }
    T* data() { return data_; }
    const T& operator[](long long i) const { return data_[i]; }

private:
    void reserve(long long n)
    {
        if (n <= capacity_ && data_) return;
        const long long capacity = capacityFor(n);
        T* grown = new T[static_cast<std::size_t>(capacity)];  // left unset: every entry is written
        std::copy(data_, data_ + size_, grown);
        delete[] data_;
        data_ = grown;
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    long long size_ = 0;
    long long capacity_ = 0;  // capacityFor(some size >= size_), so a handed-back buffer is never overrun
};

// Points kept column by column, so that the finished columns become the zone's arrays
// without a copy.
struct PointRecords {
    explicit PointRecords(int width) : width(width), values(new GrowBuffer<double>[width - 3]) {}
    // Appends the first `width` values of record (x, y, z, then the functions); returns the
    // point's number.
    int add(const double* record);
    long long count() const { return xyz.size() / 3; }
    const int width;  // 3 + the number of vertex-function values
    GrowBuffer<double> xyz;
    std::unique_ptr<GrowBuffer<double>[]> values;  // one column per vertex function
};

// Polygons that share no points: each one appends its own.
struct PolygonPieces {
    PolygonPieces(int width, int cellValueCount) : points(width), cellValueCount(cellValueCount) {}
    // Corners are records of at least points.width values; cellValues holds cellValueCount values.
    void addTriangle(const double* const corners[3], const double* cellValues);
    void addQuad(const double* const corners[4], const double* cellValues);
    bool empty() const { return points.xyz.empty(); }
    PointRecords points;
    const int cellValueCount;
    GrowBuffer<int> triangles;
    GrowBuffer<int> quads;
    GrowBuffer<double> triangleValues;  // cell-major, cellValueCount per triangle
    GrowBuffer<double> quadValues;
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
// The points become the zone's vertices (xyz) and vertex functions, with the source zone's
// flag of each function (0 where it has none); the points are left empty.
void setMeshPoints(MeshClass& mesh, PointRecords& points, const BasicClass& source);
// Cells of one kind: corner numbers, zero materials and their cell values (cell-major); the
// buffers are handed over.
void setMeshCells(MeshClass& mesh, int kind, GrowBuffer<int>& corners, GrowBuffer<double>& values);

// A plane the sections can use: finite point and normal, normal at least 1e-10 long.
bool usablePlane(const double point[3], const double normal[3]);
