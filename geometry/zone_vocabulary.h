#pragma once
// The small vocabulary every zone, model, reader, writer and panel shares:
// cell kind codes, the face tables of volume cells, failure codes and ViewSettings.

// Cell kind codes. Codes 0..99 are polygons with that many vertices (2 is a line segment).
enum CellKind {
    KIND_LINE = 2,
    KIND_TRIANGLE = 3,
    KIND_QUAD = 4,
    KIND_MAX_POLYGON = 99,
    KIND_TETRAHEDRON = 101,
    KIND_PYRAMID = 103,
    KIND_PRISM = 104,
    KIND_HEXAHEDRON = 108,
    KIND_COUNT = 110  // every per-kind table has this many slots
};

// Node count of a kind code: 4, 5, 6, 8 for the volume kinds, the code itself otherwise.
inline int nodesOfKind(int code)
{
    switch (code) {
    case KIND_TETRAHEDRON: return 4;
    case KIND_PYRAMID: return 5;
    case KIND_PRISM: return 6;
    case KIND_HEXAHEDRON: return 8;
    default: return code;
    }
}

inline bool isVolumeKind(int code)
{
    return code == KIND_TETRAHEDRON || code == KIND_PYRAMID || code == KIND_PRISM || code == KIND_HEXAHEDRON;
}

// Polygons of 3..99 vertices make surfaces; segments and codes 0, 1 do not.
inline bool isSurfacePolygonKind(int code) { return code >= 3 && code <= KIND_MAX_POLYGON; }

// Local corner numbers of the faces of a volume cell, in the order and orientation
// that normals and derived surfaces rely on. Tetrahedra, pyramids and hexahedra
// face outward; the prism table has the opposite (inward) sense.
struct VolumeFaceTable {
    int nTriangles;
    const int (*triangles)[3];
    int nQuads;
    const int (*quads)[4];
};

extern const int kTetrahedronTriangles[4][3];
extern const int kPyramidTriangles[4][3];
extern const int kPyramidQuads[1][4];
extern const int kPrismTriangles[2][3];
extern const int kPrismQuads[3][4];
extern const int kHexahedronQuads[6][4];

// The face table of a volume kind, or nullptr for any other code.
const VolumeFaceTable* faceTableOfKind(int code);

// Failure codes thrown and returned by zone builders and readers; they travel as ints.
enum errors {
    ERR_NONE = 0,
    ERR_UNKNOWN = 1,
    ERR_OPEN_FILE = 2,
    ERR_FILE_TYPE = 3,
    ERR_NO_MEMORY = 4,
    ERR_FACE_POINTS = 5,
    ERR_UNEXPECTED_END = 6,
    ERR_NO_POINTS = 7,
    ERR_PRIMITIVE_TYPE = 8,
    ERR_MANY_BLOCKS = 9
};

// English source text of the message shown when a load ends with the code
// (translated by the caller in its own context); nullptr for 0 and unknown codes.
const char* loadErrorMessage(int code);

// Display settings of a model, copied whole into each of its zones.
struct ViewSettings {
    unsigned char viewPoints = 0;
    int viewEdges = 0;        // 0 none, 1 contour, 2 surface edges, 3 IJK slice grid lines
    int viewFaces = 0;        // 0 none, 1 normal, 2 surface, 3 hidden, 4 material, 5 function, 6/7 as 1
    unsigned char viewTransparent = 0;
    double opacity = 1.0;
    unsigned char viewColorLines = 0;
    unsigned char viewIntersect = 0;  // 2 while the model shows a section
    unsigned char showAxes = 0;
    unsigned char showIn3D = 0;
    unsigned char viewBBox = 0;
    unsigned char viewInnerEdges = 0;

    bool operator==(const ViewSettings& o) const
    {
        return viewPoints == o.viewPoints && viewEdges == o.viewEdges && viewFaces == o.viewFaces &&
               viewTransparent == o.viewTransparent && opacity == o.opacity &&
               viewColorLines == o.viewColorLines && viewIntersect == o.viewIntersect &&
               showAxes == o.showAxes && showIn3D == o.showIn3D && viewBBox == o.viewBBox &&
               viewInnerEdges == o.viewInnerEdges;
    }
    bool operator!=(const ViewSettings& o) const { return !(*this == o); }
};
