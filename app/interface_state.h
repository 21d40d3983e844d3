#pragma once
// What the interface update reads of the view and its current model, computed once before
// the window's actions, checks and panels follow it.
#include "geometry/zone_vocabulary.h"

class GLWidget;

struct InterfaceState {
    bool loaded = false;        // a model besides the scene; all below is false otherwise
    bool sceneCurrent = false;  // the scene stands for every loaded model
    bool several = false;       // more than one model besides the scene
    bool hasMeshes = false;
    bool hasGrids = false;
    bool hasFunctions = false;
    bool hasMaterials = false;  // the first mesh carries materials
    bool hasSelection = false;  // some mesh has selected elements
    bool severalZones = false;
    bool multiSelect = false;
    bool isosurface = false;
    bool noSlice = false;       // no IJK slice is shown
    bool colorLines = false;    // the model asks for coloured lines
    bool vertexPicked = false;  // the current pick is a vertex
    bool pointPicked = false;   // the current pick has a point
    bool stereoAvailable = false;
    ViewSettings settings;

    // Function faces and transparency as the View menu shows them after the update.
    bool functionMode() const { return settings.viewFaces == 5; }
    bool transparent() const { return settings.viewTransparent != 0; }

    static InterfaceState of(const GLWidget& view);
};
