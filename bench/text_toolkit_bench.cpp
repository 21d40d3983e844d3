/*
 * Times the text reading helpers on data held in memory, so no disk access enters the figures. Two
 * benchmarks go over the same 100000 generated lines, one only splitting them, the other finding
 * line ends itself and parsing the reals; the third converts integer tokens.
 */
#include "files/line_reader.h"
#include "files/text_numbers.h"
#include "files/text_tokens.h"

#include <benchmark/benchmark.h>

#include <QBuffer>

#include <random>
#include <string>

namespace {
// Vertex lines as the OFF writer prints them.
QByteArray vertexLines(int n)
{
    // The fixed seed gives both line benchmarks identical text.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    QByteArray text;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) {
            text += QByteArray::number(coordinate(rng), 'e', 8);
            text += k < 2 ? ' ' : '\n';
        }
    }
    return text;
}

void BM_LineReader(benchmark::State& state)
{
    QByteArray text = vertexLines(100000);
    for (auto _ : state) {
        QBuffer device(&text);
        device.open(QIODevice::ReadOnly);
        LineReader reader(device);
        size_t total = 0;
        while (!reader.atEnd()) total += reader.readLine().size();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_LineReader);

void BM_TokeniseAndReadReals(benchmark::State& state)
{
    const QByteArray text = vertexLines(100000);
    const std::string_view all(text.constData(), static_cast<size_t>(text.size()));
    for (auto _ : state) {
        double sum = 0;
        size_t start = 0;
        while (start < all.size()) {
            // Relies on every line ending in a newline: without one, end would be npos, end + 1
            // would wrap to 0 and the loop would restart forever.
            size_t end = all.find('\n', start);
            TokenCursor numbers(all.substr(start, end - start));
            for (double value; numbers.nextReal(value);) sum += value;
            start = end + 1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_TokeniseAndReadReals);

void BM_ToInt(benchmark::State& state)
{
    std::vector<std::string> tokens;
    // Tokens run from "0" to "7911081", one to seven digits, all within int.
    for (int i = 0; i < 1000; ++i) tokens.push_back(std::to_string(i * 7919));
    for (auto _ : state) {
        // The values add up to 3955540500, too large for a 32-bit int.
        long long sum = 0;
        for (const auto& t : tokens) sum += toInt(t);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ToInt);
}  // namespace
