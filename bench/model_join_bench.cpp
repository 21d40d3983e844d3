// Speed and peak heap of joining two large models (about a million tetrahedra and a
// million triangles at n, twice as many at 2n, with materials and two vertex functions)
// in one zone and in several zones, and of the splice dialog's proposed tolerance.
#include "../tests/support/mesh_blocks.h"
#include "heap_meter.h"
#include "model/model_class.h"
#include "model/model_join.h"
#include "view/splice_tolerance.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
void addTwoFunctions(MeshClass& zone)
{
    std::vector<double> x(zone.nVertices), y(zone.nVertices);
    for (int v = 0; v < zone.nVertices; ++v) {
        x[v] = zone.xyz[3 * v];
        y[v] = zone.xyz[3 * v + 1];
    }
    addVertexFunc(zone, x);
    addVertexFunc(zone, y);
}

std::unique_ptr<ModelClass> modelOf(MeshClass* zone, int kind, int firstMaterial, int materialCount)
{
    std::vector<int> materials(zone->cellCount[kind]);
    for (size_t c = 0; c < materials.size(); ++c) materials[c] = firstMaterial + static_cast<int>(c / 1000 % materialCount);
    zone->materials = allocArray<int*>(KIND_COUNT);
    zone->materials[kind] = copyArray(materials.data(), static_cast<long long>(materials.size()));
    addTwoFunctions(*zone);
    auto model = std::make_unique<ModelClass>();
    model->meshes.append(zone);
    model->nodeFunctionNames = {"x", "y"};
    model->functionKind = 1;
    return model;
}

// 40 x 40 x p cubes of six tetrahedra: p = 104 gives 998 400 cells.
std::unique_ptr<ModelClass> tetrahedra(int p)
{
    auto* zone = new MeshClass;
    makeCubeBlock(*zone, 40, 40, p, BlockCells::Tetrahedra);
    return modelOf(zone, KIND_TETRAHEDRON, 1, 7);
}

// A sheet of side x side vertices in two triangles a square.
std::unique_ptr<ModelClass> triangles(int side)
{
    auto* zone = new MeshClass;
    std::vector<double> xyz;
    xyz.reserve(3 * static_cast<size_t>(side) * side);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) xyz.insert(xyz.end(), {double(i), double(j), 100.0});
    std::vector<int> corners;
    corners.reserve(6 * static_cast<size_t>(side - 1) * (side - 1));
    for (int j = 0; j + 1 < side; ++j)
        for (int i = 0; i + 1 < side; ++i) {
            const int v = i + side * j;
            corners.insert(corners.end(), {v, v + 1, v + side + 1, v, v + side + 1, v + side});
        }
    setVertices(*zone, xyz);
    setCells(*zone, KIND_TRIANGLE, corners);
    return modelOf(zone, KIND_TRIANGLE, 3, 4);
}

struct Pair {
    std::unique_ptr<ModelClass> a, b;
};

// Scale 1: about a million cells each; scale 2: about two million.
Pair pairAt(int scale)
{
    return {tetrahedra(104 * scale), triangles(scale == 1 ? 708 : 1001)};
}

long long jointBytes(const ModelClass& joint)
{
    long long bytes = 0;
    for (const MeshClass* z : joint.meshes) {
        bytes += 8LL * z->nVertices * (3 + z->nVertexFuncs);
        for (int t = 0; t < KIND_COUNT; ++t) bytes += (4LL * nodesOfKind(t) + (z->materials ? 4 : 0)) * z->cellCount[t];
    }
    return bytes;
}

void join(benchmark::State& state, bool oneZone)
{
    const Pair pair = pairAt(static_cast<int>(state.range(0)));
    long long peak = 0, joint = 0, cells = 0;
    for (auto _ : state) {
        PeakMeter meter;
        std::unique_ptr<ModelClass> made(oneZone ? joinInOneZone({pair.a.get(), pair.b.get()}, true)
                                                 : joinInZones({pair.a.get(), pair.b.get()}));
        peak = std::max(peak, meter.extra());
        joint = jointBytes(*made);
        state.PauseTiming();
        cells = 0;
        for (const MeshClass* z : made->meshes)
            for (int t = 0; t < KIND_COUNT; ++t) cells += z->cellCount[t];
        made.reset();
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["peak_MB"] = megabytes(peak);
    state.counters["joint_MB"] = megabytes(joint);
}
}  // namespace

static void BM_JoinInOneZone(benchmark::State& state) { join(state, true); }
BENCHMARK(BM_JoinInOneZone)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The copies also carry what their sources hold beyond the joint arrays (view surface).
static void BM_JoinInZones(benchmark::State& state) { join(state, false); }
BENCHMARK(BM_JoinInZones)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

static void BM_ProposedSpliceTolerance(benchmark::State& state)
{
    auto model = tetrahedra(104 * static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(proposedSpliceTolerance(*model));
    state.counters["cells"] = model->meshes[0]->cellCount[KIND_TETRAHEDRON];
}
BENCHMARK(BM_ProposedSpliceTolerance)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
