/*
 * Paints a vertical colour scale at fixed pixel positions. The list functions turn a table size or
 * a value range into positions and texts, and paintEvent draws what they return: bar, ticks,
 * labels, then the function's name. Bar, ticks and labels share one scale, from y 25 for the
 * maximum to 225 for the minimum, so a change to one must be carried to the others.
 */
#include "panels/gradient_control.h"

#include "geometry/palette.h"
#include "model/model_class.h"
#include "panels/function_range.h"

#include <QCoreApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>

void Ui_GradientControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::Gradient);
    dock->setEnabled(true);
    dock->setWidget(dockWidgetContents);
    retranslateFrame(dock, PanelKind::Gradient);
    QMetaObject::connectSlotsByName(dock);
}

QList<GradientStop> gradientStops(int entries)
{
    QList<GradientStop> stops;
    if (entries == 1) stops.append({0.0, 0});
    // Three entries give positions 1, 0.5 and 0 for entries 0, 1 and 2. The test for more than one
    // entry also keeps the divisor from being zero.
    for (int i = 0; entries > 1 && i < entries; ++i)
        stops.append({double(entries - 1 - i) / (entries - 1), i});
    return stops;
}

QList<int> shortTickYs()
{
    QList<int> ys;
    for (double top : {41.0, 141.0})
        for (int k = 0; k < 5; ++k) ys.append(static_cast<int>(top + 16.6 * k));
    return ys;
}

QList<GradientLabel> gradientLabels(double min, double max)
{
    const double r = max - min;
    QList<GradientLabel> labels{{boundText(max), {45, 35}}};
    // A range of 0 to 6 gives the texts 5, 4, 3, 2, 1 between the two ends, at y 58 down to 191.
    for (int k = 1; k <= 5; ++k)
        labels.append({boundText(max - k * r / 6), {45, double(static_cast<int>(25 + 33.3 * k))}});
    labels.append({boundText(min), {45, 230}});
    return labels;
}

// Shown by the main window's docking.
GradientControl::GradientControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_) {}

void GradientControl::paintEvent(QPaintEvent*)
{
    const ModelClass* model = view ? view->modelList.active() : nullptr;
    const std::optional<FunctionRange> range = shownFunctionRange(model);
    if (!range) return;
    const Palette& palette = view->palette;
    QPainter painter(this);

    // Without a colour table the bar is left out, while ticks, labels and name are still drawn.
    const QList<GradientStop> stops = palette.rgba ? gradientStops(palette.functionSize) : QList<GradientStop>();
    if (!stops.isEmpty()) {
        QLinearGradient gradient(0, 25, 0, 225);
        for (const GradientStop& stop : stops) {
            const unsigned char* c = palette.rgba + 4 * stop.entry;
            gradient.setColorAt(stop.position, QColor(c[0], c[1], c[2], 255));
        }
        painter.setBrush(gradient);
        painter.drawRect(2, 25, 30, 200);
    }

    painter.setBrush(Qt::white);
    painter.drawRect(32, 25, 10, 3);
    painter.drawRect(32, 222, 10, 3);
    painter.drawRect(32, 124, 10, 2);
    for (int y : shortTickYs()) painter.drawRect(32, y, 5, 1);

    const QList<GradientLabel> labels = gradientLabels(range->min, range->max);
    // The inner labels go first because they use the painter's initial font; the bold fonts set
    // below are for the ends and the name.
    for (int k = 1; k <= 5; ++k) painter.drawText(labels[k].at, labels[k].text);
    painter.setFont(QFont("Arial", 12, QFont::Bold, false));
    painter.drawText(labels.first().at, labels.first().text);
    painter.drawText(labels.last().at, labels.last().text);
    painter.setFont(QFont("Arial", 14, QFont::Bold, false));
    painter.drawText(QPointF(2, 20), shownFunctionName(model));
}
