#pragma once
// The body of every reader's fuzz target: the input becomes a file of the format's
// extension in a private temporary folder, goes the road the view runs on it (open,
// prepare, dropped on a non-zero result), is written with the format's own writer, and
// that file is read again. Only crashes, leaks, hangs and unbounded allocations count.
#include "fuzz/read_road.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

// A pair format (companion, its extension) takes the input up to its first NUL byte as the
// model file and the rest as the companion; without a NUL there is no companion.
template <typename Write>
void runReaderTarget(const uint8_t* data, size_t size, const char* extension, Write&& write,
                     const char* companion = nullptr, ConfigData* config = nullptr)
{
    static const bool silenced = (qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}), true);
    (void)silenced;
    static QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("input") + QLatin1String(extension));
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = companion ? bytes.indexOf('\0') : -1;
    const auto writeFile = [](const QString& name, const QByteArray& content) {
        QFile file(name);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    if (!writeFile(input, split < 0 ? bytes : bytes.left(split))) return;
    if (companion) {
        const QString second = dir.filePath(QStringLiteral("input") + QLatin1String(companion));
        QFile::remove(second);
        if (split >= 0 && !writeFile(second, bytes.mid(split + 1))) return;
        QFile::remove(dir.filePath(QStringLiteral("output") + QLatin1String(companion)));
    }
    auto model = std::make_unique<ModelClass>();
    if (openAndPrepare(*model, input, config) != 0) return;
    const QString output = dir.filePath(QStringLiteral("output") + QLatin1String(extension));
    if (write(*model, output) != 0) return;
    ModelClass again;
    openAndPrepare(again, output, config);
}
