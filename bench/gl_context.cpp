/*
 * Makes one legacy-format context current on an offscreen surface, creating it with the
 * application on the first call and reusing both afterwards.
 */
#include "gl_context.h"

#include "geometry/gl_format.h"

#include <QApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

bool makeContextCurrent()
{
    // Static because QApplication keeps a reference to argc and needs argv for its whole life.
    static int argc = 1;
    static char name[] = "talvex_bench";
    static char* argv[] = {name, nullptr};
    static QOpenGLContext* context = nullptr;
    static QOffscreenSurface* surface = nullptr;
    if (!context) {
        new QApplication(argc, argv);  // widgets too: the view benchmarks build a GLWidget
        context = new QOpenGLContext;
        context->setFormat(legacyGLFormat());
        context->create();
        surface = new QOffscreenSurface;
        surface->setFormat(context->format());
        surface->create();
    }
    return context->isValid() && context->makeCurrent(surface);
}
