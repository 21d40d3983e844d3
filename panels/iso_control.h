#pragma once
// Builds isosurface models of the current vertex function from the grid zones: levels
// spread evenly inside the range, or typed as a list. With the scene current every loaded
// model gets its own.
#include "panels/panel_frame.h"

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

struct Ui_IsoControl : Ui_PanelFrame {
    QCheckBox* checkBox_uniformity;
    QLabel* label_count;
    QSpinBox* spinBox_count;
    QLineEdit* lineEdit_count;
    QLabel* label_count2;

    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);
};

// Uniform: count levels (at least 1) evenly inside [lo, hi], the ends excluded (all lo for
// a range of no width). Otherwise the ";"-separated values, empty parts dropped, text
// that is not a number as 0.
std::vector<float> isoLevels(bool uniform, int count, const QString& values, float lo, float hi);

class IsoControl : public FramedPanel<Ui_IsoControl> {
    Q_OBJECT
public:
    IsoControl(QWidget* parent, GLWidget* view);

public slots:
    // Builds for the current model, or for every loaded model while the scene is current.
    void ChangeView();

private slots:
    // Disables the inputs when the current model has no vertex function.
    void initFields();
    void ChangeIsoMode();
    // The isosurface model of one model, joined to the list and current; null when none.
    ModelClass* ChangeViewInModel(ModelClass* model);

private:
    void disableWithoutFunctions();
};
