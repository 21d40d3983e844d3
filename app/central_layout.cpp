#include "app/central_layout.h"

#include <QDebug>
#include <algorithm>

QRect centralArea(const QSize& window, const std::vector<DockExtent>& docks, BarExtent menu,
                  BarExtent tool, BarExtent status)
{
    int left = 0, right = 0, top = 0, bottom = 0;
    for (const DockExtent& d : docks) {
        if (d.floating || !d.visible) continue;
        switch (d.area) {
        case Qt::LeftDockWidgetArea: left = std::max(left, d.width); break;
        case Qt::RightDockWidgetArea: right = std::max(right, d.width); break;
        case Qt::TopDockWidgetArea: top = std::max(top, d.height); break;
        case Qt::BottomDockWidgetArea: bottom = std::max(bottom, d.height); break;
        default: qDebug() << "OMG! ITS A FAIL!!!"; break;
        }
    }
    const int statusH = status.enabled ? status.height : 0;
    const int toolH = tool.enabled ? tool.height : 0;
    const int menuH = menu.enabled ? menu.height : 0;
    const int y = menuH + toolH + top;
    return QRect(left, y, window.width() - left - right, window.height() - y - statusH - bottom);
}
