#pragma once
// Every line width and point size of the drawing goes through here. A magnified picture
// scales them all by one factor; a vector page cannot read them back from the feedback
// buffer, so while one is open they are also handed to its recorder, and function
// colours are drawn per vertex (vector pages drop 1D textures).
struct DrawSizes {
    float factor = 1.0f;
    // Set only while a vector page is drawn; line is false for a point size.
    void (*record)(bool line, float value) = nullptr;
};

DrawSizes& drawSizes();
void drawLineWidth(float width);
void drawPointSize(float size);

// Sets a factor and restores the previous one when it ends.
class ScaledDrawSizes {
public:
    explicit ScaledDrawSizes(float factor) : previous(drawSizes().factor) { drawSizes().factor = factor; }
    ~ScaledDrawSizes() { drawSizes().factor = previous; }
    ScaledDrawSizes(const ScaledDrawSizes&) = delete;
    ScaledDrawSizes& operator=(const ScaledDrawSizes&) = delete;

private:
    float previous;
};
