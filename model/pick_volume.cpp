#include "model/pick_volume.h"

#include <cmath>

namespace {
// OpenGL transforms in single precision: its clip coordinates may differ from ours by a
// few units of 1e-7 of the terms' magnitudes. A point counts as beyond a plane only by
// a thousand times more, so no element that can hit is ever left out.
constexpr double kMargin = 1e-4;
}  // namespace

PickVolume::PickVolume(const double projection[16], const double modelview[16])
{
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            double sum = 0, magnitude = 0;
            for (int k = 0; k < 4; ++k) {
                sum += projection[4 * k + row] * modelview[4 * col + k];
                magnitude += std::fabs(projection[4 * k + row]) * std::fabs(modelview[4 * col + k]);
            }
            rows_[row][col] = sum;
            magnitude_[row][col] = magnitude;
        }
}

unsigned int PickVolume::outcode(double x, double y, double z) const
{
    const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    double c[4], m[4];
    for (int r = 0; r < 4; ++r) {
        c[r] = rows_[r][0] * x + rows_[r][1] * y + rows_[r][2] * z + rows_[r][3];
        m[r] = magnitude_[r][0] * ax + magnitude_[r][1] * ay + magnitude_[r][2] * az + magnitude_[r][3];
    }
    unsigned int code = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double margin = kMargin * (m[axis] + m[3]);
        if (c[axis] - c[3] > margin) code |= 1u << (2 * axis);
        if (c[axis] + c[3] < -margin) code |= 2u << (2 * axis);
    }
    return code;
}

std::vector<int> PickVolume::pointsInside(const double* xyz, int count) const
{
    std::vector<int> inside;
    for (int p = 0; p < count; ++p)
        if (outcode(xyz + 3LL * p) == 0) inside.push_back(p);
    return inside;
}

std::vector<int> PickVolume::trianglesInside(const float* corners, int count) const
{
    std::vector<int> inside;
    for (int t = 0; t < count; ++t) {
        const float* c = corners + 9LL * t;
        unsigned int beyond = outcode(c);
        if (beyond) beyond &= outcode(c + 3);
        if (beyond) beyond &= outcode(c + 6);
        if (!beyond) inside.push_back(t);
    }
    return inside;
}
