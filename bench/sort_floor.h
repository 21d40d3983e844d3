#pragma once
// The floor a face-sorting builder is measured against: sorting a fresh copy of its keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

template <typename Key>
void timeSortingCopies(benchmark::State& state, const std::vector<Key>& keys)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Key> copy = keys;
        state.ResumeTiming();
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["keys"] = static_cast<double>(keys.size());
}
