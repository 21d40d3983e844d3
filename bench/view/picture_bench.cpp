// Pictures of a large model in an 800 x 600 view: vector pages (EPS and SVG, simple and
// BSP sort) and the raster grab at magnification 4. The model is a sheet of 2(s-1)^2
// triangles (s = --side, default 708: about a million), loaded from a binary STL.
// Run under a display (xvfb-run); --bsp-side sets the sheet of the BSP runs, which sort
// far more slowly.
#include "../heap_meter.h"
#include "../mesh_bench_blocks.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"
#include "view/dialogs.h"
#include "view/gl_widget.h"
#include "../../tests/support/stand_in_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// Answers the Save As Image dialog with one name.
class AnswerName : public Dialogs {
public:
    // Installs itself as the Dialogs in use for as long as it lives, so it must outlast the save
    // that asks for a name; the destructor takes it out again.
    explicit AnswerName(const QString& name_) : name(name_) { Dialogs::replace(this); }
    ~AnswerName() override { Dialogs::replace(nullptr); }
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&, QString*) override { return name; }
    void warning(QWidget*, const QString&, const QString&) override { failed = true; }

    QString name;
    bool failed = false;
};

QString writeSheet(const QString& path, int side)
{
    ModelClass model;
    auto* zone = new MeshClass;
    std::vector<double> xyz;
    xyz.reserve(3LL * side * side);
    // Heights repeat through 17 steps below 0.1, so the sheet is not flat: i = j = 1 gives 20 % 17
    // = 3, a height of about 0.018.
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) xyz.insert(xyz.end(), {double(i), double(j), 0.1 * ((i * 7 + j * 13) % 17) / 17.0});
    setVertices(*zone, xyz);
    std::vector<int> triangles;
    triangles.reserve(6LL * (side - 1) * (side - 1));
    for (int j = 0; j + 1 < side; ++j)
        for (int i = 0; i + 1 < side; ++i) {
            // Both triangles share the diagonal from v to v + side + 1. With side 3, v = 1 gives
            // 1, 2, 5 and 1, 5, 4.
            const int v = i + side * j;
            triangles.insert(triangles.end(), {v, v + 1, v + side + 1, v, v + side + 1, v + side});
        }
    setCells(*zone, KIND_TRIANGLE, triangles);
    model.meshes.append(zone);
    model.saveBinarySTL(path);
    return path;
}

// Peak resident memory since the last reset, in bytes.
long long residentPeak()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    // The kernel gives this value in kB after the label's six characters, hence the cut and the
    // factor 1024.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}
// Writing 5 to clear_refs lowers the process's peak to its current resident size. If the file
// cannot be opened, the old peak stands.
void resetResidentPeak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Members are destroyed in reverse order, so the window goes before the directory that holds the
// sheet and the pages. The view is a plain pointer because the window receives it as its central
// widget.
struct Scene {
    QTemporaryDir dir;
    StandInWindow host;
    GLWidget* view = nullptr;
    int side = 0;
};
std::unique_ptr<Scene> scene;
int sheetSide = 708, bspSide = 150;

// Keeps one scene at a time and reuses it while the side stays the same, so runs on one sheet
// share a single load. Callers must handle null, returned when the window is not exposed in time
// or the load fails.
GLWidget* viewOfSide(int side)
{
    if (scene && scene->side == side) return scene->view;
    // The old scene goes first, so two large models are not held at once.
    scene.reset();
    scene = std::make_unique<Scene>();
    scene->view = new GLWidget(&scene->host, &scene->host);
    scene->host.setCentralWidget(scene->view);
    scene->view->setFixedSize(800, 600);
    scene->host.show();
    if (!QTest::qWaitForWindowExposed(&scene->host)) return nullptr;
    scene->view->repaint();
    scene->side = side;
    if (scene->view->loadModel(writeSheet(scene->dir.filePath("sheet.stl"), side)) != 0) return nullptr;
    return scene->view;
}

// range 0: 0 EPS, 1 SVG; range 1: BSP sort.
void BM_VectorPage(benchmark::State& state)
{
    const bool bsp = state.range(1) != 0;
    GLWidget* view = viewOfSide(bsp ? bspSide : sheetSide);
    if (!view) {
        state.SkipWithError("the sheet could not be loaded");
        return;
    }
    view->config.isBSPenable = bsp;
    const QString name = scene->dir.filePath(state.range(0) == 0 ? "page.eps" : "page.svg");
    AnswerName answer(name);
    for (auto _ : state) view->save2pic();
    if (answer.failed) state.SkipWithError("the page could not be written");
    // Two triangles to a grid square: side 708 gives 2 * 707 * 707 = 999698.
    state.counters["triangles"] = 2.0 * (scene->side - 1) * (scene->side - 1);
    state.counters["bufferFloats"] = view->lastVectorPage.buffer;
    state.counters["passes"] = view->lastVectorPage.passes;
    state.counters["fileMB"] = megabytes(QFileInfo(name).size());
}
// With the default sides, the unsorted pages come first and share the large sheet; the two BSP
// runs then share the small one, so this order needs only two loads.
BENCHMARK(BM_VectorPage)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_RasterGrab(benchmark::State& state)
{
    GLWidget* view = viewOfSide(sheetSide);
    if (!view) {
        state.SkipWithError("the sheet could not be loaded");
        return;
    }
    view->config.printingQuality = 4;
    long long peak = 0, base = 0;
    for (auto _ : state) {
        base = residentPeak();
        resetResidentPeak();
        base = residentPeak();
        const QImage picture = view->magnifiedFrame();
        // The picture is still alive here, so its own memory counts along with the scratch used to
        // make it. The last iteration's figure is the one reported.
        peak = residentPeak() - base;
        benchmark::DoNotOptimize(picture.constBits());
        state.counters["pictureMB"] = megabytes(picture.sizeInBytes());
    }
    state.counters["peakResidentMB"] = megabytes(peak);
}
BENCHMARK(BM_RasterGrab)->Iterations(3)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Stops one short of the end so that an option has a value after it; if an option is repeated,
    // the last one wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--side") == 0) sheetSide = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--bsp-side") == 0) bspSide = std::atoi(argv[i + 1]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The scene holds widgets, which must be gone before the application object is destroyed at
    // the end of main; a global would otherwise outlive it.
    scene.reset();
    return 0;
}
