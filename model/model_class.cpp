/*
 * Sets up and tears down one model and keeps its display state in step with its zones. Most
 * display setters store the value in the model, then copy it to the mesh zones and grid zones, so
 * both hold the same setting. They draw nothing: the caller runs updateView() afterwards, while a
 * visibility change is announced by a signal. Rotation, scale and moves go to the transform
 * object, which a derived model may share with its source.
 */
#include "model/model_class.h"

#include "geometry/array_buffer.h"
#include "geometry/color_helpers.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "geometry/transform_matrix.h"
#include "model/clip_plane_class.h"

#include <QLabel>
#include <QTreeWidgetItem>

#include <GL/gl.h>

namespace {
void setIdentity(double m[16])
{
    // Indices 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix stored in 16 values.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

// Mesh zones first, then grid zones: the order of every zone loop of a model.
template <typename Visit>
void forEachZone(const QList<MeshClass*>& meshes, const QList<GridClass*>& grids, Visit&& visit)
{
    for (BasicClass* zone : meshes) visit(zone);
    for (BasicClass* zone : grids) visit(zone);
}

// Writes three components only, so the alpha in rgba[3] survives: the clip plane keeps its 0.5.
void setRgbFromName(const QString& colorName, float rgba[4])
{
    float rgb[3];
    colorFromHex(colorName, rgb);
    for (int c = 0; c < 3; ++c) rgba[c] = rgb[c];
}
}  // namespace

ModelClass::ModelClass() : clipPlane(new ClipPlaneClass), transform(new TransformMatrix)
{
    viewSettings.viewFaces = 1;
    // The header gives the two matrices no initial value, so they are set here for code that reads
    // them before the first draw.
    setIdentity(projection);
    setIdentity(modelview);
}

ModelClass::~ModelClass()
{
    // A caller may delete a child directly: its parent must not keep the pointer.
    if (parentModel) parentModel->children.removeAll(this);

    // A model without a list base owns no lists, and may go without a GL context.
    const int zoneCount = static_cast<int>(meshes.size() + grids.size());
    // Each zone has five consecutive lists: with base 100 and three zones, lists 100 to 114 go.
    // The zones must be counted before the lists below are emptied.
    if (listBase != 0 && zoneCount > 0) glDeleteLists(listBase, 5 * zoneCount);
    qDeleteAll(meshes);
    meshes.clear();
    qDeleteAll(grids);
    grids.clear();
    clear();
    // A model with a shared transform leaves it to its owner. Children sharing this one are
    // deleted after it, which works because their destructors skip it too.
    if (!sharedTransform) delete transform;
    delete clipPlane;
    while (!children.isEmpty()) delete children.takeFirst();
    if (treeItem) {
        // The item's child rows belong to other models, which delete them themselves.
        treeItem->takeChildren();
        delete treeItem;
    }
    // The guarded pointer reads null if the label is already gone, and deleting null does nothing.
    delete colorSwatch.data();
}

void ModelClass::clear()
{
    fileName.clear();
    name.clear();
    releaseArray(nodeFuncMin);
    releaseArray(nodeFuncMax);
    releaseArray(cellFuncMin);
    releaseArray(cellFuncMax);
    nodeFunctionNames.clear();
    cellFunctionNames.clear();
    visibleZones.clear();
    visibleMaterials.clear();
    materials.clear();
}

void ModelClass::clearModel() { clear(); }

QString ModelClass::getName() const { return name; }
QString ModelClass::getFileName() const { return fileName; }
void ModelClass::setName(const QString& newName) { name = newName; }

QString ModelClass::getTitle() const
{
    if (!name.isEmpty()) return name;
    if (!fileName.isEmpty()) return fileName;
    // The address tells apart unnamed models that exist at the same time, but changes from run to
    // run.
    return QString::number(reinterpret_cast<quintptr>(this), 16);
}

bool ModelClass::isVisible() const { return visible; }

void ModelClass::setVisible(bool on)
{
    // Stored before the signal, so a directly connected slot reads the new state. The signal goes
    // out even when the value is unchanged.
    visible = on;
    emit changeVisible();
}

void ModelClass::switchVisible() { setVisible(!visible); }

bool ModelClass::isViewPoints() const { return viewSettings.viewPoints; }

void ModelClass::takeDrawSwitches(const ConfigData& config)
{
    drawAllPoints = config.drawAllPoints;
    shadeType = config.shade_type;
    funcIsolines = config.func_isolines;
}

void ModelClass::setViewPoints(bool on)
{
    viewSettings.viewPoints = on;
    forEachZone(meshes, grids, [on](BasicClass* z) { z->viewSettings.viewPoints = on; });
}

int ModelClass::getViewEdges() const { return viewSettings.viewEdges; }

void ModelClass::setViewEdges(int mode)
{
    viewSettings.viewEdges = mode;
    for (MeshClass* z : meshes) z->viewSettings.viewEdges = mode;
    for (GridClass* z : grids) {
        // The mode is stored first, so that the edge rebuild can read the new one.
        z->viewSettings.viewEdges = mode;
        z->constructEdges();
    }
}

int ModelClass::getViewFaces() const { return viewSettings.viewFaces; }

void ModelClass::setViewFaces(int mode)
{
    viewSettings.viewFaces = mode;
    forEachZone(meshes, grids, [mode](BasicClass* z) { z->viewSettings.viewFaces = mode; });
}

bool ModelClass::isViewColorLines() const { return viewSettings.viewColorLines; }

void ModelClass::setViewColorLines(bool on)
{
    viewSettings.viewColorLines = on;
    forEachZone(meshes, grids, [on](BasicClass* z) { z->viewSettings.viewColorLines = on; });
}

bool ModelClass::isMultiSelect() const { return multiSelect; }

void ModelClass::setMultiSelect(bool on)
{
    multiSelect = on;
    forEachZone(meshes, grids, [on](BasicClass* z) { z->massSelect = on; });
}

void ModelClass::clearColorLines()
{
    forEachZone(meshes, grids, [](BasicClass* z) {
        releaseArray(z->colorLinePoints);
        releaseArray(z->colorLineRGBA);
        // The count drops together with the arrays, so it never promises points that were
        // released.
        z->nColorLinePoints = 0;
    });
}

void ModelClass::setListBase(unsigned int base) { listBase = base; }

// With a shared transform, these calls move the source model as well.
void ModelClass::addXRotation(float radians) { transform->rotateX(radians); }
void ModelClass::addYRotation(float radians) { transform->rotateY(radians); }
void ModelClass::addZRotation(float radians) { transform->rotateZ(radians); }
void ModelClass::scale(float factor) { transform->scale(factor); }
void ModelClass::resetTransform() { transform->reset(); }
void ModelClass::addXMove(float d) { transform->moveX(d); }
void ModelClass::addYMove(float d) { transform->moveY(d); }

QColor ModelClass::getColor() const
{
    // The components start at -1, so a model shows blue until setColor() is called.
    if (color[0] < 0 || color[1] < 0 || color[2] < 0) return QColor(0, 0, 255, 255);
    return QColor(color[0], color[1], color[2], 255);
}

void ModelClass::setColor(int r, int g, int b)
{
    color[0] = r;
    color[1] = g;
    color[2] = b;
    // Maps 0..255 to 0..1, so 51 becomes 0.2. The float divisor matters: integer division would
    // turn 128 into 0.
    const float rgb[3] = {r / 255.0f, g / 255.0f, b / 255.0f};
    forEachZone(meshes, grids, [&](BasicClass* z) {
        for (int c = 0; c < 3; ++c) {
            z->colorRGB[c] = color[c];
            z->frontColor[c] = rgb[c];
            z->backColor[c] = rgb[c];
        }
    });
}

void ModelClass::setColors(const ColorNames* names)
{
    // names is dereferenced unchecked and must not be null.
    forEachZone(meshes, grids, [&](BasicClass* z) { z->setColors(*names, fileName); });
    setRgbFromName(names->axis, axisColor);
    setRgbFromName(names->selection, selectionColor);
    setRgbFromName(names->clipPlane, clipPlaneColor);
}
