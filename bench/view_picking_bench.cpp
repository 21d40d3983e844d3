// Picking, band selection and display-mode switches of the view on the sheet of about a
// million triangles, loaded through the view's open road into an 800 x 600 view. Each pick
// includes the refresh that follows it. Selection mode runs in software: the pick sends only
// the elements that may fall into its box, and the frame that follows draws the whole sheet.
#include "gl_context.h"
#include "sheet_files.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"
#include "view/gl_widget.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QThread>
#include <QWindow>

#include <memory>

namespace {
// The view, shown, with the binary STL loaded; null (and the state told) when it fails.
GLWidget* sheetView(benchmark::State& state)
{
    static GLWidget* view = nullptr;
    if (!view) {
        makeContextCurrent();  // makes the application
        view = new GLWidget(nullptr, nullptr);
        view->resize(800, 600);
        view->show();
        // Exposed, so that a repaint puts a frame on screen.
        const auto ready = [] { return view->isValid() && view->windowHandle() && view->windowHandle()->isExposed(); };
        for (int tries = 0; tries < 500 && !ready(); ++tries) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        if (!view->isValid() || view->loadModel(sheetFiles().stl) != 0) {
            delete view;
            view = nullptr;
        }
    }
    if (!view) state.SkipWithError("no view or the sheet could not be loaded");
    return view;
}

void send(GLWidget* view, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, at, view->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), modifiers);
    QCoreApplication::sendEvent(view, &event);
}

void clickAtCentre(benchmark::State& state, Qt::KeyboardModifiers modifiers, bool multiSelect)
{
    GLWidget* view = sheetView(state);
    if (!view) return;
    ModelClass* model = view->modelList.active();
    model->setMultiSelect(multiSelect);
    const QPoint centre(400, 300);
    for (auto _ : state) {
        send(view, QEvent::MouseButtonPress, centre, Qt::LeftButton, modifiers);
        send(view, QEvent::MouseButtonRelease, centre, Qt::LeftButton, modifiers);
    }
    state.counters["picked"] = model->currentPick.pickType;
    model->setMultiSelect(false);
}
}  // namespace

static void BM_ViewCellPick(benchmark::State& state) { clickAtCentre(state, Qt::ControlModifier, false); }
BENCHMARK(BM_ViewCellPick)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_ViewVertexPick(benchmark::State& state) { clickAtCentre(state, Qt::ShiftModifier, false); }
BENCHMARK(BM_ViewVertexPick)->Unit(benchmark::kMillisecond)->Iterations(5);

// A cell pick into the zone's selection, which rebuilds the zone's selection triangles.
static void BM_ViewMultiSelectCellPick(benchmark::State& state) { clickAtCentre(state, Qt::ControlModifier, true); }
BENCHMARK(BM_ViewMultiSelectCellPick)->Unit(benchmark::kMillisecond)->Iterations(5);

// A band over the left half of the view, a new selection each time.
static void BM_ViewBandOverHalf(benchmark::State& state)
{
    GLWidget* view = sheetView(state);
    if (!view) return;
    long long selected = 0;
    for (auto _ : state) {
        view->massSelectMode = true;
        send(view, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton, Qt::NoModifier);
        send(view, QEvent::MouseMove, QPoint(400, 599), Qt::NoButton, Qt::NoModifier);
        send(view, QEvent::MouseButtonRelease, QPoint(400, 599), Qt::LeftButton, Qt::NoModifier);
        selected = view->modelList.active()->meshes.at(0)->nSelVertices / 3;
        // The frame after the band is on screen before the next band starts, as for a user.
        state.PauseTiming();
        view->repaint();
        state.ResumeTiming();
    }
    view->massSelectMode = false;
    state.counters["selected"] = static_cast<double>(selected);
}
BENCHMARK(BM_ViewBandOverHalf)->Unit(benchmark::kMillisecond)->Iterations(3);

// Normal faces to material faces and back.
static void BM_ViewFaceModes1To4To1(benchmark::State& state)
{
    GLWidget* view = sheetView(state);
    if (!view) return;
    view->modelList.active()->setViewFaces(1);
    for (auto _ : state) {
        view->changeViewFaces(4);
        view->changeViewFaces(1);
    }
}
BENCHMARK(BM_ViewFaceModes1To4To1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same with a material for every cell, so that material faces have colours to build.
static void BM_ViewFaceModes1To4To1WithMaterials(benchmark::State& state)
{
    GLWidget* view = sheetView(state);
    if (!view) return;
    ModelClass* model = view->modelList.active();
    if (!model->meshes.first()->materials) {
        model->createZeroMaterials();
        model->prepareData();
    }
    model->setViewFaces(1);
    for (auto _ : state) {
        view->changeViewFaces(4);
        view->changeViewFaces(1);
    }
}
BENCHMARK(BM_ViewFaceModes1To4To1WithMaterials)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_ViewOpacity128(benchmark::State& state)
{
    GLWidget* view = sheetView(state);
    if (!view) return;
    for (auto _ : state) view->changeOpacity(128);
}
BENCHMARK(BM_ViewOpacity128)->Unit(benchmark::kMillisecond)->Iterations(5);
