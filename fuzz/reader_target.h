#pragma once
// The body of every reader's fuzz target: the input becomes a file of the format's
// extension in a private temporary folder, goes the road the view runs on it (open,
// prepare, dropped on a non-zero result), is written with the format's own writer, and
// that file is read again. Only crashes, leaks, hangs and unbounded allocations count.
// For a format that reads a second file beside the first, the input is split at its first
// NUL byte: what follows it, when there is one, becomes that second file.
#include "files/open_and_prepare.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <memory>

// The private folder of the target's files.
inline QTemporaryDir& targetFolder()
{
    static QTemporaryDir dir;
    return dir;
}

inline bool writeTargetFile(const QString& name, const uint8_t* data, size_t size)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return true;
}

// The reading takes the given configuration, or the defaults.
template <typename Write>
void runReaderTarget(const uint8_t* data, size_t size, const char* extension, Write&& write, ConfigData* config = nullptr)
{
    static const bool silenced = (qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}), true);
    (void)silenced;
    QTemporaryDir& dir = targetFolder();
    const QString input = dir.filePath(QStringLiteral("input") + QLatin1String(extension));
    if (!writeTargetFile(input, data, size)) return;
    auto model = std::make_unique<ModelClass>();
    if (openAndPrepare(*model, input, config) != 0) return;
    const QString output = dir.filePath(QStringLiteral("output") + QLatin1String(extension));
    if (write(*model, output) != 0) return;
    ModelClass again;
    openAndPrepare(again, output, config);
}

// Formats of two files: the input split at its first NUL byte, the part after it written
// beside the first as secondFileName; without a NUL there is no second file.
template <typename Write>
void runPairTarget(const uint8_t* data, size_t size, const char* extension, const char* secondFileName, Write&& write)
{
    const uint8_t* nul = size ? static_cast<const uint8_t*>(std::memchr(data, 0, size)) : nullptr;
    const QString second = targetFolder().filePath(QLatin1String(secondFileName));
    QFile::remove(second);
    const size_t first = nul ? static_cast<size_t>(nul - data) : size;
    if (nul && !writeTargetFile(second, nul + 1, size - first - 1)) return;
    runReaderTarget(data, first, extension, write);
}
