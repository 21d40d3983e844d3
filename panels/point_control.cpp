#include "panels/point_control.h"

#include "view/typed_number.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void Ui_PointControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::Point);
    QWidget* c = dockWidgetContents;
    QFont font;
    font.setFamilies({"Arial"});
    font.setPointSize(10);
    font.setBold(true);
    label = placeWidget<QLabel>(c, "label", 5, 0, 16, 16);
    label_2 = placeWidget<QLabel>(c, "label_2", 5, 20, 16, 16);
    label_3 = placeWidget<QLabel>(c, "label_3", 5, 40, 16, 16);
    for (QLabel* l : {label, label_2, label_3}) l->setFont(font);
    lnEd_X = placeWidget<QLineEdit>(c, "lnEd_X", 20, 0, 131, 20);
    lnEd_Y = placeWidget<QLineEdit>(c, "lnEd_Y", 20, 20, 131, 20);
    lnEd_Z = placeWidget<QLineEdit>(c, "lnEd_Z", 20, 40, 131, 20);
    pushButton = placeWidget<QPushButton>(c, "pushButton", 40, 60, 75, 23);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void Ui_PointControl::retranslateUi(QDockWidget* dock)
{
    retranslateFrame(dock, PanelKind::Point);
    label->setText(QCoreApplication::translate("PointControl", "X:"));
    label_2->setText(QCoreApplication::translate("PointControl", "Y:"));
    label_3->setText(QCoreApplication::translate("PointControl", "Z:"));
    pushButton->setText(QCoreApplication::translate("PointControl", "Save"));
}

PointControl::PointControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_)
{
    // The form connects by name while the panel is still its frame base, which knows none
    // of these slots.
    connect(ui->pushButton, &QPushButton::clicked, this, &PointControl::on_pushButton_clicked);
    connect(ui->lnEd_X, &QLineEdit::returnPressed, this, &PointControl::on_lnEd_X_returnPressed);
    connect(ui->lnEd_Y, &QLineEdit::returnPressed, this, &PointControl::on_lnEd_Y_returnPressed);
    connect(ui->lnEd_Z, &QLineEdit::returnPressed, this, &PointControl::on_lnEd_Z_returnPressed);
    show();
}

QLineEdit* PointControl::field(int axis) const
{
    QLineEdit* const fields[3] = {ui->lnEd_X, ui->lnEd_Y, ui->lnEd_Z};
    return fields[axis];
}

void PointControl::setPointCoords(double x, double y, double z)
{
    const double values[3] = {x, y, z};
    for (int a = 0; a < 3; ++a) {
        keptValues[a] = values[a];
        keptTexts[a] = QString::number(values[a], 'g', 6);
        field(a)->setText(keptTexts[a]);
    }
    kept = true;
}

void PointControl::on_pushButton_clicked()
{
    double p[3];
    for (int a = 0; a < 3; ++a) {
        QLineEdit* edit = field(a);
        if (kept && edit->text() == keptTexts[a]) {
            p[a] = keptValues[a];
            continue;
        }
        const std::optional<double> typed = typedNumber(edit->text(), NumberForm::Float);
        if (!typed) {
            edit->setFocus();
            edit->selectAll();
            return;
        }
        p[a] = *typed;
    }
    if (view) view->changePointAttr(p[0], p[1], p[2]);
}

void PointControl::on_lnEd_X_returnPressed() { on_pushButton_clicked(); }
void PointControl::on_lnEd_Y_returnPressed() { on_pushButton_clicked(); }
void PointControl::on_lnEd_Z_returnPressed() { on_pushButton_clicked(); }
