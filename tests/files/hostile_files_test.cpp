// Small files that ask for huge arrays their bytes do not hold: each gives its code at once
// and leaves nothing behind. The files are those of the fuzz corpora.
#include "file_test_support.h"
#include "files/memory_budget.h"
#include "files/script_entries.h"
#include "geometry/config_data.h"

#include <fstream>
#include <string>

namespace {

class HostileFiles : public FileTest {
protected:
    void TearDown() override
    {
        derivedArrayBudget() = budget_;
        FileTest::TearDown();
    }

    static QByteArray corpusFile(const char* name)
    {
        QFile file(QStringLiteral(TALVEX_FUZZ_CORPUS_DIR "/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    }

    // A file of a pair format as its fuzz target takes it: the first file before the first
    // NUL, the second after it (none without a NUL).
    int openPair(ModelClass& model, const char* name, const QString& first, const QString& second)
    {
        const QByteArray bytes = corpusFile(name);
        const qsizetype nul = bytes.indexOf('\0');
        write(first, nul < 0 ? bytes : bytes.left(nul));
        if (nul >= 0) write(second, bytes.mid(nul + 1));
        ConfigData config;
        return model.openModelFile(path(first), &config);
    }
    int openTecplotPair(ModelClass& model, const char* name) { return openPair(model, name, "pair.dat", "pair_data.dat"); }

    // A VTK file of the corpus, whose first byte is the fuzz target's switch.
    int openVtk(ModelClass& model, const char* name)
    {
        ConfigData config;
        return model.openModelFile(write("grid.vtk", corpusFile(name).mid(1)), &config);
    }

private:
    long long budget_ = derivedArrayBudget();
};

TEST_F(HostileFiles, TheBudgetIsHalfOfThePhysicalMemory)
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long kilobytes = 0;
    while (meminfo >> key >> kilobytes && key != "MemTotal:") meminfo.ignore(1 << 10, '\n');
    ASSERT_EQ(key, "MemTotal:");
    EXPECT_NEAR(static_cast<double>(derivedArrayBudget()), kilobytes * 1024.0 / 2, kilobytes * 1024.0 / 100);
}

TEST_F(HostileFiles, GeneratedGridsBeyondTheBudgetGiveFourAtOnce)
{
    for (const char* name : {"vtk/structured_points_400_cubed.vtk", "vtk/structured_points_900_cubed.vtk"}) {
        SCOPED_TRACE(name);
        derivedArrayBudget() = 256 << 20;
        ModelClass model;
        EXPECT_EQ(openVtk(model, name), ERR_NO_MEMORY);
        EXPECT_TRUE(model.grids.isEmpty());
        EXPECT_TRUE(model.meshes.isEmpty());
    }
    // Exactly at the budget: the coordinates and view points of a 4 x 4 x 4 grid open.
    for (const long long spare : {0, -1}) {
        derivedArrayBudget() = 64 * (3 * sizeof(double) + kViewPointBytes) + spare;
        ModelClass model;
        ConfigData config;
        const QByteArray text = "# vtk DataFile Version 2.0\nt\nASCII\nDATASET STRUCTURED_POINTS\nDIMENSIONS 4 4 4";
        EXPECT_EQ(model.openModelFile(write("edge.vtk", text), &config), spare == 0 ? 0 : ERR_NO_MEMORY);
    }
}

TEST_F(HostileFiles, ZeroedCompanionFunctionsBeyondTheBudgetGiveFourAtOnce)
{
    // 12000 names, none of them given values: each zeroes the 1000 vertices of the grid.
    const long long zeroedBytes = 12000LL * 1000 * sizeof(double);
    derivedArrayBudget() = zeroedBytes - 1;
    ModelClass refused;
    EXPECT_EQ(openTecplotPair(refused, "tecplot/companion_many_names.dat"), ERR_NO_MEMORY);
    for (const GridClass* grid : refused.grids) EXPECT_EQ(grid->nVertexFuncs, 0);

    derivedArrayBudget() = zeroedBytes;
    ModelClass opened;
    ASSERT_EQ(openTecplotPair(opened, "tecplot/companion_many_names.dat"), 0);
    EXPECT_EQ(opened.nodeFunctionNames.size(), 12000);
    ASSERT_EQ(opened.grids.size(), 1);
    EXPECT_EQ(opened.grids[0]->nVertexFuncs, 12000);
    EXPECT_EQ(opened.grids[0]->vertexFuncs[11999][999], 0);
}

// The files that showed the faults of the readers' bounds and tokens, as the corpora hold them.
TEST_F(HostileFiles, TheFilesOfTheReaderFaultsGiveTheirCodes)
{
    ModelClass tecplotPoint, tecplotElement, polydata, starcd;
    EXPECT_EQ(openTecplotPair(tecplotPoint, "tecplot/point_single_digits_no_final_line_end.dat"), 0);
    EXPECT_EQ(openTecplotPair(tecplotElement, "tecplot/element_single_digits_no_final_line_end.dat"), 0);
    EXPECT_EQ(openVtk(polydata, "vtk/polydata_single_digits_no_final_line_end.vtk"), 0);
    EXPECT_EQ(openPair(starcd, "starcd/writer_tetrahedron_pyramid_prism_hexahedron.starcd", "cells.vrt", "cells.cel"),
              ERR_UNEXPECTED_END);
    EXPECT_TRUE(starcd.meshes.isEmpty());
}

TEST_F(HostileFiles, AScriptLineOfAMegabyteGivesItsEntries)
{
    const QByteArray script = corpusFile("hx/long_line_of_loads.hx");
    ModelClass scratch;
    ScriptEntries entries;
    ASSERT_EQ(scratch.readHxLoadList(write("long.hx", script), &entries), 0);
    EXPECT_EQ(entries.size(), (1 << 20) / 20 + 1);
}

}  // namespace
