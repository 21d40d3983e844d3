/*
 * Carries the widget values into the view's palette, rebuilds its table and texture, and
 * regenerates the coloured lines of the active model from the result. The constructor first copies
 * the palette into the widgets and only then connects them; after that a change of size,
 * repetition or line colour, or Return in the value field, runs ChangeView. The exact-value box
 * only shows or hides its field, so its new state reaches the lines with the next ChangeView. The
 * palette belongs to the view, and this panel keeps no copy of it.
 */
#include "panels/color_size_control.h"

#include "geometry/palette.h"
#include "model/model_class.h"
#include "panels/function_range.h"
#include "panels/gradient_control.h"
#include "panels/panel_registry.h"
#include "view/gl_context_guard.h"
#include "view/typed_number.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {
QSpinBox* sizeSpin(QWidget* parent, const char* name, int value)
{
    auto* spin = formWidget<QSpinBox>(parent, name);
    // The range must precede the value, because QSpinBox clamps each value to the range it has at
    // that moment. Palette sizes outside 2 to 110 are clamped in the same way when the constructor
    // shows them.
    spin->setRange(2, 110);
    spin->setValue(value);
    return spin;
}
}  // namespace

void Ui_ColorSizeControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::ColorSize);
    QWidget* c = dockWidgetContents;
    spinBox_func_size = sizeSpin(c, "spinBox_func_size", 3);
    spinBox_palette_size = sizeSpin(c, "spinBox_palette_size", 4);
    label_func_size = formWidget<QLabel>(c, "label_func_size");
    label_palette_size = formWidget<QLabel>(c, "label_palette_size");
    checkBox_repeat = formWidget<QCheckBox>(c, "checkBox_repeat");
    checkBox_color = formWidget<QCheckBox>(c, "checkBox_color");
    lineEdit_exact = formWidget<QLineEdit>(c, "lineEdit_exact");
    label_exact = formWidget<QLabel>(c, "label_exact");
    label_exact->setEnabled(true);
    checkBox_exact = formWidget<QCheckBox>(c, "checkBox_exact");
    checkBox_exact->setFocusPolicy(Qt::StrongFocus);
    FormRows(c)
        .row(checkBox_exact)
        .row(label_func_size, spinBox_func_size)
        .row(label_palette_size, spinBox_palette_size)
        .row(checkBox_repeat)
        .row(checkBox_color)
        .row(label_exact, lineEdit_exact);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void Ui_ColorSizeControl::retranslateUi(QDockWidget* dock)
{
    auto translate = [](const char* source) { return QCoreApplication::translate("ColorSizeControl", source); };
    retranslateFrame(dock, PanelKind::ColorSize);
    label_func_size->setText(translate("Function size"));
    label_palette_size->setText(translate("Palette size"));
    checkBox_repeat->setText(translate("Repeat colors"));
    checkBox_color->setText(translate("Lines without colors"));
    label_exact->setText(translate("Isoline value:"));
    checkBox_exact->setText(translate("Use exact value"));
}

std::optional<double> exactIsolineT(const ModelClass* model, double value)
{
    const std::optional<FunctionRange> range = currentFunctionRange(model);
    if (!range) return std::nullopt;
    const double min = range->min, max = range->max;
    // For a range of 10 to 30, the value 15 gives 5 / 20 = 0.25 and 40 gives 1.5. Equal bounds
    // would divide by zero, so they take the 0 branch.
    return min < max ? (value - min) / (max - min) : 0.0;
}

ColorSizeControl::ColorSizeControl(QWidget* parent, GLWidget* view_) : PanelBase(parent)
{
    ui.setupUi(this);
    view = view_;
    // The widgets show the palette; nothing is connected yet, so nothing is rebuilt.
    if (view) {
        const Palette& palette = view->palette;
        // After a ChangeView without repetition this shows the palette size, since that is what
        // was stored as the function size; the number typed earlier is not kept.
        ui.spinBox_func_size->setValue(palette.functionSize);
        ui.spinBox_palette_size->setValue(palette.paletteSize);
        ui.checkBox_repeat->setChecked(palette.repeatColors != 0);
        ui.checkBox_color->setChecked(palette.linesWithoutColors != 0);
    }
    connect(ui.spinBox_func_size, &QSpinBox::valueChanged, this, &ColorSizeControl::ChangeView);
    connect(ui.spinBox_palette_size, &QSpinBox::valueChanged, this, &ColorSizeControl::ChangeView);
    connect(ui.checkBox_repeat, &QCheckBox::toggled, this, &ColorSizeControl::ChangeView);
    connect(ui.checkBox_color, &QCheckBox::toggled, this, &ColorSizeControl::ChangeView);
    connect(ui.lineEdit_exact, &QLineEdit::returnPressed, this, &ColorSizeControl::ChangeView);
    connect(ui.checkBox_exact, &QCheckBox::toggled, this, &ColorSizeControl::ChangeInterface);
    // The exact-value box starts unchecked and its signal has not fired yet, so the hidden state
    // that ChangeInterface would give is set by hand.
    ui.label_exact->hide();
    ui.lineEdit_exact->hide();
    show();
}

void ColorSizeControl::ChangeView()
{
    if (!view) return;
    Palette& palette = view->palette;
    palette.repeatColors = ui.checkBox_repeat->checkState() == Qt::Checked ? 2 : 0;
    palette.paletteSize = ui.spinBox_palette_size->value();
    // Without repetition the table has one entry per hue.
    palette.functionSize = palette.repeatColors ? ui.spinBox_func_size->value() : ui.spinBox_palette_size->value();
    palette.linesWithoutColors = ui.checkBox_color->isChecked() ? 1 : 0;
    // The guard lives until the function returns, so the line generation and updateView below run
    // under it as well as the texture upload.
    GLContextGuard guard(view);
    palette.build(view->config.isoline_V, view->config.grayScaleTexture);
    if (guard.isCurrent()) palette.createTexture();

    ModelClass* model = view->modelList.activeIndex() >= 1 ? view->modelList.active() : nullptr;
    // Leaving here keeps the new palette and texture but skips the lines, the Gradient panel and
    // the repaint.
    if (!model || model->viewSettings.viewFaces != 5) return;
    if (model->viewSettings.viewColorLines) {
        if (!ui.checkBox_exact->isChecked()) {
            model->generateLines(&palette);
        } else if (const std::optional<double> t = exactIsolineT(model, typedNumberOrZero(ui.lineEdit_exact->text(), NumberForm::Float))) {
            model->generateIsoLines(*t);
        }
        model->needUpdate = 1;
        model->sliceI = model->sliceJ = model->sliceK = -1;
        model->updateView();
    }
    if (MainWindowLink* host = view->getMainWindow()) {
        const bool white = palette.linesWithoutColors == 1;
        // Looks the panel up at each call instead of keeping a pointer, because removePanel and
        // createPanel below change the answer. The last test therefore also sees a panel created
        // just before it.
        auto gradient = [this] { return otherPanel<GradientControl>(view, PanelKind::Gradient); };
        if (white && gradient())
            host->removePanel(PanelKind::Gradient);
        else if (!white && !gradient())
            host->createPanel(PanelKind::Gradient);
        if (gradient()) view->repaintGradientDock();
    }
    view->repaint();
}

void ColorSizeControl::ChangeInterface()
{
    const bool shown = ui.checkBox_exact->isChecked();
    ui.label_exact->setVisible(shown);
    ui.lineEdit_exact->setVisible(shown);
}
