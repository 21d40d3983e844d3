// What a model hands down to its zones: display settings, colours, colour lines, and the
// zones' release with the model.
#include "geometry/array_buffer.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"
#include "support/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
// A unit-spaced block of n x n x n vertices.
GridClass* cubeGrid(int n)
{
    // The caller takes over the returned zone; in these tests each one goes straight into a
    // model's grids.
    GridClass* z = new GridClass;
    z->I = z->J = z->K = n;
    // The vertex count has to match I * J * K, because the loop below fills the coordinates from
    // it alone.
    z->nVertices = n * n * n;
    z->xyz = allocArray<double>(3LL * z->nVertices);
    // Vertex number v is split into three grid indices, with the first running fastest. For n = 3,
    // v = 14 gives 14 % 3 = 2, (14 / 3) % 3 = 1 and 14 / 9 = 1, so the vertex sits at (2, 1, 1).
    for (int v = 0; v < z->nVertices; ++v) {
        z->xyz[3 * v] = v % n;
        z->xyz[3 * v + 1] = (v / n) % n;
        z->xyz[3 * v + 2] = v / (n * n);
    }
    return z;
}

// Two mesh zones and two grid zones.
struct ZonedModel {
    ZonedModel()
    {
        // The zones are created with new and handed to the model, which releases them when it is
        // destroyed; no test deletes a zone itself.
        m.meshes = {new MeshClass, new MeshClass};
        m.grids = {cubeGrid(2), cubeGrid(3)};
    }
    // Both zone types are returned through their common base, meshes first. The pointers are
    // borrowed from the model and hold just as long as it lives.
    std::vector<BasicClass*> zones() const { return {m.meshes[0], m.meshes[1], m.grids[0], m.grids[1]}; }
    ModelClass m;
};
}  // namespace

TEST(ModelZones, DisplaySettersReachEveryZone)
{
    // Each row pairs one setter with a check of the model's own state and a check of a zone's
    // field, so a new display setting needs a row and no new test code.
    struct Case {
        const char* what;
        std::function<void(ModelClass&)> set;
        std::function<bool(const ModelClass&)> modelHas;
        std::function<bool(const BasicClass&)> zoneHas;
    };
    const Case cases[] = {
        {"points", [](ModelClass& m) { m.setViewPoints(true); }, [](const ModelClass& m) { return m.isViewPoints(); },
         [](const BasicClass& z) { return z.viewSettings.viewPoints == 1; }},
        {"faces", [](ModelClass& m) { m.setViewFaces(4); }, [](const ModelClass& m) { return m.getViewFaces() == 4; },
         [](const BasicClass& z) { return z.viewSettings.viewFaces == 4; }},
        {"colour lines", [](ModelClass& m) { m.setViewColorLines(true); },
         [](const ModelClass& m) { return m.isViewColorLines(); },
         [](const BasicClass& z) { return z.viewSettings.viewColorLines == 1; }},
        {"multi-select", [](ModelClass& m) { m.setMultiSelect(true); },
         [](const ModelClass& m) { return m.isMultiSelect(); }, [](const BasicClass& z) { return z.massSelect == 1; }},
        {"edges", [](ModelClass& m) { m.setViewEdges(3); }, [](const ModelClass& m) { return m.getViewEdges() == 3; },
         [](const BasicClass& z) { return z.viewSettings.viewEdges == 3; }},
    };
    for (const Case& c : cases) {
        // A fresh model for each row keeps a setting from an earlier row from satisfying a later
        // one.
        ZonedModel zoned;
        c.set(zoned.m);
        EXPECT_TRUE(c.modelHas(zoned.m)) << c.what;
        for (const BasicClass* z : zoned.zones()) EXPECT_TRUE(c.zoneHas(*z)) << c.what;

        ModelClass bare;  // no zones: only its own settings change
        c.set(bare);
        EXPECT_TRUE(c.modelHas(bare)) << c.what;
    }
}

TEST(ModelZones, EdgeModeRebuildsGridLines)
{
    struct Case {
        int mode;
        int small, large;  // line points of the 2x2x2 and 3x3x3 blocks
    };
    // Every line segment takes two points. Mode 1 matches the twelve block edges: 12 * 2 = 24, and
    // twice that for the larger block, whose edges have two segments. Mode 2 matches six faces
    // gridded one by one: 6 * 4 * 2 = 48 and 6 * 12 * 2 = 144.
    const Case cases[] = {{1, 24, 48}, {2, 48, 144}, {0, 0, 0}};
    // One model goes through all the modes, so the last row also shows that the lines built for
    // mode 2 are dropped again by mode 0.
    ZonedModel zoned;
    for (const Case& c : cases) {
        zoned.m.setViewEdges(c.mode);
        EXPECT_EQ(zoned.m.grids[0]->nLinePoints, c.small) << c.mode;
        EXPECT_EQ(zoned.m.grids[1]->nLinePoints, c.large) << c.mode;
        EXPECT_EQ(zoned.m.grids[1]->linePoints == nullptr, c.mode == 0) << c.mode;
    }
}

TEST(ModelZones, ColorKeepsZoneAlpha)
{
    ZonedModel zoned;
    // The alpha differs from both 0 and 1, so a setter that overwrote it with either would be
    // noticed.
    for (BasicClass* z : zoned.zones()) z->frontColor[3] = z->backColor[3] = 0.25f;
    zoned.m.setColor(255, 51, 0);
    EXPECT_EQ(zoned.m.getColor(), QColor(255, 51, 0));
    for (const BasicClass* z : zoned.zones()) {
        // Components are scaled by 255: 51 / 255 = 0.2. The fourth value is the alpha set above,
        // not part of the colour handed down.
        const float want[4] = {1.0f, 0.2f, 0.0f, 0.25f};
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(z->frontColor[c], want[c]) << c;
            EXPECT_FLOAT_EQ(z->backColor[c], want[c]) << c;
        }
        EXPECT_EQ(z->colorRGB[0], 255);
        EXPECT_EQ(z->colorRGB[1], 51);
        EXPECT_EQ(z->colorRGB[2], 0);
    }
    // A colour with a negative component is stored as given; only getColor reads it as unset.
    zoned.m.setColor(-1, 0, 0);
    // Blue is the colour getColor reports for an unset one.
    EXPECT_EQ(zoned.m.getColor(), QColor(0, 0, 255));
    for (const BasicClass* z : zoned.zones()) EXPECT_EQ(z->frontColor[3], 0.25f);
}

TEST(ModelZones, ColorNamesReachZonesExceptSurfaceFaces)
{
    ColorNames names = ColorNames::defaults();
    names.frontFaces = "#FF0000";
    names.backFaces = "#00FF00";
    names.edges = "#0000FF";
    for (const char* file : {"wing.off", "PART.SURF"}) {
        ZonedModel zoned;
        zoned.m.fileName = file;
        // 0.5 matches neither 0 nor 1, the values the colour names below give, so an untouched
        // face colour can be told from a replaced one.
        for (BasicClass* z : zoned.zones()) z->frontColor[0] = z->frontColor[1] = z->frontColor[2] = 0.5f;
        zoned.m.setColors(&names);
        // The comparison is case-sensitive, so the upper-case ending of the second name matches
        // and "wing.off" does not.
        const bool keepsFaces = QString(file).endsWith("SURF");
        for (const BasicClass* z : zoned.zones()) {
            EXPECT_FLOAT_EQ(z->frontColor[0], keepsFaces ? 0.5f : 1.0f) << file;
            EXPECT_FLOAT_EQ(z->frontColor[1], keepsFaces ? 0.5f : 0.0f) << file;
            // The edge colour has no exception: it reaches the zones under both file names.
            EXPECT_FLOAT_EQ(z->edgesColor[2], 1.0f) << file;
        }
        EXPECT_FLOAT_EQ(zoned.m.clipPlaneColor[3], 0.5f);
    }
}

TEST(ModelZones, ClearColorLinesReleasesEveryZonesLines)
{
    ZonedModel zoned;
    for (BasicClass* z : zoned.zones()) {
        // Two points need 2 * 3 = 6 coordinates and 2 * 4 = 8 colour bytes.
        z->nColorLinePoints = 2;
        z->colorLinePoints = allocArray<float>(6);
        z->colorLineRGBA = allocArray<unsigned char>(8);
    }
    zoned.m.clearColorLines();
    for (const BasicClass* z : zoned.zones()) {
        EXPECT_EQ(z->colorLinePoints, nullptr);
        EXPECT_EQ(z->colorLineRGBA, nullptr);
        EXPECT_EQ(z->nColorLinePoints, 0);
    }
    // Without zones there is nothing to compare; the call just has to return.
    ModelClass bare;
    bare.clearColorLines();
}

namespace {
// Display lists exist only within a GL context, which the base fixture supplies.
class ModelLists : public GLContextTest {};
}  // namespace

TEST_F(ModelLists, ModelReleasesFiveListsPerZone)
{
    // Four zones with five lists each take 20 numbers; the extra one stands for whatever follows
    // this model's range. glGenLists returns the first of a contiguous block, or 0 on failure.
    const GLuint first = glGenLists(21);
    ASSERT_NE(first, 0u);
    for (GLuint l = first; l < first + 21; ++l) {
        glNewList(l, GL_COMPILE);
        glBegin(GL_POINTS);
        glVertex3f(0, 0, 0);
        glEnd();
        glEndList();
    }
    // The model is held by a plain pointer so that its destructor runs before the checks, while
    // the context is still there.
    ModelClass* m = new ModelClass;
    m->meshes = {new MeshClass, new MeshClass};
    m->grids = {cubeGrid(2), cubeGrid(2)};
    m->setListBase(first);
    delete m;
    for (GLuint l = first; l < first + 20; ++l) EXPECT_FALSE(glIsList(l)) << l - first;
    EXPECT_TRUE(glIsList(first + 20));  // the next model's lists stay
    // The last list belongs to no model, so the test deletes it.
    glDeleteLists(first + 20, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
