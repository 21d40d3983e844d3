#pragma once
// An 800 x 600 colour and depth target, as a view of that size, bound while it lives,
// with the orthographic projection that shows the whole sheet and depth testing on.
#include "sheet_files.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <GL/gl.h>

class FrameTarget {
public:
    FrameTarget() : f(QOpenGLContext::currentContext()->functions())
    {
        f->glGenFramebuffers(1, &target);
        f->glGenRenderbuffers(2, buffers);
        f->glBindFramebuffer(GL_FRAMEBUFFER, target);
        f->glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        f->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 800, 600);
        f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
        f->glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        f->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 800, 600);
        f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        glViewport(0, 0, 800, 600);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kSide, 0, kSide, -kSide, kSide);
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_DEPTH_TEST);
    }
    ~FrameTarget()
    {
        f->glBindFramebuffer(GL_FRAMEBUFFER, 0);
        f->glDeleteRenderbuffers(2, buffers);
        f->glDeleteFramebuffers(1, &target);
    }

private:
    QOpenGLFunctions* f;
    GLuint target = 0, buffers[2] = {0, 0};
};
