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

template <typename Write>
void runReaderTarget(const uint8_t* data, size_t size, const char* extension, Write&& write)
{
    static const bool silenced = (qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}), true);
    (void)silenced;
    static QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("input") + QLatin1String(extension));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    auto model = std::make_unique<ModelClass>();
    if (openAndPrepare(*model, input) != 0) return;
    const QString output = dir.filePath(QStringLiteral("output") + QLatin1String(extension));
    if (write(*model, output) != 0) return;
    ModelClass again;
    openAndPrepare(again, output);
}
