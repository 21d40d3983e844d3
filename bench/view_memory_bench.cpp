// What each large block of a loaded model costs, for the million-triangle binary STL sheet:
// the zone's own arrays (counted by the heap meter), the scratch of reading and preparing
// (their peaks above what stays), the GL driver's copy in the display lists and the
// driver's memory for one frame (both as growth of the C heap, which the driver allocates
// from). Counters in MB; one iteration is one load.
#include "frame_target.h"
#include "gl_context.h"
#include "heap_meter.h"
#include "sheet_files.h"
#include "geometry/color_helpers.h"
#include "geometry/config_data.h"
#include "geometry/mesh_class.h"
#include "geometry/palette.h"
#include "model/model_class.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <malloc.h>
#include <memory>

namespace {
long long cHeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

template <typename T>
double arrayMB(long long count)
{
    return megabytes(count * static_cast<long long>(sizeof(T)));
}
}  // namespace

static void BM_MemoryOfTheLoadedSTL(benchmark::State& state)
{
    if (!makeContextCurrent()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const QString path = sheetFiles().stl;
    for (auto _ : state) {
        auto model = std::make_unique<ModelClass>();
        ConfigData config = ConfigData::defaults();
        const long long start = heapBytesInUse();
        PeakMeter readMeter;
        model->openModelFile(path, &config);
        const long long afterRead = heapBytesInUse();
        state.counters["read_scratch_MB"] = megabytes(readMeter.extra() - (afterRead - start));

        PeakMeter prepareMeter;
        model->setListBase(1);
        model->prepareData();
        const long long afterPrepare = heapBytesInUse();
        state.counters["prepare_scratch_MB"] = megabytes(prepareMeter.extra() - (afterPrepare - afterRead));
        state.counters["prepare_kept_MB"] = megabytes(afterPrepare - afterRead);

        const ColorNames names = ColorNames::defaults();
        model->setColors(&names);
        model->needUpdate = 1;
        PeakMeter viewMeter;
        const long long cBefore = cHeapBytes();
        model->updateView();
        glFinish();
        const long long afterView = heapBytesInUse();
        state.counters["view_scratch_MB"] = megabytes(viewMeter.extra() - (afterView - afterPrepare));
        state.counters["lists_driver_MB"] = megabytes(cHeapBytes() - cBefore - (afterView - afterPrepare));

        const MeshClass* z = model->meshes.value(0);
        if (!z) {
            state.SkipWithError("the sheet could not be read");
            break;
        }
        long long surfaceInts = 0;
        for (int n = 0; n < kSurfaceGroups; ++n) surfaceInts += static_cast<long long>(n + 3) * z->surfaceCount[n];
        state.counters["xyz_MB"] = arrayMB<double>(3LL * z->nVertices);
        state.counters["cells_MB"] = arrayMB<int>(3LL * z->cellCount[KIND_TRIANGLE]);
        state.counters["surface_MB"] = arrayMB<int>(surfaceInts);
        state.counters["viewTriangles_MB"] = arrayMB<float>(3LL * z->nViewVertices);
        state.counters["viewNormals_MB"] = arrayMB<float>(3LL * z->nViewVertices);
        state.counters["triangleCells_MB"] = arrayMB<int>(2LL * z->nViewVertices / 3);
        state.counters["linePoints_MB"] = arrayMB<float>(3LL * z->nLinePoints);
        state.counters["points_MB"] = arrayMB<double>(3LL * z->nPoints) + arrayMB<int>(z->nPoints);
        state.counters["model_total_MB"] = megabytes(afterView - start);

        FrameTarget target;
        Palette palette;
        const long long cFrame = cHeapBytes();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        model->draw(&palette, false, &config);
        glFinish();
        state.counters["frame_driver_MB"] = megabytes(cHeapBytes() - cFrame);
    }
}
BENCHMARK(BM_MemoryOfTheLoadedSTL)->Iterations(1)->Unit(benchmark::kMillisecond);
