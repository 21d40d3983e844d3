#include "support/gl_context.h"

#include "geometry/gl_format.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

std::unique_ptr<QOffscreenSurface> GLContextTest::surface_;
std::unique_ptr<QOpenGLContext> GLContextTest::context_;

namespace {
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
}

QOpenGLContext* GLContextTest::context() { return context_.get(); }
