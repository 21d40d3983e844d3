/*
 * Feeds the stereo settings of the active model from three spin boxes, two projection buttons and
 * a check box. A change of a factor or projection runs ChangeView, which writes the whole form
 * into the model and asks the view to update its stereo state. The image swap has its own slot and
 * touches nothing else. The same three spin boxes serve both projections, and only their labels
 * change.
 */
#include "panels/stereo3d_control.h"

#include "model/model_class.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {
// The range runs from -limit to limit and must include the starting value of 1, or the spin box
// would clamp it. Nothing is connected yet, so setting the value here does not reach the model.
QDoubleSpinBox* factorSpin(QWidget* parent, const char* name, double limit, double step)
{
    auto* spin = new QDoubleSpinBox(parent);
    spin->setObjectName(name);
    spin->setMaximumSize(QSize(50, 16777215));
    spin->setMinimum(-limit);
    spin->setMaximum(limit);
    spin->setSingleStep(step);
    spin->setValue(1);
    return spin;
}

QLabel* gridLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}
}  // namespace

void Ui_Stereo3DControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::Stereo3D);
    dock->setWindowModality(Qt::NonModal);
    dock->setAcceptDrops(false);
    QWidget* c = dockWidgetContents;
    layoutWidget = formWidget<QWidget>(c, "layoutWidget");
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName("gridLayout");
    gridLayout->setContentsMargins(0, 0, 0, 0);
    label_focus_z = gridLabel(layoutWidget, "label_focus_z");
    // The row and column arguments place each widget, not the order of these calls: focus Z goes
    // in the third row although it is added first.
    gridLayout->addWidget(label_focus_z, 2, 0, 1, 1);
    label_eye_x = gridLabel(layoutWidget, "label_eye_x");
    gridLayout->addWidget(label_eye_x, 0, 0, 1, 1);
    set_eye_x = factorSpin(layoutWidget, "set_eye_x", 5, 0.05);
    gridLayout->addWidget(set_eye_x, 0, 1, 1, 1);
    set_eye_z = factorSpin(layoutWidget, "set_eye_z", 50, 0.1);
    QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    policy.setHeightForWidth(set_eye_z->sizePolicy().hasHeightForWidth());
    set_eye_z->setSizePolicy(policy);
    gridLayout->addWidget(set_eye_z, 1, 1, 1, 1);
    set_focus_z = factorSpin(layoutWidget, "set_focus_z", 50, 0.1);
    gridLayout->addWidget(set_focus_z, 2, 1, 1, 1);
    label_eye_z = gridLabel(layoutWidget, "label_eye_z");
    gridLayout->addWidget(label_eye_z, 1, 0, 1, 1);
    checkBox_invertChanel = formWidget<QCheckBox>(c, "checkBox_invertChanel");
    rb_ortho = formWidget<QRadioButton>(c, "rb_ortho");
    // Matches the label texts set by retranslateUi, which are the orthographic ones.
    rb_ortho->setChecked(true);
    rb_frustrum = formWidget<QRadioButton>(c, "rb_frustrum");
    FormRows(c).row(layoutWidget).row(rb_frustrum).row(rb_ortho).row(checkBox_invertChanel);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void Ui_Stereo3DControl::retranslateUi(QDockWidget* dock)
{
    retranslateFrame(dock, PanelKind::Stereo3D);
    label_focus_z->setText(QCoreApplication::translate("Stereo3DControl", "Focus Z"));
    label_eye_x->setText(QCoreApplication::translate("Stereo3DControl", "Eye X-diff"));
    label_eye_z->setText(QCoreApplication::translate("Stereo3DControl", "Eye Z"));
    checkBox_invertChanel->setText(QCoreApplication::translate("Stereo3DControl", "Invert R vs L"));
    rb_ortho->setText(QCoreApplication::translate("Stereo3DControl", "ortho"));
    rb_frustrum->setText(QCoreApplication::translate("Stereo3DControl", "frustrum"));
}

Stereo3DControl::Stereo3DControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_)
{
    // The box shows the model's own swap; showing it changes nothing in the model.
    if (const ModelClass* model = view ? view->modelList.active() : nullptr) {
        // Keeps toggled from being emitted while the box takes over the model's state.
        QSignalBlocker blocker(ui->checkBox_invertChanel);
        ui->checkBox_invertChanel->setChecked(model->invertChannels != 0);
    }
    // The form connects by name while the panel is still its frame base, which knows
    // neither slot.
    connect(ui->checkBox_invertChanel, &QCheckBox::toggled, this, &Stereo3DControl::on_checkBox_invertChanel_toggled);
    for (QDoubleSpinBox* spin : {ui->set_eye_x, ui->set_eye_z, ui->set_focus_z})
        connect(spin, &QDoubleSpinBox::valueChanged, this, &Stereo3DControl::ChangeView);
    // Switching the projection toggles both buttons, so ChangeView runs twice; the second run
    // finds the model's projection already equal and leaves the labels alone.
    for (QRadioButton* projection : {ui->rb_ortho, ui->rb_frustrum})
        connect(projection, &QRadioButton::toggled, this, &Stereo3DControl::ChangeView);
    // Applies the form's starting state to the active model at once: a factor of 1 in each spin
    // box and the orthographic projection.
    ChangeView();
    show();
}

void Stereo3DControl::ChangeView()
{
    ModelClass* model = view ? view->modelList.active() : nullptr;
    if (!model) return;
    // The widget names follow the orthographic labels while the model's fields follow the
    // perspective ones, so set_eye_z feeds focalFactor and set_focus_z feeds farFactor. For
    // example, 0.5, 2 and 10 from top to bottom become near 0.5, focal 2 and far 10.
    model->nearFactor = ui->set_eye_x->value();
    model->focalFactor = ui->set_eye_z->value();
    model->farFactor = ui->set_focus_z->value();
    const bool orthographic = ui->rb_ortho->isChecked();
    // The model's flag is reduced to a bool before the comparison. Labels are rewritten only when
    // the projection really changes, not on each step of a spin box.
    if (orthographic != (model->orthographic != 0)) {
        if (orthographic) {
            ui->label_eye_x->setText(tr("Eye X-diff"));
            ui->label_eye_z->setText(tr("Eye Z"));
            ui->label_focus_z->setText(tr("Focus Z"));
        } else {
            ui->label_eye_x->setText(tr("Near"));
            ui->label_eye_z->setText(tr("Focus"));
            ui->label_focus_z->setText(tr("Far"));
        }
        model->orthographic = orthographic;
    }
    // Reached only with a model, which also means that view is not null.
    view->updateStereo();
}

void Stereo3DControl::on_checkBox_invertChanel_toggled(bool checked)
{
    ModelClass* model = view ? view->modelList.active() : nullptr;
    if (!model) return;
    model->invertChannels = checked;
    view->updateGL();
}
