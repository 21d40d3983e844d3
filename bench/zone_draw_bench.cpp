/*
 * Times two steps of drawing a large zone: compiling its display lists and generating its band
 * isolines. Both start from the same seeded random triangles, built outside the timed loop. The
 * list run needs a current GL context before it reserves list names, while the isoline run asks
 * for none.
 */
#include "geometry/array_buffer.h"
#include "geometry/basic_class.h"

#include "gl_context.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <random>

namespace {
// A zone of n random view triangles with normals, texture coordinates and edge lines.
void fillTriangles(BasicClass& z, int n)
{
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> coord(-1.0f, 1.0f);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    z.nViewVertices = 3 * n;
    z.viewTriangles = allocArray<float>(9LL * n);
    z.viewNormals = allocArray<float>(9LL * n);
    z.texCoords = allocArray<float>(3LL * n);
    for (long long i = 0; i < 9LL * n; ++i) z.viewTriangles[i] = coord(rng);
    for (long long v = 0; v < 3LL * n; ++v) {
        // Just the z component is set; x and y stay as allocArray leaves them.
        z.viewNormals[3 * v + 2] = 1.0f;
        z.texCoords[v] = value(rng);
    }
    // Six floats make one segment, so n triangles give n segments, joining consecutive view
    // vertices from the front of the array.
    z.nLinePoints = 2 * n;
    z.linePoints = copyArray(z.viewTriangles, 6LL * n);
}

}  // namespace

// Compiling the face and edge lists of a large zone (run under a display, e.g. xvfb-run).
static void BM_BuildLists(benchmark::State& state)
{
    if (!makeContextCurrent()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    BasicClass zone;
    fillTriangles(zone, static_cast<int>(state.range(0)));
    zone.viewSettings.viewFaces = 5;
    zone.viewSettings.viewEdges = 1;
    zone.listBase = glGenLists(5);
    for (auto _ : state) {
        zone.buildLists(0, nullptr, 0, false);
        // Waits for the driver, so that its work falls inside the measured time.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildLists)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

static void BM_BandIsolines(benchmark::State& state)
{
    BasicClass zone;
    fillTriangles(zone, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        zone.generateLines(9, 9, 255.0f, 0.8f);
        benchmark::DoNotOptimize(zone.colorLinePoints);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BandIsolines)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
