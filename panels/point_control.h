#pragma once
// Edits the coordinates of the picked vertex: "Save", or Return in a field, moves it to
// the three values.
#include "panels/panel_frame.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

struct Ui_PointControl : Ui_PanelFrame {
    QLabel* label;
    QLabel* label_2;
    QLabel* label_3;
    QLineEdit* lnEd_X;
    QLineEdit* lnEd_Y;
    QLineEdit* lnEd_Z;
    QPushButton* pushButton;

    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);
};

class PointControl : public FramedPanel<Ui_PointControl> {
    Q_OBJECT
public:
    PointControl(QWidget* parent, GLWidget* view);

    // Each value into its field with six significant digits. The values are kept, so a
    // field whose text is still the one written here saves its value unrounded. The view
    // reaches it by name, from the library below the panels.
    Q_INVOKABLE void setPointCoords(double x, double y, double z);

private slots:
    // Moves the picked vertex to the three fields, unless one of them is not a number:
    // then nothing moves, the status bar says which text was refused, and the first such
    // field takes the focus.
    void on_pushButton_clicked();
    void on_lnEd_X_returnPressed();
    void on_lnEd_Y_returnPressed();
    void on_lnEd_Z_returnPressed();

private:
    QLineEdit* field(int axis) const;

    double keptValues[3] = {0, 0, 0};
    QString keptTexts[3];
    bool kept = false;
};
