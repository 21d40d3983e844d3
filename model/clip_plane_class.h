#pragma once
// The cutting plane of a model: a point and a normal, the polygon where the plane meets
// the model's box (enlarged so that the outline stands clear of the model), and a
// transform of its own that holds the turns and moves of a drag until they are folded
// into the point and normal.
class TransformMatrix;

class ClipPlaneClass {
public:
    ClipPlaneClass();
    ~ClipPlaneClass();
    ClipPlaneClass(const ClipPlaneClass&) = delete;
    ClipPlaneClass& operator=(const ClipPlaneClass&) = delete;

    // Whether n is finite and at least 1e-10 long: a shorter normal gives the plane no side
    // to keep.
    static bool isPlaneNormal(const double n[3]);

    // A deep copy the caller owns.
    ClipPlaneClass* clone() const;
    // Rebuilds the polygon against the box bbMin..bbMax grown by a tenth of each extent.
    void computePolygon(const float bbMin[3], const float bbMax[3]);
    // Copies every field of the source into the plane's own transform.
    void setMatrix(const TransformMatrix* source);
    // The outline as lines and the inside as a fan; the caller sets matrix and colour.
    void draw() const;

    void rotateX(float angle);
    void rotateY(float angle);
    void rotateZ(float angle);
    void moveX(float d);
    void moveY(float d);
    void moveZ(float d);

    float* points;  // x, y, z per polygon point in drawing order; null without a polygon
    int pointCount;
    unsigned char editable;  // the cutting-plane panel stores its point and normal only when set
    double point[3];
    double normal[3];  // not necessarily of unit length
    TransformMatrix* transform;
};
