/*
 * Converts between HSV and RGB, derives material colours from an index, reads hexadecimal names
 * and picks a contrasting text colour. Float channels run from 0 to 1 and hues are in degrees;
 * colorForIndex goes through hsvToRgb and writes bytes. The functions share no state.
 */
#include "geometry/color_helpers.h"

#include <QString>
#include <cmath>

void hsvToRgb(float hue, float value, float saturation, float* r, float* g, float* b)
{
    // A hue that is not a number has no sector; it reads as 0 (red) rather than
    // converting a non-finite value to int.
    const float h = std::isfinite(hue) ? std::fmod(hue, 360.0f) / 60.0f : 0.0f;
    const float fl = std::floor(h);
    int sector = static_cast<int>(fl) % 6;
    // Negative hues wrap round: -80 gives h = -1.33, floor -2 and f = 0.67, so sector 4, the same
    // as hue 280. Both bandColours and colorForIndex pass negative hues.
    if (sector < 0) sector += 6;
    const float f = h - fl;
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (sector) {
    case 0: *r = value; *g = t; *b = p; break;
    case 1: *r = q; *g = value; *b = p; break;
    case 2: *r = p; *g = value; *b = t; break;
    case 3: *r = p; *g = q; *b = value; break;
    case 4: *r = t; *g = p; *b = value; break;
    default: *r = value; *g = p; *b = q; break;
    }
}

float rgbToHue(float r, float g, float b)
{
    const float mx = std::fmax(r, std::fmax(g, b));
    const float mn = std::fmin(r, std::fmin(g, b));
    if (mx == mn) return 0.0f;
    const float d = mx - mn;
    // With red largest, g < b gives a negative angle, hence the added turn: (1, 0, 0.5) gives -30
    // + 360 = 330.
    if (mx == r) return g >= b ? 60.0f * (g - b) / d : 60.0f * (g - b) / d + 360.0f;
    if (mx == g) return 60.0f * (b - r) / d + 120.0f;
    return 60.0f * (r - g) / d + 240.0f;
}

void colorForIndex(int index, float alpha, unsigned char out[4])
{
    const int i = index < 1 ? 1 : index;
    float hue;
    float value;
    if (i <= 3) {
        hue = (i - 1) * 80.0f;
        value = 1.0f;
    } else {
        // Groups of 6, 12, 24, ... indices, each at a lower brightness level.
        long long group = 6;
        int level = 1;
        if (i > 12) {
            group = 12;
            level = 2;
            // Stops where group < i <= 2 * group: 24 stays in group 12, while 25 moves to group 24
            // at level 3.
            while (group * 2 < i) {
                group *= 2;
                ++level;
            }
        }
        // The half step keeps a group off hue 0, which index 1 already has: index 7 gives 20.
        // Indices 4 to 6 give -100, -60 and -20.
        hue = static_cast<float>((i - group - 1) * 240.0 / group + 240.0 / (2.0 * group));
        value = 0.5f + 0.5f / level;
    }
    float r, g, b;
    hsvToRgb(hue, value, 1.0f, &r, &g, &b);
    out[0] = static_cast<unsigned char>(r * 255);
    out[1] = static_cast<unsigned char>(g * 255);
    out[2] = static_cast<unsigned char>(b * 255);
    out[3] = static_cast<unsigned char>(alpha * 255);
}

void colorFromHex(const QString& name, float out[3])
{
    for (int c = 0; c < 3; ++c) {
        bool ok = false;
        // Skips the first character unchecked, then takes two digits per channel: "#535870" has
        // red 0x53 = 83, about 0.325.
        const int v = name.mid(1 + 2 * c, 2).toInt(&ok, 16);
        out[c] = ok ? v / 255.0f : 0.0f;
    }
}

void textColorOn(const float background[3], float out[3])
{
    // Perceived brightness (ITU-R BT.601 weights).
    const float luma = 0.299f * background[0] + 0.587f * background[1] + 0.114f * background[2];
    const float value = luma > 0.5f ? 0.0f : 1.0f;
    out[0] = out[1] = out[2] = value;
}
