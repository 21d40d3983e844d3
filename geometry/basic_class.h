#pragma once
// The base of every zone: vertices, vertex functions, function ranges, colours, box and
// size, the model's ViewSettings, and the plain arrays its five display lists come from.
#include "geometry/zone_vocabulary.h"

#include <QString>

struct ColorNames;
struct ConfigData;
class Palette;

class BasicClass {
public:
    BasicClass();
    virtual ~BasicClass();
    BasicClass(const BasicClass&) = delete;
    BasicClass& operator=(const BasicClass&) = delete;

    // Resets counts and pointers without releasing (for empty or released zones).
    virtual void init();
    // Deletes the zone's display lists and releases every array.
    virtual void free();

    // Box, half extents, centroid, radius, vertex-function ranges and size; 0 or an errors code.
    int computeSize();
    // What a derived zone inherits: colours, box and size, function ranges, settings, name.
    void copyPropertiesTo(BasicClass* dst) const;
    // Deep copy for clones: properties, vertices, functions, colours and view arrays.
    void copyDataTo(BasicClass* dst) const;
    void setColors(const ColorNames& names, const QString& fileName);
    void setAlpha(double a);
    // Drops the selection triangles and their display list.
    void clearSelection();

    // Display lists, drawing and isolines.
    // Recompiles the five lists from listBase out of the view arrays; points are x, y, z
    // doubles of the points to show; lineColours: the coloured lines carry their own colours.
    void buildLists(int func, const double* points, int pointCount, bool lineColours);
    // Draws faces, selection, points, edges, border edges and coloured lines.
    void draw(Palette* palette, int func, const ConfigData* config);
    // The view triangles with the table's colour at each texture coordinate, lit through
    // colour material: function faces on a page that cannot show 1D textures.
    void drawFunctionColours(const Palette& palette) const;
    // Faces take uniformColor whenever its red, green or blue is not 0.
    bool hasUniformColor() const;
    // Coloured lines on the band boundaries of a table of size entries and levels hues.
    void generateLines(int size, int levels, float alpha, float value);
    // The isoline of one texture-coordinate value; also written to "iso.off".
    void generateLines(double level);
    // Positions of the smallest, middle and largest of three values (first of equals wins).
    static void sortThreeIndices(int out[3], const double values[3]);
    static double minOfDoubles(const double* values, int count);
    static double maxOfDoubles(const double* values, int count);

    float pointsColor[4];
    float edgesColor[4];
    float frontColor[4];
    float backColor[4];
    float hiddenColor[4];
    float uniformColor[4];
    float boundaryColor[4];
    float selectionColor[4];
    float isolinesColor[4];

    float bboxMin[3];
    float bboxMax[3];
    float halfExtents[3];
    float centroid[3];
    float radius;
    float size;

    float* vertexFuncMin;
    float* vertexFuncMax;
    float* cellFuncMin;
    float* cellFuncMax;

    unsigned char massSelect;
    int zoneNumber;
    ViewSettings viewSettings;
    QString name;

    int nVertices;
    double* xyz;  // 3 per vertex

    int nCellFuncs;
    int nVertexFuncs;
    double** vertexFuncs;            // nVertexFuncs arrays of nVertices values
    unsigned char* vertexFuncFlags;  // 1: the function holds MESH vertex references

    float* vertexColors;  // colorComponents per vertex
    int colorComponents;

    float* linePoints;  // two points a segment
    int nLinePoints;
    int* borderEdges;  // vertex-number pairs
    int nBorderEdges;  // count of integers
    float* viewTriangles;  // three vertices a triangle
    int nViewVertices;
    float* viewNormals;
    float* selTriangles;
    int nSelVertices;
    float* selNormals;
    float* texCoords;            // one per view vertex
    unsigned char* vertexRGBA;   // 4 per view vertex
    float* colorLinePoints;
    unsigned char* colorLineRGBA;
    int nColorLinePoints;
    double* pointsXYZ;  // the view points
    int* pointsIndex;   // vertex number of each view point
    int nPoints;

    unsigned int listBase;
    int colorRGB[3];

protected:
    void deleteDisplayLists(unsigned int first, int count) const;
};
