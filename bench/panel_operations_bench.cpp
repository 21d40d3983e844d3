// What the cutting and restricting panels run on large models: the materials shown and
// renumbered, an IJK slice and the boundary of a 128^3 grid, and the in-place plane cut.
#include "../tests/geometry/grid_test_support.h"
#include "../tests/support/mesh_blocks.h"
#include "gl_context.h"
#include "geometry/palette.h"
#include "model/model_class.h"

#include <benchmark/benchmark.h>

#include <QSet>

#include <memory>

namespace {
// 40 x 40 x p cubes of six tetrahedra; materials 1000 in all (spread = 0) or one per cell.
std::unique_ptr<ModelClass> materialBlock(int p, bool perCell)
{
    auto model = std::make_unique<ModelClass>();
    auto* zone = new MeshClass;
    makeCubeBlock(*zone, 40, 40, p, BlockCells::Tetrahedra);
    const int n = zone->cellCount[KIND_TETRAHEDRON];
    zone->materials = allocArray<int*>(KIND_COUNT);
    zone->materials[KIND_TETRAHEDRON] = allocArray<int>(n);
    for (int c = 0; c < n; ++c) zone->materials[KIND_TETRAHEDRON][c] = perCell ? c : c % 1000;
    model->meshes.append(zone);
    model->prepareData();
    model->updateMaterialsList();
    return model;
}

bool needContext(benchmark::State& state)
{
    if (makeContextCurrent()) return true;
    state.SkipWithError("no OpenGL context");
    return false;
}
}  // namespace

// Apply of the Materials panel with every other material selected: the visible list, each
// zone's view surface and one refresh. Args: p (52 or 104 for half and all of ~1M cells), per cell.
static void BM_MaterialsApply(benchmark::State& state)
{
    if (!needContext(state)) return;
    auto model = materialBlock(static_cast<int>(state.range(0)), state.range(1) != 0);
    QList<int> shown;
    for (int i = 0; i < model->materials.size(); i += 2) shown.append(model->materials[i]);
    for (auto _ : state) {
        model->visibleMaterials = shown;
        for (MeshClass* zone : model->meshes) zone->constructViewSurface(model->visibleMaterials);
        model->needUpdate = 1;
        model->updateView();
    }
    state.counters["cells"] = model->meshes[0]->cellCount[KIND_TETRAHEDRON];
    state.counters["materials"] = static_cast<double>(model->materials.size());
    state.counters["triangles"] = model->meshes[0]->nViewVertices / 3;
}
BENCHMARK(BM_MaterialsApply)->Args({52, 0})->Args({104, 0})->Args({52, 1})->Args({104, 1})->Unit(benchmark::kMillisecond);

// "Change" with every row selected: one pass over the cells and one preparation.
static void BM_MaterialsRenumberAll(benchmark::State& state)
{
    if (!needContext(state)) return;
    auto model = materialBlock(static_cast<int>(state.range(0)), state.range(1) != 0);
    const QSet<int> old(model->materials.begin(), model->materials.end());
    for (auto _ : state) {
        state.PauseTiming();
        int* m = model->meshes[0]->materials[KIND_TETRAHEDRON];
        const int n = model->meshes[0]->cellCount[KIND_TETRAHEDRON];
        for (int c = 0; c < n; ++c) m[c] = state.range(1) ? c : c % 1000;
        state.ResumeTiming();
        model->changeMaterial(old, 7);
    }
    state.counters["cells"] = model->meshes[0]->cellCount[KIND_TETRAHEDRON];
    state.counters["rows"] = static_cast<double>(old.size());
}
BENCHMARK(BM_MaterialsRenumberAll)
    ->Args({52, 0})
    ->Args({104, 0})
    ->Args({52, 1})
    ->Args({104, 1})
    ->Unit(benchmark::kMillisecond);

// One spin change of the IJK panel on a 128^3 grid: the slice in the zone and one refresh;
// and "Boundary": the model prepared once and refreshed.
static void BM_IJKSliceAndBoundary(benchmark::State& state)
{
    if (!needContext(state)) return;
    auto model = std::make_unique<ModelClass>();
    model->grids.append(makeGrid({128, 128, 128}).release());
    model->prepareData();
    const bool boundary = state.range(0) != 0;
    for (auto _ : state) {
        model->needUpdate = 1;
        if (boundary) {
            model->sliceI = model->sliceJ = model->sliceK = -1;
            model->prepareData();
        } else {
            for (GridClass* grid : model->grids) grid->intersectIJK(64, 64, -1);
            model->sliceI = model->sliceJ = 64;
        }
        model->updateView();
    }
    state.counters["triangles"] = model->grids[0]->nViewVertices / 3;
}
BENCHMARK(BM_IJKSliceAndBoundary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The in-place cut of the Intersection panel on ~1M tetrahedra: one filter pass and one
// rebuild of the view.
static void BM_PlaneCutMillion(benchmark::State& state)
{
    if (!needContext(state)) return;
    auto model = std::make_unique<ModelClass>();
    auto* zone = new MeshClass;
    makeCubeBlock(*zone, 55, 55, 55, BlockCells::Tetrahedra);
    model->meshes.append(zone);
    model->prepareData();
    double point[3] = {27.3, 27.3, 27.3};
    double normal[3] = {1, 0.5, 0.25};
    for (auto _ : state) model->setPlaneIntersection(point, normal, state.range(0) != 0, false);
    state.counters["cells"] = zone->cellCount[KIND_TETRAHEDRON];
    state.counters["triangles"] = zone->nViewVertices / 3;
}
BENCHMARK(BM_PlaneCutMillion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
