/*
 * New meshes are derived here from an existing one: the flagged cells alone, the outer surface, or
 * a copy whose collapsed hexahedra have become tetrahedra. Extraction renumbers the vertices and
 * carries the functions over, while the other two keep all vertices in place, drop the functions
 * and end in prepareDerived. Each result is held by a unique_ptr until it is complete, so an
 * exception frees it, and the caller then receives a raw pointer to own.
 */
#include "geometry/mesh_class.h"

#include "geometry/array_buffer.h"
#include "geometry/mesh_class_faces.h"

#include <QDebug>
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace {
// Replaces a copied range array of n functions by one of n + 1: the copied ends, then
// the end of the added function.
void widenRange(float*& range, const float* source, int n, float added)
{
    // Allocated before the old range is released, so a throw leaves the caller's array untouched.
    float* wider = allocArray<float>(n + 1LL);
    if (source) std::copy(source, source + n, wider);
    wider[n] = added;
    releaseArray(range);
    range = wider;
}
}  // namespace

void MeshClass::prepareDerived()
{
    // The order matters: sizes are computed only when checkData reports zero, and cell functions
    // only when computeSize does too.
    if (!checkData() && computeSize() == 0) computeCellsFuncs();
}

MeshClass* MeshClass::extractCells(unsigned char** flags)
try {
    auto zone = std::make_unique<MeshClass>();
    copyPropertiesTo(zone.get());
    // Both the table and the row of a single kind may be null, which means no flagged cells there.
    const auto flagged = [flags](int t, int c) { return flags && flags[t] && flags[t][c]; };

    // Used vertices get new numbers in ascending order of their old ones.
    std::vector<int> newNumber(static_cast<size_t>(nVertices), -1);
    // These span all kinds together, because the added cell function is the index within the kind
    // and has one range for the whole zone.
    int lowestCell = -1;
    int highestCell = -1;
    for (int t = 0; t < KIND_COUNT; ++t) {
        const int nodes = nodesOfKind(t);
        for (int c = 0; c < cellCount[t]; ++c) {
            if (!flagged(t, c)) continue;
            ++zone->cellCount[t];
            const int* corners = cells[t] + static_cast<long long>(c) * nodes;
            // Zero only marks the vertex as used for now; the real number is assigned once all
            // cells have been seen.
            for (int i = 0; i < nodes; ++i) newNumber[corners[i]] = 0;
            if (lowestCell < 0 || c < lowestCell) lowestCell = c;
            highestCell = std::max(highestCell, c);
        }
    }
    std::vector<int> oldNumber;
    for (int v = 0; v < nVertices; ++v) {
        if (newNumber[v] < 0) continue;
        // The two tables are inverse to each other. If old vertices 2, 5 and 7 are used,
        // newNumber[5] is 1 and oldNumber[1] is 5.
        newNumber[v] = static_cast<int>(oldNumber.size());
        oldNumber.push_back(v);
    }
    const int used = static_cast<int>(oldNumber.size());

    zone->nVertices = used;
    zone->xyz = allocArray<double>(3LL * used);
    for (int v = 0; v < used; ++v) std::copy(xyz + 3LL * oldNumber[v], xyz + 3LL * oldNumber[v] + 3, zone->xyz + 3LL * v);

    // The old functions restricted to the used vertices, then the old vertex numbers.
    zone->nVertexFuncs = nVertexFuncs + 1;
    zone->vertexFuncs = allocArray<double*>(zone->nVertexFuncs);
    for (int f = 0; f < zone->nVertexFuncs; ++f) {
        double* values = zone->vertexFuncs[f] = allocArray<double>(used);
        // A missing source array yields zeros, so the zone still has one array for each function
        // it counts.
        const double* source = f < nVertexFuncs && vertexFuncs ? vertexFuncs[f] : nullptr;
        for (int v = 0; v < used; ++v)
            values[v] = f == nVertexFuncs ? static_cast<double>(oldNumber[v]) : source ? source[oldNumber[v]] : 0.0;
    }
    zone->vertexFuncFlags = allocArray<unsigned char>(zone->nVertexFuncs);
    if (vertexFuncFlags) std::copy(vertexFuncFlags, vertexFuncFlags + nVertexFuncs, zone->vertexFuncFlags);
    // The old numbers ascend, so the first and last are the ends of the added function's range.
    // The copied ranges are those of the whole mesh and may be wider than the values kept.
    widenRange(zone->vertexFuncMin, vertexFuncMin, nVertexFuncs, used ? static_cast<float>(oldNumber.front()) : 0.0f);
    widenRange(zone->vertexFuncMax, vertexFuncMax, nVertexFuncs, used ? static_cast<float>(oldNumber.back()) : 0.0f);
    if (vertexColors) {
        const int k = colorComponents;
        zone->colorComponents = k;
        zone->vertexColors = allocArray<float>(static_cast<long long>(k) * used);
        for (int v = 0; v < used; ++v)
            std::copy(vertexColors + static_cast<long long>(k) * oldNumber[v], vertexColors + static_cast<long long>(k) * (oldNumber[v] + 1),
                      zone->vertexColors + static_cast<long long>(k) * v);
    }

    // The flagged cells renumbered, their materials, their old cell functions and then
    // their old index within the kind.
    const int nFuncs = nCellFuncs + 1;
    zone->nCellFuncs = nFuncs;
    zone->cells = allocArray<int*>(KIND_COUNT);
    zone->cellFuncs = allocArray<double*>(KIND_COUNT);
    if (materials) zone->materials = allocArray<int*>(KIND_COUNT);
    for (int t = 0; t < KIND_COUNT; ++t) {
        const int count = zone->cellCount[t];
        // A kind without flagged cells gets no arrays, so its zero count has to be checked before
        // its rows are used.
        if (count == 0) continue;
        const int nodes = nodesOfKind(t);
        int* connectivity = zone->cells[t] = allocArray<int>(static_cast<long long>(count) * nodes);
        double* values = zone->cellFuncs[t] = allocArray<double>(static_cast<long long>(count) * nFuncs);
        int* material = materials ? (zone->materials[t] = allocArray<int>(count)) : nullptr;
        const double* oldValues = cellFuncs ? cellFuncs[t] : nullptr;
        for (int c = 0; c < cellCount[t]; ++c) {
            if (!flagged(t, c)) continue;
            const int* corners = cells[t] + static_cast<long long>(c) * nodes;
            // Every corner of a flagged cell was marked in the first pass, so no -1 can reach the
            // new connectivity.
            for (int i = 0; i < nodes; ++i) *connectivity++ = newNumber[corners[i]];
            if (material) *material++ = materials[t][c];
            // Cell functions are stored cell by cell, unlike vertex functions with one array each.
            // With two old functions, cell 5 is read from entries 10 and 11, and its new record
            // holds those two values followed by 5.
            for (int f = 0; f < nCellFuncs; ++f) values[f] = oldValues ? oldValues[static_cast<long long>(c) * nCellFuncs + f] : 0.0;
            values[nCellFuncs] = c;
            values += nFuncs;
        }
    }
    widenRange(zone->cellFuncMin, cellFuncMin, nCellFuncs, lowestCell < 0 ? 0.0f : static_cast<float>(lowestCell));
    widenRange(zone->cellFuncMax, cellFuncMax, nCellFuncs, highestCell < 0 ? 0.0f : static_cast<float>(highestCell));
    return zone.release();
} catch (const std::bad_alloc&) {
    throw ERR_NO_MEMORY;  // a working vector: the same failure as the zone's own buffers
}

// Vertex numbers stay the same, so connectivity can be copied without translation; vertices that
// no new cell uses remain as well.
std::unique_ptr<MeshClass> MeshClass::newZoneOnSameVertices() const
{
    auto zone = std::make_unique<MeshClass>();
    copyPropertiesTo(zone.get());
    // No functions are carried over: the counts must not promise arrays that are not there.
    zone->nVertexFuncs = 0;
    zone->nCellFuncs = 0;
    zone->nVertices = nVertices;
    zone->xyz = copyArray(xyz, 3LL * nVertices);
    return zone;
}

// Returns null when memory runs out. Polygons that were already in the mesh are kept and follow
// the faces taken from volume cells.
MeshClass* MeshClass::createSurface()
{
    using namespace mesh_faces;
    try {
        // Every face of every volume cell, compared by its vertices alone: a face that
        // occurs twice is inside, whatever the materials.
        const auto every = [](int, int) { return true; };
        VertexBuckets<FaceKey<3>> triangles;
        VertexBuckets<FaceKey<4>> quads;
        size_t keptTriangles = 0;
        size_t keptQuads = 0;
        // With keepShared false, both copies of a face between two cells disappear, which leaves
        // the outside.
        unsharedVolumeFaces(*this, every, false, triangles, quads, keptTriangles, keptQuads);

        auto zone = newZoneOnSameVertices();
        zone->cells = allocArray<int*>(KIND_COUNT);
        for (int n = KIND_TRIANGLE; n <= KIND_MAX_POLYGON; ++n) {
            // Volume cells have only triangular and quadrilateral faces, so larger polygons come
            // from the existing cells alone.
            const long long nFaces = n == 3 ? static_cast<long long>(keptTriangles) : n == 4 ? static_cast<long long>(keptQuads) : 0;
            const int count = checkedSize(nFaces + cellCount[n]);
            if (count == 0) continue;
            int* out = zone->cells[n] = allocArray<int>(checkedSize(static_cast<long long>(count) * n));
            zone->cellCount[n] = count;
            for (long long i = 0; i < nFaces; ++i, out += n) {
                if (n == 3)
                    faceCorners(*this, triangles.keys[i], out);
                else
                    faceCorners(*this, quads.keys[i], out);
            }
            // The loop has moved out past the faces. With 12 triangular faces and 5 existing
            // triangles, these start at int 36 of 51.
            if (cellCount[n]) std::copy(cells[n], cells[n] + static_cast<long long>(cellCount[n]) * n, out);
        }
        zone->prepareDerived();
        return zone.release();
    } catch (errors) {
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

// Corners are compared by vertex number, not by position, so only hexahedra that repeat a number
// are converted.
MeshClass* MeshClass::makeTopologyMergeVertices()
try {
    auto zone = newZoneOnSameVertices();
    const int nHexahedra = cellCount[KIND_HEXAHEDRON];
    qDebug() << "Hexahedra:" << nHexahedra;
    zone->cells = allocArray<int*>(KIND_COUNT);
    for (int t = 0; t < KIND_COUNT; ++t) {
        zone->cellCount[t] = cellCount[t];
        zone->cells[t] = copyArray(cells ? cells[t] : nullptr, static_cast<long long>(cellCount[t]) * nodesOfKind(t));
    }
    // Returning here also keeps the code below from reading cells when the mesh has no cell table.
    if (nHexahedra == 0) {
        zone->prepareDerived();
        return zone.release();
    }

    // The pattern that decides a hexahedron's fate: 0 (kept), 1 or 2; the second wins.
    const auto patternOf = [](const int* c) {
        // Corners 10, 11, 12, 12, 20, 20, 20, 20 have a triangle at the bottom and a point on top,
        // giving tetrahedron 10, 11, 12, 20.
        if (c[3] == c[2] && c[5] == c[4] && c[6] == c[4] && c[7] == c[4]) return 2;
        // The reverse case: 10, 10, 10, 10, 20, 21, 22, 22 gives tetrahedron 10, 20, 21, 22.
        if (c[1] == c[0] && c[2] == c[0] && c[3] == c[0] && c[7] == c[6]) return 1;
        return 0;
    };
    const int* source = cells[KIND_HEXAHEDRON];
    int converted = 0;
    // Counted beforehand so that the tetrahedra can be allocated once at their final size.
    for (int h = 0; h < nHexahedra; ++h) converted += patternOf(source + 8LL * h) != 0;

    // The new tetrahedra follow the existing ones; the kept hexahedra close up in the copy.
    const int existing = cellCount[KIND_TETRAHEDRON];
    std::unique_ptr<int[]> tetrahedra;
    if (converted > 0) {
        // Kept apart from the zone until every tetrahedron is written; the zone's own array is
        // still needed for the copy below.
        tetrahedra.reset(allocArray<int>(4LL * checkedSize(static_cast<long long>(existing) + converted)));
        std::copy(zone->cells[KIND_TETRAHEDRON], zone->cells[KIND_TETRAHEDRON] + 4LL * existing, tetrahedra.get());
    }
    int* tetrahedron = tetrahedra ? tetrahedra.get() + 4LL * existing : nullptr;
    int* hexahedron = zone->cells[KIND_HEXAHEDRON];
    for (int h = 0; h < nHexahedra; ++h) {
        const int* c = source + 8LL * h;
        const int pattern = patternOf(c);
        if (pattern == 0) {
            qDebug("%d %d %d %d %d %d %d %d", c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
            // Reading from the original mesh while writing to the copy means that closing up
            // cannot overwrite a hexahedron not yet visited.
            hexahedron = std::copy(c, c + 8, hexahedron);
            continue;
        }
        // Both candidates are built, and the pattern less one picks the row.
        const int made[2][4] = {{c[0], c[4], c[5], c[6]}, {c[0], c[1], c[2], c[4]}};
        tetrahedron = std::copy(made[pattern - 1], made[pattern - 1] + 4, tetrahedron);
    }
    qDebug() << "Converted hexahedra:" << converted << "of" << nHexahedra;

    if (converted > 0) {
        releaseArray(zone->cells[KIND_TETRAHEDRON]);
        zone->cells[KIND_TETRAHEDRON] = tetrahedra.release();
        zone->cellCount[KIND_TETRAHEDRON] = existing + converted;
        // The hexahedron array keeps its old length; only the count tells how many entries are
        // valid.
        zone->cellCount[KIND_HEXAHEDRON] = nHexahedra - converted;
        if (converted == nHexahedra) releaseArray(zone->cells[KIND_HEXAHEDRON]);
    }
    zone->prepareDerived();
    return zone.release();
} catch (const std::bad_alloc&) {
    throw ERR_NO_MEMORY;  // the zone object or a debug line: the same failure as its buffers
}
