/*
 * Runs five save methods through the same two failures, a path whose folder is missing and a
 * device that is full, and checks that each gives its own result code. The StarCD writer, which
 * makes two files, is then tested with only its cell file failing.
 */
#include "file_test_support.h"

#include <QDir>

#include <functional>
#include <unistd.h>

namespace {

using WriterResults = FileTest;

const struct {
    const char* format;
    const char* extension;
    std::function<int(ModelClass&, const QString&)> save;
} kWriters[] = {
    {"PLY", ".ply", [](ModelClass& m, const QString& f) { return m.savePLY(f); }},
    {"OBJ", ".obj", [](ModelClass& m, const QString& f) { return m.saveOBJ(f); }},
    {"text STL", ".stl", [](ModelClass& m, const QString& f) { return m.saveTextSTL(f); }},
    {"binary STL", ".stl", [](ModelClass& m, const QString& f) { return m.saveBinarySTL(f); }},
    {"StarCD", ".vrt", [](ModelClass& m, const QString& f) { return m.saveStarCD(f); }},
};

void fillModel(ModelClass& model)
{
    MeshClass* mesh = makeMesh(2000);
    std::vector<int> triangles(3 * 1000);
    // Node numbers wrap at the vertex count to stay valid: triangle 666 joins 1998, 1999 and 0.
    for (size_t i = 0; i < triangles.size(); ++i) triangles[i] = static_cast<int>(i % 2000);
    setCells(mesh, 3, triangles);
    model.meshes.append(mesh);
}

TEST_F(WriterResults, OpenFailuresGiveTwoAndFailedWritesOne)
{
    for (const auto& w : kWriters) {
        SCOPED_TRACE(w.format);
        ModelClass model;
        fillModel(model);
        EXPECT_EQ(w.save(model, path("missing/out")), ERR_OPEN_FILE);
        EXPECT_FALSE(QDir(path("missing")).exists());

        // Both STL writers share an extension, so the format is part of the name; otherwise the
        // second symlink call would find its name taken.
        const QString full = path(QString("full_") + w.format + w.extension);
        ASSERT_EQ(symlink("/dev/full", full.toLocal8Bit().constData()), 0);
        EXPECT_EQ(w.save(model, full), ERR_UNKNOWN);
    }
}

TEST_F(WriterResults, StarCdLeavesTheVertexFileEmptyWhenTheCellFileFails)
{
    ModelClass model;
    fillModel(model);
    ASSERT_TRUE(QDir(dir.path()).mkdir("pair.cel"));  // a folder cannot be opened as the cell file
    EXPECT_EQ(model.saveStarCD(path("pair.vrt")), ERR_OPEN_FILE);
    EXPECT_TRUE(QFile::exists(path("pair.vrt")));
    // An empty file shows that no vertices are written before the cell file is known to be open.
    EXPECT_EQ(QFileInfo(path("pair.vrt")).size(), 0);

    ASSERT_EQ(symlink("/dev/full", path("fullcells.cel").toLocal8Bit().constData()), 0);
    EXPECT_EQ(model.saveStarCD(path("fullcells.vrt")), ERR_UNKNOWN);
}

}  // namespace
