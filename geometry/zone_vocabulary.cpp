/*
 * Holds the corner numbering of volume cell faces and maps kind codes to face tables and failure
 * codes to messages. Both lookups return pointers to static data, which callers must not free, and
 * nullptr for codes they do not list.
 */
#include "geometry/zone_vocabulary.h"

// Corner order sets the sense of the normal: two faces sharing an edge run along it in opposite
// directions, such as 1 to 2 in the first triangle and 2 to 1 in the second.
const int kTetrahedronTriangles[4][3] = {{1, 2, 3}, {0, 2, 1}, {0, 1, 3}, {0, 3, 2}};
const int kPyramidTriangles[4][3] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
const int kPyramidQuads[1][4] = {{0, 3, 2, 1}};
// Corners 3, 4, 5 lie opposite 0, 1, 2, so each quad joins two such pairs.
const int kPrismTriangles[2][3] = {{0, 1, 2}, {5, 4, 3}};
const int kPrismQuads[3][4] = {{0, 2, 5, 3}, {2, 1, 4, 5}, {1, 0, 3, 4}};
const int kHexahedronQuads[6][4] = {{0, 1, 5, 4}, {0, 3, 2, 1}, {0, 4, 7, 3},
                                    {6, 7, 4, 5}, {6, 2, 3, 7}, {6, 5, 1, 2}};

const VolumeFaceTable* faceTableOfKind(int code)
{
    // An absent face type has count 0 and a null pointer, so loops must go by the counts.
    static const VolumeFaceTable tetrahedron{4, kTetrahedronTriangles, 0, nullptr};
    static const VolumeFaceTable pyramid{4, kPyramidTriangles, 1, kPyramidQuads};
    static const VolumeFaceTable prism{2, kPrismTriangles, 3, kPrismQuads};
    static const VolumeFaceTable hexahedron{0, nullptr, 6, kHexahedronQuads};
    switch (code) {
    case KIND_TETRAHEDRON: return &tetrahedron;
    case KIND_PYRAMID: return &pyramid;
    case KIND_PRISM: return &prism;
    case KIND_HEXAHEDRON: return &hexahedron;
    default: return nullptr;
    }
}

const char* loadErrorMessage(int code)
{
    switch (code) {
    case ERR_UNKNOWN: return "Unknown error open file.";
    case ERR_OPEN_FILE: return "Error opening file.";
    case ERR_FILE_TYPE: return "Error filetype.";
    case ERR_NO_MEMORY: return "Error: there is no memory.";
    case ERR_FACE_POINTS: return "Error: there are less than two points in the face.";
    case ERR_UNEXPECTED_END: return "Error: the file is unexpectedly ended.";
    case ERR_NO_POINTS: return "Error: there is no points in file.";
    case ERR_PRIMITIVE_TYPE: return "Error: cannot read this type of primitives.";
    case ERR_MANY_BLOCKS: return "Error: trying to save more than one block in OFF/MESH.";
    default: return nullptr;
    }
}
