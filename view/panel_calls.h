#pragma once
// The panel members the view runs by name. The panels live in a library above the view, so
// a member renamed or dropped there would only fail, silently, at run time; every name
// stands here once, where a test runs each against the real panels.
#include "view/main_window_link.h"

struct PanelCall {
    PanelKind kind;
    const char* member;
};

namespace panelCalls {
inline constexpr PanelCall ijkDrawEdges{PanelKind::IJK, "DrawEdges"};
inline constexpr PanelCall materialsInitFields{PanelKind::Materials, "initFields"};
inline constexpr PanelCall materialsInitWithoutDraw{PanelKind::Materials, "initWithoutDraw"};
inline constexpr PanelCall isoChangeView{PanelKind::Iso, "ChangeView"};
inline constexpr PanelCall colorSizeChangeView{PanelKind::ColorSize, "ChangeView"};
inline constexpr PanelCall opacityChangeView{PanelKind::Opacity, "ChangeView"};
inline constexpr PanelCall intersectChangeView{PanelKind::Intersect, "ChangeView"};
// The members above take no argument.
inline constexpr PanelCall withoutArguments[] = {ijkDrawEdges,        materialsInitFields, materialsInitWithoutDraw,
                                                 isoChangeView,       colorSizeChangeView, opacityChangeView,
                                                 intersectChangeView};
// Takes the picked vertex as three doubles.
inline constexpr PanelCall pointSetCoords{PanelKind::Point, "setPointCoords"};
}  // namespace panelCalls
