/*
 * Checks TransformMatrix by mapping points through its matrix and comparing them with images
 * worked out separately. Turns, scales and moves change the placement at once, while rotation and
 * normalMatrix change only when their own update is called. Fixed cases pin down the direction of
 * turns and the order of operations, and random sequences then compare the accumulated matrix with
 * a point moved step by step.
 */
#include "geometry/transform_matrix.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace {
using Vec = std::array<double, 3>;
const float kHalfPi = static_cast<float>(M_PI / 2);

// The matrix is stored by columns, with the translation in entries 12 to 14, so row r is made of
// entries r, 4 + r, 8 + r and 12 + r. The bottom row is ignored here.
Vec mapPoint(const TransformMatrix& t, const Vec& p)
{
    const float* m = t.matrix;
    Vec out;
    for (int r = 0; r < 3; ++r) out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
    return out;
}

void expectVec(const Vec& got, const Vec& want, double tol, const std::string& what)
{
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[a], want[a], tol) << what << ", axis " << a;
}

void expectIdentity(const float m[16], const std::string& what)
{
    // The diagonal of a 4x4 matrix is entries 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f) << what << "[" << i << "]";
}

void expectFresh(const TransformMatrix& t, const std::string& what)
{
    expectIdentity(t.matrix, what + " matrix");
    expectIdentity(t.rotation, what + " rotation");
    expectIdentity(t.normalMatrix, what + " normalMatrix");
    EXPECT_FLOAT_EQ(t.scaleFactor, 1.0f) << what;
    EXPECT_FLOAT_EQ(t.distance(), 0.0f) << what;
}

// Turning a point by -angle about an axis, written out independently of the matrix code.
Vec turn(int axis, double angle, const Vec& p)
{
    // The two axes that change follow the turning axis in cyclic order: for Y (1) they are z (2)
    // and x (0).
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    const double c = std::cos(angle), s = std::sin(angle);
    Vec q = p;
    // Both lines read p and not q, since q[a] is already overwritten when q[b] is worked out. A
    // turn of pi/2 about X takes (0, 1, 0) to (0, 0, -1), as in the first row of the operation
    // table.
    q[a] = c * p[a] + s * p[b];
    q[b] = -s * p[a] + c * p[b];
    return q;
}
}  // namespace

TEST(TransformMatrix, NewAndReset)
{
    TransformMatrix t;
    expectFresh(t, "new");
    t.moveX(3);
    t.rotateY(0.7f);
    t.scale(2.5f);
    // Without these two updates rotation and normalMatrix would still be identity, and the check
    // after reset would prove nothing about them.
    t.updateRotation();
    t.updateNormalMatrix();
    t.reset();
    expectFresh(t, "after reset");
}

TEST(TransformMatrix, OperationTable)
{
    struct Case {
        const char* what;
        std::function<void(TransformMatrix&)> ops;
        Vec point, image;  // the placement maps point to image
        float scale;
    };
    // A later operation acts on the point as already placed. Move 1 then scale 2 takes the origin
    // to (0 + 1) * 2 = 2, but scale 2 then move 1 takes it to 0 * 2 + 1 = 1.
    const Case cases[] = {
        {"turn X by pi/2, y axis", [](TransformMatrix& t) { t.rotateX(kHalfPi); }, {0, 1, 0}, {0, 0, -1}, 1},
        {"turn X by pi/2, z axis", [](TransformMatrix& t) { t.rotateX(kHalfPi); }, {0, 0, 1}, {0, 1, 0}, 1},
        {"turn Z by pi/2", [](TransformMatrix& t) { t.rotateZ(kHalfPi); }, {1, 0, 0}, {0, -1, 0}, 1},
        {"turn Y by pi/2", [](TransformMatrix& t) { t.rotateY(kHalfPi); }, {0, 0, 1}, {-1, 0, 0}, 1},
        {"move X 2 then turn Z", [](TransformMatrix& t) { t.moveX(2); t.rotateZ(kHalfPi); }, {0, 0, 0}, {0, -2, 0}, 1},
        {"move X 1 then scale 2", [](TransformMatrix& t) { t.moveX(1); t.scale(2); }, {0, 0, 0}, {2, 0, 0}, 2},
        {"scale 2 then move X 1", [](TransformMatrix& t) { t.scale(2); t.moveX(1); }, {0, 0, 0}, {1, 0, 0}, 2},
        {"scale 2 then 3", [](TransformMatrix& t) { t.scale(2); t.scale(3); }, {1, 1, 1}, {6, 6, 6}, 6},
        {"moves in Y and Z", [](TransformMatrix& t) { t.moveY(-1); t.moveZ(4); }, {1, 2, 3}, {1, 1, 7}, 1},
    };
    for (const Case& c : cases) {
        TransformMatrix t;
        c.ops(t);
        expectVec(mapPoint(t, c.point), c.image, 1e-6, c.what);
        EXPECT_FLOAT_EQ(t.scaleFactor, c.scale) << c.what;
        // mapPoint never reads the bottom row, so a damaged one would go unnoticed without this
        // check that it stays 0, 0, 0, 1.
        for (int i : {3, 7, 11}) EXPECT_EQ(t.matrix[i], 0.0f) << c.what;
        EXPECT_EQ(t.matrix[15], 1.0f) << c.what;
    }
}

TEST(TransformMatrix, Distance)
{
    TransformMatrix t;
    t.moveX(3);
    t.moveY(4);
    // The distance is the length of the translation: the root of 3 * 3 + 4 * 4 is 5.
    EXPECT_FLOAT_EQ(t.distance(), 5.0f);
    t.scale(2);  // the translation grows with the scale
    EXPECT_FLOAT_EQ(t.distance(), 10.0f);
}

TEST(TransformMatrix, DerivedMatricesStaleUntilUpdated)
{
    TransformMatrix t;
    t.moveZ(5);
    t.scale(2);
    t.rotateY(0.3f);
    expectIdentity(t.normalMatrix, "normalMatrix before update");
    expectIdentity(t.rotation, "rotation before update");

    t.updateNormalMatrix();
    TransformMatrix pure;
    pure.rotateY(0.3f);
    // The normal matrix must equal the turn alone: the scale of 2 is divided out and the move in Z
    // dropped.
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(t.normalMatrix[i], pure.matrix[i], 1e-6) << i;
    for (int i = 12; i < 15; ++i) EXPECT_EQ(t.normalMatrix[i], 0.0f) << i;
    EXPECT_EQ(t.normalMatrix[15], 1.0f);
    expectIdentity(t.rotation, "rotation after the normal update only");

    t.updateRotation();
    // Unlike normalMatrix, rotation keeps the scale. It is a plain copy of the first twelve
    // entries, so the comparison is exact, and only the translation is cleared.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(t.rotation[i], t.matrix[i]) << i;
    for (int i = 12; i < 15; ++i) EXPECT_EQ(t.rotation[i], 0.0f) << i;
    EXPECT_EQ(t.rotation[15], 1.0f);
}

TEST(TransformMatrix, CloneIsIndependent)
{
    TransformMatrix source;
    source.moveX(1);
    source.scale(3);
    source.rotateZ(0.4f);
    source.updateRotation();
    const std::unique_ptr<TransformMatrix> copy(source.clone());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(copy->matrix[i], source.matrix[i]);
        EXPECT_EQ(copy->rotation[i], source.rotation[i]);
        EXPECT_EQ(copy->normalMatrix[i], source.normalMatrix[i]);
    }
    EXPECT_EQ(copy->scaleFactor, source.scaleFactor);

    // The values are saved before the copy is changed, so a clone that shared storage with its
    // source would show up as a difference.
    const TransformMatrix before = source;
    copy->rotateX(1.0f);
    copy->moveY(2);
    copy->scale(0.5f);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(source.matrix[i], before.matrix[i]) << i;
    EXPECT_EQ(source.scaleFactor, before.scaleFactor);
}

// After any mix of turns, scales and moves the 3x3 block is scaleFactor times a proper
// rotation, and the matrix maps a point as the operations would one after another.
TEST(TransformMatrix, RandomSequencesMatchStepByStepPoints)
{
    std::mt19937 rng(20261218);
    // Factors stay near 1 so that twelve scales in a row remain within float's comfort: at most
    // 1.6^12, about 281, and at least 0.5^12, about 0.00024.
    std::uniform_real_distribution<float> angle(-3.2f, 3.2f), factor(0.5f, 1.6f), shift(-4, 4);
    std::uniform_int_distribution<int> op(0, 6);
    for (int trial = 0; trial < 200; ++trial) {
        TransformMatrix t;
        const Vec start = {shift(rng), shift(rng), shift(rng)};
        Vec p = start;
        for (int step = 0; step < 12; ++step) {
            const int o = op(rng);
            // Operations 0 to 2 turn about axis o, 3 scales, and 4 to 6 move along axis o - 4. The
            // same drawn value goes to the matrix and to the point.
            if (o < 3) {
                const float a = angle(rng);
                if (o == 0) t.rotateX(a);
                if (o == 1) t.rotateY(a);
                if (o == 2) t.rotateZ(a);
                p = turn(o, a, p);
            } else if (o == 3) {
                const float s = factor(rng);
                t.scale(s);
                for (double& x : p) x *= s;
            } else {
                const float d = shift(rng);
                if (o == 4) t.moveX(d);
                if (o == 5) t.moveY(d);
                if (o == 6) t.moveZ(d);
                p[o - 4] += d;
            }
        }
        // Float rounding grows with the coordinates, so the tolerance does too: a point at (100,
        // 50, 50) is allowed 1e-4 * 201, about 0.02.
        const double tol = 1e-4 * (1 + std::abs(p[0]) + std::abs(p[1]) + std::abs(p[2]));
        expectVec(mapPoint(t, start), p, tol, "trial " + std::to_string(trial));

        double q[3][3];  // q[r][c] = block / scaleFactor
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) q[r][c] = t.matrix[4 * c + r] / t.scaleFactor;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // Columns i and j of a rotation give 1 with themselves and 0 with each other.
                const double dot = q[0][i] * q[0][j] + q[1][i] * q[1][j] + q[2][i] * q[2][j];
                EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-5) << "trial " << trial;
            }
        // The dot products alone would accept a mirror image, such as diag(1, 1, -1); its
        // determinant is -1, so this check rules it out.
        const double det = q[0][0] * (q[1][1] * q[2][2] - q[1][2] * q[2][1]) -
                           q[0][1] * (q[1][0] * q[2][2] - q[1][2] * q[2][0]) +
                           q[0][2] * (q[1][0] * q[2][1] - q[1][1] * q[2][0]);
        EXPECT_NEAR(det, 1.0, 1e-5) << "trial " << trial;
    }
}
