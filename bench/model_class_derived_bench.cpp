// Speed and peak heap of the derived-model operations on large inputs: grid to mesh,
// vertex splicing, clones, extraction and the cell-to-vertex function rewrite. Each
// scaling pair doubles the input, so the time ratio shows the growth.
#include "../tests/geometry/grid_test_support.h"
#include "../tests/support/mesh_blocks.h"
#include "heap_meter.h"
#include "model/model_class.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {
// A grid of n^3 cells with one vertex function and one cell function.
std::unique_ptr<ModelClass> gridModel(int n)
{
    auto model = std::make_unique<ModelClass>();
    auto grid = makeGrid(unitSteps(n + 1), unitSteps(n + 1), unitSteps(n + 1));
    addVertexFunction(*grid, [](const double* p) { return p[0] + p[2]; });
    addCellFunctions(*grid, 1, [](int, int c) { return 0.5 * c; });
    model->grids.append(grid.release());
    return model;
}

long long zoneBytes(const MeshClass* z)
{
    long long bytes = 24LL * z->nVertices + 8LL * z->nVertices * z->nVertexFuncs;
    for (int t = 0; t < KIND_COUNT; ++t) bytes += (4LL * nodesOfKind(t) + 8LL * z->nCellFuncs) * z->cellCount[t];
    return bytes;
}

// n vertices, about half of them copies of an earlier one moved by less than the key
// precision at 3 digits, in triangles of consecutive vertices.
std::unique_ptr<ModelClass> duplicatedCloud(int n)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> grid(1000, 9999);
    std::uniform_real_distribution<double> jitter(-1e-7, 1e-7);
    std::vector<double> xyz;
    xyz.reserve(3 * static_cast<size_t>(n));
    for (int v = 0; v < n; ++v) {
        if (v > 0 && random() % 2 == 0) {
            const int from = static_cast<int>(random() % v);
            for (int a = 0; a < 3; ++a) xyz.push_back(xyz[3 * from + a] + jitter(random));
        } else {
            for (int a = 0; a < 3; ++a) xyz.push_back(grid(random) * 0.001);
        }
    }
    std::vector<int> corners(static_cast<size_t>(n - n % 3));
    for (size_t c = 0; c < corners.size(); ++c) corners[c] = static_cast<int>(c);
    auto* zone = new MeshClass;
    setVertices(*zone, xyz);
    setCells(*zone, KIND_TRIANGLE, corners);
    std::vector<double> values(xyz.begin(), xyz.begin() + n);
    addVertexFunc(*zone, values);
    auto model = std::make_unique<ModelClass>();
    model->meshes.append(zone);
    return model;
}

// A block of 40 x 40 x p cubes of six tetrahedra with two vertex functions and one cell
// function; every other cell selected.
std::unique_ptr<ModelClass> tetrahedraModel(int p)
{
    auto* zone = new MeshClass;
    makeCubeBlock(*zone, 40, 40, p, BlockCells::Tetrahedra);
    std::vector<double> values(zone->nVertices, 1.0);
    addVertexFunc(*zone, values);
    addVertexFunc(*zone, values);
    const int cells = zone->cellCount[KIND_TETRAHEDRON];
    setCellFuncs(*zone, KIND_TETRAHEDRON, 1, std::vector<double>(cells, 2.0));
    zone->selectFlags = allocArray<unsigned char*>(KIND_COUNT);
    zone->selectFlags[KIND_TETRAHEDRON] = allocArray<unsigned char>(cells);
    for (int c = 0; c < cells; c += 2) zone->selectFlags[KIND_TETRAHEDRON][c] = 1;
    auto model = std::make_unique<ModelClass>();
    model->meshes.append(zone);
    model->nodeFunctionNames = {"a", "b"};
    model->cellFunctionNames = {"c"};
    return model;
}

// n triangles, each with corners of its own, and six cell functions.
std::unique_ptr<ModelClass> triangleSoup(int n)
{
    auto* zone = new MeshClass;
    std::vector<double> xyz;
    xyz.reserve(9 * static_cast<size_t>(n));
    std::vector<int> corners;
    corners.reserve(3 * static_cast<size_t>(n));
    for (int t = 0; t < n; ++t) {
        xyz.insert(xyz.end(), {double(t), 0, 0, double(t) + 1, 0, 0, double(t), 1, 0});
        corners.insert(corners.end(), {3 * t, 3 * t + 1, 3 * t + 2});
    }
    setVertices(*zone, xyz);
    setCells(*zone, KIND_TRIANGLE, corners);
    setCellFuncs(*zone, KIND_TRIANGLE, 6, std::vector<double>(6 * static_cast<size_t>(n), 1.0));
    auto model = std::make_unique<ModelClass>();
    model->meshes.append(zone);
    model->cellFunctionNames = {"a", "b", "c", "d", "e", "f"};
    return model;
}
}  // namespace

// 100^3 and 126^3 cells: the second holds twice the first.
static void BM_ConvertGridToMesh(benchmark::State& state)
{
    auto source = gridModel(static_cast<int>(state.range(0)));
    long long peak = 0;
    long long zone = 0;
    for (auto _ : state) {
        PeakMeter meter;
        std::unique_ptr<ModelClass> converted(source->convertGridToMesh(0));
        peak = std::max(peak, meter.extra());
        zone = zoneBytes(converted->meshes[0]);
    }
    state.counters["cells"] = static_cast<double>(state.range(0) * state.range(0) * state.range(0));
    state.counters["peak_MB"] = megabytes(peak);
    state.counters["zone_MB"] = megabytes(zone);
}
BENCHMARK(BM_ConvertGridToMesh)->Arg(100)->Arg(126)->Unit(benchmark::kMillisecond);

// One and two million vertices, about half of them duplicates.
static void BM_Splice(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    long long peak = 0;
    int kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto model = duplicatedCloud(n);
        state.ResumeTiming();
        PeakMeter meter;
        model->splice(0.001);
        peak = std::max(peak, meter.extra());
        kept = model->meshes[0]->nVertices;
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["vertices"] = n;
    state.counters["kept"] = kept;
    state.counters["peak_MB"] = megabytes(peak);
}
BENCHMARK(BM_Splice)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond);

// 40 x 40 x 52 and x 104 cubes: about half a million and a million tetrahedra.
static void BM_CloneModel(benchmark::State& state)
{
    auto source = tetrahedraModel(static_cast<int>(state.range(0)));
    long long peak = 0;
    for (auto _ : state) {
        PeakMeter meter;
        std::unique_ptr<ModelClass> clone(source->cloneModel(0));
        peak = std::max(peak, meter.extra());
    }
    state.counters["peak_MB"] = megabytes(peak);
    state.counters["source_MB"] = megabytes(zoneBytes(source->meshes[0]));
}
BENCHMARK(BM_CloneModel)->Arg(52)->Arg(104)->Unit(benchmark::kMillisecond);

static void BM_ExtractModel(benchmark::State& state)
{
    auto source = tetrahedraModel(static_cast<int>(state.range(0)));
    long long peak = 0;
    for (auto _ : state) {
        PeakMeter meter;
        delete source->extractModel(0, false);
        peak = std::max(peak, meter.extra());
    }
    state.counters["peak_MB"] = megabytes(peak);
}
BENCHMARK(BM_ExtractModel)->Arg(52)->Arg(104)->Unit(benchmark::kMillisecond);

// One and two million triangles.
static void BM_Convert6CellFuncsTo2VertFuncs(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    long long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto model = triangleSoup(n);
        state.ResumeTiming();
        PeakMeter meter;
        benchmark::DoNotOptimize(model->convert6CellFuncsTo2VertFuncs());
        peak = std::max(peak, meter.extra());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = megabytes(peak);
}
BENCHMARK(BM_Convert6CellFuncsTo2VertFuncs)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond);
