/*
 * Tests both forms of STL. loadSTL tells text from binary by the first bytes and the file size,
 * then gives every facet three vertices of its own, so nothing is shared between triangles.
 * saveTextSTL and saveBinarySTL cut the surfaces of cells and grids into triangles. The tests
 * build files byte by byte, compare written files exactly, and use the text form to check the
 * facet count of the binary one. Several expectations rest on the log, since it shows which form
 * the reader chose.
 */
#include "file_test_support.h"
#include "files/open_and_prepare.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QtEndian>

#include <random>

namespace {

using StlFile = FileTest;

const QByteArray kFacet = "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\n";

// A binary file: the header, the count written, and the facets' corners (normals and
// attribute words zero).
QByteArray binaryStl(const QByteArray& header, quint32 count, const std::vector<std::vector<float>>& facets)
{
    // Pads or cuts the header to exactly 80 bytes, because the count must start at byte 80 and the
    // first facet at 84.
    QByteArray bytes = header.leftJustified(80, '\0', true);
    bytes.append(reinterpret_cast<const char*>(&count), 4);  // the platform is little-endian
    // The facets are written whatever count says, which lets a test announce more than the file
    // holds. Each takes 12 + 36 + 2 = 50 bytes.
    for (const auto& corners : facets) {
        bytes.append(12, '\0');
        for (float v : corners) bytes.append(reinterpret_cast<const char*>(&v), 4);
        bytes.append(2, '\0');
    }
    return bytes;
}

const std::vector<float> kCorners = {0, 0, 0, 1, 0, 0, 0, 1, 0};

TEST_F(StlFile, TheFormIsToldFromTheFirstBytesAndTheSize)
{
    const QByteArray solidBinary = binaryStl("solid made by a binary writer", 1, {kCorners});
    // A file that starts with "solid" in small letters is text, unless its size is exactly 84 + 50
    // x count, as with the 134 bytes of solidBinary. One byte more and it is read as text, where
    // no vertex is found and ERR_NO_MEMORY results. Capitals or ten leading blanks make it binary;
    // the count is then taken from bytes of the text and asks for more than the file has.
    const struct { const char* what; QByteArray bytes; int code; bool binary; } cases[] = {
        {"text", "solid cube\n" + kFacet + "endsolid cube\n", 0, false},
        {"a solid header with the binary size", solidBinary, 0, true},
        {"a solid header with another size", solidBinary + "x", ERR_NO_MEMORY, false},
        {"capitals", "SOLID cube\n" + kFacet + "ENDSOLID\n", ERR_UNEXPECTED_END, true},
        {"the keyword after ten blanks", "          solid cube\n" + kFacet, ERR_UNEXPECTED_END, true},
        {"the keyword alone", "solid", ERR_NO_MEMORY, false},
        {"three bytes", "abc", ERR_UNEXPECTED_END, true},
        {"an empty file", "", ERR_UNEXPECTED_END, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        debugLines.clear();
        ModelClass model;
        EXPECT_EQ(model.loadSTL(write("form.stl", c.bytes)), c.code);
        // The model does not tell which form was used, so the log is asked: the binary reader logs
        // its count, and a file too short to hold one gives an error without a line number. Either
        // message marks the binary form.
        const bool countLogged = std::any_of(debugLines.begin(), debugLines.end(), [](const QString& l) { return l.startsWith("count = "); });
        const bool notDefined = debugLines.contains("Error number: not defined");
        EXPECT_EQ(countLogged || notDefined, c.binary);
        EXPECT_EQ(model.meshes.size(), c.code == 0 ? 1 : 0);
    }
    ModelClass named;
    ASSERT_EQ(named.loadSTL(write("named.stl", "solid cube\n" + kFacet)), 0);
    // The name is all that follows the keyword, with its leading blank.
    EXPECT_EQ(named.meshes[0]->name, " cube");
    ModelClass missing;
    EXPECT_EQ(missing.loadSTL(path("missing/m.stl")), ERR_OPEN_FILE);
}

TEST_F(StlFile, TextFacetsAreReadByTheirPlace)
{
    // Capitals and the word POINT show that the lines of a facet are known by their order, not by
    // their keywords. Its corners start at x = 2 to be told from those of kFacet.
    const QByteArray shouting = "FACET NORMAL 0 0 1\nOUTER LOOP\nVERTEX 2 0 0\nPOINT 3 0 0\nVERTEX 2 1 0\nENDLOOP\nENDFACET\n";
    // Each form must give six vertices. In the last case a third facet follows EndSolid, and
    // reading it would give nine.
    const struct { const char* what; QByteArray bytes; } cases[] = {
        {"with endsolid", "solid\n" + kFacet + shouting + "endsolid\n"},
        {"without endsolid", "solid\n" + kFacet + shouting},
        {"with blank and comment lines", "solid\n\n" + kFacet + "\n# between facets\n  \n" + shouting + "\n\n"},
        {"with capital endsolid and more after it", "solid\n" + kFacet + shouting + "EndSolid\n" + kFacet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass model;
        ASSERT_EQ(model.loadSTL(write("t.stl", c.bytes)), 0);
        const MeshClass* zone = model.meshes[0];
        EXPECT_EQ(zone->nVertices, 6);
        EXPECT_EQ(cellsOfKind(zone, 3), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(zone->xyz[9], 2);
        EXPECT_EQ(zone->xyz[12], 3);
        EXPECT_TRUE(debugLines.contains("load: Mesh_one->CountOfVertices = 6"));
    }
    ModelClass numbers;
    // A facet may lack its closing lines at the end of the file, and any word may stand before the
    // numbers. Text that is no number, here abc, is read as 0, and a tab separates as a blank
    // does, unlike in the StarCD files.
    ASSERT_EQ(numbers.loadSTL(write("n.stl", "solid \xC3\xA9t\xC3\xA9\nf\nl\nvertex 1e-3 2.5 abc\nv\t4 5 6\nv 7 8 9\n")), 0);
    EXPECT_EQ(std::vector<double>(numbers.meshes[0]->xyz, numbers.meshes[0]->xyz + 3), (std::vector<double>{0.001, 2.5, 0}));
    EXPECT_EQ(numbers.meshes[0]->xyz[3], 4);
    EXPECT_EQ(numbers.meshes[0]->name, QString::fromUtf8(" \xC3\xA9t\xC3\xA9"));
}

TEST_F(StlFile, TextFaultsGiveTheirCodeAndTheLastLineRead)
{
    const struct { const char* what; QByteArray bytes; int code; int line; } cases[] = {
        {"no facet", "solid\nendsolid\n", ERR_NO_MEMORY, 2},
        {"ends inside a facet", "solid\n" + kFacet.left(kFacet.indexOf("vertex 1")), ERR_UNEXPECTED_END, 5},
        {"a vertex of two numbers", "solid\n" + QByteArray(kFacet).replace("vertex 1 0 0", "vertex 1 0"), ERR_UNEXPECTED_END, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        debugLines.clear();
        ModelClass model;
        EXPECT_EQ(model.loadSTL(write("bad.stl", c.bytes)), c.code);
        EXPECT_EQ(loggedErrorLine(), c.line);
        EXPECT_TRUE(model.meshes.isEmpty());
    }
}

TEST_F(StlFile, BinaryCountsAreHeldToTheBytes)
{
    ModelClass one;
    // 0.1f has no exact double equal to 0.1, so the first coordinate shows that the float is
    // widened without being rounded again.
    ASSERT_EQ(one.loadSTL(write("one.stl", binaryStl("", 1, {{0.1f, 2, 3, 4, 5, 6, 7, 8, 9}}))), 0);
    const MeshClass* zone = one.meshes[0];
    EXPECT_EQ(zone->nVertices, 3);
    EXPECT_EQ(zone->xyz[0], static_cast<double>(0.1f));
    EXPECT_EQ(zone->xyz[8], 9);
    EXPECT_EQ(cellsOfKind(zone, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(zone->name.isEmpty());
    EXPECT_TRUE(debugLines.contains("count = 1"));

    // The count is compared with the bytes present: two facets need 184 bytes and the file has
    // 134. In the last case only two of the four count bytes are there.
    const struct { const char* what; QByteArray bytes; } faults[] = {
        {"a count of 2 with one facet", binaryStl("", 2, {kCorners})},
        {"4e9 in 200 bytes", binaryStl("", 4000000000u, {kCorners, kCorners})},
        {"ends inside the count", QByteArray(82, '\0')},
    };
    for (const auto& c : faults) {
        SCOPED_TRACE(c.what);
        ModelClass model;
        EXPECT_EQ(model.loadSTL(write("bad.stl", c.bytes)), ERR_UNEXPECTED_END);
        EXPECT_TRUE(model.meshes.isEmpty());
    }

    // A binary count of 0 is a valid file and gives a zone without vertices that can still be
    // prepared, whereas a text file without facets gives ERR_NO_MEMORY.
    ModelClass empty;
    ASSERT_EQ(empty.loadSTL(write("empty.stl", binaryStl("", 0, {}))), 0);
    EXPECT_EQ(empty.meshes[0]->nVertices, 0);
    EXPECT_EQ(empty.meshes[0]->cellCount[3], 0);
    EXPECT_EQ(empty.prepareData(), 0);
}

TEST_F(StlFile, ABinaryCountBeyondTheIndexRangeGivesFour)
{
    // 3n vertices just past INT_MAX: a sparse file of the size the count asks for.
    const quint32 count = 715827883;
    // 3 x 715827883 is 2147483649, two more than INT_MAX, while one facet fewer would still fit.
    // The file must have its full size, or the check of the bytes would answer first with
    // ERR_UNEXPECTED_END.
    QFile file(write("huge.stl", binaryStl("", count, {})));
    // 50LL keeps the product in 64 bits; with a plain 50 it would wrap in 32-bit unsigned
    // arithmetic.
    if (!file.resize(84 + 50LL * count)) GTEST_SKIP() << "no sparse file of 36 GB here";
    ModelClass model;
    EXPECT_EQ(model.loadSTL(file.fileName()), ERR_NO_MEMORY);
}

// The corners of every facet of a written binary file, by the x of each corner: the test
// zones put vertex v at x = v.
std::vector<int> binaryFacetCorners(const QByteArray& bytes)
{
    std::vector<int> corners;
    // Facet k starts at 84 + 50k. Its normal fills 12 bytes, so the x of corner c lies at 12 + 12c
    // within the facet. An incomplete facet at the end is left out.
    for (qsizetype at = 84; at + 50 <= bytes.size(); at += 50)
        for (int c = 0; c < 3; ++c) {
            float x;
            std::memcpy(&x, bytes.constData() + at + 12 + 12 * c, 4);
            corners.push_back(static_cast<int>(x));
        }
    return corners;
}

TEST_F(StlFile, OneTriangleIsWrittenExactlyInBothForms)
{
    ModelClass model;
    model.setName("part");
    MeshClass* mesh = makeMesh(3);
    // 0.1 and 1e6 show the number formats: text gives 0.1 and 1e+06, the binary form the nearest
    // float.
    const double corners[9] = {0, 0, 0, 1, 0, 0, 0.1, 1e6, 0};
    std::copy(corners, corners + 9, mesh->xyz);
    setCells(mesh, 3, {0, 1, 2});
    model.meshes.append(mesh);

    // The writer puts .stl in place of the given extension, so part.off is not written.
    ASSERT_EQ(model.saveTextSTL(path("part.off")), 0);
    EXPECT_EQ(readAll(path("part.stl")),
              "solid part\n  facet normal 1 0 0\n    outer loop\n      vertex 0 0 0\n      vertex 1 0 0\n"
              "      vertex 0.1 1e+06 0\n    endloop\n  endfacet\nendsolid part");

    ASSERT_EQ(model.saveBinarySTL(path("part.stl")), 0);
    const QByteArray bytes = readAll(path("part.stl"));
    ASSERT_EQ(bytes.size(), 134);
    EXPECT_EQ(bytes.left(80), QByteArray(80, '\0'));
    EXPECT_EQ(bytes.mid(80, 4), QByteArray("\x01\0\0\0", 4));
    EXPECT_EQ(bytes.mid(84, 12), QByteArray("\0\0\x80\x3F\0\0\0\0\0\0\0\0", 12));  // the normal (1, 0, 0)
    EXPECT_EQ(bytes.mid(84 + 12 + 24, 4), QByteArray("\xCD\xCC\xCC\x3D"));          // 0.1 as a float
    EXPECT_EQ(bytes.right(2), QByteArray(2, '\0'));
}

TEST_F(StlFile, EveryKindAndGridGivesItsFacets)
{
    // A face of n corners gives n - 2 facets. A hexahedron has six quadrilaterals, 6 x 2 = 12; a
    // pyramid one quadrilateral and four triangles, 2 + 4 = 6; a prism three quadrilaterals and
    // two triangles, 6 + 2 = 8. Segments and points have no surface and leave only the header in
    // the file.
    const struct { const char* what; int kind; std::vector<int> cells; int facets; } kinds[] = {
        {"hexahedron", KIND_HEXAHEDRON, {0, 1, 2, 3, 4, 5, 6, 7}, 12},
        {"pyramid", KIND_PYRAMID, {0, 1, 2, 3, 4}, 6},
        {"prism", KIND_PRISM, {0, 1, 2, 3, 4, 5}, 8},
        {"tetrahedron", KIND_TETRAHEDRON, {0, 1, 2, 3}, 4},
        {"hexagon", 6, {0, 1, 2, 3, 4, 5}, 4},
        {"segments", 2, {0, 1, 1, 2}, 0},
        {"points and kind 0", 1, {0}, 0},
    };
    for (const auto& c : kinds) {
        SCOPED_TRACE(c.what);
        ModelClass model;
        MeshClass* mesh = makeMesh(8);
        setCells(mesh, c.kind, c.cells);
        model.meshes.append(mesh);
        ASSERT_EQ(model.saveBinarySTL(path("k.stl")), 0);
        EXPECT_EQ(readAll(path("k.stl")).size(), 84 + 50 * c.facets);
        ASSERT_EQ(model.saveTextSTL(path("k.stl")), 0);
        EXPECT_EQ(readAll(path("k.stl")).count("facet normal"), c.facets);
        if (c.facets == 0) {
            EXPECT_EQ(readAll(path("k.stl")).count('\n'), 1);  // two lines, no final line end
        }
    }

    ModelClass fans;
    MeshClass* mesh = makeMesh(14);
    setCells(mesh, 4, {10, 11, 12, 13});
    setCells(mesh, 6, {0, 1, 2, 3, 4, 5});
    fans.meshes.append(mesh);
    ASSERT_EQ(fans.saveBinarySTL(path("fans.stl")), 0);
    // Each face is a fan from its first corner: 10 11 12 13 becomes 10 11 12 and 10 12 13.
    EXPECT_EQ(binaryFacetCorners(readAll(path("fans.stl"))),
              (std::vector<int>{10, 11, 12, 10, 12, 13, 0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}));

    // A grid one node thick is a single sheet with two facets per cell, so 3 x 4 x 1 gives 2 x 2 x
    // 3 = 12. The 2 x 2 x 2 grid gives its six outer faces, also 12.
    const struct { int I, J, K, facets; } grids[] = {{2, 2, 2, 12}, {3, 4, 1, 2 * 2 * 3}, {1, 5, 5, 2 * 4 * 4}};
    for (const auto& g : grids) {
        SCOPED_TRACE(testing::Message() << g.I << "x" << g.J << "x" << g.K);
        ModelClass model;
        model.grids.append(makeGrid(g.I, g.J, g.K));
        ASSERT_EQ(model.saveBinarySTL(path("g.stl")), 0);
        const QByteArray bytes = readAll(path("g.stl"));
        EXPECT_EQ(bytes.size(), 84 + 50 * g.facets);
        const std::vector<int> corners = binaryFacetCorners(bytes);
        if (g.I == 2 && g.K == 2) {
            // The first face of the grid runs 0, 1, 3, 2, so its fan starts with 0, 1, 3.
            EXPECT_EQ(std::vector<int>(corners.begin(), corners.begin() + 3), (std::vector<int>{0, 1, 3}));
        }
    }
}

TEST_F(StlFile, TheCountEqualsTheFacetsWrittenOverRandomModels)
{
    // The fixed seed makes a failing round repeatable; the trace below names it.
    std::mt19937 rng(12);
    for (int round = 0; round < 20; ++round) {
        ModelClass model;
        fillRandomModel(model, rng, {1, 2, 3, 4, 5, 9, 99, 100, KIND_TETRAHEDRON, 102, KIND_PYRAMID, KIND_PRISM, 106, KIND_HEXAHEDRON});

        SCOPED_TRACE(round);
        ASSERT_EQ(model.saveBinarySTL(path("r.stl")), 0);
        const QByteArray bytes = readAll(path("r.stl"));
        const quint32 count = qFromLittleEndian<quint32>(bytes.constData() + 80);
        ASSERT_EQ(model.saveTextSTL(path("r.stl")), 0);
        // The facets are counted in the text form, which has no count of its own, and then held
        // against both the binary header and the binary size. The remainder test after that shows
        // that no facet is cut short.
        const qsizetype written = readAll(path("r.stl")).count("facet normal");
        EXPECT_EQ(count, written);
        EXPECT_EQ((bytes.size() - 84) / 50, written);
        EXPECT_EQ((bytes.size() - 84) % 50, 0);
    }
}

TEST_F(StlFile, BothFormsReadBackAsUnmergedTriangles)
{
    ModelClass model;
    fillRoundTripModel(model);
    model.meshes[0]->xyz[4] = 0.1;
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        ASSERT_EQ(binary ? model.saveBinarySTL(path("trip.stl")) : model.saveTextSTL(path("trip.stl")), 0);
        ModelClass back;
        ASSERT_EQ(openAndPrepare(back, path("trip.stl")), 0);
        const MeshClass* zone = back.meshes[0];
        // The sum is 31 facets, and as corners are not merged the zone has 93 vertices. The x of
        // the last one is at 3 x 93 - 3 = 276.
        const int facets = 1 + 2 + 4 + 12 + 12;  // triangle, quadrilateral, tetrahedron, hexahedron, grid
        EXPECT_EQ(zone->cellCount[3], facets);
        EXPECT_EQ(zone->nVertices, 3 * facets);
        EXPECT_EQ(zone->xyz[4], binary ? static_cast<double>(0.1f) : 0.1);  // floats in the binary form
        EXPECT_EQ(zone->xyz[3 * 3 * facets - 3], 3);                         // the grid's last facet ends at (1, 1, 0)
    }
}

}  // namespace
