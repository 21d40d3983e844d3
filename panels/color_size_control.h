#pragma once
// The colour table of the function view (entries, hues, repetition, white lines), and
// the coloured lines of the current model built from it: at every band boundary, or as
// one isoline at an exact value. Creates or removes the Gradient panel to match. Its form
// is held by value.
#include "panels/panel_base.h"
#include "panels/panel_frame.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

struct Ui_ColorSizeControl : Ui_PanelFrame {
    QSpinBox* spinBox_func_size;
    QSpinBox* spinBox_palette_size;
    QLabel* label_func_size;
    QLabel* label_palette_size;
    QCheckBox* checkBox_repeat;
    QCheckBox* checkBox_color;
    QLineEdit* lineEdit_exact;
    QLabel* label_exact;
    QCheckBox* checkBox_exact;

    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);
};

// The normalised place of value in the model's range of its current function (cell range
// for kind 2), unclamped; 0 when the range has no width; nothing without a range.
std::optional<double> exactIsolineT(const ModelClass* model, double value);

// On the panel base directly: its form record is a member, not the frame's pointer.
class ColorSizeControl : public PanelBase {
    Q_OBJECT
public:
    ColorSizeControl(QWidget* parent, GLWidget* view);

    Ui_ColorSizeControl ui;

public slots:
    // The palette from the widgets; in the function face mode the coloured lines of the
    // current model, the Gradient panel and a repaint.
    void ChangeView();
    // Shows the exact-value field while "Use exact value" is checked.
    void ChangeInterface();
};
