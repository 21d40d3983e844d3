#pragma once
// The "Colors" page of the preferences dialog: a swatch and a "..." button for each of
// the view's twelve colours, and the grey-scale switch of the colour table. The buttons
// run the dialog's colour slots.
#include <QWidget>

class ConfigDialog;
struct ConfigData;
class GLWidget;
class QCheckBox;
class QLabel;

class ColorsPage : public QWidget {
public:
    ColorsPage(GLWidget* view, ConfigDialog* parent);

    // The grey-scale box from the record; the dialog styles the swatches.
    void fill(const ConfigData& config);

    GLWidget* view;
    QLabel* label_points;
    QLabel* label_edges;
    QLabel* label_background;
    QLabel* label_frontFaces;
    QLabel* label_backFaces;
    QLabel* label_boundaryEdges;
    QLabel* label_selection;
    QLabel* label_axis;
    QLabel* label_clipPlane;
    QLabel* label_selectionEdges;
    QLabel* label_pointCell;
    QLabel* label_isolines;
    QCheckBox* checkBox_grayScaleTexture;
};
