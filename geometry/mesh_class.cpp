/*
 * Manages the data of an unstructured zone: resetting, releasing, checking and copying it, and
 * deriving function ranges and the material list. Cell data sits in tables with one array per
 * kind, sized by cellCount, and an optional table may be null as a whole. prepareData checks
 * first, because other methods here read the per-kind arrays without testing them again. free ends
 * in init, so a released zone is empty and ready to be filled.
 */
#include "geometry/mesh_class.h"

#include "geometry/array_buffer.h"
#include "geometry/guarded_call.h"
#include "geometry/parallel_parts.h"

#include <QSet>
#include <atomic>
#include <climits>
#include <memory>

namespace {
template <typename T>
void releaseKindTable(T**& table)
{
    if (!table) return;
    // The inner arrays go first, since their pointers live in the table.
    for (int t = 0; t < KIND_COUNT; ++t) releaseArray(table[t]);
    releaseArray(table);
}

// A copy of a per-kind table holding perCell(t) entries per cell of kind t.
template <typename T, typename PerCell>
T** copyKindTable(T* const* src, const int* counts, PerCell perCell)
{
    // An optional table that is absent stays absent in the copy.
    if (!src) return nullptr;
    T** dst = allocArray<T*>(KIND_COUNT);
    try {
        for (int t = 0; t < KIND_COUNT; ++t)
            dst[t] = copyArray(src[t], static_cast<long long>(counts[t]) * perCell(t));
    } catch (...) {
        // The release walks all kinds, so when a copy throws partway the entries not yet reached
        // must still be null from allocArray.
        releaseKindTable(dst);
        throw;
    }
    return dst;
}
}  // namespace

MeshClass::MeshClass() { MeshClass::init(); }

MeshClass::~MeshClass() { MeshClass::free(); }

void MeshClass::init()
{
    BasicClass::init();
    for (int t = 0; t < KIND_COUNT; ++t) {
        cellCount[t] = 0;
        kindVisible[t] = 1;
    }
    cells = nullptr;
    cellFuncs = nullptr;
    materials = nullptr;
    filterFlags = nullptr;
    selectFlags = nullptr;
    vertexMarks = nullptr;
    triangleCells = nullptr;
    // Line and view points given with the zone count as built; face arrays are built on the first call.
    viewInputs = 1;
    linesBuiltAt = pointsBuiltAt = 1;
    trianglesBuiltAt = coloursBuiltAt = texCoordsBuiltAt = 0;
    materialInputs = 1;
    coloursMaterialsAt = 0;
    trianglesSmooth = false;
    coloursAlpha = 0.0f;
    texCoordsFunc = texCoordsKind = 0;
    texCoordsMin = texCoordsRange = 0.0f;
    for (int n = 0; n < kSurfaceGroups; ++n) {
        surfaceCount[n] = 0;
        selSurfaceCount[n] = 0;
        surface[n] = nullptr;
        selSurface[n] = nullptr;
    }
}

void MeshClass::free()
{
    BasicClass::free();
    releaseKindTable(cells);
    releaseKindTable(materials);
    releaseKindTable(cellFuncs);
    releaseKindTable(filterFlags);
    releaseKindTable(selectFlags);
    releaseArray(vertexMarks);
    for (int n = 0; n < kSurfaceGroups; ++n) {
        releaseArray(surface[n]);
        releaseArray(selSurface[n]);
    }
    releaseArray(triangleCells);
    init();
}

void MeshClass::releaseVertexViews()
{
    for (ViewBuffer b : {BUFFER_POINTS, BUFFER_EDGES, BUFFER_FACES, BUFFER_FACE_COLOURS, BUFFER_FACE_TEXCOORDS})
        viewArraysChanged(b);
    releaseSurface();
    releaseSelectedSurface();
    releaseArray(pointsXYZ);
    releaseArray(pointsIndex);
    nPoints = 0;
    releaseArray(viewTriangles);
    releaseArray(viewNormals);
    releaseArray(vertexRGBA);
    releaseArray(texCoords);
    // Goes to zero together with triangleCells, whose length clone works out from this count.
    nViewVertices = 0;
    releaseArray(triangleCells);
}

int MeshClass::checkedSize(long long n)
{
    if (n < 0 || n > INT_MAX) throw ERR_NO_MEMORY;
    return static_cast<int>(n);
}

bool MeshClass::passesFilter(int kind, int cell) const
{
    // A missing table, or a missing array for this kind, lets the cell through, so callers need no
    // test of their own for a filter.
    return !filterFlags || !filterFlags[kind] || filterFlags[kind][cell] != 0;
}

bool MeshClass::functionExists(int func, int kind) const
{
    // Vertex functions have one array each, so the entry itself is tested. Cell functions share
    // one array per kind, so one kind with cells but no array rules out all of them.
    if (kind != 2) return func >= 0 && func < nVertexFuncs && vertexFuncs && vertexFuncs[func];
    if (func < 0 || func >= nCellFuncs || !cellFuncs) return false;
    for (int t = 0; t < KIND_COUNT; ++t)
        if (cellCount[t] > 0 && !cellFuncs[t]) return false;
    return true;
}

bool MeshClass::checkData()
{
    for (int t = 0; t < KIND_COUNT; ++t) {
        const int count = cellCount[t];
        if (count < 0) return true;
        if (count == 0) continue;
        if (!cells || !cells[t]) return true;
        // A table that exists must cover each kind that has cells; the material loop below and
        // getMaterials then read materials[t] without a null test.
        if (materials && !materials[t]) return true;
        if (cellFuncs && nCellFuncs > 0 && !cellFuncs[t]) return true;
        const long long numbers = static_cast<long long>(count) * nodesOfKind(t);
        const int* c = cells[t];
        std::atomic<bool> outside{false};
        // Ranges may run in parallel, so each collects its result in a local flag and writes the
        // shared atomic at most once. Only true is ever stored, so the order in which ranges
        // finish does not matter.
        runRanges(numbers, 1 << 18, [&](long long i0, long long i1) {
            bool found = false;
            for (long long i = i0; i < i1; ++i) found |= (c[i] < 0) | (c[i] >= nVertices);
            if (found) outside = true;
        });
        if (outside) return true;
    }
    if (!materials) return false;
    for (int t = 0; t < KIND_COUNT; ++t) {
        const int* m = materials[t];
        for (int c = 0; c < cellCount[t]; ++c)
            if (m[c] < 0) return true;
    }
    return false;
}

int MeshClass::computeCellsFuncs()
{
    if (!cellFuncs) return 0;
    return guardedCall("computeCellsFuncs", [&] {
        releaseArray(cellFuncMin);
        releaseArray(cellFuncMax);
        cellFuncMin = allocArray<float>(nCellFuncs);
        cellFuncMax = allocArray<float>(nCellFuncs);
        // Ends start at cell 0 of the first kind that has values; without one they stay 0.
        int first = -1;
        for (int t = 0; t < KIND_COUNT && first < 0; ++t)
            if (cellCount[t] > 0 && cellFuncs[t]) first = t;
        if (first < 0) return 0;
        for (int f = 0; f < nCellFuncs; ++f) cellFuncMin[f] = cellFuncMax[f] = static_cast<float>(cellFuncs[first][f]);
        for (int t = first; t < KIND_COUNT; ++t) {
            const double* values = cellFuncs[t];
            if (!values) continue;
            const long long n = static_cast<long long>(cellCount[t]) * nCellFuncs;
            for (long long i = 0; i < n; ++i) {
                // Values are stored cell by cell: with 3 functions, i = 7 is cell 2, function 1.
                const int f = static_cast<int>(i % nCellFuncs);
                const double v = values[i];
                if (v < cellFuncMin[f]) cellFuncMin[f] = static_cast<float>(v);
                if (v > cellFuncMax[f]) cellFuncMax[f] = static_cast<float>(v);
            }
        }
        return 0;
    });
}

int MeshClass::prepareData()
{
    // A fault found here becomes ERR_UNKNOWN and ends the preparation, so function ranges are
    // computed only from tables that passed.
    if (checkData()) return ERR_UNKNOWN;
    const int sized = computeSize();
    if (sized != 0) return sized;
    return computeCellsFuncs();
}

QList<int> MeshClass::getMaterials() const
{
    QList<int> found;
    if (!materials) return found;
    // The set tells whether a number was seen and the list keeps the order: materials 5, 2, 5 give
    // 5, 2.
    QSet<int> seen;
    for (int t = 0; t < KIND_COUNT; ++t) {
        const int* m = materials[t];
        for (int c = 0; c < cellCount[t]; ++c) {
            // Tested before the lookup, so a material found only on cells that fail the filter is
            // left out.
            if (!passesFilter(t, c)) continue;
            if (!seen.contains(m[c])) {
                seen.insert(m[c]);
                found.append(m[c]);
            }
        }
    }
    return found;
}

MeshClass* MeshClass::clone() const
{
    // The smart pointer owns the unfinished copy, so a throw from a step below destroys it with
    // what it already holds; only a complete copy reaches the caller.
    auto copy = std::make_unique<MeshClass>();
    copyDataTo(copy.get());
    for (int t = 0; t < KIND_COUNT; ++t) {
        copy->cellCount[t] = cellCount[t];
        copy->kindVisible[t] = kindVisible[t];
    }
    const auto one = [](int) { return 1LL; };
    copy->cells = copyKindTable(cells, cellCount, [](int t) { return static_cast<long long>(nodesOfKind(t)); });
    copy->materials = copyKindTable(materials, cellCount, one);
    const long long funcs = nCellFuncs;
    copy->cellFuncs = copyKindTable(cellFuncs, cellCount, [funcs](int) { return funcs; });
    copy->filterFlags = copyKindTable(filterFlags, cellCount, one);
    copy->selectFlags = copyKindTable(selectFlags, cellCount, one);
    copy->vertexMarks = copyArray(vertexMarks, nVertices);
    // Two numbers per triangle: 12 view vertices make 4 triangles and so 8 entries.
    copy->triangleCells = copyArray(triangleCells, 2LL * (nViewVertices / 3));
    for (int n = 0; n < kSurfaceGroups; ++n) {
        copy->surfaceCount[n] = surfaceCount[n];
        // A record in group n holds n vertices plus material, kind and cell, so a triangle takes 6
        // numbers.
        copy->surface[n] = copyArray(surface[n], static_cast<long long>(surfaceCount[n]) * (n + 3));
    }
    return copy.release();
}

void MeshClass::clearSelection()
{
    BasicClass::clearSelection();
    // No selection is expressed by a null table, so the flags are released rather than zeroed.
    releaseKindTable(selectFlags);
}
