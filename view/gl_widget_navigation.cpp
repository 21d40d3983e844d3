// Mouse navigation: every gesture moves the models selected in the Objects tree, or, in
// cut-plane mode, the current model's cutting plane. The view itself never moves.
#include "view/gl_widget.h"

#include "geometry/geometry_helpers.h"
#include "geometry/transform_matrix.h"
#include "model/clip_plane_class.h"
#include "model/model_class.h"
#include "view/gl_context_guard.h"
#include "view/main_window_link.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = static_cast<float>(M_PI);
}  // namespace

void GLWidget::refresh()
{
    resizeToWidget();
    updateGL();
}

QImage GLWidget::shownFrame()
{
    GLContextGuard guard(this);
    if (!guard.isCurrent()) return QImage();
    const QSize pixels = size() * devicePixelRatio();
    // The view's framebuffer may be multisampled: resolved into a plain one to be read.
    QOpenGLFramebufferObject resolved(pixels);
    QOpenGLExtraFunctions* f = context()->extraFunctions();
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, defaultFramebufferObject());
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.handle());
    f->glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), 0, 0, pixels.width(), pixels.height(),
                         GL_COLOR_BUFFER_BIT, GL_NEAREST);
    f->glBindFramebuffer(GL_FRAMEBUFFER, resolved.handle());
    QImage frame(pixels, QImage::Format_RGBX8888);
    f->glReadPixels(0, 0, pixels.width(), pixels.height(), GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
    f->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    return frame.mirrored().convertToFormat(QImage::Format_RGB32);
}

bool GLWidget::isCutPlaneMode() const
{
    const MainWindowLink* host = getMainWindow();
    return host && host->cutPlaneMode() && modelList.active();
}

void GLWidget::scaleSelected(float factor)
{
    for (int i = 0; i < modelList.count(); ++i)
        if (modelList.isSelected(i)) modelList.at(i)->scale(factor);
}

// A turn by exactly 0 is no turn: nothing is told. The caller redraws.
bool GLWidget::turnSelected(void (ModelClass::*turn)(float), float angle)
{
    if (angle == 0.0f) return false;
    for (int i = 0; i < modelList.count(); ++i)
        if (modelList.isSelected(i)) (modelList.at(i)->*turn)(angle);
    emit RotationChanged();
    return true;
}

// The models, or in cut-plane mode the plane, turn about the three axes. The caller redraws.
void GLWidget::turnXYZ(float x, float y, float z)
{
    if (isCutPlaneMode()) {
        ClipPlaneClass* plane = modelList.active()->clipPlane;
        plane->rotateX(x);
        plane->rotateY(y);
        plane->rotateZ(z);
    } else {
        for (int i = 0; i < modelList.count(); ++i) {
            if (!modelList.isSelected(i)) continue;
            ModelClass* model = modelList.at(i);
            model->addXRotation(x);
            model->addYRotation(y);
            model->addZRotation(z);
        }
    }
    emit RotationChanged();
}

void GLWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    lastX = pressX = p.x();
    lastY = pressY = p.y();
    moved = false;
    leftButtonOnly = event->buttons() == Qt::LeftButton;
    if (massSelectMode) {
        rubberBandActive = false;
        // A frame still waiting to be painted is painted now, so that the one on screen is current.
        QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
        frozenFrame = QImage();
        if (frameShown && shownSize == size()) {
            // The frame on screen is the one to freeze: it is read back, not drawn again.
            resizeToWidget();
            GLContextGuard guard(this);
            if (guard.isCurrent()) captureFrame();
            frozenFrame = shownFrame();
        }
        if (frozenFrame.isNull()) {
            refresh();
            frozenFrame = grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        }
    }
}

void GLWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const int x = p.x(), y = p.y();
    const int dx = x - lastX, dy = y - lastY;
    const Qt::MouseButtons buttons = event->buttons();

    if (massSelectMode) {
        lastX = x;
        lastY = y;
        // paintGL draws the band over the frozen frame; the models are not drawn again.
        rubberBand = QRect(QPoint(std::min(pressX, lastX), std::min(pressY, lastY)),
                           QPoint(std::max(pressX, lastX) - 1, std::max(pressY, lastY) - 1));
        rubberBandActive = true;
        updateGL();
        return;
    }
    if (buttons == (Qt::LeftButton | Qt::RightButton)) {
        scaleSelected(dy > 0 ? 1.02f : dy < 0 ? 0.98f : 1.0f);
        lastX = x;
        lastY = y;
        refresh();
        return;
    }

    if (x != lastX || y != lastY) moved = true;
    const bool cutPlane = isCutPlaneMode();
    const float s = static_cast<float>(std::min(width(), height()));
    // A drag step draws one frame, in the refresh at its end.
    if (buttons & Qt::LeftButton) {
        turnXYZ(-kPi * dy / 360.0f, -kPi * dx / 360.0f, 0.0f);
        lastX = x;
        lastY = y;
    } else if (buttons & Qt::MiddleButton) {
        if (cutPlane) {
            ModelClass* model = modelList.active();
            model->clipPlane->moveZ(-2.0f * dy / s / model->transform->scaleFactor);
            lastX = x;
            lastY = y;
        } else {
            twist(x, y);
        }
    } else if (buttons & Qt::RightButton) {
        addXYmove(2.0f * dx / s, -2.0f * dy / s);
        lastX = x;
        lastY = y;
    }
    if (cutPlane) foldCutPlane();
    refresh();
}

// A turn about the view axis by the angle the pointer swept around the view's centre.
void GLWidget::twist(int x, int y)
{
    const int cx = width() / 2, cy = height() / 2;
    const int ax = x - cx, ay = y - cy, bx = lastX - cx, by = lastY - cy;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la <= 0.0001) return;
    if (lb > 0.0001) {
        const double c = std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0);
        float angle = static_cast<float>(std::acos(c));
        if (ax * by - ay * bx > 0) angle = -angle;
        turnSelected(&ModelClass::addZRotation, angle);
    }
    lastX = x;
    lastY = y;
}

// The turns and moves the drag put into the plane's own matrix become its point and normal.
void GLWidget::foldCutPlane()
{
    const ClipPlaneClass* plane = modelList.active()->clipPlane;
    const float* m = plane->transform->matrix;
    double point[3];
    float n[3];
    for (int i = 0; i < 3; ++i) {
        point[i] = plane->point[i] + m[12 + i];
        n[i] = static_cast<float>(m[4 * i] * plane->normal[0] + m[4 * i + 1] * plane->normal[1] +
                                  m[4 * i + 2] * plane->normal[2]);
    }
    vecNormalize(n);
    const double normal[3] = {n[0], n[1], n[2]};
    if (MainWindowLink* host = getMainWindow()) host->pushCutPlane(point, normal);
}

void GLWidget::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    const int steps = (angle.y() != 0 ? angle.y() : angle.x()) / 120;
    if (isCutPlaneMode()) return;
    scaleSelected(steps > 0 ? 1.1f : steps < 0 ? 0.9f : 1.0f);
    refresh();
}

bool GLWidget::paintRubberBand()
{
    if (!massSelectMode || !rubberBandActive) return false;
    QPainter painter(this);
    painter.drawImage(0, 0, frozenFrame);
    painter.setPen(Qt::darkMagenta);
    painter.setBrush(Qt::Dense7Pattern);
    painter.drawRect(rubberBand);
    return true;
}

void GLWidget::addXRotation(float angle)
{
    if (turnSelected(&ModelClass::addXRotation, angle)) updateGL();
}

void GLWidget::addYRotation(float angle)
{
    if (turnSelected(&ModelClass::addYRotation, angle)) updateGL();
}

void GLWidget::addZRotation(float angle)
{
    if (turnSelected(&ModelClass::addZRotation, angle)) updateGL();
}

void GLWidget::addXYZRotation(float x, float y, float z)
{
    turnXYZ(x, y, z);
    updateGL();
}

void GLWidget::addXYmove(float dx, float dy)
{
    if (isCutPlaneMode()) {
        // The plane lives in the model's scaled space.
        ModelClass* model = modelList.active();
        const float k = model->transform->scaleFactor;
        model->clipPlane->moveX(dx / k);
        model->clipPlane->moveY(dy / k);
        return;
    }
    for (int i = 0; i < modelList.count(); ++i) {
        if (!modelList.isSelected(i)) continue;
        modelList.at(i)->addXMove(dx);
        modelList.at(i)->addYMove(dy);
    }
}

void GLWidget::rotateXY()
{
    addXRotation(kPi / 4);
    refresh();
}

void GLWidget::rotateXZ()
{
    addYRotation(kPi / 4);
    refresh();
}

void GLWidget::rotateYZ()
{
    addZRotation(kPi / 4);
    refresh();
}

void GLWidget::zoomIn()
{
    if (isCutPlaneMode()) return;
    scaleSelected(1.1f);
    refresh();
}

void GLWidget::zoomOut()
{
    if (isCutPlaneMode()) return;
    scaleSelected(0.9f);
    refresh();
}

void GLWidget::startPosition()
{
    // A loaded model comes back to the placement of its first view, the scene to none.
    if (ModelClass* model = modelList.active()) {
        if (modelList.activeIndex() > 0)
            fitToView(model);
        else
            model->resetTransform();
    }
    refresh();
}

// rescaleModel fits the current model each time, selected or not: the current model keeps
// the turn only when it is the last selected model.
void GLWidget::placeOnPlane(bool turnZ, bool turnX)
{
    for (int i = 0; i < modelList.count(); ++i) {
        if (!modelList.isSelected(i)) continue;
        ModelClass* model = modelList.at(i);
        model->resetTransform();
        rescaleModel();
        if (turnZ) model->addZRotation(kPi / 2);
        if (turnX) model->addXRotation(kPi / 2);
    }
    emit RotationChanged();
    updateGL();
}

void GLWidget::setPlaneXY() { placeOnPlane(false, false); }
void GLWidget::setPlaneXZ() { placeOnPlane(false, true); }
void GLWidget::setPlaneYZ() { placeOnPlane(true, true); }
