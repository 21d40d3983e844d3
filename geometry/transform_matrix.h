#pragma once
// Placement of a model (or of a cutting plane on top of it) in the view: a 4x4 matrix in
// OpenGL's column order, handed to GL unchanged. Every turn and scaling multiplies from
// the left, so it acts about the view's axes through the origin and carries the
// translation along.

class TransformMatrix {
public:
    TransformMatrix();

    // Identity, scale 1, derived matrices refreshed.
    void reset();
    // Angles in radians; each is OpenGL's rotation by -angle about the positive axis.
    void rotateX(float angle);
    void rotateY(float angle);
    void rotateZ(float angle);
    // Shifts the translation; the distance is not scaled.
    void moveX(float d);
    void moveY(float d);
    void moveZ(float d);
    // Scales rows 0..2 of every column, the translation included.
    void scale(float s);
    // Sets the translation so that the model point p lands on the origin; turn and scale stay.
    void moveToOrigin(const float p[3]);
    // Length of the translation.
    float distance() const;
    // The derived matrices change only here (and in reset): turns, moves and scaling
    // leave them stale until the caller asks.
    void updateRotation();
    void updateNormalMatrix();
    // A copy the caller owns.
    TransformMatrix* clone() const;

    float matrix[16];        // element (row r, column c) at 4c + r; translation at 12..14
    float rotation[16];      // matrix without its translation, scale kept
    float normalMatrix[16];  // the pure rotation: the 3x3 block divided by scaleFactor
    float scaleFactor;       // product of the factors given to scale() since reset()

private:
    void multiplyFromLeft(const float r[16]);
};
