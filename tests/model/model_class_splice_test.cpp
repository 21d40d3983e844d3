// Splicing vertices whose coordinates agree to a number of decimal digits; the keys of the
// references here are written with QString::number, as the 'e' format defines them.
#include "geometry/config_data.h"
#include "geometry/palette.h"
#include "model/model_class.h"
#include "model/model_test_zones.h"
#include "support/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {
// Joins the three coordinates as text: (1.2341, 5, 5) with 3 digits gives 1.234e+00, 5.000e+00 and
// 5.000e+00 in a row. The digits count from the leading one, so the precision is relative to each
// coordinate's size. Minus zero keeps its sign here, and a caller that may meet one has to remove
// it.
QString referenceKey(const double* p, int digits)
{
    return QString::number(p[0], 'e', digits) + QString::number(p[1], 'e', digits) + QString::number(p[2], 'e', digits);
}

// A mesh zone of the given vertices and triangles.
MeshClass* triangleZone(const std::vector<double>& xyz, const std::vector<int>& triangles)
{
    // The zone is handed to the caller, who appends it to a model.
    auto* zone = new MeshClass;
    setVertices(*zone, xyz);
    setCells(*zone, KIND_TRIANGLE, triangles);
    return zone;
}

// Returns a copy of the corner numbers, three per triangle, which stays valid when a splice
// replaces or renumbers the zone's own array.
std::vector<int> triangles(const MeshClass* zone)
{
    return std::vector<int>(zone->cells[KIND_TRIANGLE], zone->cells[KIND_TRIANGLE] + 3 * zone->cellCount[KIND_TRIANGLE]);
}
}  // namespace

TEST(Splice, DigitsOfTheTolerance)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The digit count is -log10 of the tolerance rounded up: 0.05 gives about 1.3 and so 2, 0.0015
    // gives about 2.8 and so 3. Tolerances of 1 and above, infinity included, end at 0, and tiny
    // ones stop at 16.
    const std::pair<double, int> cases[] = {{0.001, 3}, {0.0015, 3}, {0.05, 2}, {1, 0}, {5, 0}, {inf, 0}, {1e-30, 16}};
    for (const auto& [eps, digits] : cases) EXPECT_EQ(ModelClass::spliceDigits(eps), digits) << eps;
}

TEST(Splice, KeyTextIsTheEFormat)
{
    // The values are chosen for their edge cases: the smallest denormal, infinity, three-digit
    // exponents, exact ties such as 2.5 with no decimals or 0.125 with one, and carries that
    // lengthen the number, as when 9.99999999 rounds to 1.000e+01.
    const double values[] = {1.5,     -2.25e-7, 123456.789, 1e300,  -1e-300, 5e-324, 0.1, 9.99999999,
                             1.0 / 3, 2.5,      0.0004,     1.2344, -7.0,    1e-5,   std::numeric_limits<double>::infinity(),
                             -2.5, 0.125, 9.5, 99.5, 9.995, 2500, -0.375, 1.0000000000000002, 4.5e15};
    // The longest finite text has a sign, 17 digits, a point and a five-character exponent such as
    // e-324, 24 characters in all. The result is read by the returned length, so no terminator is
    // relied on.
    char text[32];
    for (int digits = 0; digits <= 16; ++digits) {
        for (double v : values) {
            const int n = ModelClass::spliceKeyText(v, digits, text);
            EXPECT_EQ(QString::fromLatin1(text, n), QString::number(v, 'e', digits)) << v << " with " << digits;
        }
        // Minus zero is the one value whose text must differ from Qt's: it has to give the text of
        // plain zero, or two equal points would get different keys.
        const int n = ModelClass::spliceKeyText(-0.0, digits, text);
        EXPECT_EQ(QString::fromLatin1(text, n), QString::number(0.0, 'e', digits));
    }
    // Any double, binary fractions and short decimals: the last two are full of exact ties.
    std::mt19937_64 random(11);
    // The fixed seed makes a failure repeatable. The three kinds of value take turns, and each is
    // tried with all 17 digit counts.
    for (int i = 0; i < 3000; ++i) {
        double v = 0;
        switch (i % 3) {
        // Scales a fraction by a power of two from -300 to 299, which reaches magnitudes far
        // outside those of usual coordinates.
        case 0: v = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random), static_cast<int>(random() % 600) - 300); break;
        case 1: v = std::ldexp(static_cast<double>(random() % 100000), -static_cast<int>(random() % 30)); break;
        default: v = static_cast<double>(random() % 2000000) * std::pow(10.0, static_cast<int>(random() % 20) - 10); break;
        }
        for (int digits = 0; digits <= 16; ++digits) {
            const int n = ModelClass::spliceKeyText(v, digits, text);
            // An assertion rather than an expectation, so that one broken rule does not report
            // thousands of failures.
            ASSERT_EQ(QString::fromLatin1(text, n), QString::number(v, 'e', digits)) << v << " with " << digits;
        }
    }
}

TEST(Splice, VerticesMergeByTheirKeys)
{
    // The vertices and triangles before a splice, the corner numbers expected after it and the
    // number of vertices left.
    struct Case {
        const char* name;
        double eps;
        std::vector<double> xyz;
        std::vector<int> before, after;
        int vertices;
    };
    // In the first case 1.2341 and 1.2344 both read 1.234e+00, so vertex 3 becomes vertex 1. In
    // the second, 0.0004 and 0 are closer than the tolerance but have the keys 4.000e-04 and
    // 0.000e+00, and stay apart. In the third, vertex 2 merges into vertex 0, and vertex 3 moves
    // down to number 2 to close the gap.
    const Case cases[] = {
        {"same key at 3 digits", 0.001, {0, 0, 0, 1.2341, 5, 5, 2, 0, 0, 1.2344, 5, 5}, {0, 1, 2, 3, 0, 2}, {0, 1, 2, 1, 0, 2}, 3},
        {"relative precision", 0.001, {0, 0, 0, 0.0004, 0, 0, 0, 1, 0}, {0, 1, 2}, {0, 1, 2}, 3},
        {"minus zero", 0.01, {-0.0, 1, 1, 3, 0, 0, 0, 1, 1, 4, 4, 4}, {0, 1, 3, 2, 1, 3}, {0, 1, 2, 0, 1, 2}, 3},
        // Vertex 1 is in no cell and keeps its place as the first of its key.
        {"unused vertex survives", 0.1, {0, 0, 1, 7, 7, 7, 0, 1, 1, 1.01, 0, 1, 1, 0, 1}, {2, 4, 0, 2, 3, 0}, {2, 3, 0, 2, 3, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelClass model;
        model.meshes.append(triangleZone(c.xyz, c.before));
        model.splice(c.eps);
        const MeshClass* zone = model.meshes[0];
        EXPECT_EQ(zone->nVertices, c.vertices);
        EXPECT_EQ(triangles(zone), c.after);
        // Survivors keep their own coordinates, in their old order.
        std::vector<double> firsts;
        std::set<QString> seen;
        const int digits = ModelClass::spliceDigits(c.eps);
        for (size_t v = 0; v < c.xyz.size() / 3; ++v) {
            // Takes only the first vertex of each key. The replacement turns minus zero into zero
            // and can touch nothing else: in this format only a zero starts with the digit 0, and
            // an exponent has at least two digits.
            if (!seen.insert(referenceKey(&c.xyz[3 * v], digits).replace("-0.", "0.")).second) continue;
            firsts.insert(firsts.end(), &c.xyz[3 * v], &c.xyz[3 * v + 3]);
        }
        EXPECT_EQ(std::vector<double>(zone->xyz, zone->xyz + 3 * zone->nVertices), firsts);
    }
}

TEST(Splice, DistinctVerticesLeaveTheZoneAsItWas)
{
    ModelClass model;
    model.meshes.append(triangleSheet(3, 0.5, 1.0, -2.0, 0.25));
    MeshClass* zone = model.meshes[0];
    // The raw pointers show whether the arrays were replaced, the copies below whether they were
    // changed in place. With no two equal keys, neither may happen.
    const double* xyz = zone->xyz;
    const int* cells = zone->cells[KIND_TRIANGLE];
    const std::vector<double> coordinates(xyz, xyz + 3 * zone->nVertices);
    const std::vector<int> corners = triangles(zone);
    // The fields are kind, zone, element and pick type. Since no vertex is renumbered, the pick
    // still names the same element and must survive.
    model.currentPick = {1, 0, 3, 1};
    model.splice(0.001);
    EXPECT_EQ(zone->xyz, xyz);
    EXPECT_EQ(zone->cells[KIND_TRIANGLE], cells);
    EXPECT_EQ(std::vector<double>(zone->xyz, zone->xyz + 3 * zone->nVertices), coordinates);
    EXPECT_EQ(triangles(zone), corners);
    EXPECT_EQ(model.currentPick.element, 3);
}

TEST(Splice, BadTolerancesAndGridsChangeNothing)
{
    const double origin[3] = {0, 0, 0};
    // Vertices 0 and 1 coincide, so a splice that accepted one of these tolerances would leave two
    // vertices. The empty log shows that the call returns before its first message.
    for (double eps : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(eps);
        ModelClass model;
        model.meshes.append(triangleZone({0, 0, 0, 0, 0, 0, 1, 0, 0}, {0, 1, 2}));
        LogCapture log;
        model.splice(eps);
        EXPECT_EQ(model.meshes[0]->nVertices, 3);
        EXPECT_TRUE(log.lines().isEmpty());
    }

    ModelClass gridsOnly;
    // Grids are not spliced even when all their vertices coincide and the tolerance is valid.
    gridsOnly.grids.append(spacedGrid(2, 2, 2, origin, 0.0));  // every vertex at the origin
    LogCapture log;
    gridsOnly.splice(0.5);
    EXPECT_EQ(gridsOnly.grids[0]->nVertices, 8);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(Splice, LogsTheFirstZoneBeforeAndAfter)
{
    ModelClass model;
    model.meshes.append(triangleZone({0, 0, 0, 0, 0, 0, 1, 0, 0}, {0, 1, 2}));
    // The second zone is there to show that it gets no lines of its own.
    model.meshes.append(triangleZone({5, 0, 0, 6, 0, 0, 5, 1, 0}, {0, 1, 2}));
    LogCapture log;
    model.splice(0.01);
    EXPECT_EQ(log.lines(), QList<QString>({"before splice: Mesh_one->CountOfVertices = 3",
                                           "after splice: Mesh_one->CountOfVertices = 2"}));
}

namespace {
// A sheet of triangles whose corners are, half of the time, copies of the sheet's points
// moved by less than the key precision at 3 digits; vertices in random order, each with
// a function value and a colour of its own.
ModelClass* jitteredSheet(int n, unsigned seed)
{
    std::mt19937 random(seed);
    // With 3 digits a key changes only near half a unit of its last digit, far more than 1e-7.
    // Even a jittered 1.0 that falls to 0.9999999 rounds back up to 1.000e+00, so all copies of a
    // point share one key.
    std::uniform_real_distribution<double> jitter(-1e-7, 1e-7);
    std::vector<std::array<double, 3>> points;
    std::vector<int> corners;
    const auto point = [](int i, int j) { return std::array<double, 3>{1.0 + 0.25 * i, 2.0 + 0.5 * j, 3.0}; };
    // The number of the first vertex made for each grid point, or -1 while it has none.
    std::vector<int> canonical((n + 1) * (n + 1), -1);
    const auto vertexOf = [&](int i, int j) {
        int& first = canonical[j * (n + 1) + i];
        // The first use of a point always makes a vertex. Later uses draw a random number and
        // either return that first vertex or fall through to add another jittered copy.
        if (first >= 0 && random() % 2 == 0) return first;
        std::array<double, 3> p = point(i, j);
        for (double& x : p) x += jitter(random);
        points.push_back(p);
        if (first < 0) first = static_cast<int>(points.size()) - 1;
        return static_cast<int>(points.size()) - 1;
    };
    // Each square is split along its diagonal from (0, 0) to (1, 1) into two triangles.
    const int pairCorners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            for (const auto& d : pairCorners) corners.push_back(vertexOf(i + d[0], j + d[1]));

    std::vector<int> order(points.size());
    for (size_t v = 0; v < order.size(); ++v) order[v] = static_cast<int>(v);
    // After the shuffle the surviving vertex of a key can be any of its copies, not just the one
    // made first.
    std::shuffle(order.begin(), order.end(), random);  // order[new] = old
    std::vector<int> place(points.size());
    std::vector<double> xyz, values;
    std::vector<float> colors;
    for (size_t v = 0; v < order.size(); ++v) {
        // place is the inverse of order and gives the new number of an old vertex; the corners are
        // translated with it below.
        place[order[v]] = static_cast<int>(v);
        xyz.insert(xyz.end(), points[order[v]].begin(), points[order[v]].end());
        // Values and colours follow the new numbers and are all different, so the test can tell
        // which copy of a point survived.
        values.push_back(1000.0 + v);
        colors.insert(colors.end(), {v * 0.001f, 0.5f, 1.0f - v * 0.001f});
    }
    for (int& c : corners) c = place[c];
    auto* model = new ModelClass;
    MeshClass* zone = triangleZone(xyz, corners);
    addVertexFunc(*zone, values);
    zone->colorComponents = 3;
    // The zone gets its own copy, because the local vector is gone when the function returns.
    zone->vertexColors = copyArray(colors.data(), static_cast<long long>(colors.size()));
    model->meshes.append(zone);
    return model;
}
}  // namespace

TEST(Splice, GeneratedSheetMergesEveryKeyOnce)
{
    const int digits = 3;
    std::unique_ptr<ModelClass> model(jitteredSheet(12, 7));
    MeshClass* zone = model->meshes[0];
    // Everything about the old zone is copied before the splice, which renumbers vertices and
    // corners in place of the old ones.
    const int oldCount = zone->nVertices;
    const std::vector<double> oldXyz(zone->xyz, zone->xyz + 3 * oldCount);
    const std::vector<double> oldValues(zone->vertexFuncs[0], zone->vertexFuncs[0] + oldCount);
    const std::vector<float> oldColors(zone->vertexColors, zone->vertexColors + 3 * oldCount);
    const std::vector<int> oldCorners = triangles(zone);
    std::map<QString, int> firstOfKey;
    // emplace ignores a key that is already there, so the map keeps the lowest vertex number of
    // each key, the one that has to survive.
    for (int v = 0; v < oldCount; ++v) firstOfKey.emplace(referenceKey(&oldXyz[3 * v], digits), v);
    // The 12 x 12 squares have 13 x 13 = 169 points. If hardly any of them had copies, the checks
    // below would prove little.
    ASSERT_LT(static_cast<int>(firstOfKey.size()), oldCount * 3 / 4) << "the sheet should hold duplicates";
    model->currentPick = {1, 0, 5, 1};
    model->previousPick = {1, 0, 2, 1};

    model->splice(0.001);

    ASSERT_EQ(zone->nVertices, static_cast<int>(firstOfKey.size()));
    std::set<QString> keys;
    for (int v = 0; v < zone->nVertices; ++v) {
        const QString key = referenceKey(zone->xyz + 3 * v, digits);
        EXPECT_TRUE(keys.insert(key).second) << "two vertices share " << key.toStdString();
        // at throws if a vertex has a key that no old vertex had.
        const int first = firstOfKey.at(key);
        EXPECT_EQ(zone->vertexFuncs[0][v], oldValues[first]);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(zone->vertexColors[3 * v + k], oldColors[3 * first + k]);
    }
    const std::vector<int> corners = triangles(zone);
    ASSERT_EQ(corners.size(), oldCorners.size());
    // Corner numbers may change, but each corner must still lie at a point with the same key, and
    // no triangle may be dropped.
    for (size_t c = 0; c < corners.size(); ++c)
        EXPECT_EQ(referenceKey(zone->xyz + 3 * corners[c], digits), referenceKey(&oldXyz[3 * oldCorners[c]], digits));
    // Once vertices are merged, the old element numbers may mean something else, so both picks are
    // cleared.
    for (const PickRecord& p : {model->currentPick, model->previousPick}) {
        EXPECT_EQ(p.kind, -1);
        EXPECT_EQ(p.zone, -1);
        EXPECT_EQ(p.element, -1);
        EXPECT_EQ(p.pickType, -1);
    }
}

namespace {
// Two sheets of 2 x 2 squares side by side, x from 0 to 2: the seam at x = 1 is held
// twice, once by each sheet's own vertices.
ModelClass* seamedStrip()
{
    std::vector<double> xyz;
    std::vector<int> corners;
    for (int half = 0; half < 2; ++half) {
        // The second half starts at vertex 9, so the halves share no vertex numbers although their
        // points at x = 1 coincide.
        const int first = static_cast<int>(xyz.size() / 3);
        for (int j = 0; j <= 2; ++j)
            for (int i = 0; i <= 2; ++i) xyz.insert(xyz.end(), {half + 0.5 * i, 0.5 * j, 0.0});
        const auto id = [first](int i, int j) { return first + 3 * j + i; };
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                corners.insert(corners.end(), {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j), id(i + 1, j + 1), id(i, j + 1)});
    }
    auto* model = new ModelClass;
    model->meshes.append(triangleZone(xyz, corners));
    return model;
}

// Counts the border edges that lie on the seam and checks that none refers to a vertex beyond the
// current count. Comparing with 1.0 exactly works because the multiples of 0.5 are exact in
// binary.
int seamEdges(const MeshClass* zone)
{
    int n = 0;
    // nBorderEdges counts vertex numbers, two per edge, not edges.
    for (int e = 0; e < zone->nBorderEdges; e += 2) {
        EXPECT_LT(zone->borderEdges[e], zone->nVertices);
        EXPECT_LT(zone->borderEdges[e + 1], zone->nVertices);
        if (zone->xyz[3 * zone->borderEdges[e]] == 1.0 && zone->xyz[3 * zone->borderEdges[e + 1]] == 1.0) ++n;
    }
    return n;
}
}  // namespace

TEST(Splice, BorderEdgesAreRebuiltWithoutTheSeam)
{
    std::unique_ptr<ModelClass> model(seamedStrip());
    MeshClass* zone = model->meshes[0];
    model->findBorderEdges();
    // The marks have one entry per old vertex and no longer fit after a merge, so the splice has
    // to drop them.
    zone->vertexMarks = allocArray<unsigned char>(zone->nVertices);
    EXPECT_EQ(seamEdges(zone), 4);  // two on each side of the seam
    model->splice(0.001);
    // Three of the 18 vertices are second copies on the seam. The joined strip is 2 by 1, and its
    // outline of length 6 has 12 edges of 0.5. Nobody calls findBorderEdges again, so the splice
    // itself must rebuild them.
    EXPECT_EQ(zone->nVertices, 15);
    EXPECT_EQ(zone->nBorderEdges, 2 * 12);
    EXPECT_EQ(seamEdges(zone), 0);
    EXPECT_FALSE(zone->vertexMarks);
}

class SpliceDrawing : public GLContextTest {};

TEST_F(SpliceDrawing, BorderEdgesAndAPickDrawAfterSplicing)
{
    std::unique_ptr<ModelClass> model(seamedStrip());
    model->listBase = 500;
    ASSERT_EQ(model->prepareData(), 0);
    model->findBorderEdges();
    model->currentPick = {1, 0, 17, 1};  // the last vertex before splicing
    model->splice(0.001);
    // The zone has new vertices, so it is prepared again before the view is updated and drawn.
    ASSERT_EQ(model->prepareData(), 0);
    model->needUpdate = 1;
    model->updateView();
    // The splice cleared the pick; the new last vertex, number 14, is the one that would show an
    // index still based on the old count.
    model->currentPick = {1, 0, model->meshes[0]->nVertices - 1, 1};
    Palette palette;
    ConfigData config = ConfigData::defaults();
    std::vector<GLfloat> buffer(1 << 14);
    // GL requires the feedback buffer to be set before feedback mode is entered.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    model->draw(&palette, false, &config);
    // Leaving feedback mode returns the number of values written, or a negative number if the
    // buffer overflowed, so the check for more than zero covers both an empty drawing and an
    // overflow.
    const int values = glRenderMode(GL_RENDER);
    EXPECT_GT(values, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
