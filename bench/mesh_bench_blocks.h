#pragma once
// Large generated volume meshes shared by the mesh benchmarks.
#include "../tests/support/mesh_blocks.h"

#include <memory>

// 55^3 cubes of six tetrahedra: about a million cells and four million face keys.
constexpr int kMillionSide = 55;

inline std::unique_ptr<MeshClass> block(int n, int m, int p, BlockCells as)
{
    auto zone = std::make_unique<MeshClass>();
    makeCubeBlock(*zone, n, m, p, as);
    return zone;
}
