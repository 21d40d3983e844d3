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
    // Each row's coefficients from the matrices' absolute values: those of x, y and z
    // summed, and the translation's.
    double linear[4] = {0, 0, 0, 0}, translation[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            double sum = 0, magnitude = 0;
            for (int k = 0; k < 4; ++k) {
                sum += projection[4 * k + row] * modelview[4 * col + k];
                magnitude += std::fabs(projection[4 * k + row]) * std::fabs(modelview[4 * col + k]);
            }
            rows_[row][col] = sum;
            (col < 3 ? linear[row] : translation[row]) += magnitude;
        }
    for (int axis = 0; axis < 3; ++axis) {
        margin_[axis][0] = kMargin * (linear[axis] + linear[3]);
        margin_[axis][1] = kMargin * (translation[axis] + translation[3]);
    }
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
