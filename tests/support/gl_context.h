#pragma once
// Test fixture with a current compatibility-profile OpenGL context on an offscreen
// surface (legacy GL 1.x: display lists, 1D textures, selection and feedback modes).
#include <gtest/gtest.h>

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;

class GLContextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static QOpenGLContext* context();

public:
    static void releaseSharedContext();

private:
    static std::unique_ptr<QOffscreenSurface> surface_;
    static std::unique_ptr<QOpenGLContext> context_;
};
