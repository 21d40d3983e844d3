/*
 * Supplies the values used for absent settings keys, which differ in places from those of a
 * freshly constructed record.
 */
#include "geometry/config_data.h"

ColorNames ColorNames::defaults()
{
    ColorNames c;
    c.points = "#000000";
    c.edges = "#000000";
    c.background = "#535870";
    c.frontFaces = "#0000DD";
    c.backFaces = "#00DD00";
    c.boundaryEdges = "#FF0000";
    c.selection = "#FFFFFF";
    c.axis = "#000000";
    c.clipPlane = "#A0A0A0";
    c.selectionEdges = "#000000";
    c.pointCell = "#000000";
    c.isolines = "#000000";
    return c;
}

ConfigData ConfigData::defaults()
{
    // The member initialisers already provide the remaining fields; only those that differ are set
    // here.
    ConfigData d;
    d.selVisiblePrims = true;
    d.isBSPenable = true;
    d.colors = ColorNames::defaults();
    return d;
}
