#pragma once
// Every model file format in one table: its file names, its reader and writer and its
// entries in the open and save dialogs. A new format is one row in model_formats.cpp plus
// its reader and writer.
#include <QString>

#include <vector>

struct ConfigData;
class ModelClass;

enum class FormatId { OFF, MESH, Tecplot, VTK, PLY, OBJ, STL, StarCD, Amira };

struct ModelFormat {
    FormatId id;
    const char* extensions[2];  // with the dot, matched without regard to case; or null
    const char* globs;          // its patterns inside the open dialog's "All models" entry
    const char* openFilter;     // its own entry of the open dialog
    int entryRank;              // where that entry stands among the formats' entries
    int (*read)(ModelClass& model, const QString& fileName, ConfigData* config);
    const char* saveWord;       // the word of a save filter that picks the writer; null: none
    int wordRank;               // the order in which the words are tried
    const char* saveFilter;     // the filter of its Save As entries
    const char* saveSlots[2];   // the main window's Save As slots: binary, then text
    int (*write)(ModelClass& model, const QString& fileName, const ConfigData& config, bool binary);

    bool hasExtensionOf(const QString& fileName) const;
};

// In the order of the "All models" patterns.
const std::vector<ModelFormat>& modelFormats();
const ModelFormat& modelFormat(FormatId id);
// The format of a file name's extension, or null.
const ModelFormat* formatOfFileName(const QString& fileName);
// The format whose word a save filter holds first in word order, or null.
const ModelFormat* formatOfSaveFilter(const QString& filter);
// An Amira script (".hx"): no reader opens it; the shell opens the files it lists.
bool isSceneScript(const QString& fileName);
// "All models(...);;" then every format's entry, then "All(*)".
QString openDialogFilter();
