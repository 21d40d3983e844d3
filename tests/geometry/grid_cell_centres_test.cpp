#include "geometry/grid_class.h"
#include "grid_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

// Two cells that share a face must get the same bits for its centre, or the surfaces built
// from the centres open up along the face.
TEST(GridCellCentres, SharedFacesGetIdenticalCentres)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    auto z = makeGrid({3, 3, 3});
    for (int v = 0; v < z->nVertices; ++v)
        for (int a = 0; a < 3; ++a) z->xyz[3 * v + a] = (z->xyz[3 * v + a] + jitter(rng)) * 0.1 + 1e3;
    addVertexFunction(*z, [&](const double*) { return jitter(rng) / 3; });
    constexpr int n = 1, width = 3 + n;
    struct Shared {
        int neighbour[3];  // index step from cell (0, 0, 0)
        int lowFace, highFace;  // the face in cell (0, 0, 0) and in the neighbour
    };
    for (const Shared& s : {Shared{{1, 0, 0}, 2, 3}, Shared{{0, 1, 0}, 4, 5}, Shared{{0, 0, 1}, 0, 1}}) {
        int faces[2][24];
        double centre[2][width], faceCentres[2][6 * width];
        z->getCellFaces(0, 0, 0, faces[0], centre[0], faceCentres[0], n);
        z->getCellFaces(s.neighbour[0], s.neighbour[1], s.neighbour[2], faces[1], centre[1], faceCentres[1], n);
        const double* a = faceCentres[0] + s.lowFace * width;
        const double* b = faceCentres[1] + s.highFace * width;
        EXPECT_EQ(std::memcmp(a, b, sizeof(double) * width), 0) << s.lowFace;
        // Still the mean of the face's corners.
        for (int m = 0; m < width; ++m) {
            double sum = 0;
            for (int c = 0; c < 4; ++c) {
                const int v = faces[0][4 * s.lowFace + c];
                sum += m < 3 ? z->xyz[3 * v + m] : z->vertexFuncs[0][v];
            }
            EXPECT_NEAR(a[m], sum / 4, 1e-12);
        }
    }
}
