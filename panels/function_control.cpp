/*
 * Lets the user pick the function that colours the active model and cut the model to a range of
 * its values. A change of kind runs ChangeFunc, which refills the name list and hands over to
 * ChangeView; that stores the index, shows the new range and redraws. Apply passes the range texts
 * through clampRangeTexts and filterRange to the model's setFuncIntersection. The chosen kind and
 * function live in the model, but the range lives only in the two text fields, so those must be
 * written before intersect reads them.
 */
#include "panels/function_control.h"

#include "geometry/basic_class.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"
#include "panels/objects_control.h"
#include "panels/panel_registry.h"
#include "view/gl_context_guard.h"
#include "view/typed_number.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>
#include <limits>

namespace {
// A text that is a bound's six-digit form stands for that bound, moved by one float step;
// the field's own bound is tried first.
float boundOrTyped(const QString& text, float own, float other, float towards)
{
    // The order matters when both bounds round to the same text, as 1.0000001 and 1.0000002 do:
    // the min field must then stand for the min. A text matching the other bound still moves in
    // this side's direction, so a min field showing the maximum keeps the cells at the maximum.
    for (float bound : {own, other})
        if (text == boundText(bound)) return std::nextafter(bound, towards);
    return static_cast<float>(typedNumberOrZero(text, NumberForm::Float));
}
}  // namespace

void Ui_FunctionControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::Function);
    QWidget* c = dockWidgetContents;
    comboBox = formWidget<QComboBox>(c, "comboBox");
    label = formWidget<QLabel>(c, "label");
    label_2 = formWidget<QLabel>(c, "label_2");
    lineEdit_min = formWidget<QLineEdit>(c, "lineEdit_min");
    lineEdit_min->setEnabled(false);
    lineEdit_max = formWidget<QLineEdit>(c, "lineEdit_max");
    lineEdit_max->setEnabled(false);
    pushButton = formWidget<QPushButton>(c, "pushButton");
    checkBox_all = formWidget<QCheckBox>(c, "checkBox_all");
    checkBox_inCells = formWidget<QCheckBox>(c, "checkBox_inCells");
    FormRows(c)
        .row(comboBox)
        .row(checkBox_inCells)
        .row(label, lineEdit_min)
        .row(label_2, lineEdit_max)
        .row(checkBox_all)
        .row(pushButton);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    // No slot is connected yet, so checking this box does not disable the range fields; that is
    // why they are disabled by hand above.
    checkBox_all->setChecked(true);
    QMetaObject::connectSlotsByName(dock);
}

void Ui_FunctionControl::retranslateUi(QDockWidget* dock)
{
    auto translate = [](const char* source) { return QCoreApplication::translate("FunctionControl", source); };
    retranslateFrame(dock, PanelKind::Function);
    label->setText(translate("MIN:"));
    label_2->setText(translate("MAX:"));
    pushButton->setText(translate("Apply"));
    checkBox_all->setText(translate("All"));
    checkBox_inCells->setText(translate("Functions in faces"));
}

RangeTexts clampRangeTexts(const RangeTexts& texts, float lo, float hi)
{
    RangeTexts t = texts;
    const double low = lo, high = hi;
    auto number = [](const QString& text) { return typedNumberOrZero(text, NumberForm::Float); };
    // These two tests catch an interval that lies wholly outside the bounds and turn it into the
    // full range. With bounds 0 and 10, the texts 12 and 20 become 0 and 20 here and 0 and 10 at
    // the end; without this line the result would be 12 and 10, a crossed pair.
    if (number(t.min) > high) t.min = boundText(low);
    if (number(t.max) < low) t.max = boundText(high);
    if (number(t.max) < number(t.min)) std::swap(t.min, t.max);
    // The six-digit form of hi can itself round above hi. It is then rewritten to the same text,
    // so filterRange still recognises it as the bound.
    if (number(t.max) > high) t.max = boundText(high);
    if (number(t.min) < low) t.min = boundText(low);
    return t;
}

FunctionRange filterRange(const RangeTexts& texts, const FunctionRange& bounds)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {boundOrTyped(texts.min, bounds.min, bounds.max, -inf), boundOrTyped(texts.max, bounds.max, bounds.min, inf)};
}

FunctionControl::FunctionControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_)
{
    // Both calls come before the connections, so filling the widgets does not start a redraw.
    initCheckBox();
    initFields();
    connect(ui->comboBox, &QComboBox::currentIndexChanged, this, &FunctionControl::ChangeView);
    // The clicked signal comes from the user only, unlike toggled. The setChecked calls in
    // initCheckBox and refreshFromView therefore cannot switch the model's function kind.
    connect(ui->checkBox_inCells, &QCheckBox::clicked, this, &FunctionControl::ChangeFunc);
    // The form connects by name while the panel is still its frame base, which knows none
    // of these slots.
    connect(ui->checkBox_all, &QCheckBox::toggled, this, &FunctionControl::on_checkBox_all_toggled);
    connect(ui->pushButton, &QPushButton::clicked, this, &FunctionControl::on_pushButton_clicked);
    connect(ui->lineEdit_min, &QLineEdit::returnPressed, this, &FunctionControl::on_lineEdit_min_returnPressed);
    connect(ui->lineEdit_max, &QLineEdit::returnPressed, this, &FunctionControl::on_lineEdit_max_returnPressed);
    initialize();
    show();
}

ModelClass* FunctionControl::loadedModel() const
{
    // An active index below 1 counts as no model, and so does a missing view; callers have to
    // handle null.
    return view && view->modelList.activeIndex() >= 1 ? view->modelList.active() : nullptr;
}

void FunctionControl::refreshFromView()
{
    initCheckBox();
    const ModelClass* model = view ? view->modelList.active() : nullptr;
    // Overrides what initCheckBox derived from the function counts with the kind the model is
    // actually showing.
    if (model) ui->checkBox_inCells->setChecked(model->functionKind == 2);
}

void FunctionControl::initCheckBox()
{
    QCheckBox* box = ui->checkBox_inCells;
    const ModelClass* model = loadedModel();
    const BasicClass* mesh = model && !model->meshes.isEmpty() ? model->meshes.first() : nullptr;
    const BasicClass* grid = model && !model->grids.isEmpty() ? model->grids.first() : nullptr;
    // A zone with both kinds of function lets the user choose.
    for (const BasicClass* zone : {mesh, grid}) {
        if (zone && zone->nCellFuncs != 0 && zone->nVertexFuncs != 0) {
            box->setEnabled(true);
            if (model->functionKind == 2) box->setChecked(true);
            return;
        }
    }
    box->setEnabled(false);
    // When no choice is offered, the first mesh decides, and the first grid only if there is no
    // mesh.
    const BasicClass* deciding = mesh ? mesh : grid;
    if (!deciding)
        box->setChecked(false);
    else if (deciding->nCellFuncs != 0)
        box->setChecked(true);
}

void FunctionControl::ChangeView()
{
    const int index = ui->comboBox->currentIndex();
    ModelClass* model = loadedModel();
    if (index < 0 || !model) return;
    // The index has to be stored before initialize, which reads the range of the model's current
    // function.
    model->currentFunction = index;
    initialize();
    refreshModel(view, model, true);
    redrawView(view, true);
    view->repaintGradientDock();
}

void FunctionControl::initFields()
{
    const ModelClass* model = loadedModel();
    if (!model) return;
    // Filling an empty list selects entry 0 on its own; the refill must not apply that.
    QSignalBlocker blocker(ui->comboBox);
    const QStringList& names = model->functionKind == 2 ? model->cellFunctionNames : model->nodeFunctionNames;
    ui->comboBox->clear();
    ui->comboBox->addItems(names);
    // The index may be left over from the other kind: index 4 of five vertex functions has no
    // place in a list of two cell functions, so entry 0 is shown. The model keeps the old index
    // until ChangeView runs.
    const bool valid = model->currentFunction >= 0 && model->currentFunction < names.size();
    ui->comboBox->setCurrentIndex(valid ? model->currentFunction : 0);
}

void FunctionControl::ChangeFunc()
{
    if (ModelClass* model = loadedModel()) {
        if (ui->checkBox_inCells->isChecked())
            model->functionKind = 2;
        else if (ui->checkBox_inCells->isEnabled())
            model->functionKind = 1;
    }
    initFields();
    // The refill above had its signals blocked, so this call is what stores the shown index in the
    // model and redraws it.
    ChangeView();
}

void FunctionControl::initialize()
{
    const ModelClass* model = loadedModel();
    // Without a model, a known kind or a range, the fields keep their previous texts.
    if (!model || (model->functionKind != 1 && model->functionKind != 2)) return;
    const std::optional<FunctionRange> range = currentFunctionRange(model);
    if (!range) return;
    ui->lineEdit_max->setText(boundText(range->max));
    ui->lineEdit_min->setText(boundText(range->min));
}

void FunctionControl::on_checkBox_all_toggled(bool checked)
{
    ui->lineEdit_max->setEnabled(!checked);
    ui->lineEdit_min->setEnabled(!checked);
}

int FunctionControl::intersect(ModelClass* model, ModelClass** out)
{
    *out = nullptr;
    const std::optional<FunctionRange> bounds = currentFunctionRange(model);
    if (!bounds) return -2;
    const FunctionRange range = filterRange({ui->lineEdit_min->text(), ui->lineEdit_max->text()}, *bounds);
    // The upper bound goes first. Callers take any negative result as no points found, which
    // includes the -2 above.
    return model->setFuncIntersection(range.max, range.min, ui->comboBox->currentIndex(), out, model,
                                      view->nextListId, &view->palette);
}

void FunctionControl::on_pushButton_clicked()
{
    ModelClass* model = loadedModel();
    const std::optional<FunctionRange> bounds = currentFunctionRange(model);
    if (!model || !bounds) return;
    GLContextGuard guard(view);
    model->clearSelection();
    const ConfigData& config = view->config;
    ModelClass* out = nullptr;

    if (ui->checkBox_all->isChecked()) {
        // The filters come off first, and initialize then puts the range back into the fields.
        // Since intersect reads those fields, texts left from an earlier filter would otherwise
        // narrow the model again.
        for (MeshClass* mesh : model->meshes) mesh->releaseFilter();
        initialize();
        qDebug() << "2not construct new model";
        BuildingStatus status(this, view);
        if (intersect(model, &out) < 0) {
            warnNoPoints(this);
            return;
        }
        if (out) out->takeDrawSwitches(config);
        // The full range adds no model; one built from grid cells goes again at once.
        if (out && out != model) delete out;
        qDebug() << "not construct new model";
        ChangeView();
        status.restore();
        view->repaint();
        return;
    }

    const RangeTexts clamped = clampRangeTexts({ui->lineEdit_min->text(), ui->lineEdit_max->text()},
                                               bounds->min, bounds->max);
    // The clamped texts go back into the fields because intersect reads the widgets. With bounds 0
    // and 10, typing 8 and 3 shows 3 and 8, and the filter uses those.
    ui->lineEdit_min->setText(clamped.min);
    ui->lineEdit_max->setText(clamped.max);
    BuildingStatus status(this, view);
    if (intersect(model, &out) < 0) {
        warnNoPoints(this);
        return;
    }
    // A null result or the model itself means that no new model was made, so there is nothing to
    // join and the repaint at the end is enough.
    if (out && out != model) {
        out->takeDrawSwitches(config);
        out->needUpdate = 1;
        out->sliceI = out->sliceJ = out->sliceK = -1;
        out->updateView();
        // The refresh this starts removes this panel; its deletion waits for the event loop.
        view->joinModel(out, model, false);
        MainWindowLink* host = view->getMainWindow();
        if (host && !otherPanel<ObjectsControl>(view, PanelKind::Objects)) host->createPanel(PanelKind::Objects);
        view->repaint();
    }
    status.restore();
    view->repaint();
}

// Return in either field applies both. The fields are enabled only while "All" is off, so this
// takes the filtering branch.
void FunctionControl::on_lineEdit_min_returnPressed() { on_pushButton_clicked(); }

void FunctionControl::on_lineEdit_max_returnPressed() { on_pushButton_clicked(); }
