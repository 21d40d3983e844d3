// What a model draws (read back through the feedback buffer) and what it picks (GL
// selection), on a viewport of 400 x 400 pixels set by the tests.
#include "geometry/config_data.h"
#include "geometry/palette.h"
#include "geometry/transform_matrix.h"
#include "model/model_class.h"
#include "model/model_test_zones.h"
#include "model/view_text_renderer.h"
#include "support/gl_context.h"

#include <QFont>

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {
// Width and height of the viewport in pixels; toWindow and the cursor positions of the pick tests
// are computed from it, so it must agree with the glViewport calls.
constexpr int kSide = 400;
using Point = std::array<double, 3>;
using Segment = std::array<Point, 2>;

// What one capture read back. Points and line ends are kept in window coordinates with their
// depth, while polygons are only counted.
struct Frame {
    std::vector<Point> points;
    std::vector<Segment> lines;
    int polygons = 0;
};

// Window coordinates under glOrtho(-2, 2, -2, 2, -10, 10) on the viewport.
Point toWindow(const Point& p) { return {(p[0] + 2) / 4 * kSide, (p[1] + 2) / 4 * kSide, (1 - p[2] / 10) / 2}; }

// Compares each coordinate with an absolute tolerance of 1e-3. For x and y that is a thousandth of
// a pixel; for the depth, which runs from 0 to 1 over 20 model units, it amounts to 0.02 units.
bool near(const Point& a, const Point& b)
{
    for (int k = 0; k < 3; ++k)
        if (std::fabs(a[k] - b[k]) > 1e-3) return false;
    return true;
}

// Both lists hold the same segments, each as often, in any order and either direction.
::testing::AssertionResult sameSegments(const std::vector<Segment>& got, const std::vector<Segment>& expected)
{
    // With equal sizes it is enough to find a partner for each expected segment: a surplus segment
    // in got would leave some expected one without a partner.
    if (got.size() != expected.size())
        return ::testing::AssertionFailure() << got.size() << " segments instead of " << expected.size();
    // Marks the segments of got that already have a partner, so a segment expected twice must also
    // have been drawn twice.
    std::vector<bool> used(got.size(), false);
    for (const Segment& e : expected) {
        bool found = false;
        for (size_t i = 0; i < got.size() && !found; ++i) {
            if (used[i]) continue;
            if ((near(got[i][0], e[0]) && near(got[i][1], e[1])) || (near(got[i][0], e[1]) && near(got[i][1], e[0])))
                used[i] = found = true;
        }
        if (!found)
            return ::testing::AssertionFailure() << "no segment (" << e[0][0] << ", " << e[0][1] << ", " << e[0][2]
                                                 << ") - (" << e[1][0] << ", " << e[1][1] << ", " << e[1][2] << ")";
    }
    return ::testing::AssertionSuccess();
}

class ModelDrawTest : public GLContextTest {
protected:
    void SetUp() override
    {
        // The GL calls below need a current context, so the base fixture has to run first.
        GLContextTest::SetUp();
        glViewport(0, 0, kSide, kSide);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Four units over 400 pixels make 100 pixels a unit: x = 0.5 falls on window x 250, and z
        // = 0 on depth 0.5. toWindow repeats this mapping, so the two must change together.
        glOrtho(-2, 2, -2, 2, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        config = ConfigData::defaults();
    }

    // Runs draw in feedback mode, where GL writes the transformed and clipped primitives into a
    // buffer instead of rasterizing them, and then decodes that stream of floats token by token.
    Frame capture(const std::function<void()>& draw)
    {
        std::vector<GLfloat> buffer(1 << 16);
        // The buffer has to be given before the switch to feedback mode. GL_3D writes x, y and z
        // for each vertex and no colour, and the steps of three in the parser below rely on it.
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        // Going back to GL_RENDER returns the number of floats written, or a negative number when
        // the buffer was too small. In that case the loop below does not run and the frame stays
        // empty.
        const int n = glRenderMode(GL_RENDER);
        EXPECT_GE(n, 0) << "feedback overflow";
        Frame frame;
        // Takes i by reference and moves it past the three floats it reads, so that the next read
        // starts at the following vertex or token.
        auto vertex = [&](int& i) {
            Point p{buffer[i], buffer[i + 1], buffer[i + 2]};
            i += 3;
            return p;
        };
        for (int i = 0; i < n;) {
            const GLint token = static_cast<GLint>(buffer[i++]);
            if (token == GL_POINT_TOKEN) {
                frame.points.push_back(vertex(i));
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                const Point a = vertex(i);
                frame.lines.push_back({a, vertex(i)});
            } else if (token == GL_POLYGON_TOKEN) {
                // A polygon token is followed by its corner count and then by that many vertices.
                // The count must be read even though the corners are skipped, because clipping can
                // change the number of corners.
                const int corners = static_cast<int>(buffer[i++]);
                i += 3 * corners;
                ++frame.polygons;
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                // A pass-through token carries a single value and no vertex.
                ++i;
            } else {
                vertex(i);  // bitmap and pixel tokens carry one vertex
            }
        }
        return frame;
    }

    // Draws one whole frame of the model with the fixture's palette and configuration and returns
    // what it sent.
    Frame drawn(ModelClass& m, bool drawPlane = false)
    {
        return capture([&] { m.draw(&palette, drawPlane, &config); });
    }

    Palette palette;
    ConfigData config;
};

// The axes and arrowheads as given, mapped by f.
std::vector<Segment> axisSegments(const std::function<Point(const Point&)>& f)
{
    std::vector<Segment> s;
    const double a = 0.97, b = 0.03;
    const Point tips[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Each head line runs from the tip to a point 0.97 along the axis and 0.03 to one side. For
    // the x axis in the window that is from (300, 200) to (297, 197), for example.
    const Point heads[3][4] = {{{a, -b, 0}, {a, b, 0}, {a, 0, b}, {a, 0, -b}},
                               {{-b, a, 0}, {b, a, 0}, {0, a, -b}, {0, a, b}},
                               {{-b, 0, a}, {b, 0, a}, {0, -b, a}, {0, b, a}}};
    for (int axis = 0; axis < 3; ++axis) {
        // The shaft reaches from -1 to 1, so its tail is the tip mirrored in the origin.
        const Point tail{-tips[axis][0], -tips[axis][1], -tips[axis][2]};
        s.push_back({toWindow(f(tail)), toWindow(f(tips[axis]))});
        for (const Point& h : heads[axis]) s.push_back({toWindow(f(tips[axis])), toWindow(f(h))});
    }
    return s;
}

// The identity, for axes that are expected where they were given.
Point same(const Point& p) { return p; }

struct Label {
    Point at;
    QString text;
    int pointSize;
};

// Stands in for the view and keeps each label in the order of the calls, with the position as
// passed in, before any matrix is applied. Labels pile up over several frames until the test
// clears them.
class RecordingRenderer : public ViewTextRenderer {
public:
    void renderText(double x, double y, double z, const QString& text, const QFont& font) override
    {
        labels.push_back({{x, y, z}, text, font.pointSize()});
        EXPECT_EQ(font.family(), "Arial Black");
    }
    std::vector<Label> labels;
};
}  // namespace

TEST_F(ModelDrawTest, BoundingBoxGivesTwelveDistinctEdges)
{
    ModelClass m;
    const Point lo{-1, -0.5, -0.25}, hi{1, 0.5, 0.75};
    for (int a = 0; a < 3; ++a) {
        m.bboxMin[a] = static_cast<float>(lo[a]);
        m.bboxMax[a] = static_cast<float>(hi[a]);
    }
    m.viewSettings.viewBBox = 1;
    const Frame frame = drawn(m);
    std::vector<Segment> expected;
    // Bit k of c tells whether the corner lies at the high or the low end of axis k. An edge is
    // listed from its low end only, so of the 8 x 3 combinations half are skipped and 12 remain.
    // For c = 1 and axis 1 the edge runs from (1, -0.5, -0.25) to (1, 0.5, -0.25).
    for (int c = 0; c < 8; ++c)
        for (int axis = 0; axis < 3; ++axis) {
            if (c & (1 << axis)) continue;
            Point a, b;
            for (int k = 0; k < 3; ++k) a[k] = b[k] = (c & (1 << k)) ? hi[k] : lo[k];
            b[axis] = hi[axis];
            expected.push_back({toWindow(a), toWindow(b)});
        }
    EXPECT_TRUE(sameSegments(frame.lines, expected));
    EXPECT_TRUE(frame.points.empty());
}

TEST_F(ModelDrawTest, AxesTurnWithTheModelButNeitherMoveNorScale)
{
    ModelClass m;
    m.viewSettings.showAxes = 1;
    EXPECT_TRUE(sameSegments(drawn(m).lines, axisSegments(same)));

    // The axes are expected exactly where they were before the move and the enlargement. Both stay
    // in effect for the turn below.
    m.addXMove(0.7f);
    m.addYMove(-0.4f);
    m.scale(2.5f);
    EXPECT_TRUE(sameSegments(drawn(m).lines, axisSegments(same)));

    m.addZRotation(static_cast<float>(M_PI / 2));  // GL's turn by -90 degrees about z
    EXPECT_TRUE(sameSegments(drawn(m).lines, axisSegments([](const Point& p) { return Point{p[1], -p[0], p[2]}; })));
    // Shows that the comparison can tell the two apart. The turn lays the shafts of x and y onto
    // each other, and direction does not count, so only the arrowhead that moved from (1, 0, 0) to
    // (0, -1, 0) makes the difference.
    EXPECT_FALSE(sameSegments(drawn(m).lines, axisSegments(same)));
}

TEST_F(ModelDrawTest, LabelsAndTicksGoThroughTheView)
{
    ModelClass m;
    m.viewSettings.showAxes = 1;
    EXPECT_TRUE(drawn(m).points.empty());  // without a view, neither labels nor ticks

    RecordingRenderer view;
    m.glWidget = &view;
    const Frame frame = drawn(m);
    // One tick halfway along each half axis. The two on the z axis share their window x and y and
    // differ only in depth, 0.475 against 0.525, which is far more than near allows.
    std::vector<Point> tickPoints = {{0.5, 0, 0}, {0, 0.5, 0}, {0, 0, 0.5}, {-0.5, 0, 0}, {0, -0.5, 0}, {0, 0, -0.5}};
    std::vector<Point> expectedPoints;
    for (const Point& p : tickPoints) expectedPoints.push_back(toWindow(p));
    ASSERT_EQ(frame.points.size(), expectedPoints.size());
    // The expected points are all distinct and the counts agree, so finding each of them also
    // rules out stray points.
    for (const Point& e : expectedPoints)
        EXPECT_TRUE(std::any_of(frame.points.begin(), frame.points.end(), [&](const Point& p) { return near(p, e); }));

    struct Expected {
        Point at;
        const char* text;
        int size;
    };
    // Labels are compared by index, so their order is part of the check: the three letters at the
    // tips, then the positive ticks, then the negative ones. Tick labels sit 0.02 beside their
    // tick.
    const Expected expected[] = {{{1, 0, 0}, "X", 15},        {{0, 1, 0}, "Y", 15},          {{0, 0, 1}, "Z", 15},
                                 {{0.5, 0.02, 0}, "0.5", 8},   {{0, 0.5, 0.02}, "0.5", 8},    {{0.02, 0, 0.5}, "0.5", 8},
                                 {{-0.5, 0.02, 0}, "-0.5", 8}, {{0, -0.5, 0.02}, "-0.5", 8},  {{0.02, 0, -0.5}, "-0.5", 8}};
    ASSERT_EQ(view.labels.size(), std::size(expected));
    for (size_t i = 0; i < view.labels.size(); ++i) {
        SCOPED_TRACE(i);
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(view.labels[i].at[a], expected[i].at[a], 1e-6);
        EXPECT_EQ(view.labels[i].text, expected[i].text);
        EXPECT_EQ(view.labels[i].pointSize, expected[i].size);
    }

    // A model of size 0 gets an infinite scale: the axes keep their labels, no tick.
    view.labels.clear();
    m.scale(0.0f);
    drawn(m);
    ASSERT_EQ(view.labels.size(), 3u);
    EXPECT_EQ(view.labels[2].text, "Z");
}

TEST_F(ModelDrawTest, PickedVerticesAndRuler)
{
    ModelClass m;
    m.meshes.append(triangleSheet(2, 0.5, -0.5, -0.5, 0.25));
    ASSERT_EQ(m.prepareData(), 0);
    // Coordinates are stored as three doubles a vertex, so vertex 4 begins at index 12.
    const double* xyz = m.meshes[0]->xyz;
    const Point v4 = toWindow({xyz[12], xyz[13], xyz[14]});
    const Point v0 = toWindow({xyz[0], xyz[1], xyz[2]});
    struct Case {
        const char* what;
        PickRecord current, previous;
        std::vector<Point> points;
        std::vector<Segment> lines;
    };
    // A record lists kind, zone, element and pick type: {1, 0, 4, 1} is vertex 4 of mesh zone 0,
    // and a final 2 means a cell. The sheet has 9 vertices, numbered 0 to 8, so element 9 is just
    // past the end. The ruler needs both picks to be valid: with a stale current zone, the
    // previous vertex is still drawn but no line.
    const Case cases[] = {
        {"one vertex", {1, 0, 4, 1}, {}, {v4}, {}},
        {"ruler", {1, 0, 4, 1}, {1, 0, 0, 1}, {v4, v0}, {{v4, v0}}},
        {"stale vertex", {1, 0, 9, 1}, {}, {}, {}},
        {"stale zone", {1, 1, 4, 1}, {1, 0, 0, 1}, {v0}, {}},
        {"cell pick draws no vertex", {1, 0, 4, 2}, {1, 0, 0, 1}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both picks are set for each case, since the model is shared and a pick left from the
        // case before would add its own point or line.
        m.currentPick = c.current;
        m.previousPick = c.previous;
        const Frame frame = drawn(m);
        ASSERT_EQ(frame.points.size(), c.points.size());
        // Points are compared in order: the current pick comes before the previous one.
        for (size_t i = 0; i < c.points.size(); ++i) EXPECT_TRUE(near(frame.points[i], c.points[i])) << i;
        EXPECT_TRUE(sameSegments(frame.lines, c.lines));
    }
}

TEST_F(ModelDrawTest, PickedCellIsDrawnWhileItFitsItsZone)
{
    ModelClass m;
    auto* hexagon = new MeshClass;
    std::vector<double> xyz;
    // Six corners on the unit circle, 60 degrees apart, give one cell that the view has to split
    // into several triangles.
    for (int corner = 0; corner < 6; ++corner)
        xyz.insert(xyz.end(), {std::cos(corner * M_PI / 3), std::sin(corner * M_PI / 3), 0});
    setVertices(*hexagon, xyz);
    setCells(*hexagon, 6, {0, 1, 2, 3, 4, 5});
    m.meshes = {hexagon};
    const double origin[3] = {0, 0, 0};
    m.grids = {spacedGrid(3, 3, 3, origin, 0.5)};
    m.visibleZones = {0};
    ASSERT_EQ(m.prepareData(), 0);
    // Cell picks refer to the triangles built for the view, so these must exist before a triangle
    // number can be checked against them.
    m.needUpdate = 1;
    m.updateView();
    // The first triangle number that is too large for the grid; the last two grid cases sit on
    // either side of this limit.
    const int gridTriangles = m.grids[0]->nViewVertices / 3;
    struct Case {
        const char* what;
        PickRecord pick;
        bool drawn;
    };
    // The element of a cell pick is a view triangle. The hexagon is split into 6 - 2 = 4 of them,
    // numbered 0 to 3, so picking 2 is valid and 4 is the first number beyond the end.
    const Case cases[] = {
        {"the hexagon", {1, 0, 2, 2}, true},
        {"a triangle the view no longer has", {1, 0, 4, 2}, false},
        {"a mesh zone that is gone", {1, 1, 0, 2}, false},
        {"a grid cell", {2, 0, gridTriangles - 1, 2}, true},
        {"a grid triangle beyond the view", {2, 0, gridTriangles, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.currentPick = c.pick;
        const Frame frame = drawn(m);
        // The cases that draw nothing expect no polygon at all although zone 0 is visible, so in
        // this setup polygons can come only from the picked cell.
        EXPECT_EQ(frame.polygons > 0, c.drawn);
        EXPECT_TRUE(frame.points.empty());
        if (c.pick.kind == 1 && c.drawn) {
            EXPECT_EQ(frame.polygons, 4);  // the whole cell, not the triangle
        }
    }
}

TEST_F(ModelDrawTest, HiddenZonesDrawNothingButBoxAndAxes)
{
    ModelClass m;
    m.setListBase(900);
    m.meshes = {triangleSheet(2, 0.5, -1, -1, 0), triangleSheet(2, 0.5, 0.2, 0.2, 0)};
    ASSERT_EQ(m.prepareData(), 0);
    m.viewSettings.viewBBox = 1;
    m.viewSettings.showAxes = 1;
    m.setViewPoints(true);
    m.visibleZones = {0};  // both zones carry number 0
    m.needUpdate = 1;
    m.updateView();
    const Frame shown = drawn(m);
    // Each sheet has 2 x 2 squares of two triangles and 3 x 3 vertices, so two sheets give 16
    // polygons and 18 points.
    EXPECT_EQ(shown.polygons, 16);
    EXPECT_EQ(shown.points.size(), 18u);

    // Neither needUpdate nor updateView follows: the draw itself has to respect the changed set of
    // visible zones.
    m.visibleZones.clear();
    const Frame hidden = drawn(m);
    EXPECT_EQ(hidden.polygons, 0);
    EXPECT_TRUE(hidden.points.empty());
    // The 12 edges of the bounding box and the 15 segments of the axes remain.
    EXPECT_EQ(hidden.lines.size(), 12u + 15u);
}

TEST_F(ModelDrawTest, ModelWithoutListBaseLeavesOtherListsAlone)
{
    // Reserves ten consecutive list numbers that belong to the test, not to the model; glGenLists
    // returns 0 when it cannot.
    const GLuint first = glGenLists(10);
    ASSERT_NE(first, 0u);
    for (GLuint l = first; l < first + 10; ++l) {
        glNewList(l, GL_COMPILE);
        glBegin(GL_POINTS);
        glVertex3f(0, 0, 0);
        glEnd();
        glEndList();
    }
    {
        // The inner block ends the model's life before the lists are examined, so its destructor
        // is covered by the check as well.
        ModelClass m;
        m.meshes = {triangleSheet(2, 0.5, -1, -1, 0), triangleSheet(2, 0.5, 0.2, 0.2, 0)};
        const double origin[3] = {0, 0, 0};
        m.grids = {spacedGrid(2, 2, 2, origin, 1.0)};
        // A mesh and a grid have different types; the casts give the braced list one common
        // element type.
        for (BasicClass* z : {static_cast<BasicClass*>(m.meshes[0]), static_cast<BasicClass*>(m.grids[0])})
            z->listBase = first;  // stale numbers from elsewhere must not survive preparation
        ASSERT_EQ(m.prepareData(), 0);
        m.visibleZones = {0};
        m.needUpdate = 1;
        m.setViewPoints(true);
        m.updateView();
        double point[3] = {0, 0, 0}, normal[3] = {1, 0, 0};
        // These calls change the clipping plane, the opacity and the selection while the model
        // still has no list base, and none of them may touch the ten lists.
        m.setPlaneIntersection(point, normal, true, false);
        m.setOpacity(true, 0.5);
        m.clearSelection();
    }
    // glIsList turns false once a list has been deleted.
    for (GLuint l = first; l < first + 10; ++l) EXPECT_TRUE(glIsList(l)) << l;
    glDeleteLists(first, 10);
}

namespace {
// A sheet of triangles and a one-layer grid side by side in the plane z = 0, facing the
// camera, with vertices 50 pixels apart.
struct PickScene {
    // The sheet covers x from -0.9 to -0.15 and the grid x from 0.1 to 0.85, so the gap between
    // them keeps a pick on one from reaching the other. The update flag has to be set before
    // updateView, and the preparation has to come before both.
    explicit PickScene(bool massSelect)
    {
        m.meshes = {triangleSheet(3, 0.25, -0.9, -0.4, 0)};
        const double origin[3] = {0.1, -0.4, 0};
        m.grids = {spacedGrid(4, 4, 1, origin, 0.25)};
        m.orthoDepth = 2;
        m.setMultiSelect(massSelect);
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_EQ(m.prepareData(), 0);
        m.needUpdate = 1;
        m.visibleZones = {0};
        m.updateView();
    }
    ModelClass m;
};

// Replaces the fixture's wider projection, so toWindow does not apply after this call. One unit is
// now 200 pixels, which puts vertices 0.25 units apart 50 pixels from each other.
void setViewProjection()
{
    glViewport(0, 0, kSide, kSide);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -2, 2);  // the view's volume for a square widget and depth 2
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Widget coordinates (y down) of a model point through the matrices the draw stored.
void widgetPosition(const ModelClass& m, double x, double y, double z, int* wx, int* wy)
{
    double win[3];
    gluProject(x, y, z, m.modelview, m.projection, m.viewport, &win[0], &win[1], &win[2]);
    *wx = static_cast<int>(std::lround(win[0]));
    *wy = m.viewport[3] - static_cast<int>(std::lround(win[1]));
}
}  // namespace

TEST_F(ModelDrawTest, PickNamesTheElementUnderTheCursor)
{
    PickScene scene(false);
    ModelClass& m = scene.m;
    setViewProjection();
    m.draw(&palette, false, &config);
    // Every cursor position below is computed from the stored viewport, so going on without it
    // would only produce misleading failures.
    ASSERT_EQ(m.viewport[2], kSide);
    m.pick(3, 3, 1, m.viewport, false, false);  // with points hidden, the first vertex pick builds the view points

    for (int s = 0; s < 2; ++s) {
        const BasicClass* zone = s == 0 ? static_cast<BasicClass*>(m.meshes[0]) : m.grids[0];
        const int kind = s == 0 ? 1 : 2;
        ASSERT_GT(zone->nPoints, 0);
        for (int p = 0; p < zone->nPoints; ++p) {
            // View points have their own numbering, and pointsIndex leads from there to the
            // vertex. The pick is expected to report the vertex, not the view point.
            const double* at = zone->pointsXYZ + 3 * p;
            int x, y;
            widgetPosition(m, at[0], at[1], at[2], &x, &y);
            m.pick(x, y, 1, m.viewport, false, false);
            ASSERT_EQ(m.currentPick.kind, kind) << s << " " << p;
            ASSERT_EQ(m.currentPick.zone, 0);
            ASSERT_EQ(m.currentPick.element, zone->pointsIndex[p]) << s << " " << p;
            ASSERT_EQ(m.currentPick.pickType, 1);
        }
        ASSERT_GT(zone->nViewVertices, 0);
        for (int t = 0; t < zone->nViewVertices / 3; ++t) {
            // A view triangle takes nine floats. Its centroid lies inside it and away from the
            // edges it shares with its neighbours, so the pick has one clear answer.
            const float* c = zone->viewTriangles + 9 * t;
            int x, y;
            widgetPosition(m, (c[0] + c[3] + c[6]) / 3, (c[1] + c[4] + c[7]) / 3, (c[2] + c[5] + c[8]) / 3, &x, &y);
            m.pick(x, y, 2, m.viewport, false, false);
            ASSERT_EQ(m.currentPick.kind, kind) << s << " " << t;
            ASSERT_EQ(m.currentPick.element, t) << s << " " << t;
            ASSERT_EQ(m.currentPick.pickType, 2);
        }
    }
    // With mass selection off, cell picks leave no table of flags behind.
    EXPECT_EQ(m.meshes[0]->selectFlags, nullptr);

    m.pick(3, 3, 2, m.viewport, false, false);  // a corner with nothing in it
    EXPECT_EQ(m.currentPick.pickType, -1);
}

TEST_F(ModelDrawTest, MassSelectionMarksAndUnmarksPickedCells)
{
    PickScene scene(true);
    ModelClass& m = scene.m;
    setViewProjection();
    m.draw(&palette, false, &config);
    const MeshClass* sheet = m.meshes[0];
    // The first, one in between and the last of the sheet's 18 triangles.
    for (int t : {0, 7, 17}) {
        SCOPED_TRACE(t);
        const float* c = sheet->viewTriangles + 9 * t;
        int x, y;
        widgetPosition(m, (c[0] + c[3] + c[6]) / 3, (c[1] + c[4] + c[7]) / 3, 0, &x, &y);
        // triangleCells holds two numbers for each view triangle; the second is the cell's index
        // in the flags of its kind.
        const int cell = sheet->triangleCells[2 * t + 1];
        m.pick(x, y, 2, m.viewport, false, false);
        ASSERT_NE(sheet->selectFlags, nullptr);
        EXPECT_EQ(sheet->selectFlags[KIND_TRIANGLE][cell], 1);
        // The same place again with the last argument set, which takes the mark away.
        m.pick(x, y, 2, m.viewport, false, true);
        EXPECT_EQ(sheet->selectFlags[KIND_TRIANGLE][cell], 0);
    }
}

TEST_F(ModelDrawTest, DensePatchOverflowingTheSelectionBufferStillPicks)
{
    ModelClass m;
    auto* patch = new MeshClass;
    const int side = 130;  // 16900 points under the 15-pixel box, more than 16256 records
    patch->nVertices = patch->nPoints = side * side;
    patch->xyz = allocArray<double>(3LL * patch->nVertices);
    patch->pointsXYZ = allocArray<double>(3LL * patch->nPoints);
    patch->pointsIndex = allocArray<int>(patch->nPoints);
    for (int p = 0; p < patch->nPoints; ++p) {
        // The patch is 129 steps of 1e-5 wide, about 0.0013 units or a quarter of a pixel at 200
        // pixels a unit, so the whole of it lies under the cursor.
        patch->pointsXYZ[3 * p] = patch->xyz[3 * p] = 1e-5 * (p % side);
        patch->pointsXYZ[3 * p + 1] = patch->xyz[3 * p + 1] = 1e-5 * (p / side);
        // The numbering is reversed so that the result shows which view point won: view point 0
        // carries the index 16899, and the last one carries 0.
        patch->pointsIndex[p] = patch->nPoints - 1 - p;
    }
    m.meshes = {patch};
    m.orthoDepth = 2;
    // No frame is drawn in this test, so the viewport is passed by hand and not taken from the
    // model.
    const int viewport[4] = {0, 0, kSide, kSide};
    m.pick(kSide / 2, kSide / 2, 1, viewport, false, false);
    EXPECT_EQ(m.currentPick.kind, 1);
    EXPECT_EQ(m.currentPick.pickType, 1);
    EXPECT_EQ(m.currentPick.element, patch->nPoints - 1);  // equal depths: the first view point
}

namespace {
bool samePick(const PickRecord& a, const PickRecord& b)
{
    return a.kind == b.kind && a.zone == b.zone && a.element == b.element && a.pickType == b.pickType;
}

// The sheet's selection flags, empty without a table.
std::vector<unsigned char> sheetFlags(const ModelClass& m)
{
    const MeshClass* sheet = m.meshes[0];
    if (!sheet->selectFlags || !sheet->selectFlags[KIND_TRIANGLE]) return {};
    const unsigned char* flags = sheet->selectFlags[KIND_TRIANGLE];
    return std::vector<unsigned char>(flags, flags + sheet->cellCount[KIND_TRIANGLE]);
}
}  // namespace

// The pick sends only what may fall into its box; the records, and so the picks and the
// selection, must be those of the pass that sends every element.
TEST_F(ModelDrawTest, CulledPicksKeepTheRecordsOfTheFullPass)
{
    struct Case {
        const char* what;
        std::function<void(TransformMatrix&)> place;
    };
    const Case cases[] = {
        {"facing the camera", [](TransformMatrix&) {}},
        {"turned", [](TransformMatrix& t) { t.rotateX(40); t.rotateY(-25); t.rotateZ(10); }},
        {"enlarged past the view", [](TransformMatrix& t) { t.scale(2.5f); t.moveX(0.3f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both scenes go through the same steps. The first picks by itself with culling; the
        // second is handed the records of the full pass through takePick. Their picks and marks
        // must stay equal all the way, since each step builds on the state left by the one before.
        PickScene culled(true), full(true);  // mass selection on: cell picks mark the sheet
        c.place(*culled.m.transform);
        c.place(*full.m.transform);
        setViewProjection();
        culled.m.draw(&palette, false, &config);

        // A raster over the view and beyond its edge, every view point (a vertex of up to six
        // sheet triangles) and every triangle's centre.
        std::vector<std::array<int, 2>> at;
        // The positions below are read from the view points, so they have to be built by now.
        // Doing it in both scenes keeps their state alike.
        for (PickScene* scene : {&culled, &full}) scene->m.meshes[0]->ensureViewPoints();  // points are hidden
        for (int y = -10; y <= kSide + 10; y += 15)
            for (int x = -10; x <= kSide + 10; x += 15) at.push_back({x, y});
        const BasicClass* zones[2] = {culled.m.meshes[0], culled.m.grids[0]};
        for (const BasicClass* zone : zones) {
            for (int p = 0; p < zone->nPoints; ++p) {
                const double* v = zone->pointsXYZ + 3 * p;
                int x, y;
                widgetPosition(culled.m, v[0], v[1], v[2], &x, &y);
                at.push_back({x, y});
            }
            for (int t = 0; t < zone->nViewVertices / 3; ++t) {
                const float* v = zone->viewTriangles + 9 * t;
                int x, y;
                widgetPosition(culled.m, (v[0] + v[3] + v[6]) / 3, (v[1] + v[4] + v[7]) / 3, (v[2] + v[5] + v[8]) / 3,
                               &x, &y);
                at.push_back({x, y});
            }
        }

        // Indexed by pick type, 1 for vertices and 2 for cells; slot 0 stays unused.
        int hitPicks[3] = {0, 0, 0}, mostCellRecords = 0, step = 0;
        for (const int type : {2, 1}) {
            for (const auto& [x, y] : at) {
                SCOPED_TRACE(::testing::Message() << "type " << type << " at " << x << ", " << y);
                ++step;
                // Mixes the modes by step number, so that both scenes get the same sequence.
                // Appending comes at every third step, deselecting at every fourth, and both
                // together at every twelfth.
                const bool append = step % 3 == 0, deselect = step % 4 == 0;
                std::vector<unsigned int> sent, everything;
                const int hits = culled.m.selectionRecords(x, y, type, culled.m.viewport, true, sent);
                ASSERT_EQ(hits, full.m.selectionRecords(x, y, type, culled.m.viewport, false, everything));
                ASSERT_EQ(sent, everything);
                if (hits > 0) ++hitPicks[type];
                if (type == 2) mostCellRecords = std::max(mostCellRecords, hits);

                culled.m.pick(x, y, type, culled.m.viewport, append, deselect);
                // Takes the number of hits from the culled pass, which the assertion above has
                // shown to equal that of the full pass.
                full.m.takePick(everything.data(), hits, static_cast<int>(everything.size()), type, append, deselect);
                ASSERT_TRUE(samePick(culled.m.currentPick, full.m.currentPick));
                ASSERT_TRUE(samePick(culled.m.previousPick, full.m.previousPick));
                ASSERT_EQ(sheetFlags(culled.m), sheetFlags(full.m));
            }
        }
        // Not an empty comparison: vertices and cells were hit, the background was not, and
        // a pick at a shared vertex found several triangles.
        EXPECT_GT(hitPicks[1], 0);
        EXPECT_GT(hitPicks[2], 0);
        EXPECT_LT(hitPicks[2], static_cast<int>(at.size()));
        EXPECT_GE(mostCellRecords, 3);
        EXPECT_FALSE(sheetFlags(full.m).empty());
    }
}

// A pick sets up the state its depths depend on: the records are the same before any
// frame, after a frame and after one that drew a picked cell, each leaving other state.
TEST_F(ModelDrawTest, PicksAreTheSameWhateverFrameCameBefore)
{
    PickScene scene(false);
    ModelClass& m = scene.m;
    // The scene was already prepared without a list base, so the preparation and the view update
    // are repeated once the base is set.
    m.setListBase(glGenLists(10));  // the zones draw: the frame leaves the faces' state behind
    ASSERT_EQ(m.prepareData(), 0);
    m.updateView();
    m.transform->rotateX(50);
    m.transform->rotateY(-30);
    m.meshes[0]->ensureViewPoints();
    // The first round of picks runs before any frame, when the model has not yet stored a
    // viewport, so all rounds use this one.
    const int viewport[4] = {0, 0, kSide, kSide};
    std::vector<std::array<int, 2>> at;
    for (int y = 0; y <= kSide; y += 20)
        for (int x = 0; x <= kSide; x += 20) at.push_back({x, y});
    // The hit records (names and depths) and the picks at every place, cells then vertices.
    struct Picks {
        std::vector<std::vector<unsigned int>> records;
        std::vector<std::array<int, 4>> picks;
    };
    const auto picks = [&] {
        Picks p;
        for (const int type : {2, 1})
            for (const auto& [x, y] : at) {
                std::vector<unsigned int> buffer;
                const int hits = m.selectionRecords(x, y, type, viewport, true, buffer);
                // A record takes four values: the number of names, the smallest and largest depth,
                // and the name. Cutting the buffer there keeps unused space out of the comparison;
                // no hits or an overflow leave it empty.
                buffer.resize(hits > 0 ? 4 * static_cast<size_t>(hits) : 0);  // one name a record
                p.records.push_back(buffer);
                // The pick changes currentPick, which the next frame would draw. Putting it back
                // keeps each round from influencing the frame that follows.
                const PickRecord kept = m.currentPick;
                m.pick(x, y, type, viewport, false, false);
                p.picks.push_back({m.currentPick.kind, m.currentPick.zone, m.currentPick.element, m.currentPick.pickType});
                m.currentPick = kept;
            }
        return p;
    };
    glViewport(0, 0, 1, 1);  // a context no frame has set up
    const Picks first = picks();
    // More than four values mean at least two records, so somewhere the depths really decide
    // between elements.
    ASSERT_GT(std::count_if(first.records.begin(), first.records.end(), [](const auto& r) { return r.size() > 4; }), 0)
        << "some pick sees several elements";

    struct Case {
        const char* frame;
        PickRecord pick;
    };
    const Case cases[] = {{"a frame", PickRecord()}, {"a frame with a picked cell", {1, 0, 4, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // Decides whether the coming frame draws a picked cell, and so which GL state it leaves
        // for the picks after it.
        m.currentPick = c.pick;
        setViewProjection();
        m.draw(&palette, false, &config);
        const Picks after = picks();
        EXPECT_EQ(after.records, first.records);
        EXPECT_EQ(after.picks, first.picks);
    }
}

namespace {
using Matrix = std::array<double, 16>;  // column-major

// The product a * b, in which b acts on a point first, as with GL's matrix calls. Row and column
// sit at index 4 * column + row, and r starts at zero because the sums are built up in place.
Matrix multiply(const Matrix& a, const Matrix& b)
{
    Matrix r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k) r[4 * c + row] += a[4 * k + row] * b[4 * c + k];
    return r;
}

Matrix translation(double x, double y, double z) { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}; }

// The matrix glFrustum multiplies in. The -1 at index 11 makes w equal to -z, which gives the
// perspective division.
Matrix frustum(double l, double r, double b, double t, double n, double f)
{
    return {2 * n / (r - l), 0, 0, 0, 0, 2 * n / (t - b), 0, 0, (r + l) / (r - l), (t + b) / (t - b), -(f + n) / (f - n), -1,
            0, 0, -2 * f * n / (f - n), 0};
}

// A camera at eye looking at (0, 0, cz) with up y.
Matrix lookAt(double ex, double ez, double cz)
{
    // The view direction has no y part, so the up vector stays (0, 1, 0) and the sideways vector
    // is f x up = (-fz, 0, fx). With ex = 0 and the eye in front of cz, f is (0, 0, -1) and the
    // rotation becomes the identity.
    const double fx = -ex, fz = cz - ez, len = std::hypot(fx, fz);
    const double f[3] = {fx / len, 0, fz / len};
    const double s[3] = {-f[2], 0, f[0]};
    const Matrix rotation = {s[0], 0, -f[0], 0, s[1], 1, -f[1], 0, s[2], 0, -f[2], 0, 0, 0, 0, 1};
    // The eye is first moved to the origin and the scene then turned about it; the other order
    // would turn the offset as well.
    return multiply(rotation, translation(-ex, 0, -ez));
}

Matrix current(GLenum which)
{
    Matrix m;
    glGetDoublev(which, m.data());
    return m;
}

Matrix placement(const ModelClass& m)
{
    Matrix r;
    for (int i = 0; i < 16; ++i) r[i] = m.transform->matrix[i];
    return r;
}

void expectMatrix(const Matrix& got, const Matrix& expected)
{
    // The tolerance grows with the expected value: 1e-5 around 0, about 1.7e-4 around 16.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], expected[i], 1e-5 * (1 + std::fabs(expected[i]))) << i;
}
}  // namespace

TEST_F(ModelDrawTest, FrustumStereoPassesLoadTheirEyes)
{
    ModelClass m;
    m.orthographic = 0;
    m.aspect = 1.25;
    m.nearFactor = 2;
    m.cameraZ = -8;
    m.addXMove(0.3f);
    m.scale(2.0f);
    // Has to follow the settings above, from which it fills the eyes and the depth range. The test
    // takes these results as given and checks that each pass loads them into GL.
    m.computeStereoFrustum();
    for (int eye = 0; eye < 2; ++eye) {
        SCOPED_TRACE(eye);
        m.drawStereoPass(eye, &palette, false, &config);
        const EyeFrustum& e = eye == 0 ? m.leftEye : m.rightEye;
        // The eye's shift acts before the frustum, so it stands on the right of the product.
        expectMatrix(current(GL_PROJECTION_MATRIX),
                     multiply(frustum(e.left, e.right, e.bottom, e.top, m.zNear, m.zFar), translation(e.offset, 0, 0)));
        expectMatrix(current(GL_MODELVIEW_MATRIX), multiply(translation(0, 0, -16), placement(m)));
    }
    // glFrustum rejects a near distance of 0 with an error and leaves the matrix as it was.
    m.zNear = 0;  // a "Near" factor of 0: the projection keeps only the eye's shift
    m.drawStereoPass(0, &palette, false, &config);
    expectMatrix(current(GL_PROJECTION_MATRIX), translation(m.leftEye.offset, 0, 0));
    // GL keeps an error until it is read, so the loop clears what the passes left behind.
    while (glGetError() != GL_NO_ERROR) {
    }
}

TEST_F(ModelDrawTest, OrthographicStereoPassesLookFromEitherSide)
{
    ModelClass m;
    m.orthoHalfWidth = 1.5;
    m.orthoExtent = 4;
    m.nearFactor = 2;
    m.scale(2.0f);
    for (int eye = 0; eye < 2; ++eye) {
        SCOPED_TRACE(eye);
        // An orthographic pass must leave the projection alone, so the matrix from before the pass
        // is the expected one.
        const Matrix projection = current(GL_PROJECTION_MATRIX);
        m.drawStereoPass(eye, &palette, false, &config);
        expectMatrix(current(GL_PROJECTION_MATRIX), projection);
        // Puts the left eye at x = -0.05 and the right one at 0.05, both at z = 0.5 and looking at
        // (0, 0, -4).
        const double ex = (eye == 0 ? -1 : 1) * 1.5 / 60 * 2;
        expectMatrix(current(GL_MODELVIEW_MATRIX), multiply(lookAt(ex, 0.25 * 4 / 2, -4), placement(m)));
    }
    while (glGetError() != GL_NO_ERROR) {
    }
}

TEST_F(ModelDrawTest, InvertedChannelsSwapTheBuffers)
{
    // A mono double-buffered surface has a back-left buffer and no right one; that is
    // enough to see which pass aims at which.
    while (glGetError() != GL_NO_ERROR) {
    }
    glDrawBuffer(GL_BACK_LEFT);
    if (glGetError() != GL_NO_ERROR) GTEST_SKIP() << "the test surface has no back-left buffer";
    ModelClass m;
    for (const bool invert : {false, true}) {
        m.invertChannels = invert;
        for (int eye = 0; eye < 2; ++eye) {
            SCOPED_TRACE(testing::Message() << invert << " " << eye);
            // Choosing a buffer that does not exist fails and leaves the old choice in place.
            // Starting from the front buffer makes such a pass recognizable, since the front does
            // not count as left.
            glDrawBuffer(GL_FRONT);
            m.drawStereoPass(eye, &palette, false, &config);
            GLint buffer = 0;
            glGetIntegerv(GL_DRAW_BUFFER, &buffer);
            // The left eye goes to the left buffer without inversion and the right eye goes there
            // with it; the other two combinations aim at the right one.
            const bool intoLeft = (eye == 0) != invert;
            EXPECT_EQ(buffer == GL_BACK_LEFT || buffer == GL_BACK, intoLeft) << std::hex << buffer;
            while (glGetError() != GL_NO_ERROR) {
            }
        }
    }
    glDrawBuffer(GL_BACK);
}

TEST_F(ModelDrawTest, StereoWithoutAStereoFormatDrawsTheMonoFrame)
{
    ModelClass m;
    m.viewSettings.showIn3D = 1;
    m.viewSettings.showAxes = 1;
    // Clears the stored width, so that the value found after the frame must have been written by
    // that frame.
    m.viewport[2] = 0;
    const Frame frame = drawn(m);
    EXPECT_EQ(m.viewport[2], kSide);  // only the mono road stores the viewport
    EXPECT_TRUE(sameSegments(frame.lines, axisSegments(same)));
}
