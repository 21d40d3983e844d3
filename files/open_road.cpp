// From a file name to the reader of its format, and the two line readers the text
// readers share.
#include "files/line_reader.h"
#include "model/model_class.h"

#include <QFileInfo>

namespace {
const char* const kSupportedExtensions[] = {".surf", ".hx",  ".off", ".mesh", ".dat", ".tec",
                                            ".vtk",  ".ply", ".obj", ".stl",  ".vrt", ".cel"};

bool endsWith(const QString& name, const char* extension)
{
    return name.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}
}  // namespace

bool ModelClass::isSupportedFileName(const QString& fileName)
{
    for (const char* extension : kSupportedExtensions)
        if (endsWith(fileName, extension)) return true;
    return false;
}

int ModelClass::openModelFile(const QString& fileName, ConfigData* config)
{
    if (!isSupportedFileName(fileName)) return ERR_FILE_TYPE;
    resetTransform();
    return load(fileName, config);
}

int ModelClass::load(const QString& fileName, ConfigData* config)
{
    if (!this->fileName.isEmpty()) {
        this->fileName.clear();
        clearModel();
    }
    this->fileName = fileName;
    setName(QFileInfo(fileName).fileName());

    int result = ERR_NONE;
    if (endsWith(fileName, ".off")) result = loadOFF(fileName);
    else if (endsWith(fileName, ".mesh")) result = loadMESH(fileName);
    else if (endsWith(fileName, ".dat") || endsWith(fileName, ".tec")) result = loadTecplot(fileName);
    else if (endsWith(fileName, ".vtk")) result = loadVTK(fileName, config);
    else if (endsWith(fileName, ".ply")) result = loadPLY(fileName);
    else if (endsWith(fileName, ".obj")) result = loadOBJ(fileName);
    else if (endsWith(fileName, ".stl")) result = loadSTL(fileName);
    else if (endsWith(fileName, ".vrt") || endsWith(fileName, ".cel")) result = loadStarCD(fileName);
    else if (endsWith(fileName, ".surf")) result = loadSurf(fileName);
    // An Amira script (".hx") has no reader here: the shell opens the files it lists.

    if (!nodeFunctionNames.isEmpty()) functionKind = 1;
    else if (!cellFunctionNames.isEmpty()) functionKind = 2;
    return result;
}

void ModelClass::readNonEmptyLine(LineReader& in, std::string_view& line, int& counter)
{
    do {
        line = in.readLine();
        ++counter;
    } while (line.empty() && !in.atEnd());
}

std::string_view ModelClass::readDataLine(LineReader& in, int& counter)
{
    std::string_view line;
    readNonEmptyLine(in, line, counter);
    while (!line.empty() && line.front() == '#') readNonEmptyLine(in, line, counter);
    return line;
}
