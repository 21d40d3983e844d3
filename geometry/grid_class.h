#pragma once
// A structured zone: I x J x K vertices (i fastest) whose cells are the hexahedra between
// neighbouring vertices, with vertex functions (in the base) and cell functions.
//
// Vertex (i, j, k) is number (k*J + j)*I + i. For cell numbers a dimension below 2 counts
// as 2: cell (i, j, k) is (k*(J'-1) + j)*(I'-1) + i with I' = max(I, 2) and so on, and every
// cell function holds (I'-1)(J'-1)(K'-1) values. Cell-by-cell operations (classification,
// neighbour blocks) count (I-1)(J-1)(K-1) cells with the dimensions as they are.
//
// Builders return 0 or an `errors` code. Counts are computed in 64 bits; a count that does
// not fit its int field (with its float positions) fails with ERR_NO_MEMORY.
#include "geometry/basic_class.h"

class GridClass : public BasicClass {
public:
    GridClass();
    ~GridClass() override;

    void init() override;
    // Releases everything, cell functions included; I = J = K = -1 afterwards.
    void free() override;
    // A deep copy the caller owns, or nullptr when memory runs out.
    GridClass* clone() const;

    // Size, cell-function ranges, view points, edge lines and shell triangles, stopping at
    // the first failure. Refuses a zone whose dimensions do not describe its vertices.
    int prepareData();
    int computeCellsFuncs();
    int constructViewPoints();
    // The lines `viewSettings.viewEdges` asks for: 0 none, 1 outline, 2 surface grid lines;
    // other modes (3, the slice lines) are left alone.
    int constructEdges();
    int constructBoundEdges();
    int constructSurfEdges();
    // The triangles of the six outer faces with their normals.
    int constructTriangles();
    int constructNormals();
    // Texture coordinates of vertex (kind 1) or cell (kind 2) function func on the shell.
    int setFuncTexCoords(int func, float min, float max, int kind);

    // Layer builders; pos is the running float index into the array written.

    // Line points of the outline and of the surface grid lines; -1 when beyond int.
    int boundEdgesCount() const;
    int surfEdgesCount() const;
    // Triangle vertices of every quadrilateral of the block, inner ones included; -1 when beyond int.
    int facesTrianglesCount() const;

    // Slices I = i, J = j, K = k in place of the shell. An index takes part when it lies in
    // 0..dimension-1; any other value (-1 by convention) means no slice on that axis.
    int intersectIJK(int i, int j, int k);
    int constructViewPointsIJK(int i, int j, int k);
    int setFuncTexCoordsIJK(int func, float min, float max, int i, int j, int k, int kind);
    // Appends the slices' grid lines; start must be 3 * nLinePoints.
    int constructIntersectEdges(int i, int j, int k, int start);

    // One code per cell (caller owns *codes): 2 wholly on the chosen side, 1 on it and
    // touching the plane, 0 cut or touching from the other side, -1 wholly on the other side.
    // True when some code is 0 or more.
    bool classifyCellsByPlane(const double point[3], const double normal[3], int** codes, bool positiveSide) const;
    // One flag per cell (caller owns *flags): 1 when vertex (kind 1) or cell function func
    // lies in min..max. True when the zone has cells and the function exists.
    bool classifyCellsByRange(int func, float min, float max, int** flags, int kind) const;
    // The six faces of cell (i, j, k) (corners run so the right-hand normal points inward),
    // the centre and the face centres, each followed by the means of the first n vertex functions.
    void getCellFaces(int i, int j, int k, int faces[24], float centre[], float faceCentres[], int n) const;
    // The same with the centres kept as 64-bit sums taken in ascending vertex number, for
    // interpolation in double precision: cells sharing a face get identical face centres.
    void getCellFaces(int i, int j, int k, int faces[24], double centre[], double faceCentres[], int n) const;
    // The cell behind view triangle `triangle` for the slices shown (none: the shell).
    void pickCell(int* i, int* j, int* k, int triangle, int sliceI, int sliceJ, int sliceK) const;
    // Outer faces of the block of cells within depth of cell (i, j, k), into the selection
    // triangles: the number of triangles, or 4 when memory runs out.
    int constructCellNeighbours(int i, int j, int k, int depth);
    // The same for the block of vertices within depth of a vertex.
    int constructVertexNeighbours(int vertex, int depth);
    // Draws cell (i, j, k) at once in selectionColor; needs a current GL context.
    void drawCell(int i, int j, int k) const;

    int I, J, K;
    double** cellFunctions;  // nCellFuncs arrays, one value per cell

private:
    // A vertex layer: the vertices with index `index` along `axis` (0 i, 1 j, 2 k).
    struct Layer {
        int axis;
        int index;
    };
    // Indices first, first + step, ... up to last (empty when last < first).
    struct IndexRange {
        int first, last, step;
        long long count() const { return last < first ? 0 : (static_cast<long long>(last) - first) / step + 1; }
    };
    // Segments from (i, j, k) one step along `axis`, i outermost, k innermost.
    struct SegmentFamily {
        IndexRange range[3];
        int axis;
    };

    int dimension(int axis) const { return axis == 0 ? I : (axis == 1 ? J : K); }
    int vertexNumber(int i, int j, int k) const { return (k * J + j) * I + i; }
    const double* vertexXYZ(long long v) const { return xyz + 3 * v; }
    long long cellsCount() const;  // by the cell-array rule
    long long cellNumber(int i, int j, int k) const;
    bool takesPart(int axis, int index) const { return index >= 0 && index < dimension(axis); }

    // A 64-bit count as an int, refused (ERR_NO_MEMORY) when it or its `per`-fold float
    // positions do not fit.
    static int fitCount(long long n, int per = 1);
    // Fresh view-point arrays for n points (nPoints 0 until they are written).
    void allocateViewPoints(int n);

    int shellLayers(Layer out[6]) const;
    int sliceLayers(int i, int j, int k, Layer out[3]) const;
    long long layerQuads(const Layer& layer) const;
    long long layersVertexCount(const Layer* layers, int n) const;
    void addLayerTriangles(int& pos, const Layer& layer);
    void addLayerVertexTexCoords(int& pos, const double values[], float min, float range, const Layer& layer);
    void addLayerCellTexCoords(int& pos, const double values[], float min, float range, const Layer& layer);
    void replaceViewTriangles(const Layer* layers, int n);
    void writeTexCoords(const Layer* layers, int n, int func, float min, float max, int kind);
    void finishViewPoints(int written, int expected);

    int boundFamilies(SegmentFamily out[3]) const;
    int surfFamilies(SegmentFamily out[6]) const;
    int sliceFamilies(int i, int j, int k, SegmentFamily out[6]) const;
    static long long familiesSegments(const SegmentFamily* families, int n);
    void writeSegments(const SegmentFamily* families, int n, float* out) const;
    void buildLines(const SegmentFamily* families, int n);

    // Calls triangle(a, b, c) with the vertex numbers of the two triangles of every quadrilateral
    // of a vertex layer whose lower corner lies in [u0, u1) x [v0, v1) along the layer's
    // other two axes (u the lower axis, outer), in the winding of the layer builders.
    template <typename Visit>
    void forEachLayerTriangle(const Layer& layer, int u0, int u1, int v0, int v1, Visit&& triangle) const;
    // Triangles of the outer faces of the vertex box lo..hi, with one normal per triangle
    // on its three vertices; returns the vertices written.
    long long blockTriangles(const int lo[3], const int hi[3], float* coords, float* normals) const;
    static long long blockVertexCount(const int lo[3], const int hi[3]);
    int buildSelectionBlock(const int lo[3], const int hi[3]);

    template <typename Real>
    void cellFaces(int i, int j, int k, int faces[24], Real centre[], Real faceCentres[], int n) const;
};

template <typename Visit>
void GridClass::forEachLayerTriangle(const Layer& layer, int u0, int u1, int v0, int v1, Visit&& triangle) const
{
    const int strides[3] = {1, I, I * J};
    const int du = strides[layer.axis == 0 ? 1 : 0];
    const int dv = strides[layer.axis == 2 ? 1 : 2];
    for (int u = u0; u < u1; ++u) {
        for (int v = v0; v < v1; ++v) {
            const int p00 = layer.index * strides[layer.axis] + u * du + v * dv;
            const int p10 = p00 + du;
            const int p01 = p00 + dv;
            const int p11 = p10 + dv;
            // The I-layer builder winds its quadrilaterals the other way round.
            if (layer.axis == 0) {
                triangle(p00, p01, p11);
                triangle(p00, p11, p10);
            } else {
                triangle(p00, p10, p11);
                triangle(p00, p11, p01);
            }
        }
    }
}
