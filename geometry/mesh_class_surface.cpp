#include "geometry/mesh_class.h"

#include "geometry/array_buffer.h"

#include <algorithm>
#include <new>
#include <unordered_set>
#include <vector>

namespace {
// Volume kinds in the order their faces are filled; a kept shared face is the first in it.
constexpr int kVolumeKinds[4] = {KIND_TETRAHEDRON, KIND_HEXAHEDRON, KIND_PYRAMID, KIND_PRISM};

// Canonical key of a face of N corners (sorted corners, then material) with its source
// (volume kind order, cell, face in the kind's table). The source breaks ties in fill
// order and leads back to the corners in table order.
template <int N>
struct FaceKey {
    int v[N];
    int material;
    int cell;
    unsigned char kindOrder;
    unsigned char face;

    bool sameFace(const FaceKey& o) const
    {
        for (int i = 0; i < N; ++i)
            if (v[i] != o.v[i]) return false;
        return material == o.material;
    }
    bool operator<(const FaceKey& o) const
    {
        for (int i = 0; i < N; ++i)
            if (v[i] != o.v[i]) return v[i] < o.v[i];
        if (material != o.material) return material < o.material;
        if (kindOrder != o.kindOrder) return kindOrder < o.kindOrder;
        if (cell != o.cell) return cell < o.cell;
        return face < o.face;
    }
};

template <int N>
void setKey(FaceKey<N>& key, const int* corners, const int* local, int material, int cell, int kindOrder, int face)
{
    for (int i = 0; i < N; ++i) key.v[i] = corners[local[i]];
    std::sort(key.v, key.v + N);
    key.material = material;
    key.cell = cell;
    key.kindOrder = static_cast<unsigned char>(kindOrder);
    key.face = static_cast<unsigned char>(face);
}

// Sorts the keys and keeps, in place, the faces no two cells share (of a shared face the
// first copy when keepShared); returns the number kept.
template <int N>
size_t removeSharedFaces(std::vector<FaceKey<N>>& keys, bool keepShared)
{
    std::sort(keys.begin(), keys.end());
    size_t kept = 0;
    for (size_t i = 0; i < keys.size();) {
        size_t end = i + 1;
        while (end < keys.size() && keys[end].sameFace(keys[i])) ++end;
        if (end - i == 1 || keepShared) keys[kept++] = keys[i];
        i = end;
    }
    return kept;
}
}  // namespace

void MeshClass::releaseSurface()
{
    for (int n = 0; n < kSurfaceGroups; ++n) {
        releaseArray(surface[n]);
        surfaceCount[n] = 0;
    }
}

int MeshClass::constructViewSurface(QList<int> materialsShown)
{
    releaseSurface();
    const bool keepShared = viewSettings.viewInnerEdges != 0;
    const bool byMaterial = materials && !materialsShown.isEmpty();
    const std::unordered_set<int> shown(materialsShown.begin(), materialsShown.end());
    const auto materialOf = [this](int t, int c) { return materials ? materials[t][c] : 0; };
    const auto passes = [&](int t, int c) {
        return passesFilter(t, c) && (!byMaterial || shown.count(materials[t][c]) != 0);
    };

    try {
        // Counting pass: faces of the passing volume cells, passing polygons per size.
        long long passing[4] = {0, 0, 0, 0};
        long long nTriangles = 0;
        long long nQuads = 0;
        for (int o = 0; o < 4; ++o) {
            const int t = kVolumeKinds[o];
            if (!kindVisible[t]) continue;
            for (int c = 0; c < cellCount[t]; ++c)
                if (passes(t, c)) ++passing[o];
            const VolumeFaceTable* table = faceTableOfKind(t);
            nTriangles += passing[o] * table->nTriangles;
            nQuads += passing[o] * table->nQuads;
        }
        long long polygons[kSurfaceGroups] = {};
        for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n) {
            if (!kindVisible[n]) continue;
            for (int c = 0; c < cellCount[n]; ++c)
                if (passes(n, c)) ++polygons[n];
        }
        checkedSize(nTriangles * (3 + 3));
        checkedSize(nQuads * (4 + 3));

        std::vector<FaceKey<3>> triangles;
        std::vector<FaceKey<4>> quads;
        triangles.reserve(static_cast<size_t>(nTriangles));
        quads.reserve(static_cast<size_t>(nQuads));
        for (int o = 0; o < 4; ++o) {
            const int t = kVolumeKinds[o];
            if (!passing[o]) continue;
            const VolumeFaceTable* table = faceTableOfKind(t);
            const int nodes = nodesOfKind(t);
            for (int c = 0; c < cellCount[t]; ++c) {
                if (!passes(t, c)) continue;
                const int* corners = cells[t] + static_cast<long long>(c) * nodes;
                const int material = materialOf(t, c);
                for (int f = 0; f < table->nTriangles; ++f) {
                    triangles.emplace_back();
                    setKey<3>(triangles.back(), corners, table->triangles[f], material, c, o, f);
                }
                for (int f = 0; f < table->nQuads; ++f) {
                    quads.emplace_back();
                    setKey<4>(quads.back(), corners, table->quads[f], material, c, o, f);
                }
            }
        }
        const size_t keptTriangles = removeSharedFaces(triangles, keepShared);
        const size_t keptQuads = removeSharedFaces(quads, keepShared);

        // Each group holds the kept faces (groups 3 and 4) and then the passing polygons.
        long long sizes[kSurfaceGroups] = {};
        sizes[3] = static_cast<long long>(keptTriangles);
        sizes[4] = static_cast<long long>(keptQuads);
        for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n) {
            sizes[n] += polygons[n];
            if (sizes[n] > 0) surface[n] = allocArray<int>(checkedSize(sizes[n] * (n + 3)));
        }

        const auto writeFaces = [&](const auto& keys, size_t kept, int n) {
            int* record = surface[n];
            for (size_t i = 0; i < kept; ++i, record += n + 3) {
                const auto& key = keys[i];
                const int t = kVolumeKinds[key.kindOrder];
                const VolumeFaceTable* table = faceTableOfKind(t);
                const int* local = n == 3 ? table->triangles[key.face] : table->quads[key.face];
                const int* corners = cells[t] + static_cast<long long>(key.cell) * nodesOfKind(t);
                for (int k = 0; k < n; ++k) record[k] = corners[local[k]];
                record[n] = key.material;
                record[n + 1] = t;
                record[n + 2] = key.cell;
            }
        };
        writeFaces(triangles, keptTriangles, 3);
        writeFaces(quads, keptQuads, 4);

        for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n) {
            if (!polygons[n]) continue;
            int* record = surface[n] + (sizes[n] - polygons[n]) * (n + 3);
            for (int c = 0; c < cellCount[n]; ++c) {
                if (!passes(n, c)) continue;
                const int* corners = cells[n] + static_cast<long long>(c) * n;
                std::copy(corners, corners + n, record);
                record[n] = materialOf(n, c);
                record[n + 1] = n;
                record[n + 2] = c;
                record += n + 3;
            }
        }
        for (int n = 0; n < kSurfaceGroups; ++n) surfaceCount[n] = static_cast<int>(sizes[n]);
    } catch (errors) {
        releaseSurface();
        return ERR_NO_MEMORY;
    } catch (const std::bad_alloc&) {
        releaseSurface();
        return ERR_NO_MEMORY;
    }
    constructSelectedSurface();
    return 0;
}
