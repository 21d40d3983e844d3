#pragma once
// The "Settings" page of the preferences dialog: printing, opening, saving, section and
// joining rules, and the interface language of the view's configuration.
#include <QWidget>

struct ConfigData;
class GLWidget;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

class SettingsPage : public QWidget {
public:
    SettingsPage(GLWidget* view, QWidget* parent = nullptr);

    // Every widget from the record except the language box, which keeps its entry.
    void fill(const ConfigData& config);

    GLWidget* view;
    QCheckBox* checkBox_saveColorAsMat;
    QCheckBox* checkBox_isBSPenable;
    QCheckBox* checkBox_visOnlyOneModel;
    QCheckBox* checkBox_saveMatInOFF;
    QCheckBox* checkBox_autocenter;
    QCheckBox* checkBox_scaleToScreen;
    QCheckBox* checkBox_tmatrix;
    QCheckBox* checkBox_loadAsCellFunc;
    QCheckBox* checkBox_onlyIntersectPlane;
    QSpinBox* spinBox_printingQuality;
    QComboBox* comboBox_language;
    QRadioButton* radioButton_join0;
    QRadioButton* radioButton_join1;
    QRadioButton* radioButton_join2;
};
