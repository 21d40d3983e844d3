#pragma once
// Cuts the cells of a structured zone into 24 tetrahedra each (an edge of a face, the face
// centre, the cell centre) and emits, per tetrahedron, the polygon where a scalar w meets a
// level: the signed distance from a plane at level 0 for the smooth section, a vertex
// function for isosurfaces.
//
// Every decision and every crossing is made in double. A crossing on a cell edge is
// interpolated from its end with the lower vertex number and face centres are summed in
// ascending vertex number, so cells that share a face produce identical points and closed
// surfaces weld exactly.
#include <vector>

class GridClass;
struct PolygonPieces;

class TetraSlicer {
public:
    // Record column m of every point holds vertex function columnFuncs[m] (-1: always 0).
    // With a plane (point and normal) w is the signed distance (p - point) . normal and
    // the level is 0; without, w is record column 0 and the level is `level`.
    TetraSlicer(const GridClass& zone, const std::vector<int>& columnFuncs, const double* planePoint,
                const double* planeNormal, double level);

    // Loads the corners, face centres and centre of cell (i, j, k) with their w.
    void loadCell(int i, int j, int k);
    // Every face of the loaded cell: one whose four corners all lie at the level becomes a
    // quadrilateral in the face's order (turned to z >= 0 when levelFacesUp); the others give
    // their four tetrahedra. With shell, each tetrahedron also gives the part of its face
    // triangle with w <= level. cellValues go with every polygon.
    void sliceCell(PolygonPieces& out, const double* cellValues, bool levelFacesUp, bool shell);

    int width() const { return width_; }
    double scalarOf(const double* record) const;

private:
    struct Corner {
        const double* record;
        double w;
        int vertex;  // -1 for the centres
    };
    const double* cornerRecord(int vertex, double* w) const;
    void sliceTetrahedron(const Corner t[4], PolygonPieces& out, const double* cellValues);
    void clipFaceTriangle(const Corner t[4], PolygonPieces& out, const double* cellValues);
    void addCrossing(const Corner& a, const Corner& b, int ia, int ib);
    void addCorner(const Corner& c, int index);
    void emitPolygon(PolygonPieces& out, const double* cellValues);

    const GridClass& zone_;
    std::vector<int> columnFuncs_;
    int centreFuncs_;  // vertex functions that getCellFaces averages
    int width_;        // 3 + columns
    bool byPlane_;
    double point_[3] = {0, 0, 0};
    double normal_[3] = {0, 0, 0};
    double level_;

    int base_ = 0;  // lowest corner of the loaded cell
    int faces_[24];
    std::vector<double> corners_;      // 8 records, by (di + 2 dj + 4 dk)
    std::vector<double> centres_;      // 6 face centres, then the cell centre
    std::vector<double> cellFaceOut_;  // getCellFaces' own layout
    double cornerW_[8];
    double centreW_[7];

    // The polygon being built: up to four records and the tetrahedron corners each joins.
    std::vector<double> polygon_;
    int pairs_[4][2];
    int size_ = 0;
};
