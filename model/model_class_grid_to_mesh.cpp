#include "model/model_class.h"

#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <new>

namespace {
// Cells at every (i, j, k) with 0 <= i <= last[0] and so on (i outermost, k innermost),
// each with corners at the given (di, dj, dk) offsets from (i, j, k).
struct CellFamily {
    int last[3];
    int corners;
    int offset[8][3];

    long long count() const
    {
        if (last[0] < 0 || last[1] < 0 || last[2] < 0) return 0;
        return (last[0] + 1LL) * (last[1] + 1LL) * (last[2] + 1LL);
    }
};

// Corners in an order whose faces, by the hexahedron face table, point out of the cell.
const int kHexahedronCorners[8][3] = {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0},
                                      {0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}};
const int kQuadCorners[3][4][3] = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                   {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},
                                   {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}};

CellFamily family(int lastI, int lastJ, int lastK, int corners, const int (*offset)[3])
{
    CellFamily f{{lastI, lastJ, lastK}, corners, {}};
    for (int c = 0; c < corners; ++c) std::copy(offset[c], offset[c] + 3, f.offset[c]);
    return f;
}

// The families of a grid: hexahedra for a block, else the quadrilaterals of its layers.
int cellFamilies(int I, int J, int K, CellFamily out[3])
{
    if (I >= 2 && J >= 2 && K >= 2) {
        out[0] = family(I - 2, J - 2, K - 2, 8, kHexahedronCorners);
        return 1;
    }
    out[0] = family(I - 2, J - 2, K - 1, 4, kQuadCorners[0]);
    out[1] = family(I - 2, J - 1, K - 2, 4, kQuadCorners[1]);
    out[2] = family(I - 1, J - 2, K - 2, 4, kQuadCorners[2]);
    return 3;
}

// A count held in an int field, else out of reach of the zone.
int fitInt(long long n)
{
    if (n > INT_MAX) throw ERR_NO_MEMORY;
    return static_cast<int>(n);
}
}  // namespace

MeshClass* ModelClass::gridToMesh(const GridClass* grid) const
try {
    const int I = grid->I, J = grid->J, K = grid->K;
    const long long vertices = static_cast<long long>(I) * J * K;
    if (I < 1 || J < 1 || K < 1 || vertices != grid->nVertices || !grid->xyz) return nullptr;

    // Sizes first: a block whose cells do not fit the zone's counts costs nothing.
    CellFamily families[3];
    const int nFamilies = cellFamilies(I, J, K, families);
    const int kind = families[0].corners == 8 ? KIND_HEXAHEDRON : KIND_QUAD;
    const int corners = families[0].corners;
    const int nFuncs = grid->cellFunctions ? grid->nCellFuncs : 0;
    long long total = 0;
    for (int f = 0; f < nFamilies; ++f) total += families[f].count();
    fitInt(total * corners);
    fitInt(total * nFuncs);

    auto zone = std::make_unique<MeshClass>();
    zone->name = grid->name;
    zone->zoneNumber = grid->zoneNumber;
    zone->nVertices = grid->nVertices;
    zone->xyz = copyArray(grid->xyz, 3 * vertices);
    zone->cells = allocArray<int*>(KIND_COUNT);
    if (nFuncs > 0) {
        zone->nCellFuncs = nFuncs;
        zone->cellFuncs = allocArray<double*>(KIND_COUNT);
    }
    if (total > 0) {
        int* connectivity = zone->cells[kind] = allocArray<int>(total * corners);
        double* values = nFuncs > 0 ? (zone->cellFuncs[kind] = allocArray<double>(total * nFuncs)) : nullptr;
        // Cell numbers count a flat dimension as 2.
        const long long cellsI = std::max(I, 2) - 1;
        const long long cellsJ = std::max(J, 2) - 1;
        for (int f = 0; f < nFamilies; ++f) {
            const CellFamily& fam = families[f];
            int delta[8];
            for (int c = 0; c < corners; ++c)
                delta[c] = (fam.offset[c][2] * J + fam.offset[c][1]) * I + fam.offset[c][0];
            for (int i = 0; i <= fam.last[0]; ++i)
                for (int j = 0; j <= fam.last[1]; ++j)
                    for (int k = 0; k <= fam.last[2]; ++k) {
                        const int base = static_cast<int>((static_cast<long long>(k) * J + j) * I + i);
                        for (int c = 0; c < corners; ++c) *connectivity++ = base + delta[c];
                        if (!values) continue;
                        const long long cell = (k * cellsJ + j) * cellsI + i;
                        for (int m = 0; m < nFuncs; ++m) {
                            const double* column = grid->cellFunctions[m];
                            *values++ = column ? column[cell] : 0.0;  // a missing function reads as 0
                        }
                    }
        }
        zone->cellCount[kind] = static_cast<int>(total);
    }

    zone->nVertexFuncs = grid->vertexFuncs ? grid->nVertexFuncs : 0;
    if (zone->nVertexFuncs > 0) {
        zone->vertexFuncs = allocArray<double*>(zone->nVertexFuncs);
        for (int f = 0; f < zone->nVertexFuncs; ++f)
            zone->vertexFuncs[f] = grid->vertexFuncs[f] ? copyArray(grid->vertexFuncs[f], vertices) : allocArray<double>(vertices);
        zone->vertexFuncFlags = copyArray(grid->vertexFuncFlags, zone->nVertexFuncs);
    }

    // The zone keeps list base 0: the converting model gives it its own lists, and
    // compiling here would overwrite the lists the grid still draws from.
    zone->prepareData();
    zone->viewSettings = grid->viewSettings;
    return zone.release();
} catch (errors) {
    return nullptr;
} catch (const std::bad_alloc&) {
    return nullptr;
}
