#include "view/gl_context_guard.h"

#include <QOpenGLContext>
#include <QOpenGLWidget>

GLContextGuard::GLContextGuard(QOpenGLWidget* view_) : view(view_)
{
    previous = QOpenGLContext::currentContext();
    if (!view) {
        current = previous != nullptr;
        return;
    }
    QOpenGLContext* own = view->context();
    if (!own || !own->isValid()) return;
    if (previous != own) {
        previousSurface = previous ? previous->surface() : nullptr;
        view->makeCurrent();
        switched = true;
    }
    current = QOpenGLContext::currentContext() == own;
}

GLContextGuard::~GLContextGuard()
{
    if (!switched) return;
    if (previous && previousSurface)
        previous->makeCurrent(previousSurface);
    else
        view->doneCurrent();
}
