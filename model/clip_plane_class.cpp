/*
 * Cuts an enlarged box with a plane and keeps the resulting polygon for drawing. computePolygon()
 * gathers box corners on the plane and edges that cross it, tags each point with the box faces it
 * lies on, then orders the points by walking from face to face. It reads point and normal but not
 * transform: the turn and move methods change only transform, so the polygon stays as it was until
 * the caller updates the plane and computes again.
 */
#include "model/clip_plane_class.h"

#include "geometry/array_buffer.h"
#include "geometry/transform_matrix.h"

#include <GL/gl.h>

#include <cmath>

namespace {
// A plane meets a box in at most six points; corners within the tolerance add a few more.
const int kMaxPolygonPoints = 8;
const double kCornerTolerance = 1e-7;

// Box faces: 0 z min, 1 y min, 2 x min, 3 z max, 4 y max, 5 x max. Per corner: whether
// x, y, z take the maximum, and the three faces it lies on.
struct Corner {
    bool high[3];
    int faces[3];
};
const Corner kCorners[8] = {
    {{false, true, true}, {3, 4, 2}},  {{true, true, true}, {3, 4, 5}},
    {{true, false, true}, {3, 1, 5}},  {{false, false, true}, {3, 1, 2}},
    {{false, true, false}, {0, 4, 2}}, {{true, true, false}, {0, 4, 5}},
    {{true, false, false}, {0, 1, 5}}, {{false, false, false}, {0, 1, 2}},
};
const int kEdges[12][2] = {{1, 0}, {2, 1}, {3, 2}, {0, 3}, {5, 4}, {6, 5},
                           {7, 6}, {4, 7}, {4, 0}, {5, 1}, {6, 2}, {7, 3}};

struct Candidate {
    float xyz[3];
    int faces[3];  // -1: no face
};

bool hasFace(const int faces[3], int face) { return faces[0] == face || faces[1] == face || faces[2] == face; }

// The plane cuts a box face along one segment, so two points on a common face are neighbours in
// the polygon. Empty slots are skipped, or any two edge points would match through -1.
bool linked(const Candidate& a, const Candidate& b)
{
    for (int f : a.faces)
        if (f != -1 && hasFace(b.faces, f)) return true;
    return false;
}
}  // namespace

bool ClipPlaneClass::isPlaneNormal(const double n[3])
{
    for (int a = 0; a < 3; ++a)
        if (!std::isfinite(n[a])) return false;
    return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) >= 1e-10;
}

ClipPlaneClass::ClipPlaneClass()
    : points(nullptr), pointCount(0), editable(1), point{0, 0, 0}, normal{1, 0, 0}, transform(new TransformMatrix)
{
}

ClipPlaneClass::~ClipPlaneClass()
{
    releaseArray(points);
    delete transform;
}

ClipPlaneClass* ClipPlaneClass::clone() const
{
    // The constructor already gives the copy its own transform, so setMatrix() below fills that
    // one and the two planes share nothing.
    ClipPlaneClass* copy = new ClipPlaneClass;
    copy->points = copyArray(points, 3LL * pointCount);
    copy->pointCount = pointCount;
    copy->editable = editable;
    for (int a = 0; a < 3; ++a) {
        copy->point[a] = point[a];
        copy->normal[a] = normal[a];
    }
    copy->setMatrix(transform);
    return copy;
}

void ClipPlaneClass::computePolygon(const float bbMin[3], const float bbMax[3])
{
    float lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        // An extent of 0 to 10 becomes -1 to 11; a flat extent stays flat.
        const float grow = std::fabs(bbMax[a] - bbMin[a]) * 0.1f;
        lo[a] = bbMin[a] - grow;
        hi[a] = bbMax[a] + grow;
    }
    float corner[8][3];
    double value[8];
    for (int c = 0; c < 8; ++c) {
        value[c] = 0.0;
        for (int a = 0; a < 3; ++a) {
            corner[c][a] = kCorners[c].high[a] ? hi[a] : lo[a];
            // The sum is the signed distance times the length of normal, so its sign tells the
            // side of the plane, and the corner tolerance scales with that length too.
            value[c] += (corner[c][a] - point[a]) * normal[a];
        }
    }

    Candidate found[kMaxPolygonPoints];
    int nFound = 0;
    for (int c = 0; c < 8 && nFound < kMaxPolygonPoints; ++c) {
        if (!(std::fabs(value[c]) < kCornerTolerance)) continue;
        Candidate& p = found[nFound++];
        for (int a = 0; a < 3; ++a) {
            p.xyz[a] = corner[c][a];
            p.faces[a] = kCorners[c].faces[a];
        }
    }
    for (int e = 0; e < 12 && nFound < kMaxPolygonPoints; ++e) {
        const int first = kEdges[e][0], second = kEdges[e][1];
        // Strictly opposite signs are required, so an edge that ends exactly on the plane adds no
        // second point beside its corner.
        if (!(value[first] * value[second] < 0.0)) continue;
        const float* s = corner[second];
        // The ends of a box edge differ in one coordinate, k; the other two are taken over
        // unchanged.
        const int k = corner[first][0] != s[0] ? 0 : corner[first][1] != s[1] ? 1 : 2;
        const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
        Candidate& p = found[nFound++];
        p.xyz[k1] = s[k1];
        p.xyz[k2] = s[k2];
        // Solves the plane equation for coordinate k. With point (0, 0, 0), normal (1, 1, 0) and
        // an edge along x at y = 0.5, x is -0.5. normal[k] cannot be 0 here, since the two ends
        // would then have equal values.
        p.xyz[k] = static_cast<float>(
            point[k] - ((s[k1] - point[k1]) * normal[k1] + (s[k2] - point[k2]) * normal[k2]) / normal[k]);
        // An edge lies on two faces, the ones its end corners share: corners 1 and 0 share faces 3
        // and 4.
        int nFaces = 0;
        for (int f : kCorners[second].faces)
            if (hasFace(kCorners[first].faces, f) && nFaces < 2) p.faces[nFaces++] = f;
        while (nFaces < 3) p.faces[nFaces++] = -1;
    }

    releaseArray(points);
    pointCount = 0;
    if (nFound == 0) return;

    // Four points in one face (a face the plane contains) would all link through it.
    if (nFound == 4)
        for (int& f : found[0].faces) {
            // For the plane of face 3, corners 0 to 3 all carry that face, and the walk could
            // cross a diagonal. With 3 cleared, the links left are the sides: 0 to 1 by face 4, 1
            // to 2 by face 5, 2 to 3 by face 1.
            if (f == -1 || !hasFace(found[1].faces, f) || !hasFace(found[2].faces, f) || !hasFace(found[3].faces, f))
                continue;
            // f refers into found[0].faces, which the loop below overwrites, so its value is saved
            // first.
            const int shared = f;
            for (Candidate& c : found)
                for (int& g : c.faces)
                    if (g == shared) g = -1;
        }

    // Walk around the polygon from the first point, each step to a point sharing a face
    // with the last one written; a scan that writes nothing ends the walk.
    points = allocArray<float>(3LL * nFound);
    bool written[kMaxPolygonPoints] = {};
    int current = 0, nWritten = 0;
    auto write = [&](int i) {
        for (int a = 0; a < 3; ++a) points[3 * nWritten + a] = found[i].xyz[a];
        written[i] = true;
        current = i;
        ++nWritten;
    };
    write(0);
    for (bool progress = true; nWritten < nFound && progress;) {
        progress = false;
        for (int i = 1; i < nFound; ++i)
            if (!written[i] && linked(found[current], found[i])) {
                // This moves current, so the rest of the same scan already looks for neighbours of
                // the new point.
                write(i);
                progress = true;
            }
    }
    // Points the walk could not reach are left out, so the count may be smaller than the space
    // allocated.
    pointCount = nWritten;
}

void ClipPlaneClass::setMatrix(const TransformMatrix* source) { *transform = *source; }

void ClipPlaneClass::draw() const
{
    if (pointCount == 0) return;
    glBegin(GL_LINES);
    for (int i = 0; i + 1 < pointCount; ++i) {
        glVertex3fv(points + 3 * i);
        glVertex3fv(points + 3 * (i + 1));
    }
    // Closes the outline from the last point back to the first.
    glVertex3fv(points + 3 * (pointCount - 1));
    glVertex3fv(points);
    glEnd();
    if (pointCount < 3) return;
    glBegin(GL_TRIANGLES);
    // A plane section of a box is convex, so a fan from point 0 covers it: n points give n - 2
    // triangles.
    for (int i = 1; i + 1 < pointCount; ++i) {
        glVertex3fv(points);
        glVertex3fv(points + 3 * i);
        glVertex3fv(points + 3 * (i + 1));
    }
    glEnd();
}

void ClipPlaneClass::rotateX(float angle) { transform->rotateX(angle); }
void ClipPlaneClass::rotateY(float angle) { transform->rotateY(angle); }
void ClipPlaneClass::rotateZ(float angle) { transform->rotateZ(angle); }
void ClipPlaneClass::moveX(float d) { transform->moveX(d); }
void ClipPlaneClass::moveY(float d) { transform->moveY(d); }
void ClipPlaneClass::moveZ(float d) { transform->moveZ(d); }
