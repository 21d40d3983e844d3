/*
 * Checks the data side of a BasicClass zone: the bounds and function ranges from computeSize, the
 * colours set by setColors and setAlpha, what free followed by init resets, and that copyDataTo
 * makes an independent copy. The zones are filled by hand through fill, which gives them arrays of
 * their own. Derived values such as vertexFuncMin are read after computeSize has run.
 */
#include "geometry/array_buffer.h"
#include "geometry/basic_class.h"
#include "geometry/config_data.h"
#include "support/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
// Gives the zone its own copies of packed x, y, z triples and of each function's values. Earlier
// pointers are overwritten without being released, so pass a zone that holds no such arrays yet.
// Each function needs one value per vertex; this is not checked here.
void fill(BasicClass& z, const std::vector<double>& xyz, const std::vector<std::vector<double>>& funcs = {})
{
    z.nVertices = static_cast<int>(xyz.size() / 3);
    z.xyz = copyArray(xyz.data(), static_cast<long long>(xyz.size()));
    z.nVertexFuncs = static_cast<int>(funcs.size());
    if (!funcs.empty()) {
        z.vertexFuncs = allocArray<double*>(z.nVertexFuncs);
        for (int f = 0; f < z.nVertexFuncs; ++f)
            z.vertexFuncs[f] = copyArray(funcs[f].data(), static_cast<long long>(funcs[f].size()));
        z.vertexFuncFlags = allocArray<unsigned char>(z.nVertexFuncs);
    }
}
}  // namespace

TEST(BasicClass, ComputeSizeTable)
{
    struct Case {
        std::vector<double> xyz;
        // radius belongs to the box, but size also counts the distance from the origin: the single
        // point (1, 2, 3) has radius 0 and size sqrt(1 + 4 + 9) = sqrt(14).
        float min[3], max[3], half[3], centroid[3], radius, size;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {0, 0, 0}, {1, 2, 3}, 0, std::sqrt(14.0f)},
        {{0, 0, 0, 2, 0, 0}, {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 0, 0}, 1, 3},
        {{}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0},  // no vertices: nothing is read
    };
    for (const Case& c : cases) {
        BasicClass z;
        fill(z, c.xyz);
        EXPECT_EQ(z.computeSize(), 0);
        for (int a = 0; a < 3; ++a) {
            EXPECT_FLOAT_EQ(z.bboxMin[a], c.min[a]);
            EXPECT_FLOAT_EQ(z.bboxMax[a], c.max[a]);
            EXPECT_FLOAT_EQ(z.halfExtents[a], c.half[a]);
            EXPECT_FLOAT_EQ(z.centroid[a], c.centroid[a]);
        }
        EXPECT_FLOAT_EQ(z.radius, c.radius);
        EXPECT_FLOAT_EQ(z.size, c.size);
    }
}

TEST(BasicClass, ComputeSizeFunctionRanges)
{
    BasicClass z;
    // The extremes sit in the middle and at the end, and the second function is constant, so its
    // minimum and maximum coincide.
    fill(z, {0, 0, 0, 1, 0, 0, 2, 0, 0}, {{5, -1, 7}, {0, 0, 0}});
    ASSERT_EQ(z.computeSize(), 0);
    EXPECT_FLOAT_EQ(z.vertexFuncMin[0], -1);
    EXPECT_FLOAT_EQ(z.vertexFuncMax[0], 7);
    EXPECT_FLOAT_EQ(z.vertexFuncMin[1], 0);
    EXPECT_FLOAT_EQ(z.vertexFuncMax[1], 0);

    BasicClass one;
    fill(one, {1, 1, 1}, {{4.5}});
    ASSERT_EQ(one.computeSize(), 0);
    EXPECT_FLOAT_EQ(one.vertexFuncMin[0], 4.5f);
    EXPECT_FLOAT_EQ(one.vertexFuncMax[0], 4.5f);
}

TEST(BasicClass, ColoursAndAlpha)
{
    BasicClass z;
    EXPECT_FLOAT_EQ(z.frontColor[2], 0.75f);
    EXPECT_EQ(z.colorRGB[0], -1);
    EXPECT_EQ(z.listBase, 0u);
    ColorNames names = ColorNames::defaults();
    names.boundaryEdges = "#00FF00";
    // The file name decides whether face colours are replaced. The capitals show that the ending
    // is matched without regard to case, and the boundary colour changes even for such a file.
    z.setColors(names, "PART.SURF");
    EXPECT_FLOAT_EQ(z.frontColor[2], 0.75f);  // surface files keep their own face colours
    EXPECT_FLOAT_EQ(z.backColor[1], 0.75f);
    EXPECT_FLOAT_EQ(z.boundaryColor[1], 1);
    EXPECT_FLOAT_EQ(z.pointsColor[0], 0);
    EXPECT_FLOAT_EQ(z.selectionColor[0], 1);
    z.setColors(names, "part.off");
    EXPECT_FLOAT_EQ(z.frontColor[2], 221 / 255.0f);
    EXPECT_FLOAT_EQ(z.backColor[1], 221 / 255.0f);

    z.setAlpha(0.25);
    // Transparency applies to the face colours; points, edges and the other line colours stay
    // opaque.
    for (const float* c : {z.frontColor, z.backColor, z.hiddenColor, z.uniformColor}) EXPECT_FLOAT_EQ(c[3], 0.25f);
    for (const float* c : {z.pointsColor, z.edgesColor, z.boundaryColor, z.selectionColor, z.isolinesColor})
        EXPECT_FLOAT_EQ(c[3], 1);

    // Colours survive a free/init cycle; everything else is reset.
    fill(z, {1, 2, 3});
    // A non-default setting, so that the comparison with a fresh ViewSettings below shows a real
    // reset.
    z.viewSettings.viewFaces = 3;
    z.free();
    z.init();
    EXPECT_FLOAT_EQ(z.frontColor[3], 0.25f);
    EXPECT_EQ(z.nVertices, 0);
    EXPECT_EQ(z.xyz, nullptr);
    EXPECT_EQ(z.viewSettings, ViewSettings());
}

TEST(BasicClass, CopyDataToIsDeep)
{
    // Created on the heap so that it can be destroyed before the checks; a pointer shared with the
    // copy would then refer to released memory.
    auto* src = new BasicClass;
    fill(*src, {0, 0, 0, 1, 1, 1}, {{1, 2}});
    src->vertexFuncFlags[0] = 1;
    src->name = "zone A";
    src->zoneNumber = 4;
    src->computeSize();
    // Array lengths follow their counts: 3 view vertices take 9 floats of position and 12 bytes of
    // colour.
    src->nViewVertices = 3;
    src->viewTriangles = allocArray<float>(9);
    src->viewTriangles[4] = 7;
    src->vertexRGBA = allocArray<unsigned char>(12);
    src->vertexRGBA[5] = 200;
    src->nPoints = 1;
    src->pointsXYZ = allocArray<double>(3);
    src->pointsIndex = allocArray<int>(1);
    src->pointsIndex[0] = 1;
    src->nSelVertices = 3;
    src->selTriangles = allocArray<float>(9);
    src->listBase = 0;

    BasicClass copy;
    src->copyDataTo(&copy);
    src->free();
    delete src;

    EXPECT_EQ(copy.nVertices, 2);
    EXPECT_EQ(copy.xyz[3], 1);
    EXPECT_EQ(copy.vertexFuncs[0][1], 2);
    EXPECT_EQ(copy.vertexFuncFlags[0], 1);
    // computeSize ran on the source alone, so this range must have been copied with the data.
    EXPECT_FLOAT_EQ(copy.vertexFuncMax[0], 2);
    EXPECT_EQ(copy.name, "zone A");
    EXPECT_EQ(copy.zoneNumber, 4);
    EXPECT_FLOAT_EQ(copy.viewTriangles[4], 7);
    EXPECT_EQ(copy.viewNormals, nullptr);  // absent in the source, absent in the copy
    EXPECT_EQ(copy.vertexRGBA[5], 200);
    EXPECT_EQ(copy.pointsIndex[0], 1);
    // The selection is left behind, although the source had 3 selected vertices. Its count must be
    // 0 as well, or it would promise vertices behind a null pointer.
    EXPECT_EQ(copy.selTriangles, nullptr);
    EXPECT_EQ(copy.nSelVertices, 0);
    EXPECT_EQ(copy.colorRGB[0], -1);
}
