/*
 * Draws a model with fixed-function OpenGL: zones, clip plane, bounding box, picked items and
 * axes. In mono, draw loads the model placement, stores the viewport and matrices in members,
 * draws the model parts under that pushed matrix, then pops it and adds the axes. With a stereo
 * context it runs one pass per eye instead, without picks or axes. A perspective pass reads the
 * frusta and depth range that computeStereoFrustum leaves in members, so these must be current
 * before drawing.
 */
#include "model/model_class.h"

#include "geometry/config_data.h"
#include "geometry/draw_sizes.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "geometry/transform_matrix.h"
#include "model/axis_ticks.h"
#include "model/clip_plane_class.h"
#include "model/stereo_frustum.h"

#include <QFont>
#include <QOpenGLContext>
#include <QString>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {
void setMaterial(const float rgba[4]) { glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, rgba); }

// Emits vertices only, so it must be called between glBegin(GL_LINES) and glEnd.
void segment(const float a[3], const float b[3])
{
    glVertex3fv(a);
    glVertex3fv(b);
}

// Each axis from -1 to 1, then its arrowhead: four segments from the tip to points 0.97
// along the axis and 0.03 aside.
void drawAxisLines()
{
    static const float kAxes[3][2][3] = {
        {{-1, 0, 0}, {1, 0, 0}}, {{0, -1, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 0, 1}}};
    static const float kHeads[3][4][3] = {
        {{0.97f, -0.03f, 0}, {0.97f, 0.03f, 0}, {0.97f, 0, 0.03f}, {0.97f, 0, -0.03f}},
        {{-0.03f, 0.97f, 0}, {0.03f, 0.97f, 0}, {0, 0.97f, -0.03f}, {0, 0.97f, 0.03f}},
        {{-0.03f, 0, 0.97f}, {0.03f, 0, 0.97f}, {0, -0.03f, 0.97f}, {0, 0.03f, 0.97f}}};
    glBegin(GL_LINES);
    for (int a = 0; a < 3; ++a) {
        segment(kAxes[a][0], kAxes[a][1]);
        for (const float* head : kHeads[a]) segment(kAxes[a][1], head);
    }
    glEnd();
}

// glFrustum multiplies its values into the projection, so one NaN or infinity would spoil every
// vertex drawn after it.
bool allFinite(const EyeFrustum& eye, double zNear, double zFar)
{
    return std::isfinite(eye.left) && std::isfinite(eye.right) && std::isfinite(eye.bottom) &&
           std::isfinite(eye.top) && std::isfinite(eye.offset) && std::isfinite(zNear) && std::isfinite(zFar);
}
}  // namespace

// Relies on the caller having put the model placement on the modelview matrix.
void ModelClass::drawZones(Palette* palette, ConfigData* config)
{
    for (MeshClass* z : meshes)
        if (isZoneShown(z)) z->draw(palette, currentFunction, config);
    for (GridClass* z : grids)
        if (isZoneShown(z)) z->draw(palette, currentFunction, config);
}

void ModelClass::drawPlaneAndBox(bool drawPlane, const ConfigData* config)
{
    if (drawPlane) {
        glPushMatrix();
        // Multiplied onto the placement, so the plane's own transform acts within model space; the
        // pop keeps it from moving the box drawn next.
        glMultMatrixf(clipPlane->transform->matrix);
        setMaterial(clipPlaneColor);
        clipPlane->draw();
        glPopMatrix();
    }
    if (viewSettings.viewBBox) {
        setMaterial(axisColor);
        drawLineWidth(static_cast<float>(config->axisThickness));
        drawBoundingBox();
    }
}

// Returns a pointer into the zone's own xyz array, not a copy, or null when the pick names no
// existing vertex.
const double* ModelClass::pickedVertex(const PickRecord& p) const
{
    const BasicClass* zone = nullptr;
    if (p.kind == 1 && p.zone >= 0 && p.zone < meshes.size()) zone = meshes[p.zone];
    if (p.kind == 2 && p.zone >= 0 && p.zone < grids.size()) zone = grids[p.zone];
    if (!zone || !zone->xyz || p.element < 0 || p.element >= zone->nVertices) return nullptr;
    // 64-bit arithmetic: vertex 800,000,000 starts at value 2,400,000,000, beyond a 32-bit int.
    return zone->xyz + 3LL * p.element;
}

void ModelClass::drawPickedVertices(const ConfigData* config)
{
    setMaterial(selectionColor);
    const double* current = pickedVertex(currentPick);
    const double* previous = pickedVertex(previousPick);
    // Set ahead of glBegin, since the point size cannot change inside a primitive.
    drawPointSize(static_cast<float>(config->selPointThickness));
    glBegin(GL_POINTS);
    for (const double* v : {current, previous})
        if (v) glVertex3f(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
    glEnd();
    if (current && previous) {
        // The ruler between the two picked vertices.
        drawLineWidth(3.0f * static_cast<float>(config->lineThickness));
        glBegin(GL_LINES);
        glVertex3f(static_cast<float>(current[0]), static_cast<float>(current[1]), static_cast<float>(current[2]));
        glVertex3f(static_cast<float>(previous[0]), static_cast<float>(previous[1]), static_cast<float>(previous[2]));
        glEnd();
    }
}

void ModelClass::drawPickedCell()
{
    // Fills drawn with the offset disabled keep their true depth. Neither setting is restored
    // here.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 3.0f);
    setMaterial(selectionColor);
    if (currentPick.kind == 1 && currentPick.zone >= 0 && currentPick.zone < meshes.size()) {
        meshes[currentPick.zone]->drawPrimitive(currentPick.element);  // checks the triangle itself
    } else if (currentPick.kind == 2 && currentPick.zone >= 0 && currentPick.zone < grids.size()) {
        const GridClass* zone = grids[currentPick.zone];
        int ijk[3];
        if (gridCell(zone, currentPick.element, ijk)) zone->drawCell(ijk[0], ijk[1], ijk[2]);
    }
}

bool ModelClass::drawsStereo() const
{
    // Qt's widgets offer no quad-buffer stereo; without it the two back buffers do not exist.
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    // Asks the context for the format it really has, which may lack the stereo that was requested;
    // no current context counts as mono.
    return viewSettings.showIn3D && context && context->format().stereo();
}

// Returns with the placement still pushed, so each caller must pop the modelview stack once.
void ModelClass::loadPlacementAndStore()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Replaces the current modelview instead of multiplying it, and comes before the reads so that
    // the stored modelview is the placement itself.
    glLoadMatrixf(transform->matrix);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
}

// Refreshes the stored matrices as a mono draw would, but draws nothing. Stereo passes store none,
// hence the early return.
void ModelClass::captureView()
{
    if (drawsStereo()) return;
    loadPlacementAndStore();
    glPopMatrix();
    if (viewSettings.showAxes) transform->updateNormalMatrix();
}

void ModelClass::draw(Palette* palette, bool drawPlane, ConfigData* config)
{
    if (drawsStereo()) {
        drawStereoPass(0, palette, drawPlane, config);
        drawStereoPass(1, palette, drawPlane, config);
        return;
    }
    loadPlacementAndStore();
    drawZones(palette, config);
    drawPlaneAndBox(drawPlane, config);
    if (currentPick.pickType == 1) drawPickedVertices(config);
    if (currentPick.pickType == 2) drawPickedCell();
    glPopMatrix();
    // drawAxes sets no line width itself and would otherwise inherit that of the ruler or box.
    drawLineWidth(static_cast<float>(config->axisThickness));
    drawAxes();
}

void ModelClass::drawStereoPass(int eye, Palette* palette, bool drawPlane, ConfigData* config)
{
    const bool leftImage = eye == 0;
    // Eye 0 goes to the left buffer, or to the right one when invertChannels is set; eye 1 does
    // the opposite.
    glDrawBuffer(leftImage != static_cast<bool>(invertChannels) ? GL_BACK_LEFT : GL_BACK_RIGHT);
    if (!orthographic) {
        const EyeFrustum& frustum = leftImage ? leftEye : rightEye;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (zNear > 0.0 && allFinite(frustum, zNear, zFar))
            glFrustum(frustum.left, frustum.right, frustum.bottom, frustum.top, zNear, zFar);
        // Follows glFrustum in code, so it acts on vertices before it: a sideways shift in eye
        // space.
        glTranslatef(frustum.offset, 0.0f, 0.0f);
        glMatrixMode(GL_MODELVIEW);
    }
    // Must hit the modelview matrix. The orthographic case sets no matrix mode and relies on
    // modelview being current.
    glLoadIdentity();
    if (orthographic) {
        // With orthoHalfWidth 30 and nearFactor 1 the eyes sit at x = -0.5 and 0.5, both aimed at
        // the same point on the z axis.
        const double eyeX = (leftImage ? -1.0 : 1.0) * orthoHalfWidth / 60.0 * nearFactor;
        double eyeZ = 0.25 * orthoExtent * focalFactor;
        const double scaleFactor = transform->scaleFactor;
        // Scaling either way brings the eye closer: a distance of 10 becomes 5 at scale 2 and also
        // at scale 0.5.
        eyeZ = scaleFactor > 1.0 ? eyeZ / scaleFactor : eyeZ * scaleFactor;
        gluLookAt(eyeX, 0.0, eyeZ, 0.0, 0.0, -farFactor * orthoExtent, 0.0, 1.0, 0.0);
    } else {
        glTranslated(0.0, 0.0, cameraZ * nearFactor);
    }
    glMultMatrixf(transform->matrix);
    drawZones(palette, config);
    drawPlaneAndBox(drawPlane, config);
}

void ModelClass::drawBoundingBox()
{
    const float x0 = bboxMin[0], y0 = bboxMin[1], z0 = bboxMin[2];
    const float x1 = bboxMax[0], y1 = bboxMax[1], z1 = bboxMax[2];
    // Three edges from each of four corners that share no edge.
    const float corners[4][3] = {{x1, y1, z1}, {x0, y0, z1}, {x1, y0, z0}, {x0, y1, z0}};
    // Row c holds the three neighbours of corners[c], each differing in one coordinate, so the 4 x
    // 3 segments cover the 12 edges once each.
    const float ends[4][3][3] = {{{x1, y1, z0}, {x0, y1, z1}, {x1, y0, z1}},
                                 {{x1, y0, z1}, {x0, y1, z1}, {x0, y0, z0}},
                                 {{x1, y0, z1}, {x0, y0, z0}, {x1, y1, z0}},
                                 {{x1, y1, z0}, {x0, y1, z1}, {x0, y0, z0}}};
    glBegin(GL_LINES);
    for (int c = 0; c < 4; ++c)
        for (const float* end : ends[c]) segment(corners[c], end);
    glEnd();
}

void ModelClass::drawAxes()
{
    if (!viewSettings.showAxes) return;
    // The axes turn with the model but neither move nor scale with it.
    transform->updateNormalMatrix();
    glPushMatrix();
    glLoadMatrixf(transform->normalMatrix);
    setMaterial(axisColor);
    drawAxisLines();

    glColor3f(0.0f, 0.0f, 0.0f);
    if (glWidget) {
        const QFont labelFont("Arial Black", 15, QFont::Normal);
        glWidget->renderText(1, 0, 0, QStringLiteral("X"), labelFont);
        glWidget->renderText(0, 1, 0, QStringLiteral("Y"), labelFont);
        glWidget->renderText(0, 0, 1, QStringLiteral("Z"), labelFont);
    }

    // The model length spanned by one drawn axis. At scale 4 it is 0.25, so the tick for 0.1 lands
    // at 0.4 along the axis but is labelled 0.1. The scale must not be zero.
    const float unitLength = 1.0f / transform->scaleFactor;
    drawPointSize(5.0f);
    if (glWidget) {
        const QFont tickFont("Arial Black", 8, QFont::Normal);
        for (const float value : axisTickValues(unitLength)) {
            for (const float sign : {1.0f, -1.0f}) {
                const float p = sign * value / unitLength;
                const QString text = QString::number(sign * value, 'g', 2);
                glBegin(GL_POINTS);
                glVertex3f(p, 0, 0);
                glVertex3f(0, p, 0);
                glVertex3f(0, 0, p);
                // The points are closed before the labels, as text cannot be rendered inside a
                // glBegin block.
                glEnd();
                glWidget->renderText(p, 0.02, 0, text, tickFont);
                glWidget->renderText(0, p, 0.02, text, tickFont);
                glWidget->renderText(0.02, 0, p, text, tickFont);
            }
        }
    }
    glPopMatrix();
}

// Run again after a change to the factors, fovy, aspect or eyeSeparation, since perspective passes
// use the stored results.
void ModelClass::computeStereoFrustum()
{
    zNear = nearFactor * 0.01;
    focalLength = focalFactor * 15.0;
    zFar = farFactor * 500.0;
    // Takes zNear and focalLength as just set above, so it has to come last.
    computeEyeFrusta(fovy, aspect, zNear, focalLength, eyeSeparation, &leftEye, &rightEye);
}
