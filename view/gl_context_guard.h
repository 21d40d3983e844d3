#pragma once
// Makes a view's OpenGL context current for GL calls outside the three GL hooks, and
// restores the previously current context afterwards. Without a view it uses whatever
// context is current (as in GL unit tests).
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
    QOpenGLWidget* view;
    QOpenGLContext* previous = nullptr;
    QSurface* previousSurface = nullptr;
    bool switched = false;
    bool current = false;
};
