// The format table: every row's names reach its reader, its save filter reaches its
// writer, and what the writer writes comes back through the opening road.
#include "file_test_support.h"
#include "files/model_formats.h"
#include "files/open_and_prepare.h"
#include "geometry/config_data.h"

#include <set>
#include <string>

namespace {
using ModelFormats = FileTest;

// Adds up the cells of every mesh over every kind, so a hexahedron that comes back as several
// cells of another kind still counts. Grids are not looked at.
int cellsOf(const ModelClass& model)
{
    int n = 0;
    for (const MeshClass* mesh : model.meshes)
        for (int kind = 0; kind < KIND_COUNT; ++kind) n += mesh->cellCount[kind];
    return n;
}
}  // namespace

TEST_F(ModelFormats, EveryExtensionInAnyCaseFindsItsRowAndNoOther)
{
    // Holds the lower-cased extensions of all rows together, so the insert fails when two rows
    // share an extension, even if they spell it in different case.
    std::set<std::string> seen;
    for (const ModelFormat& format : modelFormats()) {
        for (const char* extension : format.extensions) {
            // The extension array may hold null slots, which must be skipped before a QString is
            // built and joined to a name.
            if (!extension) continue;
            SCOPED_TRACE(extension);
            EXPECT_TRUE(seen.insert(QString(extension).toLower().toStdString()).second) << "in two rows";
            for (const QString& name : {QString("a") + extension, QString("a") + QString(extension).toUpper()}) {
                // Compares addresses, so the lookup has to return the table's own row and not an
                // equal copy.
                EXPECT_EQ(formatOfFileName(name), &format);
                EXPECT_TRUE(ModelClass::isSupportedFileName(name));
            }
            // The extension has to end the name; finding it in the middle is not enough.
            EXPECT_FALSE(ModelClass::isSupportedFileName(QString("a") + extension + ".bak"));
        }
        EXPECT_EQ(&modelFormat(format.id), &format);
    }
}

TEST_F(ModelFormats, EverySaveFilterReachesItsOwnWriterInAnyCase)
{
    for (const ModelFormat& format : modelFormats()) {
        if (!format.saveFilter) {
            // Filter and writer go together: a row has both or neither. The round trip below
            // relies on this when it tests only the writer and then puts the filter into its trace
            // text.
            EXPECT_EQ(format.write, nullptr);
            continue;
        }
        SCOPED_TRACE(format.saveFilter);
        ASSERT_NE(format.write, nullptr);
        EXPECT_EQ(formatOfSaveFilter(format.saveFilter), &format);
        EXPECT_EQ(formatOfSaveFilter(QString(format.saveFilter).toLower()), &format);
        EXPECT_NE(format.saveSlots[0], nullptr);
    }
    EXPECT_EQ(formatOfSaveFilter("Pictures(*.png)"), nullptr);
}

// A hexahedron, which every writer keeps and every reader reads back as one or more cells.
TEST_F(ModelFormats, WhatEachWriterWritesReadsBackThroughTheOpeningRoad)
{
    const QString source = write("hex.mesh",
                                 "MeshVersionFormatted 1\nDimension 3\nVertices\n8\n"
                                 "0 0 0 0\n1 0 0 0\n1 1 0 0\n0 1 0 0\n0 0 1 0\n1 0 1 0\n1 1 1 0\n0 1 1 0\n"
                                 "Hexahedra\n1\n1 2 3 4 5 6 7 8 0\nEnd\n");
    ConfigData config;
    for (const ModelFormat& format : modelFormats()) {
        if (!format.write) continue;
        // Each writer runs with both values of the flag, whether or not its format has two forms.
        for (const bool binary : {true, false}) {
            SCOPED_TRACE(std::string(format.saveFilter) + (binary ? " binary" : " text"));
            ModelClass model;
            // The source is opened afresh for each pass, so nothing one writer does to its model
            // can reach the next.
            ASSERT_EQ(openAndPrepare(model, source, &config), 0);
            // The row's first extension picks the reader on the way back, so it must not be null
            // in a row with a writer. The letter b or t keeps the two passes in separate files.
            const QString written = path(QString("back") + (binary ? "b" : "t") + format.extensions[0]);
            ASSERT_EQ(format.write(model, written, config, binary), 0);
            ModelClass back;
            ASSERT_EQ(openAndPrepare(back, written, &config), 0);
            EXPECT_EQ(formatOfFileName(written), &format);
            EXPECT_GT(cellsOf(back), 0);
        }
    }
}
