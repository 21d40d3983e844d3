/*
 * Checks the tables and small helpers the zones share: node counts by kind, the face tables of
 * volume cells, load error messages and view settings. The face test places a sample cell of each
 * volume kind in space, looks up its table, and compares the direction of the face normals with
 * the cell centre. One sign must hold over the whole cell.
 */
#include "geometry/geometry_helpers.h"
#include "geometry/zone_vocabulary.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ZoneVocabulary, NodesOfKind)
{
    // Pairs of code and node count. The codes above 100 listed here have counts of their own,
    // while the others come back unchanged, even 0 and -7.
    const int cases[][2] = {{101, 4}, {103, 5}, {104, 6}, {108, 8}, {3, 3}, {2, 2}, {100, 100}, {0, 0}, {-7, -7}};
    for (const auto& c : cases) EXPECT_EQ(nodesOfKind(c[0]), c[1]) << "code " << c[0];
}

namespace {
struct Cell {
    const char* name;
    int kind;
    std::vector<float> corners;  // x, y, z per corner
    int expectedSign;            // +1: normals point out of the cell, -1: into it
};

// Sign of the face normal against the direction from the cell centre to the face centre.
int faceSense(const Cell& cell, const int* face, int n)
{
    const int corners = static_cast<int>(cell.corners.size() / 3);
    float centre[3] = {0, 0, 0};
    for (int c = 0; c < corners; ++c)
        for (int a = 0; a < 3; ++a) centre[a] += cell.corners[3 * c + a] / corners;
    float faceCentre[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i)
        for (int a = 0; a < 3; ++a) faceCentre[a] += cell.corners[3 * face[i] + a] / n;
    float normal[3];
    // Only the first three corners give the normal; a quad's fourth corner affects just the face
    // centre.
    triangleNormal(&cell.corners[3 * face[0]], &cell.corners[3 * face[1]], &cell.corners[3 * face[2]], normal);
    float dot = 0;
    for (int a = 0; a < 3; ++a) dot += normal[a] * (faceCentre[a] - centre[a]);
    // A face with no area or edge-on to the centre gives 0, which matches neither expected sign
    // and so fails.
    return dot > 0 ? 1 : (dot < 0 ? -1 : 0);
}
}  // namespace

TEST(ZoneVocabulary, FaceTablesAreConsistentlyOriented)
{
    // Both prisms use the same table. Listing the corners the other way round flips the sign, so
    // the direction depends on the order a cell is given in.
    const std::vector<Cell> cells = {
        {"tetrahedron", KIND_TETRAHEDRON, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, 1},
        {"hexahedron", KIND_HEXAHEDRON,
         {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1}, 1},
        {"pyramid", KIND_PYRAMID, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5f, 0.5f, 1}, 1},
        // Bottom counter-clockwise seen from the top: the prism table points inward.
        {"prism ccw", KIND_PRISM, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1}, -1},
        {"prism cw", KIND_PRISM, {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1}, 1},
    };
    // Triangles and quads for each cell, in the order of cells above; a new cell needs a row here
    // too.
    const int expectedFaces[][2] = {{4, 0}, {0, 6}, {4, 1}, {2, 3}, {2, 3}};
    for (size_t c = 0; c < cells.size(); ++c) {
        const Cell& cell = cells[c];
        const VolumeFaceTable* table = faceTableOfKind(cell.kind);
        ASSERT_NE(table, nullptr) << cell.name;
        EXPECT_EQ(table->nTriangles, expectedFaces[c][0]) << cell.name;
        EXPECT_EQ(table->nQuads, expectedFaces[c][1]) << cell.name;
        for (int t = 0; t < table->nTriangles; ++t)
            EXPECT_EQ(faceSense(cell, table->triangles[t], 3), cell.expectedSign) << cell.name << " triangle " << t;
        for (int q = 0; q < table->nQuads; ++q) {
            EXPECT_EQ(faceSense(cell, table->quads[q], 4), cell.expectedSign) << cell.name << " quad " << q;
            // The second triangle of the quad must agree with the first (no transposed corner).
            const int* f = table->quads[q];
            // If the last two corners were swapped, the quad 0 1 2 3 of a square would read 0 1 3
            // 2: its first triangle keeps its direction, but the tail 0 3 2 turns over.
            const int tail[3] = {f[0], f[2], f[3]};
            EXPECT_EQ(faceSense(cell, tail, 3), cell.expectedSign) << cell.name << " quad tail " << q;
        }
    }
    EXPECT_EQ(faceTableOfKind(3), nullptr);
    EXPECT_EQ(faceTableOfKind(100), nullptr);
}

TEST(ZoneVocabulary, LoadMessages)
{
    // Codes without a message give null, here 0 and 10, so a caller must test the result before
    // printing it.
    EXPECT_EQ(loadErrorMessage(0), nullptr);
    EXPECT_STREQ(loadErrorMessage(3), "Error filetype.");
    EXPECT_STREQ(loadErrorMessage(7), "Error: there is no points in file.");
    EXPECT_STREQ(loadErrorMessage(9), "Error: trying to save more than one block in OFF/MESH.");
    EXPECT_EQ(loadErrorMessage(10), nullptr);
}

TEST(ZoneVocabulary, ViewSettingsDefaultsAndCopy)
{
    ViewSettings s;
    EXPECT_EQ(s.opacity, 1.0);
    EXPECT_EQ(s.viewFaces, 0);
    s.viewPoints = 1; s.viewEdges = 2; s.viewFaces = 5; s.viewTransparent = 1; s.opacity = 0.5;
    s.viewColorLines = 1; s.viewIntersect = 2; s.showAxes = 1; s.showIn3D = 1; s.viewBBox = 1; s.viewInnerEdges = 1;
    ViewSettings copy = s;
    EXPECT_EQ(copy, s);
    // Changing this one field must be enough to make the settings unequal.
    copy.viewInnerEdges = 0;
    EXPECT_NE(copy, s);
}
