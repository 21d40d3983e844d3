#pragma once
// What every writer shares: the output name, the number form of coordinates, the face
// count that headers announce, and the writer's open-write-check shape.
#include "geometry/zone_vocabulary.h"

#include <QFile>
#include <QString>
#include <QTextStream>

#include <new>

class ModelClass;

// The chosen path with the writer's extension (".off"): the folder is kept and the file's
// own name is cut at its last dot, so that no other file of the folder is replaced.
QString outputFileName(const QString& path, const char* extension);

// The value as a float, in scientific form with eight digits after the point.
QString realToString(float value);
// The same text written into `out`, which holds at least kRealTextSize bytes, for writers
// that avoid a string per value; returns its length.
constexpr int kRealTextSize = 32;
int formatReal(float value, char* out);

// The number of face lines ModelClass::writeFaces writes for the model.
long long faceLineCount(const ModelClass& model);

// Opens the output in text mode (2 when it cannot be opened, creating nothing), lets body
// write into the stream, and checks the writing: 1 when a write failed or body threw.
template <typename Body>
int writeTextFile(const QString& path, Body&& body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return ERR_OPEN_FILE;
    int result = ERR_NONE;
    try {
        QTextStream out(&file);
        body(out);
        out.flush();
        if (out.status() != QTextStream::Ok) result = ERR_UNKNOWN;
    } catch (errors e) {
        result = e;
    } catch (...) {
        result = ERR_UNKNOWN;
    }
    file.close();  // a failed write may show only here
    if (file.error() != QFileDevice::NoError) result = ERR_UNKNOWN;
    return result;
}
