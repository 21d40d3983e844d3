#pragma once
// The stereo camera of the current model: the three stereo factors, the orthographic or
// perspective (frustum) stereo projection, and the swap of the left and right images.
#include "panels/panel_frame.h"

class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QRadioButton;

struct Ui_Stereo3DControl : Ui_PanelFrame {
    QWidget* layoutWidget;
    QGridLayout* gridLayout;
    QLabel* label_focus_z;
    QLabel* label_eye_x;
    QDoubleSpinBox* set_eye_x;
    QDoubleSpinBox* set_eye_z;
    QDoubleSpinBox* set_focus_z;
    QLabel* label_eye_z;
    QCheckBox* checkBox_invertChanel;
    QRadioButton* rb_ortho;
    QRadioButton* rb_frustrum;

    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);
};

class Stereo3DControl : public FramedPanel<Ui_Stereo3DControl> {
    Q_OBJECT
public:
    Stereo3DControl(QWidget* parent, GLWidget* view);

private slots:
    // The form's factors and projection into the current model; the labels follow the
    // projection. The view recomputes the stereo camera and redraws.
    void ChangeView();
    // Swaps the images of the current model and redraws.
    void on_checkBox_invertChanel_toggled(bool checked);
};
