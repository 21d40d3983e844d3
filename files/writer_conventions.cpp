#include "files/writer_conventions.h"

#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <algorithm>

QString outputFileName(const QString& path, const char* extension)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString stem = dot > slash ? path.left(dot) : path;
    return stem + QLatin1String(extension);
}

QString realToString(float value) { return QString::number(static_cast<double>(value), 'e', 8); }

long long faceLineCount(const ModelClass& model)
{
    long long total = 0;
    for (const MeshClass* mesh : model.meshes) {
        const auto count = [mesh](int kind) { return static_cast<long long>(std::max(mesh->cellCount[kind], 0)); };
        for (int t = 0; t <= KIND_MAX_POLYGON; ++t) total += count(t);
        total += 4 * count(KIND_TETRAHEDRON) + 5 * count(KIND_PYRAMID) + 5 * count(KIND_PRISM) +
                 6 * count(KIND_HEXAHEDRON);
    }
    for (const GridClass* grid : model.grids) total += gridFaceCount(*grid);
    return total;
}

long long modelVertexCount(const ModelClass& model)
{
    long long total = 0;
    for (const MeshClass* mesh : model.meshes) total += mesh->nVertices;
    for (const GridClass* grid : model.grids) total += grid->nVertices;
    return total;
}

long long gridFaceCount(const GridClass& grid)
{
    const long long i = std::max(grid.I, 0), j = std::max(grid.J, 0), k = std::max(grid.K, 0);
    const long long i1 = std::max(i - 1, 0LL), j1 = std::max(j - 1, 0LL), k1 = std::max(k - 1, 0LL);
    return i1 * j1 * k + i1 * j * k1 + i * j1 * k1;
}
