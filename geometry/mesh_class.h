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
    // Releases what names vertices by number (view and selected surfaces, view points) and
    // the view triangles with their table, for an operation that renumbers the vertices:
    // the next preparation and refresh rebuild them.
    void releaseVertexViews();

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
    // The face arrays for a refresh; the line points and view points follow through
    // buildShownArrays once the zone has its new view settings. Arrays whose inputs did
    // not change since they were built are kept.
    int refreshViewArrays(int func, float min, float max, bool smoothNormals, int kind);
    // The line points while edges are shown and the view points while points are shown,
    // when they are not built for the current view surface.
    void buildShownArrays();
    // The view points (picking and the statistics read them), built when missing.
    void ensureViewPoints();
    void ensureLinePoints();
    // The view surface or the vertices may have changed: the next build remakes every view array.
    void viewInputsChanged() { ++viewInputs; }
    // Moves vertex v, and with it its entries in the view triangles (flat normals), the view
    // points and the selection triangles; other arrays are rebuilt when next needed. The
    // vertex is the only change: the view surface stays. False for a vertex not there.
    bool moveVertex(int v, const double position[3]);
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
    // How often the view surface was built since the zone was made: what an operation rebuilt.
    int surfaceBuilds = 0;

    // Drops the value filter: every cell shows again.
    void releaseFilter();

private:
    // The face arrays for the colouring these arguments give, then rest(); 0 or ERR_NO_MEMORY.
    template <typename Rest>
    int buildViewArrays(int func, float min, float max, bool smoothNormals, int kind, Rest rest);
    // A size stored in a 32-bit count; a larger one throws ERR_NO_MEMORY.
    static int checkedSize(long long n);
    bool passesFilter(int kind, int cell) const;
    // Vertex function (kind other than 2) or cell function (kind 2) func has values.
    bool functionExists(int func, int kind) const;
    // The outputs of constructViewArrays, each read from the view surface and each rebuilt
    // only when what it is made from changed since its last build.
    void buildFaceArrays(const struct ViewColouring& colouring, bool smoothNormals);
    void buildViewTriangles(bool smoothNormals);
    void buildFaceColours(float alpha);
    void buildTexCoords(const struct ViewColouring& colouring);
    void buildLinePoints();
    void buildViewPoints();

    // The value of viewInputs each array was built at; another value: to be rebuilt.
    unsigned int viewInputs;
    unsigned int trianglesBuiltAt, coloursBuiltAt, texCoordsBuiltAt, linesBuiltAt, pointsBuiltAt;
    // The same for the surface's material numbers alone, which only the face colours read.
    unsigned int materialInputs, coloursMaterialsAt;
    bool trianglesSmooth;
    float coloursAlpha;
    int texCoordsFunc, texCoordsKind;
    float texCoordsMin, texCoordsRange;
    void releaseSurface();
    void releaseSelectedSurface();
    // A zeroed filter table; false (and no table) when it cannot be allocated.
    bool allocateFilter();
    // Border edges of the polygon cells of 3..99 vertices, of one material unless allMaterials.
    int buildBorderEdges(bool allMaterials, int material, int* nBorderVertices, bool countOnly);

    // ---- Cell selection, selected surface, cell highlight and derived zones ----
public:
    // Index in a 24-double box of coordinate axis (0 x, 1 y, 2 z) of corner 0..7: the
    // corners are stored z, y, x, as the view unprojects them. Read and write through this.
    static int boxCornerIndex(int corner, int axis) { return 3 * corner + 2 - axis; }
    // Marks the vertices inside the box of eight corners (c5 unused); returns their number.
    // A box with a degenerate face (a click without a drag) bounds nothing.
    int markVerticesInBox(const double* box);
    // Turns the vertex marks into a new selection, or edits the selection when massSelect
    // is set; releases the marks. Returns the number of cells that pass the vertex test.
    int selectCellsByVertices(bool allVertices, bool onlyFiltered, bool remove);
    // Grow the selection by layers of cells sharing a vertex; each returns a count of
    // touched cells, 0 (selection unchanged) for a bad vertex, cell, kind or layer count.
    int selectNeighbours(int layers, bool lastLayerOnly);
    int selectVertexNeighbours(int vertex, int layers, bool lastLayerOnly);
    int selectCellNeighbours(int kind, int cell, int layers, bool lastLayerOnly);
    // Fan triangles of the selected surface with their normals; 0 or ERR_NO_MEMORY.
    int constructSelectedTriangles();
    // GL: draws the whole cell that view triangle triangle was made from, in the selection
    // colour; nothing for a triangle or cell that is not there.
    void drawPrimitive(int triangle);
    // New zones, owned by the caller; the source is unchanged.
    // The flagged cells, vertices renumbered, old vertex and cell numbers added as the last
    // vertex and cell function; unprepared. Throws ERR_NO_MEMORY.
    MeshClass* extractCells(unsigned char** flags);
    // The unshared faces of the volume cells plus the polygon cells, as polygon cells;
    // prepared. Null when a buffer cannot be had.
    MeshClass* createSurface();
    // A copy in which hexahedra collapsed in two known ways become tetrahedra; prepared.
    // Throws ERR_NO_MEMORY.
    MeshClass* makeTopologyMergeVertices();

private:
    // Releases the flag table only: the caller rebuilds the selected surface and lists.
    void releaseSelection();
    // A selection table with zeroed arrays for every selectable kind that has cells;
    // existing flags stay.
    void ensureSelection();
    // checkData, computeSize and computeCellsFuncs, each after the one before succeeded.
    void prepareDerived();
    // A new zone with this zone's properties and a copy of its vertices, without functions.
    std::unique_ptr<MeshClass> newZoneOnSameVertices() const;
};
