// The Model Info figures of a mixed mesh: a block of tetrahedra with one triangle on every
// tetrahedron's first face, about 1.2M cells at side 46 and twice as many at side 58.
#include "mesh_bench_blocks.h"
#include "model/model_class.h"
#include "model/model_statistics.h"

#include <benchmark/benchmark.h>

#include <vector>

static void BM_ModelStatistics(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    ModelClass model;
    std::unique_ptr<MeshClass> zone = block(side, side, side, BlockCells::Tetrahedra);
    const int tetrahedra = zone->cellCount[KIND_TETRAHEDRON];
    std::vector<int> triangles(static_cast<size_t>(tetrahedra) * 3);
    for (int c = 0; c < tetrahedra; ++c)
        for (int k = 0; k < 3; ++k) triangles[3 * c + k] = zone->cells[KIND_TETRAHEDRON][4 * c + k];
    setCells(*zone, KIND_TRIANGLE, triangles);
    model.meshes.append(zone.release());
    if (model.prepareData() != 0 || model.meshes.first()->constructView({}, -1, 0, 0, false, 0)) {
        state.SkipWithError("the mesh could not be prepared");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(modelStatistics(model));
    state.counters["cells"] = 2.0 * tetrahedra;
}
BENCHMARK(BM_ModelStatistics)->Arg(46)->Arg(58)->Unit(benchmark::kMillisecond);
