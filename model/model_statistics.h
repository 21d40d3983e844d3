#pragma once
// The figures of the Model Info box: what the model's zones hold, and what follows from
// their cells and view surfaces. Counts are 64-bit sums over the zones.
#include "geometry/zone_vocabulary.h"

class ModelClass;

struct ModelStatistics {
    int zones = 0;
    long long points = 0;
    long long cellsOfKind[KIND_COUNT] = {};
    // The vertex-function count of the first mesh zone, else of the first grid zone.
    bool hasZone = false;
    int functions = 0;
    // Narrowed to float; -1 when the model has no such cell.
    float minArea = -1.0f, maxArea = -1.0f;
    float minVolume = -1.0f, maxVolume = -1.0f;
    // Only for models of segments, triangles and quadrilaterals, without grid zones.
    bool hasEuler = false;
    long long euler = 0;
    // Only for models without grid zones.
    bool hasLost = false;
    long long lost = 0;
    long long outer = 0, inner = 0;
    long long boundaryEdges = 0, boundaryVertices = 0;
};

// Reads the model; the border edges that its zones show are kept.
ModelStatistics modelStatistics(ModelClass& model);
