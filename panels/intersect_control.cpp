/*
 * Edits the cutting plane stored in the active model and cuts the model with it. A cut takes its
 * values from the plane, not from the text fields: storeTypedTexts moves edited texts into it,
 * ChangeSurf outlines it while the box is checked, and ChangeView runs both before cutting. From
 * there models without grids are cut in place, while models with grids give a new section model.
 * initialize goes the other way, from the plane back to the texts, and the fields' modified flags
 * tell typed text from text the panel wrote.
 */
#include "panels/intersect_control.h"

#include "geometry/basic_class.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "geometry/transform_matrix.h"
#include "model/clip_plane_class.h"
#include "model/model_class.h"
#include "view/gl_context_guard.h"
#include "view/picked_vertex.h"
#include "view/status_message.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

void Ui_IntersectControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::Intersect);
    QWidget* c = dockWidgetContents;
    lineEdit_point = formWidget<QLineEdit>(c, "lineEdit_point");
    label_point = formWidget<QLabel>(c, "label_point");
    lineEdit_normal = formWidget<QLineEdit>(c, "lineEdit_normal");
    label_normal = formWidget<QLabel>(c, "label_normal");
    reloadSelectButton = formWidget<QPushButton>(c, "reloadSelectButton");
    checkBox_smooth = formWidget<QCheckBox>(c, "checkBox_smooth");
    checkBox_smooth->setCheckable(true);
    checkBox_smooth->setChecked(false);
    checkBox_smooth->setEnabled(false);
    pushButton_OK = formWidget<QPushButton>(c, "pushButton_OK");
    checkBox_clipping_r = formWidget<QCheckBox>(c, "checkBox_clipping_r");
    checkBox_include = formWidget<QCheckBox>(c, "checkBox_include");
    checkBox_invert = formWidget<QCheckBox>(c, "checkBox_invert");
    FormRows(c)
        .row(label_point, lineEdit_point)
        .row(label_normal, lineEdit_normal)
        .row(checkBox_smooth)
        .row(checkBox_clipping_r)
        .row(checkBox_include)
        .row(checkBox_invert)
        .row(reloadSelectButton)
        .row(pushButton_OK);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void Ui_IntersectControl::retranslateUi(QDockWidget* dock)
{
    auto translate = [](const char* source) { return QCoreApplication::translate("IntersectControl", source); };
    retranslateFrame(dock, PanelKind::Intersect);
    lineEdit_point->setText(translate("1;1;4"));
    label_point->setText(translate("Point:"));
    lineEdit_normal->setText(translate("1;0;0"));
    label_normal->setText(translate("Normal:"));
    reloadSelectButton->setText(translate("LoadFromSel"));
    checkBox_smooth->setText(translate("Smooth Intersection"));
    pushButton_OK->setText(translate("Apply"));
    checkBox_clipping_r->setText(translate("Draw clipping rectangle"));
    checkBox_include->setText(translate("Include intersected primitives"));
    checkBox_invert->setText(translate("Invert normal"));
}

IntersectControl::IntersectControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_)
{
    if (view && view->modelList.activeIndex() > 0) offerSmooth();
    connect(ui->lineEdit_point, &QLineEdit::returnPressed, this, &IntersectControl::ChangeView);
    connect(ui->lineEdit_normal, &QLineEdit::returnPressed, this, &IntersectControl::ChangeView);
    connect(ui->pushButton_OK, &QPushButton::clicked, this, &IntersectControl::ChangeView);
    // clicked is sent for the user's clicks and not for setChecked, so code that clears the box
    // has to call ChangeSurf itself where it wants the repaint.
    connect(ui->checkBox_clipping_r, &QCheckBox::clicked, this, &IntersectControl::ChangeSurf);
    // While the plane acts on the view its panel is not left behind another tab.
    connect(ui->checkBox_clipping_r, &QCheckBox::toggled, this, [this](bool on) {
        if (on) raise();
    });
    // The form's by-name connection ran before this class was complete.
    connect(ui->reloadSelectButton, &QPushButton::clicked, this, &IntersectControl::on_reloadSelectButton_clicked);
    initialize();
    show();
}

void IntersectControl::closeEvent(QCloseEvent* event)
{
    if (ui->checkBox_clipping_r->isChecked()) {
        // ChangeSurf finds the box cleared and only repaints, which takes the outline off the
        // view; it has to come after the box changes.
        ui->checkBox_clipping_r->setChecked(false);
        ChangeSurf();
    }
    FramedPanel::closeEvent(event);
}

void IntersectControl::get_point(_DREAL3 p) { readPointText(ui->lineEdit_point->text(), p); }

namespace {
// The normal text read over n; false, and n kept, for a normal of zero length.
bool readNormalText(const QString& text, double n[3])
{
    // Reads into a copy, so a refused normal never touches n. A text of "0;0;0" is refused, while
    // "1;0" with its two parts counts as accepted and leaves the old values.
    double typed[3] = {n[0], n[1], n[2]};
    if (readPointText(text, typed) && !ClipPlaneClass::isPlaneNormal(typed)) return false;
    std::copy(typed, typed + 3, n);
    return true;
}
}  // namespace

void IntersectControl::get_normal(_DREAL3 n) { readNormalText(ui->lineEdit_normal->text(), n); }

void IntersectControl::set_point(_DREAL3 p) { ui->lineEdit_point->setText(pointText(p)); }

void IntersectControl::set_normal(_DREAL3 n) { ui->lineEdit_normal->setText(pointText(n, 3, 3, 2)); }

bool IntersectControl::storeTypedTexts(ClipPlaneClass* plane)
{
    // A plane that is not editable ignores the texts, yet the result is true, so a cut goes on
    // with the plane's own values.
    if (!plane->editable) return true;
    // setText clears the modified flag, so only typed text is read back. Without this test, a
    // plane at 0.123456789 could be overwritten by the rounded text that shows it, with nothing
    // having been typed.
    if (ui->lineEdit_normal->isModified() && !readNormalText(ui->lineEdit_normal->text(), plane->normal)) {
        showRefusal(view, tr("\"%1\" is no normal of a plane: its length is zero").arg(ui->lineEdit_normal->text()));
        // Writing the text also clears the flag, so the next Apply uses the plane's normal instead
        // of refusing again.
        ui->lineEdit_normal->setText(pointText(plane->normal));
        return false;
    }
    // Reached after the normal has been accepted, so a refusal leaves the point unstored too.
    if (ui->lineEdit_point->isModified()) get_point(plane->point);
    return true;
}

void IntersectControl::ChangeSurf()
{
    if (!view) return;
    ModelClass* model = view->modelList.active();
    if (model && ui->checkBox_clipping_r->isChecked()) {
        raise();
        ClipPlaneClass* plane = model->clipPlane;
        // A refused normal leaves the plane as it was, outlined all the same.
        storeTypedTexts(plane);
        GLContextGuard guard(view);
        model->clearSelection();
        plane->computePolygon(model->bboxMin, model->bboxMax);
        plane->transform->reset();
    }
    view->repaint();
}

void IntersectControl::ChangeView()
{
    if (!view || view->modelList.count() < 2) return;
    ModelClass* model = view->modelList.active();
    if (!model) return;
    // A refused text cuts nothing; its note is not covered by "Building model...".
    ClipPlaneClass* plane = model->clipPlane;
    if (!storeTypedTexts(plane)) return;
    ChangeSurf();
    GLContextGuard guard(view);
    BuildingStatus status(this, view);
    double point[3] = {plane->point[0], plane->point[1], plane->point[2]};
    double normal[3] = {plane->normal[0], plane->normal[1], plane->normal[2]};
    const bool include = ui->checkBox_include->isChecked();
    const bool invert = ui->checkBox_invert->isChecked();

    // Without grids the cut is a setting of the model itself: nothing joins the list, and the
    // method ends here with the clipping box as it was.
    if (model->grids.isEmpty()) {
        model->setPlaneIntersection(point, normal, include, invert);
        model->viewSettings.viewIntersect = 2;
        view->updateInterface();
        status.restore();
        redrawView(view, true);
        return;
    }

    ui->checkBox_clipping_r->setChecked(false);
    ModelClass* section = nullptr;
    // The smooth cut takes neither the include nor the invert box into account; among the grid
    // cuts those two reach only the cube cut.
    const int result =
        ui->checkBox_smooth->isChecked()
            ? model->setSmoothIntersection(point, normal, &section, model, view->nextListId,
                                           view->config.onlyIntersectPlane)
            : model->setCubesIntersection(false, point, normal, &section, model, view->nextListId, include, invert);
    // A result of 1 still hands over the zones finished before memory ran out.
    if (result < 0 || !section) {
        warnNoPoints(this);
        return;
    }
    addBuiltModel(view, section, model, status);
    // Reads the plane of whichever model is active now and clears the modified flags.
    initialize();
}

void IntersectControl::initialize()
{
    const ModelClass* model = view ? view->modelList.active() : nullptr;
    if (!model) return;
    // setText also marks the fields as unmodified, so edits not yet applied are dropped.
    ui->lineEdit_normal->setText(pointText(model->clipPlane->normal));
    ui->lineEdit_point->setText(pointText(model->clipPlane->point));
    offerSmooth();
}

void IntersectControl::offerSmooth()
{
    const ModelClass* model = view ? view->modelList.active() : nullptr;
    if (model && !model->grids.isEmpty()) {
        ui->checkBox_smooth->setEnabled(true);
        return;
    }
    // Cleared as well as disabled, so that an old tick does not return when a model with grids
    // becomes active.
    ui->checkBox_smooth->setChecked(false);
    ui->checkBox_smooth->setEnabled(false);
}

void IntersectControl::on_reloadSelectButton_clicked()
{
    if (!view || view->modelList.count() < 2) return;
    const ModelClass* model = view->modelList.active();
    if (!model) return;
    const PickRecord& pick = model->currentPick;
    if (pick.pickType != 1) return;
    const double* vertex = pickedVertex(*model, pick);
    if (!vertex) return;
    ui->lineEdit_point->setText(pointText(vertex));
    // setText has just cleared the flag; without setting it, storeTypedTexts would pass over the
    // picked point and Apply would cut at the old one.
    ui->lineEdit_point->setModified(true);
}

