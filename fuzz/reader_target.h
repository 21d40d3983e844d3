#pragma once
// The body of every reader's fuzz target: the input becomes a file of the format's
// extension in a private temporary folder, goes the road the view runs on it (open,
// prepare, dropped on a non-zero result), is written with the format's own writer, and
// that file is read again. Only crashes, leaks, hangs and unbounded allocations count.
// For a format that reads a second file beside the first, the input is split at its first
// NUL byte: what follows it, when there is one, becomes that second file.
#include "fuzz/read_road.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <memory>

template <typename Write>
void runReaderTarget(const uint8_t* data, size_t size, const char* extension, Write&& write,
                     const char* secondFileName = nullptr)
{
    static const bool silenced = (qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}), true);
    (void)silenced;
    static QTemporaryDir dir;
    const auto put = [](const QString& name, const uint8_t* bytes, size_t n) {
        QFile file(name);
        return file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char*>(bytes), static_cast<qint64>(n)) == static_cast<qint64>(n);
    };
    const QString input = dir.filePath(QStringLiteral("input") + QLatin1String(extension));
    size_t firstSize = size;
    if (secondFileName) {
        const QString second = dir.filePath(QLatin1String(secondFileName));
        const auto* nul = size ? static_cast<const uint8_t*>(std::memchr(data, 0, size)) : nullptr;
        QFile::remove(second);
        if (nul) {
            firstSize = static_cast<size_t>(nul - data);
            if (!put(second, nul + 1, size - firstSize - 1)) return;
        }
    }
    if (!put(input, data, firstSize)) return;
    auto model = std::make_unique<ModelClass>();
    if (openAndPrepare(*model, input) != 0) return;
    const QString output = dir.filePath(QStringLiteral("output") + QLatin1String(extension));
    if (write(*model, output) != 0) return;
    ModelClass again;
    openAndPrepare(again, output);
}
