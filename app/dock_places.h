#pragma once
// How the panels of one crowded dock area share it: which neighbours stand together as
// the tabs of one place. Pure arithmetic over measured sizes, so the rule can be read and
// tried apart from Qt's layout.
#include <vector>

// A panel, or a group of panels the user tabbed together, that moves as one.
struct DockUnitSize {
    int length = 0;     // the least length along the area of its longest panel
    int tabsWidth = 0;  // the whole width of one tab per panel
    int leastTabsWidth = 0;  // the same with every title shortened as far as a tab bar does
    int panels = 1;
};

struct DockAreaRoom {
    int room = 0;       // length of the area along its panels
    int separator = 0;  // between two places
    int tabBar = 0;     // the tab bar of a place with more than one panel
    int widthCap = 0;   // the widest the area may grow for whole tabs
    int widthLimit = 0; // the widest it may grow for shortened tabs, which must all be seen
};

// The number of consecutive units in each place, from the first unit on. In order of
// weight: every place fits the room (or the area overflows the least); the shortened tabs
// of every place fit the width limit (or pass it the least); the tabs need the least width
// beyond the width cap, so titles are shortened the least; the fewest panels behind tabs;
// the least width the tabs need; tabs as late in the area as possible.
std::vector<int> chooseDockPlaces(const std::vector<DockUnitSize>& units, const DockAreaRoom& area);

// The side area's width for a place's tabs: wide enough for whole tabs up to the cap, and
// for the shortest tabs up to the limit; never narrower than natural.
int placeAreaWidth(int natural, int tabsWidth, int leastTabsWidth, const DockAreaRoom& area);
// The width cap and limit of a side area whose panels want natural in a window that wide
// and can grow to widest.
void setSideWidths(DockAreaRoom& area, int natural, int windowWidth, int widest);
