#pragma once
// Colour conversions, distinct material colours and "#RRGGBB" colour names.
class QString;

// Note the argument order: hue (degrees), value, saturation.
void hsvToRgb(float hue, float value, float saturation, float* r, float* g, float* b);
// HSV hue in degrees of an RGB triple; 0 for greys.
float rgbToHue(float r, float g, float b);
// A distinct RGBA byte colour for a material index (indices below 1 count as 1).
void colorForIndex(int index, float alpha, unsigned char out[4]);
// Red, green, blue in 0..1 from "#RRGGBB"; a pair that is not hexadecimal gives 0.
void colorFromHex(const QString& name, float out[3]);
// Black on a light background, white on a dark one: a text colour that stays readable.
void textColorOn(const float background[3], float out[3]);
