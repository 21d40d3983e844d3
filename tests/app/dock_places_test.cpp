// The dock-place chooser and the side-area widths, on small hand-computed sizes: a case
// is built so that one weight of the chooser decides between splits the next weight would
// order the other way.
#include "app/dock_places.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {
DockUnitSize unit(int length, int tabsWidth, int leastTabsWidth, int panels = 1)
{
    DockUnitSize size;
    size.length = length;
    size.tabsWidth = tabsWidth;
    size.leastTabsWidth = leastTabsWidth;
    size.panels = panels;
    return size;
}

DockAreaRoom sideArea(int room, int widthCap, int widthLimit, int tabBar = 20)
{
    DockAreaRoom area;
    area.room = room;
    area.separator = 5;
    area.tabBar = tabBar;
    area.widthCap = widthCap;
    area.widthLimit = widthLimit;
    return area;
}

// As the window sets a top or bottom area: a place's tabs have its length, so there is no
// limit, and whole tabs never widen the area.
DockAreaRoom topArea(int room)
{
    DockAreaRoom area;
    area.room = room;
    area.separator = 5;
    area.tabBar = 20;
    area.widthLimit = std::numeric_limits<int>::max() / 4;
    return area;
}

DockAreaRoom smallWindowSide(int room)
{
    DockAreaRoom area = sideArea(room, 0, 0);
    setSideWidths(area, 100, 360, 1000);  // a cap of 100, a limit of 122
    return area;
}

struct PlacesCase {
    const char* name;
    std::vector<DockUnitSize> units;
    DockAreaRoom area;
    std::vector<int> places;
};

void expectPlaces(const std::vector<PlacesCase>& cases)
{
    for (const PlacesCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseDockPlaces(c.units, c.area), c.places);
    }
}

const DockUnitSize plain = unit(100, 50, 30);
}  // namespace

// Three panels of 100 with separators of 5 take 310; two tabbed ones 100 and a tab bar of 20.
TEST(DockPlaces, TheRoomDecidesFirst)
{
    expectPlaces({
        {"no units", {}, sideArea(400, 1000, 1000), {}},
        {"one unit", {plain}, sideArea(50, 1000, 1000), {1}},
        {"room to spare", {plain, plain, plain}, sideArea(400, 1000, 1000), {1, 1, 1}},
        // One separator fewer than places, and no tab bar over a lone panel.
        {"room exactly enough", {plain, plain, plain}, sideArea(310, 1000, 1000), {1, 1, 1}},
        {"two units in room for one", {plain, plain}, sideArea(150, 1000, 1000), {2}},
        // Two places take 100 + 5 + 130 = 235, past 225: all three stand behind one tab bar.
        {"the tab bar takes room", {plain, plain, plain}, sideArea(225, 1000, 1000, 30), {3}},
        // Nothing fits 150: one place overflows by 10 though its shortened tabs pass the
        // limit by 80; three places would show no tabs and overflow by 160.
        {"nothing fits: the least overflow", {unit(100, 60, 60), unit(100, 60, 60), unit(100, 60, 60)},
         sideArea(150, 100, 100, 60), {3}},
    });
}

TEST(DockPlaces, EachWeightOutranksTheNext)
{
    // Lengths 50, 150, 150, 50 in 350: of three places only 1+2+1 fits (280); 2+2 takes 345.
    auto fourUnits = [](int widthCap) {
        return PlacesCase{"", {unit(50, 50, 25), unit(150, 60, 30), unit(150, 60, 30), unit(50, 50, 25)},
                          sideArea(350, widthCap, 1000), {}};
    };
    PlacesCase wholeTitles = fourUnits(115);
    wholeTitles.name = "whole titles before fewest behind tabs";
    wholeTitles.places = {2, 2};  // tabs of 110 and 110, where 1+2+1 would shorten 120
    PlacesCase fewestBehind = fourUnits(1000);
    fewestBehind.name = "fewest behind tabs before the least tab width";
    fewestBehind.places = {1, 2, 1};  // one panel behind tabs of 120, not two behind 110

    const DockUnitSize shortTitle = unit(100, 95, 95);   // a title that shortens no further
    const DockUnitSize longTitle = unit(100, 200, 20);
    const DockUnitSize small = unit(100, 30, 30);
    expectPlaces({
        // In a small window (cap 100, limit 122) tabbing the long and the small title
        // shortens 130 but all fit; the small and the short one would shorten only 25 but
        // pass the limit by 3.
        {"shortened tabs in sight before titles shortened least",
         {longTitle, small, shortTitle}, smallWindowSide(309), {2, 1}},
        wholeTitles,
        fewestBehind,
        {"the least tab width before tabs late",
         {unit(100, 40, 20), unit(100, 60, 20), unit(100, 50, 20)}, sideArea(309, 1000, 1000), {2, 1}},
        // Every split of two places shortens 20 in all; whole tabs never need more than the
        // cap, so 2+2 (110) is not narrower than 1+3 (120).
        {"tab width counts up to the cap",
         {unit(100, 100, 10), unit(100, 10, 10), unit(100, 10, 10), unit(100, 100, 10)},
         sideArea(300, 100, 1000), {1, 3}},
        {"a full tie: tabs late", {plain, plain, plain}, sideArea(309, 1000, 1000), {1, 2}},
        // 1+3+1 and 2+1+2 tie on all else (1+2+2 and 2+2+1 take 350, 1+1+3 and 3+1+1 shorten
        // 20); the first tab starts later in 1+3+1, though 2+1+2 is weighed before it.
        {"tabs late: the first place short first",
         {unit(100, 60, 30), unit(100, 40, 20), unit(10, 20, 10), unit(100, 40, 20), unit(100, 60, 30)},
         sideArea(330, 100, 1000), {1, 3, 1}},
    });
}

TEST(DockPlaces, ATopAreaNeverSqueezesTabsAndTabsTheNarrowest)
{
    expectPlaces({
        {"everything fits", {unit(100, 6000, 5000), unit(100, 6000, 5000)}, topArea(205), {1, 1}},
        // A side area's limit would keep the title that shortens to 5000 out of any tabs.
        {"shortened tabs of any width",
         {unit(100, 6000, 5000), unit(100, 60, 10), unit(100, 6100, 10)}, topArea(309), {2, 1}},
        {"the narrowest tabs", {unit(100, 40, 20), unit(100, 60, 20), unit(100, 50, 20)}, topArea(309), {2, 1}},
        {"a full tie: tabs late", {plain, plain, plain}, topArea(309), {1, 2}},
    });
}

// A group the user tabbed counts as tabs even alone in its place.
TEST(DockPlaces, AUserTabGroupHasItsTabBarAndTabsAlone)
{
    const DockUnitSize group = unit(100, 120, 60, 2);
    expectPlaces({
        {"room for the group's tab bar", {group, plain, plain}, sideArea(330, 1000, 1000), {1, 1, 1}},
        // 120 + 100 + 100 with two separators is one past 329.
        {"one short of the group's tab bar", {group, plain, plain}, sideArea(329, 1000, 1000), {1, 2}},
        // Tabs of 100 alone tie 1+1+2 (100 against 70) with 1+2+1 (100 against 50).
        {"the group's tabs alone",
         {unit(100, 100, 50, 2), unit(100, 20, 10), unit(100, 30, 15), unit(100, 40, 20)},
         sideArea(350, 1000, 1000), {1, 1, 2}},
    });
}

TEST(DockPlaces, SideWidthsStayWithinTheWindowAndThePanels)
{
    struct Case {
        const char* name;
        int natural, windowWidth, widest;
        int widthCap, widthLimit;
    };
    const Case cases[] = {
        {"a quarter and a third of the window", 200, 1600, 10000, 400, 533},
        {"no narrower than natural, a little past it", 450, 1600, 10000, 450, 550},
        {"no wider than the panels grow", 200, 1600, 350, 350, 350},
        {"panels that cannot grow to natural", 500, 1600, 300, 500, 500},
        {"a small window", 100, 360, 1000, 100, 122},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DockAreaRoom area;
        setSideWidths(area, c.natural, c.windowWidth, c.widest);
        EXPECT_EQ(area.widthCap, c.widthCap);
        EXPECT_EQ(area.widthLimit, c.widthLimit);
    }
}

TEST(DockPlaces, APlaceWidensItsAreaForWholeTabsToTheCapAndShortOnesToTheLimit)
{
    struct Case {
        const char* name;
        int natural, tabsWidth, leastTabsWidth;
        int width;
    };
    const Case cases[] = {
        {"whole tabs within the cap", 200, 300, 150, 300},
        {"whole tabs up to the cap", 200, 500, 300, 400},
        {"shortest tabs past the cap", 200, 700, 450, 450},
        {"shortest tabs up to the limit", 200, 900, 600, 533},
        {"never below natural", 200, 100, 80, 200},
        {"natural past the limit", 600, 900, 600, 600},
    };
    const DockAreaRoom area = sideArea(0, 400, 533);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placeAreaWidth(c.natural, c.tabsWidth, c.leastTabsWidth, area), c.width);
    }
}
