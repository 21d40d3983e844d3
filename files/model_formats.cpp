/*
 * Keeps one constant table of model formats and answers questions about it. A file name is matched
 * against the extensions in table order, while a save filter is matched by word in wordRank order,
 * and the open dialog's text joins the patterns in table order with the entries in entryRank
 * order. Each row also carries function pointers that forward to the model's own load and save
 * methods, so a caller finds a row first and then calls its read or write. The lookups return
 * pointers or references into the table, which is never changed after it is built.
 */
#include "files/model_formats.h"

#include "geometry/config_data.h"
#include "model/model_class.h"

#include <algorithm>

namespace {
using M = ModelClass;
using Q = const QString&;

// Rows are filled by position, so a value must stay in the place of its field in ModelFormat. The
// lambdas capture nothing, which lets them convert to plain function pointers. Only STL looks at
// the binary flag. Amira has null save fields, so a caller must test write before using it, and
// its reader returns 0 for a scene script without touching the model.
const std::vector<ModelFormat> kFormats = {
    {FormatId::OFF, {".off", nullptr}, "*.off", "OFF(*.off)", 0,
     [](M& m, Q f, ConfigData*) { return m.loadOFF(f); }, "OFF", 0, "OFF(*.off)", {"saveAsOFF", nullptr},
     [](M& m, Q f, const ConfigData& c, bool) { return m.saveOFF(f, c.saveColorAsMat, c.saveMatInOFF); }},
    {FormatId::MESH, {".mesh", nullptr}, "*.mesh", "MESH(*.mesh)", 3,
     [](M& m, Q f, ConfigData*) { return m.loadMESH(f); }, "MESH", 1, "MESH(*.mesh)", {"saveAsMESH", nullptr},
     [](M& m, Q f, const ConfigData& c, bool) { return m.saveMESH(f, c.saveColorAsMat); }},
    {FormatId::Tecplot, {".dat", ".tec"}, "*.dat *.tec", "Tecplot file(*.dat *.tec)", 1,
     [](M& m, Q f, ConfigData*) { return m.loadTecplot(f); }, "DAT", 5, "DAT(*.dat)", {"saveAsDAT", nullptr},
     [](M& m, Q f, const ConfigData&, bool) { return m.saveDAT(f); }},
    {FormatId::VTK, {".vtk", nullptr}, "*.vtk", "VTK(*.vtk)", 2,
     [](M& m, Q f, ConfigData* c) { return m.loadVTK(f, c); }, "VTK", 2, "VTK(*.vtk)", {"saveAsVTK", nullptr},
     [](M& m, Q f, const ConfigData&, bool) { return m.saveVTK(f); }},
    {FormatId::PLY, {".ply", nullptr}, "*.ply", "PLY(*.ply)", 4,
     [](M& m, Q f, ConfigData*) { return m.loadPLY(f); }, "PLY", 4, "PLY(*.ply)", {"saveAsPLY", nullptr},
     [](M& m, Q f, const ConfigData&, bool) { return m.savePLY(f); }},
    {FormatId::OBJ, {".obj", nullptr}, "*.obj", "Wavefront OBJ(*.obj)", 5,
     [](M& m, Q f, ConfigData*) { return m.loadOBJ(f); }, "OBJ", 3, "OBJ(*.obj)", {"saveAsOBJ", nullptr},
     [](M& m, Q f, const ConfigData&, bool) { return m.saveOBJ(f); }},
    {FormatId::STL, {".stl", nullptr}, "*.stl", "STL(*.stl)", 6,
     [](M& m, Q f, ConfigData*) { return m.loadSTL(f); }, "STL", 7, "STL(*.stl)", {"saveAsBinarySTL", "saveAsTextSTL"},
     [](M& m, Q f, const ConfigData&, bool binary) { return binary ? m.saveBinarySTL(f) : m.saveTextSTL(f); }},
    {FormatId::StarCD, {".vrt", ".cel"}, "*.vrt *.cel", "StarCD(*.vrt *.cel)", 7,
     [](M& m, Q f, ConfigData*) { return m.loadStarCD(f); }, "StarCD", 6, "StarCD(*.vrt)", {"saveAsStarCD", nullptr},
     [](M& m, Q f, const ConfigData&, bool) { return m.saveStarCD(f); }},
    {FormatId::Amira, {".surf", ".hx"}, "*surf *hx", "Amira(*.surf *.hx)", 8,
     [](M& m, Q f, ConfigData*) { return isSceneScript(f) ? 0 : m.loadSurf(f); },
     nullptr, 8, nullptr, {nullptr, nullptr}, nullptr},
};

// The rows in the order of a rank.
template <typename Rank>
std::vector<const ModelFormat*> ranked(Rank rank)
{
    // The pointers stay valid because kFormats never grows. The sort is not stable, so the order
    // is fixed only while no two rows share a rank.
    std::vector<const ModelFormat*> rows;
    for (const ModelFormat& f : kFormats) rows.push_back(&f);
    std::sort(rows.begin(), rows.end(), [&](const ModelFormat* a, const ModelFormat* b) { return rank(*a) < rank(*b); });
    return rows;
}
}  // namespace

// Compares the end of the whole name, so "part.OFF" belongs to the OFF row. A null second slot is
// skipped.
bool ModelFormat::hasExtensionOf(const QString& fileName) const
{
    for (const char* extension : extensions)
        if (extension && fileName.endsWith(QLatin1String(extension), Qt::CaseInsensitive)) return true;
    return false;
}

const std::vector<ModelFormat>& modelFormats() { return kFormats; }

bool isSceneScript(const QString& fileName) { return fileName.endsWith(QLatin1String(".hx"), Qt::CaseInsensitive); }

// Each FormatId has a row, so the search finds one and its result is dereferenced directly. A new
// enumerator needs its row before it is passed here.
const ModelFormat& modelFormat(FormatId id)
{
    return *std::find_if(kFormats.begin(), kFormats.end(), [id](const ModelFormat& f) { return f.id == id; });
}

// No extension is the ending of another one, so at most one row matches and the table order does
// not affect the answer.
const ModelFormat* formatOfFileName(const QString& fileName)
{
    for (const ModelFormat& f : kFormats)
        if (f.hasExtensionOf(fileName)) return &f;
    return nullptr;
}

const ModelFormat* formatOfSaveFilter(const QString& filter)
{
    // Sorted once, on the first call, and kept for later ones.
    static const std::vector<const ModelFormat*> byWord = ranked([](const ModelFormat& f) { return f.wordRank; });
    // The word may stand anywhere in the filter, so a filter holding two words goes to the lower
    // wordRank: with both "OBJ" and "STL" in it, OBJ (3) wins over STL (7).
    for (const ModelFormat* f : byWord)
        if (f->saveWord && filter.contains(QLatin1String(f->saveWord), Qt::CaseInsensitive)) return f;
    return nullptr;
}

// Qt splits the text at ";;" into entries and takes the patterns from the parentheses. The entries
// run OFF, Tecplot, VTK, MESH and so on, although MESH is the second row of the table.
QString openDialogFilter()
{
    QStringList globs, entries;
    for (const ModelFormat& f : kFormats) globs << QLatin1String(f.globs);
    for (const ModelFormat* f : ranked([](const ModelFormat& f) { return f.entryRank; }))
        entries << QLatin1String(f->openFilter);
    return "All models(" + globs.join(' ') + ");;" + entries.join(";;") + ";;All(*)";
}
