// Isosurfaces, smooth sections and cube sections of large grids, with the peak memory they
// take. Each operation should grow linearly with the grid, and many small zones should cost
// no more than one large one.
#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <benchmark/benchmark.h>

#include <QLoggingCategory>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

// Peak resident memory above the start of a measurement: the kernel's high-water mark,
// reset through clear_refs (touched pages only, so unused doubling room does not count).
namespace {
long long statusKilobytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, n, key) == 0) return std::atoll(line.c_str() + n);
    return 0;
}

struct ResidentPeak {
    long long base;
    ResidentPeak()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        base = statusKilobytes("VmRSS:");
    }
    double extraBytes() const { return 1024.0 * (statusKilobytes("VmHWM:") - base); }
};
}  // namespace

namespace {
using Field = std::function<double(double, double, double)>;

double sphere(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }
double sheets(double x, double y, double z) { return std::sin(6 * x) + std::sin(6 * y) + std::sin(6 * z); }

// Blocks per axis of n^3 cells each over [-1, 1]^3, with vertex function f.
std::unique_ptr<ModelClass> blockModel(int blocks, int n, const Field& f)
{
    QLoggingCategory::setFilterRules("default.debug=false");
    auto m = std::make_unique<ModelClass>();
    const int cells = blocks * n;
    const double h = 2.0 / cells;
    int zone = 0;
    for (int bk = 0; bk < blocks; ++bk)
        for (int bj = 0; bj < blocks; ++bj)
            for (int bi = 0; bi < blocks; ++bi) {
                auto* z = new GridClass;
                z->I = z->J = z->K = n + 1;
                z->nVertices = z->I * z->J * z->K;
                z->xyz = allocArray<double>(3LL * z->nVertices);
                z->nVertexFuncs = 1;
                z->vertexFuncs = allocArray<double*>(1);
                z->vertexFuncs[0] = allocArray<double>(z->nVertices);
                for (int k = 0, v = 0; k <= n; ++k)
                    for (int j = 0; j <= n; ++j)
                        for (int i = 0; i <= n; ++i, ++v) {
                            const double x = -1 + (bi * n + i) * h, y = -1 + (bj * n + j) * h, zc = -1 + (bk * n + k) * h;
                            z->xyz[3LL * v] = x;
                            z->xyz[3LL * v + 1] = y;
                            z->xyz[3LL * v + 2] = zc;
                            z->vertexFuncs[0][v] = f(x, y, zc);
                        }
                z->zoneNumber = zone++;
                z->computeSize();
                m->grids.append(z);
            }
    m->nodeFunctionNames << "f";
    m->functionKind = 1;
    m->nodeFuncMin = allocArray<float>(1);
    m->nodeFuncMax = allocArray<float>(1);
    m->nodeFuncMin[0] = -3;
    m->nodeFuncMax[0] = 3;
    for (int a = 0; a < 3; ++a) {
        m->bboxMin[a] = -1;
        m->bboxMax[a] = 1;
    }
    return m;
}

// Bytes of a result's zone arrays: points, vertex functions and cell corners.
double outputBytes(const ModelClass& m)
{
    double bytes = 0;
    for (const MeshClass* z : m.meshes) {
        bytes += 8.0 * z->nVertices * (3 + z->nVertexFuncs);
        for (int kind : {3, 4, static_cast<int>(KIND_HEXAHEDRON)})
            bytes += 4.0 * z->cellCount[kind] * (nodesOfKind(kind) + 1) + 8.0 * z->cellCount[kind] * z->nCellFuncs;
    }
    return bytes;
}

long long vertexCount(const ModelClass& m)
{
    long long n = 0;
    for (const GridClass* z : m.grids) n += z->nVertices;
    return n;
}

// Times op on the model and reports the output, its peak heap beyond the source and the ratio.
template <typename Op>
void run(benchmark::State& state, ModelClass& m, Op&& op)
{
    double output = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const ResidentPeak meter;
        state.ResumeTiming();
        ModelClass* out = nullptr;
        const int result = op(&out);
        benchmark::DoNotOptimize(result);
        if (out) {
            peak = meter.extraBytes();
            output = outputBytes(*out);
        }
        state.PauseTiming();
        delete out;
        state.ResumeTiming();
    }
    state.counters["outputMB"] = output / 1e6;
    state.counters["peakMB"] = peak / 1e6;
    state.counters["peakPerOutput"] = output > 0 ? peak / output : 0;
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
