/*
 * Covers the operations that work on single cells of a structured zone: finding the cell behind a
 * shown triangle, classifying cells, listing a cell's faces, building blocks of neighbours and
 * drawing a cell. Picking depends on the triangles currently shown, so prepareData or intersectIJK
 * has to run first, and the slice indices given to pickCell must be those of the last
 * intersectIJK. The classify calls hand an array to the caller, whereas neighbour blocks are
 * stored in the zone. Requests that do not fit the zone must leave its existing arrays in place.
 */
#include "geometry/grid_class.h"
#include "grid_test_support.h"
#include "support/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {
using Cell = std::tuple<int, int, int>;

// A slice index of -1 means no slice in that direction, so the defaults pick on the outer shell.
Cell picked(const GridClass& z, int triangle, int si = -1, int sj = -1, int sk = -1)
{
    int i, j, k;
    z.pickCell(&i, &j, &k, triangle, si, sj, sk);
    return {i, j, k};
}

// On a unit grid a vertex's coordinates are its indices: each must lie in the picked
// cell's corner box, clipped to the zone.
void expectTrianglesInsidePickedCells(const GridClass& z, int si, int sj, int sk)
{
    const int dims[3] = {z.I, z.J, z.K};
    // viewTriangles holds nine floats per triangle, three vertices of three coordinates, and
    // nViewVertices counts vertices.
    for (int t = 0; t < z.nViewVertices / 3; ++t) {
        int cell[3];
        z.pickCell(&cell[0], &cell[1], &cell[2], t, si, sj, sk);
        for (int a = 0; a < 3; ++a) {
            ASSERT_GE(cell[a], 0) << "triangle " << t;
            // An axis with n vertices has cells 0 to n - 2. An axis with one vertex would give -1,
            // so the limit is held at 0.
            ASSERT_LE(cell[a], std::max(dims[a] - 2, 0)) << "triangle " << t;
            for (int v = 0; v < 3; ++v) {
                const float c = z.viewTriangles[9 * t + 3 * v + a];
                ASSERT_GE(c, cell[a]) << "triangle " << t;
                // On a flat axis cell + 1 would be 1 although the only coordinate is 0, hence the
                // clip to the last vertex.
                ASSERT_LE(c, std::min(cell[a] + 1, dims[a] - 1)) << "triangle " << t;
            }
        }
    }
}
}  // namespace

TEST(GridClassPick, CasesOfThreeByThreeByThree)
{
    auto z = makeGrid({3, 3, 3});
    ASSERT_EQ(z->prepareData(), 0);
    EXPECT_EQ(picked(*z, 0), Cell(0, 0, 0));
    EXPECT_EQ(picked(*z, 1), Cell(0, 0, 0));
    // The bottom face has 2 * 2 quadrilaterals, or 8 triangles. Triangle 9 is therefore in the
    // first quadrilateral of the top face, whose cells lie in layer k = 1.
    EXPECT_EQ(picked(*z, 9), Cell(0, 0, 1));
    // Triangles out of range give (0, 0, 0) rather than a cell outside the zone.
    EXPECT_EQ(picked(*z, -1), Cell(0, 0, 0));
    // This is one past the last triangle: 144 / 3 = 48, while the numbers run from 0 to 47.
    EXPECT_EQ(picked(*z, z->nViewVertices / 3), Cell(0, 0, 0));
    // Vertex layer 2 is the last one and has no cell layer of its own, so picking must step back
    // to k = 1. Triangle 7 is in quadrilateral 3, which is (1, 1).
    ASSERT_EQ(z->intersectIJK(-1, -1, 2), 0);
    EXPECT_EQ(picked(*z, 7, -1, -1, 2), Cell(1, 1, 1));
}

TEST(GridClassPick, EveryTriangleOfShellsAndSlicesLiesInItsCell)
{
    for (const GridShape& s : tableShapes()) {
        SCOPED_TRACE(testing::Message() << s.I << "x" << s.J << "x" << s.K);
        auto z = makeGrid(s);
        if (z->prepareData() != 0) continue;  // a line or a point shows no triangles
        expectTrianglesInsidePickedCells(*z, -1, -1, -1);
        const int dims[3] = {s.I, s.J, s.K};
        // Three slices at once, first through the lowest layers and then through the highest,
        // where the cell index has to be pulled back.
        std::vector<std::array<int, 3>> choices = {{0, 0, 0}, {s.I - 1, s.J - 1, s.K - 1}};
        for (int a = 0; a < 3; ++a)
            for (int index : {0, dims[a] - 1, dims[a]}) {
                // One direction at a time: the first layer, the last layer, and an index equal to
                // the dimension, which takes no part.
                std::array<int, 3> c{-1, -1, -1};
                c[a] = index;
                choices.push_back(c);
                // A slice beyond a smaller zone next to one that is there.
                c[(a + 1) % 3] = dims[(a + 1) % 3] + 2;
                choices.push_back(c);
            }
        for (const auto& c : choices) {
            SCOPED_TRACE(testing::Message() << "slices " << c[0] << "," << c[1] << "," << c[2]);
            // Some choices have no triangles to show, such as an index beyond the zone with no
            // other slice. Picking is then not tested, because the view still holds the earlier
            // triangles.
            if (z->intersectIJK(c[0], c[1], c[2]) != 0) continue;
            // The same indices as in intersectIJK are needed to map a triangle number to its slice
            // and cell.
            expectTrianglesInsidePickedCells(*z, c[0], c[1], c[2]);
        }
    }
}

TEST(GridClassClassify, PlaneCodesPerCell)
{
    auto z = makeGrid({3, 3, 3});
    const double normal[3] = {1, 0, 0};
    // Cells with i = 0 span x from 0 to 1, those with i = 1 from 1 to 2. In these rows 2 marks a
    // cell on the wanted side clear of the plane, 1 a cell on that side touching it, 0 a cell that
    // is cut or touches it from the other side, and -1 a cell clear on the other side. With the
    // plane at 0.5, the first cell is cut (0) and the second is clear (2).
    const struct {
        double x;
        bool positiveSide;
        int codeI0, codeI1;
    } cases[] = {{0.5, true, 0, 2}, {1.0, true, 0, 1}, {1.0, false, 1, 0}, {5.0, true, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.positiveSide);
        const double point[3] = {c.x, 0.5, 0.5};
        int* codes = nullptr;
        // The return value tells whether some cell has a code of 0 or more. The array is delivered
        // even when it is false, as for the plane at x = 5.
        EXPECT_EQ(z->classifyCellsByPlane(point, normal, &codes, c.positiveSide), c.codeI0 >= 0 || c.codeI1 >= 0);
        ASSERT_NE(codes, nullptr);
        // Cell numbers run fastest in i, so the remainder by 2 is the i index in this 2 x 2 x 2
        // block of cells.
        for (int cell = 0; cell < 8; ++cell) EXPECT_EQ(codes[cell], cell % 2 == 0 ? c.codeI0 : c.codeI1) << cell;
        // The caller owns the array.
        delete[] codes;
    }
    // A sheet has no cells to classify.
    auto sheet = makeGrid({3, 3, 1});
    int sentinel = 0;
    // Starting from a valid address shows that the call sets the pointer to null rather than
    // leaving it alone.
    int* codes = &sentinel;
    const double point[3] = {0.5, 0, 0};
    EXPECT_FALSE(sheet->classifyCellsByPlane(point, normal, &codes, true));
    EXPECT_EQ(codes, nullptr);
}

TEST(GridClassClassify, RangeNeedsAllCornersOrTheCellValue)
{
    auto z = makeGrid({2, 2, 2});
    addVertexFunction(*z, [](const double* p) { return p[0] + 2 * p[1] + 4 * p[2]; });  // the vertex number
    addCellFunctions(*z, 1, [](int, int) { return 2.5; });
    // Kind 1 tests the eight corner values and kind 2 the single cell value. Both limits are
    // inclusive: 0..7 accepts corner 7, and 2.5..2.5 accepts a cell value of 2.5. A result of true
    // means that the function exists, not that a cell matched, so it can come with a flag of 0.
    const struct {
        int func, kind;
        float min, max;
        bool result;
        int flag;  // -1: no array
    } cases[] = {
        {0, 1, 0, 7, true, 1}, {0, 1, 0, 6, true, 0},  // seven of eight corners in range
        {0, 2, 2.5f, 2.5f, true, 1}, {0, 2, 3, 4, true, 0},
        {1, 1, 0, 7, false, -1}, {-1, 2, 0, 7, false, -1}, {1, 2, 0, 7, false, -1},  // no such function
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.func << " kind " << c.kind << " " << c.min << ".." << c.max);
        int* flags = nullptr;
        EXPECT_EQ(z->classifyCellsByRange(c.func, c.min, c.max, &flags, c.kind), c.result);
        if (c.flag < 0) {
            EXPECT_EQ(flags, nullptr);
        } else {
            ASSERT_NE(flags, nullptr);
            EXPECT_EQ(flags[0], c.flag);
        }
        delete[] flags;
    }
}

TEST(GridClassCellFaces, CornersCentresAndMeans)
{
    // A 2 x 4 x 6 box whose vertex function is the vertex number.
    auto z = makeGrid({0, 2}, {0, 4}, {0, 6});
    // The divisors turn the box sizes into index steps: x = 2 adds 1, y = 4 adds 2 and z = 6 adds
    // 4.
    addVertexFunction(*z, [](const double* p) { return p[0] / 2 + p[1] / 2 + p[2] / 1.5; });
    int faces[24];
    float centre[4];
    float faceCentres[24];
    z->getCellFaces(0, 0, 0, faces, centre, faceCentres, 1);
    // The first four corners are the high K face, the next four the low K face.
    EXPECT_EQ(std::vector<int>(faces, faces + 8), (std::vector<int>{4, 6, 7, 5, 1, 3, 2, 0}));
    const float expectedCentre[4] = {1, 2, 3, 3.5f};
    const float expectedFaces[6][4] = {{1, 2, 6, 5.5f}, {1, 2, 0, 1.5f}, {2, 2, 3, 4},
                                       {0, 2, 3, 3},    {1, 4, 3, 4.5f}, {1, 0, 3, 2.5f}};
    for (int m = 0; m < 4; ++m) EXPECT_FLOAT_EQ(centre[m], expectedCentre[m]);
    for (int f = 0; f < 6; ++f)
        for (int m = 0; m < 4; ++m) EXPECT_FLOAT_EQ(faceCentres[4 * f + m], expectedFaces[f][m]) << f << " " << m;

    double centreD[3];
    double faceCentresD[18];
    int facesD[24];
    // With no functions requested, a face centre takes 3 numbers instead of 4, so index 3 * 4 + 1
    // is the y of face 4, the high J face.
    z->getCellFaces(0, 0, 0, facesD, centreD, faceCentresD, 0);
    EXPECT_TRUE(std::equal(faces, faces + 24, facesD));
    EXPECT_EQ(centreD[2], 3.0);
    EXPECT_EQ(faceCentresD[3 * 4 + 1], 4.0);
}

TEST(GridClassCellFaces, NormalsPointIntoASkewedCell)
{
    auto z = makeGrid({2, 2, 2});
    const double moved[8][3] = {{0, 0, 0},     {1.3, 0.2, 0}, {0.1, 0.9, 0.2}, {1.2, 1.1, -0.1},
                                {0.2, 0.1, 1}, {1.1, 0, 1.4}, {-0.2, 1.2, 0.9}, {1.5, 1.3, 1.2}};
    std::copy(&moved[0][0], &moved[0][0] + 24, z->xyz);
    int faces[24];
    double centre[3], faceCentres[18];
    z->getCellFaces(0, 0, 0, faces, centre, faceCentres, 0);
    for (int f = 0; f < 6; ++f) {
        const double* a = z->xyz + 3 * faces[4 * f];
        const double* b = z->xyz + 3 * faces[4 * f + 1];
        const double* c = z->xyz + 3 * faces[4 * f + 2];
        // The cross product of the first two corner differences is the face normal given by the
        // corner order. Its product with the vector from face centre to cell centre is positive
        // when the normal points inwards.
        const std::array<double, 3> n = cross({b[0] - a[0], b[1] - a[1], b[2] - a[2]}, {c[0] - a[0], c[1] - a[1], c[2] - a[2]});
        double inward = 0;
        for (int m = 0; m < 3; ++m) inward += n[m] * (centre[m] - faceCentres[3 * f + m]);
        EXPECT_GT(inward, 0) << "face " << f;
    }
}

TEST(GridClassCellFaces, DoubleCentreStaysInsideAFarAwayCell)
{
    // Neighbouring floats are 1 apart at 1e7, so a centre computed in float could not lie inside a
    // cell 0.01 wide.
    const double base = 1e7, step = 0.01;
    auto z = makeGrid({base, base + step}, {base, base + step}, {base, base + step});
    int faces[24];
    double centre[3], faceCentres[18];
    z->getCellFaces(0, 0, 0, faces, centre, faceCentres, 0);
    for (int m = 0; m < 3; ++m) {
        EXPECT_GT(centre[m], base);
        EXPECT_LT(centre[m], base + step);
    }
}

TEST(GridClassNeighbours, BlocksOfCellsAndVertices)
{
    const std::vector<double> xs{0, 0.5, 1.75, 3}, ys{0, 1.25, 2, 2.5}, zs{0, 0.125, 0.5, 2.25};
    auto z = makeGrid(xs, ys, zs);
    // Around a cell, depth n takes n - 1 further cells on both sides, so depth 1 is the cell
    // alone. Around a vertex it takes n cells on both sides, so depth 1 is up to eight cells.
    // Blocks are clipped to the zone. A full 3 x 3 x 3 block shows 6 * 9 quadrilaterals, which is
    // 108 triangles.
    const struct {
        bool byVertex;
        int i, j, k, depth;  // for a vertex: its number in i
        // Vertex numbers run i fastest, so (1, 1, 1) is 1 + 4 + 16 = 21 with four vertices per
        // axis.
        int triangles;
        double a, b, c;  // the block's box
    } cases[] = {
        {false, 1, 1, 1, 1, 12, 1.25, 0.75, 0.375},
        {false, 1, 1, 1, 2, 108, 3, 2.5, 2.25},     // every cell of the zone
        {false, 0, 0, 0, 2, 48, 1.75, 2, 0.5},      // clipped at a corner
        {false, 3, 3, 3, 1, 0, 0, 0, 0},             // the last vertex layer: a flat block
        {true, 21, 0, 0, 1, 48, 1.75, 2, 0.5},       // vertex (1, 1, 1)
        {true, 21, 0, 0, 0, 0, 0, 0, 0},
        {true, 0, 0, 0, 5, 108, 3, 2.5, 2.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.byVertex ? "vertex " : "cell ") << c.i << "," << c.j << "," << c.k
                                        << " depth " << c.depth);
        const int triangles =
            c.byVertex ? z->constructVertexNeighbours(c.i, c.depth) : z->constructCellNeighbours(c.i, c.j, c.k, c.depth);
        EXPECT_EQ(triangles, c.triangles);
        ASSERT_EQ(z->nSelVertices, 3 * c.triangles);
        // Comparing with the surface of the box proves that inner faces are left out. Cell (1, 1,
        // 1) gives 2 * (0.9375 + 0.28125 + 0.46875) = 3.375.
        EXPECT_NEAR(trianglesArea(z->selTriangles, z->nSelVertices), 2 * (c.a * c.b + c.b * c.c + c.c * c.a), 1e-5);
        for (int t = 0; t < c.triangles; ++t) {
            const float* n = z->selNormals + 9 * t;
            EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f, 1e-5);
            // The three vertices of a triangle share one normal.
            EXPECT_TRUE(std::equal(n, n + 3, n + 3) && std::equal(n, n + 3, n + 6));
        }
    }
}

TEST(GridClassMends, UnsafeRequestsLeaveTheZoneAlone)
{
    auto z = makeGrid({3, 3, 3});
    z->viewSettings.viewEdges = 1;
    addVertexFunction(*z, [](const double* p) { return p[2]; });
    addCellFunctions(*z, 1, [](int, int cell) { return cell; });
    ASSERT_EQ(z->prepareData(), 0);

    // Cells and vertices outside the zone, and depths below the supported ones.
    ASSERT_EQ(z->constructCellNeighbours(1, 1, 1, 1), 12);
    const float* selection = z->selTriangles;
    // Vertices are numbered 0 to 26 here. Depth 0 is refused for a cell but not for a vertex,
    // where it is a valid request for an empty block; a refusal keeps the 36 vertices selected
    // before.
    const struct {
        bool byVertex;
        int a, b, c, depth;
    } blocks[] = {{false, 1, 1, 1, 0}, {false, 1, 1, 1, -1}, {false, 3, 0, 0, 1}, {false, 0, -1, 0, 1},
                  {false, 0, 0, 3, 1}, {true, 27, 0, 0, 1},  {true, -1, 0, 0, 1}, {true, 13, 0, 0, -1}};
    for (const auto& b : blocks) {
        EXPECT_EQ(b.byVertex ? z->constructVertexNeighbours(b.a, b.depth) : z->constructCellNeighbours(b.a, b.b, b.c, b.depth), 0);
        EXPECT_EQ(z->selTriangles, selection);
        EXPECT_EQ(z->nSelVertices, 36);
    }

    // Texture coordinates that do not match the triangles shown, or of no function.
    ASSERT_EQ(z->intersectIJK(1, -1, -1), 0);
    ASSERT_EQ(z->setFuncTexCoordsIJK(0, 0.0f, 1.0f, 1, -1, -1, 1), 0);
    const float* coords = z->texCoords;
    // There is one coordinate per shown vertex. The values are copied because an unchanged address
    // alone would not reveal that they were overwritten.
    const std::vector<float> before(coords, coords + z->nViewVertices);
    const struct {
        bool slices;
        int i, j, k, func, kind;
    } textures[] = {
        {false, -1, -1, -1, 0, 1},  // shell coordinates while a slice is shown
        {true, 1, 1, 1, 0, 1},      // other slices
        {true, 1, 1, -1, 0, 2},
        {true, 1, -1, -1, -1, 1},   {true, 1, -1, -1, 1, 1},  {true, 1, -1, -1, 1, 2},
        {true, 1, -1, -1, 0, 3},    {false, -1, -1, -1, 0, 0},
    };
    for (const auto& t : textures) {
        const int result = t.slices ? z->setFuncTexCoordsIJK(t.func, 0.0f, 1.0f, t.i, t.j, t.k, t.kind)
                                    : z->setFuncTexCoords(t.func, 0.0f, 1.0f, t.kind);
        EXPECT_EQ(result, 7) << t.i << "," << t.j << "," << t.k << " func " << t.func << " kind " << t.kind;
        // This has to stop the test on failure, since the next line reads through the old address.
        ASSERT_EQ(z->texCoords, coords);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), coords));
    }

    // Replacing the triangles drops coordinates that no longer match them.
    ASSERT_EQ(z->intersectIJK(-1, 1, -1), 0);
    EXPECT_EQ(z->texCoords, nullptr);
    // New coordinates are needed first, so that constructTriangles has something to drop.
    ASSERT_EQ(z->setFuncTexCoordsIJK(0, 0.0f, 1.0f, -1, 1, -1, 2), 0);
    ASSERT_EQ(z->constructTriangles(), 0);
    EXPECT_EQ(z->texCoords, nullptr);

    // Slice lines written anywhere but after the lines there.
    const float* lines = z->linePoints;
    const int nLines = z->nLinePoints;
    // The start is an offset in floats, three per point. The one accepted offset is 3 * nLines, so
    // the test tries the beginning and one point to either side of the end.
    for (int start : {0, 3 * nLines - 3, 3 * nLines + 3}) {
        EXPECT_EQ(z->constructIntersectEdges(1, -1, -1, start), 1) << start;
        EXPECT_EQ(z->linePoints, lines);
        EXPECT_EQ(z->nLinePoints, nLines);
    }
}

class GridDrawCell : public GLContextTest {};

TEST_F(GridDrawCell, DrawsTheTwelveTrianglesOfACellInTheSelectionColour)
{
    // Inside the unit clip volume, so that the feedback buffer gets every triangle whole.
    auto z = makeGrid({-0.6, 0, 0.6}, {-0.6, 0, 0.6}, {-0.6, 0, 0.6});
    // These fractions are exact in binary, which leaves the GL pipeline as the source of rounding.
    const float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    std::copy(colour, colour + 4, z->selectionColor);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Lit by the scene ambient alone, a vertex takes the material's ambient colour.
    const GLfloat white[4] = {1, 1, 1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
    glEnable(GL_LIGHTING);
    // Feedback returns nothing for culled triangles, and about half of a closed cell faces away
    // from the view.
    glDisable(GL_CULL_FACE);

    // A triangle takes 2 + 3 * 7 = 23 floats, so a cell needs 276.
    std::vector<GLfloat> feedback(8192);
    auto draw = [&](int i, int j, int k) {
        // GL requires the buffer to be set before feedback mode is entered.
        glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_3D_COLOR, feedback.data());
        glRenderMode(GL_FEEDBACK);
        z->drawCell(i, j, k);
        // Leaving feedback mode returns the number of floats written, or a negative number if the
        // buffer was too small. In that case the loop below does not run and the polygon count
        // fails.
        return glRenderMode(GL_RENDER);
    };
    const GLint size = draw(1, 1, 1);
    int polygons = 0;
    for (GLint p = 0; p < size;) {
        ASSERT_EQ(feedback[p], static_cast<GLfloat>(GL_POLYGON_TOKEN));
        const int n = static_cast<int>(feedback[p + 1]);
        EXPECT_EQ(n, 3);
        for (int v = 0; v < n; ++v) {
            // A record is a token and a vertex count, then x, y, z, r, g, b, a per vertex. The
            // offset skips the two leading numbers and the position.
            const GLfloat* rgba = &feedback[p + 2 + 7 * v + 3];
            for (int m = 0; m < 4; ++m) EXPECT_NEAR(rgba[m], colour[m], 1.0 / 255);
        }
        p += 2 + 7 * n;
        ++polygons;
    }
    EXPECT_EQ(polygons, 12);
    // A cell index outside the zone draws nothing and raises no failure.
    EXPECT_EQ(draw(3, 1, 1), 0);
    EXPECT_EQ(draw(1, -1, 1), 0);

    // Lighting and ambient light go back to the GL defaults, so that code drawing later in the
    // same context is not affected.
    glDisable(GL_LIGHTING);
    const GLfloat defaultAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, defaultAmbient);
}
