// Structured-zone operations on n^3 grids: every one should grow linearly with what it writes.
#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {
// A slightly wavy n^3 grid with one vertex and one cell function, prepared for drawing.
std::unique_ptr<GridClass> benchGrid(int n, int viewEdges = 1)
{
    auto z = std::make_unique<GridClass>();
    z->I = z->J = z->K = n;
    z->nVertices = n * n * n;
    z->xyz = allocArray<double>(3LL * z->nVertices);
    z->nVertexFuncs = 1;
    z->vertexFuncs = allocArray<double*>(1);
    z->vertexFuncs[0] = allocArray<double>(z->nVertices);
    // v follows the storage order, i fastest. The waves shift a vertex by at most 0.1 of the unit
    // spacing, so no cell folds over.
    for (int k = 0, v = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i, ++v) {
                z->xyz[3LL * v] = i + 0.1 * std::sin(j);
                z->xyz[3LL * v + 1] = j + 0.1 * std::sin(k);
                z->xyz[3LL * v + 2] = k + 0.1 * std::sin(i);
                z->vertexFuncs[0][v] = std::sin(0.1 * i) * std::cos(0.07 * j) + 0.01 * k;
            }
    // One cell fewer than vertices along each axis: 161 vertices give 160^3 = 4096000 cells. 1LL
    // keeps the product in 64 bits.
    const long long cells = (n - 1LL) * (n - 1) * (n - 1);
    z->nCellFuncs = 1;
    z->cellFunctions = allocArray<double*>(1);
    z->cellFunctions[0] = allocArray<double>(cells);
    for (long long c = 0; c < cells; ++c) z->cellFunctions[0][c] = static_cast<double>(c % 1000) / 1000;
    // Set ahead of the first prepareData, so that this call and the timed repeats work under the
    // same setting.
    z->viewSettings.viewEdges = viewEdges;
    z->prepareData();
    return z;
}

// Bytes of the shell's view arrays: triangles, normals, texture coordinates, points, lines.
double viewBytes(const GridClass& z)
{
    // Seven 4-byte floats for each view vertex: 3 view vertices, 1 point and 2 line points make 84
    // + 28 + 24 = 136 bytes.
    return 4.0 * 7 * z.nViewVertices + 28.0 * z.nPoints + 12.0 * z.nLinePoints;
}
}  // namespace

static void BM_GridPrepareData(benchmark::State& state)
{
    auto z = benchGrid(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // benchGrid has prepared the zone once already, so the passes time a repeated preparation, not
    // the first.
    for (auto _ : state) benchmark::DoNotOptimize(z->prepareData());
    state.counters["vertices"] = z->nVertices;
    state.counters["viewBytes"] = viewBytes(*z);
}
// From 128 to 161 the vertices go from 2097152 to 4173281, so linear growth shows as about twice
// the time.
BENCHMARK(BM_GridPrepareData)->Args({128, 1})->Args({161, 1})->Args({128, 2})->Args({161, 2})->Unit(benchmark::kMillisecond);

static void BM_GridSetFuncTexCoords(benchmark::State& state)
{
    auto z = benchGrid(static_cast<int>(state.range(0)));
    const int kind = static_cast<int>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(z->setFuncTexCoords(0, -1.0f, 2.0f, kind));
    state.counters["viewVertices"] = z->nViewVertices;
}
BENCHMARK(BM_GridSetFuncTexCoords)->Args({128, 1})->Args({161, 1})->Args({128, 2})->Args({161, 2})->Unit(benchmark::kMillisecond);

static void BM_GridIntersectThreeSlices(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto z = benchGrid(n);
    // Three different indices inside the grid: 42, 64 and 85 for n = 128.
    for (auto _ : state) benchmark::DoNotOptimize(z->intersectIJK(n / 3, n / 2, 2 * n / 3));
    state.counters["viewVertices"] = z->nViewVertices;
}
BENCHMARK(BM_GridIntersectThreeSlices)->Arg(128)->Arg(161)->Unit(benchmark::kMillisecond);

static void BM_GridClassifyByPlane(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto z = benchGrid(n);
    // Close to the middle of the grid, whose indices end at n - 1. The slanted normal, not of unit
    // length, makes the plane cross cells along all three axes.
    const double point[3] = {n / 2.0, n / 2.0, n / 2.0};
    const double normal[3] = {1, 1, 0.5};
    for (auto _ : state) {
        int* codes = nullptr;
        benchmark::DoNotOptimize(z->classifyCellsByPlane(point, normal, &codes, true));
        // The array belongs to the caller; freeing it in each pass keeps memory level, and its
        // cost is timed too.
        delete[] codes;
    }
    state.counters["cells"] = (n - 1.0) * (n - 1) * (n - 1);
}
BENCHMARK(BM_GridClassifyByPlane)->Arg(128)->Arg(161)->Unit(benchmark::kMillisecond);

static void BM_GridClassifyByRange(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto z = benchGrid(n);
    const int kind = static_cast<int>(state.range(1));
    for (auto _ : state) {
        int* flags = nullptr;
        // The range splits both functions: cell values run from 0 to 0.999, and vertex values
        // reach below -0.2 and above 0.6.
        benchmark::DoNotOptimize(z->classifyCellsByRange(0, -0.2f, 0.6f, &flags, kind));
        delete[] flags;
    }
}
BENCHMARK(BM_GridClassifyByRange)->Args({128, 1})->Args({161, 1})->Args({128, 2})->Args({161, 2})->Unit(benchmark::kMillisecond);

static void BM_GridCellNeighboursDepth10(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto z = benchGrid(n);
    // Starts at the centre, index 64 for n = 128, so ten cells in any direction stay inside the
    // grid at both sizes.
    for (auto _ : state) benchmark::DoNotOptimize(z->constructCellNeighbours(n / 2, n / 2, n / 2, 10));
    state.counters["triangles"] = z->nSelVertices / 3;
}
BENCHMARK(BM_GridCellNeighboursDepth10)->Arg(128)->Arg(161)->Unit(benchmark::kMicrosecond);
