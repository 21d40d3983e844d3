#pragma once
// The volume a selection pass can hit, in clip space: the projection (pick matrix
// included) times the model-view matrix, as OpenGL holds them. Elements wholly beyond
// one of its six planes cannot hit, so the pass need not send them.
#include <algorithm>
#include <cmath>
#include <vector>

class PickVolume {
public:
    // Both matrices column-major, as glGetDoublev gives them.
    PickVolume(const double projection[16], const double modelview[16]);

    // One bit per clip plane the point lies beyond, by more than the rounding of a
    // single-precision transform could move it; 0 when it may lie inside.
    unsigned int outcode(double x, double y, double z) const
    {
        // The rounding grows with the terms, each at most a coefficient's magnitude times
        // the largest coordinate.
        const double size = std::max(std::max(std::fabs(x), std::fabs(y)), std::fabs(z));
        const double w = row(3, x, y, z);
        unsigned int code = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const double c = row(axis, x, y, z);
            const double margin = margin_[axis][0] * size + margin_[axis][1];
            code |= static_cast<unsigned int>(c - w > margin) << (2 * axis);
            code |= static_cast<unsigned int>(c + w < -margin) << (2 * axis + 1);
        }
        return code;
    }
    template <typename Real>
    unsigned int outcode(const Real* v) const
    {
        return outcode(v[0], v[1], v[2]);
    }

    // The points (three coordinates each) that may lie inside, in order.
    std::vector<int> pointsInside(const double* xyz, int count) const;
    // The triangles (nine coordinates each) not wholly beyond one plane, in order.
    std::vector<int> trianglesInside(const float* corners, int count) const;

private:
    double row(int r, double x, double y, double z) const
    {
        return rows_[r][0] * x + rows_[r][1] * y + rows_[r][2] * z + rows_[r][3];
    }

    double rows_[4][4];  // clip x, y, z, w of a point: row . (x, y, z, 1)
    // The rounding allowed at the planes of x, y and z: per unit of the largest coordinate,
    // and for the translation.
    double margin_[3][2];
};
