/*
 * Times std::sort with the quad face order on random five-integer records, 65536 and 1048576 of
 * them.
 */
#include "geometry/geometry_helpers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

// Sorting face keys is the core of every shared-face search.
static void BM_SortQuadFaces(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> vertex(0, n);
    std::vector<IntRecord<5>> keys(n);
    for (auto& k : keys) k = {vertex(rng), vertex(rng), vertex(rng), vertex(rng), 0};
    for (auto _ : state) {
        // Each pass needs an unsorted copy, or later passes would sort sorted keys; the copying is
        // part of the measured time.
        std::vector<IntRecord<5>> copy = keys;
        std::sort(copy.begin(), copy.end(), KeyLess<compareQuadFaces>());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SortQuadFaces)->Arg(1 << 16)->Arg(1 << 20);
