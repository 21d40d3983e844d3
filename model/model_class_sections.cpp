// Cube sections and range extraction of the grid zones, and the finishing of every derived
// section or isosurface model.
#include "model/model_class.h"

#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "geometry/transform_matrix.h"
#include "model/clip_plane_class.h"
#include "model/section_pieces.h"

#include <QDebug>
#include <algorithm>
#include <memory>

namespace {
// Hexahedron corners as (di, dj, dk), in the order the section writes them.
constexpr int kHexCorners[8][3] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0},
                                   {0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}};

QString fixed2(double v) { return QString::number(v, 'f', 2); }

// The cells of one zone whose code reaches the threshold, as hexahedra sharing their points;
// null when it takes none. Throws when memory runs out.
MeshClass* cubeSectionOfZone(const GridClass& z, const int* codes, int threshold, int nNodeF, int nCellF)
{
    // I, J and K count vertices along each axis, so the cells number one fewer: the loops below
    // stop at I - 2, J - 2 and K - 2.
    const int I = z.I, J = z.J, K = z.K;
    PointRecords points(3 + nNodeF);
    GrowBuffer<int> corners;
    GrowBuffer<double> values;
    // Maps a grid vertex to its point in the section, -1 until a taken cell first uses it.
    // Neighbouring cells thereby share points, and vertices of cells left out never reach the
    // mesh.
    std::vector<int> remap(static_cast<std::size_t>(z.nVertices), -1);
    const std::vector<const double*> vertexCols = vertexColumns(z, nNodeF);
    const std::vector<const double*> cellCols = cellColumns(z, nCellF);
    std::vector<double> record(points.width);
    std::vector<double> cellValues(nCellF);
    for (int i = 0; i < I - 1; ++i)
        for (int j = 0; j < J - 1; ++j)
            for (int k = 0; k < K - 1; ++k) {
                // Cells are numbered with i fastest, then j, then k, over I - 1 by J - 1 cells a
                // layer. With I = J = 3, cell (1, 0, 1) is (1 * 2 + 0) * 2 + 1 = 5. The product is
                // widened first so that a large zone cannot overflow int.
                const long long cell = (static_cast<long long>(k) * (J - 1) + j) * (I - 1) + i;
                if (codes[cell] < threshold) continue;
                columnValues(cellCols, cell, cellValues.data());
                // One set of values per hexahedron, appended in the same pass as its eight
                // corners, so that the two buffers stay in step by cell.
                values.append(cellValues.data(), nCellF);
                for (const auto& d : kHexCorners) {
                    const int v = ((k + d[2]) * J + j + d[1]) * I + i + d[0];
                    if (remap[v] < 0) {
                        vertexRecord(z, vertexCols, v, record.data());
                        remap[v] = points.add(record.data());
                    }
                    corners.push(remap[v]);
                }
            }
    qDebug().nospace() << "curr_point = " << points.count();
    // Each taken cell adds or reuses points, so no points means that no cell reached the
    // threshold.
    if (points.count() == 0) return nullptr;
    auto mesh = std::make_unique<MeshClass>();
    setMeshPoints(*mesh, points, z);
    ModelClass::copyBlockProperties(mesh.get(), &z);
    qDebug().nospace() << "curr_quad = " << corners.size();
    initMeshTables(*mesh, nCellF);
    setMeshCells(*mesh, KIND_HEXAHEDRON, corners, values);
    // Until here the unique_ptr frees the mesh if a later table allocation throws; from here the
    // caller owns it.
    return mesh.release();
}
}  // namespace

// Gives a derived zone the identity, view settings and bounds of its source zone. The bounds are
// those of the whole source, not of the part taken. The range arrays are sized by the target's own
// nVertexFuncs, which therefore has to be final before the call.
void ModelClass::copyBlockProperties(BasicClass* zone, const BasicClass* source)
{
    zone->name = source->name;
    zone->zoneNumber = source->zoneNumber;
    zone->colorComponents = source->colorComponents;
    zone->viewSettings = source->viewSettings;
    for (int a = 0; a < 3; ++a) {
        zone->bboxMin[a] = source->bboxMin[a];
        zone->bboxMax[a] = source->bboxMax[a];
        zone->halfExtents[a] = source->halfExtents[a];
        zone->centroid[a] = source->centroid[a];
    }
    zone->radius = source->radius;
    zone->size = source->size;
    releaseArray(zone->vertexFuncMin);
    releaseArray(zone->vertexFuncMax);
    zone->vertexFuncMin = allocArray<float>(zone->nVertexFuncs);
    zone->vertexFuncMax = allocArray<float>(zone->nVertexFuncs);
    // The source may hold fewer ranges than the new zone has functions: the rest stay 0.
    const int known = source->vertexFuncMin && source->vertexFuncMax ? std::min(zone->nVertexFuncs, source->nVertexFuncs) : 0;
    for (int f = 0; f < known; ++f) {
        zone->vertexFuncMin[f] = source->vertexFuncMin[f];
        zone->vertexFuncMax[f] = source->vertexFuncMax[f];
    }
}

// Dresses a derived model: this model supplies size and centre and becomes the parent, while
// properties supplies name, functions, transform and view settings. Kind becomes the viewFaces of
// each derived zone. The zones must be in place already, as the loops and prepareData work on
// them.
int ModelClass::copyModelProperties(ModelClass* derived, ModelClass* properties, int listBase, int kind)
{
    derived->name = properties->name;
    derived->currentFunction = properties->currentFunction;
    // The derived model borrows the transform of properties instead of copying it, so both move
    // together. The flag marks it as borrowed, which keeps a repeated call from deleting an object
    // that belongs to another model.
    if (!derived->sharedTransform) delete derived->transform;
    derived->transform = properties->transform;
    derived->sharedTransform = 1;
    derived->viewSettings = properties->viewSettings;
    for (MeshClass* z : derived->meshes) z->viewSettings.viewFaces = kind;
    for (GridClass* z : derived->grids) z->viewSettings.viewFaces = kind;
    // Kind 6 is the one case in which the derived model carries no function names.
    if (kind != 6) {
        derived->nodeFunctionNames = properties->nodeFunctionNames;
        derived->cellFunctionNames = properties->cellFunctionNames;
    } else {
        derived->nodeFunctionNames.clear();
        derived->cellFunctionNames.clear();
    }
    derived->maxI = properties->maxI;
    derived->maxJ = properties->maxJ;
    derived->maxK = properties->maxK;
    derived->setListBase(static_cast<unsigned int>(listBase));
    derived->prepareData();
    // Size and centre are written after prepareData so that this model's values stand whatever it
    // computed. maxSize is taken before setParentModel adds derived to the children, so a new
    // section does not count towards its own size.
    derived->size = maxSize();
    for (int a = 0; a < 3; ++a) derived->center[a] = center[a];
    derived->functionKind = properties->functionKind;
    derived->setParentModel(this);
    // No zones panel fills the list for a model built while the scene is current.
    derived->visibleZones.clear();
    // Zones are listed by zoneNumber, which copyBlockProperties took over from the source zone,
    // not by their position in the list.
    for (const MeshClass* z : derived->meshes) derived->visibleZones.append(z->zoneNumber);
    for (const GridClass* z : derived->grids) derived->visibleZones.append(z->zoneNumber);
    derived->clipPlane->computePolygon(derived->bboxMin, derived->bboxMax);
    derived->clipPlane->setMatrix(derived->transform);
    derived->needUpdate = 1;
    derived->sliceI = derived->sliceJ = derived->sliceK = -1;
    derived->updateView();  // compiles lists only with a list base; reports nothing
    return 0;
}

// Last step of the section builders; it takes over derived. Success without any zone deletes it
// and returns -1 with a null *out. A result of 1, memory having run out, is passed on together
// with the zones built until then.
int ModelClass::finishSection(ModelClass* derived, ModelClass** out, ModelClass* properties, int listBase, int kind,
                              int result, const QString& fileName, const QString& namePrefix)
{
    if (result == 0 && derived->meshes.isEmpty()) {
        delete derived;
        *out = nullptr;
        return -1;
    }
    derived->fileName = fileName;
    copyModelProperties(derived, properties, listBase, kind);
    // Has to follow copyModelProperties, which sets the name without the prefix.
    derived->name = namePrefix + properties->name;
    *out = derived;
    return result;
}

// Builds a model of whole cells, chosen by a plane or by a range of the current function. By
// range, a[0] and a[1] are the lower and upper bound and normal serves only the title. Returns 0,
// 1 when memory ran out, or -1 when the plane is unusable or nothing was taken.
int ModelClass::setCubesIntersection(bool byRange, const double a[3], const double normal[3], ModelClass** out,
                                     ModelClass* properties, int listBase, bool includeCut, bool positiveSide)
{
    qDebug() << "--setCubesIntersection";
    *out = nullptr;
    // By range, a holds bounds rather than a point, so the plane test would be meaningless there.
    if (!byRange && !usablePlane(a, normal)) return -1;
    const int nNodeF = static_cast<int>(nodeFunctionNames.size());
    const int nCellF = static_cast<int>(cellFunctionNames.size());
    // Cut cells have code 0: a threshold of 0 takes them along, 1 leaves them out.
    const int threshold = includeCut ? 0 : 1;
    auto* derived = new ModelClass;
    int result = 0;
    for (GridClass* z : grids) {
        int* rawCodes = nullptr;
        const bool taken = byRange ? z->classifyCellsByRange(currentFunction, static_cast<float>(a[0]),
                                                             static_cast<float>(a[1]), &rawCodes, functionKind)
                                   : z->classifyCellsByPlane(a, normal, &rawCodes, positiveSide);
        // Takes the code array over before the zone can be skipped, so that it is freed on each
        // path out of the iteration.
        std::unique_ptr<int[]> codes(rawCodes);
        if (!taken) continue;
        try {
            if (MeshClass* mesh = cubeSectionOfZone(*z, codes.get(), threshold, nNodeF, nCellF))
                derived->meshes.append(mesh);
        } catch (...) {  // memory ran out: keep the zones already built
            result = 1;
            break;
        }
    }
    // A range of 1 to 2 from setFuncIntersection reads p:(1.00,2.00,0.00) n:(1.00,2.00,0.00),
    // since it passes one array for both arguments.
    const QString name = "Intersect p:(" + fixed2(a[0]) + "," + fixed2(a[1]) + "," + fixed2(a[2]) + ") n:(" +
                         fixed2(normal[0]) + "," + fixed2(normal[1]) + "," + fixed2(normal[2]) + ") " +
                         properties->fileName;
    return finishSection(derived, out, properties, listBase, properties->viewSettings.viewFaces, result, name,
                         "Intersect ");
}

// Mesh zones are restricted in place and *out becomes this model; grid zones yield a new derived
// model. The grids come last and, when present, decide both *out and the result.
int ModelClass::setFuncIntersection(float max, float min, int func, ModelClass** out, ModelClass* properties,
                                    int listBase, Palette* palette)
{
    *out = nullptr;
    // Both indices are checked against the list that functionKind selects: func restricts the mesh
    // zones, while currentFunction colours them and classifies the grid cells. The range arrays
    // below are read only after this check.
    const int functions = static_cast<int>(functionKind == 2 ? cellFunctionNames.size() : nodeFunctionNames.size());
    if (func < 0 || func >= functions || currentFunction < 0 || currentFunction >= functions) return -1;
    // The colour range of the shown function, by its kind; none gives 0..0 and kind 0.
    const float* lows = functionKind == 2 ? cellFuncMin : nodeFuncMin;
    const float* highs = functionKind == 2 ? cellFuncMax : nodeFuncMax;
    const bool ranged = lows && highs;
    const float low = ranged ? lows[currentFunction] : 0.0f;
    const float high = ranged ? highs[currentFunction] : 0.0f;
    const int kind = ranged ? functionKind : 0;
    for (MeshClass* z : meshes) {
        z->set_func_intersect(max, min, func, functionKind);
        z->constructView(QList<int>(), currentFunction, low, high, shadeType, kind);
    }
    if (!meshes.isEmpty()) {
        // Lines are generated before buildLists, which is handed funcIsolines; without a palette
        // they are left as they are.
        if (viewSettings.viewColorLines && palette) generateLines(palette);
        for (MeshClass* z : meshes) z->buildLists(currentFunction, z->pointsXYZ, z->nPoints, funcIsolines);
        *out = this;
    }
    if (grids.isEmpty()) return 0;
    // The third element is only filler for the title.
    const double range[3] = {min, max, 0.0};
    return setCubesIntersection(true, range, range, out, properties, listBase, false, false);
}
