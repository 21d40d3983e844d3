/*
 * Shows a vertex position in three text fields and sends the edited position back to the view.
 * Coordinates arrive through setPointCoords, which remembers both the exact values and the texts
 * written for them. Saving compares each field with its remembered text to choose between the
 * exact value and a newly parsed one, and calls the view only once all three are known.
 */
#include "panels/point_control.h"

#include "view/status_message.h"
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
    label = formWidget<QLabel>(c, "label");
    label_2 = formWidget<QLabel>(c, "label_2");
    label_3 = formWidget<QLabel>(c, "label_3");
    for (QLabel* l : {label, label_2, label_3}) l->setFont(font);
    lnEd_X = formWidget<QLineEdit>(c, "lnEd_X");
    lnEd_Y = formWidget<QLineEdit>(c, "lnEd_Y");
    lnEd_Z = formWidget<QLineEdit>(c, "lnEd_Z");
    pushButton = formWidget<QPushButton>(c, "pushButton");
    FormRows(c).row(label, lnEd_X).row(label_2, lnEd_Y).row(label_3, lnEd_Z).row(pushButton);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    // Looks for slots named after the child widgets, so the object names must be set by now.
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

// The axis is 0, 1 or 2 for X, Y or Z and is not checked.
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
        // The rounded text is remembered beside the full value: 1.23456789 is shown as 1.23457,
        // and saving that field untouched still sends 1.23456789.
        keptTexts[a] = QString::number(values[a], 'g', 6);
        field(a)->setText(keptTexts[a]);
    }
    kept = true;
}

void PointControl::on_pushButton_clicked()
{
    // Filled completely before the view is called, so a bad Z cannot leave X and Y already moved.
    double p[3];
    for (int a = 0; a < 3; ++a) {
        QLineEdit* edit = field(a);
        // Until setPointCoords has run, the remembered texts are empty and would match an empty
        // field, which would then save as 0; kept rules that out.
        if (kept && edit->text() == keptTexts[a]) {
            p[a] = keptValues[a];
            continue;
        }
        const std::optional<double> typed = typedNumber(edit->text(), NumberForm::Float);
        if (!typed) {
            showRefusal(view, tr("\"%1\" is not a number a coordinate can take: the vertex stays").arg(edit->text()));
            edit->setFocus();
            edit->selectAll();
            return;
        }
        p[a] = *typed;
    }
    if (view) view->changePointAttr(p[0], p[1], p[2]);
}

// Return in one field saves all three, not just the field it was pressed in.
void PointControl::on_lnEd_X_returnPressed() { on_pushButton_clicked(); }
void PointControl::on_lnEd_Y_returnPressed() { on_pushButton_clicked(); }
void PointControl::on_lnEd_Z_returnPressed() { on_pushButton_clicked(); }
