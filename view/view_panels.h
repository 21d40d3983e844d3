#pragma once
// What the view asks of the panels, which live in a library above it. The main window
// forwards each call to its panel of that kind, so a panel member renamed or dropped fails
// the build. Every call is false, and does nothing, while the panel is not open.
class ViewPanels {
public:
    virtual bool ijkDrawEdges() = 0;
    virtual bool materialsInitFields() = 0;
    virtual bool materialsInitWithoutDraw() = 0;
    virtual bool isoChangeView() = 0;
    virtual bool colorSizeChangeView() = 0;
    virtual bool opacityChangeView() = 0;
    virtual bool intersectChangeView() = 0;
    // The picked vertex into the Point panel's fields.
    virtual bool pointSetCoords(double x, double y, double z) = 0;

protected:
    ~ViewPanels() = default;
};
