#pragma once
// The view's configuration record: thicknesses, selection, saving, opening and joining
// rules, shading and isoline switches, language, and the twelve colour names.
#include <QString>

struct ColorNames {
    // Empty until the settings are read; defaults() gives the values used for absent keys.
    QString points, edges, background, frontFaces, backFaces, boundaryEdges, selection, axis,
        clipPlane, selectionEdges, pointCell, isolines;

    static ColorNames defaults();
};

struct ConfigData {
    int pointThickness = 4;
    int selPointThickness = 8;
    int lineThickness = 1;
    int boundLineThickness = 3;
    int axisThickness = 1;
    int printingQuality = 4;
    bool selActiveMat = false;
    bool selAllPoints = true;
    bool selVisiblePrims = false;  // default when read from settings: true
    bool saveColorAsMat = true;
    bool isBSPenable = false;      // default when read from settings: true
    bool visOnlyOneModel = false;
    bool drawAllPoints = false;
    bool shade_type = false;
    bool saveMatInOFF = true;
    bool scaleToScreen = true;
    ColorNames colors;
    int language = 1;
    bool autocenter = true;
    bool tmatrix = false;
    bool neighOnFly = false;
    bool loadAsCellFunc = true;
    bool onlyIntersectPlane = true;
    int join = 0;
    bool func_isolines = true;
    float isoline_V = 0.8f;
    int isoline_width = 1;
    bool grayScaleTexture = false;

    // Every field at the value used for an absent settings key, colour names included.
    static ConfigData defaults();
};
