#pragma once
// The base of every zone: vertices, vertex functions, function ranges, colours, box and
// size, the model's ViewSettings, and the plain arrays its five kinds of drawn elements come
// from. Each kind has its list number from listBase and is drawn from buffer objects.
#include "geometry/zone_vocabulary.h"

#include <QString>

#include <utility>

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
    // Deletes the zone's buffer objects and releases every array.
    virtual void free();

    // Box, half extents, centroid, radius, vertex-function ranges and size; 0 or an errors code.
    int computeSize();
    // What a derived zone inherits: colours, box and size, function ranges, settings, name.
    void copyPropertiesTo(BasicClass* dst) const;
    // Deep copy for clones: properties, vertices, functions, colours and view arrays.
    void copyDataTo(BasicClass* dst) const;
    void setColors(const ColorNames& names, const QString& fileName);
    void setAlpha(double a);
    // Drops the selection triangles; the selection draws nothing until rebuilt.
    void clearSelection();
    // Selection arrays of at least `floats` floats each, their contents unset, for a rebuild
    // that writes them whole: the arrays held are kept when they fit, so a band after a
    // band maps no fresh memory. nSelVertices is 0 until the caller sets it; throws
    // ERR_NO_MEMORY with both arrays released.
    void holdSelectionArrays(long long floats);
    void releaseSelectionArrays();

    // The drawn elements; kinds of elements follow their list numbers.
    enum ViewKind { VIEW_POINTS = 0, VIEW_EDGES = 1, VIEW_FACES = 2, VIEW_SELECTION = 3, VIEW_COLOR_LINES = 4 };
    // The arrays each kind is drawn from; the faces have three sets.
    enum ViewBuffer {
        BUFFER_POINTS,
        BUFFER_EDGES,
        BUFFER_FACES,  // view triangles and their normals
        BUFFER_FACE_COLOURS,
        BUFFER_FACE_TEXCOORDS,
        BUFFER_SELECTION,
        BUFFER_COLOR_LINES,
        BUFFER_COUNT
    };
    // Those arrays changed: the next buildLists hands them to the draw again.
    void viewArraysChanged(ViewBuffer buffer) { staleBuffers |= 1u << buffer; }
    void allViewArraysChanged() { staleBuffers = (1u << BUFFER_COUNT) - 1; }
    // Drawing, buffers and isolines.
    // Hands the draw the view arrays of the kinds shown whose arrays changed since they
    // were last handed over; points are x, y, z doubles of the points to show (a different
    // array or count counts as changed); lineColours: the coloured lines carry their own
    // colours. The driver keeps no copy: each frame reads the zone's own arrays.
    void buildLists(int func, const double* points, int pointCount, bool lineColours);
    // The polygon offset the faces are drawn with, enabled; picking sets the same so that its
    // depths are those of the frame.
    static void useFaceOffset();
    // Draws kind k from its buffers with the state as it stands (nothing when never filled).
    void callList(int kind) const;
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
    long long selCapacity;  // floats each of selTriangles and selNormals can hold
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

    // How often each set of arrays was handed to the draw since the zone was made: what a
    // refresh rebuilt.
    int bufferFills[BUFFER_COUNT];

protected:
    // The draw forgets the arrays it was handed; every set counts as changed afterwards.
    void forgetDrawnArrays();
    // Kind k draws nothing until buildLists finds its condition again, as a deleted list.
    void unlist(ViewKind k) { listedKinds &= ~(1u << k); }

private:
    // Set b is drawn from these count vertices: positions, and normals or colours.
    struct DrawnArrays {
        const void* first = nullptr;
        const void* second = nullptr;
        int count = 0;
        bool operator==(const DrawnArrays& o) const { return first == o.first && second == o.second && count == o.count; }
    };
    void handOver(ViewBuffer b, const DrawnArrays& arrays);
    // The arrays of set b as the zone holds them now.
    DrawnArrays liveArrays(ViewBuffer b) const;
    // Set b may be drawn: what it was handed is still what the zone holds, so no released
    // or resized array is ever read.
    bool drawable(ViewBuffer b) const;

    DrawnArrays drawn[BUFFER_COUNT];
    unsigned int staleBuffers;
    unsigned int listedKinds;  // the kinds whose condition held at the last buildLists
    bool lineColoursFilled;
    // What the faces carry besides normals, chosen by the last buildLists.
    enum FaceColouring { FACE_PLAIN, FACE_TEXCOORDS, FACE_COLOURS } faceColouring;
};
