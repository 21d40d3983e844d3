// What the function view's panels make the model do: the ranged filter of a large
// tetrahedral mesh with its view rebuild (should grow linearly), the full-range road on a
// large grid, which builds and drops the range model of the whole grid, and the coloured
// lines rebuilt on a large mesh. Run under a display (xvfb-run): display lists are built.
#include "gl_context.h"
#include "grid_bench_blocks.h"
#include "mesh_bench_blocks.h"

#include "geometry/config_data.h"
#include "geometry/palette.h"
#include "heap_meter.h"
#include "model/model_class.h"

#include <benchmark/benchmark.h>

#include <QLoggingCategory>
#include <memory>

namespace {
// A tetrahedral block of n x n x (n * stretch) cubes with vertex function f = x, prepared
// and shown as coloured faces.
std::unique_ptr<ModelClass> tetraModel(int n, int stretch)
{
    QLoggingCategory::setFilterRules("default.debug=false");
    auto m = std::make_unique<ModelClass>();
    std::unique_ptr<MeshClass> zone = block(n * stretch, n, n, BlockCells::Tetrahedra);
    std::vector<double> x(zone->nVertices);
    for (int v = 0; v < zone->nVertices; ++v) x[v] = zone->xyz[3 * v];
    addVertexFunc(*zone, x);
    m->meshes.append(zone.release());
    m->nodeFunctionNames << "f";
    m->functionKind = 1;
    m->setListBase(1);
    m->prepareData();
    m->setViewFaces(5);
    m->needUpdate = 1;
    m->updateView();
    return m;
}

long long cellCount(const ModelClass& m)
{
    long long n = 0;
    for (const MeshClass* z : m.meshes)
        for (int k = 0; k < KIND_COUNT; ++k) n += z->cellCount[k];
    return n;
}

// Filters to the middle half of the range: one filter pass and one view rebuild.
void BM_FunctionRangeMesh(benchmark::State& state)
{
    if (!makeContextCurrent()) return state.SkipWithError("no GL context");
    auto m = tetraModel(kMillionSide, static_cast<int>(state.range(0)));
    Palette palette;
    const float lo = m->nodeFuncMin[0], hi = m->nodeFuncMax[0];
    for (auto _ : state) {
        ModelClass* out = nullptr;
        benchmark::DoNotOptimize(m->setFuncIntersection(lo + 0.75f * (hi - lo), lo + 0.25f * (hi - lo), 0, &out,
                                                        m.get(), 100, &palette));
    }
    state.counters["cells"] = static_cast<double>(cellCount(*m));
}
BENCHMARK(BM_FunctionRangeMesh)->Arg(1)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

// The full range of a 128^3 grid: the range model of every cell, built and deleted.
void BM_FunctionAllGrid(benchmark::State& state)
{
    if (!makeContextCurrent()) return state.SkipWithError("no GL context");
    auto m = blockModel(1, static_cast<int>(state.range(0)), [](double x, double, double) { return x; });
    m->setListBase(1);
    Palette palette;
    double peak = 0;
    for (auto _ : state) {
        const PeakMeter meter;
        ModelClass* out = nullptr;
        m->setFuncIntersection(m->nodeFuncMax[0], m->nodeFuncMin[0], 0, &out, m.get(), 100, &palette);
        delete out;
        peak = static_cast<double>(meter.extra());
    }
    state.counters["peakMB"] = peak / 1e6;
}
BENCHMARK(BM_FunctionAllGrid)->Arg(128)->Iterations(2)->Unit(benchmark::kMillisecond);

// The colour-size redraw in the function mode with lines: palette and texture, one line
// pass and one refresh.
void BM_ColorLinesMesh(benchmark::State& state)
{
    if (!makeContextCurrent()) return state.SkipWithError("no GL context");
    auto m = tetraModel(kMillionSide, 1);
    m->setViewColorLines(true);
    Palette palette;
    ConfigData config;
    for (auto _ : state) {
        palette.build(config.isoline_V, config.grayScaleTexture);
        palette.createTexture();
        m->generateLines(&palette);
        m->needUpdate = 1;
        m->updateView();
    }
    state.counters["cells"] = static_cast<double>(cellCount(*m));
}
BENCHMARK(BM_ColorLinesMesh)->Iterations(3)->Unit(benchmark::kMillisecond);
}  // namespace
