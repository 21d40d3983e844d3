#pragma once
// The panel in its frame, with the plane's point and normal texts and the clipping
// rectangle box that puts the view in cut-plane mode; building sections is still to come.
#include "panels/panel_frame.h"

class QCheckBox;
class QLineEdit;

struct Ui_IntersectControl : Ui_PanelFrame {
    QLineEdit* lineEdit_point;
    QLineEdit* lineEdit_normal;
    QCheckBox* checkBox_clipping_r;

    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);
};

class IntersectControl : public FramedPanel<Ui_IntersectControl> {
    Q_OBJECT
public:
    IntersectControl(QWidget* parent, GLWidget* view);

    // The interface update's refresh: initialize.
    void refreshFromView() override { initialize(); }

public slots:
    // The texts into the values; a text without three parts leaves them.
    void get_point(_DREAL3 p);
    void get_normal(_DREAL3 n);
    void set_point(_DREAL3 p);
    void set_normal(_DREAL3 n);
    // With the box checked, the current model's plane is outlined anew from its point and
    // normal and its own matrix starts again from identity; then the view repaints.
    void ChangeSurf();
    // The texts show the current model's plane.
    void initialize();
    // Applies the plane to the current model; for now it only counts its calls.
    void ChangeView();

public:
    int changeViewCalls = 0;
};
