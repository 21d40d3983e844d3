#include "support/gl_context.h"

#include "geometry/gl_format.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <GL/gl.h>

std::unique_ptr<QOffscreenSurface> GLContextTest::surface_;
std::unique_ptr<QOpenGLContext> GLContextTest::context_;

namespace {
// The fixed-function state a test may rely on, as a fresh context has it: the context is
// shared by every test of the process, and drawing leaves state behind (polygon offset,
// lights, textures, blending, matrices ...).
void resetGLState()
{
    glRenderMode(GL_RENDER);
    for (GLenum cap : {GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT, GL_DEPTH_TEST,
                       GL_BLEND, GL_LIGHTING, GL_COLOR_MATERIAL, GL_TEXTURE_1D, GL_TEXTURE_2D, GL_CULL_FACE,
                       GL_NORMALIZE, GL_ALPHA_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_FOG, GL_LINE_STIPPLE,
                       GL_POLYGON_STIPPLE, GL_LINE_SMOOTH, GL_POINT_SMOOTH, GL_POLYGON_SMOOTH})
        glDisable(cap);
    for (int i = 0; i < 8; ++i) glDisable(GL_LIGHT0 + i);
    for (int i = 0; i < 6; ++i) glDisable(GL_CLIP_PLANE0 + i);
    glPolygonOffset(0, 0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClearDepth(1);
    glBlendFunc(GL_ONE, GL_ZERO);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glBindTexture(GL_TEXTURE_1D, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_SMOOTH);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glLineWidth(1);
    glPointSize(1);
    glColor4f(1, 1, 1, 1);
    glNormal3f(0, 0, 1);
    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glLoadIdentity();
    }
    while (glGetError() != GL_NO_ERROR) {
    }
}

// The context must go before the application object does.
void releaseContext()
{
    GLContextTest::releaseSharedContext();
}
}  // namespace

void GLContextTest::releaseSharedContext()
{
    if (context_) context_->doneCurrent();
    context_.reset();
    surface_.reset();
}

void GLContextTest::SetUpTestSuite()
{
    if (!QGuiApplication::instance()) return;
    if (!context_) {
        context_ = std::make_unique<QOpenGLContext>();
        context_->setFormat(legacyGLFormat());
        if (!context_->create()) {
            context_.reset();
            return;
        }
        surface_ = std::make_unique<QOffscreenSurface>();
        surface_->setFormat(context_->format());
        surface_->create();
        qAddPostRoutine(releaseContext);
    }
}

void GLContextTest::TearDownTestSuite()
{
    // The context is kept for the whole process: creating one per suite is slow under llvmpipe.
}

void GLContextTest::SetUp()
{
    ASSERT_NE(QGuiApplication::instance(), nullptr) << "GL tests need a display (run under xvfb-run)";
    ASSERT_TRUE(context_) << "no OpenGL context could be created";
    ASSERT_TRUE(context_->makeCurrent(surface_.get()));
    resetGLState();
}

QOpenGLContext* GLContextTest::context() { return context_.get(); }
