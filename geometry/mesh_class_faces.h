#pragma once
// Faces of the volume cells of a MeshClass as sortable keys, for the builders that find
// shared faces by one sort and one linear pass over the sorted keys.
#include "geometry/mesh_class.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace mesh_faces {
// Volume kinds in the order their faces are filled; a kept shared face is the first in it.
constexpr int kVolumeKinds[4] = {KIND_TETRAHEDRON, KIND_HEXAHEDRON, KIND_PYRAMID, KIND_PRISM};

// Canonical key of a face of N corners (sorted corners, then a material, 0 where faces
// are compared by their vertices alone) with its source (volume kind order, cell, face
// in the kind's table). The source breaks ties in fill order and leads back to the
// corners in table order.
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

struct VolumeFaces {
    std::vector<FaceKey<3>> triangles;
    std::vector<FaceKey<4>> quads;
};

template <int N>
void appendKey(std::vector<FaceKey<N>>& keys, const int* corners, const int* local, int material, int cell, int kindOrder,
               int face)
{
    keys.emplace_back();
    FaceKey<N>& key = keys.back();
    for (int i = 0; i < N; ++i) key.v[i] = corners[local[i]];
    std::sort(key.v, key.v + N);
    key.material = material;
    key.cell = cell;
    key.kindOrder = static_cast<unsigned char>(kindOrder);
    key.face = static_cast<unsigned char>(face);
}

// Keys of the faces of the volume cells for which take(kind, cell) holds, kinds in fill
// order, cell by cell and face by face in table order; sized by a counting pass.
template <typename Take, typename MaterialOf>
void collectVolumeFaces(const MeshClass& zone, Take take, MaterialOf materialOf, VolumeFaces& faces)
{
    std::size_t nTriangles = 0;
    std::size_t nQuads = 0;
    for (int t : kVolumeKinds) {
        const VolumeFaceTable* table = faceTableOfKind(t);
        for (int c = 0; c < zone.cellCount[t]; ++c) {
            if (!take(t, c)) continue;
            nTriangles += static_cast<std::size_t>(table->nTriangles);
            nQuads += static_cast<std::size_t>(table->nQuads);
        }
    }
    faces.triangles.reserve(nTriangles);
    faces.quads.reserve(nQuads);
    for (int o = 0; o < 4; ++o) {
        const int t = kVolumeKinds[o];
        const VolumeFaceTable* table = faceTableOfKind(t);
        const int nodes = nodesOfKind(t);
        for (int c = 0; c < zone.cellCount[t]; ++c) {
            if (!take(t, c)) continue;
            const int* corners = zone.cells[t] + static_cast<long long>(c) * nodes;
            const int material = materialOf(t, c);
            for (int f = 0; f < table->nTriangles; ++f) appendKey<3>(faces.triangles, corners, table->triangles[f], material, c, o, f);
            for (int f = 0; f < table->nQuads; ++f) appendKey<4>(faces.quads, corners, table->quads[f], material, c, o, f);
        }
    }
}

// Sorts the keys and keeps, in place and in order, the faces no two cells share, and of
// a shared face its first copy when keepShared; returns the number kept.
template <int N>
std::size_t removeSharedFaces(std::vector<FaceKey<N>>& keys, bool keepShared)
{
    std::sort(keys.begin(), keys.end());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t end = i + 1;
        while (end < keys.size() && keys[end].sameFace(keys[i])) ++end;
        if (end - i == 1 || keepShared) keys[kept++] = keys[i];
        i = end;
    }
    return kept;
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
