/*
 * Selected cells become polygons grouped by corner count, and those become plain triangles with
 * normals for display. constructSelectedSurface has to run before constructSelectedTriangles,
 * which reads the groups it leaves in selSurface and selSurfaceCount. Separately, drawPrimitive
 * draws the whole cell behind one displayed triangle directly from the mesh vertices.
 */
#include "geometry/mesh_class.h"

#include "geometry/array_buffer.h"
#include "geometry/geometry_helpers.h"
#include "geometry/mesh_class_faces.h"

#include <GL/gl.h>
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

void MeshClass::releaseSelectedSurface()
{
    for (int n = 0; n < kSurfaceGroups; ++n) {
        releaseArray(selSurface[n]);
        // The count is reset with its array, so loops over the groups find nothing to read.
        selSurfaceCount[n] = 0;
    }
}

// Returns 0 on success, also when nothing is selected, and ERR_NO_MEMORY on failure, with all
// groups left empty.
int MeshClass::constructSelectedSurface()
{
    using namespace mesh_faces;
    releaseSelectedSurface();
    if (!selectFlags) return 0;
    // A kind without a flag array has no selected cell.
    const auto selected = [this](int t, int c) { return selectFlags[t] && selectFlags[t][c]; };
    try {
        // Every selected cell counts, whatever the filters, materials and shown kinds;
        // faces are compared by their vertices alone and a shared one is kept once.
        VertexBuckets<FaceKey<3>> triangles;
        VertexBuckets<FaceKey<4>> quads;
        size_t keptTriangles = 0;
        size_t keptQuads = 0;
        unsharedVolumeFaces(*this, selected, true, triangles, quads, keptTriangles, keptQuads);

        // polygons counts the selected flat cells of each group; sizes adds the volume faces,
        // which fall only into groups 3 and 4.
        long long polygons[kSurfaceGroups] = {};
        long long sizes[kSurfaceGroups] = {};
        sizes[3] = static_cast<long long>(keptTriangles);
        sizes[4] = static_cast<long long>(keptQuads);
        for (int n = 0; n < kSurfaceGroups; ++n) {
            if (cellCount[n] == 0 || !selectFlags[n]) continue;
            for (int c = 0; c < cellCount[n]; ++c) polygons[n] += selectFlags[n][c] != 0;
            sizes[n] += polygons[n];
        }
        // Group n stores n vertex numbers per polygon, so its array needs sizes[n] * n ints.
        for (int n = 0; n < kSurfaceGroups; ++n)
            if (sizes[n] > 0) selSurface[n] = arrayToFill<int>(checkedSize(sizes[n] * n));  // written whole below

        for (size_t i = 0; i < keptTriangles; ++i) faceCorners(*this, triangles.keys[i], selSurface[3] + 3 * i);
        for (size_t i = 0; i < keptQuads; ++i) faceCorners(*this, quads.keys[i], selSurface[4] + 4 * i);
        for (int n = 0; n < kSurfaceGroups; ++n) {
            if (!polygons[n]) continue;
            // Flat cells follow the volume faces. In group 3 with 10 polygons, 4 of them flat
            // cells, they start at int 18.
            int* polygon = selSurface[n] + (sizes[n] - polygons[n]) * n;
            for (int c = 0; c < cellCount[n]; ++c) {
                if (!selectFlags[n][c]) continue;
                const int* corners = cells[n] + static_cast<long long>(c) * n;
                polygon = std::copy(corners, corners + n, polygon);
            }
        }
        // Set last, once the arrays are filled; until then the counts are the zeros from the
        // release at the start.
        for (int n = 0; n < kSurfaceGroups; ++n) selSurfaceCount[n] = static_cast<int>(sizes[n]);
    } catch (errors) {
        releaseSelectedSurface();
        return ERR_NO_MEMORY;
    } catch (const std::bad_alloc&) {
        releaseSelectedSurface();
        return ERR_NO_MEMORY;
    }
    return 0;
}

int MeshClass::constructSelectedTriangles()
{
    // Called before any return, because every path below either refills or releases the selection
    // arrays.
    viewArraysChanged(BUFFER_SELECTION);
    long long nTriangles = 0;
    if (selectFlags)
        for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n)
            nTriangles += static_cast<long long>(n - 2) * selSurfaceCount[n];
    // Reached with zero also when there are no selection flags, whatever the groups still hold.
    if (nTriangles == 0) {
        releaseSelectionArrays();
        return 0;
    }
    try {
        // A triangle takes nine floats, three vertices of three coordinates, and its normals take
        // as many.
        checkedSize(9 * nTriangles);
        holdSelectionArrays(9 * nTriangles);
    } catch (errors) {
        releaseSelectionArrays();
        return ERR_NO_MEMORY;
    }
    nSelVertices = static_cast<int>(3 * nTriangles);
    float* point = selTriangles;
    float* normal = selNormals;
    for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n) {
        const int* polygon = selSurface[n];
        for (int p = 0; p < selSurfaceCount[n]; ++p, polygon += n) {
            // Splits the polygon into a fan around its first corner: a quadrilateral gives (0, 1,
            // 2) and (0, 2, 3), a pentagon three triangles.
            for (int k = 1; k <= n - 2; ++k) {
                const double* corner[3] = {xyz + 3LL * polygon[0], xyz + 3LL * polygon[k], xyz + 3LL * polygon[k + 1]};
                float faceNormal[3];
                // Computed from the double coordinates, before they are narrowed to float for
                // display.
                triangleNormalD(corner[0], corner[1], corner[2], faceNormal);
                for (int i = 0; i < 3; ++i) {
                    for (int a = 0; a < 3; ++a) *point++ = static_cast<float>(corner[i][a]);
                    // All three vertices get the face's normal, so each triangle is shaded flat.
                    normal = std::copy(faceNormal, faceNormal + 3, normal);
                }
            }
        }
    }
    return 0;
}

namespace {
// Index triples drawing a whole volume cell, with the orientation of its face table:
// the table's triangles, then each quadrilateral (a, b, c, d) as (a, b, c) and (a, c, d).
// The prism lists the first halves of its quadrilaterals before the second halves.
int volumeCellTriangles(int kind, const int* corners, unsigned int* out)
{
    const VolumeFaceTable* table = faceTableOfKind(kind);
    unsigned int* end = out;
    const auto put = [&](int a, int b, int c) {
        *end++ = static_cast<unsigned int>(corners[a]);
        *end++ = static_cast<unsigned int>(corners[b]);
        *end++ = static_cast<unsigned int>(corners[c]);
    };
    for (int f = 0; f < table->nTriangles; ++f) put(table->triangles[f][0], table->triangles[f][1], table->triangles[f][2]);
    const bool halvesGrouped = kind == KIND_PRISM;
    for (int f = 0; f < table->nQuads; ++f) {
        const int* q = table->quads[f];
        put(q[0], q[1], q[2]);
        // Both halves share the diagonal from q[0] to q[2] and keep the winding of the
        // quadrilateral.
        if (!halvesGrouped) put(q[0], q[2], q[3]);
    }
    if (halvesGrouped)
        for (int f = 0; f < table->nQuads; ++f) put(table->quads[f][0], table->quads[f][2], table->quads[f][3]);
    // This is the number of indices, three per triangle, as glDrawElements expects.
    return static_cast<int>(end - out);
}
}  // namespace

void MeshClass::drawPrimitive(int triangle)
{
    // The table may be stale or the number may come from an old pick: check both.
    if (!triangleCells || triangle < 0 || triangle >= nViewVertices / 3 || !cells) return;
    // The table holds a (kind, cell) pair per displayed triangle: triangle 7 reads entries 14 and
    // 15.
    const int kind = triangleCells[2 * triangle];
    const int cell = triangleCells[2 * triangle + 1];
    if (kind < 0 || kind >= KIND_COUNT || cell < 0 || cell >= cellCount[kind] || !cells[kind]) return;
    const int nodes = nodesOfKind(kind);
    const int* corners = cells[kind] + static_cast<long long>(cell) * nodes;

    // Large enough for the biggest case, a hexahedron: 6 quadrilaterals of 2 triangles with 3
    // indices each.
    unsigned int volumeIndices[36];
    // Polygons have no fixed corner limit here, hence a vector. It is declared outside the branch
    // because indices points into it until the draw call.
    std::vector<unsigned int> fan;
    const unsigned int* indices = volumeIndices;
    int nIndices = 0;
    if (isVolumeKind(kind)) {
        nIndices = volumeCellTriangles(kind, corners, volumeIndices);
    } else {
        for (int k = 1; k <= nodes - 2; ++k)
            fan.insert(fan.end(), {static_cast<unsigned int>(corners[0]), static_cast<unsigned int>(corners[k]),
                                   static_cast<unsigned int>(corners[k + 1])});
        indices = fan.data();
        nIndices = static_cast<int>(fan.size());
    }
    // A flat kind with fewer than three nodes produces no fan and ends here.
    if (nIndices == 0) return;

    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, selectionColor);
    glEnableClientState(GL_VERTEX_ARRAY);
    // The cell's corners index xyz directly, so no coordinates are copied. OpenGL reads both
    // arrays during glDrawElements, and they must stay valid until it returns.
    glVertexPointer(3, GL_DOUBLE, 0, xyz);
    glDrawElements(GL_TRIANGLES, nIndices, GL_UNSIGNED_INT, indices);
    glDisableClientState(GL_VERTEX_ARRAY);
}
