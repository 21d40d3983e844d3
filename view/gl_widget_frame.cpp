// The frame: projection, drawing every visible model, the status text, the ruler label
// and the view's own text drawing.
#include "view/gl_widget.h"

#include "geometry/basic_class.h"
#include "geometry/color_helpers.h"
#include "geometry/transform_matrix.h"
#include "model/model_class.h"
#include "model/scene_class.h"
#include "view/gl_context_guard.h"
#include "view/main_window_link.h"
#include "view/picked_vertex.h"
#include "view/status_message.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>

#include <GL/gl.h>
#include <gl2ps.h>
#include <algorithm>
#include <cmath>

namespace {
// Six significant digits with trailing zeros dropped: 0.5 stays 0.5, and 1234567 becomes
// 1.23457e+06.
QString number(double value) { return QString::number(value, 'g', 6); }

// A pick of another kind, such as the -1 that stands for no previous pick, gets neither point text
// nor a ruler.
bool inZone(const PickRecord& pick) { return pick.kind == 1 || pick.kind == 2; }
}  // namespace

void GLWidget::updateGL()
{
    // Callers rely on the status text and the captured matrices being fresh when this
    // returns; the frame itself is drawn once, when Qt paints the widget.
    {
        // The inner block ends the guard before the repaint is requested.
        GLContextGuard guard(this);
        if (guard.isCurrent()) captureFrame();
    }
    // Stays false until paintGL has run. Qt merges pending update() requests, so several calls in
    // a row can end in one painted frame.
    frameShown = false;
    update();
}

// Walks the visible models as drawFrame does and starts from the same identity modelview and
// light, so what captureView records matches the frame that paintGL draws later.
void GLWidget::captureFrame()
{
    if (massSelectMode && rubberBandActive) return;  // that frame draws no model
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    light.apply();
    // Index 0 holds the scene, so fewer than two entries means there is no model to capture.
    if (modelList.count() < 2) return;
    for (int i = 0; i < modelList.count(); ++i) {
        ModelClass* model = modelList.at(i);
        if (!model->isVisible()) continue;
        model->glWidget = this;
        model->captureView();
    }
    if (MainWindowLink* host = getMainWindow()) showFrameStatus(host->hostWindow()->statusBar(), statusText());
}

// Sets the projection and viewport from the active model and the scene's mode. It is also called
// directly after panels or stereo settings change, so it needs a current context and must cope
// with sizes Qt has not reported.
void GLWidget::resizeGL(int w, int h)
{
    // A zero height or width would make the divisions below fail.
    if (modelList.count() < 2 || w <= 0 || h <= 0) return;
    ModelClass* current = modelList.active();
    const auto* scene = static_cast<const SceneClass*>(modelList.scene());
    glMatrixMode(GL_PROJECTION);
    if (scene->orthographic) {
        glViewport(0, 0, w, h);
        // Read back so that the member holds the viewport this projection belongs to.
        glGetIntegerv(GL_VIEWPORT, viewport);
        glLoadIdentity();
        // The shorter side spans -1..1 and the longer one grows with the aspect ratio: 800 by 400
        // gives ax = 2 and ay = 1, while 400 by 800 gives ax = 1 and ay = 2. The casts prevent
        // integer division.
        const double ax = h <= w ? double(w) / h : 1.0;
        const double ay = h <= w ? 1.0 : double(h) / w;
        const double depth = scene->viewDepth();
        // The half width, extent and depth are kept on the active model alone, though the
        // projection applies to every model drawn.
        current->orthoHalfWidth = ax;
        current->orthoExtent = current->maxSize();
        current->orthoDepth = depth;
        glOrtho(-ax, ax, -ay, ay, -depth, depth);
    } else {
        glLoadIdentity();
        current->aspect = double(w) / h;
        glViewport(0, 0, w, h);
        current->computeStereoFrustum();
    }
    // The matrix mode outlasts this call, and matrix calls made afterwards would otherwise change
    // the projection.
    glMatrixMode(GL_MODELVIEW);
}

void GLWidget::paintGL()
{
    const bool showsModels = drawFrame();
    frameShown = !(massSelectMode && rubberBandActive);  // a band covers part of the frame
    shownSize = size();
    ++framesDrawn;
    frameLog.frameDrawn(showsModels);
}

// Returns true when the model pass ran, and false for a rubber band frame or a list holding no
// model; paintGL hands the result to the frame log.
bool GLWidget::drawFrame()
{
    // Must come before the clear: when the band handles the frame, the picture already in the
    // framebuffer is kept.
    if (paintRubberBand()) return false;
    // Qt renders into the widget's framebuffer object; there is no back buffer to select.
    glMatrixMode(GL_MODELVIEW);
    glClearColor(background[0], background[1], background[2], background[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    light.apply();
    if (modelList.count() < 2) return false;

    glEnable(GL_DEPTH_TEST);
    MainWindowLink* host = getMainWindow();
    const bool cutPlaneMode = host && host->cutPlaneMode();
    const ModelClass* current = modelList.active();
    for (int i = 0; i < modelList.count(); ++i) {
        ModelClass* model = modelList.at(i);
        if (!model->isVisible()) continue;
        model->glWidget = this;
        // Every visible model is drawn, but the cut plane flag is passed as true for the active
        // one alone.
        model->draw(&palette, cutPlaneMode && model == current, &config);
    }

    const QString text = statusText();
    // The ruler needs two picks, both inside zones of the same active model, and is skipped if
    // either vertex cannot be found.
    if (current && modelList.activeIndex() > 0 && current->currentPick.pickType == 1 &&
        current->previousPick.kind != -1 && inZone(current->currentPick) && inZone(current->previousPick)) {
        const double* a = pickedVertex(*current, current->currentPick);
        const double* b = pickedVertex(*current, current->previousPick);
        if (a && b) drawRuler(a, b);
    }
    // While a hold is counted, another message owns the status bar and must not be overwritten by
    // a repaint.
    if (host && statusHolds == 0) showFrameStatus(host->hostWindow()->statusBar(), text);
    return true;
}

// Builds the text from the box, then the picked point or selection. The picked point is described
// for a single pick; once there are two, the box alone remains and the ruler gives the distance.
QString GLWidget::statusText() const
{
    const ModelClass* model = modelList.active();
    if (!model) return QString();
    float lo[3], hi[3];
    // For the scene these values survive when no model is visible; otherwise the first visible
    // model replaces them.
    std::copy(model->bboxMin, model->bboxMin + 3, lo);
    std::copy(model->bboxMax, model->bboxMax + 3, hi);
    if (modelList.activeIndex() == 0) {
        // The scene has no zones: its box is the union of the boxes of the models shown.
        bool first = true;
        for (int i = 1; i < modelList.count(); ++i) {
            const ModelClass* shown = modelList.at(i);
            if (!shown->isVisible()) continue;
            for (int a = 0; a < 3; ++a) {
                // The first box is taken whole, so the scene's own limits do not widen the union:
                // X ranges 0..2 and -1..1 give -1..2.
                lo[a] = first ? shown->bboxMin[a] : std::min(lo[a], shown->bboxMin[a]);
                hi[a] = first ? shown->bboxMax[a] : std::max(hi[a], shown->bboxMax[a]);
            }
            first = false;
        }
    }
    QString text = tr("X in [%1;%2]; Y in [%3;%4]; Z in [%5;%6]")
                       .arg(number(lo[0]), number(hi[0]), number(lo[1]), number(hi[1]), number(lo[2]), number(hi[2]));
    if (modelList.activeIndex() == 0) return text;

    const PickRecord& pick = model->currentPick;
    if (pick.pickType == 1) {
        // With a previous pick the ruler label stands for the point text.
        if (!inZone(pick) || model->previousPick.kind != -1) return text;
        const BasicClass* zone = pickedZone(*model, pick);
        const double* p = pickedVertex(*model, pick);
        if (!p) return text;
        text += tr("; Point: (%1;%2;%3); (Zone number=%4; Vertex number=%5)")
                    .arg(number(p[0]), number(p[1]), number(p[2]), QString::number(pick.zone),
                         QString::number(pick.element));
        // The index is checked against both the zone's function count and the list of names before
        // either is read, and the value is appended for face mode 5 only.
        const int f = model->currentFunction;
        if (model->viewSettings.viewFaces == 5 && model->functionKind == 1 && zone->texCoords && f >= 0 &&
            f < zone->nVertexFuncs && f < model->nodeFunctionNames.size())
            text += tr("; %1 = %2").arg(model->nodeFunctionNames.at(f),
                                        number(static_cast<float>(zone->vertexFuncs[f][pick.element])));
    } else if (pick.pickType == 2) {
        text += " " + model->selectionInfo();
    }
    return text;
}

// Labels the midpoint of two vertices with their distance, measured in model coordinates so that
// scaling the view does not change it. For (0,0,0) and (3,4,0) squares is 25, giving S = 5 at
// (1.5,2,0).
void GLWidget::drawRuler(const double* a, const double* b)
{
    const ModelClass* model = modelList.active();
    float mid[3];
    float squares = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float ak = static_cast<float>(a[k]), bk = static_cast<float>(b[k]);
        squares += (bk - ak) * (bk - ak);
        mid[k] = (ak + bk) / 2.0f;
    }
    const float distance = std::sqrt(squares);
    float colour[3];
    textColorOn(background, colour);
    // Must precede renderText, which reads the current colour for its pen.
    glColor3fv(colour);
    glMatrixMode(GL_MODELVIEW);
    // The points are in model coordinates, so the model's own matrix has to replace whatever
    // modelview the draw pass left.
    glLoadMatrixf(model->transform->matrix);
    // Without this the label could vanish behind the model's surface; the test is switched on
    // again afterwards.
    glDisable(GL_DEPTH_TEST);
    renderText(mid[0], mid[1], mid[2], QStringLiteral("S = ") + QString::number(distance, 'g', 5),
               QFont("Arial Black", 15, QFont::Normal));
    glEnable(GL_DEPTH_TEST);
}

void GLWidget::renderText(double x, double y, double z, const QString& text, const QFont& font)
{
    if (text.isEmpty()) return;
    // GL projects the point with the current matrices. If it is clipped, the raster position
    // becomes invalid and pixel drawing would have no effect, so the text is dropped.
    glRasterPos3d(x, y, z);
    GLboolean visible = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &visible);
    if (!visible) return;
    if (vectorPageOpen) {
        // A feedback buffer keeps no pixels: the page gets the text itself.
        gl2psText(text.toUtf8().constData(), font.family().toUtf8().constData(),
                  static_cast<GLshort>(font.pointSize()));
        return;
    }
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);

    const QFontMetrics metrics(font);
    // At least one pixel each way, because a QImage of zero size is null and cannot be painted on.
    QImage image(std::max(1, metrics.horizontalAdvance(text)), std::max(1, metrics.height()),
                 QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    {
        // The painter's scope must close before the image is read again.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(QColor::fromRgbF(colour[0], colour[1], colour[2], colour[3]));
        painter.drawText(0, metrics.ascent(), text);
    }
    // GL rows run bottom-up.
    image = image.mirrored();

    // The current bit also restores the raster position, which the glBitmap call moves down by the
    // descent; the colour buffer bit covers the blend function.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // RGBA pixels take four bytes, so rows are already aligned and carry no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glDisable(GL_LIGHTING);
    // Pixels from glDrawPixels are textured like any other fragment, so texturing left on by a
    // model would tint the text.
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The point is on the text's base line.
    glBitmap(0, 0, 0, 0, 0, static_cast<GLfloat>(-metrics.descent()), nullptr);
    glDrawPixels(image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.constBits());
    glPopClientAttrib();
    glPopAttrib();
}

void GLWidget::updateStereo()
{
    ModelClass* model = modelList.active();
    GLContextGuard guard(this);
    // An orthographic model has no stereo frustum to renew.
    if (model && !model->orthographic) model->computeStereoFrustum();
    updateGL();
    if (guard.isCurrent()) resizeGL(width(), height());
    // The projection has changed since the first capture, so the matrices are captured again.
    updateGL();
}

void GLWidget::changeShowIn3D()
{
    ModelClass* model = modelList.active();
    if (model) {
        model->viewSettings.showIn3D = !model->viewSettings.showIn3D;
        MainWindowLink* host = getMainWindow();
        if (model->viewSettings.showIn3D) {
            if (host) host->createPanel(PanelKind::Stereo3D);
        } else {
            // Leaving 3D puts the model back to orthographic; entering it leaves that field alone
            // and opens the panel.
            model->orthographic = 1;
            if (host) host->removePanel(PanelKind::Stereo3D);
        }
    }
    updateGL();
}
