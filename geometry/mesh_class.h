#pragma once
// The unstructured zone: cells grouped by kind code with connectivity, materials and
// cell functions, shown flags per kind, filter and selection flags per cell, and the
// view surface from which its view arrays are built.
#include "geometry/basic_class.h"
#include "geometry/zone_vocabulary.h"

#include <QList>

// Surface groups are indexed by vertex count, polygons having fewer than 100 vertices.
constexpr int kSurfaceGroups = KIND_MAX_POLYGON + 1;

class MeshClass : public BasicClass {
public:
    MeshClass();
    ~MeshClass();

    // Resets counts and pointers without releasing; every kind shown.
    void init() override;
    // Releases every array and table and the display lists, then init().
    void free() override;

    // True when connectivity leaves the vertex array, a material is negative, a count is
    // negative or a per-kind array that cells need is missing.
    bool checkData();
    // Ranges of the cell functions; 0 or an errors code.
    int computeCellsFuncs();
    // checkData (1 on a fault), then computeSize, then computeCellsFuncs.
    int prepareData();
    // Distinct materials of the cells that pass the filter, in order of first appearance.
    QList<int> getMaterials() const;
    // Deep copy without the selected surface, selection triangles and list base;
    // throws ERR_NO_MEMORY.
    MeshClass* clone() const;
    // Drops the selection triangles, their list and the selection flags.
    void clearSelection();

    // Polygon cells plus the unshared faces of volume cells that pass the material list
    // (empty: all), the shown kinds and the filter; 0 or ERR_NO_MEMORY.
    int constructViewSurface(QList<int> shownMaterials);
    // Rebuilds the selected surface from selectFlags; 0 or ERR_NO_MEMORY.
    int constructSelectedSurface();
    // View triangles, normals, material colours, function texture coordinates, the
    // triangle-to-cell table, distinct edges and points; 0 or ERR_NO_MEMORY.
    // kind 1: func is a vertex function, 2: a cell function.
    int constructViewArrays(int func, float min, float max, bool smoothNormals, int kind);
    // Surface then arrays, both always; true when either failed.
    bool constructView(QList<int> shownMaterials, int func, float min, float max, bool smoothNormals, int kind);

    // Filters by a function range (note: max first); kind 2 is a cell function.
    void set_func_intersect(float max, float min, int func, int kind);
    // Filters by the side of a plane: all vertices (any false) or one (any true) on it.
    void setPlaneIntersect(double point[3], double normal[3], bool any, bool negativeSide);

    // Edges of exactly one polygon cell; returns their number. With countOnly the edges
    // are not kept and *nBorderVertices gets the number of their distinct vertices.
    int constructBorderEdges(int* nBorderVertices, bool countOnly);
    // The same over the polygons of one material; the edges are kept.
    int constructBorderEdgesOfMaterial(int material);

    int cellCount[KIND_COUNT];
    int** cells;                  // per kind: cellCount x nodesOfKind vertex numbers
    double** cellFuncs;           // per kind, cell-major: cell * nCellFuncs + f; or null
    int** materials;              // per kind: one per cell; or null
    unsigned char kindVisible[KIND_COUNT];
    unsigned char** filterFlags;  // per kind: 1 when the cell passes; null: all pass
    unsigned char** selectFlags;  // per kind: 1 when selected; null: no selection
    unsigned char* vertexMarks;   // one per vertex, during mass and neighbour selection
    int* triangleCells;           // (kind, cell) per view triangle
    int surfaceCount[kSurfaceGroups];
    int selSurfaceCount[kSurfaceGroups];
    int* surface[kSurfaceGroups];     // records of N vertices, material, kind, cell
    int* selSurface[kSurfaceGroups];  // polygons of N vertices

private:
    // A size stored in a 32-bit count; a larger one throws ERR_NO_MEMORY.
    static int checkedSize(long long n);
    bool passesFilter(int kind, int cell) const;
    // Vertex function (kind other than 2) or cell function (kind 2) func has values.
    bool functionExists(int func, int kind) const;
    void releaseSurface();
    void releaseSelectedSurface();
    void releaseFilter();
    // A zeroed filter table; false (and no table) when it cannot be allocated.
    bool allocateFilter();
    // Border edges of the polygon cells of 3..99 vertices, of one material unless allMaterials.
    int buildBorderEdges(bool allMaterials, int material, int* nBorderVertices, bool countOnly);
};
