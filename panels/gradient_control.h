#pragma once
// The colour bar of the function view: the colour table from the minimum (bottom) to the
// maximum (top), tick marks, seven value labels and the function's name, all painted from
// the current model and the palette at paint time.
#include "panels/panel_frame.h"

#include <QList>
#include <QPointF>
#include <QString>

class Palette;

struct Ui_GradientControl : Ui_PanelFrame {
    void setupUi(QDockWidget* dock);
};

// One colour stop of the bar: entry 0 at the bottom (position 1), the last at the top.
struct GradientStop {
    double position;
    int entry;
};
// No stop without entries; a single entry gives one stop at 0 (the bar in that colour).
QList<GradientStop> gradientStops(int entries);
// The y of the short ticks: five in the upper half, five in the lower.
QList<int> shortTickYs();
// The seven labels from the maximum at the top to the minimum at the bottom, at their
// baseline points.
struct GradientLabel {
    QString text;
    QPointF at;
};
QList<GradientLabel> gradientLabels(double min, double max);

class GradientControl : public FramedPanel<Ui_GradientControl> {
    Q_OBJECT
public:
    GradientControl(QWidget* parent, GLWidget* view);

protected:
    // Paints over the dock's own frame, so the name stands in the title band.
    void paintEvent(QPaintEvent* event) override;
};
