/*
 * Finds the point or cell under the cursor with OpenGL selection mode and works on the result.
 * Each candidate is drawn under its own number, and the number of the chosen hit is turned back
 * into a zone and an element kept in currentPick. Numbering runs through the mesh zones first and
 * then the grids, so counting, drawing and decoding must walk the zones in the same order. Later
 * queries read currentPick and check its indices again before use. Material edits rewrite cell
 * tables and then prepare the model and refresh the view.
 */
#include "model/model_class.h"

#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "geometry/transform_matrix.h"
#include "model/pick_hits.h"
#include "model/pick_volume.h"
#include "model/zone_kind_table.h"

#include <QDebug>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {
// Holds 16256 records of one name each.
constexpr int kSelectionBufferSize = 65025;
}  // namespace

// One entry per zone, including 0 for a zone whose array is absent, so an index into this list is
// also a zone slot. Type 1 counts points; other types count triangles, three view vertices each,
// so 12 view vertices give 4.
QList<int> ModelClass::pickCounts(int type) const
{
    QList<int> counts;
    auto add = [&](const BasicClass* z) {
        if (type == 1)
            counts.append(z->pointsXYZ ? std::max(z->nPoints, 0) : 0);
        else
            counts.append(z->viewTriangles ? std::max(z->nViewVertices / 3, 0) : 0);
    };
    for (const MeshClass* z : meshes) add(z);
    for (const GridClass* z : grids) add(z);
    return counts;
}

// Returns the number of hit records, or a negative value when the buffer was too small. kept is
// filled by the first culled pass and reused by a repeat, so the caller must pass the same list
// with the same view and type.
int ModelClass::selectionPass(int x, int y, int type, const int* vp, bool cull, std::vector<std::vector<int>>& kept,
                              unsigned int* buffer, int bufferSize)
{
    // The hit depths follow the polygon state and the depth range, which a frame sets and
    // leaves behind: the pass sets them as the faces are drawn, so a pick is the same whether
    // or not a frame, and which one, came before it.
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_VIEWPORT_BIT);
    if (vp[2] > 0 && vp[3] > 0) glViewport(vp[0], vp[1], vp[2], vp[3]);
    glDepthRange(0.0, 1.0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_CULL_FACE);
    for (int i = 0; i < 6; ++i) glDisable(GL_CLIP_PLANE0 + i);
    BasicClass::useFaceOffset();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    GLint pickViewport[4] = {vp[0], vp[1], vp[2], vp[3]};
    const double box = type == 1 ? 15.0 : 1.0;
    // The pick matrix has to be multiplied in before glOrtho so that it narrows the finished
    // projection. y counts from the top while OpenGL counts from the bottom: with a height of 600,
    // y = 100 becomes 500. Points get a 15 pixel box because they are hard to hit exactly;
    // triangles need only one pixel.
    gluPickMatrix(x, vp[3] - y, box, box, pickViewport);
    const double width = vp[2], height = vp[3];
    // The shorter side spans -1 to 1 and the longer one grows with the aspect ratio: 800 by 400
    // gives ax = 2 and ay = 1, 400 by 800 gives ax = 1 and ay = 2.
    const double ax = height <= width ? width / height : 1.0;
    const double ay = height <= width ? 1.0 : height / width;
    const double depth = static_cast<float>(orthoDepth);
    glOrtho(-ax, ax, -ay, ay, -depth, depth);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixf(transform->matrix);

    // Every zone takes part, shown or not. Culling keeps, in order, the elements that may
    // fall into the pick box; the names stay those of the full count.
    QList<const BasicClass*> zones;
    for (const MeshClass* z : meshes) zones.append(z);
    for (const GridClass* z : grids) zones.append(z);
    const QList<int> counts = pickCounts(type);
    // The volume is built from the matrices just loaded, so this has to stay after the projection
    // and modelview setup.
    if (cull && kept.empty()) {
        double projectionMatrix[16], modelviewMatrix[16];
        glGetDoublev(GL_PROJECTION_MATRIX, projectionMatrix);
        glGetDoublev(GL_MODELVIEW_MATRIX, modelviewMatrix);
        const PickVolume volume(projectionMatrix, modelviewMatrix);
        for (int s = 0; s < zones.size(); ++s)
            kept.push_back(type == 1 ? volume.pointsInside(zones[s]->pointsXYZ, counts[s])
                                     : volume.trianglesInside(zones[s]->viewTriangles, counts[s]));
    }

    // OpenGL needs the selection buffer set before it enters GL_SELECT mode.
    glSelectBuffer(bufferSize, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    // glLoadName replaces the top of the name stack and is an error on an empty stack, so one
    // placeholder is pushed first. Nothing is drawn under name 0.
    glPushName(0);
    // Each element alone between begin and end.
    auto nameElement = [&](const BasicClass* z, GLuint name, int e) {
        // The name cannot be changed between glBegin and glEnd, which is why an element is not
        // batched with its neighbours.
        glLoadName(name);
        if (type == 1) {
            glBegin(GL_POINTS);
            glVertex3dv(z->pointsXYZ + 3LL * e);
        } else {
            glBegin(GL_TRIANGLES);
            for (int c = 0; c < 3; ++c) glVertex3fv(z->viewTriangles + 9LL * e + 3 * c);
        }
        glEnd();
    };
    // Names start at 1. With counts 10 and 4, the first zone uses names 1 to 10 and the second 11
    // to 14, so element 2 of the second zone is drawn as 13.
    GLuint passed = 0;
    for (int s = 0; s < zones.size(); ++s) {
        if (cull) {
            for (const int e : kept[s]) nameElement(zones[s], passed + e + 1, e);
        } else {
            for (int e = 0; e < counts[s]; ++e) nameElement(zones[s], passed + e + 1, e);
        }
        // Advances by the full count, not by the number of kept elements; otherwise a culled pass
        // would give names that locatePickName, fed with pickCounts, resolves to the wrong
        // element.
        passed += counts[s];
    }

    glPopMatrix();
    // Leaving GL_SELECT is what yields the hit count; it is negative if the records overflowed the
    // buffer.
    const int hits = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Brings back the viewport, depth range, polygon state and enable flags, clip planes included.
    // The matrix mode is not part of the saved groups and stays GL_MODELVIEW.
    glPopAttrib();
    return hits;
}

// Runs the pass with the standard buffer and repeats it once with a larger one if that overflows.
// On return the buffer has the size of the last pass, so callers take its length from the vector.
int ModelClass::selectionRecords(int x, int y, int type, const int* viewport, bool cull,
                                 std::vector<unsigned int>& buffer)
{
    if (type == 1)
        for (MeshClass* z : meshes) z->ensureViewPoints();  // built when first needed
    std::vector<std::vector<int>> kept;
    buffer.assign(kSelectionBufferSize, 0);
    int hits = selectionPass(x, y, type, viewport, cull, kept, buffer.data(), kSelectionBufferSize);
    if (hits < 0) {
        // More hits than the buffer holds: once more with room for every element sent.
        long long elements = 0;
        if (cull) {
            for (const std::vector<int>& k : kept) elements += static_cast<long long>(k.size());
        } else {
            for (const int n : pickCounts(type)) elements += n;
        }
        // A record with one name takes four words: name count, nearest depth, farthest depth and
        // the name. 20000 elements therefore ask for 80004 words. The sum is done in 64 bits and
        // capped so that the size still fits an int.
        const long long size = std::min<long long>(4 * elements + 4, INT_MAX / 4);
        buffer.assign(static_cast<size_t>(size), 0);
        hits = selectionPass(x, y, type, viewport, cull, kept, buffer.data(), static_cast<int>(size));
    }
    return hits;
}

// Type 1 picks a point and type 2 a cell; another type leaves the current picks untouched. A
// missing or empty viewport is handled as a click that hit nothing.
void ModelClass::pick(int x, int y, int type, const int* viewport, bool append, bool deselect)
{
    if (type != 1 && type != 2) return;
    if (!viewport || viewport[2] <= 0 || viewport[3] <= 0) {
        takePick(nullptr, 0, 0, type, append, deselect);
        return;
    }
    std::vector<unsigned int> buffer;
    const int hits = selectionRecords(x, y, type, viewport, true, buffer);
    takePick(buffer.data(), hits, static_cast<int>(buffer.size()), type, append, deselect);
}

// Decodes the hit into currentPick. A miss resets currentPick but leaves previousPick and the
// marked cells as they were.
void ModelClass::takePick(const unsigned int* buffer, int hits, int bufferSize, int type, bool append, bool deselect)
{
    const unsigned int name = buffer ? nearestHitName(buffer, hits, bufferSize) : 0;
    int slot = -1, element = -1;
    if (!locatePickName(name, pickCounts(type), &slot, &element)) {
        currentPick = PickRecord();
        return;
    }
    const bool inMesh = slot < meshes.size();
    // Slots past the meshes belong to grids: with 2 meshes, slot 3 is grid 1.
    const int zoneIndex = inMesh ? slot : slot - static_cast<int>(meshes.size());
    const BasicClass* zone = inMesh ? static_cast<const BasicClass*>(meshes[zoneIndex]) : grids[zoneIndex];
    const int kind = inMesh ? 1 : 2;

    if (type == 1) {
        // The ruler pairs two vertices; a cell pick has no vertex to pair with.
        previousPick = append && currentPick.pickType == 1 ? currentPick : PickRecord();
        // Drawn points may be a subset of the vertices; pointsIndex maps a drawn point to its
        // vertex number. Without that table the two numberings are taken as equal.
        const int vertex = zone->pointsIndex ? zone->pointsIndex[element] : element;
        currentPick = PickRecord{kind, zoneIndex, vertex, 1};
        return;
    }
    previousPick = PickRecord();
    currentPick = PickRecord{kind, zoneIndex, element, 2};
    if (!inMesh) return;
    MeshClass* mesh = meshes[zoneIndex];
    // Marking cells applies to meshes in mass selection only. The pick itself is already stored,
    // so the returns below do not undo it.
    if (!mesh->massSelect) return;
    int cellKind = 0, cell = 0;
    if (!triangleCell(mesh, element, &cellKind, &cell)) return;
    try {
        // The mark table is created on the first marked cell and kept for later picks.
        if (!mesh->selectFlags) mesh->selectFlags = zeroKindTable<unsigned char>(mesh->cellCount, KIND_TRIANGLE);
    } catch (errors) {
        qDebug() << "Error in function: pick";
        return;
    }
    if (mesh->selectFlags[cellKind]) mesh->selectFlags[cellKind][cell] = deselect ? 0 : 1;
}

// triangleCells holds a kind and cell pair per triangle, so triangle 7 reads entries 14 and 15.
// The outputs are meaningful only when the result is true: a pair that fails the range check has
// already been written to them.
bool ModelClass::triangleCell(const MeshClass* zone, int triangle, int* kind, int* cell) const
{
    if (!zone->triangleCells || triangle < 0 || triangle >= zone->nViewVertices / 3) return false;
    *kind = zone->triangleCells[2LL * triangle];
    *cell = zone->triangleCells[2LL * triangle + 1];
    return *kind >= 0 && *kind < KIND_COUNT && *cell >= 0 && *cell < zone->cellCount[*kind];
}

// Depends on the current slice indices as well as the triangle number, since pickCell receives
// both.
bool ModelClass::gridCell(const GridClass* zone, int triangle, int ijk[3]) const
{
    if (triangle < 0 || triangle >= zone->nViewVertices / 3) return false;
    zone->pickCell(&ijk[0], &ijk[1], &ijk[2], triangle, sliceI, sliceJ, sliceK);
    const int dims[3] = {zone->I, zone->J, zone->K};
    // A dimension of 5 vertices allows cell indices 0 to 3. A flat dimension of 1 is treated as 2,
    // which leaves the single index 0.
    for (int a = 0; a < 3; ++a)
        if (ijk[a] < 0 || ijk[a] >= std::max(dims[a], 2) - 1) return false;
    return true;
}

// Builds the text from pieces that each start with a semicolon. When a zone or cell can no longer
// be resolved, the pieces gathered so far are returned; without a cell pick the text is empty.
QString ModelClass::selectionInfo() const
{
    if (currentPick.pickType != 2) return QString();
    QString info;
    // A value is shown only while the view is coloured by a cell function and the chosen function
    // has a name.
    const bool showFunction = functionKind == 2 && viewSettings.viewFaces == 5 && currentFunction >= 0 &&
                              currentFunction < cellFunctionNames.size();
    auto functionPiece = [&](double value) {
        return tr("; %1 = %2").arg(cellFunctionNames[currentFunction]).arg(QString::number(value, 'g', 6));
    };

    if (currentPick.kind == 1) {
        if (currentPick.zone < 0 || currentPick.zone >= meshes.size()) return info;
        const MeshClass* zone = meshes[currentPick.zone];
        if (meshes.size() > 1) info += tr("; Mesh #%1").arg(currentPick.zone);
        int kind = 0, cell = 0;
        if (!triangleCell(zone, currentPick.element, &kind, &cell)) return info;
        switch (kind) {
        case KIND_TETRAHEDRON: info += tr("; Tetrahedron") + tr(" # %1").arg(cell); break;
        case KIND_PYRAMID: info += tr("; Pyramid") + tr(" # %1").arg(cell); break;
        case KIND_PRISM: info += tr("; Triangleprizm") + tr(" # %1").arg(cell); break;
        case KIND_HEXAHEDRON: info += tr("; Hexahedron") + tr(" # %1").arg(cell); break;
        default:
            if (kind < KIND_TETRAHEDRON)
                info += tr("; %1-gon").arg(kind) + tr(" # %1").arg(cell);
            else
                info += tr("; pt=%1").arg(kind) + tr(" pn=%1").arg(cell);
        }
        if (zone->materials && zone->materials[kind]) info += tr("; Material # %1").arg(zone->materials[kind][cell]);
        // Mesh values lie together per cell: with 3 functions, function 2 of cell 10 is at 10 * 3
        // + 2 = 32. Grids, further down, keep a separate array per function instead.
        if (showFunction && currentFunction < zone->nCellFuncs && zone->cellFuncs && zone->cellFuncs[kind])
            info += functionPiece(zone->cellFuncs[kind][static_cast<long long>(cell) * zone->nCellFuncs + currentFunction]);
        return info;
    }
    if (currentPick.kind == 2) {
        if (currentPick.zone < 0 || currentPick.zone >= grids.size()) return info;
        const GridClass* zone = grids[currentPick.zone];
        if (grids.size() > 1) info += tr("; Grid #%1").arg(currentPick.zone);
        int ijk[3];
        if (!gridCell(zone, currentPick.element, ijk)) return info;
        info += tr("; IJK=(%1;%2;%3)").arg(ijk[0]).arg(ijk[1]).arg(ijk[2]);
        if (showFunction && currentFunction < zone->nCellFuncs && zone->cellFunctions &&
            zone->cellFunctions[currentFunction]) {
            // Cell numbers count a flat dimension as two vertices wide.
            const long long cellsI = std::max(zone->I, 2) - 1, cellsJ = std::max(zone->J, 2) - 1;
            const long long number = (ijk[2] * cellsJ + ijk[1]) * cellsI + ijk[0];
            info += functionPiece(zone->cellFunctions[currentFunction][number]);
        }
    }
    return info;
}

// Gives -1 when no mesh cell is picked or its kind has no material table.
int ModelClass::selectedMaterial() const
{
    if (currentPick.pickType != 2 || currentPick.kind != 1) return -1;
    if (currentPick.zone < 0 || currentPick.zone >= meshes.size()) return -1;
    const MeshClass* zone = meshes[currentPick.zone];
    int kind = 0, cell = 0;
    if (!triangleCell(zone, currentPick.element, &kind, &cell)) return -1;
    if (!zone->materials || !zone->materials[kind]) return -1;
    return zone->materials[kind][cell];
}

void ModelClass::clearSelection()
{
    previousPick = PickRecord();
    currentPick = PickRecord();
    for (MeshClass* z : meshes) z->clearSelection();
    // The qualified name runs the BasicClass version directly, without virtual dispatch.
    for (GridClass* z : grids) z->BasicClass::clearSelection();
}

// Mode 1 changes cells of material a, mode 2 only the marked ones among them, and mode 3 all
// marked cells, ignoring a. Another mode changes no cell, but the model is still prepared again.
int ModelClass::setCellMaterials(int mode, int a, int b)
{
    if (mode == 1 || mode == 2 || mode == 3) {
        for (MeshClass* z : meshes) {
            if (!z->materials) continue;
            for (int kind = 0; kind < KIND_COUNT; ++kind) {
                int* m = z->materials[kind];
                const unsigned char* selected = z->selectFlags ? z->selectFlags[kind] : nullptr;
                if (!m || (mode != 1 && !selected)) continue;
                for (int c = 0; c < z->cellCount[kind]; ++c) {
                    const bool matches = mode == 3 || m[c] == a;
                    // selected may be null in mode 1; testing the mode first keeps it from being
                    // read.
                    const bool chosen = mode == 1 || selected[c];
                    if (matches && chosen) m[c] = b;
                }
            }
        }
    }
    return prepareAfterMaterials();
}

// The slices are reset and needUpdate is set before updateView because it reads both. The view is
// refreshed even if prepareData reports a failure, and that code is what the caller gets.
int ModelClass::prepareAfterMaterials()
{
    const int prepared = prepareData();
    needUpdate = 1;
    sliceI = sliceJ = sliceK = -1;
    updateView();
    return prepared;
}

int ModelClass::changeMaterial(int oldMaterial, int newMaterial) { return setCellMaterials(1, oldMaterial, newMaterial); }

// Each cell is tested once against the whole set, so the model is prepared once rather than once
// per old material, and a new number that is also in the set does no harm.
int ModelClass::changeMaterial(const QSet<int>& oldMaterials, int newMaterial)
{
    for (MeshClass* z : meshes) {
        if (!z->materials) continue;
        for (int kind = 0; kind < KIND_COUNT; ++kind) {
            int* m = z->materials[kind];
            if (!m) continue;
            for (int c = 0; c < z->cellCount[kind]; ++c)
                if (oldMaterials.contains(m[c])) m[c] = newMaterial;
        }
    }
    return prepareAfterMaterials();
}

void ModelClass::changeSelectedMaterial(int oldMaterial, int newMaterial)
{
    setCellMaterials(2, oldMaterial, newMaterial);
}

// The 0 is a filler: mode 3 does not look at the old material.
void ModelClass::setSelectedMaterial(int newMaterial) { setCellMaterials(3, 0, newMaterial); }

// With transparency on, 0.4 stays 0.4 and 1.5 becomes 1; with it off, 0.4 becomes 1. A negative
// alpha gives 0 in both cases.
void ModelClass::setOpacity(bool transparent, double alpha)
{
    double value = 1.0;
    if (alpha < 0.0)
        value = 0.0;
    else if (transparent && alpha <= 1.0)
        value = alpha;
    viewSettings.viewTransparent = transparent;
    viewSettings.opacity = value;
    auto apply = [&](BasicClass* z) {
        z->viewSettings.viewTransparent = transparent;
        z->viewSettings.opacity = value;
        z->setAlpha(value);
    };
    for (MeshClass* z : meshes) apply(z);
    for (GridClass* z : grids) apply(z);
    if (viewSettings.viewFaces == 4 && !meshes.isEmpty()) {
        needUpdate = 1;
        sliceI = sliceJ = sliceK = -1;
        updateView();
    }
}

// Works for a picked grid cell only; a mesh pick, a depth below 1 or an unresolved cell leaves
// everything unchanged.
void ModelClass::selectedCellNeighbours(int depth)
{
    if (depth < 1 || currentPick.pickType != 2 || currentPick.kind != 2) return;
    if (currentPick.zone < 0 || currentPick.zone >= grids.size()) return;
    GridClass* zone = grids[currentPick.zone];
    int ijk[3];
    if (gridCell(zone, currentPick.element, ijk)) zone->constructCellNeighbours(ijk[0], ijk[1], ijk[2], depth);
}
