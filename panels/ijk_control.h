#pragma once
// The grid zones of the current model as their boundary or as the slices I, J, K, one
// zone alone on request, with the slices' grid lines as edges.
#include "panels/panel_frame.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

struct Ui_IJKControl : Ui_PanelFrame {
    QWidget* layoutWidget;
    QGridLayout* gridLayout;
    QLabel* label_i;
    QSpinBox* set_i;
    QLabel* label_j;
    QSpinBox* set_j;
    QLabel* label_k;
    QSpinBox* set_k;
    QLabel* label_z;
    QSpinBox* set_z;
    QWidget* layoutWidget3;
    QVBoxLayout* verticalLayout;
    QRadioButton* radioButton_boundary;
    QRadioButton* radioButton_surface;
    QCheckBox* checkBox_edges;

    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);
};

class IJKControl : public FramedPanel<Ui_IJKControl> {
    Q_OBJECT
public:
    // Labels, ranges and values from the current model's grids and its last choice;
    // nothing is applied.
    IJKControl(QWidget* parent, GLWidget* view);

private slots:
    // Applies the choice to the current model: boundary or slices, one zone or all.
    void ChangeView();
    // The radio button that the spin values call for, then one ChangeView.
    void ChangeIJK();

public slots:
    // Adds the slices' grid lines to the edges while "Edges in intersections" is checked
    // and slices are shown; otherwise takes them away again.
    void DrawEdges();

private:
    // The spins' ranges and labels follow one grid zone, or every grid zone.
    void boundSpins(int zone);
};
