// The Tecplot reader, and the writer on what it read. The input up to its first NUL byte
// is the main file; what follows it, when there is a NUL, is the main file's companion
// solution file.
#include "fuzz/read_road.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>

namespace {
bool put(const QString& fileName, const uint8_t* data, size_t size)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool silenced = (qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}), true);
    (void)silenced;
    static QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("input.dat"));
    const QString companion = dir.filePath(QStringLiteral("input_data.dat"));
    const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t mainSize = nul ? static_cast<size_t>(nul - data) : size;
    if (!put(input, data, mainSize)) return 0;
    if (nul ? !put(companion, nul + 1, size - mainSize - 1) : (QFile::remove(companion), false)) return 0;

    {
        ModelClass model;
        if (openAndPrepare(model, input) != 0) return 0;
        const QString output = dir.filePath(QStringLiteral("output.dat"));
        if (model.saveDAT(output) != 0) return 0;
        ModelClass again;
        openAndPrepare(again, output);
    }
    return 0;
}
