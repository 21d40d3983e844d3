/*
 * Accumulates turns, moves and uniform scalings in one matrix, and derives from it on request a
 * copy without translation and a copy without scale. Turns build an elementary matrix and multiply
 * it from the left, while moves and scaling edit the entries in place. The 3x3 block stays a
 * rotation times scaleFactor, so code that writes matrix directly must keep the two in step.
 */
#include "geometry/transform_matrix.h"

#include <cmath>

namespace {
void setIdentity(float m[16])
{
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// The 3x3 block of `matrix` divided by `divisor`, with no translation.
void copyLinearPart(const float matrix[16], float divisor, float out[16])
{
    // Entries 3, 7 and 11 belong to the bottom row; they are 0 in an affine matrix and stay 0
    // after the division.
    for (int i = 0; i < 12; ++i) out[i] = matrix[i] / divisor;
    out[12] = out[13] = out[14] = 0.0f;
    out[15] = 1.0f;
}

// A turn about one axis: `a` and `b` are the two other axes in cyclic order, and the
// entries follow OpenGL's rotation by -angle.
void axisTurn(int a, int b, float angle, float r[16])
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (int i = 0; i < 16; ++i) r[i] = 0.0f;
    // The three axis numbers add up to 3, so a = 1 and b = 2 leave axis 0. Diagonal entries sit at
    // multiples of 5.
    const int axis = 3 - a - b;
    r[5 * axis] = 1.0f;
    r[15] = 1.0f;
    r[5 * a] = c;
    r[5 * b] = c;
    r[4 * b + a] = s;   // row a, column b
    r[4 * a + b] = -s;  // row b, column a
}
}  // namespace

TransformMatrix::TransformMatrix() { reset(); }

void TransformMatrix::reset()
{
    setIdentity(matrix);
    scaleFactor = 1.0f;
    updateRotation();
    updateNormalMatrix();
}

void TransformMatrix::multiplyFromLeft(const float r[16])
{
    float m[16];
    // Each new entry needs a whole old column, so the product reads from a copy while matrix is
    // overwritten.
    for (int i = 0; i < 16; ++i) m[i] = matrix[i];
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            matrix[4 * c + row] = r[row] * m[4 * c] + r[4 + row] * m[4 * c + 1] + r[8 + row] * m[4 * c + 2] +
                                  r[12 + row] * m[4 * c + 3];
}

void TransformMatrix::rotateX(float angle)
{
    float r[16];
    axisTurn(1, 2, angle, r);
    multiplyFromLeft(r);
}

void TransformMatrix::rotateY(float angle)
{
    float r[16];
    axisTurn(2, 0, angle, r);
    multiplyFromLeft(r);
}

void TransformMatrix::rotateZ(float angle)
{
    float r[16];
    axisTurn(0, 1, angle, r);
    multiplyFromLeft(r);
}

void TransformMatrix::moveX(float d) { matrix[12] += d; }
void TransformMatrix::moveY(float d) { matrix[13] += d; }
void TransformMatrix::moveZ(float d) { matrix[14] += d; }

void TransformMatrix::scale(float s)
{
    // The factor must not be 0, because updateNormalMatrix() divides by the product. Row 3 is left
    // alone below, which keeps matrix[15] at 1.
    scaleFactor *= s;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 3; ++row) matrix[4 * c + row] *= s;
}

float TransformMatrix::distance() const
{
    return std::sqrt(matrix[12] * matrix[12] + matrix[13] * matrix[13] + matrix[14] * matrix[14]);
}

void TransformMatrix::updateRotation() { copyLinearPart(matrix, 1.0f, rotation); }

void TransformMatrix::updateNormalMatrix() { copyLinearPart(matrix, scaleFactor, normalMatrix); }

TransformMatrix* TransformMatrix::clone() const { return new TransformMatrix(*this); }

void TransformMatrix::moveToOrigin(const float p[3])
{
    // Solves L * p + t = 0 for the translation t, where L is the 3x3 block. With scale 2, no turn
    // and p = (1, 0, 0), t is (-2, 0, 0).
    for (int k = 0; k < 3; ++k) matrix[12 + k] = -(matrix[k] * p[0] + matrix[4 + k] * p[1] + matrix[8 + k] * p[2]);
}
