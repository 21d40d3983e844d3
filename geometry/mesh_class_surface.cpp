#include "geometry/mesh_class.h"

#include "geometry/array_buffer.h"
#include "geometry/edge_buckets.h"

#include <algorithm>
#include <new>
#include <type_traits>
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
FaceKey<N> faceKey(const int* corners, const int* local, int material, int cell, int kindOrder, int face)
{
    FaceKey<N> key;
    for (int i = 0; i < N; ++i) key.v[i] = corners[local[i]];
    std::sort(key.v, key.v + N);
    key.material = material;
    key.cell = cell;
    key.kindOrder = static_cast<unsigned char>(kindOrder);
    key.face = static_cast<unsigned char>(face);
    return key;
}

// Keeps, in place, the faces of sorted keys that no two cells share (of a shared face the
// first copy when keepShared); returns the number kept.
template <int N>
size_t removeSharedFaces(std::vector<FaceKey<N>>& keys, bool keepShared)
{
    size_t kept = 0;
    for (size_t i = 0; i < keys.size();) {
        size_t end = i + 1;
        while (end < keys.size() && keys[end].sameFace(keys[i])) ++end;
        if (end - i == 1 || keepShared) keys[kept++] = keys[i];
        i = end;
    }
    keys.resize(kept);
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

int MeshClass::constructViewSurface(QList<int> shownMaterials)
{
    releaseSurface();
    const bool keepShared = viewSettings.viewInnerEdges != 0;
    const bool byMaterial = materials && !shownMaterials.isEmpty();
    const std::unordered_set<int> shown(shownMaterials.begin(), shownMaterials.end());
    const auto materialOf = [this](int t, int c) { return materials ? materials[t][c] : 0; };
    const auto passes = [&](int t, int c) {
        return passesFilter(t, c) && (!byMaterial || shown.count(materials[t][c]) != 0);
    };

    try {
        // Passing polygons per size, and the face totals of the passing volume cells.
        long long polygons[kSurfaceGroups] = {};
        for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n) {
            if (!kindVisible[n]) continue;
            for (int c = 0; c < cellCount[n]; ++c)
                if (passes(n, c)) ++polygons[n];
        }
        long long nTriangles = 0;
        long long nQuads = 0;
        for (int t : kVolumeKinds) {
            if (!kindVisible[t]) continue;
            long long passing = 0;
            for (int c = 0; c < cellCount[t]; ++c)
                if (passes(t, c)) ++passing;
            nTriangles += passing * faceTableOfKind(t)->nTriangles;
            nQuads += passing * faceTableOfKind(t)->nQuads;
        }
        // Every group must fit before anything is allocated.
        long long capacity[kSurfaceGroups] = {};
        for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n) capacity[n] = polygons[n];
        capacity[3] += nTriangles;
        capacity[4] += nQuads;
        for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n) checkedSize(capacity[n] * (n + 3));

        // Face keys in sorted order, grouped by their smallest corner.
        const auto forEachFace = [&](auto add, auto corners) {
            constexpr int N = decltype(corners)::value;
            for (int o = 0; o < 4; ++o) {
                const int t = kVolumeKinds[o];
                if (!kindVisible[t]) continue;
                const VolumeFaceTable* table = faceTableOfKind(t);
                const int nodes = nodesOfKind(t);
                const int nFaces = N == 3 ? table->nTriangles : table->nQuads;
                for (int c = 0; c < cellCount[t]; ++c) {
                    if (!passes(t, c)) continue;
                    const int* cell = cells[t] + static_cast<long long>(c) * nodes;
                    const int material = materialOf(t, c);
                    for (int f = 0; f < nFaces; ++f) {
                        const int* local = nullptr;
                        if constexpr (N == 3) local = table->triangles[f];
                        else local = table->quads[f];
                        const FaceKey<N> key = faceKey<N>(cell, local, material, c, o, f);
                        add(key.v[0], key);
                    }
                }
            }
        };
        VertexBuckets<FaceKey<3>> triangles;
        VertexBuckets<FaceKey<4>> quads;
        if (nTriangles > 0) triangles.build(nVertices, [&](auto add) { forEachFace(add, std::integral_constant<int, 3>()); });
        if (nQuads > 0) quads.build(nVertices, [&](auto add) { forEachFace(add, std::integral_constant<int, 4>()); });
        const size_t keptTriangles = removeSharedFaces(triangles.keys, keepShared);
        const size_t keptQuads = removeSharedFaces(quads.keys, keepShared);

        // Each group holds the kept faces (groups 3 and 4) and then the passing polygons.
        long long sizes[kSurfaceGroups] = {};
        sizes[3] = static_cast<long long>(keptTriangles);
        sizes[4] = static_cast<long long>(keptQuads);
        for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n) {
            sizes[n] += polygons[n];
            if (sizes[n] > 0) surface[n] = allocArray<int>(sizes[n] * (n + 3));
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
        writeFaces(triangles.keys, keptTriangles, 3);
        writeFaces(quads.keys, keptQuads, 4);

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
