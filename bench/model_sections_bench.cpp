// Isosurfaces, smooth sections and cube sections of large grids, with the peak memory they
// take. Each operation should grow linearly with the grid, and many small zones should cost
// no more than one large one.
#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <benchmark/benchmark.h>

#include "grid_bench_blocks.h"
#include "heap_meter.h"

#include <QLoggingCategory>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {
double sphere(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }
double sheets(double x, double y, double z) { return std::sin(6 * x) + std::sin(6 * y) + std::sin(6 * z); }

// Bytes of a result's zone arrays: points, vertex functions, cell corners and values.
double zoneBytes(const ModelClass& m)
{
    double bytes = 0;
    for (const MeshClass* z : m.meshes) {
        bytes += 8.0 * z->nVertices * (3 + z->nVertexFuncs);
        for (int kind : {3, 4, static_cast<int>(KIND_HEXAHEDRON)})
            bytes += 4.0 * z->cellCount[kind] * (nodesOfKind(kind) + 1) + 8.0 * z->cellCount[kind] * z->nCellFuncs;
    }
    return bytes;
}

// Bytes of the view arrays its preparation and refresh built: triangles with normals,
// texture coordinates, colours, view points and lines.
double viewBytes(const ModelClass& m)
{
    double bytes = 0;
    for (const MeshClass* z : m.meshes)
        bytes += 24.0 * z->nViewVertices + (z->texCoords ? 4.0 : 0.0) * z->nViewVertices +
                 (z->vertexRGBA ? 4.0 : 0.0) * z->nViewVertices + 28.0 * z->nPoints + 12.0 * z->nLinePoints;
    return bytes;
}

long long vertexCount(const ModelClass& m)
{
    long long n = 0;
    for (const GridClass* z : m.grids) n += z->nVertices;
    return n;
}

// Times op on the model (with the result's preparation and refresh, at list base 0) and
// reports the result's arrays, the peak heap beyond the source and their ratios.
template <typename Op>
void run(benchmark::State& state, ModelClass& m, Op&& op)
{
    double zone = 0, view = 0, peak = 0;
    for (auto _ : state) {
        const PeakMeter meter;
        ModelClass* out = nullptr;
        const int result = op(&out);
        benchmark::DoNotOptimize(result);
        if (out) {
            peak = static_cast<double>(meter.extra());
            zone = zoneBytes(*out);
            view = viewBytes(*out);
        }
        state.PauseTiming();
        delete out;
        state.ResumeTiming();
    }
    state.counters["zoneMB"] = zone / 1e6;
    state.counters["viewMB"] = view / 1e6;
    state.counters["peakMB"] = peak / 1e6;
    state.counters["peakPerZone"] = zone > 0 ? peak / zone : 0;
    state.counters["peakPerAll"] = zone + view > 0 ? peak / (zone + view) : 0;
    state.counters["vertexMB"] = vertexCount(m) / 1e6;  // the one byte per vertex allowed
}

void isosurfaceOf(benchmark::State& state, const Field& f, float level)
{
    const int cells = static_cast<int>(state.range(0)), blocks = static_cast<int>(state.range(1));
    auto m = blockModel(blocks, cells / blocks, f);
    run(state, *m, [&](ModelClass** out) {
        float levels[1] = {level};
        return m->setIsosurfaces(levels, 1, out, m.get(), 0);
    });
}
}  // namespace

static void BM_IsosurfaceSphere(benchmark::State& state) { isosurfaceOf(state, sphere, 0.61f); }
BENCHMARK(BM_IsosurfaceSphere)->Args({127, 1})->Args({160, 1})->Args({128, 1})->Args({128, 4})->Unit(benchmark::kMillisecond);

static void BM_IsosurfaceSheets(benchmark::State& state) { isosurfaceOf(state, sheets, 0.3f); }
BENCHMARK(BM_IsosurfaceSheets)->Args({127, 1})->Args({160, 1})->Args({128, 1})->Args({128, 4})->Unit(benchmark::kMillisecond);

static void BM_SmoothSection(benchmark::State& state)
{
    auto m = blockModel(static_cast<int>(state.range(1)), static_cast<int>(state.range(0) / state.range(1)), sphere);
    const double point[3] = {0.013, -0.021, 0.034}, normal[3] = {0.3, 0.5, 0.8};
    const bool onlyPlane = state.range(2) != 0;
    run(state, *m, [&](ModelClass** out) { return m->setSmoothIntersection(point, normal, out, m.get(), 0, onlyPlane); });
}
BENCHMARK(BM_SmoothSection)
    ->Args({127, 1, 1})
    ->Args({160, 1, 1})
    ->Args({127, 1, 0})
    ->Args({160, 1, 0})
    ->Args({128, 4, 1})
    ->Args({128, 1, 1})
    ->Unit(benchmark::kMillisecond);

static void BM_CubeSection(benchmark::State& state)
{
    auto m = blockModel(1, static_cast<int>(state.range(0)), sphere);
    const double point[3] = {0.013, -0.021, 0.034}, normal[3] = {0.3, 0.5, 0.8};
    run(state, *m, [&](ModelClass** out) { return m->setCubesIntersection(false, point, normal, out, m.get(), 0, true, true); });
}
BENCHMARK(BM_CubeSection)->Arg(127)->Arg(160)->Unit(benchmark::kMillisecond);

// The slicing alone: one zone's pieces of one level, without the set's preparation.
static void BM_GridIsosurfaceSlicing(benchmark::State& state)
{
    const bool sheetField = state.range(1) != 0;
    auto m = blockModel(1, static_cast<int>(state.range(0)), sheetField ? sheets : sphere);
    const float level = sheetField ? 0.3f : 0.61f;
    GridClass* z = m->grids[0];
    std::vector<int> codes((z->I - 1LL) * (z->J - 1) * (z->K - 1));
    const double* w = z->vertexFuncs[0];
    for (int k = 0, c = 0; k < z->K - 1; ++k)
        for (int j = 0; j < z->J - 1; ++j)
            for (int i = 0; i < z->I - 1; ++i, ++c) {
                int below = 0, above = 0;
                for (int d = 0; d < 8; ++d) {
                    const double v = w[((k + (d >> 2)) * z->J + j + ((d >> 1) & 1)) * z->I + i + (d & 1)];
                    below += v < level;
                    above += v > level;
                }
                codes[c] = below == 8 ? -1 : (above == 8 ? 1 : 0);
            }
    long long points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto mesh = std::make_unique<MeshClass>();
        mesh->cells = allocArray<int*>(KIND_COUNT);
        mesh->materials = allocArray<int*>(KIND_COUNT);
        state.ResumeTiming();
        benchmark::DoNotOptimize(m->buildGridIsosurface(0, level, codes.data(), z, mesh.get()));
        points = mesh->nVertices;
        state.PauseTiming();
        mesh.reset();
        state.ResumeTiming();
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_GridIsosurfaceSlicing)->Args({127, 0})->Args({127, 1})->Unit(benchmark::kMillisecond);
