/*
 * Checks the colour table that Palette builds and its upload as a one-dimensional texture. The
 * plain tests call build and read the bytes of rgba, without a GL context. The fixture test
 * follows build with createTexture and then queries GL, so it relies on createTexture leaving the
 * texture bound.
 */
#include "geometry/color_helpers.h"
#include "geometry/palette.h"
#include "support/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {
// An entry is four bytes, and its first three are scaled to 0..1 for rgbToHue.
float hueOfEntry(const Palette& p, int i)
{
    const unsigned char* e = p.rgba + 4 * i;
    return rgbToHue(e[0] / 255.0f, e[1] / 255.0f, e[2] / 255.0f);
}
}  // namespace

TEST(Palette, DefaultColourTable)
{
    Palette p;
    EXPECT_EQ(p.functionSize, 9);
    EXPECT_EQ(p.paletteSize, 9);
    EXPECT_EQ(p.textureId, 1u);
    EXPECT_EQ(p.rgba, nullptr);
    p.build(0.6f, false);
    ASSERT_NE(p.rgba, nullptr);
    EXPECT_EQ(p.rgba[0], 0);
    EXPECT_EQ(p.rgba[1], 0);
    EXPECT_EQ(p.rgba[2], 229);
    EXPECT_EQ(p.rgba[3], 255);
    // The hue drops 30 degrees an entry, from 240 at entry 0 to 0 at entry 8; the tolerance leaves
    // room for rounding to bytes.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(hueOfEntry(p, i), 240 - 30 * i, 2.0) << i;
    EXPECT_FLOAT_EQ(static_cast<float>(p.isolineV), 0.6f);
}

TEST(Palette, RepeatingGreyWhiteAndAlpha)
{
    Palette p;
    p.functionSize = 18;
    p.build(0.8f, false);
    // 18 levels over 9 colours run through the colours twice, so entry 9, at byte 36, starts
    // again.
    for (int c = 0; c < 4; ++c) EXPECT_EQ(p.rgba[c], p.rgba[36 + c]);  // entries 0 and 9 both blue
    EXPECT_EQ(p.rgba[2], 229);

    Palette grey;
    grey.alpha = 100;
    grey.build(0.8f, true);
    EXPECT_EQ(grey.rgba[0], 255);
    EXPECT_EQ(grey.rgba[1], 255);
    // Byte 32 is the red of entry 8, the last of nine: the grey table runs from white down to
    // black.
    EXPECT_EQ(grey.rgba[32], 0);
    EXPECT_EQ(grey.rgba[3], 100);

    Palette white;
    white.linesWithoutColors = 1;
    white.build(0.8f, false);
    for (int i = 0; i < 9 * 4; ++i) EXPECT_EQ(white.rgba[i], 255);

    Palette degenerate;  // too few levels must not divide by zero
    degenerate.paletteSize = 0;
    degenerate.build(0.8f, false);
    ASSERT_NE(degenerate.rgba, nullptr);

    Palette empty;
    empty.functionSize = 0;
    empty.build(0.8f, false);
    EXPECT_EQ(empty.rgba, nullptr);
}

class PaletteTexture : public GLContextTest {};

TEST_F(PaletteTexture, UploadsOneDimensionalClampedTexture)
{
    Palette p;
    p.functionSize = 16;
    p.paletteSize = 16;
    p.build(0.8f, false);
    p.createTexture();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(glIsTexture(p.textureId));
    GLint width = 0, wrap = 0, minFilter = 0, magFilter = 0, env = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_1D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexParameteriv(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, &wrap);
    glGetTexParameteriv(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(wrap, 0x812F);  // GL_CLAMP_TO_EDGE
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
    EXPECT_EQ(env, GL_REPLACE);

    unsigned char texels[16 * 4];
    glGetTexImage(GL_TEXTURE_1D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    for (int i = 0; i < 16 * 4; ++i) ASSERT_EQ(texels[i], p.rgba[i]) << i;

    // Rebuilding keeps exactly one texture name alive.
    const GLuint first = p.textureId;
    for (int k = 0; k < 20; ++k) {
        p.build(0.8f, k % 2 == 0);
        p.createTexture();
    }
    // GL may hand out a deleted name again, so the first name may still be a texture only if it is
    // the current one.
    EXPECT_FALSE(glIsTexture(first) && first != p.textureId);
    EXPECT_TRUE(glIsTexture(p.textureId));
    glDeleteTextures(1, &p.textureId);
}
