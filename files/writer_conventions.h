#pragma once
// What every writer shares: the output name, the number form of coordinates, the face
// count that headers announce, and the writer's open-write-check shape.
#include "geometry/zone_vocabulary.h"

#include <QFile>
#include <QString>
#include <QTextStream>

#include <new>

#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

class GridClass;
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
// The vertices of all zones, mesh zones first: the writers' global numbering.
long long modelVertexCount(const ModelClass& model);
// Each vertex's coordinates in that numbering, given to each(xyz).
template <typename Each>
void forEachModelVertex(const ModelClass& model, Each&& each);
// The quadrilateral faces of a grid, inner ones included: each once; and its hexahedral
// cells (none with a dimension below 2).
long long gridFaceCount(const GridClass& grid);
long long gridCellCount(const GridClass& grid);

// Opens the output (2 when it cannot be opened, creating nothing), lets body write into the
// file and give its result, and checks the writing: 1 when a write failed or body threw
// anything but an `errors` value.
template <typename Body>
int writeFile(const QString& path, QIODevice::OpenMode mode, Body&& body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | mode)) return ERR_OPEN_FILE;
    int result = ERR_NONE;
    try {
        result = body(file);
    } catch (errors e) {
        result = e;
    } catch (...) {
        result = ERR_UNKNOWN;
    }
    file.close();  // a failed write may show only here
    if (file.error() != QFileDevice::NoError) result = ERR_UNKNOWN;
    return result;
}

// The same in text mode, with body writing into a text stream.
template <typename Body>
int writeTextFile(const QString& path, Body&& body)
{
    return writeFile(path, QIODevice::Text, [&](QFile& file) {
        QTextStream out(&file);
        body(out);
        out.flush();
        return out.status() == QTextStream::Ok ? ERR_NONE : ERR_UNKNOWN;
    });
}

// The cells of an I x J x K grid as hexahedra, i slowest and k fastest, each given to
// each(corners) as its eight vertex indices within the zone in the order the hexahedral
// formats write: (i,j,k+1) (i+1,j,k+1) (i+1,j,k) (i,j,k) and the same at j + 1.
template <typename Each>
void forEachGridHexahedron(long long I, long long J, long long K, Each&& each)
{
    const auto index = [I, J](long long i, long long j, long long k) { return i + j * I + k * I * J; };
    long long corners[8];
    for (long long i = 0; i + 1 < I; ++i)
        for (long long j = 0; j + 1 < J; ++j)
            for (long long k = 0; k + 1 < K; ++k) {
                for (int side = 0; side < 2; ++side) {
                    long long* c = corners + 4 * side;
                    c[0] = index(i, j + side, k + 1);
                    c[1] = index(i + 1, j + side, k + 1);
                    c[2] = index(i + 1, j + side, k);
                    c[3] = index(i, j + side, k);
                }
                each(static_cast<const long long*>(corners));
            }
}

template <typename Each>
void forEachModelVertex(const ModelClass& model, Each&& each)
{
    for (const MeshClass* mesh : model.meshes)
        for (int v = 0; v < mesh->nVertices; ++v) each(static_cast<const double*>(mesh->xyz + 3LL * v));
    for (const GridClass* grid : model.grids)
        for (int v = 0; v < grid->nVertices; ++v) each(static_cast<const double*>(grid->xyz + 3LL * v));
}
