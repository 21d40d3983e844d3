#pragma once
// The small model whose drawings are stored: a wavy block of hexahedra with materials, a
// vertex function and a cell function.
#include "model/model_class.h"
#include "support/mesh_blocks.h"

#include <cmath>
#include <vector>

// A wavy block of 3 x 2 x 1 hexahedra with materials 0, 5 and 2, one vertex function and
// one cell function: enough for every face mode to show something of its own.
inline void fillBlock(ModelClass& model)
{
    auto* zone = new MeshClass;
    makeCubeBlock(*zone, 3, 2, 1, BlockCells::Hexahedra);
    std::vector<double> values;
    for (int v = 0; v < zone->nVertices; ++v) {
        double* p = zone->xyz + 3LL * v;
        p[0] += 0.15 * std::sin(1.7 * v);
        p[1] += 0.1 * std::cos(2.3 * v);
        p[2] += 0.2 * std::sin(0.9 * v + p[0]);
        values.push_back(p[0] + 0.5 * p[1] * p[2]);
    }
    const int hexes = zone->cellCount[KIND_HEXAHEDRON];
    std::vector<int> materials;
    std::vector<double> cellValues;
    for (int c = 0; c < hexes; ++c) {
        materials.push_back((c * 5) % 7);
        cellValues.push_back(0.25 * c * c);
    }
    std::vector<int> cells(zone->cells[KIND_HEXAHEDRON], zone->cells[KIND_HEXAHEDRON] + 8 * hexes);
    setCells(*zone, KIND_HEXAHEDRON, cells, materials);
    addVertexFunc(*zone, values);
    setCellFuncs(*zone, KIND_HEXAHEDRON, 1, cellValues);
    model.meshes.append(zone);
    model.nodeFunctionNames << "u";
    model.cellFunctionNames << "c";
}
