/*
 * Starts with the window less its enabled bars and lets each docked panel in view push one side
 * inward; max and min make the order of the panels irrelevant.
 */
#include "app/central_layout.h"

#include <QDebug>
#include <algorithm>

QRect centralArea(const QSize& window, const std::vector<DockExtent>& docks, int separator, BarExtent menu,
                  BarExtent tool, BarExtent status)
{
    const int statusH = status.enabled ? status.height : 0;
    const int toolH = tool.enabled ? tool.height : 0;
    const int menuH = menu.enabled ? menu.height : 0;
    int left = 0, right = window.width(), top = menuH + toolH, bottom = window.height() - statusH;
    const QRect inWindow(QPoint(0, 0), window);
    for (const DockExtent& d : docks) {
        if (d.floating || !d.visible || !inWindow.intersects(d.geometry)) continue;
        const QRect& g = d.geometry;
        switch (d.area) {
        // QRect::right() is the last column inside, hence the + 1: a panel in columns 0 to 199
        // with a separator of 4 puts left at 204.
        case Qt::LeftDockWidgetArea: left = std::max(left, g.right() + 1 + separator); break;
        case Qt::RightDockWidgetArea: right = std::min(right, g.left() - separator); break;
        case Qt::TopDockWidgetArea: top = std::max(top, g.bottom() + 1 + separator); break;
        case Qt::BottomDockWidgetArea: bottom = std::min(bottom, g.top() - separator); break;
        default: qDebug() << "OMG! ITS A FAIL!!!"; break;
        }
    }
    // Panels that meet or overlap leave a size of 0, not a negative one.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}
