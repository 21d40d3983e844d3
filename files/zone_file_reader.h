#pragma once
// The shape of the text readers that fill one new mesh zone from one file: the file is
// opened unbuffered (the line reader does its own chunking), the parsing runs under
// runReader, and the zone reaches the model only when the whole reading succeeded.
#include "files/line_reader.h"
#include "files/reader_shape.h"
#include "geometry/mesh_class.h"

#include <QFile>
#include <QList>

#include <memory>

template <typename Read>
int readFileIntoNewZone(QList<MeshClass*>& meshes, const QString& fileName, Read&& read)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return ERR_OPEN_FILE;
    LineReader in(file);
    auto zone = std::make_unique<MeshClass>();
    int counter = 0;
    const int result = runReader(counter, [&] { read(in, counter, *zone); });
    // A failed zone goes with its arrays; it never had a list base, so no GL is involved.
    if (result == ERR_NONE) meshes.append(zone.release());
    return result;
}
