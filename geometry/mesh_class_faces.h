#pragma once
// Faces of the volume cells of a MeshClass as sortable keys, for the builders that find
// shared faces by one sort and one linear pass over the sorted keys.
#include "geometry/edge_buckets.h"
#include "geometry/mesh_class.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <vector>

namespace mesh_faces {
// Volume kinds in the order their faces are filled; a kept shared face is the first in it.
constexpr int kVolumeKinds[4] = {KIND_TETRAHEDRON, KIND_HEXAHEDRON, KIND_PYRAMID, KIND_PRISM};

// Canonical key of a face of N corners (sorted corners, then material) with its source
// (volume kind order, cell, face in the kind's table). The source breaks ties in fill
// order and leads back to the corners in table order. Builders that compare faces by
// their vertices alone give every face material 0.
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

// The numbers of triangular and quadrilateral faces of the volume cells for which
// take(kind, cell) holds.
template <typename Take>
void countVolumeFaces(const MeshClass& zone, Take take, long long& nTriangles, long long& nQuads)
{
    nTriangles = 0;
    nQuads = 0;
    for (int t : kVolumeKinds) {
        long long taken = 0;
        for (int c = 0; c < zone.cellCount[t]; ++c) taken += take(t, c) ? 1 : 0;
        nTriangles += taken * faceTableOfKind(t)->nTriangles;
        nQuads += taken * faceTableOfKind(t)->nQuads;
    }
}

// The keys of the faces of N corners of the volume cells for which take(kind, cell)
// holds, with material materialOf(kind, cell), in sorted order: grouped by their
// smallest corner with a counting sort.
template <int N, typename Take, typename MaterialOf>
void sortVolumeFaces(const MeshClass& zone, Take take, MaterialOf materialOf, VertexBuckets<FaceKey<N>>& faces)
{
    faces.build(zone.nVertices, [&](auto add) {
        for (int o = 0; o < 4; ++o) {
            const int t = kVolumeKinds[o];
            const VolumeFaceTable* table = faceTableOfKind(t);
            const int nodes = nodesOfKind(t);
            const int nFaces = N == 3 ? table->nTriangles : table->nQuads;
            for (int c = 0; c < zone.cellCount[t]; ++c) {
                if (!take(t, c)) continue;
                const int* cell = zone.cells[t] + static_cast<long long>(c) * nodes;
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
    });
}

// Keeps, in place, the faces of sorted keys that no two cells share (of a shared face the
// first copy when keepShared); returns the number kept.
template <int N>
std::size_t removeSharedFaces(std::vector<FaceKey<N>>& keys, bool keepShared)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t end = i + 1;
        while (end < keys.size() && keys[end].sameFace(keys[i])) ++end;
        if (end - i == 1 || keepShared) keys[kept++] = keys[i];
        i = end;
    }
    keys.resize(kept);
    return kept;
}

// The faces of the volume cells for which take(kind, cell) holds, compared by their
// vertices alone, sorted, without the faces two cells share (of each the first copy when
// keepShared), with the numbers kept. Throws ERR_NO_MEMORY when their corners would
// not fit 32-bit counts.
template <typename Take>
void unsharedVolumeFaces(const MeshClass& zone, Take take, bool keepShared, VertexBuckets<FaceKey<3>>& triangles,
                         VertexBuckets<FaceKey<4>>& quads, std::size_t& keptTriangles, std::size_t& keptQuads)
{
    const auto noMaterial = [](int, int) { return 0; };
    long long nTriangles = 0;
    long long nQuads = 0;
    countVolumeFaces(zone, take, nTriangles, nQuads);
    if (3 * nTriangles > INT_MAX || 4 * nQuads > INT_MAX) throw ERR_NO_MEMORY;
    if (nTriangles > 0) sortVolumeFaces<3>(zone, take, noMaterial, triangles);
    if (nQuads > 0) sortVolumeFaces<4>(zone, take, noMaterial, quads);
    keptTriangles = removeSharedFaces(triangles.keys, keepShared);
    keptQuads = removeSharedFaces(quads.keys, keepShared);
}

// The corners of a face in the order of its cell's face table; returns the cell's kind.
template <int N>
int faceCorners(const MeshClass& zone, const FaceKey<N>& key, int* out)
{
    const int t = kVolumeKinds[key.kindOrder];
    const VolumeFaceTable* table = faceTableOfKind(t);
    const int* local = N == 3 ? table->triangles[key.face] : table->quads[key.face];
    const int* corners = zone.cells[t] + static_cast<long long>(key.cell) * nodesOfKind(t);
    for (int k = 0; k < N; ++k) out[k] = corners[local[k]];
    return t;
}
}  // namespace mesh_faces
