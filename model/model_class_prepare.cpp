/*
 * Prepares the zones for display and merges their data into model-wide values: size, bounding box,
 * centre and function ranges. The view update then colours each shown zone against those common
 * ranges and rebuilds its display lists, so preparation has to come first. Plane cuts, isolines,
 * border edges and material lists are passed on to the zones in the same way. Meshes come before
 * grids wherever zones are numbered.
 */
#include "model/model_class.h"

#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "geometry/guarded_call.h"
#include "geometry/mesh_class.h"
#include "geometry/palette.h"
#include "model/clip_plane_class.h"
#include "model/zone_kind_table.h"

#include <QDebug>

#include <algorithm>
#include <vector>

namespace {
// Every zone of the model, mesh zones first: the order of list numbers, ranges and names.
std::vector<BasicClass*> zonesOf(const QList<MeshClass*>& meshes, const QList<GridClass*>& grids)
{
    std::vector<BasicClass*> zones(meshes.begin(), meshes.end());
    zones.insert(zones.end(), grids.begin(), grids.end());
    return zones;
}

// Turns a zone's status code into an exception, so the remaining steps of prepareData are skipped
// after the first failure.
void raiseOnFailure(int code)
{
    if (code != 0) throw static_cast<errors>(code);
}

// Range of function f over the zones that carry it; 0 to 0 when none does.
void gatherRange(const std::vector<BasicClass*>& zones, int f, bool cellFunction, float* min, float* max)
{
    // A flag is needed because the starting 0 is not a real value: zones ranging from 5 to 9 would
    // otherwise report a minimum of 0.
    bool found = false;
    *min = *max = 0.0f;
    for (const BasicClass* z : zones) {
        const int count = cellFunction ? z->nCellFuncs : z->nVertexFuncs;
        const float* zoneMin = cellFunction ? z->cellFuncMin : z->vertexFuncMin;
        const float* zoneMax = cellFunction ? z->cellFuncMax : z->vertexFuncMax;
        // Zones may carry fewer functions than the model names, so f is checked against each
        // zone's own count before its arrays are read.
        if (z->nVertices <= 0 || f >= count || !zoneMin || !zoneMax) continue;
        if (!found || zoneMin[f] < *min) *min = zoneMin[f];
        if (!found || zoneMax[f] > *max) *max = zoneMax[f];
        found = true;
    }
}

// The pointers are taken by reference because the old arrays are released and replaced here. With
// no names the old arrays stay as they are.
void gatherRanges(const std::vector<BasicClass*>& zones, int names, bool cellFunction, float*& min, float*& max)
{
    if (names <= 0) return;
    releaseArray(min);
    releaseArray(max);
    min = allocArray<float>(names);
    max = allocArray<float>(names);
    for (int f = 0; f < names; ++f) gatherRange(zones, f, cellFunction, &min[f], &max[f]);
}
}  // namespace

// Each zone owns a block of five consecutive list numbers: with listBase 100, zone 2 starts at
// 110.
unsigned int ModelClass::zoneListBase(int k) const
{
    // A model without list numbers gives its zones none, so they never touch another's.
    return listBase == 0 ? 0 : listBase + 5u * static_cast<unsigned int>(k);
}

// A model with a single zone shows it whatever visibleZones contains.
bool ModelClass::isZoneShown(const BasicClass* zone) const
{
    return meshes.size() + grids.size() == 1 || visibleZones.contains(zone->zoneNumber);
}

// Zones are prepared first because the box, size and ranges below are merged from their results.
int ModelClass::prepareData()
{
    size = 0.0f;
    return guardedCall("prepareData", [&] {
        int k = 0;
        for (MeshClass* z : meshes) {
            z->listBase = zoneListBase(k++);
            raiseOnFailure(z->prepareData());
            z->constructViewSurface(QList<int>());
            if (z->size > size) size = z->size;
        }
        for (GridClass* z : grids) {
            // k runs on from the meshes, so the list blocks of grids follow theirs without
            // overlap.
            z->listBase = zoneListBase(k++);
            raiseOnFailure(z->prepareData());
            if (z->size > size) size = z->size;
        }

        const std::vector<BasicClass*> zones = zonesOf(meshes, grids);
        // The first zone with vertices overwrites the box left from an earlier call, so the box
        // can shrink as well as grow. If all zones are empty, the old box remains.
        bool boxStarted = false;
        for (const BasicClass* z : zones) {
            if (z->nVertices <= 0) continue;  // an empty zone has a zero box, not a real one
            for (int a = 0; a < 3; ++a) {
                if (!boxStarted || z->bboxMin[a] < bboxMin[a]) bboxMin[a] = z->bboxMin[a];
                if (!boxStarted || z->bboxMax[a] > bboxMax[a]) bboxMax[a] = z->bboxMax[a];
            }
            boxStarted = true;
        }
        for (int a = 0; a < 3; ++a) center[a] = (bboxMin[a] + bboxMax[a]) / 2.0f;

        gatherRanges(zones, nodeFunctionNames.size(), false, nodeFuncMin, nodeFuncMax);
        gatherRanges(zones, cellFunctionNames.size(), true, cellFuncMin, cellFuncMax);

        maxI = maxJ = maxK = 0;
        for (const GridClass* z : grids) {
            maxI = std::max(maxI, z->I);
            maxJ = std::max(maxJ, z->J);
            maxK = std::max(maxK, z->K);
        }
        // Moves the clip plane to the new centre, so a position set earlier does not survive a new
        // preparation.
        for (int a = 0; a < 3; ++a) clipPlane->point[a] = center[a];
        return 0;
    });
}

// Returns a default Colouring when the current function cannot be used for this zone. The limits
// come from the model, not the zone, so equal values get equal colours across zones.
ModelClass::Colouring ModelClass::colouringOf(const BasicClass* zone) const
{
    Colouring c;
    const bool cells = functionKind == 2;
    if (functionKind != 1 && !cells) return c;
    const int names = cells ? cellFunctionNames.size() : nodeFunctionNames.size();
    const int carried = cells ? zone->nCellFuncs : zone->nVertexFuncs;
    const float* min = cells ? cellFuncMin : nodeFuncMin;
    const float* max = cells ? cellFuncMax : nodeFuncMax;
    if (currentFunction < 0 || currentFunction >= names || currentFunction >= carried || !min || !max) return c;
    c.func = currentFunction;
    c.min = min[currentFunction];
    c.max = max[currentFunction];
    c.kind = functionKind;
    return c;
}

// Hidden zones are skipped and keep their old arrays and lists, so this has to run again once they
// become visible. needUpdate controls the rebuilding of mesh arrays only; it is not cleared here.
void ModelClass::updateView()
{
    const bool byFunction = viewSettings.viewFaces == 5;
    for (MeshClass* z : meshes) {
        if (!isZoneShown(z)) continue;
        if (needUpdate) {
            const Colouring c = byFunction ? colouringOf(z) : Colouring();
            z->refreshViewArrays(c.func, c.min, c.max, shadeType, c.kind);
        }
        // The settings are copied and the arrays refreshed before buildShownArrays and the lists,
        // which come last because they are made for the zone's current state.
        z->viewSettings = viewSettings;
        z->buildShownArrays();
        if (drawAllPoints)
            rebuildLists(z, z->xyz, z->nVertices);
        else
            rebuildLists(z, z->pointsXYZ, z->nPoints);
    }
    // An index of -1 means no slice in that direction; one index of 0 or more is enough to use the
    // sliced texture coordinates.
    const bool sliced = sliceI >= 0 || sliceJ >= 0 || sliceK >= 0;
    for (GridClass* z : grids) {
        if (!isZoneShown(z)) continue;
        z->viewSettings = viewSettings;
        z->allViewArraysChanged();  // a grid's arrays change in place: its buffers are refilled
        if (byFunction) {
            const Colouring c = colouringOf(z);
            if (c.kind == 0)
                releaseArray(z->texCoords);  // nothing to colour by: stale coordinates would lie
            else if (sliced)
                z->setFuncTexCoordsIJK(c.func, c.min, c.max, sliceI, sliceJ, sliceK, c.kind);
            else
                z->setFuncTexCoords(c.func, c.min, c.max, c.kind);
        }
        if (drawAllPoints)
            rebuildLists(z, z->xyz, z->nVertices);
        else
            rebuildLists(z, z->pointsXYZ, z->nPoints);
    }
}

// points and pointCount must belong together: xyz with nVertices, or pointsXYZ with nPoints.
void ModelClass::rebuildLists(BasicClass* zone, const double* points, int pointCount)
{
    zone->buildLists(currentFunction, points, pointCount, funcIsolines);
}

// Leaves a sorted list without repeats: zones holding 3, 1 and 1, 2 give 1, 2, 3.
void ModelClass::updateMaterialsList()
{
    // One sort drops the repeats across zones; a search per material would be quadratic.
    QList<QList<int>> perZone;
    qsizetype total = 0;
    for (const MeshClass* z : meshes) {
        // An empty visibleZones counts as no restriction here, so every mesh contributes.
        if (!visibleZones.isEmpty() && !isZoneShown(z)) continue;
        perZone.append(z->getMaterials());
        total += perZone.last().size();
    }
    QList<int> found;
    found.reserve(total);
    for (const QList<int>& zoneMaterials : perZone) found.append(zoneMaterials);
    std::sort(found.begin(), found.end());
    // std::unique removes only adjacent repeats, so it relies on the sort before it.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    materials = std::move(found);
}

// The plane is set on each mesh before its view is constructed, and the lists follow because the
// view points may have changed. Hidden meshes are included; grids are left alone.
void ModelClass::setPlaneIntersection(double point[3], double normal[3], bool any, bool negativeSide)
{
    for (MeshClass* z : meshes) {
        z->setPlaneIntersect(point, normal, any, negativeSide);
        const Colouring c = colouringOf(z);
        z->constructView(QList<int>(), c.func, c.min, c.max, shadeType, c.kind);
        rebuildLists(z, z->pointsXYZ, z->nPoints);
    }
}

// The filter has to go before constructView, or the view would still be built with it.
// smoothNormals takes the place that shadeType has in setPlaneIntersection.
void ModelClass::clearPlaneIntersection(bool smoothNormals)
{
    for (MeshClass* z : meshes) {
        z->releaseFilter();
        const Colouring c = colouringOf(z);
        z->constructView(QList<int>(), c.func, c.min, c.max, smoothNormals, c.kind);
        rebuildLists(z, z->pointsXYZ, z->nPoints);
    }
}

// palette must not be null: it is read even when the model has no zones.
void ModelClass::generateLines(const Palette* palette)
{
    const float alpha = static_cast<float>(palette->alpha);
    const float value = static_cast<float>(palette->isolineV);
    for (BasicClass* z : zonesOf(meshes, grids)) z->generateLines(palette->functionSize, palette->paletteSize, alpha, value);
}

void ModelClass::generateIsoLines(double value)
{
    for (BasicClass* z : zonesOf(meshes, grids)) z->generateLines(value);
}

// Meshes that already have a material table keep it. A failed allocation is logged and the loop
// goes on with the next mesh.
void ModelClass::createZeroMaterials()
{
    for (MeshClass* z : meshes) {
        if (z->materials) continue;
        try {
            z->materials = zeroKindTable<int>(z->cellCount, 0);
        } catch (errors) {
            qDebug() << "Error in function: createZeroMaterials";
        }
    }
    materials = {0};
}

// Works as a switch for each mesh separately: existing edges are removed, missing ones are built.
// Calling it twice therefore hides them again.
void ModelClass::findBorderEdges()
{
    for (MeshClass* z : meshes) {
        if (z->borderEdges) {
            releaseArray(z->borderEdges);
            z->nBorderEdges = 0;
        } else {
            // The call requires a place for a vertex count, which is not used afterwards.
            int scratchVertices = 0;
            z->constructBorderEdges(&scratchVertices, false);
        }
    }
}

// Unlike findBorderEdges this does not toggle; each call asks every mesh to construct the edges
// for the given material.
void ModelClass::findBorderMaterialEdges(int material)
{
    for (MeshClass* z : meshes) z->constructBorderEdgesOfMaterial(material);
}
