/*
 * Builds small binary surface files and text scripts in memory, writes them to disk and checks
 * what ModelClass makes of them. The surface bytes are joined from a header, a vertex block and
 * patches, so a test can cut or swap one part and know which fault the loader meets. One group of
 * tests follows the surface from the keyword scan to the zone's arrays, error codes and the
 * model's name and colour. The other follows a script to its list of entries, whose odd cuts and
 * memory bound are fixed here as expected behaviour.
 */
#include "file_test_support.h"
#include "files/memory_budget.h"
#include "files/open_and_prepare.h"
#include "files/script_entries.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QtEndian>

#include <initializer_list>

namespace {

using AmiraFile = FileTest;

// The element type of the braced list picks the overload: {0.f, 1.f} gives coordinates and {1, 2,
// 3} gives corners. A vertex list written without the f suffix would silently be stored as
// integers.
QByteArray bigEndian(std::initializer_list<float> values)
{
    QByteArray bytes;
    for (float v : values) {
        quint32 bits;
        // The bits are copied out first so that the byte swap works on an integer; a float holding
        // swapped bytes need not keep them.
        std::memcpy(&bits, &v, 4);
        bits = qToBigEndian(bits);
        bytes.append(reinterpret_cast<const char*>(&bits), 4);
    }
    return bytes;
}

QByteArray bigEndian(std::initializer_list<qint32> values)
{
    QByteArray bytes;
    for (qint32 v : values) {
        const qint32 big = qToBigEndian(v);
        bytes.append(reinterpret_cast<const char*>(&big), 4);
    }
    return bytes;
}

const QByteArray kHeader = "# HyperSurface 0.1 BINARY\n\nParameters {\n    Materials { Exterior { Id 1 } }\n}\n\n";
// The coordinates start right after the line feed that ends the count, 4 x 3 floats or 48 bytes.
// The fourth vertex has values of its own so that a shifted read shows.
const QByteArray kFourVertices = "Vertices 4\n" + bigEndian({0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.25f, 0.5f, 1.f});

// Corners count from 1, as in the file. The triangle count is the list's length divided by 3, so
// the list must hold whole triples: six corners give "Triangles 2".
QByteArray patch(std::initializer_list<qint32> corners)
{
    return "{\nInnerRegion Exterior\nTriangles " + QByteArray::number(static_cast<int>(corners.size() / 3)) + "\n" +
           bigEndian(corners) + "}\n";
}

// These constants are initialised in the order they stand, so this one must come after the header
// and the vertices it joins.
const QByteArray kSurface = kHeader + kFourVertices + "NBranchingPoints 0\nPatches 2\n" + patch({1, 2, 3, 2, 3, 4}) + patch({4, 3, 1});

TEST_F(AmiraFile, AllPatchesGoIntoOneZoneOfTriangles)
{
    ModelClass model;
    ASSERT_EQ(model.loadSurf(write("s.surf", kSurface)), 0);
    const MeshClass* zone = model.meshes[0];
    EXPECT_EQ(zone->nVertices, 4);
    // Vertex 3 starts at 3 x 3 = 9 in the flat coordinate array.
    EXPECT_EQ(std::vector<double>(zone->xyz + 9, zone->xyz + 12), (std::vector<double>{0.25, 0.5, 1}));
    // Both patches follow each other in file order, each corner lowered by one: {2, 3, 4} becomes
    // 1, 2, 3 and {4, 3, 1} becomes 3, 2, 0.
    EXPECT_EQ(cellsOfKind(zone, 3), (std::vector<int>{0, 1, 2, 1, 2, 3, 3, 2, 0}));
    for (int kind = 0; kind < KIND_COUNT; ++kind)
        if (kind != 3) {
            EXPECT_EQ(zone->cellCount[kind], 0);
        }
    EXPECT_TRUE(zone->name.isEmpty());
    EXPECT_EQ(model.prepareData(), 0);
}

TEST_F(AmiraFile, TheKeywordScanKeepsItsQuirks)
{
    // A scan that finds no usable count is no error: the load returns 0 and leaves one zone
    // without vertices, which prepareData must accept as well.
    const struct { const char* what; QByteArray bytes; int vertices; int triangles; } cases[] = {
        {"a count of 0 is passed over", kHeader + "Vertices 0\n" + kFourVertices + "Triangles 0\n" + patch({1, 2, 3}), 4, 1},
        {"a doubled first letter hides the keyword", kHeader + "V" + kFourVertices, 0, 0},
        {"a line feed after the keyword gives 0", kHeader + "Vertices\n4\n" + bigEndian({1.f, 2.f, 3.f}), 0, 0},
        {"no vertex keyword", kHeader + "Patches 0\n", 0, 0},
        {"blanks, a sign and words around the count", kHeader + "Vertices  +1 points\n" + bigEndian({1.f, 2.f, 3.f}), 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass model;
        ASSERT_EQ(model.loadSurf(write("q.surf", c.bytes)), 0);
        EXPECT_EQ(model.meshes[0]->nVertices, c.vertices);
        EXPECT_EQ(model.meshes[0]->cellCount[3], c.triangles);
        EXPECT_EQ(model.prepareData(), 0);
    }
}

TEST_F(AmiraFile, FaultsAreFoundBeforeAnythingIsReadForThem)
{
    // The first cut keeps the 11 bytes of "Vertices 4\n" and 40 of the 48 coordinate bytes. The
    // second drops "}\n" and the last 4-byte corner. With four vertices a corner must lie in 1 to
    // 4, so 0 and 5 are the nearest values outside.
    const struct { const char* what; QByteArray bytes; int code; } cases[] = {
        {"ends inside the vertices", kSurface.left(kSurface.indexOf("Vertices") + 11 + 40), ERR_UNEXPECTED_END},
        {"ends inside a patch", kSurface.left(kSurface.size() - 6), ERR_UNEXPECTED_END},
        {"1e9 vertices in a small file", kHeader + "Vertices 1000000000\n" + bigEndian({1.f, 2.f, 3.f}), ERR_UNEXPECTED_END},
        {"a count beyond 64 bits", kHeader + "Vertices 99999999999999999999999\n", ERR_UNEXPECTED_END},
        {"a negative vertex count", kHeader + "Vertices -4\n" + kFourVertices, ERR_NO_MEMORY},
        {"a negative triangle count", kHeader + kFourVertices + "Triangles -1\n" + bigEndian({1, 2, 3}), ERR_NO_MEMORY},
        {"a corner of 0", kHeader + kFourVertices + patch({0, 1, 2}), ERR_PRIMITIVE_TYPE},
        {"a corner beyond the vertices", kHeader + kFourVertices + patch({1, 2, 5}), ERR_PRIMITIVE_TYPE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the message of an earlier case would satisfy the check below.
        debugLines.clear();
        ModelClass model;
        EXPECT_EQ(model.loadSurf(write("bad.surf", c.bytes)), c.code);
        // A failed load leaves no half-filled zone behind in the model.
        EXPECT_TRUE(model.meshes.isEmpty());
        EXPECT_TRUE(debugLines.contains("Error number: not defined"));
    }
}

TEST_F(AmiraFile, ModelsAreNamedAndColouredAfterTheirFileNames)
{
    // An rgb of -1 marks a file name that no naming rule matches: the model keeps the whole file
    // name, extension included, and no colour is set. Upper case names match too, and near
    // spellings differ: pochk1 keeps its name while pochka1 becomes Vena1.
    const struct { const char* file; const char* name; int rgb[3]; } cases[] = {
        {"kidney_left.surf", "Vena_left", {108, 159, 237}},
        {"Liver.surf", "Liver.surf", {-1, -1, -1}},
        {"OPUKHOL2.surf", "OPUKHOL2", {164, 5, 207}},
        {"opykol.surf", "opykol", {164, 5, 207}},
        {"bone_and_skin.surf", "Bone_and_skin", {255, 255, 255}},
        {"Krov3.surf", "Krov3", {198, 30, 25}},
        {"blood3.surf", "Arteria3", {198, 30, 25}},
        {"pochk1.surf", "pochk1", {108, 159, 237}},
        {"pochka1.surf", "Vena1", {108, 159, 237}},
        {"stones1.surf", "Kamnis1", {255, 255, 255}},
        {"lohanki.surf", "Lokhanki", {207, 156, 48}},
        {"SKIN.surf", "Skin", {255, 229, 187}},
        {"bad_part.surf", "BAD_part", {0, 229, 0}},
        {"parenhima.surf", "Parenhima", {255, 191, 213}},
        {"Piramida2.surf", "Piramida2", {205, 192, 165}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ModelClass model;
        ConfigData config;
        ASSERT_EQ(model.openModelFile(write(c.file, kSurface), &config), 0);
        EXPECT_EQ(model.getName(), c.name);
        EXPECT_EQ(std::vector<int>(model.color, model.color + 3), std::vector<int>(c.rgb, c.rgb + 3));
        if (c.rgb[0] >= 0) {
            EXPECT_EQ(model.meshes[0]->colorRGB[2], c.rgb[2]);  // the zone takes it too
        }
    }

    // A file that opens but ends early has its model renamed; one that cannot be opened keeps its
    // file name and the colour -1.
    ModelClass failed;
    ConfigData config;
    EXPECT_EQ(failed.openModelFile(write("kidney_right.surf", kSurface.left(kSurface.size() - 6)), &config), ERR_UNEXPECTED_END);
    EXPECT_EQ(failed.getName(), "Vena_right");  // renamed and coloured all the same
    EXPECT_EQ(failed.color[0], 108);
    ModelClass missing;
    EXPECT_EQ(missing.openModelFile(path("missing/kidney.surf"), &config), ERR_OPEN_FILE);
    EXPECT_EQ(missing.getName(), "kidney.surf");
    EXPECT_EQ(missing.color[0], -1);
}

TEST_F(AmiraFile, ScriptsListTheSurfacesTheyLoad)
{
    // "[ load ${SCRIPTDIR}/" is exactly 20 characters, the length cut from the front of a line
    // once its leading blanks are gone; the entry then runs up to " ] ". The last line is shorter
    // than 20 characters, so its entry is empty. The line that only moves an icon has no load
    // marker and gives none.
    const QByteArray script = "# Amira Script\nremove -all\n"
                              "[ load ${SCRIPTDIR}/data/a.surf ] setLabel a.surf\n"
                              "a.surf setIconPosition 20 10\n"
                              "   [ load ${SCRIPTDIR}/data/b.surf ] setLabel b\n"
                              "[ LOAD ${SCRIPTDIR}/sub/more.hx ] setLabel skin.SURF\n"
                              "[ load $x.surf\n";
    debugLines.clear();
    ScriptEntries files;
    // Reading a script appends to the list and leaves earlier entries in place.
    files.append(QString("kept"));
    ModelClass scratch;
    ASSERT_EQ(scratch.readHxLoadList(write("set.hx", script), &files), 0);
    EXPECT_EQ(files.toList(), (QStringList{"kept", "data/a.surf", "data/b.surf", "sub/more.hx", ""}));
    EXPECT_TRUE(debugLines.contains("endOfFile"));
    EXPECT_TRUE(scratch.meshes.isEmpty());

    ScriptEntries none;
    ASSERT_EQ(scratch.readHxLoadList(write("none.hx", "# nothing\nviewer 0 show\n"), &none), 0);
    EXPECT_TRUE(none.isEmpty());

    // A line that still loads a surface after its first 20 characters gives one more entry,
    // 20 characters further on, unless it is the script's last line.
    const QByteArray twoLoads = "[ load ${SCRIPTDIR}/a.surf ] [ load ${SCRIPTDIR}/b.surf ]";
    ScriptEntries further, last;
    ASSERT_EQ(scratch.readHxLoadList(write("two.hx", twoLoads + "\nviewer 0 show\n"), &further), 0);
    // The second cut starts at "a.surf ] [ load ${SC", which leaves "RIPTDIR}/b.surf ]". Its
    // bracket has no blank after it, so it does not end the entry.
    EXPECT_EQ(further.toList(), (QStringList{"a.surf", "RIPTDIR}/b.surf ]"}));
    ASSERT_EQ(scratch.readHxLoadList(write("last.hx", twoLoads + "\n"), &last), 0);
    EXPECT_EQ(last.toList(), QStringList{"a.surf"});

    debugLines.clear();
    EXPECT_EQ(scratch.readHxLoadList(path("missing/set.hx"), &none), ERR_OPEN_FILE);
    EXPECT_FALSE(debugLines.contains("endOfFile"));
}

// A line that keeps both markers to its end and has no " ] " gives an entry of the whole
// rest of the line every 20 characters: the entries share the line instead of copying it,
// and their number is bounded by memory like any array no file holds.
TEST_F(AmiraFile, LongScriptLinesShareTheirEntriesAndStayBounded)
{
    const QByteArray line = QByteArray(1 << 20, 'a') + "[ load $x.surf";
    const QString script = write("long.hx", line + "\nviewer 0 show\n");
    ModelClass scratch;
    ScriptEntries entries;
    ASSERT_EQ(scratch.readHxLoadList(script, &entries), 0);
    // Cut k, from 0, is made while the marker at 1048576 is not yet passed, so while 20k <=
    // 1048576: k runs to 52428, giving 52429 entries. The last starts at 1048580, four characters
    // into "[ load $x.surf", hence "ad $x.surf".
    const qsizetype expected = (1 << 20) / 20 + 1;  // cuts until the last "[ load $" is behind
    ASSERT_EQ(entries.size(), expected);
    EXPECT_EQ(entries.at(0).size(), line.size() - 20);
    EXPECT_EQ(entries.at(1).size(), line.size() - 40);
    EXPECT_EQ(entries.at(expected - 1), "ad $x.surf");

    // A " ] " ends the entries of the cuts before it, and only those.
    ScriptEntries ended;
    ASSERT_EQ(scratch.readHxLoadList(write("ended.hx", "[ load ${SCRIPTDIR}/a.surf ] " + QByteArray(50, 'b') +
                                                          " ] [ load $x.surf\nviewer 0 show\n"),
                                     &ended),
              0);
    // The 50 letters start at 29, so the cuts at 40 and 60 leave 39 and 19 of them. The cut at 80
    // falls just behind the blank of " ] ", so that entry runs to the line's end; the next cut, at
    // 100, is past the 96 characters and gives an empty one.
    EXPECT_EQ(ended.toList(), (QStringList{"a.surf", QString(39, 'b'), QString(19, 'b'), "] [ load $x.surf", ""}));

    const long long budget = derivedArrayBudget();
    // The budget is shared state reached by reference. It is put back before the checks, and no
    // ASSERT may stand in between, since its early return would leave later tests with 1000.
    derivedArrayBudget() = 1000;
    ScriptEntries bounded;
    const int code = scratch.readHxLoadList(script, &bounded);
    derivedArrayBudget() = budget;
    EXPECT_EQ(code, ERR_NO_MEMORY);
    // Entries added before the budget ran out stay in the list, so a caller must look at the code
    // and not at whether the list is empty.
    EXPECT_GT(bounded.size(), 0);
    EXPECT_LT(bounded.size(), expected);
}

}  // namespace
