// The searches of the Cells neighbours panel on blocks of cubes of six tetrahedra, 55 x 55
// x p cubes with p = 55 (about a million cells) and 110, each search with the view refresh
// that follows it; and on the million-triangle sheet one Save of the Point panel and one
// Change of the Materials panel, each of which prepares the whole model again.
#include "gl_context.h"
#include "mesh_bench_blocks.h"
#include "sheet_files.h"
#include "model/model_class.h"
#include "panels/materials_control.h"
#include "panels/neighbours_control.h"
#include "panels/opacity_control.h"
#include "panels/point_control.h"
#include "view/dialogs.h"
#include "view/gl_widget.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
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

// Kept to the end of the process: a view destroyed after the application at exit crashes.
GLWidget* sheetView(benchmark::State& state)
{
    static GLWidget* view = nullptr;
    if (!view) {
        std::unique_ptr<GLWidget> shown = shownView();
        if (shown && shown->loadModel(sheetFiles().stl) == 0) view = shown.release();
    }
    if (!view) state.SkipWithError("no view or the sheet could not be loaded");
    return view;
}
}  // namespace

static void BM_NeighboursCellByNumberLevel3(benchmark::State& state) { searchBlock(state, false); }
BENCHMARK(BM_NeighboursCellByNumberLevel3)->Arg(55)->Arg(110)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_NeighboursCurrentSelectionLevel3(benchmark::State& state) { searchBlock(state, true); }
BENCHMARK(BM_NeighboursCurrentSelectionLevel3)->Arg(55)->Arg(110)->Unit(benchmark::kMillisecond)->Iterations(3);

// Save on the sheet's middle vertex, moved up and back down by turns: a Save that moves
// nothing could be answered without any work.
static void BM_PointPanelSaveSheet(benchmark::State& state)
{
    GLWidget* view = sheetView(state);
    if (!view) return;
    ModelClass* model = view->modelList.active();
    const int vertex = model->meshes.first()->nVertices / 2;
    model->currentPick = PickRecord{1, 0, vertex, 1};
    PointControl panel(nullptr, view);
    const double* v = model->meshes.first()->xyz + 3LL * vertex;
    const double x = v[0], y = v[1], z = v[2];
    bool up = false;
    for (auto _ : state) {
        state.PauseTiming();
        up = !up;
        panel.setPointCoords(x, y, up ? z + 0.05 : z);
        state.ResumeTiming();
        panel.ui->pushButton->click();
    }
    state.counters["vertices"] = model->meshes.first()->nVertices;
}
BENCHMARK(BM_PointPanelSaveSheet)->Unit(benchmark::kMillisecond)->Iterations(4);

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

namespace {
// The Materials panel's number dialog, answered by turns with 1 and 0.
class AlternatingNumbers : public Dialogs {
public:
    int getInt(QWidget*, const QString&, const QString&, int, int, int, int, bool* ok) override
    {
        *ok = true;
        return next ^= 1;
    }

private:
    int next = 0;
};
}  // namespace

// Materials shown by colour, every cell in material 0: one Change renumbers all the
// sheet's cells (0 to 1, then back) and refreshes the view. Last in this file: the sheet
// keeps its materials and face mode.
static void BM_MaterialsPanelChangeSheet(benchmark::State& state)
{
    GLWidget* view = sheetView(state);
    if (!view) return;
    ModelClass* model = view->modelList.active();
    view->fmzcm();
    view->changeViewFaces(4);
    AlternatingNumbers numbers;
    Dialogs::replace(&numbers);
    MaterialsControl panel(nullptr, view);
    for (auto _ : state) panel.ui->pushButton_change->click();
    Dialogs::replace(nullptr);
    state.counters["cells"] = model->meshes.first()->cellCount[KIND_TRIANGLE];
    state.counters["materials"] = panel.ui->listWidget_material->count();
}
BENCHMARK(BM_MaterialsPanelChangeSheet)->Unit(benchmark::kMillisecond)->Iterations(4);
