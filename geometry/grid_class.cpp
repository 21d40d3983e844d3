/*
 * Turns a structured block of vertices into arrays for a GL view: shell points, line segments,
 * shell triangles with flat normals, and one texture coordinate per triangle vertex. prepareData
 * checks the dimensions against the vertex arrays and runs the builders in a fixed order, each
 * step waiting for the success of the one before. Lines are described by segment families and
 * surfaces by layers, and the same description drives the count, the allocation and then the
 * writing. Texture coordinates belong to triangle vertices purely by position, so both must walk
 * the same layers in the same order.
 */
#include "geometry/grid_class.h"

#include "geometry/array_buffer.h"
#include "geometry/geometry_helpers.h"
#include "geometry/guarded_call.h"

#include <QDebug>
#include <algorithm>
#include <climits>
#include <memory>

namespace {
// Texture coordinate of a value; deliberately not clamped to 0..1.
inline float texCoordOf(double value, float min, float range)
{
    // With min 10 and range 20 a value of 15 gives 0.25 and a value of 40 gives 1.5. The range
    // must not be zero; writeTexCoords sees to that.
    return static_cast<float>((value - min) / range);
}

inline void putVertex(float* out, const double* p)
{
    out[0] = static_cast<float>(p[0]);
    out[1] = static_cast<float>(p[1]);
    out[2] = static_cast<float>(p[2]);
}
}  // namespace

// cellFunctions has to be null from the start, because free, which the destructor also runs, tests
// the pointer before walking the table.
GridClass::GridClass()
{
    BasicClass::init();
    cellFunctions = nullptr;
    // As after free: a zone nobody filled is refused by prepareData, not read.
    I = J = K = -1;
}

// The cell functions must go here, since the base destructor can no longer reach this class's
// override of free.
GridClass::~GridClass() { GridClass::free(); }

// Resets the base part alone; I, J, K and cellFunctions are set by the constructor and by free
// themselves.
void GridClass::init() { BasicClass::init(); }

void GridClass::free()
{
    BasicClass::free();
    I = J = K = -1;
    if (cellFunctions) {
        // The value arrays go before the table that holds their pointers, and nCellFuncs is zeroed
        // after the loop because it is the loop's bound.
        for (int f = 0; f < nCellFuncs; ++f) releaseArray(cellFunctions[f]);
        releaseArray(cellFunctions);
    }
    nCellFuncs = 0;
    init();
}

// The copy stays in a unique_ptr until it is complete, so an exception at any step destroys it
// through the destructor and the caller sees nullptr instead of half a zone.
GridClass* GridClass::clone() const
{
    try {
        std::unique_ptr<GridClass> copy(new GridClass);
        copyDataTo(copy.get());
        copy->I = I;
        copy->J = J;
        copy->K = K;
        if (cellFunctions) {
            copy->cellFunctions = allocArray<double*>(nCellFuncs);
            // The length follows the cell-array rule, so a sheet's single cell layer is copied
            // too.
            for (int f = 0; f < nCellFuncs; ++f) copy->cellFunctions[f] = copyArray(cellFunctions[f], cellsCount());
        }
        return copy.release();
    } catch (...) {  // a partial copy is released with its zone
        return nullptr;
    }
}

// Comparing with INT_MAX / per avoids forming a product that could overflow. For per = 3 the limit
// is 715827882: that count needs 2147483646 floats and passes, one more is refused. It throws
// rather than returns, so callers must run inside guardedCall or a try block.
int GridClass::fitCount(long long n, int per)
{
    if (n < 0 || n > INT_MAX / per) throw ERR_NO_MEMORY;
    return static_cast<int>(n);
}

// Old arrays go first, which keeps the peak memory down. nPoints is zeroed before the allocations,
// so if one of them throws the zone shows no points instead of a count without data behind it.
void GridClass::allocateViewPoints(int n)
{
    releaseArray(pointsIndex);
    releaseArray(pointsXYZ);
    nPoints = 0;
    pointsXYZ = allocArray<double>(3LL * n);
    pointsIndex = allocArray<int>(n);
}

// A 5 x 4 x 1 sheet gives 4 * 3 * 1 = 12 cells. The result is at least 1 whatever the dimensions,
// so a cell function has a first value to read.
long long GridClass::cellsCount() const
{
    return (std::max(I, 2) - 1LL) * (std::max(J, 2) - 1LL) * (std::max(K, 2) - 1LL);
}

// In a 5 x 4 x K zone cell (2, 1, 0) is (0 * 3 + 1) * 4 + 2 = 6. K is not needed, as k is the
// slowest index.
long long GridClass::cellNumber(int i, int j, int k) const
{
    const long long cellsI = std::max(I, 2) - 1LL;
    const long long cellsJ = std::max(J, 2) - 1LL;
    return (k * cellsJ + j) * cellsI + i;
}

// The later builders index xyz through I, J and K without checking again, so the product has to
// equal nVertices before they run. A single row such as 10 x 1 x 1 passes this test and gets its
// view points, but it has no quadrilateral, so the triangle step ends with ERR_NO_POINTS.
int GridClass::prepareData()
{
    if (I < 1 || J < 1 || K < 1) return ERR_NO_POINTS;
    if (static_cast<long long>(I) * J * K != nVertices || !xyz) return ERR_UNKNOWN;
    int result = computeSize();
    if (result == 0) result = computeCellsFuncs();
    if (result == 0) result = constructViewPoints();
    if (result == 0) result = constructEdges();
    if (result == 0) result = constructTriangles();
    return result;
}

int GridClass::computeCellsFuncs()
{
    return guardedCall("computeCellsFuncs", [&] {
        // Having no cell functions counts as success, so that prepareData goes on to the view
        // points.
        if (!cellFunctions) return 0;
        releaseArray(cellFuncMin);
        releaseArray(cellFuncMax);
        cellFuncMin = allocArray<float>(nCellFuncs);
        cellFuncMax = allocArray<float>(nCellFuncs);
        const long long cells = cellsCount();
        for (int f = 0; f < nCellFuncs; ++f) {
            const double* values = cellFunctions[f];
            // The index f stays tied to the function number, so a missing array is stepped over
            // and the ranges are not packed together.
            if (!values) continue;
            float mn = static_cast<float>(values[0]);
            float mx = mn;
            for (long long c = 1; c < cells; ++c) {
                if (values[c] < mn) mn = static_cast<float>(values[c]);
                if (values[c] > mx) mx = static_cast<float>(values[c]);
            }
            cellFuncMin[f] = mn;
            cellFuncMax[f] = mx;
        }
        return 0;
    });
}

// nPoints is set here, after the writing, so a failed build does not announce points. For
// dimensions of 1 or more the two counts agree; the rest handles a direct call with smaller ones.
// The shortened copy is made before the old array is released, so a failed copy loses nothing.
void GridClass::finishViewPoints(int written, int expected)
{
    nPoints = written;
    if (written == expected) return;
    qDebug("points????");
    if (written == 0) return;
    double* shrunk = copyArray(pointsXYZ, 3LL * written);
    releaseArray(pointsXYZ);
    pointsXYZ = shrunk;
}

// Collects the outer vertices, and for a sheet or a row every vertex. The count comes from a
// formula first, so the arrays are allocated once. For 4 x 3 x 5 it gives 2 * (1 * 2 + 5 * 5) =
// 54, which is the 60 vertices less the 2 * 1 * 3 = 6 inside. The loop must visit exactly these.
int GridClass::constructViewPoints()
{
    return guardedCall("constructViewPoints", [&] {
        long long expected;
        if (I >= 2 && J >= 2 && K >= 2)
            expected = 2 * ((J - 2LL) * (I - 2) + (I + J - 2LL) * K);
        else if (I >= 2)
            expected = J < 2 ? static_cast<long long>(K) * I : static_cast<long long>(J) * I;
        else
            expected = static_cast<long long>(K) * J;
        // The cast keeps the lambda's return type int, as its other return needs.
        if (expected <= 0) return static_cast<int>(ERR_NO_POINTS);
        const int n = fitCount(expected);
        allocateViewPoints(n);
        int written = 0;
        for (int i = 0; i < I; ++i) {
            for (int j = 0; j < J; ++j) {
                // Away from the i and j sides only the two k sides belong to the shell.
                const bool inner = i != 0 && i != I - 1 && j != 0 && j != J - 1;
                // For an inner column the step jumps from k = 0 straight to K - 1. The lower bound
                // of 1 keeps the loop moving when K is 1.
                const int kStep = inner ? std::max(K - 1, 1) : 1;
                for (int k = 0; k < K; k += kStep) {
                    const int v = vertexNumber(i, j, k);
                    std::copy(vertexXYZ(v), vertexXYZ(v) + 3, pointsXYZ + 3LL * written);
                    // Remembers which vertex a view point came from.
                    pointsIndex[written++] = v;
                }
            }
        }
        finishViewPoints(written, n);
        return 0;
    });
}

// ---- edge lines -------------------------------------------------------------------------

namespace {
// {0, n - 1}, only 0 when n is below 2.
constexpr int endsStep(int n) { return n > 1 ? n - 1 : 1; }
}  // namespace

// The twelve block edges, four per direction, as the combinations of the two ends on the other
// axes. A dimension of 1 has one end and no segments along itself: 5 x 4 x 1 gives 4 * 2 + 2 * 3 +
// 0 = 14 segments, the border of the sheet drawn once.
int GridClass::boundFamilies(SegmentFamily out[3]) const
{
    const IndexRange endsI{0, std::max(I - 1, 0), endsStep(I)};
    const IndexRange endsJ{0, std::max(J - 1, 0), endsStep(J)};
    const IndexRange endsK{0, std::max(K - 1, 0), endsStep(K)};
    out[0] = {{{0, I - 2, 1}, endsJ, endsK}, 0};
    out[1] = {{endsI, {0, J - 2, 1}, endsK}, 1};
    out[2] = {{endsI, endsJ, {0, K - 2, 1}}, 2};
    return 3;
}

// Two families per pair of opposite faces, one for each direction of grid line. The block's own
// edges belong to two faces and are written twice, so 2 x 2 x 2 gives 24 segments for 12 edges.
// The conditions drop faces without area; otherwise a sheet's border would be added again by its
// side faces.
int GridClass::surfFamilies(SegmentFamily out[6]) const
{
    const IndexRange endsI{0, std::max(I - 1, 0), endsStep(I)};
    const IndexRange endsJ{0, std::max(J - 1, 0), endsStep(J)};
    const IndexRange endsK{0, std::max(K - 1, 0), endsStep(K)};
    const IndexRange allI{0, I - 1, 1}, allJ{0, J - 1, 1}, allK{0, K - 1, 1};
    const IndexRange startsI{0, I - 2, 1}, startsJ{0, J - 2, 1}, startsK{0, K - 2, 1};
    int n = 0;
    if (I >= 2 && J >= 2) {  // the faces k = 0 and k = K - 1
        out[n++] = {{allI, startsJ, endsK}, 1};
        out[n++] = {{startsI, allJ, endsK}, 0};
    }
    if (I >= 2 && K >= 2) {  // j = 0 and j = J - 1
        out[n++] = {{allI, endsJ, startsK}, 2};
        out[n++] = {{startsI, endsJ, allK}, 0};
    }
    if (J >= 2 && K >= 2) {  // i = 0 and i = I - 1
        out[n++] = {{endsI, allJ, startsK}, 2};
        out[n++] = {{endsI, startsJ, allK}, 1};
    }
    return n;
}

// An empty range makes its family's product zero. The total is exact for writeSegments, which
// loops over the same ranges.
long long GridClass::familiesSegments(const SegmentFamily* families, int n)
{
    long long segments = 0;
    for (int f = 0; f < n; ++f)
        segments += families[f].range[0].count() * families[f].range[1].count() * families[f].range[2].count();
    return segments;
}

// Writes six floats per segment; out must have room for familiesSegments of the same families.
// Adding the stride of the axis gives the second end: in a 5 x 4 x K zone one step along k is 20
// vertex numbers. That end exists because the range along the axis stops at the dimension minus 2.
void GridClass::writeSegments(const SegmentFamily* families, int n, float* out) const
{
    const int strides[3] = {1, I, I * J};
    for (int f = 0; f < n; ++f) {
        const SegmentFamily& s = families[f];
        const int step = strides[s.axis];
        if (s.range[0].count() == 0 || s.range[1].count() == 0 || s.range[2].count() == 0) continue;
        // Steps are at least 1 by endsStep, which returns 1 for a dimension of 1, where n - 1 = 0
        // would loop for ever.
        for (int i = s.range[0].first; i <= s.range[0].last; i += s.range[0].step) {
            for (int j = s.range[1].first; j <= s.range[1].last; j += s.range[1].step) {
                for (int k = s.range[2].first; k <= s.range[2].last; k += s.range[2].step) {
                    const int v = vertexNumber(i, j, k);
                    putVertex(out, vertexXYZ(v));
                    putVertex(out + 3, vertexXYZ(v + step));
                    out += 6;
                }
            }
        }
    }
}

// Nothing to draw and too many points are both refused before the old lines are touched. After
// that the old array is released first, with nLinePoints at 0 in case the allocation throws.
void GridClass::buildLines(const SegmentFamily* families, int n)
{
    const long long segments = familiesSegments(families, n);
    if (segments == 0) throw ERR_NO_POINTS;
    const int points = fitCount(2 * segments, 3);
    releaseArray(linePoints);
    nLinePoints = 0;
    linePoints = allocArray<float>(3LL * points);
    nLinePoints = points;
    writeSegments(families, n, linePoints);
}

namespace {
// Counts points, not floats, so the limit is INT_MAX itself; buildLines refuses earlier, when
// three floats per point no longer fit.
int pointsOrUnknown(long long segments) { return 2 * segments > INT_MAX ? -1 : static_cast<int>(2 * segments); }
}  // namespace

int GridClass::boundEdgesCount() const
{
    SegmentFamily families[3];
    // The argument boundFamilies fills the array and returns its length before familiesSegments
    // starts reading it.
    return pointsOrUnknown(familiesSegments(families, boundFamilies(families)));
}

int GridClass::surfEdgesCount() const
{
    SegmentFamily families[6];
    return pointsOrUnknown(familiesSegments(families, surfFamilies(families)));
}

int GridClass::constructBoundEdges()
{
    return guardedCall("constructBoundEdges", [&] {
        SegmentFamily families[3];
        buildLines(families, boundFamilies(families));
        return 0;
    });
}

// A zone with just one dimension above 1 has no surface family, so buildLines throws ERR_NO_POINTS
// here, while constructBoundEdges still gives its row of segments.
int GridClass::constructSurfEdges()
{
    return guardedCall("constructSurfEdges", [&] {
        SegmentFamily families[6];
        buildLines(families, surfFamilies(families));
        return 0;
    });
}

int GridClass::constructEdges()
{
    switch (viewSettings.viewEdges) {
    case 0:
        releaseArray(linePoints);
        nLinePoints = 0;
        return 0;
    case 1: return constructBoundEdges();
    case 2: return constructSurfEdges();
    default: return 0;  // the slice lines belong to the slices panel
    }
}

int GridClass::facesTrianglesCount() const
{
    if (I < 1 || J < 1 || K < 1) return 0;
    // Each term counts the quadrilaterals in the layers across one axis. A 3 x 2 x 2 zone gives 4
    // + 4 + 3 = 11, so 66 vertices; its shell has 10, the other being the face between the two
    // cells.
    const long long quads = (I - 1LL) * (J - 1) * K + (I - 1LL) * J * (K - 1) + static_cast<long long>(I) * (J - 1) * (K - 1);
    return 6 * quads > INT_MAX ? -1 : static_cast<int>(6 * quads);
}

// ---- layers: triangles and texture coordinates ------------------------------------------

int GridClass::shellLayers(Layer out[6]) const
{
    // This order is a contract: triangles, texture coordinates and picking all rely on it. A
    // dimension of 1 gives one layer instead of two, so a sheet is not drawn twice.
    int n = 0;
    out[n++] = {2, 0};
    if (K > 1) out[n++] = {2, K - 1};
    out[n++] = {1, 0};
    if (J > 1) out[n++] = {1, J - 1};
    out[n++] = {0, 0};
    if (I > 1) out[n++] = {0, I - 1};
    return n;
}

// u and v are the lower and the higher of the two other axes, as in forEachLayerTriangle. A
// dimension of 1 gives 0 quadrilaterals.
long long GridClass::layerQuads(const Layer& layer) const
{
    const int u = dimension(layer.axis == 0 ? 1 : 0);
    const int v = dimension(layer.axis == 2 ? 1 : 2);
    return std::max(u - 1LL, 0LL) * std::max(v - 1LL, 0LL);
}

// The vertex and cell builders write the same number of values: one per triangle vertex.
long long GridClass::layersVertexCount(const Layer* layers, int n) const
{
    long long vertices = 0;
    for (int l = 0; l < n; ++l) vertices += 6 * layerQuads(layers[l]);
    return vertices;
}

// Advances pos by 18 floats per quadrilateral, so the next layer continues where this one stopped.
// A layer of 12 quadrilaterals moves it from 0 to 216.
void GridClass::addLayerTriangles(int& pos, const Layer& layer)
{
    const int u1 = dimension(layer.axis == 0 ? 1 : 0) - 1;
    const int v1 = dimension(layer.axis == 2 ? 1 : 2) - 1;
    float* out = viewTriangles + pos;
    forEachLayerTriangle(layer, 0, u1, 0, v1, [&](int a, int b, int c) {
        putVertex(out, vertexXYZ(a));
        putVertex(out + 3, vertexXYZ(b));
        putVertex(out + 6, vertexXYZ(c));
        out += 9;
    });
    pos = static_cast<int>(out - viewTriangles);
}

// Uses the same traversal as addLayerTriangles, which is what puts value number n on triangle
// vertex number n. Here pos grows by 6 per quadrilateral.
void GridClass::addLayerVertexTexCoords(int& pos, const double values[], float min, float range, const Layer& layer)
{
    const int u1 = dimension(layer.axis == 0 ? 1 : 0) - 1;
    const int v1 = dimension(layer.axis == 2 ? 1 : 2) - 1;
    float* out = texCoords + pos;
    forEachLayerTriangle(layer, 0, u1, 0, v1, [&](int a, int b, int c) {
        out[0] = texCoordOf(values[a], min, range);
        out[1] = texCoordOf(values[b], min, range);
        out[2] = texCoordOf(values[c], min, range);
        out += 3;
    });
    pos = static_cast<int>(out - texCoords);
}

// Gives a quadrilateral the colour of the cell behind it. It has its own loops, which must keep u
// outside and v inside to stay in step with the triangles.
void GridClass::addLayerCellTexCoords(int& pos, const double values[], float min, float range, const Layer& layer)
{
    const int uAxis = layer.axis == 0 ? 1 : 0;
    const int vAxis = layer.axis == 2 ? 1 : 2;
    // Without this a dimension of 1 would count as one cell below and write six values for a
    // quadrilateral that was not built.
    if (dimension(uAxis) == 1 || dimension(vAxis) == 1) return;
    // The cell layer on the inner side of the last vertex layer; a sheet has cell layer 0.
    const int across = std::max(dimension(layer.axis), 2);
    // With K = 5 vertex layer 4 takes cell layer 3 and layer 0 takes cell layer 0.
    const int cellLayer = layer.index == across - 1 ? layer.index - 1 : layer.index;
    const int uCells = std::max(dimension(uAxis), 2) - 1;
    const int vCells = std::max(dimension(vAxis), 2) - 1;
    int index[3];
    index[layer.axis] = cellLayer;
    for (int u = 0; u < uCells; ++u) {
        for (int v = 0; v < vCells; ++v) {
            index[uAxis] = u;
            index[vAxis] = v;
            const float t = texCoordOf(values[cellNumber(index[0], index[1], index[2])], min, range);
            std::fill(texCoords + pos, texCoords + pos + 6, t);
            pos += 6;
        }
    }
}

// Leaves the zone without normals, so constructNormals has to follow.
void GridClass::replaceViewTriangles(const Layer* layers, int n)
{
    const int vertices = fitCount(layersVertexCount(layers, n), 3);
    // Layers that give nothing, or no memory for them, leave the zone's view as it was.
    if (vertices == 0) throw ERR_NO_POINTS;
    float* triangles = allocArray<float>(3LL * vertices);
    releaseArray(viewTriangles);
    releaseArray(viewNormals);
    // Coordinates of the old triangles would no longer match the new ones.
    releaseArray(texCoords);
    viewTriangles = triangles;
    nViewVertices = vertices;
    int pos = 0;
    for (int l = 0; l < n; ++l) addLayerTriangles(pos, layers[l]);
}

int GridClass::constructTriangles()
{
    return guardedCall("constructTriangles", [&] {
        Layer layers[6];
        replaceViewTriangles(layers, shellLayers(layers));
        return constructNormals();
    });
}

// Reads viewTriangles and nViewVertices, so it must run after they are replaced. Triangle t owns
// floats 9t to 9t + 8 in both arrays; its one normal is written to the first vertex and copied to
// the other two, which gives flat shading.
int GridClass::constructNormals()
{
    return guardedCall("constructNormals", [&] {
        releaseArray(viewNormals);
        viewNormals = allocArray<float>(3LL * nViewVertices);
        for (long long t = 0; t < nViewVertices / 3; ++t) {
            const float* v = viewTriangles + 9 * t;
            float* n = viewNormals + 9 * t;
            triangleNormal(v, v + 3, v + 6, n);
            std::copy(n, n + 3, n + 3);
            std::copy(n, n + 3, n + 6);
        }
        return 0;
    });
}

// The checks come before the release, so a refused request keeps the coordinates already there. A
// kind other than 1 or 2 leaves values null and is refused the same way.
void GridClass::writeTexCoords(const Layer* layers, int n, int func, float min, float max, int kind)
{
    if (nViewVertices == 0) throw ERR_NO_POINTS;
    const double* values = nullptr;
    if (kind == 1 && vertexFuncs && func >= 0 && func < nVertexFuncs) values = vertexFuncs[func];
    if (kind == 2 && cellFunctions && func >= 0 && func < nCellFuncs) values = cellFunctions[func];
    // Coordinates for other triangles than those shown would overrun or leave gaps.
    if (!values || layersVertexCount(layers, n) != nViewVertices) throw ERR_NO_POINTS;
    releaseArray(texCoords);
    texCoords = allocArray<float>(nViewVertices);
    float range = max - min;
    // A constant function with min equal to max then maps to 0 instead of dividing zero by zero.
    if (range == 0.0f) range = 1.0f;
    int pos = 0;
    for (int l = 0; l < n; ++l) {
        if (kind == 1)
            addLayerVertexTexCoords(pos, values, min, range, layers[l]);
        else
            addLayerCellTexCoords(pos, values, min, range, layers[l]);
    }
}

// Meant for the shell view: when the triangles shown have another vertex count, as slices usually
// do, writeTexCoords refuses.
int GridClass::setFuncTexCoords(int func, float min, float max, int kind)
{
    return guardedCall("setFuncTexCoords", [&] {
        Layer layers[6];
        writeTexCoords(layers, shellLayers(layers), func, min, max, kind);
        return 0;
    });
}
