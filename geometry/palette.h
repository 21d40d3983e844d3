#pragma once
// The colour table of the function view: RGBA entries from blue (low) to red (high),
// or grey levels, uploaded as a 1D texture that zones map function values onto.

class Palette {
public:
    Palette();
    ~Palette();
    Palette(const Palette&) = delete;
    Palette& operator=(const Palette&) = delete;

    // Rebuilds rgba from the sizes and flags; stores isolineV.
    void build(float isolineV, bool greyScale);
    // Uploads the table as a 1D texture (needs a current GL context).
    void createTexture();
    void bindTexture();
    // The colour the texture shows at coordinate t: clamped to the end entries, linear
    // between entry centres.
    void colorAt(float t, unsigned char out[4]) const;

    int functionSize = 9;        // entries of the table (the texture width)
    int repeatColors = 0;        // kept by the colour-size panel; the build ignores it
    int paletteSize = 9;         // distinct levels of the hue or grey sequence
    int linesWithoutColors = 0;  // every entry white
    unsigned char* rgba = nullptr;
    unsigned int textureId = 1;
    int alpha = 255;
    double isolineV = 0.8;

private:
    bool textureGenerated = false;  // textureId names a texture this table generated
};
