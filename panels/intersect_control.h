#pragma once
// The cutting plane of the current model as two texts, a point and a normal. The plane's
// rectangle is drawn while "Draw clipping rectangle" is checked (the view's cut-plane
// mode); "Apply" cuts the mesh zones in place or builds a section model from the grid zones.
#include "panels/panel_frame.h"

class ClipPlaneClass;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct Ui_IntersectControl : Ui_PanelFrame {
    QLineEdit* lineEdit_point;
    QLabel* label_point;
    QLineEdit* lineEdit_normal;
    QLabel* label_normal;
    QPushButton* reloadSelectButton;
    QCheckBox* checkBox_smooth;
    QPushButton* pushButton_OK;
    QCheckBox* checkBox_clipping_r;
    QCheckBox* checkBox_include;
    QCheckBox* checkBox_invert;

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
    // The texts into the values; a text without three parts leaves them, and so does a
    // normal of zero length.
    void get_point(_DREAL3 p);
    void get_normal(_DREAL3 n);
    void set_point(_DREAL3 p);
    void set_normal(_DREAL3 n);
    // Cuts the mesh zones in place, or builds a cube or smooth section of the grid zones
    // that joins the list under the current model; then redraws.
    void ChangeView();
    // With the box checked, the current model's plane takes a typed point or normal, is
    // outlined anew and its own matrix starts again from identity; then the view repaints.
    void ChangeSurf();
    // The texts show the current model's plane; "Smooth Intersection" is offered for grids.
    void initialize();
    // A picked vertex's own coordinates into the point text, as if typed.
    void on_reloadSelectButton_clicked();

protected:
    // Closed, the panel ends the clipping-rectangle mode: no rectangle stays drawn and the
    // drags move the models again.
    void closeEvent(QCloseEvent* event) override;

private:
    // The texts the user changed since the panel wrote them go into the plane: a drag
    // writes exact values into the plane and only then their rounded texts. A typed normal
    // of zero length is refused: nothing is stored, the field shows the plane's normal
    // again and the status bar says why; false then.
    bool storeTypedTexts(ClipPlaneClass* plane);
    void offerSmooth();
};
