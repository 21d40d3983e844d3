#pragma once
// Chooses the vertex or cell function that colours the current model and restricts the
// model to a range of it: mesh zones are filtered in place, grid zones give a new model
// under the source.
#include "panels/function_range.h"
#include "panels/panel_frame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct Ui_FunctionControl : Ui_PanelFrame {
    QComboBox* comboBox;
    QLabel* label;
    QLabel* label_2;
    QLineEdit* lineEdit_min;
    QLineEdit* lineEdit_max;
    QPushButton* pushButton;
    QCheckBox* checkBox_all;
    QCheckBox* checkBox_inCells;

    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);
};

// The two range texts brought into [lo, hi]: min above hi drops to lo, max below lo rises
// to hi, crossed texts swap, then each side is cut at its bound. Texts that are not
// numbers read 0; a rewritten text is the bound's six-digit form.
struct RangeTexts {
    QString min;
    QString max;
};
RangeTexts clampRangeTexts(const RangeTexts& texts, float lo, float hi);

// The filter range the texts stand for. The fields show the bounds rounded to six digits,
// so a text that is still a bound's form stands for that bound, one float step wider, and
// the cells at the extremes pass; typed values are used as typed.
FunctionRange filterRange(const RangeTexts& texts, const FunctionRange& bounds);

class FunctionControl : public FramedPanel<Ui_FunctionControl> {
    Q_OBJECT
public:
    FunctionControl(QWidget* parent, GLWidget* view);

    // The interface update's refresh: initCheckBox, then "Functions in faces" checked
    // exactly when the model shows its functions in faces.
    void refreshFromView() override;

public slots:
    // Enables and checks "Functions in faces" from the current model.
    void initCheckBox();

private slots:
    // The listed function becomes current and the model is redrawn.
    void ChangeView();
    // The list holds the names of the current kind, the current function chosen.
    void initFields();
    // Switches between vertex and cell functions.
    void ChangeFunc();
    // The range of the current function into the two fields.
    void initialize();
    void on_checkBox_all_toggled(bool checked);
    // Apply: back to the full range with "All", else filter to the typed range.
    void on_pushButton_clicked();
    void on_lineEdit_min_returnPressed();
    void on_lineEdit_max_returnPressed();

private:
    ModelClass* loadedModel() const;
    // The function-range operation over the fields; -2 when the model has no range.
    int intersect(ModelClass* model, ModelClass** out);
};
