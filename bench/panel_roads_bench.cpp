// The searches of the Cells neighbours panel on blocks of cubes of six tetrahedra, 55 x 55
// x p cubes with p = 55 (about a million cells) and 110, each search with the view refresh
// that follows it; and one Save of the Point panel on the million-triangle sheet, which
// prepares the whole model again.
#include "gl_context.h"
#include "mesh_bench_blocks.h"
#include "sheet_files.h"
#include "model/model_class.h"
#include "panels/neighbours_control.h"
#include "panels/opacity_control.h"
#include "panels/point_control.h"
#include "view/gl_widget.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QThread>

#include <memory>

namespace {
void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// A shown view of its own, without a main window; null when it has no GL.
std::unique_ptr<GLWidget> shownView()
{
    makeContextCurrent();  // makes the application
    auto view = std::make_unique<GLWidget>(nullptr, nullptr);
    view->resize(800, 600);
    view->show();
    for (int tries = 0; tries < 500 && !view->isValid(); ++tries) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    if (!view->isValid()) view.reset();
    return view;
}

ModelClass* addBlock(GLWidget& view, int p)
{
    auto* model = new ModelClass;
    model->meshes.append(block(kMillionSide, kMillionSide, p, BlockCells::Tetrahedra).release());
    model->needUpdate = 1;
    model->setListBase(view.nextListId);
    model->prepareData();
    view.addModel(model, false);
    return model;
}

// Cell by number (mode false) on the middle cell, or the current selection grown from the
// pick of a boundary triangle's cell (mode true), at level 3.
void searchBlock(benchmark::State& state, bool fromSelection)
{
    std::unique_ptr<GLWidget> view = shownView();
    if (!view) {
        state.SkipWithError("no GL view");
        return;
    }
    const QtMessageHandler previous = qInstallMessageHandler(discardMessages);
    ModelClass* model = addBlock(*view, static_cast<int>(state.range(0)));
    MeshClass* zone = model->meshes.first();
    NeighboursControl panel(nullptr, view.get());
    Ui_NeighboursControl& u = *panel.ui;
    u.spinBox_j->setValue(zone->cellCount[KIND_TETRAHEDRON] / 2);
    u.spinBox_level_num->setValue(3);
    (fromSelection ? u.rbCurSel : u.rbCellByNum)->setChecked(true);
    for (auto _ : state) {
        if (fromSelection) {
            model->setMultiSelect(false);
            model->currentPick = PickRecord{1, 0, 0, 2};
        }
        QMetaObject::invokeMethod(&panel, "ChangeViewOD");
    }
    state.counters["cells"] = zone->cellCount[KIND_TETRAHEDRON];
    state.counters["selected_triangles"] = zone->nSelVertices / 3;
    qInstallMessageHandler(previous);
}

GLWidget* sheetView(benchmark::State& state)
{
    static std::unique_ptr<GLWidget> view;
    if (!view) {
        view = shownView();
        if (view && view->loadModel(sheetFiles().stl) != 0) view.reset();
    }
    if (!view) state.SkipWithError("no view or the sheet could not be loaded");
    return view.get();
}
}  // namespace

static void BM_NeighboursCellByNumberLevel3(benchmark::State& state) { searchBlock(state, false); }
BENCHMARK(BM_NeighboursCellByNumberLevel3)->Arg(55)->Arg(110)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_NeighboursCurrentSelectionLevel3(benchmark::State& state) { searchBlock(state, true); }
BENCHMARK(BM_NeighboursCurrentSelectionLevel3)->Arg(55)->Arg(110)->Unit(benchmark::kMillisecond)->Iterations(3);

// Save on the sheet's middle vertex, its fields unedited.
static void BM_PointPanelSaveSheet(benchmark::State& state)
{
    GLWidget* view = sheetView(state);
    if (!view) return;
    ModelClass* model = view->modelList.active();
    const int vertex = model->meshes.first()->nVertices / 2;
    model->currentPick = PickRecord{1, 0, vertex, 1};
    PointControl panel(nullptr, view);
    const double* v = model->meshes.first()->xyz + 3LL * vertex;
    panel.setPointCoords(v[0], v[1], v[2]);
    for (auto _ : state) panel.ui->pushButton->click();
    state.counters["vertices"] = model->meshes.first()->nVertices;
}
BENCHMARK(BM_PointPanelSaveSheet)->Unit(benchmark::kMillisecond)->Iterations(3);

// One step of the Opacity slider on the sheet.
static void BM_OpacitySliderStepSheet(benchmark::State& state)
{
    GLWidget* view = sheetView(state);
    if (!view) return;
    OpacityControl panel(nullptr, view);
    QSlider* slider = panel.ui->horizontalSlider;
    int value = 100;
    for (auto _ : state) slider->setValue(value ^= 1);
}
BENCHMARK(BM_OpacitySliderStepSheet)->Unit(benchmark::kMillisecond)->Iterations(5);
