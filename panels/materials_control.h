#pragma once
// Which materials of the current model are drawn, and their renumbering.
#include "panels/panel_frame.h"

class QListWidget;
class QPushButton;

struct Ui_MaterialsControl : Ui_PanelFrame {
    QListWidget* listWidget_material;
    QPushButton* pushButton_apply;
    QPushButton* pushButton_selectAll;
    QPushButton* pushButton_deselectAll;
    QPushButton* pushButton_change;

    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);
};

class MaterialsControl : public FramedPanel<Ui_MaterialsControl> {
    Q_OBJECT
public:
    MaterialsControl(QWidget* parent, GLWidget* view);

    // The largest material number the dialogs accept.
    static constexpr int kMaxMaterial = 21474444;

private slots:
    void SelectAll();
    void DeSelectAll();
    // "Apply" only while some row is selected.
    void EnableButton();
    // The selected materials, or one typed old number, get a typed new number.
    void on_pushButton_change_clicked();

private:
    // ChangeView; with surfacesOfEveryMaterial the model's preparation has just built each
    // zone's view surface with every material, which then stands where the shown list
    // holds every listed material.
    void showSelectedMaterials(bool surfacesOfEveryMaterial);

public slots:
    // The selected materials become the model's visible ones and the view follows.
    void ChangeView();
    // initWithoutDraw, then ChangeView.
    void initFields();
    // One row per material of the model, all selected; nothing applied.
    void initWithoutDraw();
};
