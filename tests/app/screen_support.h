#pragma once
// What the screen shows of a widget, grabbed from the window system rather than painted
// anew: a widget that was not repainted still shows its old picture there.
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

// The widget's area as the screen shows it; null when it is not shown.
inline QImage onScreen(QWidget* widget, const QRect& area)
{
    if (!widget || !widget->isVisible()) return QImage();
    QWidget* top = widget->window();
    const QPoint at = widget->mapTo(top, area.topLeft());
    return top->screen()->grabWindow(top->winId(), at.x(), at.y(), area.width(), area.height()).toImage();
}

// Whether the screen shows what the widget would paint now. Gradients come out a little
// otherwise in the window's pixel format than in a grab's: channels may differ by a few.
inline bool showsItsCurrentPaint(QWidget* widget)
{
    const QImage shown = onScreen(widget, widget ? widget->rect() : QRect());
    if (shown.isNull()) return false;
    const QImage painted = widget->grab().toImage();
    if (painted.size() != shown.size()) return false;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = painted.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 || std::abs(qBlue(a) - qBlue(b)) > 8)
                return false;
        }
    return true;
}
