/*
 * Builds a new model of isosurfaces from the current vertex function of an existing one.
 * ChangeView decides which models are treated, ChangeViewInModel turns the controls into levels
 * through isoLevels and joins the result to the list, and ChangeIsoMode only swaps the visible
 * controls without building. A changed count builds at once, while typed values wait for Return.
 */
#include "panels/iso_control.h"

#include "model/model_class.h"
#include "view/gl_context_guard.h"
#include "view/typed_number.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>

void Ui_IsoControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::Iso);
    QWidget* c = dockWidgetContents;
    checkBox_uniformity = formWidget<QCheckBox>(c, "checkBox_uniformity");
    label_count = formWidget<QLabel>(c, "label_count");
    spinBox_count = formWidget<QSpinBox>(c, "spinBox_count");
    spinBox_count->setMinimum(1);
    spinBox_count->setValue(3);
    // The values share the count's place; one of the two pairs is shown.
    lineEdit_count = formWidget<QLineEdit>(c, "lineEdit_count");
    lineEdit_count->setMouseTracking(false);
    lineEdit_count->setAcceptDrops(false);
    lineEdit_count->setInputMethodHints(Qt::ImhDigitsOnly);
    lineEdit_count->setReadOnly(false);
    label_count2 = formWidget<QLabel>(c, "label_count2");
    FormRows(c).row(checkBox_uniformity).row(label_count).sharing(label_count2).row(spinBox_count).sharing(lineEdit_count);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    // Checked before the constructor connects toggled, so ChangeIsoMode does not run for it; the
    // constructor sets the visible pair itself.
    checkBox_uniformity->setChecked(true);
    QMetaObject::connectSlotsByName(dock);
}

void Ui_IsoControl::retranslateUi(QDockWidget* dock)
{
    auto translate = [](const char* source) { return QCoreApplication::translate("IsoControl", source); };
    retranslateFrame(dock, PanelKind::Iso);
    checkBox_uniformity->setText(translate("Uniformity"));
    label_count->setText(translate("Count of intersections:"));
    label_count2->setText(translate("Intersection values:"));
}

std::vector<float> isoLevels(bool uniform, int count, const QString& values, float lo, float hi)
{
    std::vector<float> levels;
    if (uniform) {
        const int n = std::max(count, 1);
        const float width = std::fabs(hi - lo);
        const float parts = static_cast<float>(n + 1);
        // Splits the range into one part more than there are levels, so neither bound is a level:
        // 0 to 8 with a count of 3 gives 2, 4 and 6. Equal bounds give the same level n times.
        for (int i = 0; i < n; ++i) levels.push_back(lo + static_cast<float>(i + 1) * width / parts);
        return levels;
    }
    // Empty parts are dropped, so "1;;2.5" gives two levels, and an empty text gives none.
    for (const QString& part : values.split(';', Qt::SkipEmptyParts, Qt::CaseSensitive))
        levels.push_back(static_cast<float>(typedNumberOrZero(part, NumberForm::Float)));
    return levels;
}

IsoControl::IsoControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_)
{
    disableWithoutFunctions();
    connect(ui->checkBox_uniformity, &QCheckBox::toggled, this, &IsoControl::ChangeIsoMode);
    connect(ui->spinBox_count, &QSpinBox::valueChanged, this, &IsoControl::ChangeView);
    connect(ui->lineEdit_count, &QLineEdit::returnPressed, this, &IsoControl::ChangeView);
    ui->lineEdit_count->hide();
    ui->spinBox_count->show();
    ui->label_count->show();
    ui->label_count2->hide();
    show();
}

void IsoControl::disableWithoutFunctions()
{
    const ModelClass* model = view ? view->modelList.active() : nullptr;
    if (model && !model->nodeFunctionNames.isEmpty()) return;
    ui->spinBox_count->setEnabled(false);
    ui->lineEdit_count->setEnabled(false);
}

void IsoControl::initFields() { disableWithoutFunctions(); }

void IsoControl::ChangeIsoMode()
{
    const bool uniform = ui->checkBox_uniformity->isChecked();
    ui->lineEdit_count->setVisible(!uniform);
    ui->label_count2->setVisible(!uniform);
    ui->spinBox_count->setVisible(uniform);
    ui->label_count->setVisible(uniform);
}

ModelClass* IsoControl::ChangeViewInModel(ModelClass* model)
{
    if (!view || !model) return nullptr;
    const int func = model->currentFunction;
    if (func < 0 || func >= model->nodeFunctionNames.size()) return nullptr;
    // Without a range array the bound falls back to 0, so uniform levels all come out as 0 if both
    // are absent; typed values do not use the range.
    const float lo = model->nodeFuncMin ? model->nodeFuncMin[func] : 0.0f;
    const float hi = model->nodeFuncMax ? model->nodeFuncMax[func] : 0.0f;
    std::vector<float> levels = isoLevels(ui->checkBox_uniformity->isChecked(), ui->spinBox_count->value(),
                                          ui->lineEdit_count->text(), lo, hi);
    ModelListClass& list = view->modelList;
    if (ModelClass* current = list.active()) current->clearSelection();
    ModelClass* built = nullptr;
    // A negative result ends here with nothing joined. Any other result is taken to mean that
    // built has been set, as it is used at once below.
    if (model->setIsosurfaces(levels.data(), static_cast<int>(levels.size()), &built, model, view->nextListId) < 0)
        return nullptr;
    built->takeDrawSwitches(view->config);
    view->joinModel(built, model, false);
    return built;
}

void IsoControl::ChangeView()
{
    // The kept message comes back on every road, also when nothing is built.
    BuildingStatus status(this, view);
    if (!view || view->modelList.count() < 2) return;
    ModelListClass& list = view->modelList;
    GLContextGuard guard(view);
    const int before = list.count();
    if (ModelClass* current = list.active()) current->clearSelection();
    ModelClass* built = nullptr;
    // Entry 0 stands for the whole list: while it is active, the other models are treated in turn,
    // and those without a current vertex function give nothing.
    if (list.activeIndex() == 0) {
        // Isosurface sets appended on the way have no vertex functions and are passed over.
        for (int i = 1; i < list.count(); ++i) built = ChangeViewInModel(list.at(i));
        // Makes entry 0 active again, whatever the joins have done to the choice.
        list.setActiveModel(list.at(0));
    } else {
        built = ChangeViewInModel(list.active());
    }
    // built holds only the last call's result. If model 1 gives a surface and model 2 does not,
    // built is null at the end, but the count has grown, and the warning must not appear.
    if (!built && list.count() == before) {
        warnNoPoints(this);
        return;
    }
    view->updateInterface();
    qDebug() << "IsoControl::ChangeView";
    view->repaint();
    status.restore();
}
