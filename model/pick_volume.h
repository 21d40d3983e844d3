#pragma once
// The volume a selection pass can hit, in clip space: the projection (pick matrix
// included) times the model-view matrix, as OpenGL holds them. Elements wholly beyond
// one of its six planes cannot hit, so the pass need not send them.
#include <vector>

class PickVolume {
public:
    // Both matrices column-major, as glGetDoublev gives them.
    PickVolume(const double projection[16], const double modelview[16]);

    // One bit per clip plane the point lies beyond, by more than the rounding of a
    // single-precision transform could move it; 0 when it may lie inside.
    unsigned int outcode(double x, double y, double z) const;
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
    double rows_[4][4];       // clip x, y, z, w of a point: row . (x, y, z, 1)
    double magnitude_[4][4];  // the same rows from the matrices' absolute values
};
