// The smooth plane section of the grid zones: exact polygons where the plane crosses the
// cells, and optionally the outer shell of the part on the negative side.
#include "model/model_class.h"

#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/section_pieces.h"
#include "model/tetra_slicer.h"

#include <QDebug>
#include <QLoggingCategory>
#include <memory>
#include <numeric>

namespace {
// A face of a kept cell: the neighbour across it (axis, step) and its corners as
// (di, dj, dk), running so that the right-hand normal points out of the cell.
struct KeptFace {
    // 0 for i, 1 for j, 2 for k.
    int axis;
    // -1 for the neighbour at the lower index, 1 for the one at the higher.
    int step;
    int corners[4][3];
};
// For the first face the edges run (0, 0, 1) and then (0, 1, 0); their cross product is (-1, 0,
// 0), which points out through the low i side. Reordering corners would turn a face inwards.
constexpr KeptFace kKeptFaces[6] = {
    {0, -1, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}},
    {1, -1, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
    {2, -1, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}},
    {0, 1, {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}},
    {1, 1, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}},
    {2, 1, {{0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}}},
};

// Asked once per build, so that the per-cell messages are not formatted when nobody reads them.
bool debugLogOn() { return QLoggingCategory::defaultCategory()->isDebugEnabled(); }

// The section of one zone: build fills pieces_ cell by cell, then takeMesh turns them into a mesh.
// The zone and the codes are borrowed and must outlive the object.
class ZoneSection {
public:
    ZoneSection(const GridClass& z, const int* codes, const double point[3], const double normal[3], int nNodeF,
                int nCellF)
        : z_(z), codes_(codes), slicer_(z, firstFunctions(nNodeF), point, normal, 0.0), pieces_(3 + nNodeF, nCellF),
          vertexCols_(vertexColumns(z, nNodeF)), cellCols_(cellColumns(z, nCellF)), cellValues_(nCellF),
          records_(4 * (3 + nNodeF))
    {
    }

    // Runs over the cells, i outermost; throws when memory runs out.
    void build(bool onlyPlane)
    {
        const bool debug = debugLogOn();
        const int I = z_.I, J = z_.J, K = z_.K;
        for (int i = 0; i < I - 1; ++i)
            for (int j = 0; j < J - 1; ++j)
                for (int k = 0; k < K - 1; ++k) {
                    const int code = codeOf(i, j, k);
                    // Cells beyond the plane give nothing. With onlyPlane just the cells of code 0
                    // remain; otherwise cells of code 1 or 2 add to the shell.
                    if (code < 0 || (code > 0 && onlyPlane)) continue;
                    // Loaded ahead of the branch because kept faces and cut polygons both carry
                    // the values of their cell.
                    columnValues(cellCols_, cellNumber(i, j, k), cellValues_.data());
                    if (code > 0) {
                        if (debug) qDebug().noquote() << QString("weight > 0: %1, %2, %3").arg(i).arg(j).arg(k);
                        addKeptFaces(i, j, k);
                        continue;
                    }
                    if (debug) qDebug().noquote() << QString("\nweight == 0: %1, %2, %3").arg(i).arg(j).arg(k);
                    // Only a border cell has faces on the zone's hull, so the last argument of
                    // sliceCell is set for these alone, and not at all with onlyPlane. With I = 5
                    // the cells run from 0 to 3, so i == I - 2 is the last one.
                    const bool outer = i == 0 || j == 0 || k == 0 || i == I - 2 || j == J - 2 || k == K - 2;
                    slicer_.loadCell(i, j, k);
                    slicer_.sliceCell(pieces_, cellValues_.data(), false, !onlyPlane && outer);
                }
        qDebug() << "cicle finished";
    }

    // The zone of the polygons, or null when there are none.
    MeshClass* takeMesh()
    {
        if (pieces_.empty()) return nullptr;
        auto mesh = std::make_unique<MeshClass>();
        // Points go in first: copyBlockProperties sizes the range arrays by the mesh's function
        // count.
        setMeshPoints(*mesh, pieces_.points, z_);
        ModelClass::copyBlockProperties(mesh.get(), &z_);
        qDebug().nospace() << "curr_quad = " << pieces_.quads.size();
        initMeshTables(*mesh, pieces_.cellValueCount);
        qDebug().nospace() << "1 = " << pieces_.cellValueCount;
        // Triangles and quads go into separate tables, each with its own cell values; a section
        // may have only one of the two.
        setMeshCells(*mesh, 3, pieces_.triangles, pieces_.triangleValues);
        setMeshCells(*mesh, 4, pieces_.quads, pieces_.quadValues);
        qDebug().nospace() << "countOfCF = " << pieces_.cellValueCount;
        qDebug().nospace() << "CountOfFunctions = " << pieces_.points.width - 3;
        return mesh.release();
    }

private:
    // The numbers 0 to n - 1, so that the slicer carries every node function in model order; n = 3
    // gives 0, 1, 2.
    static std::vector<int> firstFunctions(int n)
    {
        std::vector<int> f(n);
        std::iota(f.begin(), f.end(), 0);
        return f;
    }
    // The codes and the cell columns are both indexed by this number, with i running fastest.
    long long cellNumber(int i, int j, int k) const
    {
        return (static_cast<long long>(k) * (z_.J - 1) + j) * (z_.I - 1) + i;
    }
    int codeOf(int i, int j, int k) const { return codes_[cellNumber(i, j, k)]; }

    // Adds the faces of a kept cell that bound the kept part. A face is written at the zone's edge
    // and also against a cut cell; only a neighbour of code 1 or 2 hides it. It expects
    // cellValues_ to hold this cell's values.
    void addKeptFaces(int i, int j, int k)
    {
        const int index[3] = {i, j, k};
        const int last[3] = {z_.I - 2, z_.J - 2, z_.K - 2};
        const int width = pieces_.points.width;
        for (const KeptFace& face : kKeptFaces) {
            int n[3] = {i, j, k};
            n[face.axis] += face.step;
            // Tested before codeOf, because at the zone's edge n lies outside the grid and its
            // number would address another cell or none.
            const bool exists = face.step < 0 ? index[face.axis] > 0 : index[face.axis] < last[face.axis];
            if (exists && codeOf(n[0], n[1], n[2]) > 0) continue;  // inside the kept part
            const double* corners[4];
            for (int c = 0; c < 4; ++c) {
                const int* d = face.corners[c];
                const int v = ((k + d[2]) * z_.J + j + d[1]) * z_.I + i + d[0];
                // The four records lie one after the other in records_: with a width of 5 they
                // start at 0, 5, 10 and 15. The buffer got its full size in the constructor, so
                // the pointers kept in corners stay valid. The next face overwrites them.
                vertexRecord(z_, vertexCols_, v, &records_[c * width]);
                corners[c] = &records_[c * width];
            }
            pieces_.addQuad(corners, cellValues_.data());
        }
    }

    const GridClass& z_;
    const int* codes_;
    TetraSlicer slicer_;
    PolygonPieces pieces_;
    std::vector<const double*> vertexCols_;
    std::vector<const double*> cellCols_;
    std::vector<double> cellValues_;
    std::vector<double> records_;
};
}  // namespace

// Returns 0, 1 when memory ran out, or -1 when the plane is unusable or no zone gave a polygon.
// With onlyPlane the result is just the cut; otherwise the shell of the kept side is added.
int ModelClass::setSmoothIntersection(const double point[3], const double normal[3], ModelClass** out,
                                      ModelClass* properties, int listBase, bool onlyPlane)
{
    qDebug() << "--setCubesIntersection";
    *out = nullptr;
    if (!usablePlane(point, normal)) return -1;
    const int nNodeF = static_cast<int>(nodeFunctionNames.size());
    const int nCellF = static_cast<int>(cellFunctionNames.size());
    auto* derived = new ModelClass;
    int result = 0;
    for (GridClass* z : grids) {
        // The kept side is d < 0: 2 wholly on it, 1 touching the plane, 0 cut, -1 beyond.
        int* rawCodes = nullptr;
        const bool any = z->classifyCellsByPlane(point, normal, &rawCodes, false);
        std::unique_ptr<int[]> codes(rawCodes);
        if (!any) continue;
        try {
            // The section reads the codes through a plain pointer, which holds because codes is
            // declared before it and so is destroyed after it.
            ZoneSection section(*z, codes.get(), point, normal, nNodeF, nCellF);
            section.build(onlyPlane);
            if (MeshClass* mesh = section.takeMesh()) derived->meshes.append(mesh);
        } catch (...) {  // memory ran out: keep the zones already built
            result = 1;
            break;
        }
    }
    const int built = finishSection(derived, out, properties, listBase, properties->viewSettings.viewFaces, result,
                                    QString(), "Sm. intersect ");
    // *out is null when finishSection found no zones and deleted the model.
    if (*out) qDebug() << "end";
    return built;
}
