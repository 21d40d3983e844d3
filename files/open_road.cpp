// From a file name to the reader of its format (the table of model_formats.cpp), and the
// two line readers the text readers share.
#include "files/line_reader.h"
#include "files/model_formats.h"
#include "model/model_class.h"

#include <QFileInfo>

bool ModelClass::isSupportedFileName(const QString& fileName)
{
    return formatOfFileName(fileName) != nullptr;
}

int ModelClass::openModelFile(const QString& fileName, ConfigData* config)
{
    // Tested before anything changes, so an unsupported name leaves the loaded model and its
    // transform as they were.
    if (!isSupportedFileName(fileName)) return ERR_FILE_TYPE;
    resetTransform();
    return load(fileName, config);
}

int ModelClass::load(const QString& fileName, ConfigData* config)
{
    // A name kept from an earlier load means there may be old zones, and the readers append
    // theirs, so the model is cleared first.
    if (!this->fileName.isEmpty()) {
        this->fileName.clear();
        clearModel();
    }
    this->fileName = fileName;
    setName(QFileInfo(fileName).fileName());

    const ModelFormat* format = formatOfFileName(fileName);
    const int result = format ? format->read(*this, fileName, config) : ERR_NONE;

    // Runs after a failed read too. Node functions win when both lists are filled; with neither,
    // functionKind keeps its value.
    if (!nodeFunctionNames.isEmpty()) functionKind = 1;
    else if (!cellFunctionNames.isEmpty()) functionKind = 2;
    return result;
}

void ModelClass::readNonEmptyLine(LineReader& in, std::string_view& line, int& counter)
{
    // Blank lines are counted as well, so counter stays in step with the file. An empty line on
    // return means that the end was reached.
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
