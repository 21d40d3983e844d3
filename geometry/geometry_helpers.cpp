/*
 * Numeric helpers for powers, areas, volumes, normals and planes. Vertex v of a mesh lies at xyz +
 * 3 * v in doubles, while areas, volumes and normals are returned as floats. vecSub, vecCross and
 * vecNormalize overwrite their first argument, so triangleNormal chains them on a local copy.
 */
#include "geometry/geometry_helpers.h"

#include <cmath>

// Squares the power for n / 2 and multiplies by x once more when n is odd, so x^5 is (x^2)^2 * x
// and the depth grows with log n. n must be above INT_MIN, whose negation overflows.
float powIntF(float x, int n)
{
    if (n == 0) return 1.0f;
    if (n == 1) return x;
    if (n < 0) return 1.0f / powIntF(x, -n);
    const float h = powIntF(x, n >> 1);
    const float sq = h * h;
    return (n & 1) ? sq * x : sq;
}

double powInt(double x, int n)
{
    if (n == 0) return 1.0;
    if (n == 1) return x;
    if (n < 0) return 1.0 / powInt(x, -n);
    const double h = powInt(x, n >> 1);
    return (n & 1) ? h * h * x : h * h;
}

namespace {
float distanceF(const double* p, const double* q)
{
    // Subtracting in double before narrowing keeps small distances between points with large
    // coordinates.
    const float dx = static_cast<float>(p[0] - q[0]);
    const float dy = static_cast<float>(p[1] - q[1]);
    const float dz = static_cast<float>(p[2] - q[2]);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

// Fans the polygon from its first vertex and adds the triangles by Heron's formula: sides 3, 4, 5
// give s = 6 and the root of 6 * 3 * 2 * 1 = 36, so 6. The areas carry no sign, so the fan must
// not overlap, as holds for convex polygons.
float polygonArea(const double* xyz, const int* ids, int n)
{
    if (n < 3) return 0.0f;
    const double* p0 = xyz + 3 * ids[0];
    float area = 0.0f;
    for (int i = 1; i + 1 < n; ++i) {
        const double* pi = xyz + 3 * ids[i];
        const double* pj = xyz + 3 * ids[i + 1];
        const float a = distanceF(p0, pi);
        const float b = distanceF(p0, pj);
        const float c = distanceF(pj, pi);
        const float s = (a + b + c) / 2.0f;
        const float q = s * (s - a) * (s - b) * (s - c);
        area += q > 0.0f ? std::sqrt(q) : 0.0f;  // rounding can make a flat triangle slightly negative
    }
    return area;
}

float tetrahedronVolume(const double* xyz, const int* ids)
{
    const double* a = xyz + 3 * ids[0];
    const double* b = xyz + 3 * ids[1];
    const double* c = xyz + 3 * ids[2];
    const double* d = xyz + 3 * ids[3];
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double w[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
    const double det = u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
                       u[2] * (v[0] * w[1] - v[1] * w[0]);
    // The absolute value makes the order of the four ids irrelevant. Unit edges along the three
    // axes give det 1 and a volume of 1/6.
    return static_cast<float>(std::fabs(det) / 6.0);
}

void vecSub(float a[3], const float b[3])
{
    a[0] -= b[0];
    a[1] -= b[1];
    a[2] -= b[2];
}

void vecCross(float a[3], const float b[3])
{
    // Temporaries are needed because a is both an operand and the result.
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    a[0] = x;
    a[1] = y;
    a[2] = z;
}

void vecNormalize(float v[3])
{
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A triangle with no area therefore yields a normal near zero length instead of a division by
    // zero.
    if (len < 1e-10f) return;
    v[0] /= len;
    v[1] /= len;
    v[2] /= len;
}

// Follows the right-hand rule: (0,0,0), (1,0,0), (0,1,0) give (0,0,1), and swapping two corners
// flips the sign.
void triangleNormal(const float a[3], const float b[3], const float c[3], float out[3])
{
    float u[3] = {b[0], b[1], b[2]};
    const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    vecSub(u, a);
    vecCross(u, v);
    vecNormalize(u);
    out[0] = u[0];
    out[1] = u[1];
    out[2] = u[2];
}

void triangleNormalD(const double a[3], const double b[3], const double c[3], float out[3])
{
    const float fa[3] = {float(a[0]), float(a[1]), float(a[2])};
    const float fb[3] = {float(b[0]), float(b[1]), float(b[2])};
    const float fc[3] = {float(c[0]), float(c[1]), float(c[2])};
    triangleNormal(fa, fb, fc, out);
}

// The normal is not scaled to unit length. (0,0,2), (1,0,2), (0,1,2) give the plane (0, 0, 1, -2).
void planeFromPoints(const double p0[3], const double p1[3], const double p2[3], double out[4])
{
    const double ax = p1[0] - p0[0], ay = p1[1] - p0[1], az = p1[2] - p0[2];
    const double bx = p2[0] - p0[0], by = p2[1] - p0[1], bz = p2[2] - p0[2];
    out[0] = ay * bz - az * by;
    out[1] = az * bx - ax * bz;
    out[2] = ax * by - ay * bx;
    out[3] = -(out[0] * p0[0] + out[1] * p0[1] + out[2] * p0[2]);
}

// Positive on the side the normal points to; it is a distance only for a unit normal. The plane
// (0, 0, 1, -2) gives 3 at (0,0,5).
float planeValue(const double point[3], const double plane[4])
{
    return static_cast<float>(plane[0] * point[0] + plane[1] * point[1] + plane[2] * point[2] + plane[3]);
}
