// Pictures of the view: raster files from a magnified off-screen frame, vector pages
// through gl2ps, and printing through the print preview.
#include "view/gl_widget.h"

#include "files/memory_budget.h"
#include "geometry/draw_sizes.h"
#include "view/dialogs.h"
#include "view/gl_context_guard.h"
#include "view/long_step.h"
#include "view/main_window_link.h"

#include <QFile>
#include <QFileInfo>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <GL/gl.h>
#include <gl2ps.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
const char kPictureFilter[] =
    "JPG - JPEG(*.jpg *.jpeg);;PNG - portable network graphics(*.png);;BMP - Bitmap Picture(*.bmp);;SVG - "
    "Scalable Vector Graphics(*.svg);;PDF - Portable Document Format (*.pdf);;PS - PostScript(*.ps);;EPS - "
    "Encapsulated PostScript(*.eps);;";

// A raster ending has its image format, a vector ending its gl2ps format.
struct PictureEnding {
    const char* suffix;
    const char* rasterFormat;
    GLint vectorFormat;
};
const PictureEnding kPictureEndings[] = {
    {".jpg", "JPG", -1},       {".jpeg", "JPG", -1},      {".png", "PNG", -1},       {".bmp", "BMP", -1},
    {".svg", nullptr, GL2PS_SVG}, {".pdf", nullptr, GL2PS_PDF}, {".ps", nullptr, GL2PS_PS}, {".eps", nullptr, GL2PS_EPS},
};

const PictureEnding* endingOf(const QString& name)
{
    for (const PictureEnding& e : kPictureEndings)
        if (name.endsWith(QLatin1String(e.suffix), Qt::CaseInsensitive)) return &e;
    return nullptr;
}

void recordOnPage(bool line, float value)
{
    if (line)
        gl2psLineWidth(value);
    else
        gl2psPointSize(value);
}

// The page records widths and sizes while it is drawn.
class OpenVectorPage {
public:
    OpenVectorPage() { drawSizes().record = &recordOnPage; }
    ~OpenVectorPage() { drawSizes().record = nullptr; }
    OpenVectorPage(const OpenVectorPage&) = delete;
    OpenVectorPage& operator=(const OpenVectorPage&) = delete;
};

// Narrows the projection to one tile of a picture: the tile's part of clip space is
// stretched over the whole of it.
void narrowProjection(const double* projection, int x0, int y0, int tw, int th, int w, int h)
{
    const double sx = double(w) / tw, sy = double(h) / th;
    const double bx = double(w - 2 * x0 - tw) / tw, by = double(h - 2 * y0 - th) / th;
    const double tile[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, bx, by, 0, 1};
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(tile);
    glMultMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);
}
}  // namespace

QRect GLWidget::printTarget(const QSize& picture, const QSize& page)
{
    const QSize size = picture.scaled(page, Qt::KeepAspectRatio);
    return QRect((page.width() - size.width()) / 2, (page.height() - size.height()) / 2, size.width(),
                 size.height());
}

int GLWidget::pictureQuality() const { return std::clamp(config.printingQuality, 1, 64); }

bool GLWidget::magnifiedFrameFits() const
{
    // The picture's four bytes a pixel, within the budget the readers keep to: a request the
    // system grants but cannot fill would end the program with its unsaved edits.
    const long long q = pictureQuality();
    const long long pixels = q * width() * q * height();
    return pixels <= derivedArrayBudget() / 4;
}

QImage GLWidget::magnifiedFrame()
{
    QImage picture;
    GLContextGuard guard(this);
    if (!guard.isCurrent() || width() <= 0 || height() <= 0 || !magnifiedFrameFits()) return picture;
    const int q = pictureQuality();
    const int w = width(), h = height();
    const int pw = q * w, ph = q * h;
    picture = QImage(pw, ph, QImage::Format_RGB32);
    if (!picture.isNull()) {
        GLint dims[2] = {0, 0}, renderbuffer = 0;
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
        int limit = std::min({dims[0], dims[1], static_cast<int>(renderbuffer), kMaxGrabTile});
        if (grabTileLimit > 0) limit = std::min(limit, grabTileLimit);
        const int tw = std::min(pw, limit), th = std::min(ph, limit);

        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        format.setSamples(4);
        QOpenGLFramebufferObject target(tw, th, format);
        QOpenGLFramebufferObject resolved(tw, th);
        if (!target.isValid() || !resolved.isValid() || !drawPictureTiles(&picture, &target, &resolved))
            picture = QImage();
    }
    // One normal frame: the window's viewport, projection and the models' picking matrices.
    glViewport(0, 0, w * devicePixelRatio(), h * devicePixelRatio());
    resizeGL(w, h);
    updateGL();
    return picture;
}

bool GLWidget::drawPictureTiles(QImage* picture, QOpenGLFramebufferObject* target,
                                QOpenGLFramebufferObject* resolved)
{
    const int pw = picture->width(), ph = picture->height();
    const int tw = target->width(), th = target->height();
    const ScaledDrawSizes scaled(static_cast<float>(pictureQuality()));
    // Tiles are read straight into the picture, GL rows bottom-up, and the picture is
    // turned top-down at the end: no second copy of it.
    // The magnified line widths and point sizes of the tiles do not outlive them.
    glPushAttrib(GL_LINE_BIT | GL_POINT_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, pw);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    // The picture has the window's shape, so it has the window's projection.
    resizeGL(width(), height());
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    bool drawn = true;
    for (int y0 = 0; drawn && y0 < ph; y0 += th) {
        for (int x0 = 0; drawn && x0 < pw; x0 += tw) {
            drawn = target->bind();
            if (!drawn) break;
            glViewport(0, 0, tw, th);
            narrowProjection(projection, x0, y0, tw, th, pw, ph);
            paintGL();
            QOpenGLFramebufferObject::blitFramebuffer(resolved, target);
            drawn = resolved->bind();
            if (!drawn) break;
            // The tile's bottom rows hold its part of the picture; the rest lies beyond it.
            const int cw = std::min(tw, pw - x0), ch = std::min(th, ph - y0);
            uchar* corner = picture->bits() + 4 * (static_cast<qsizetype>(y0) * pw + x0);
            for (int stale = 0; stale < 8 && glGetError() != GL_NO_ERROR; ++stale) {
            }
            glReadPixels(0, 0, cw, ch, GL_BGRA, GL_UNSIGNED_BYTE, corner);
            drawn = glGetError() == GL_NO_ERROR;
        }
    }
    glPopClientAttrib();
    glPopAttrib();
    resolved->release();
    if (!drawn) return false;
    picture->mirror(false, true);
    // Without alpha: a transparent model gives an opaque picture.
    for (int y = 0; y < ph; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture->scanLine(y));
        for (int x = 0; x < pw; ++x) row[x] |= 0xFF000000u;
    }
    return true;
}

bool GLWidget::writeVectorPage(const QString& fileName, int format)
{
    GLContextGuard guard(this);
    if (!guard.isCurrent()) return false;
    const QByteArray encoded = QFile::encodeName(fileName);
    FILE* file = std::fopen(encoded.constData(), "w+");
    if (!file) {
        updateGL();
        return false;
    }
    glViewport(0, 0, width() * devicePixelRatio(), height() * devicePixelRatio());
    resizeGL(width(), height());
    paintGL();
    lastVectorPage.format = format;
    lastVectorPage.sort = config.isBSPenable ? GL2PS_BSP_SORT : GL2PS_SIMPLE_SORT;
    lastVectorPage.options = config.isBSPenable ? GL2PS_USE_CURRENT_VIEWPORT | GL2PS_OCCLUSION_CULL |
                                                      GL2PS_BEST_ROOT | GL2PS_SIMPLE_LINE_OFFSET
                                                : GL2PS_USE_CURRENT_VIEWPORT | GL2PS_OCCLUSION_CULL;
    lastVectorPage.passes = 0;
    GLint buffer = vectorBufferStart;
    GLint state = GL2PS_OVERFLOW;
    {
        const OpenVectorPage page;
        vectorPageOpen = true;
        // A page that overflows the feedback buffer is begun again with twice the buffer.
        while (state == GL2PS_OVERFLOW) {
            std::rewind(file);
            if (ftruncate(fileno(file), 0) != 0) {
                state = GL2PS_ERROR;
                break;
            }
            ++lastVectorPage.passes;
            state = gl2psBeginPage("ScreenShot", "Talvex", nullptr, format, lastVectorPage.sort,
                                   lastVectorPage.options, GL_RGBA, 0, nullptr, 0, 0, 0, buffer, file,
                                   encoded.constData());
            if (state != GL2PS_SUCCESS) break;
            paintGL();
            state = gl2psEndPage();
            if (state == GL2PS_OVERFLOW) {
                if (buffer > kMaxVectorBuffer / 2) {
                    state = GL2PS_ERROR;
                    break;
                }
                buffer *= 2;
            }
        }
        vectorPageOpen = false;
    }
    lastVectorPage.buffer = buffer;
    // A frame without primitives (every model hidden) gives no feedback: gl2ps still ends a
    // complete, empty page.
    const bool ended = state == GL2PS_SUCCESS || state == GL2PS_NO_FEEDBACK;
    bool written = ended && std::fflush(file) == 0 && !std::ferror(file);
    written = std::fclose(file) == 0 && written;
    // The file was emptied when it was opened: an incomplete page is no picture.
    if (!written) QFile::remove(fileName);
    updateGL();
    return written;
}

void GLWidget::save2pic()
{
    MainWindowLink* host = getMainWindow();
    QString filter;
    QString name = dialogs().getSaveFileName(this, tr("Save image As..."), host ? host->lastFolder() : QString(),
                                             kPictureFilter, &filter);
    if (name.isEmpty()) return;
    // A name typed without an ending takes the first ending of the filter chosen.
    if (!QFileInfo(name).fileName().contains('.')) {
        const QRegularExpressionMatch suffix = QRegularExpression(R"(\*(\.\w+))").match(filter);
        if (suffix.hasMatch()) name += suffix.captured(1);
    }
    const PictureEnding* ending = endingOf(name);
    const bool existed = QFileInfo::exists(name);
    bool written = false;
    if (ending) {
        const LongStep step(this, tr("Saving picture..."));
        if (ending->rasterFormat) {
            const QImage picture = magnifiedFrame();
            written = !picture.isNull() && picture.save(name, ending->rasterFormat, 95);
        } else {
            written = writeVectorPage(name, ending->vectorFormat);
        }
    } else {
        updateGL();
    }
    if (written) return;
    if (!existed) QFile::remove(name);
    dialogs().warning(this, name + ": " + tr("Error saving file."));
}

void GLWidget::printGLpreview()
{
    if (!magnifiedFrameFits()) {
        dialogs().warning(this, tr("Error saving file."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    dialogs().printPreview(this, &printer, [this](QPrinter* p) { printGLprint(p); });
}

void GLWidget::printGLprint(QPrinter* printer)
{
    if (!printer) return;
    const LongStep step(this, tr("Printing..."));
    const QImage picture = magnifiedFrame();
    const QRect page = printer->pageRect(QPrinter::DevicePixel).toRect();
    QPainter painter;
    if (!painter.begin(printer)) return;
    if (!picture.isNull()) {
        painter.setViewport(printTarget(picture.size(), page.size()));
        painter.setWindow(picture.rect());
        painter.drawImage(0, 0, picture);
    }
    painter.end();
}
