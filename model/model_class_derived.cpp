#include "model/model_class.h"

#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "geometry/transform_matrix.h"
#include "model/clip_plane_class.h"

#include <QDebug>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace {
// A copy of a range array of n entries; null (which nothing reads through) when the
// source has none or the copy cannot be had.
float* copyRange(const float* range, int n)
{
    if (!range || n <= 0) return nullptr;
    try {
        return copyArray(range, n);
    } catch (errors) {
        return nullptr;
    }
}

// A range array after its first `dropped` of `oldCount` names were removed and names were
// appended up to `count`: kept names keep their values, new ones read 0 until the model
// is prepared again.
void refitRange(float*& range, int oldCount, int dropped, int count)
{
    if (!range) return;
    float* fitted = nullptr;
    if (count > 0) {
        try {
            fitted = allocArray<float>(count);
        } catch (errors) {
            releaseArray(range);
            return;
        }
        for (int i = 0; i < count && i + dropped < oldCount; ++i) fitted[i] = range[i + dropped];
    }
    releaseArray(range);
    range = fitted;
}

void refitRanges(float*& min, float*& max, int oldCount, int dropped, int count)
{
    refitRange(min, oldCount, dropped, count);
    refitRange(max, oldCount, dropped, count);
}

// Appends the zone a builder makes; a builder gives null or throws when memory runs out.
template <typename Zone, typename Build>
bool appendBuilt(QList<Zone*>& list, Build&& build)
{
    try {
        std::unique_ptr<Zone> zone(build());
        if (!zone) return false;
        list.append(zone.get());
        zone.release();
        return true;
    } catch (errors) {
    } catch (const std::bad_alloc&) {
    }
    return false;
}

// A derived model given up before its lists were compiled: neither it nor its zones own
// any, so no GL call is made. Its destructor takes it out of its parent's children.
void discardDerived(ModelClass* model)
{
    for (MeshClass* z : model->meshes) z->listBase = 0;
    for (GridClass* z : model->grids) z->listBase = 0;
    model->listBase = 0;
    delete model;
}

bool hasCells(const MeshClass* zone)
{
    return std::any_of(zone->cellCount, zone->cellCount + KIND_COUNT, [](int n) { return n > 0; });
}
}  // namespace

void ModelClass::copySettingsTo(ModelClass* target) const
{
    ModelClass& t = *target;
    t.name = getName();
    t.fileName = fileName;
    t.visible = visible;
    t.size = maxSize();
    t.multiSelect = multiSelect;
    t.glWidget = glWidget;
    t.viewSettings = viewSettings;

    t.orthographic = orthographic;
    t.invertChannels = invertChannels;
    t.cameraZ = cameraZ;
    t.fovy = fovy;
    t.aspect = aspect;
    t.zNear = zNear;
    t.zFar = zFar;
    t.focalLength = focalLength;
    t.eyeSeparation = eyeSeparation;
    t.orthoHalfWidth = orthoHalfWidth;
    t.orthoExtent = orthoExtent;
    t.nearFactor = nearFactor;
    t.focalFactor = focalFactor;
    t.farFactor = farFactor;
    t.leftEye = leftEye;
    t.rightEye = rightEye;

    t.nodeFunctionNames = nodeFunctionNames;
    t.cellFunctionNames = cellFunctionNames;
    t.functionKind = functionKind;
    t.currentFunction = currentFunction;
    const auto copyRanges = [](const float* min, const float* max, int n, float*& outMin, float*& outMax) {
        releaseArray(outMin);
        releaseArray(outMax);
        outMin = copyRange(min, n);
        outMax = copyRange(max, n);
        if (!outMin || !outMax) {  // one without the other would be read as a range
            releaseArray(outMin);
            releaseArray(outMax);
        }
    };
    copyRanges(nodeFuncMin, nodeFuncMax, nodeFunctionNames.size(), t.nodeFuncMin, t.nodeFuncMax);
    copyRanges(cellFuncMin, cellFuncMax, cellFunctionNames.size(), t.cellFuncMin, t.cellFuncMax);

    std::copy(center, center + 3, t.center);
    std::copy(bboxMin, bboxMin + 3, t.bboxMin);
    std::copy(bboxMax, bboxMax + 3, t.bboxMax);
    t.maxI = maxI;
    t.maxJ = maxJ;
    t.maxK = maxK;
    std::copy(selectionColor, selectionColor + 4, t.selectionColor);
    std::copy(axisColor, axisColor + 4, t.axisColor);
    std::copy(clipPlaneColor, clipPlaneColor + 4, t.clipPlaneColor);
    std::copy(viewport, viewport + 4, t.viewport);
    std::copy(projection, projection + 16, t.projection);
    std::copy(modelview, modelview + 16, t.modelview);
    t.orthoDepth = orthoDepth;
    t.isIsosurface = isIsosurface;

    // The target is fresh: no children, and a plane and transform of its own to replace.
    // Clone first, so a failed allocation leaves the target's own objects in place.
    ClipPlaneClass* plane = clipPlane->clone();
    delete t.clipPlane;
    t.clipPlane = plane;
    TransformMatrix* placement = transform->clone();
    if (!t.sharedTransform) delete t.transform;
    t.transform = placement;
    t.sharedTransform = 0;

    t.needUpdate = needUpdate;
    t.sliceI = sliceI;
    t.sliceJ = sliceJ;
    t.sliceK = sliceK;
    t.drawAllPoints = drawAllPoints;
    t.shadeType = shadeType;
    t.funcIsolines = funcIsolines;
}

ModelClass* ModelClass::startDerivedModel(unsigned int firstList) const
{
    auto* derived = new ModelClass;
    copySettingsTo(derived);
    derived->listBase = firstList;
    return derived;
}

void ModelClass::finishDerivedModel(ModelClass* derived) const
{
    int k = 0;
    for (MeshClass* z : derived->meshes) z->listBase = derived->zoneListBase(k++);
    for (GridClass* z : derived->grids) z->listBase = derived->zoneListBase(k++);
    derived->materials = materials;
    derived->visibleZones = visibleZones;
    derived->visibleMaterials = visibleMaterials;
    if (parentModel) derived->setParentModel(parentModel);
}

ModelClass* ModelClass::cloneModel(unsigned int firstList) const
{
    ModelClass* derived = startDerivedModel(firstList);
    for (MeshClass* z : meshes) appendBuilt(derived->meshes, [z] { return z->clone(); });
    for (GridClass* z : grids) appendBuilt(derived->grids, [z] { return z->clone(); });
    finishDerivedModel(derived);
    return derived;
}

ModelClass* ModelClass::convertGridToMesh(unsigned int firstList) const
{
    ModelClass* derived = startDerivedModel(firstList);
    for (GridClass* z : grids) appendBuilt(derived->meshes, [this, z] { return gridToMesh(z); });
    finishDerivedModel(derived);
    return derived;
}

ModelClass* ModelClass::derivePreparedModel(unsigned int firstList, MeshClass* (MeshClass::*build)()) const
{
    ModelClass* derived = startDerivedModel(firstList);
    // A zone that cannot be built (out of memory included) is left out; the others make the
    // model, and only a model with every zone left out is given up.
    bool anyFailed = false;
    for (MeshClass* z : meshes)
        anyFailed = !appendBuilt(derived->meshes, [z, build] {
            MeshClass* made = (z->*build)();
            if (made) made->prepareData();
            return made;
        }) || anyFailed;
    for (GridClass* z : grids) anyFailed = !appendBuilt(derived->grids, [z] { return z->clone(); }) || anyFailed;
    if (anyFailed && derived->meshes.isEmpty() && derived->grids.isEmpty()) {
        discardDerived(derived);
        return nullptr;
    }
    finishDerivedModel(derived);
    // The new mesh zones carry no functions; only grid zones keep those the names describe.
    if (derived->grids.isEmpty()) {
        derived->nodeFunctionNames.clear();
        derived->cellFunctionNames.clear();
        releaseArray(derived->nodeFuncMin);
        releaseArray(derived->nodeFuncMax);
        releaseArray(derived->cellFuncMin);
        releaseArray(derived->cellFuncMax);
        derived->functionKind = 0;
        derived->currentFunction = 0;
    }
    if (derived->prepareData() == ERR_NO_MEMORY) {
        discardDerived(derived);
        return nullptr;
    }
    derived->updateView();
    return derived;
}

ModelClass* ModelClass::createSurface(unsigned int firstList) const
{
    qDebug() << "ModelClass::createSurface";
    return derivePreparedModel(firstList, &MeshClass::createSurface);
}

ModelClass* ModelClass::makeTopologyMergeVertices(unsigned int firstList) const
{
    qDebug() << "ModelClass::makeTopologyMergeVertices";
    return derivePreparedModel(firstList, &MeshClass::makeTopologyMergeVertices);
}

ModelClass* ModelClass::extractModel(unsigned int firstList, bool filtered)
{
    ModelClass* derived = startDerivedModel(firstList);
    // The inherited names are cut to the functions every new zone carries, so that the
    // added names fall on the added functions.
    int vertexNames = static_cast<int>(nodeFunctionNames.size());
    int cellNames = static_cast<int>(cellFunctionNames.size());
    for (MeshClass* z : meshes) {
        unsigned char** flags = filtered ? z->filterFlags : z->selectFlags;
        if (!flags) continue;
        MeshClass* part = nullptr;
        appendBuilt(derived->meshes, [z, flags, &part] {
            MeshClass* made = z->extractCells(flags);
            if (!hasCells(made)) {
                delete made;  // no vertices: it would only widen the box to the origin
                return static_cast<MeshClass*>(nullptr);
            }
            return part = made;
        });
        if (!part) continue;
        vertexNames = std::min(vertexNames, part->nVertexFuncs - 1);
        cellNames = std::min(cellNames, part->nCellFuncs - 1);
    }

    const int oldVertexNames = static_cast<int>(derived->nodeFunctionNames.size());
    const int oldCellNames = static_cast<int>(derived->cellFunctionNames.size());
    derived->nodeFunctionNames = derived->nodeFunctionNames.mid(0, vertexNames);
    derived->cellFunctionNames = derived->cellFunctionNames.mid(0, cellNames);
    derived->nodeFunctionNames.append("OldVrtIndx");
    derived->cellFunctionNames.append("OldCllIndx");
    refitRanges(derived->nodeFuncMin, derived->nodeFuncMax, oldVertexNames, 0, vertexNames + 1);
    refitRanges(derived->cellFuncMin, derived->cellFuncMax, oldCellNames, 0, cellNames + 1);
    derived->functionKind = functionKind;

    finishDerivedModel(derived);
    derived->sharedTransform = 0;
    derived->setParentModel(this);
    return derived;
}

namespace {
// The arrays one zone takes on when its triangle corners become vertices of their own;
// built for every zone before any zone changes.
struct CornerArrays {
    std::unique_ptr<double[]> xyz;
    std::unique_ptr<double*[]> vertexFuncs;  // owns its entries until handed over
    std::unique_ptr<unsigned char[]> vertexFuncFlags;
    std::unique_ptr<float[]> vertexColors;
    std::unique_ptr<int[]> triangles;
    std::unique_ptr<double[]> cellValues;  // the cell functions after the sixth, or null
    int nFuncs = 0;

    CornerArrays() = default;
    CornerArrays(CornerArrays&&) = default;
    ~CornerArrays()
    {
        if (vertexFuncs)
            for (int f = 0; f < nFuncs; ++f) delete[] vertexFuncs[f];
    }
};

template <typename T>
std::unique_ptr<T[]> owned(long long n)
{
    return std::unique_ptr<T[]>(allocArray<T>(n));
}

// False for corners outside the vertex array.
bool buildCornerArrays(const MeshClass& z, CornerArrays& out)
{
    const int nTriangles = z.cellCount[KIND_TRIANGLE];
    const long long n = 3LL * nTriangles;
    const int oldFuncs = z.nVertexFuncs;
    const int cellFuncs = z.nCellFuncs;
    const int rest = cellFuncs - 6;
    const int* corners = z.cells ? z.cells[KIND_TRIANGLE] : nullptr;
    const double* values = z.cellFuncs[KIND_TRIANGLE];
    for (long long c = 0; c < n; ++c)
        if (corners[c] < 0 || corners[c] >= z.nVertices) return false;

    out.xyz = owned<double>(3 * n);
    out.nFuncs = oldFuncs + 2;
    out.vertexFuncs = owned<double*>(out.nFuncs);
    for (int f = 0; f < out.nFuncs; ++f) out.vertexFuncs[f] = allocArray<double>(n);
    out.vertexFuncFlags = owned<unsigned char>(out.nFuncs);
    if (z.vertexFuncFlags) std::copy(z.vertexFuncFlags, z.vertexFuncFlags + oldFuncs, out.vertexFuncFlags.get());
    const int components = z.colorComponents;
    if (z.vertexColors) out.vertexColors = owned<float>(components * n);
    out.triangles = owned<int>(n);
    if (rest > 0) out.cellValues = owned<double>(rest * static_cast<long long>(nTriangles));

    for (long long c = 0; c < n; ++c) {
        const int old = corners[c];
        const long long triangle = c / 3;
        const int corner = static_cast<int>(c % 3);
        std::copy(z.xyz + 3LL * old, z.xyz + 3LL * old + 3, out.xyz.get() + 3 * c);
        for (int f = 0; f < oldFuncs; ++f) {
            const double* source = z.vertexFuncs ? z.vertexFuncs[f] : nullptr;
            out.vertexFuncs[f][c] = source ? source[old] : 0.0;
        }
        const double* quantities = values + triangle * cellFuncs + 2 * corner;
        out.vertexFuncs[oldFuncs][c] = quantities[0];
        out.vertexFuncs[oldFuncs + 1][c] = quantities[1];
        if (z.vertexColors)
            std::copy(z.vertexColors + static_cast<long long>(components) * old,
                      z.vertexColors + static_cast<long long>(components) * (old + 1), out.vertexColors.get() + components * c);
        out.triangles[c] = static_cast<int>(c);
    }
    for (long long t = 0; t < nTriangles && rest > 0; ++t)
        std::copy(values + t * cellFuncs + 6, values + (t + 1) * cellFuncs, out.cellValues.get() + t * rest);
    return true;
}

void takeCornerArrays(MeshClass& z, CornerArrays& in)
{
    const int n = 3 * z.cellCount[KIND_TRIANGLE];
    releaseArray(z.xyz);
    z.xyz = in.xyz.release();
    z.nVertices = n;

    for (int f = 0; f < z.nVertexFuncs && z.vertexFuncs; ++f) delete[] z.vertexFuncs[f];
    releaseArray(z.vertexFuncs);
    z.vertexFuncs = in.vertexFuncs.release();
    z.nVertexFuncs = in.nFuncs;
    releaseArray(z.vertexFuncFlags);
    z.vertexFuncFlags = in.vertexFuncFlags.release();
    releaseArray(z.vertexColors);
    z.vertexColors = in.vertexColors.release();

    // A zone without a connectivity table has no triangle: it keeps no table.
    if (z.cells) {
        releaseArray(z.cells[KIND_TRIANGLE]);
        z.cells[KIND_TRIANGLE] = in.triangles.release();
    }
    for (int t = 0; t < KIND_COUNT; ++t) releaseArray(z.cellFuncs[t]);
    z.nCellFuncs -= 6;
    if (z.nCellFuncs > 0)
        z.cellFuncs[KIND_TRIANGLE] = in.cellValues.release();
    else
        releaseArray(z.cellFuncs);

    // What still counts in old vertex numbers, or describes the old functions, goes; the
    // preparation that follows builds it anew.
    releaseArray(z.vertexMarks);
    releaseArray(z.borderEdges);
    z.nBorderEdges = 0;
    releaseArray(z.vertexFuncMin);
    releaseArray(z.vertexFuncMax);
    releaseArray(z.cellFuncMin);
    releaseArray(z.cellFuncMax);
}
}  // namespace

bool ModelClass::convert6CellFuncsTo2VertFuncs()
{
    if (!grids.isEmpty() || cellFunctionNames.size() < 6) return false;
    for (const MeshClass* z : meshes) {
        for (int t = 0; t < KIND_COUNT; ++t)
            if (t != KIND_TRIANGLE && z->cellCount[t] != 0) return false;
        if (z->nCellFuncs < 6 || !z->cellFuncs) return false;
        if (z->cellCount[KIND_TRIANGLE] > 0 && (!z->cells || !z->cells[KIND_TRIANGLE] || !z->cellFuncs[KIND_TRIANGLE]))
            return false;
    }
    std::vector<CornerArrays> built;
    try {
        built.reserve(meshes.size());
        for (const MeshClass* z : meshes) {
            built.emplace_back();
            if (!buildCornerArrays(*z, built.back())) return false;
        }
    } catch (errors) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int i = 0; i < meshes.size(); ++i) takeCornerArrays(*meshes[i], built[i]);

    const int oldVertexNames = static_cast<int>(nodeFunctionNames.size());
    const int oldCellNames = static_cast<int>(cellFunctionNames.size());
    nodeFunctionNames << "CellFunc0" << "CellFunc1";
    cellFunctionNames.remove(0, 6);
    refitRanges(nodeFuncMin, nodeFuncMax, oldVertexNames, 0, oldVertexNames + 2);
    refitRanges(cellFuncMin, cellFuncMax, oldCellNames, 6, oldCellNames - 6);
    functionKind = 1;
    currentFunction = 0;
    return true;
}
