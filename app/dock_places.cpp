#include "app/dock_places.h"

#include <algorithm>
#include <tuple>

namespace {
int placePanels(const std::vector<DockUnitSize>& units, int first, int count)
{
    int panels = 0;
    for (int u = first; u < first + count; ++u) panels += units[u].panels;
    return panels;
}

// A place of several panels needs the length of its longest one and its tab bar.
int placeLength(const std::vector<DockUnitSize>& units, int first, int count, const DockAreaRoom& area)
{
    int length = 0;
    for (int u = first; u < first + count; ++u) length = std::max(length, units[u].length);
    return length + (placePanels(units, first, count) > 1 ? area.tabBar : 0);
}

int sumOfTabs(const std::vector<DockUnitSize>& units, int first, int count, int DockUnitSize::*width)
{
    if (placePanels(units, first, count) < 2) return 0;
    int sum = 0;
    for (int u = first; u < first + count; ++u) sum += units[u].*width;
    return sum;
}

int placeTabsWidth(const std::vector<DockUnitSize>& units, int first, int count)
{
    return sumOfTabs(units, first, count, &DockUnitSize::tabsWidth);
}

int placeLeastTabsWidth(const std::vector<DockUnitSize>& units, int first, int count)
{
    return sumOfTabs(units, first, count, &DockUnitSize::leastTabsWidth);
}
}  // namespace

std::vector<int> chooseDockPlaces(const std::vector<DockUnitSize>& units, const DockAreaRoom& area)
{
    const int n = int(units.size());
    if (n == 0) return {};
    int panels = 0;
    for (const DockUnitSize& unit : units) panels += unit.panels;
    // An area holds at most one panel of each kind, so every split of the sequence into
    // places can be weighed: bit u of a split ends a place after unit u.
    using Weight = std::tuple<int, int, int, int, int, std::vector<int>>;
    std::vector<int> best;
    Weight bestWeight;
    for (unsigned split = 0; split < (1u << (n - 1)); ++split) {
        std::vector<int> places;
        int total = 0, squeezed = 0, shortened = 0, widest = 0;
        for (int first = 0; first < n;) {
            int count = 1;
            while (first + count < n && !(split >> (first + count - 1) & 1u)) ++count;
            total += placeLength(units, first, count, area) + (first > 0 ? area.separator : 0);
            squeezed += std::max(0, placeLeastTabsWidth(units, first, count) - area.widthLimit);
            const int tabs = placeTabsWidth(units, first, count);
            shortened += std::max(0, tabs - area.widthCap);
            widest = std::max(widest, std::min(tabs, area.widthCap));
            places.push_back(count);
            first += count;
        }
        const int behindTabs = panels - int(places.size());
        Weight weight{std::max(0, total - area.room), squeezed, shortened, behindTabs, widest, places};
        if (best.empty() || weight < bestWeight) {
            best = places;
            bestWeight = std::move(weight);
        }
    }
    return best;
}

int placeAreaWidth(int natural, int tabsWidth, int leastTabsWidth, const DockAreaRoom& area)
{
    const int forTabs = std::min(tabsWidth, area.widthCap);
    return std::max({natural, forTabs, std::min(leastTabsWidth, area.widthLimit)});
}

void setSideWidths(DockAreaRoom& area, int natural, int windowWidth, int widest)
{
    // Whole tabs may widen a side area up to a quarter of the window; shortened ones a
    // little past its panels' width, or up to a third: past that the view would be
    // squeezed more than the tabs are worth. Never past what the panels let it grow to.
    const int most = std::max(natural, widest);
    area.widthCap = std::min(std::max(natural, windowWidth / 4), most);
    area.widthLimit = std::min(std::max(natural + windowWidth / 16, windowWidth / 3), most);
}
