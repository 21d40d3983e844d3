/*
 * Scales each line width and point size by one shared factor, then passes the result to OpenGL and
 * to the recorder if one is set.
 */
#include "geometry/draw_sizes.h"

#include <GL/gl.h>

DrawSizes& drawSizes()
{
    static DrawSizes sizes;
    return sizes;
}

void drawLineWidth(float width)
{
    const DrawSizes& s = drawSizes();
    glLineWidth(width * s.factor);
    if (s.record) s.record(true, width * s.factor);
}

void drawPointSize(float size)
{
    const DrawSizes& s = drawSizes();
    glPointSize(size * s.factor);
    if (s.record) s.record(false, size * s.factor);
}
