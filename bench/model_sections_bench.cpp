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
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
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

// The levels of each field, the first alone or the first four, as the peer takes them.
constexpr float kSphereLevels[4] = {0.61f, 0.3f, 0.45f, 0.8f};
constexpr float kSheetLevels[4] = {0.3f, -1.0f, 1.0f, 2.0f};

// VTK's contour filter on the same field and levels, timed by its own script (best of five),
// once per shape; 0 ms when the system's Python has no vtk.
struct PeerFigure {
    double ms = 0, polygons = 0;
};
PeerFigure peerFigure(const std::string& field, int n, int levels)
{
    static std::map<std::string, PeerFigure> known;
    const std::string args = std::to_string(n) + " " + std::to_string(levels) + " " + field;
    auto found = known.find(args);
    if (found != known.end()) return found->second;
    PeerFigure figure;
    const std::string command = "/usr/bin/python3 " TALVEX_BENCH_SOURCE_DIR "/isosurface_peer.py " + args + " 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%*s %*d %*d %lf %lf", &figure.ms, &figure.polygons) != 2) figure = PeerFigure();
        pclose(pipe);
    }
    return known[args] = figure;
}

// Args: cells per axis, blocks per axis, levels (1 or 4). Besides time and memory: the
// polygons, the best time of an iteration and the peer's figures in the same run.
void isosurfaceOf(benchmark::State& state, const Field& f, const std::string& field, const float* fieldLevels)
{
    const int cells = static_cast<int>(state.range(0)), blocks = static_cast<int>(state.range(1));
    const int count = static_cast<int>(state.range(2));
    auto m = blockModel(blocks, cells / blocks, f);
    double best = 1e300, polygons = 0;
    run(state, *m, [&](ModelClass** out) {
        std::vector<float> levels(fieldLevels, fieldLevels + count);
        const auto start = std::chrono::steady_clock::now();
        const int result = m->setIsosurfaces(levels.data(), count, out, m.get(), 0);
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        polygons = 0;
        if (*out)
            for (const MeshClass* z : (*out)->meshes) polygons += z->cellCount[3] + z->cellCount[4];
        return result;
    });
    state.counters["polygons"] = polygons;
    state.counters["bestMs"] = best;
    const PeerFigure peer = peerFigure(field, cells + 1, count);
    if (peer.ms > 0) {
        state.counters["peerMs"] = peer.ms;
        state.counters["peerPolygons"] = peer.polygons;
        state.counters["perPeer"] = best / peer.ms;
    }
}

// Cells a side (128 and 256 vertices), blocks, levels: one and four levels, and a grid of four blocks.
void isosurfaceSizes(benchmark::internal::Benchmark* b)
{
    b->Args({127, 1, 1})->Args({127, 1, 4})->Args({255, 1, 1})->Args({255, 1, 4})->Args({128, 4, 1});
    b->Unit(benchmark::kMillisecond);
}
}  // namespace

static void BM_IsosurfaceSphere(benchmark::State& state) { isosurfaceOf(state, sphere, "sphere", kSphereLevels); }
BENCHMARK(BM_IsosurfaceSphere)->Apply(isosurfaceSizes);

static void BM_IsosurfaceSheets(benchmark::State& state) { isosurfaceOf(state, sheets, "sheets", kSheetLevels); }
BENCHMARK(BM_IsosurfaceSheets)->Apply(isosurfaceSizes);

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
