/*
 * Fills an RGBA table from the public size and flag fields, hands it to OpenGL as a 1D texture,
 * and can blend the same table on the CPU without a GL context. A changed field shows in the
 * texture only after build() and then createTexture(). createTexture() and colorAt() take
 * functionSize as the length of rgba, so it must still be the value build() used.
 */
#include "geometry/palette.h"

#include "geometry/color_helpers.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstddef>

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

Palette::Palette() = default;

Palette::~Palette() { delete[] rgba; }

void Palette::build(float isoline, bool greyScale)
{
    if (functionSize <= 0) return;
    // Allocate before releasing, so a failed allocation keeps the old table.
    unsigned char* table = new unsigned char[static_cast<std::size_t>(functionSize) * 4];
    delete[] rgba;
    rgba = table;
    const int levels = paletteSize < 2 ? 2 : paletteSize;  // fewer than two levels would divide by zero
    for (int i = 0; i < functionSize; ++i) {
        // Runs backwards: with 9 entries and 9 levels, k falls from 8 to 0, so the hue falls from
        // 240 to 0 and grey from white to black. With 3 levels, the 9 entries repeat k = 2, 1, 0
        // three times.
        const int k = (functionSize - 1 - i) % levels;
        float r, g, b;
        if (!greyScale) {
            if (linesWithoutColors) {
                r = g = b = 1.0f;
            } else {
                hsvToRgb(k * 240.0f / (levels - 1), 0.9f, 1.0f, &r, &g, &b);
            }
        } else {
            r = g = b = linesWithoutColors ? 1.0f : static_cast<float>(k) / (levels - 1);
        }
        unsigned char* e = rgba + 4 * i;
        e[0] = static_cast<unsigned char>(r * 255);
        e[1] = static_cast<unsigned char>(g * 255);
        e[2] = static_cast<unsigned char>(b * 255);
        e[3] = static_cast<unsigned char>(alpha & 0xFF);
    }
    isolineV = isoline;
}

void Palette::createTexture()
{
    // The default textureId of 1 was not generated here, so it must not be deleted.
    if (textureGenerated) glDeleteTextures(1, &textureId);
    GLuint id = 0;
    glGenTextures(1, &id);
    textureId = id;
    textureGenerated = true;
    glBindTexture(GL_TEXTURE_1D, textureId);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL's default minifying filter needs mipmaps; with level 0 alone the texture would be
    // incomplete without this line.
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Clamp to edge: plain GL_CLAMP blends the border colour into the two end entries.
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, functionSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void Palette::bindTexture() { glBindTexture(GL_TEXTURE_1D, textureId); }

void Palette::colorAt(float t, unsigned char out[4]) const
{
    if (!rgba || functionSize <= 0) {
        out[0] = out[1] = out[2] = out[3] = 255;
        return;
    }
    // Entry centres lie at (i + 0.5) / functionSize. With 9 entries, t = 0.5 gives x = 4, entry 4
    // alone; t = 0.1 gives x = 0.4, 60% of entry 0 and 40% of entry 1.
    const float x = std::clamp(t * functionSize - 0.5f, 0.0f, static_cast<float>(functionSize - 1));
    const int i = std::min(static_cast<int>(x), functionSize - 1);
    const int j = std::min(i + 1, functionSize - 1);
    const float w = x - static_cast<float>(i);
    for (int k = 0; k < 4; ++k)
        out[k] = static_cast<unsigned char>(std::lround(rgba[4 * i + k] * (1.0f - w) + rgba[4 * j + k] * w));
}
