#include "gl_context.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

bool makeContextCurrent()
{
    static int argc = 1;
    static char name[] = "talvex_bench";
    static char* argv[] = {name, nullptr};
    static QOpenGLContext* context = nullptr;
    static QOffscreenSurface* surface = nullptr;
    if (!context) {
        new QGuiApplication(argc, argv);
        QSurfaceFormat format;
        format.setRenderableType(QSurfaceFormat::OpenGL);
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setOption(QSurfaceFormat::DeprecatedFunctions);
        context = new QOpenGLContext;
        context->setFormat(format);
        context->create();
        surface = new QOffscreenSurface;
        surface->setFormat(context->format());
        surface->create();
    }
    return context->isValid() && context->makeCurrent(surface);
}
