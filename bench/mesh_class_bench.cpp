// Speed and peak heap of the mesh surface and view builders on generated blocks of cubes.
#include "mesh_bench_blocks.h"
#include "heap_meter.h"
#include "sort_floor.h"
#include "geometry/geometry_helpers.h"
#include "geometry/mesh_class.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A 1000 x m grid of quadrilaterals on a wavy sheet, one material per quadrilateral
// modulo 1000.
std::unique_ptr<MeshClass> quadGrid(int m)
{
    const int n = 1000;
    auto zone = std::make_unique<MeshClass>();
    std::vector<double> xyz;
    xyz.reserve(3 * static_cast<size_t>(n + 1) * (m + 1));
    for (int j = 0; j <= m; ++j)
        for (int i = 0; i <= n; ++i) xyz.insert(xyz.end(), {double(i), double(j), std::sin(i * 0.1) * std::cos(j * 0.1)});
    setVertices(*zone, xyz);
    std::vector<int> quads;
    std::vector<int> materials;
    quads.reserve(4 * static_cast<size_t>(n) * m);
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i) {
            // A row has n + 1 = 1001 vertices, one more than its cells, which is the step to the
            // next row. Cell i = 2, j = 1 has v = 1003 and the corners 1003, 1004, 2005, 2004, in
            // order round the cell.
            const int v = i + (n + 1) * j;
            quads.insert(quads.end(), {v, v + 1, v + n + 2, v + n + 1});
            // With n = 1000 the remainder is just i: cell (2, 1) gives 1002 % 1000 = 2. Each
            // material is a strip one cell wide along j, and neighbours along i differ.
            materials.push_back((i + n * j) % 1000);
        }
    setCells(*zone, KIND_QUAD, quads, materials);
    return zone;
}

// An estimate to set beside the measured peak: six ints for each of a tetrahedron's four faces,
// shared faces counted twice. With 4-byte ints that is 96 bytes a cell, about 91 MB for the 998250
// cells of the 55^3 block.
long long faceRecordBytes(const MeshClass& zone)
{
    return 4LL * zone.cellCount[KIND_TETRAHEDRON] * (3 + 3) * static_cast<long long>(sizeof(int));
}

void addCellFunction(MeshClass& zone)
{
    std::vector<double> values(zone.cellCount[KIND_TETRAHEDRON]);
    // The values cycle from 0 to 976, so more than 976 cells give exactly that range.
    for (size_t c = 0; c < values.size(); ++c) values[c] = static_cast<double>(c % 977);
    setCellFuncs(zone, KIND_TETRAHEDRON, 1, values);
}

}  // namespace

// The floor: sorting the precomputed canonical keys (sorted corners, material) of the
// million-tetrahedron block's faces, nothing else.
static void BM_SortTriangleKeysFloor(benchmark::State& state)
{
    auto zone = block(kMillionSide, kMillionSide, kMillionSide, BlockCells::Tetrahedra);
    std::vector<IntRecord<4>> keys;
    keys.reserve(4 * static_cast<size_t>(zone->cellCount[KIND_TETRAHEDRON]));
    for (int c = 0; c < zone->cellCount[KIND_TETRAHEDRON]; ++c) {
        const int* v = zone->cells[KIND_TETRAHEDRON] + 4 * c;
        for (const auto& face : kTetrahedronTriangles) {
            // Sorting gives both cells that share a face the same key, whatever order each lists
            // its corners in: 7, 2, 5 and 5, 7, 2 both become 2, 5, 7.
            const auto s = detail::sortedKey<3>(std::array<int, 3>{v[face[0]], v[face[1]], v[face[2]]}.data());
            keys.push_back({s[0], s[1], s[2], 0});
        }
    }
    timeSortingCopies(state, keys);
}
BENCHMARK(BM_SortTriangleKeysFloor)->Unit(benchmark::kMillisecond);

static void BM_ViewSurfaceMillion(benchmark::State& state)
{
    auto zone = block(kMillionSide, kMillionSide, kMillionSide, BlockCells::Tetrahedra);
    long long peak = 0;
    for (auto _ : state) {
        // A new meter in each pass takes the bytes then in use as its base, so what the zone still
        // holds from an earlier pass is not counted as extra. The largest pass is reported.
        PeakMeter meter;
        benchmark::DoNotOptimize(zone->constructViewSurface({}));
        peak = std::max(peak, meter.extra());
    }
    state.counters["cells"] = zone->cellCount[KIND_TETRAHEDRON];
    state.counters["peak_MB"] = megabytes(peak);
    state.counters["face_records_MB"] = megabytes(faceRecordBytes(*zone));
}
BENCHMARK(BM_ViewSurfaceMillion)->Unit(benchmark::kMillisecond);

static void BM_PrepareDataMillion(benchmark::State& state)
{
    auto zone = block(kMillionSide, kMillionSide, kMillionSide, BlockCells::Tetrahedra);
    addCellFunction(*zone);
    for (auto _ : state) benchmark::DoNotOptimize(zone->prepareData());
}
BENCHMARK(BM_PrepareDataMillion)->Unit(benchmark::kMillisecond);

// Scaling: blocks of 40 x 40 x p cubes of six tetrahedra, the second twice the first,
// both beyond the caches (p = 52 gives half a million cells).
static void BM_ViewSurfaceScaling(benchmark::State& state)
{
    // 40 x 40 x 104 x 6 = 998400 cells against 499200 for p = 52, so a time ratio near two means
    // linear growth.
    auto zone = block(40, 40, static_cast<int>(state.range(0)), BlockCells::Tetrahedra);
    for (auto _ : state) benchmark::DoNotOptimize(zone->constructViewSurface({}));
    state.counters["cells"] = zone->cellCount[KIND_TETRAHEDRON];
}
BENCHMARK(BM_ViewSurfaceScaling)->Arg(52)->Arg(104)->Unit(benchmark::kMillisecond);

// View arrays of a surface of 1000 x p quadrilaterals, p = 500 and 1000: three and six
// million view vertices.
static void BM_ViewArraysSmoothScaling(benchmark::State& state)
{
    auto zone = quadGrid(static_cast<int>(state.range(0)));
    zone->constructViewSurface({});
    for (auto _ : state) benchmark::DoNotOptimize(zone->constructViewArrays(0, 0, 1, true, 0));
    state.counters["view_vertices"] = zone->nViewVertices;
}
BENCHMARK(BM_ViewArraysSmoothScaling)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

static void BM_ViewArraysMaterialsScaling(benchmark::State& state)
{
    auto zone = quadGrid(static_cast<int>(state.range(0)));
    // Set before the surface is built, so that both the surface and the timed view arrays are made
    // under this setting.
    zone->viewSettings.viewFaces = 4;
    zone->constructViewSurface({});
    for (auto _ : state) benchmark::DoNotOptimize(zone->constructViewArrays(0, 0, 1, false, 0));
    state.counters["view_vertices"] = zone->nViewVertices;
}
BENCHMARK(BM_ViewArraysMaterialsScaling)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// Border edges of the grids of one and two million quadrilaterals.
static void BM_BorderEdgesScaling(benchmark::State& state)
{
    // The sheet has 2 x (1000 + m) outer edges, 4000 and then 6000: the cells double while the
    // outline grows only by half.
    auto zone = quadGrid(static_cast<int>(state.range(0)));
    int vertices = 0;
    for (auto _ : state) benchmark::DoNotOptimize(zone->constructBorderEdges(&vertices, false));
}
BENCHMARK(BM_BorderEdgesScaling)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

static void BM_CheckAndCellRangesScaling(benchmark::State& state)
{
    auto zone = block(40, 40, static_cast<int>(state.range(0)), BlockCells::Tetrahedra);
    // Added before the loop, so filling the values is not timed; the two calls below are timed
    // together.
    addCellFunction(*zone);
    for (auto _ : state) {
        benchmark::DoNotOptimize(zone->checkData());
        benchmark::DoNotOptimize(zone->computeCellsFuncs());
    }
}
BENCHMARK(BM_CheckAndCellRangesScaling)->Arg(52)->Arg(104)->Unit(benchmark::kMillisecond);
