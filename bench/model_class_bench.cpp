// Speed and peak heap of preparing a model, of its materials list, and of picking in it.
#include "../tests/support/mesh_blocks.h"
#include "gl_context.h"
#include "heap_meter.h"
#include "model/model_class.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
// A model of one block of n x n x p cubes of six tetrahedra (55^3 cubes: about a million).
std::unique_ptr<ModelClass> tetrahedraModel(int n, int p)
{
    auto model = std::make_unique<ModelClass>();
    auto* zone = new MeshClass;
    makeCubeBlock(*zone, n, n, p, BlockCells::Tetrahedra);
    model->meshes.append(zone);
    return model;
}

// A flat sheet of 1000 x m quadrilaterals over the square -1..1, each of its own material.
std::unique_ptr<ModelClass> quadSheetModel(int m)
{
    const int n = 1000;
    auto* zone = new MeshClass;
    std::vector<double> xyz;
    xyz.reserve(3 * static_cast<size_t>(n + 1) * (m + 1));
    for (int j = 0; j <= m; ++j)
        for (int i = 0; i <= n; ++i) xyz.insert(xyz.end(), {-1.0 + 2.0 * i / n, -1.0 + 2.0 * j / m, 0.0});
    setVertices(*zone, xyz);
    std::vector<int> quads, materials;
    quads.reserve(4 * static_cast<size_t>(n) * m);
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i) {
            const int v = i + (n + 1) * j;
            quads.insert(quads.end(), {v, v + 1, v + n + 2, v + n + 1});
            materials.push_back(i + n * j);
        }
    setCells(*zone, KIND_QUAD, quads, materials);
    auto model = std::make_unique<ModelClass>();
    model->meshes.append(zone);
    return model;
}
}  // namespace

static void BM_ModelPrepareMillion(benchmark::State& state)
{
    auto model = tetrahedraModel(55, 55);
    long long peak = 0;
    for (auto _ : state) {
        PeakMeter meter;
        benchmark::DoNotOptimize(model->prepareData());
        peak = std::max(peak, meter.extra());
    }
    state.counters["cells"] = model->meshes[0]->cellCount[KIND_TETRAHEDRON];
    state.counters["peak_MB"] = megabytes(peak);
}
BENCHMARK(BM_ModelPrepareMillion)->Unit(benchmark::kMillisecond);

// 40 x 40 x p cubes, both beyond the caches: p = 104 holds twice the cells of p = 52.
static void BM_ModelPrepareScaling(benchmark::State& state)
{
    auto model = tetrahedraModel(40, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(model->prepareData());
    state.counters["cells"] = model->meshes[0]->cellCount[KIND_TETRAHEDRON];
}
BENCHMARK(BM_ModelPrepareScaling)->Arg(52)->Arg(104)->Unit(benchmark::kMillisecond);

// Half a million and a million cells, one material each.
static void BM_MaterialsListScaling(benchmark::State& state)
{
    auto model = quadSheetModel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        model->updateMaterialsList();
        benchmark::DoNotOptimize(model->materials.size());
    }
    state.counters["materials"] = static_cast<double>(model->materials.size());
}
BENCHMARK(BM_MaterialsListScaling)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// A vertex pick (type 1) and a cell pick (type 2) at the centre of a million view
// triangles under the software renderer.
static void BM_PickMillionTriangles(benchmark::State& state)
{
    if (!makeContextCurrent()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    auto model = quadSheetModel(500);
    model->prepareData();
    model->needUpdate = 1;
    model->updateView();
    model->orthoDepth = 2;
    const int viewport[4] = {0, 0, 800, 800};
    const int type = static_cast<int>(state.range(0));
    for (auto _ : state) model->pick(401, 399, type, viewport, false, false);
    state.counters["triangles"] = model->meshes[0]->nViewVertices / 3;
    state.counters["picked"] = model->currentPick.element;
}
BENCHMARK(BM_PickMillionTriangles)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
