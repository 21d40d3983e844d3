#include "panels/intersect_control.h"

#include "geometry/transform_matrix.h"
#include "model/clip_plane_class.h"
#include "model/model_class.h"
#include "view/gl_context_guard.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

void Ui_IntersectControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::Intersect);
    lineEdit_point = new QLineEdit(dockWidgetContents);
    lineEdit_point->setObjectName("lineEdit_point");
    lineEdit_point->setGeometry(59, 0, 91, 22);
    lineEdit_normal = new QLineEdit(dockWidgetContents);
    lineEdit_normal->setObjectName("lineEdit_normal");
    lineEdit_normal->setGeometry(59, 30, 91, 22);
    checkBox_clipping_r = new QCheckBox(dockWidgetContents);
    checkBox_clipping_r->setObjectName("checkBox_clipping_r");
    checkBox_clipping_r->setGeometry(3, 80, 161, 17);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void Ui_IntersectControl::retranslateUi(QDockWidget* dock)
{
    auto translate = [](const char* source) { return QCoreApplication::translate("IntersectControl", source); };
    retranslateFrame(dock, PanelKind::Intersect);
    lineEdit_point->setText(translate("1;1;4"));
    lineEdit_normal->setText(translate("1;0;0"));
    checkBox_clipping_r->setText(translate("Draw clipping rectangle"));
}

IntersectControl::IntersectControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_)
{
    connect(ui->checkBox_clipping_r, &QCheckBox::clicked, this, &IntersectControl::ChangeSurf);
    initialize();
    show();
}

void IntersectControl::get_point(_DREAL3 p) { readPointText(ui->lineEdit_point->text(), p); }

void IntersectControl::get_normal(_DREAL3 n) { readPointText(ui->lineEdit_normal->text(), n); }

void IntersectControl::set_point(_DREAL3 p) { ui->lineEdit_point->setText(pointText(p)); }

void IntersectControl::set_normal(_DREAL3 n) { ui->lineEdit_normal->setText(pointText(n, 3, 3, 2)); }

void IntersectControl::ChangeSurf()
{
    if (!view) return;
    ModelClass* model = view->modelList.active();
    if (model && ui->checkBox_clipping_r->isChecked()) {
        // The plane keeps its own exact point and normal (a drag has written them into it);
        // the texts only show them rounded.
        ClipPlaneClass* plane = model->clipPlane;
        GLContextGuard guard(view);
        model->clearSelection();
        plane->computePolygon(model->bboxMin, model->bboxMax);
        plane->transform->reset();
    }
    view->repaint();
}

void IntersectControl::initialize()
{
    const ModelClass* model = view ? view->modelList.active() : nullptr;
    if (!model) return;
    ui->lineEdit_normal->setText(pointText(model->clipPlane->normal));
    ui->lineEdit_point->setText(pointText(model->clipPlane->point));
}

void IntersectControl::ChangeView() { ++changeViewCalls; }
