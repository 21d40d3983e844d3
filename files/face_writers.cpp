// The face lines shared by the OFF, PLY and OBJ writers, and the grid cells and faces the
// VTK and MESH writers share. The blanks are part of the format as files written before
// expect it: each line form below keeps its own.
#include "files/writer_conventions.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QTextStream>

namespace {
// The writer's own corner lists of the volume kinds (not the view's face tables).
constexpr int kTetTriangles[4][3] = {{0, 1, 2}, {1, 2, 3}, {2, 3, 0}, {3, 0, 1}};
constexpr int kPyramidSides[4][3] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
constexpr int kPyramidBase[4] = {0, 1, 2, 3};
constexpr int kPrismTriangles[2][3] = {{0, 1, 2}, {3, 4, 5}};
constexpr int kPrismQuads[3][4] = {{0, 2, 5, 3}, {2, 1, 4, 5}, {1, 0, 3, 4}};
constexpr int kHexQuads[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 5, 1, 0}, {5, 6, 2, 1}, {6, 7, 3, 2}, {7, 4, 0, 3}};

class FaceLineWriter {
public:
    FaceLineWriter(QTextStream& out, bool offStyle, long long base) : out_(out), offStyle_(offStyle), base_(base) {}

    // "n v1 v2 ... vn " (OFF) or "f v1 ... vn ", then the material right after the last blank.
    void trailingBlankLine(const int* cell, const int* corners, int n, const int* material)
    {
        if (offStyle_) out_ << n << ' ';
        else out_ << "f ";
        for (int c = 0; c < n; ++c) out_ << base_ + cell[corners ? corners[c] : c] << ' ';
        if (material) out_ << *material;
        out_ << '\n';
    }
    // A segment in OBJ: "l a b", the format's own record for it.
    void segment(const int* cell)
    {
        out_ << "l " << base_ + cell[0] << ' ' << base_ + cell[1] << '\n';
    }
    // A pyramid side: "3 a b apex", the material after a blank.
    void pyramidSide(const int* cell, const int* corners, const int* material)
    {
        out_ << (offStyle_ ? "3 " : "f ") << base_ + cell[corners[0]] << ' ' << base_ + cell[corners[1]] << ' '
             << base_ + cell[corners[2]];
        endWithMaterial(material);
    }
    // A pyramid base: "4 a b c d" or "f a b c d" (OBJ without the blank after f).
    void pyramidBase(const int* cell, const int* material)
    {
        out_ << (offStyle_ ? "4" : "f");
        for (int c : kPyramidBase) out_ << ' ' << base_ + cell[c];
        endWithMaterial(material);
    }
    // A prism or hexahedron side: "4 a b c d", the material after a blank.
    void quad(const int* cell, const int* corners, const int* material)
    {
        out_ << (offStyle_ ? "4 " : "f ") << base_ + cell[corners[0]] << ' ' << base_ + cell[corners[1]] << ' '
             << base_ + cell[corners[2]] << ' ' << base_ + cell[corners[3]];
        endWithMaterial(material);
    }

private:
    void endWithMaterial(const int* material)
    {
        if (material) out_ << ' ' << *material;
        out_ << '\n';
    }

    QTextStream& out_;
    bool offStyle_;
    long long base_;
};

// The cells of one kind with their material pointers: the material is written only when
// asked and the zone has that kind's materials.
template <typename Each>
void forEachCell(const MeshClass& mesh, int kind, bool withMaterial, Each&& each)
{
    const int* cells = mesh.cells ? mesh.cells[kind] : nullptr;
    if (!cells) return;
    const int* materials = withMaterial && mesh.materials ? mesh.materials[kind] : nullptr;
    const int nodes = nodesOfKind(kind);
    for (int c = 0; c < mesh.cellCount[kind]; ++c)
        each(cells + static_cast<long long>(c) * nodes, materials ? materials + c : nullptr);
}

void writeMeshFaces(QTextStream& out, const MeshClass& mesh, long long base, bool offStyle, bool withMaterial)
{
    FaceLineWriter w(out, offStyle, base);
    for (int t = 0; t <= KIND_MAX_POLYGON; ++t)
        forEachCell(mesh, t, withMaterial, [&](const int* cell, const int* m) {
            if (t == KIND_LINE && !offStyle) w.segment(cell);
            else w.trailingBlankLine(cell, nullptr, t, m);
        });
    forEachCell(mesh, KIND_TETRAHEDRON, withMaterial, [&](const int* cell, const int* m) {
        for (const auto& tri : kTetTriangles) w.trailingBlankLine(cell, tri, 3, m);
    });
    forEachCell(mesh, KIND_PYRAMID, withMaterial, [&](const int* cell, const int* m) {
        for (const auto& tri : kPyramidSides) w.pyramidSide(cell, tri, m);
        w.pyramidBase(cell, m);
    });
    forEachCell(mesh, KIND_PRISM, withMaterial, [&](const int* cell, const int* m) {
        for (const auto& tri : kPrismTriangles) w.trailingBlankLine(cell, tri, 3, m);
        for (const auto& q : kPrismQuads) w.quad(cell, q, m);
    });
    forEachCell(mesh, KIND_HEXAHEDRON, withMaterial, [&](const int* cell, const int* m) {
        for (const auto& q : kHexQuads) w.quad(cell, q, m);
    });
}
}  // namespace

void ModelClass::writeFaces(QTextStream& out, bool offStyle, int indexBase, bool withMaterial) const
{
    long long offset = 0;
    for (const MeshClass* mesh : meshes) {
        writeMeshFaces(out, *mesh, offset + indexBase, offStyle, withMaterial);
        offset += mesh->nVertices;
    }
    for (const GridClass* grid : grids) {
        writeGridFacesOff(out, grid, static_cast<int>(offset), offStyle, indexBase);
        offset += grid->nVertices;
    }
}

namespace {
// Every quadrilateral face of a grid in three families (constant k, j, i), loops i, j, k
// with k innermost; each line the lead, four numbers counted from base, and the tail.
void writeGridQuads(QTextStream& out, const GridClass* grid, long long base, const char* lead, const char* tail)
{
    const long long I = grid->I, J = grid->J, K = grid->K;
    // One family: loops up to the given ends, corners p + d[0..3] with p the number of
    // vertex (i, j, k).
    const auto family = [&](long long iEnd, long long jEnd, long long kEnd, const long long d[4]) {
        for (long long i = 0; i < iEnd; ++i)
            for (long long j = 0; j < jEnd; ++j)
                for (long long k = 0; k < kEnd; ++k) {
                    const long long p = base + (k * J + j) * I + i;
                    out << lead << p + d[0] << ' ' << p + d[1] << ' ' << p + d[2] << ' ' << p + d[3] << tail;
                }
    };
    const long long constantK[4] = {0, 1, I + 1, I};
    const long long constantJ[4] = {0, 1, I * J + 1, I * J};
    const long long constantI[4] = {0, I * J, I * J + I, I};
    family(I - 1, J - 1, K, constantK);
    family(I - 1, J, K - 1, constantJ);
    family(I, J - 1, K - 1, constantI);
}
}  // namespace

void ModelClass::writeGridFacesOff(QTextStream& out, const GridClass* grid, int vertexOffset, bool offStyle, int indexBase)
{
    writeGridQuads(out, grid, static_cast<long long>(vertexOffset) + indexBase, offStyle ? "4 " : "f ", "\n");
}

void ModelClass::writeGridQuadsMesh(QTextStream& out, const GridClass* grid, int base, bool withReference)
{
    writeGridQuads(out, grid, static_cast<long long>(base) + 1, "", withReference ? " 0\n" : "\n");
}

void ModelClass::writeGridHexahedra(QTextStream& out, const GridClass* grid, int base, bool meshStyle)
{
    const long long first = static_cast<long long>(base) + 1;
    forEachGridHexahedron(grid->I, grid->J, grid->K, [&](const long long* corners) {
        if (!meshStyle) out << "8 ";
        for (int c = 0; c < 8; ++c) out << first + corners[c] << (c < 7 ? " " : "");
        out << (meshStyle ? " 0\n" : "\n");
    });
}
