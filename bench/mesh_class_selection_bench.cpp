// Speed of the mesh selection, the selected surface and the derived zones on generated
// blocks of cubes, with the peak heap of the outer surface.
#include "mesh_bench_blocks.h"
#include "geometry/mesh_class.h"
#include "geometry/mesh_class_faces.h"
#include "heap_meter.h"
#include "sort_floor.h"

#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

void selectEvery(MeshClass& zone, int kind, int step)
{
    zone.clearSelection();
    zone.selectFlags = allocArray<unsigned char*>(KIND_COUNT);
    zone.selectFlags[kind] = allocArray<unsigned char>(zone.cellCount[kind]);
    for (int c = 0; c < zone.cellCount[kind]; c += step) zone.selectFlags[kind][c] = 1;
}

// The view's box of a band, corners stored through the zone's own layout.
std::array<double, 24> viewBox(double x0, double x1, double y0, double y1, double zNear, double zFar)
{
    const double corners[8][3] = {{x0, y0, zNear}, {x0, y0, zFar}, {x1, y0, zNear}, {x1, y0, zFar},
                                  {x1, y1, zNear}, {x1, y1, zFar}, {x0, y1, zNear}, {x0, y1, zFar}};
    std::array<double, 24> box{};
    for (int c = 0; c < 8; ++c)
        for (int a = 0; a < 3; ++a) box[MeshClass::boxCornerIndex(c, a)] = corners[c][a];
    return box;
}

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}
}  // namespace

// The floor of both surface builders below: sorting the face keys they sort (the
// million-tetrahedron block's triangles, compared by vertex set), nothing else.
static void BM_SortSurfaceFaceKeysFloor(benchmark::State& state)
{
    using namespace mesh_faces;
    auto zone = block(kMillionSide, kMillionSide, kMillionSide, BlockCells::Tetrahedra);
    std::vector<FaceKey<3>> keys;
    keys.reserve(4 * static_cast<size_t>(zone->cellCount[KIND_TETRAHEDRON]));
    for (int c = 0; c < zone->cellCount[KIND_TETRAHEDRON]; ++c)
        for (int f = 0; f < 4; ++f) keys.push_back(faceKey<3>(zone->cells[KIND_TETRAHEDRON] + 4 * c, kTetrahedronTriangles[f], 0, c, 0, f));
    timeSortingCopies(state, keys);
}
BENCHMARK(BM_SortSurfaceFaceKeysFloor)->Unit(benchmark::kMillisecond);

static void BM_CreateSurfaceMillion(benchmark::State& state)
{
    auto zone = block(kMillionSide, kMillionSide, kMillionSide, BlockCells::Tetrahedra);
    zone->prepareData();
    long long peak = 0;
    for (auto _ : state) {
        PeakMeter meter;
        std::unique_ptr<MeshClass> surface(zone->createSurface());
        benchmark::DoNotOptimize(surface.get());
        peak = std::max(peak, meter.extra());
    }
    state.counters["cells"] = zone->cellCount[KIND_TETRAHEDRON];
    state.counters["peak_MB"] = megabytes(peak);
}
BENCHMARK(BM_CreateSurfaceMillion)->Unit(benchmark::kMillisecond);

static void BM_SelectedSurfaceMillion(benchmark::State& state)
{
    auto zone = block(kMillionSide, kMillionSide, kMillionSide, BlockCells::Tetrahedra);
    selectEvery(*zone, KIND_TETRAHEDRON, 1);
    for (auto _ : state) benchmark::DoNotOptimize(zone->constructSelectedSurface());
    state.counters["cells"] = zone->cellCount[KIND_TETRAHEDRON];
}
BENCHMARK(BM_SelectedSurfaceMillion)->Unit(benchmark::kMillisecond);

// Scaling: blocks of 40 x 40 x p cubes of six tetrahedra, p = 52 and 104 (half a million
// and a million cells).
static void BM_CreateSurfaceScaling(benchmark::State& state)
{
    auto zone = block(40, 40, static_cast<int>(state.range(0)), BlockCells::Tetrahedra);
    for (auto _ : state) {
        std::unique_ptr<MeshClass> surface(zone->createSurface());
        benchmark::DoNotOptimize(surface.get());
    }
    state.counters["cells"] = zone->cellCount[KIND_TETRAHEDRON];
}
BENCHMARK(BM_CreateSurfaceScaling)->Arg(52)->Arg(104)->Unit(benchmark::kMillisecond);

static void BM_SelectedSurfaceScaling(benchmark::State& state)
{
    auto zone = block(40, 40, static_cast<int>(state.range(0)), BlockCells::Tetrahedra);
    selectEvery(*zone, KIND_TETRAHEDRON, 1);
    for (auto _ : state) benchmark::DoNotOptimize(zone->constructSelectedSurface());
}
BENCHMARK(BM_SelectedSurfaceScaling)->Arg(52)->Arg(104)->Unit(benchmark::kMillisecond);

// A band over half the block's width, through its whole depth.
static void BM_BoxSelectScaling(benchmark::State& state)
{
    const int p = static_cast<int>(state.range(0));
    auto zone = block(40, 40, p, BlockCells::Tetrahedra);
    const std::array<double, 24> box = viewBox(-1, 20.5, -1, 41, -1, p + 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(zone->markVerticesInBox(box.data()));
        benchmark::DoNotOptimize(zone->selectCellsByVertices(false, false, false));
    }
}
BENCHMARK(BM_BoxSelectScaling)->Arg(52)->Arg(104)->Unit(benchmark::kMillisecond);

// Five layers around one cell in a thousand.
static void BM_SelectNeighboursScaling(benchmark::State& state)
{
    auto zone = block(40, 40, static_cast<int>(state.range(0)), BlockCells::Tetrahedra);
    for (auto _ : state) {
        state.PauseTiming();
        selectEvery(*zone, KIND_TETRAHEDRON, 1000);
        state.ResumeTiming();
        benchmark::DoNotOptimize(zone->selectNeighbours(5, false));
    }
}
BENCHMARK(BM_SelectNeighboursScaling)->Arg(52)->Arg(104)->Unit(benchmark::kMillisecond);

static void BM_ExtractHalfScaling(benchmark::State& state)
{
    auto zone = block(40, 40, static_cast<int>(state.range(0)), BlockCells::Tetrahedra);
    selectEvery(*zone, KIND_TETRAHEDRON, 2);
    for (auto _ : state) {
        std::unique_ptr<MeshClass> part(zone->extractCells(zone->selectFlags));
        benchmark::DoNotOptimize(part.get());
    }
}
BENCHMARK(BM_ExtractHalfScaling)->Arg(52)->Arg(104)->Unit(benchmark::kMillisecond);

// 100 x 100 x p hexahedra, p = 50 and 100, every other one collapsed to a tetrahedron;
// the debug line of each regular one is discarded.
static void BM_MergeVerticesScaling(benchmark::State& state)
{
    auto zone = block(100, 100, static_cast<int>(state.range(0)), BlockCells::Hexahedra);
    int* c = zone->cells[KIND_HEXAHEDRON];
    for (int h = 0; h < zone->cellCount[KIND_HEXAHEDRON]; h += 2, c += 16) {
        c[3] = c[2];
        c[5] = c[6] = c[7] = c[4];
    }
    const QtMessageHandler previous = qInstallMessageHandler(discardMessages);
    for (auto _ : state) {
        std::unique_ptr<MeshClass> merged(zone->makeTopologyMergeVertices());
        benchmark::DoNotOptimize(merged.get());
    }
    qInstallMessageHandler(previous);
    state.counters["cells"] = zone->cellCount[KIND_HEXAHEDRON];
}
BENCHMARK(BM_MergeVerticesScaling)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
