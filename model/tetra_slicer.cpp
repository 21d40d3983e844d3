/*
 * Cuts a grid cell by a plane or by a level of a function, splitting it into 24 tetrahedra; the
 * cut through each is at most one triangle or quadrilateral. loadCell has to run before sliceCell:
 * it fills the records and scalars of the corners, face centres and cell centre that the cutting
 * reads. Crossings and corners gather in polygon_, and emitPolygon orders, turns and copies them
 * to the output, so the buffer is free for the next piece. With shell, the cell's faces are also
 * clipped to the part at or below the level.
 */
#include "model/tetra_slicer.h"

#include "geometry/grid_class.h"
#include "model/section_pieces.h"

#include <algorithm>
#include <utility>

namespace {
// z of (p1 - p0) x (p2 - p1): the emitted polygons are turned so that it is not negative.
double zTurn(const double* p0, const double* p1, const double* p2)
{
    // Positive means counterclockwise in x and y: (0,0), (1,0), (1,1) gives 1 * 1 - 0 * 0 = 1.
    return (p1[0] - p0[0]) * (p2[1] - p1[1]) - (p1[1] - p0[1]) * (p2[0] - p1[0]);
}

// Strict on both sides: a corner exactly at the level comes in through addCorner and not as a
// crossing too, and addCrossing does not divide by zero for equal scalars.
bool onBothSides(double a, double b, double level) { return (a < level && level < b) || (b < level && level < a); }

constexpr int kTetraPairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
constexpr int kFacePairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
}  // namespace

TetraSlicer::TetraSlicer(const GridClass& zone, const std::vector<int>& columnFuncs, const double* planePoint,
                         const double* planeNormal, double level)
    : zone_(zone), columnFuncs_(columnFuncs), centreFuncs_(0), byPlane_(planePoint && planeNormal), level_(level)
{
    // A missing function becomes -1 and reads as 0. The centres are asked for functions 0 up to
    // the highest one used, so columns 4 and 1 make centreFuncs_ 5.
    for (int& f : columnFuncs_) {
        const bool present = f >= 0 && f < zone.nVertexFuncs && zone.vertexFuncs && zone.vertexFuncs[f];
        if (!present) f = -1;
        centreFuncs_ = std::max(centreFuncs_, f + 1);
    }
    width_ = 3 + static_cast<int>(columnFuncs_.size());
    if (byPlane_) {
        std::copy(planePoint, planePoint + 3, point_);
        std::copy(planeNormal, planeNormal + 3, normal_);
        level_ = 0.0;
    }
    corners_.resize(8 * width_);
    centres_.resize(7 * width_);
    cellFaceOut_.resize(7 * (3 + centreFuncs_));
    polygon_.resize(4 * width_);
}

double TetraSlicer::scalarOf(const double* r) const
{
    // Without a plane the first column is the scalar, so columnFuncs needs at least one entry
    // then.
    if (!byPlane_) return r[3];
    return (r[0] - point_[0]) * normal_[0] + (r[1] - point_[1]) * normal_[1] + (r[2] - point_[2]) * normal_[2];
}

void TetraSlicer::loadCell(int i, int j, int k)
{
    const int I = zone_.I, IJ = zone_.I * zone_.J;
    base_ = k * IJ + j * I + i;
    for (int l = 0; l < 8; ++l) {
        // The bits of l step in i, j and k: l = 5 is the corner one further in i and k.
        const int v = base_ + (l & 1) + ((l >> 1) & 1) * I + (l >> 2) * IJ;
        double* r = &corners_[l * width_];
        const double* p = zone_.xyz + 3LL * v;
        std::copy(p, p + 3, r);
        for (std::size_t m = 0; m < columnFuncs_.size(); ++m)
            r[3 + m] = columnFuncs_[m] >= 0 ? zone_.vertexFuncs[columnFuncs_[m]][v] : 0.0;
        cornerW_[l] = scalarOf(r);
    }
    const int outWidth = 3 + centreFuncs_;
    double* centre = cellFaceOut_.data();
    zone_.getCellFaces(i, j, k, faces_, centre, centre + outWidth, centreFuncs_);
    // Face centres first, the cell centre last.
    for (int c = 0; c < 7; ++c) {
        const double* src = c < 6 ? centre + (c + 1) * outWidth : centre;
        double* r = &centres_[c * width_];
        std::copy(src, src + 3, r);
        for (std::size_t m = 0; m < columnFuncs_.size(); ++m)
            r[3 + m] = columnFuncs_[m] >= 0 ? src[3 + columnFuncs_[m]] : 0.0;
        centreW_[c] = scalarOf(r);
    }
}

const double* TetraSlicer::cornerRecord(int vertex, double* w) const
{
    const int I = zone_.I, IJ = zone_.I * zone_.J;
    // Undoes the numbering of loadCell, so vertex must be a corner of the loaded cell. With I = 4
    // and IJ = 12, offset 13 gives dk = 1, dj = 0 and l = 1 + 4 = 5.
    int rem = vertex - base_;
    const int dk = rem >= IJ ? 1 : 0;
    rem -= dk * IJ;
    const int dj = rem >= I ? 1 : 0;
    const int l = rem - dj * I + 2 * dj + 4 * dk;
    *w = cornerW_[l];
    return &corners_[l * width_];
}

void TetraSlicer::sliceCell(PolygonPieces& out, const double* cellValues, bool levelFacesUp, bool shell)
{
    for (int f = 0; f < 6; ++f) {
        Corner c[4];
        bool allAtLevel = true;
        for (int q = 0; q < 4; ++q) {
            c[q].vertex = faces_[4 * f + q];
            c[q].record = cornerRecord(c[q].vertex, &c[q].w);
            allAtLevel = allAtLevel && c[q].w == level_;
        }
        // A face wholly at the level goes out as one quadrilateral, and its four tetrahedra are
        // skipped.
        if (allAtLevel) {
            const double* r[4] = {c[0].record, c[1].record, c[2].record, c[3].record};
            if (levelFacesUp && zTurn(r[0], r[1], r[2]) < 0) std::swap(r[1], r[3]);
            out.addQuad(r, cellValues);
            continue;
        }
        const Corner faceCentre{&centres_[f * width_], centreW_[f], -1};
        const Corner cellCentre{&centres_[6 * width_], centreW_[6], -1};
        for (int e = 0; e < 4; ++e) {
            const Corner t[4] = {c[e], c[(e + 1) % 4], faceCentre, cellCentre};
            sliceTetrahedron(t, out, cellValues);
            if (shell) clipFaceTriangle(t, out, cellValues);
        }
    }
}

void TetraSlicer::sliceTetrahedron(const Corner t[4], PolygonPieces& out, const double* cellValues)
{
    int above = 0, below = 0;
    for (int m = 0; m < 4; ++m) {
        above += t[m].w > level_;
        below += t[m].w < level_;
    }
    if (below == 0) return;
    size_ = 0;
    if (above > 0) {
        for (const auto& p : kTetraPairs)
            if (onBothSides(t[p[0]].w, t[p[1]].w, level_)) addCrossing(t[p[0]], t[p[1]], p[0], p[1]);
    }
    // With corners above: the corners at the level close the crossing polygon. Without: a
    // face at the level comes from the one tetrahedron below it.
    if (above > 0 || below == 1)
        for (int m = 0; m < 4; ++m)
            if (t[m].w == level_) addCorner(t[m], m);
    emitPolygon(out, cellValues);
}

void TetraSlicer::clipFaceTriangle(const Corner t[4], PolygonPieces& out, const double* cellValues)
{
    // A triangle that only touches the level from above has no area to keep. Two corners below and
    // one above give two crossings and two corners, a quadrilateral.
    if (!(t[0].w < level_ || t[1].w < level_ || t[2].w < level_)) return;
    size_ = 0;
    for (const auto& p : kFacePairs)
        if (onBothSides(t[p[0]].w, t[p[1]].w, level_)) addCrossing(t[p[0]], t[p[1]], p[0], p[1]);
    for (int m = 0; m < 3; ++m)
        if (t[m].w <= level_) addCorner(t[m], m);
    emitPolygon(out, cellValues);
}

void TetraSlicer::addCrossing(const Corner& a, const Corner& b, int ia, int ib)
{
    // A cell edge is shared by up to four cells, which must all get the same point.
    const bool flip = a.vertex >= 0 && b.vertex >= 0 && b.vertex < a.vertex;
    const Corner& from = flip ? b : a;
    const Corner& to = flip ? a : b;
    // Scalars 2 and 6 at level 3 give t = 0.25.
    const double t = (level_ - from.w) / (to.w - from.w);
    double* r = &polygon_[size_ * width_];
    for (int m = 0; m < width_; ++m) r[m] = from.record[m] + t * (to.record[m] - from.record[m]);
    pairs_[size_][0] = ia;
    pairs_[size_][1] = ib;
    ++size_;
}

void TetraSlicer::addCorner(const Corner& c, int index)
{
    double* r = &polygon_[size_ * width_];
    for (int m = 0; m < width_; ++m) r[m] = c.record[m];
    pairs_[size_][0] = pairs_[size_][1] = index;
    ++size_;
}

void TetraSlicer::emitPolygon(PolygonPieces& out, const double* cellValues)
{
    if (size_ < 3) return;
    const double* r[4];
    if (size_ == 3) {
        for (int q = 0; q < 3; ++q) r[q] = &polygon_[q * width_];
        if (zTurn(r[0], r[1], r[2]) < 0) std::swap(r[1], r[2]);
        out.addTriangle(r, cellValues);
        return;
    }
    // Neighbours around the outline share a corner index. With corners 0, 1 above and 2, 3 below,
    // the crossings come as 02, 03, 12, 13; 03 and 12 share none, so the last two swap and the
    // ring is 02, 03, 13, 12.
    auto shares = [](const int* a, const int* b) { return a[0] == b[0] || a[0] == b[1] || a[1] == b[0] || a[1] == b[1]; };
    int order[4] = {0, 1, 2, 3};
    for (int q = 0; q < 4; ++q) {
        if (!shares(pairs_[q], pairs_[(q + 1) % 4])) {
            std::swap(order[(q + 1) % 4], order[(q + 2) % 4]);
            break;
        }
    }
    for (int q = 0; q < 4; ++q) r[q] = &polygon_[order[q] * width_];
    // Swapping the second and fourth points reverses the ring without breaking it.
    if (zTurn(r[0], r[1], r[2]) < 0) std::swap(r[1], r[3]);
    out.addQuad(r, cellValues);
}
