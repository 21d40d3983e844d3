#pragma once
// The "Draw" page of the preferences dialog: thicknesses, point drawing, shading and
// isolines of the view's configuration. The dialog reads the widgets back on Apply.
#include <QWidget>

struct ConfigData;
class GLWidget;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;

class ConfigurationPage : public QWidget {
public:
    ConfigurationPage(GLWidget* view, QWidget* parent = nullptr);

    // Every widget from the record.
    void fill(const ConfigData& config);

    GLWidget* view;
    QSpinBox* spinBox_pointThickness;
    QSpinBox* spinBox_selPointThickness;
    QSpinBox* spinBox_lineThickness;
    QSpinBox* spinBox_boundLineThickness;
    QSpinBox* spinBox_axisThickness;
    QRadioButton* radioButton_drawAllPoints;
    QRadioButton* radioButton_drawVisiblePoints;
    QRadioButton* radioButton_phong;
    QRadioButton* radioButton_gouraud;
    QRadioButton* radioButton_funcIsolines;
    QRadioButton* radioButton_colorIsolines;
    QDoubleSpinBox* doubleSpinBox_isolineV;
    QSpinBox* spinBox_isolineWidth;
};
