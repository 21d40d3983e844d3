// The guard's context stays current through frames the window composes meanwhile: Qt
// composes through its own context and leaves that one current.
#include "support/stand_in_window.h"
#include "view/gl_context_guard.h"
#include "view/gl_widget.h"

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QLabel>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTest>

#include <GL/gl.h>

#ifndef GL_ARRAY_BUFFER_BINDING
#define GL_ARRAY_BUFFER_BINDING 0x8894
#endif

namespace {
struct ShownView {
    ShownView()
    {
        view = new GLWidget(&host, &host);
        host.setCentralWidget(view);
        auto* dock = new QDockWidget(&host);
        label = new QLabel("label", dock);
        dock->setWidget(label);
        host.addDockWidget(Qt::LeftDockWidgetArea, dock);
        host.resize(320, 240);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        view->repaint();
    }

    // A synchronous repaint is put off while the window's previous frame is pending:
    // repaint until one is composed.
    bool repaintComposed(QWidget* widget)
    {
        QSignalSpy composed(view, &QOpenGLWidget::frameSwapped);
        return QTest::qWaitFor([&] {
            widget->repaint();
            return !composed.isEmpty();
        });
    }

    StandInWindow host;
    GLWidget* view = nullptr;
    QLabel* label = nullptr;
};

GLint arrayBuffer()
{
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    return bound;
}
}  // namespace

TEST(GLContextGuard, TheViewsContextStaysCurrentThroughComposedFrames)
{
    ShownView s;
    ASSERT_NE(s.view->context(), nullptr);
    QOpenGLContext* before = QOpenGLContext::currentContext();
    {
        GLContextGuard guard(s.view);
        ASSERT_TRUE(guard.isCurrent());
        ASSERT_TRUE(s.repaintComposed(s.view));
        EXPECT_EQ(QOpenGLContext::currentContext(), s.view->context()) << "after the view's repaint";
        EXPECT_EQ(arrayBuffer(), 0) << "client arrays would read a bound buffer";
        s.label->setText("other");
        ASSERT_TRUE(s.repaintComposed(s.label));
        EXPECT_EQ(QOpenGLContext::currentContext(), s.view->context()) << "after another widget's repaint";
        EXPECT_EQ(arrayBuffer(), 0);
    }
    EXPECT_EQ(QOpenGLContext::currentContext(), before);
    // Without a guard a frame is no longer followed.
    ASSERT_TRUE(s.repaintComposed(s.view));
    EXPECT_NE(QOpenGLContext::currentContext(), s.view->context());
}

TEST(GLContextGuard, TheInnermostGuardsContextComesBack)
{
    ShownView s;
    QOffscreenSurface surface;
    surface.setFormat(s.view->context()->format());
    surface.create();
    QOpenGLContext other;
    other.setFormat(s.view->context()->format());
    ASSERT_TRUE(other.create());
    ASSERT_TRUE(other.makeCurrent(&surface));
    {
        GLContextGuard outer(s.view);
        ASSERT_TRUE(outer.isCurrent());
        ASSERT_TRUE(other.makeCurrent(&surface));
        {
            // Without a view the guard keeps what was current when it began.
            GLContextGuard inner(nullptr);
            ASSERT_TRUE(inner.isCurrent());
            ASSERT_TRUE(s.repaintComposed(s.view));
            EXPECT_EQ(QOpenGLContext::currentContext(), &other);
        }
        ASSERT_TRUE(s.repaintComposed(s.view));
        EXPECT_EQ(QOpenGLContext::currentContext(), s.view->context());
    }
    // The outer guard switched from the other context and gives it back.
    EXPECT_EQ(QOpenGLContext::currentContext(), &other);
    other.doneCurrent();
}
