// What one refresh of the model rebuilds: each setting refills only the buffers that its
// arrays feed, line and view points wait until edges or points are shown, a moved vertex
// keeps the view surface, and a surface of other faces is never taken for the old one.
#include "model/model_class.h"
#include "model/model_test_zones.h"
#include "support/gl_context.h"

#include <QList>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {
using Buffers = std::set<int>;

// Prepares a model with one sheet of triangles, so that each test can change settings and see what
// a refresh did to the zone. The zone pointer is a borrowed shortcut to meshes[0]; the tests never
// delete it.
class ZoneBuffersRefresh : public GLContextTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: glGenLists further down needs a current GL context.
        GLContextTest::SetUp();
        m.meshes = {triangleSheet(4, 0.25, -0.5, -0.5, 0)};
        m.nodeFunctionNames << "x" << "y";
        m.cellFunctionNames << "c";
        m.setListBase(glGenLists(5));  // the model deletes them, its zones their buffers
        ASSERT_EQ(m.prepareData(), 0);
        zone = m.meshes[0];
    }
    // The buffers that action's refresh refilled.
    Buffers refilled(const std::function<void()>& action)
    {
        // bufferFills holds a running count for each buffer, so a refill shows as a difference
        // between two snapshots. A buffer filled twice by one action still appears once in the
        // set, and a buffer left alone does not appear.
        std::array<int, BasicClass::BUFFER_COUNT> before;
        std::copy(zone->bufferFills, zone->bufferFills + BasicClass::BUFFER_COUNT, before.begin());
        action();
        Buffers changed;
        for (int b = 0; b < BasicClass::BUFFER_COUNT; ++b)
            if (zone->bufferFills[b] != before[b]) changed.insert(b);
        return changed;
    }
    // Steps that touch only the selection, the edges or the points pass false; steps that change
    // the faces, their colours or their function pass true.
    void refresh(bool recolour)
    {
        m.needUpdate = recolour;
        m.updateView();
    }

    ModelClass m;
    MeshClass* zone = nullptr;
};

TEST_F(ZoneBuffersRefresh, EachChangeRefillsOnlyTheBuffersItsArraysFeed)
{
    // A new model has face mode 1 with edges and points hidden, so the first refresh has only the
    // faces to fill; no colour or texture coordinate buffer is needed yet.
    EXPECT_EQ(refilled([&] { refresh(true); }), Buffers({BasicClass::BUFFER_FACES}));
    EXPECT_EQ(zone->linePoints, nullptr) << "edges are hidden";
    EXPECT_EQ(zone->pointsXYZ, nullptr) << "points are hidden";

    // One change and the exact set of buffers it may refill. A missing buffer fails the test just
    // as an extra one does.
    struct Step {
        const char* what;
        std::function<void()> change;
        Buffers expected;
    };
    // The steps share one model and run in order, each starting from the state the previous one
    // left. For instance, the moved vertex refills the selection, edge and point buffers only
    // because earlier steps selected cells and showed edges and points. Moving or removing a step
    // can therefore change the sets expected after it.
    const Step steps[] = {
        {"a refresh without change", [&] { refresh(true); }, {}},
        {"a selection",
         [&] {
             zone->selectCellNeighbours(KIND_TRIANGLE, 5, 2, false);
             zone->constructSelectedSurface();
             zone->constructSelectedTriangles();
             refresh(false);
         },
         {BasicClass::BUFFER_SELECTION}},
        {"face mode 1 to 4",
         [&] {
             m.setViewFaces(4);
             refresh(true);
         },
         {BasicClass::BUFFER_FACE_COLOURS}},
        {"opacity on material faces", [&] { m.setOpacity(true, 0.5); }, {BasicClass::BUFFER_FACE_COLOURS}},
        {"new material numbers on the same faces",
         [&] {
             // Every cell goes from material 0 to material 3, so the outline of the view surface
             // stays the same and only the colours are refilled.
             m.createZeroMaterials();
             m.changeMaterial(0, 3);
             refresh(true);
         },
         {BasicClass::BUFFER_FACE_COLOURS}},
        {"face mode 4 to 1",
         [&] {
             // Going back to mode 1 refills nothing: the face positions are still current.
             m.setViewFaces(1);
             refresh(true);
         },
         {}},
        {"a vertex function",
         [&] {
             m.functionKind = 1;
             m.currentFunction = 1;
             m.setViewFaces(5);
             refresh(true);
         },
         {BasicClass::BUFFER_FACE_TEXCOORDS}},
        {"another function",
         [&] {
             m.currentFunction = 0;
             refresh(true);
         },
         {BasicClass::BUFFER_FACE_TEXCOORDS}},
        {"edges shown",
         [&] {
             m.setViewEdges(1);
             refresh(false);
         },
         {BasicClass::BUFFER_EDGES}},
        {"edges hidden and shown again",
         [&] {
             // Hiding the edges must not discard their buffer, or showing them again would fill it
             // a second time.
             m.setViewEdges(0);
             refresh(false);
             m.setViewEdges(1);
             refresh(false);
         },
         {}},
        {"points shown",
         [&] {
             m.setViewPoints(true);
             refresh(false);
         },
         {BasicClass::BUFFER_POINTS}},
        {"a moved vertex",
         [&] {
             // The function values belong to vertices and do not depend on positions, so the
             // texture coordinates are missing from the expected set although the faces are
             // refilled.
             const double to[3] = {0.1, 0.2, 0.3};
             ASSERT_TRUE(zone->moveVertex(7, to));
             ASSERT_EQ(m.prepareData(), 0);
             refresh(true);
         },
         {BasicClass::BUFFER_FACES, BasicClass::BUFFER_POINTS, BasicClass::BUFFER_SELECTION,
          BasicClass::BUFFER_EDGES}},
        {"smooth shading",
         [&] {
             m.shadeType = 1;
             refresh(true);
         },
         {BasicClass::BUFFER_FACES, BasicClass::BUFFER_FACE_TEXCOORDS}},
        {"a cut of the view surface",
         [&] {
             // No refresh follows here, nor in the opacity step: the call itself has to bring the
             // buffers up to date. The plane passes through the origin across the x axis. The
             // casts are there because the parameters are not const.
             const double point[3] = {0, 0, 0}, normal[3] = {1, 0, 0};
             m.setPlaneIntersection(const_cast<double*>(point), const_cast<double*>(normal), false, false);
         },
         {BasicClass::BUFFER_FACES, BasicClass::BUFFER_FACE_TEXCOORDS, BasicClass::BUFFER_EDGES,
          BasicClass::BUFFER_POINTS}},
    };
    // The trace names the step, since all failures come from the same line.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(refilled(s.change), s.expected);
    }
    // Counterpart of the null checks at the start: by now the line and point arrays must really
    // have been built.
    EXPECT_GT(zone->nLinePoints, 0);
    EXPECT_GT(zone->nPoints, 0);
}

// The arrays a refresh keeps or patches are those a build from nothing gives.
TEST_F(ZoneBuffersRefresh, KeptAndPatchedArraysEqualAFreshBuild)
{
    // Edges, points and material colours are switched on before the first refresh, so that all
    // five arrays compared below exist and have something to be kept or patched from.
    m.setViewEdges(1);
    m.setViewPoints(true);
    m.setViewFaces(4);
    refresh(true);
    m.createZeroMaterials();
    // Cells get materials 0, 1, 2, 0, 1, 2 and so on; turning 0 into 1 then leaves 1, 1, 2, 1, 1,
    // 2.
    for (int c = 0; c < zone->cellCount[KIND_TRIANGLE]; ++c) zone->materials[KIND_TRIANGLE][c] = c % 3;
    m.changeMaterial(0, 1);  // two materials now: the faces change colour, not shape
    const double to[3] = {0.05, -0.1, 0.4};
    ASSERT_TRUE(zone->moveVertex(12, to));
    ASSERT_EQ(m.prepareData(), 0);
    refresh(true);
    // Copies the arrays out, because the later rebuild may free or overwrite them. Each view
    // vertex has three floats of position, three of normal and four colour bytes.
    const auto arrays = [&] {
        const long long n = zone->nViewVertices;
        return std::make_tuple(std::vector<float>(zone->viewTriangles, zone->viewTriangles + 3 * n),
                               std::vector<float>(zone->viewNormals, zone->viewNormals + 3 * n),
                               std::vector<unsigned char>(zone->vertexRGBA, zone->vertexRGBA + 4 * n),
                               std::vector<float>(zone->linePoints, zone->linePoints + 3LL * zone->nLinePoints),
                               std::vector<double>(zone->pointsXYZ, zone->pointsXYZ + 3LL * zone->nPoints));
    };
    const auto kept = arrays();
    // Makes the next refresh build from nothing. Without this call the kept arrays would only be
    // compared with themselves.
    zone->viewInputsChanged();
    refresh(true);
    EXPECT_TRUE(kept == arrays());
}

// Faces kept from the old surface would be drawn, and picked, where the new surface has
// none, and their cells named by the old table.
class SurfaceChangeRefresh : public GLContextTest {};

TEST_F(SurfaceChangeRefresh, TrianglesCellsAndPicksFollowTheNewSurface)
{
    // Corners of a square; triangle (0, 1, 2) is its lower left half, (0, 1, 3) its lower right.
    const std::vector<double> square = {-0.8, -0.8, 0, 0.8, -0.8, 0, -0.8, 0.8, 0, 0.8, 0.8, 0};
    // A zone before a change, the change, and a point in the range -1 to 1 where the pick result
    // must differ afterwards.
    struct Case {
        const char* what;
        std::vector<int> cells, materials;
        QList<int> shownBefore;
        std::function<void(ModelClass&, MeshClass&)> change;
        double probe[2];  // covered by the new surface only, or by a face of another cell
        std::string pickedBefore, pickedAfter;  // the status text of the picked cell
    };
    // The probe (0.5, -0.2) lies outside triangle (0, 1, 2), as its x + y is above 0, but inside
    // (0, 1, 3), as its y is below its x. In the second case both cells have the same corners, so
    // the positions cannot show the change; only the cell table and the colours can.
    const Case cases[] = {
        {"the third corner of a face",
         {0, 1, 2},
         {1},
         {},
         [](ModelClass& m, MeshClass& zone) {
             // The same cell prepared again with another third corner: only the corner
             // tells the new face from the old.
             zone.cells[KIND_TRIANGLE][2] = 3;
             ASSERT_EQ(m.prepareData(), 0);
         },
         {0.5, -0.2},
         "",
         "; 3-gon # 0; Material # 1"},
        {"coincident faces of two cells, one material shown at a time",
         {0, 1, 2, 0, 1, 2},
         {1, 2},
         {1},
         [](ModelClass& m, MeshClass& zone) {
             m.visibleMaterials = {2};
             zone.constructViewSurface(m.visibleMaterials);
         },
         {-0.5, -0.2},
         "; 3-gon # 0; Material # 1",
         "; 3-gon # 1; Material # 2"},
    };
    const int viewport[4] = {0, 0, 400, 400};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass m;
        auto* zone = new MeshClass;
        setVertices(*zone, square);
        setCells(*zone, KIND_TRIANGLE, c.cells, c.materials);
        m.meshes = {zone};
        m.setListBase(glGenLists(5));
        ASSERT_EQ(m.prepareData(), 0);
        // Mode 4 colours faces by material, which gives the arrays below a vertexRGBA to copy.
        m.setViewFaces(4);
        m.visibleMaterials = c.shownBefore;
        zone->constructViewSurface(m.visibleMaterials);
        const auto refresh = [&] {
            m.needUpdate = 1;
            m.updateView();
        };
        // Turns the probe into window pixels with y counted downwards: (0.5, -0.2) becomes (300,
        // 240) in the 400 x 400 viewport.
        const auto pickedAtProbe = [&] {
            m.pick(static_cast<int>((c.probe[0] + 1) * 200), static_cast<int>((1 - c.probe[1]) * 200), 2, viewport,
                   false, false);
            return m.selectionInfo().toStdString();
        };
        refresh();
        // Fixes the old answer first; otherwise the pick after the change could pass without
        // anything having changed.
        ASSERT_EQ(pickedAtProbe(), c.pickedBefore);

        c.change(m, *zone);
        refresh();
        const auto arrays = [&] {
            const long long n = zone->nViewVertices;
            // triangleCells has two numbers for each triangle, that is for every three view
            // vertices, hence 2 * n / 3: one triangle gives n = 3 and two entries.
            return std::make_tuple(std::vector<float>(zone->viewTriangles, zone->viewTriangles + 3 * n),
                                   std::vector<unsigned char>(zone->vertexRGBA, zone->vertexRGBA + 4 * n),
                                   std::vector<int>(zone->triangleCells, zone->triangleCells + 2 * n / 3));
        };
        const auto refreshed = arrays();
        EXPECT_EQ(pickedAtProbe(), c.pickedAfter);
        zone->viewInputsChanged();
        refresh();
        EXPECT_TRUE(refreshed == arrays()) << "the refresh kept arrays of the old surface";
    }
}
}  // namespace
