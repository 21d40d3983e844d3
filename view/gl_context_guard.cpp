#include "view/gl_context_guard.h"

#include <QOpenGLContext>
#include <QOpenGLWidget>

namespace {
// Guards live on the GUI thread only, nested like the scopes that hold them.
GLContextGuard* innermostGuard = nullptr;
}  // namespace

GLContextGuard::GLContextGuard(QOpenGLWidget* view_) : view(view_), outer(innermostGuard)
{
    innermostGuard = this;
    previous = QOpenGLContext::currentContext();
    previousSurface = previous ? previous->surface() : nullptr;
    if (!view) {
        current = previous != nullptr;
        return;
    }
    QOpenGLContext* own = view->context();
    if (!own || !own->isValid()) return;
    if (previous != own) {
        view->makeCurrent();
        switched = true;
    }
    current = QOpenGLContext::currentContext() == own;
    // frameSwapped comes once the window's compositor is done with the frame.
    if (current) afterFrame = QObject::connect(view, &QOpenGLWidget::frameSwapped, view, &restoreInnermost);
}

GLContextGuard::~GLContextGuard()
{
    QObject::disconnect(afterFrame);
    innermostGuard = outer;
    if (!switched) return;
    if (previous && previousSurface)
        previous->makeCurrent(previousSurface);
    else if (view)
        view->doneCurrent();
}

void GLContextGuard::makeOwnCurrent() const
{
    if (!current) return;
    if (view)
        view->makeCurrent();  // binds the view's framebuffer too
    else if (previous && previousSurface)
        previous->makeCurrent(previousSurface);
}

void GLContextGuard::restoreInnermost()
{
    if (innermostGuard) innermostGuard->makeOwnCurrent();
}
