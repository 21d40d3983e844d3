// Structured zones turned into unstructured ones, checked against volumes, areas and
// index rules computed here independently of the conversion.
#include "geometry/config_data.h"
#include "geometry/palette.h"
#include "model/model_class.h"
#include "model/model_test_zones.h"
#include "support/gl_context.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {
using Vec = std::array<double, 3>;

// Reads vertex v from a flat array of x, y, z triples. There is no range check, so v must be below
// the zone's vertex count.
Vec at(const double* xyz, int v) { return {xyz[3 * v], xyz[3 * v + 1], xyz[3 * v + 2]}; }
Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double length(const Vec& a) { return std::sqrt(dot(a, a)); }

// Vector area of a quadrilateral: half the cross product of its diagonals.
Vec quadArea(const double* xyz, const int* q)
{
    // The sign carries the orientation. For the unit square (0,0), (1,0), (1,1), (0,1) the
    // diagonals are (1,1) and (-1,1), their cross product has z = 2, and half of it is the area 1,
    // pointing to +z because the corners run counterclockwise seen from there.
    const Vec d = cross(sub(at(xyz, q[2]), at(xyz, q[0])), sub(at(xyz, q[3]), at(xyz, q[1])));
    return {d[0] / 2, d[1] / 2, d[2] / 2};
}

// Volume enclosed by quadrilaterals (divergence theorem over their two triangles each);
// positive when they face outward.
double enclosedVolume(const double* xyz, const int* quads, int n)
{
    double v = 0;
    for (int f = 0; f < n; ++f) {
        // Each face is split along the diagonal q0-q2, and each triangle adds the signed volume of
        // its tetrahedron with the origin. Over a closed surface the parts outside the body
        // cancel, so the position of the origin does not matter. An open surface would give a
        // number that depends on it.
        const int* q = quads + 4 * f;
        v += dot(at(xyz, q[0]), cross(at(xyz, q[1]), at(xyz, q[2]))) / 6;
        v += dot(at(xyz, q[0]), cross(at(xyz, q[2]), at(xyz, q[3]))) / 6;
    }
    return v;
}

// Signed volume of a hexahedron from its faces as the hexahedron face table gives them.
double hexahedronVolume(const double* xyz, const int* corners)
{
    // Translates the table's local corner numbers 0 to 7 into the zone's vertex numbers. The 6 x 4
    // array is contiguous, so its first element can be passed on as a plain list of 24 corners.
    int faces[6][4];
    for (int f = 0; f < 6; ++f)
        for (int c = 0; c < 4; ++c) faces[f][c] = corners[kHexahedronQuads[f][c]];
    return enclosedVolume(xyz, &faces[0][0], 6);
}

// A grid of I x J x K vertices with spacings d and vertex (x, y, z) moved to
// (x + s0 y + s1 z, y + s2 z, z): a shear of determinant 1, right-handed.
std::unique_ptr<GridClass> shearedGrid(int I, int J, int K, const Vec& d, const Vec& s)
{
    // Coordinates 0, step, 2 step and so on. With n = 1 the only coordinate is 0, which makes the
    // grid flat in that direction.
    auto steps = [](int n, double step) {
        std::vector<double> v(n);
        for (int i = 0; i < n; ++i) v[i] = i * step;
        return v;
    };
    auto grid = makeGrid(steps(I, d[0]), steps(J, d[1]), steps(K, d[2]));
    for (int v = 0; v < grid->nVertices; ++v) {
        // x must be moved before y, because it needs the unsheared y. With shear (0.3, -0.2, 0.4),
        // y = 0.75 and z = 1.25, x changes by 0.225 - 0.25 = -0.025. With the two lines swapped, y
        // would already be 1.25 and x would change by 0.125.
        double* p = grid->xyz + 3 * v;
        p[0] += s[0] * p[1] + s[1] * p[2];
        p[1] += s[2] * p[2];
    }
    return grid;
}

std::vector<int> cornersOf(const MeshClass* zone, int kind, int cell)
{
    // The corners of one kind lie end to end, n per cell, so cell 1 of the hexahedra occupies
    // entries 8 to 15.
    const int n = nodesOfKind(kind);
    return std::vector<int>(zone->cells[kind] + n * cell, zone->cells[kind] + n * (cell + 1));
}

std::unique_ptr<MeshClass> convert(const GridClass* grid)
{
    // The model only lends its method. The grid need not belong to it, and the new zone outlives
    // it, owned by the caller. A null result means that the grid was refused.
    ModelClass model;
    return std::unique_ptr<MeshClass>(model.gridToMesh(grid));
}
}  // namespace

TEST(GridToMesh, CellsAndSurfaceMatchTheBlock)
{
    struct Case {
        const char* name;
        int I, J, K;
        Vec spacing, shear;
    };
    // The regular block measures 1.5 x 2 x 8, so its 24 cells have volume 1 each. The sheared one
    // measures 2 x 2.25 x 2.5 before the shear, volume 11.25 in 12 cells. The flat one has 6
    // quadrilaterals with a total area of 6.
    const Case cases[] = {
        {"regular", 4, 3, 5, {0.5, 1.0, 2.0}, {0, 0, 0}},
        {"sheared", 3, 4, 3, {1.0, 0.75, 1.25}, {0.3, -0.2, 0.4}},
        {"flat", 4, 3, 1, {0.5, 2.0, 1.0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelClass source;
        source.grids.append(shearedGrid(c.I, c.J, c.K, c.spacing, c.shear).release());
        std::unique_ptr<ModelClass> converted(source.convertGridToMesh(0));
        ASSERT_EQ(converted->meshes.size(), 1);
        ASSERT_TRUE(converted->grids.isEmpty());
        const MeshClass* zone = converted->meshes[0];
        EXPECT_EQ(zone->nVertices, c.I * c.J * c.K);

        // The block's edge vectors give its volume and its faces' areas.
        const double a = (c.I - 1) * c.spacing[0], b = (c.J - 1) * c.spacing[1], h = (c.K - 1) * c.spacing[2];
        // These are the block's edges (a, 0, 0), (0, b, 0) and (0, 0, h) after the shear of
        // shearedGrid. They must follow the same formula as that function, or the expected areas
        // and volume no longer fit.
        const Vec u{a, 0, 0}, v{c.shear[0] * b, b, 0}, w{c.shear[1] * h, c.shear[2] * h, h};
        // With a single layer h is 0 and w vanishes, so there is no volume to compare. Such a grid
        // becomes quadrilaterals, and their total area is checked against the parallelogram of u
        // and v.
        if (c.K == 1) {
            ASSERT_EQ(zone->cellCount[KIND_HEXAHEDRON], 0);
            ASSERT_EQ(zone->cellCount[KIND_QUAD], (c.I - 1) * (c.J - 1));
            double area = 0;
            for (int q = 0; q < zone->cellCount[KIND_QUAD]; ++q) {
                const Vec n = quadArea(zone->xyz, zone->cells[KIND_QUAD] + 4 * q);
                EXPECT_GT(n[2], 0) << "quadrilateral " << q << " turns the other way";
                area += length(n);
            }
            EXPECT_NEAR(area, length(cross(u, v)), 1e-9);
            continue;
        }
        const int cells = (c.I - 1) * (c.J - 1) * (c.K - 1);
        ASSERT_EQ(zone->cellCount[KIND_HEXAHEDRON], cells);
        double volume = 0;
        for (int hex = 0; hex < cells; ++hex) {
            // Each cell is tested for its sign as well as added to the sum, since the total alone
            // could hide an inverted cell behind an oversized one.
            const double part = hexahedronVolume(zone->xyz, zone->cells[KIND_HEXAHEDRON] + 8 * hex);
            EXPECT_GT(part, 0) << "hexahedron " << hex << " faces inward";
            volume += part;
        }
        // The triple product equals a b h, because the shear has determinant 1.
        const double boxVolume = dot(u, cross(v, w));
        EXPECT_NEAR(volume, boxVolume, 1e-9);

        std::unique_ptr<ModelClass> surface(converted->createSurface(0));
        ASSERT_TRUE(surface);
        const MeshClass* shell = surface->meshes[0];
        // Counts the cell faces on the six sides of the block. Faces between two hexahedra must
        // not appear in the surface. The regular case gives 2 * (6 + 8 + 12) = 52, the sheared one
        // 2 * (6 + 6 + 4) = 32.
        const int faces = 2 * ((c.I - 1) * (c.J - 1) + (c.J - 1) * (c.K - 1) + (c.K - 1) * (c.I - 1));
        ASSERT_EQ(shell->cellCount[KIND_QUAD], faces);
        double area = 0;
        for (int q = 0; q < faces; ++q) area += length(quadArea(shell->xyz, shell->cells[KIND_QUAD] + 4 * q));
        EXPECT_NEAR(area, 2 * (length(cross(u, v)) + length(cross(v, w)) + length(cross(w, u))), 1e-9);
        // The area sum uses lengths and so misses a face that is turned round. The enclosed volume
        // is signed and comes out wrong if a face points inward, is missing or occurs twice.
        EXPECT_NEAR(enclosedVolume(shell->xyz, shell->cells[KIND_QUAD], faces), boxVolume, 1e-9);
    }
}

TEST(GridToMesh, CornerOrderAndCellValues)
{
    struct Case {
        const char* name;
        GridShape shape;
        int kind, count;
        int cell;                    // a cell of the new zone
        std::vector<int> corners;    // its corners
        double value;                // and the grid cell whose values it carries
    };
    // Vertex (i, j, k) has number (k * J + j) * I + i. The new cells are counted with the last
    // index fastest while grid cells run with the first index fastest, so cell 1 of the 3x3x3 zone
    // carries the values of grid cell 4.
    const Case cases[] = {
        {"2x2x2", {2, 2, 2}, KIND_HEXAHEDRON, 1, 0, {4, 5, 1, 0, 6, 7, 3, 2}, 0},
        // Hexahedron 1 is (0, 0, 1): grid cell (1 * 2 + 0) * 2 + 0.
        {"3x3x3", {3, 3, 3}, KIND_HEXAHEDRON, 8, 1, {18, 19, 10, 9, 21, 22, 13, 12}, 4},
        {"3x3x1 first", {3, 3, 1}, KIND_QUAD, 4, 0, {0, 1, 4, 3}, 0},
        {"3x3x1 (1, 1, 0)", {3, 3, 1}, KIND_QUAD, 4, 3, {4, 5, 8, 7}, 3},
        // Family 3, quadrilateral (0, 0, 1); its grid cell (1 * 2 + 0) * 1 + 0.
        {"1x3x3", {1, 3, 3}, KIND_QUAD, 4, 1, {3, 6, 7, 4}, 2},
        // Family 2, quadrilateral (1, 0, 0); its grid cell (0 * 1 + 0) * 2 + 1.
        {"3x1x3", {3, 1, 3}, KIND_QUAD, 4, 2, {1, 2, 5, 4}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = makeGrid(c.shape);
        addCellFunctions(*grid, 2, [](int f, int cell) { return cell + 100.0 * f; });
        auto zone = convert(grid.get());
        ASSERT_TRUE(zone);
        // The other kinds must stay empty, so a flat grid may not leave hexahedra behind, nor a
        // block quadrilaterals.
        for (int kind = 0; kind < KIND_COUNT; ++kind) EXPECT_EQ(zone->cellCount[kind], kind == c.kind ? c.count : 0);
        EXPECT_EQ(cornersOf(zone.get(), c.kind, c.cell), c.corners);
        ASSERT_EQ(zone->nCellFuncs, 2);
        // Values are stored cell by cell, with both functions of a cell side by side. In the 3x3x3
        // case entries 2 and 3 hold 4 and 104.
        EXPECT_EQ(zone->cellFuncs[c.kind][2 * c.cell], c.value);
        EXPECT_EQ(zone->cellFuncs[c.kind][2 * c.cell + 1], c.value + 100);
        EXPECT_FALSE(zone->materials);
        EXPECT_EQ(zone->listBase, 0u);
    }
}

TEST(GridToMesh, LineOfVerticesAndCopiedFunctions)
{
    // Two of the dimensions are 1, so the vertices span neither a surface nor a volume. The zone
    // is still made, with its vertices, names and settings but without cells.
    auto line = makeGrid({1, 1, 5});
    addVertexFunction(*line, [](const double* p) { return 3 * p[2]; });
    line->name = "line";
    line->zoneNumber = 4;
    line->viewSettings.viewEdges = 2;
    auto zone = convert(line.get());
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->nVertices, 5);
    for (int kind = 0; kind < KIND_COUNT; ++kind) EXPECT_EQ(zone->cellCount[kind], 0);
    EXPECT_EQ(zone->name, "line");
    EXPECT_EQ(zone->zoneNumber, 4);
    EXPECT_EQ(zone->viewSettings.viewEdges, 2);
    ASSERT_EQ(zone->nVertexFuncs, 1);
    EXPECT_EQ(zone->vertexFuncs[0][4], 12.0);
    // Writing to the new zone must leave the grid as it was, which shows that the arrays are
    // copied and not shared. Entry 14 is the z of vertex 4 (3 * 4 + 2).
    zone->vertexFuncs[0][4] = -1;
    zone->xyz[14] = -1;
    EXPECT_EQ(line->vertexFuncs[0][4], 12.0);
    EXPECT_EQ(line->xyz[14], 4.0);
}

TEST(GridToMesh, MissingFunctionArraysReadAsZero)
{
    // Function tables with a missing array, which the grid's other readers (ranges, sections,
    // the status text) take for zeros.
    auto block = makeGrid({2, 2, 3});
    addVertexFunction(*block, [](const double* p) { return p[2]; });
    addCellFunctions(*block, 2, [](int f, int c) { return 10.0 * f + c; });
    // The arrays go but the function counts stay, so the new zone must still have two cell
    // functions and one vertex function. The cell values expected for the two hexahedra are
    // therefore 0, 10 and 0, 11.
    releaseArray(block->vertexFuncs[0]);
    releaseArray(block->cellFunctions[0]);
    auto zone = convert(block.get());
    ASSERT_TRUE(zone);
    ASSERT_EQ(zone->nCellFuncs, 2);
    ASSERT_EQ(zone->cellCount[KIND_HEXAHEDRON], 2);
    const double* values = zone->cellFuncs[KIND_HEXAHEDRON];
    EXPECT_EQ(std::vector<double>(values, values + 4), (std::vector<double>{0, 10, 0, 11}));
    ASSERT_EQ(zone->nVertexFuncs, 1);
    EXPECT_EQ(zone->vertexFuncs[0][11], 0.0);
}

TEST(GridToMesh, UnfitGridsGiveNothing)
{
    // Dimensions that do not describe the vertices.
    auto wrong = makeGrid({3, 3, 3});
    // The dimensions now ask for 3 * 3 * 4 = 36 vertices while the grid holds 27.
    wrong->K = 4;
    EXPECT_FALSE(convert(wrong.get()));

    // 1290^3 vertices fit an int, the corners of their hexahedra do not: refused before
    // anything is copied, so the vertex array is never read.
    GridClass huge;
    // The vertices number 2146689000, just below the largest int. The 1289^3 hexahedra would need
    // over 17 thousand million corner entries. The coordinate array has room for one vertex only,
    // so a conversion that began to copy would read past its end.
    huge.I = huge.J = huge.K = 1290;
    huge.nVertices = 1290 * 1290 * 1290;
    huge.xyz = allocArray<double>(3);
    EXPECT_FALSE(convert(&huge));
    EXPECT_EQ(huge.I, 1290);
}

TEST(GridToMesh, ConvertedModelKeepsZoneNumbersAndSettings)
{
    ModelClass source;
    const double origin[3] = {0, 0, 0};
    for (int z = 0; z < 3; ++z) {
        source.grids.append(spacedGrid(2, 2, 2 + z, origin, 1.0));
        source.grids.last()->zoneNumber = z;
    }
    source.meshes.append(triangleSheet(1, 1.0, 0, 0, 0));
    // Zone numbers and not list positions decide what is shown, so this value must still select
    // the third zone after the conversion.
    source.visibleZones = {2};
    source.nodeFunctionNames = {"x", "y"};
    std::unique_ptr<ModelClass> converted(source.convertGridToMesh(40));
    ASSERT_EQ(converted->meshes.size(), 3);  // the source's mesh zone is not taken over
    EXPECT_TRUE(converted->grids.isEmpty());
    EXPECT_EQ(converted->visibleZones, QList<int>{2});
    EXPECT_EQ(converted->nodeFunctionNames, source.nodeFunctionNames);
    int shown = 0;
    for (int k = 0; k < 3; ++k) {
        const MeshClass* zone = converted->meshes[k];
        EXPECT_EQ(zone->zoneNumber, k);
        // The display lists are spaced five apart, giving bases 40, 45 and 50 in the order of the
        // source's grids.
        EXPECT_EQ(zone->listBase, 40u + 5u * k);
        EXPECT_EQ(zone->nVertexFuncs, 2);
        if (converted->isZoneShown(zone)) {
            ++shown;
            EXPECT_EQ(zone->zoneNumber, 2);
        }
    }
    EXPECT_EQ(shown, 1);

    // A model without grids still yields a model, only an empty one, so callers get no null here.
    ModelClass onlyMeshes;
    onlyMeshes.meshes.append(triangleSheet(1, 1.0, 0, 0, 0));
    std::unique_ptr<ModelClass> empty(onlyMeshes.convertGridToMesh(1));
    EXPECT_TRUE(empty->meshes.isEmpty());
    EXPECT_TRUE(empty->grids.isEmpty());
}

namespace {
constexpr int kImageSide = 64;

// A colour and depth framebuffer object of kImageSide pixels a side, bound while it lives.
class ImageTarget {
public:
    // The context must be current and must outlive this object, since the destructor uses it
    // again. A target whose framebuffer is incomplete can still be built, so callers have to check
    // complete() before they render.
    explicit ImageTarget(QOpenGLContext* context) : context_(context), gl_(context->functions())
    {
        gl_->glGenFramebuffers(1, &fbo_);
        gl_->glGenRenderbuffers(2, buffers_);
        gl_->glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        gl_->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kImageSide, kImageSide);
        gl_->glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        gl_->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kImageSide, kImageSide);
        gl_->glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        gl_->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
        gl_->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
        complete_ = gl_->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glViewport(0, 0, kImageSide, kImageSide);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Four units across 64 pixels make 16 pixels a unit. The drawing test's block from -1 to 1
        // therefore covers the middle 32 x 32 pixels and leaves a border of background.
        glOrtho(-2, 2, -2, 2, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    ~ImageTarget()
    {
        // The framebuffer is unbound before it is deleted. Qt's default framebuffer need not be
        // number 0, so the context is asked for it.
        gl_->glBindFramebuffer(GL_FRAMEBUFFER, context_->defaultFramebufferObject());
        gl_->glDeleteRenderbuffers(2, buffers_);
        gl_->glDeleteFramebuffers(1, &fbo_);
    }
    bool complete() const { return complete_; }
    std::vector<unsigned char> render(ModelClass& model, Palette& palette, ConfigData& config)
    {
        // The background is zero in all four channels, alpha included, which lets a test recognise
        // an empty image by its bytes alone.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        model.draw(&palette, false, &config);
        glFinish();
        // Rows of 64 pixels with 4 bytes each are multiples of 4, so the default pack alignment
        // adds no padding and the buffer size is exact.
        std::vector<unsigned char> pixels(4 * kImageSide * kImageSide);
        glReadPixels(0, 0, kImageSide, kImageSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

private:
    QOpenGLContext* context_;
    QOpenGLFunctions* gl_;
    GLuint fbo_ = 0;
    // Entry 0 is the colour buffer, entry 1 the depth buffer.
    GLuint buffers_[2] = {0, 0};
    bool complete_ = false;
};
}  // namespace

class GridToMeshDrawing : public GLContextTest {};

TEST_F(GridToMeshDrawing, SourceListsAreLeftAlone)
{
    ImageTarget target(context());
    ASSERT_TRUE(target.complete());
    Palette palette;
    ConfigData config = ConfigData::defaults();
    ModelClass source;
    const double origin[3] = {-1, -1, -1};
    source.grids.append(spacedGrid(3, 3, 3, origin, 1.0));
    source.listBase = 300;
    source.viewSettings.viewEdges = 1;
    source.setColor(200, 120, 40);
    ASSERT_EQ(source.prepareData(), 0);
    // The view is rebuilt after the data are prepared. The image taken next is the reference, so
    // nothing may update the source between the two renderings.
    source.needUpdate = 1;
    source.updateView();
    const std::vector<unsigned char> before = target.render(source, palette, config);
    // If every byte were zero, the later comparison would only match two blank images and prove
    // nothing.
    ASSERT_NE(std::count(before.begin(), before.end(), 0), static_cast<long>(before.size())) << "nothing drawn";

    std::unique_ptr<ModelClass> converted(source.convertGridToMesh(400));
    ASSERT_EQ(converted->meshes.size(), 1);
    EXPECT_EQ(converted->meshes[0]->listBase, 400u);
    EXPECT_FALSE(glIsList(400)) << "the conversion compiles nothing";
    // The same pixels must come out again without an update, so the conversion may not have
    // replaced or emptied the lists that start at 300.
    EXPECT_EQ(target.render(source, palette, config), before);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
