#pragma once
// Where the main window's central area goes, from the docked panels and the bars. Qt's
// main-window layout places the central widget too; the window runs this after it.
#include <QRect>
#include <QSize>
#include <Qt>
#include <vector>

struct DockExtent {
    Qt::DockWidgetArea area;  // Qt::NoDockWidgetArea when the window reports none
    int width;
    int height;
    bool floating;
    bool visible;
};

struct BarExtent {
    int height;
    bool enabled;  // a disabled bar takes no room
};

// Each dock area takes the largest extent among its visible docked panels.
QRect centralArea(const QSize& window, const std::vector<DockExtent>& docks, BarExtent menu,
                  BarExtent tool, BarExtent status);
