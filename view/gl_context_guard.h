#pragma once
// Makes a view's OpenGL context current for GL calls outside the three GL hooks, and
// restores the previously current context afterwards. Without a view it uses whatever
// context is current (as in GL unit tests).
//
// While a guard lives its context stays current: a synchronous repaint of the view's
// window (a panel's repaint(), a dialog's event loop) composes the window through Qt's own
// context and leaves that one current, with its vertex buffer bound, so that the next
// client-array call would read the compositor's buffer. After every such frame the
// innermost guard makes its context current again.
#include <QMetaObject>
#include <QPointer>

class QOpenGLContext;
class QOpenGLWidget;
class QSurface;

class GLContextGuard {
public:
    explicit GLContextGuard(QOpenGLWidget* view);
    ~GLContextGuard();
    GLContextGuard(const GLContextGuard&) = delete;
    GLContextGuard& operator=(const GLContextGuard&) = delete;

    // GL calls may be made: the view has a valid context (it has been shown once).
    bool isCurrent() const { return current; }

private:
    void makeOwnCurrent() const;
    static void restoreInnermost();

    QPointer<QOpenGLWidget> view;
    QOpenGLContext* previous = nullptr;
    QSurface* previousSurface = nullptr;
    bool switched = false;
    bool current = false;
    GLContextGuard* outer = nullptr;
    QMetaObject::Connection afterFrame;
};
