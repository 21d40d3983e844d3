// Cell-by-cell operations of a structured zone: classification for sections, the faces of
// one cell, picking, neighbour blocks and the highlight of one cell.
#include "geometry/grid_class.h"

#include "geometry/array_buffer.h"
#include "geometry/geometry_helpers.h"

#include <GL/gl.h>
#include <algorithm>
#include <cassert>
#include <memory>
#include <type_traits>

namespace {
// Corner offsets (di, dj, dk) of the six faces of a cell; the right-hand normal points inward.
constexpr int kCellFaceCorners[6][4][3] = {
    {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}},  // k + 1
    {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}},  // k
    {{1, 0, 1}, {1, 1, 1}, {1, 1, 0}, {1, 0, 0}},  // i + 1
    {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}},  // i
    {{0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 1, 1}},  // j + 1
    {{1, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}},  // j
};

// This form frees with delete[], so it may own only arrays made with new[]. On success release()
// passes the array to the caller.
template <typename T>
using Owned = std::unique_ptr<T[]>;

// The eight corner vertex numbers of the cell whose lowest corner is base.
inline void cellCorners(int base, int I, int IJ, int out[8])
{
    out[0] = base;
    out[1] = base + 1;
    out[2] = base + I;
    out[3] = base + I + 1;
    out[4] = base + IJ;
    out[5] = base + IJ + 1;
    out[6] = base + IJ + I;
    out[7] = base + IJ + I + 1;
}

// Calls visit(cell, corners) for every cell of an I x J x K vertex block, i fastest.
template <typename Visit>
void forEachCellCorners(int I, int J, int K, Visit&& visit)
{
    // One buffer serves all cells, so visit must not keep the pointer. The counter cell matches
    // cellNumber as long as the three dimensions are at least 2, which both classifiers check
    // first.
    int corners[8];
    long long cell = 0;
    for (int k = 0; k < K - 1; ++k)
        for (int j = 0; j < J - 1; ++j)
            for (int i = 0; i < I - 1; ++i, ++cell) {
                cellCorners((k * J + j) * I + i, I, I * J, corners);
                visit(cell, corners);
            }
}
}  // namespace

// Marks each vertex with one bit for its side, then combines the bits of a cell's eight corners.
// The sign alone decides, so the normal need not have unit length. A false result can still come
// with an array: when every code is -1, *codes is set and the caller must release it.
bool GridClass::classifyCellsByPlane(const double point[3], const double normal[3], int** codes,
                                     bool positiveSide) const
{
    *codes = nullptr;
    // Returns with *codes null, so there is nothing for the caller to release.
    if (I < 2 || J < 2 || K < 2) return false;  // no cells
    enum : signed char { NEGATIVE = 1, POSITIVE = 2, ON_PLANE = 4 };
    try {
        // The side of each vertex once, rather than eight times over.
        Owned<signed char> side(allocArray<signed char>(nVertices));
        for (int v = 0; v < nVertices; ++v) {
            const double* c = vertexXYZ(v);
            // Computed in double and then narrowed, so a distance too small for a float, such as
            // 1e-50, becomes 0 and counts as on the plane.
            const float d = static_cast<float>((c[0] - point[0]) * normal[0] + (c[1] - point[1]) * normal[1] +
                                               (c[2] - point[2]) * normal[2]);
            side[v] = d < 0 ? NEGATIVE : (d > 0 ? POSITIVE : (d == 0 ? ON_PLANE : 0));
        }
        Owned<int> result(allocArray<int>((I - 1LL) * (J - 1) * (K - 1)));
        const signed char chosen = positiveSide ? POSITIVE : NEGATIVE;
        bool anyTaken = false;
        forEachCellCorners(I, J, K, [&](long long cell, const int* corners) {
            int seen = 0;
            // Seven positive corners and one on the plane give 2 | 4 = 6. With the positive side
            // chosen that is code 1; with the negative side chosen it is code 0. Eight positive
            // corners give 2, which is code 2 or -1 respectively.
            for (int c = 0; c < 8; ++c) seen |= side[corners[c]];
            int code;
            if ((seen & NEGATIVE) && (seen & POSITIVE))
                code = 0;
            else if (seen & chosen)
                code = (seen & ON_PLANE) ? 1 : 2;
            else
                code = (seen & ON_PLANE) ? 0 : -1;
            result[cell] = code;
            anyTaken = anyTaken || code >= 0;
        });
        *codes = result.release();
        return anyTaken;
    } catch (...) {
        // An allocation failed: *codes is still null and the arrays held by Owned have been
        // released.
        return false;
    }
}

// A vertex function needs all eight corners in range, a cell function its one value. Any kind
// other than 1 is read as a cell function. Unlike the plane test, the result is true even when no
// cell is in range, so the caller has to look at the flags.
bool GridClass::classifyCellsByRange(int func, float min, float max, int** flags, int kind) const
{
    *flags = nullptr;
    if (I < 2 || J < 2 || K < 2) return false;  // no cells
    const double* values = nullptr;
    if (kind == 1 && vertexFuncs && func >= 0 && func < nVertexFuncs) values = vertexFuncs[func];
    if (kind != 1 && cellFunctions && func >= 0 && func < nCellFuncs) values = cellFunctions[func];
    if (!values) return false;  // the section takes nothing from this zone
    try {
        Owned<int> result(allocArray<int>((I - 1LL) * (J - 1) * (K - 1)));
        if (kind == 1) {
            Owned<unsigned char> inside(allocArray<unsigned char>(nVertices));
            for (int v = 0; v < nVertices; ++v) {
                // Narrowed to float like the bounds, so a stored 0.1 meets a bound of 0.1f
                // exactly.
                const float x = static_cast<float>(values[v]);
                inside[v] = min <= x && x <= max;
            }
            // The vertex test was done once per vertex, so shared corners cost a lookup here and
            // not another comparison.
            forEachCellCorners(I, J, K, [&](long long cell, const int* corners) {
                bool all = true;
                for (int c = 0; c < 8; ++c) all = all && inside[corners[c]];
                result[cell] = all ? 1 : 0;
            });
        } else {
            // Equals the length of result because the three dimensions are at least 2 here, where
            // both cell-counting rules agree.
            const long long cells = cellsCount();
            for (long long c = 0; c < cells; ++c) result[c] = min <= values[c] && values[c] <= max ? 1 : 0;
        }
        *flags = result.release();
        return true;
    } catch (...) {
        return false;
    }
}

// Shared body of both getCellFaces overloads. The cell must have its upper corner inside the zone,
// since i + 1, j + 1 and k + 1 are used unchecked. centre needs 3 + n values and faceCentres six
// times as many, face f starting at f * (3 + n).
template <typename Real>
void GridClass::cellFaces(int i, int j, int k, int faces[24], Real centre[], Real faceCentres[], int n) const
{
    assert(n <= nVertexFuncs);
    for (int f = 0; f < 6; ++f)
        for (int c = 0; c < 4; ++c) {
            const int* d = kCellFaceCorners[f][c];
            // In a 5 x 4 x K zone cell (1, 2, 0) has corner (1, 1, 1) at vertex (1 * 4 + 3) * 5 +
            // 2 = 37.
            faces[4 * f + c] = vertexNumber(i + d[0], j + d[1], k + d[2]);
        }
    const int width = 3 + n;
    std::fill(centre, centre + width, Real(0));
    std::fill(faceCentres, faceCentres + 6 * width, Real(0));
    // Column m of the record: a coordinate (m < 3) or a vertex function's value.
    auto valueOf = [&](int vertex, int m) -> double {
        if (m < 3) return xyz[3LL * vertex + m];
        const int func = m - 3;
        // A function without data contributes 0, so the record keeps its width.
        return func < nVertexFuncs && vertexFuncs && vertexFuncs[func] ? vertexFuncs[func][vertex] : 0.0;
    };
    // Faces 0 and 1 hold all 8 corners. The double form sums in ascending vertex number, so
    // two cells sharing a face get the same bits for its centre and surfaces built from
    // the centres weld exactly.
    int cellOrder[8];
    int faceOrder[24];
    // The float form keeps this face order for its sums. Sorting touches the copies alone, because
    // faces itself must keep its winding for the caller.
    std::copy(faces, faces + 8, cellOrder);
    std::copy(faces, faces + 24, faceOrder);
    if constexpr (std::is_same_v<Real, double>) {
        cellCorners(vertexNumber(i, j, k), I, I * J, cellOrder);
        // Floating-point addition depends on order, and two neighbours list the corners of their
        // common face in different orders.
        for (int f = 0; f < 6; ++f) std::sort(faceOrder + 4 * f, faceOrder + 4 * f + 4);
    }
    for (int m = 0; m < width; ++m) {
        double sum = 0.0;
        for (int c = 0; c < 8; ++c) sum += valueOf(cellOrder[c], m);
        // Sums are kept in double for both forms and narrowed once at the end. The factors are
        // powers of two, so scaling brings in no rounding of its own in the normal range.
        centre[m] = static_cast<Real>(sum * 0.125);
        for (int f = 0; f < 6; ++f) {
            double faceSum = 0.0;
            for (int c = 0; c < 4; ++c) faceSum += valueOf(faceOrder[4 * f + c], m);
            faceCentres[f * width + m] = static_cast<Real>(faceSum * 0.25);
        }
    }
}

// The type of the output arrays selects the float form, which sums the corners in winding order.
void GridClass::getCellFaces(int i, int j, int k, int faces[24], float centre[], float faceCentres[], int n) const
{
    cellFaces(i, j, k, faces, centre, faceCentres, n);
}

void GridClass::getCellFaces(int i, int j, int k, int faces[24], double centre[], double faceCentres[], int n) const
{
    cellFaces(i, j, k, faces, centre, faceCentres, n);
}

// Inverts the layer builders: half the triangle number is a quadrilateral, whole layers are
// subtracted until it falls inside one, and the rest splits into u and v. In a 5 x 4 x 3 shell
// triangle 31 is quadrilateral 15; the first layer takes 12, leaving 3 in layer k = 2, so u = 1, v
// = 0 and the cell is (1, 0, 1).
void GridClass::pickCell(int* i, int* j, int* k, int triangle, int sliceI, int sliceJ, int sliceK) const
{
    *i = *j = *k = 0;
    if (triangle < 0 || triangle >= nViewVertices / 3) return;
    Layer layers[6];
    // The slices passed must be those the triangles were built from, otherwise the subtraction
    // below runs over different layers.
    int n = sliceLayers(sliceI, sliceJ, sliceK, layers);
    if (n == 0) n = shellLayers(layers);
    long long q = triangle / 2;  // two triangles a quadrilateral
    for (int l = 0; l < n; ++l) {
        const Layer& layer = layers[l];
        const long long quads = layerQuads(layer);
        if (q >= quads) {
            q -= quads;
            continue;
        }
        const int uAxis = layer.axis == 0 ? 1 : 0;
        const int vAxis = layer.axis == 2 ? 1 : 2;
        const int vQuads = dimension(vAxis) - 1;
        int index[3];
        // vQuads is not zero here: a layer without quadrilaterals was skipped above. Dividing by
        // it matches the builders, where v runs fastest.
        index[uAxis] = static_cast<int>(q / vQuads);
        index[vAxis] = static_cast<int>(q % vQuads);
        // The cell layer on the inner side of the last vertex layer; a sheet has only layer 0.
        index[layer.axis] = std::clamp(layer.index, 0, std::max(dimension(layer.axis) - 2, 0));
        *i = index[0];
        *j = index[1];
        *k = index[2];
        return;
    }
}

// Two opposite sides times six vertices make 12 per quadrilateral, so one cell gives 12 * 3 = 36.
// A flat block counts its two coinciding sides separately, as blockTriangles writes them.
long long GridClass::blockVertexCount(const int lo[3], const int hi[3])
{
    const long long di = hi[0] - lo[0], dj = hi[1] - lo[1], dk = hi[2] - lo[2];
    return 12 * (di * dj + di * dk + dj * dk);
}

// coords and normals each need three floats for every vertex that blockVertexCount gives. Normals
// come from the double coordinates, before these are narrowed.
long long GridClass::blockTriangles(const int lo[3], const int hi[3], float* coords, float* normals) const
{
    long long written = 0;
    auto addTriangle = [&](int a, int b, int c) {
        const int corners[3] = {a, b, c};
        for (int v = 0; v < 3; ++v)
            for (int m = 0; m < 3; ++m) coords[3 * (written + v) + m] = static_cast<float>(vertexXYZ(corners[v])[m]);
        float* n = normals + 3 * written;
        triangleNormalD(vertexXYZ(a), vertexXYZ(b), vertexXYZ(c), n);
        std::copy(n, n + 3, n + 3);
        std::copy(n, n + 3, n + 6);
        written += 3;
    };
    for (int axis = 0; axis < 3; ++axis) {
        const int uAxis = axis == 0 ? 1 : 0;
        const int vAxis = axis == 2 ? 1 : 2;
        // Both sides are written even when lo equals hi, which keeps the total equal to
        // blockVertexCount. Winding depends on the axis alone, so opposite sides have normals
        // pointing the same way.
        for (int side : {lo[axis], hi[axis]})
            forEachLayerTriangle({axis, side}, lo[uAxis], hi[uAxis], lo[vAxis], hi[vAxis], addTriangle);
    }
    return written;
}

int GridClass::buildSelectionBlock(const int lo[3], const int hi[3])
{
    try {
        // The size is checked before the first write. If this or an allocation throws, the
        // previous selection is dropped as well.
        const int vertices = fitCount(blockVertexCount(lo, hi), 3);
        viewArraysChanged(BUFFER_SELECTION);
        holdSelectionArrays(3LL * vertices);
        // The arrays are unset: only what the block wrote is drawn.
        nSelVertices = static_cast<int>(blockTriangles(lo, hi, selTriangles, selNormals));
        return nSelVertices / 3;
    } catch (...) {
        releaseSelectionArrays();
        return ERR_NO_MEMORY;
    }
}

// lo and hi are vertex bounds, and cell c spans vertices c to c + 1. With i = 3, depth 1 gives
// 3..4, the cell itself, and depth 2 gives 2..5, cells 2 to 4. The block is cut off at the zone's
// border, and 64-bit sums keep a huge depth from overflowing.
int GridClass::constructCellNeighbours(int i, int j, int k, int depth)
{
    const int centre[3] = {i, j, k};
    if (depth < 1) return 0;
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        // Tests against the vertex dimension, so a sheet accepts index 0 on its thin axis and gets
        // a flat block.
        if (!takesPart(a, centre[a])) return 0;
        lo[a] = static_cast<int>(std::max(static_cast<long long>(centre[a]) - depth + 1, 0LL));
        hi[a] = static_cast<int>(std::min(static_cast<long long>(centre[a]) + depth, dimension(a) - 1LL));
    }
    return buildSelectionBlock(lo, hi);
}

// Undoes vertexNumber by division: vertex 37 of a 5 x 4 x K zone has remainder 17 in layer 1, so i
// = 2, j = 3 and k = 1. Depth 1 then reaches i from 1 to 3, while j stops at 3. Depth 0 gives a
// block without area and so no triangles.
int GridClass::constructVertexNeighbours(int vertex, int depth)
{
    // The dimension tests also protect the divisions below from zero.
    if (depth < 0 || vertex < 0 || vertex >= nVertices || I < 1 || J < 1 || K < 1) return 0;
    const long long layer = static_cast<long long>(I) * J;
    const int centre[3] = {static_cast<int>(vertex % layer % I), static_cast<int>(vertex % layer / I),
                           static_cast<int>(vertex / layer)};
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        lo[a] = static_cast<int>(std::max(static_cast<long long>(centre[a]) - depth, 0LL));
        hi[a] = static_cast<int>(std::min(static_cast<long long>(centre[a]) + depth, dimension(a) - 1LL));
    }
    return buildSelectionBlock(lo, hi);
}

void GridClass::drawCell(int i, int j, int k) const
{
    const int lo[3] = {i, j, k};
    int hi[3];
    for (int a = 0; a < 3; ++a) {
        if (!takesPart(a, lo[a])) return;
        // A thin axis keeps hi equal to lo, so a sheet's cell is drawn as a flat quadrilateral.
        hi[a] = std::min(lo[a] + 1, dimension(a) - 1);
    }
    // hi is at most lo + 1 on each axis, so 36 vertices are the maximum and stack arrays are
    // enough.
    float coords[36 * 3];
    float normals[36 * 3];
    const long long vertices = blockTriangles(lo, hi, coords, normals);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    // These are client memory pointers, so no buffer may be bound to GL_ARRAY_BUFFER, or they
    // would be taken as offsets. glDrawArrays reads the data before it returns, while the local
    // arrays still exist.
    glVertexPointer(3, GL_FLOAT, 0, coords);
    glNormalPointer(GL_FLOAT, 0, normals);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, selectionColor);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices));
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}
