#pragma once
// Where the main window's central area goes, from the docked panels and the bars. Qt's
// main-window layout places the central widget too; the window runs this after it.
#include <QRect>
#include <QSize>
#include <Qt>
#include <vector>

struct DockExtent {
    Qt::DockWidgetArea area;  // Qt::NoDockWidgetArea when the window reports none
    QRect geometry;           // where the panel stands in the window
    bool floating;
    bool visible;
};

struct BarExtent {
    int height;
    bool enabled;  // a disabled bar takes no room
};

// The area between the bars and the visible docked panels, as they stand: each side
// reaches to the farthest edge of its area's panels, and a separator wide beyond it, so
// that the separator stays the user's to drag. Panels that stand off the window (Qt keeps
// the hidden tabs of a group there) take no room.
QRect centralArea(const QSize& window, const std::vector<DockExtent>& docks, int separator, BarExtent menu,
                  BarExtent tool, BarExtent status);
