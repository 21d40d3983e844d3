#pragma once
// The "Selection" page of the preferences dialog: the selection rules of the view's
// configuration. Each rule takes true from the button named after it.
#include <QWidget>

struct ConfigData;
class GLWidget;
class QCheckBox;
class QRadioButton;

class SelectionPage : public QWidget {
public:
    SelectionPage(GLWidget* view, QWidget* parent = nullptr);

    // Every widget from the record.
    void fill(const ConfigData& config);

    GLWidget* view;
    QRadioButton* radioButton_selAllMat;
    QRadioButton* radioButton_selActiveMat;
    QRadioButton* radioButton_selAllPoints;
    QRadioButton* radioButton_selAnyPoint;
    QRadioButton* radioButton_selAllPrims;
    QRadioButton* radioButton_selVisiblePrims;
    QCheckBox* checkBox_neighOnFly;
};
