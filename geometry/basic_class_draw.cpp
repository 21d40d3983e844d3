#include "geometry/basic_class.h"

#include "geometry/config_data.h"
#include "geometry/draw_sizes.h"
#include "geometry/palette.h"

#include <GL/gl.h>

namespace {
enum ListOffset { LIST_POINTS = 0, LIST_EDGES = 1, LIST_FACES = 2, LIST_SELECTION = 3, LIST_COLOR_LINES = 4 };

void setMaterial(GLenum face, const float color[4])
{
    glMaterialfv(face, GL_AMBIENT_AND_DIFFUSE, color);
}

// One array draw over the enabled client arrays, compiled into list.
void compileArrays(GLuint list, GLenum mode, int count)
{
    glNewList(list, GL_COMPILE);
    if (count > 0) glDrawArrays(mode, 0, count);
    glEndList();
}

// Triangles from coords, with their normals when there are any, compiled into list.
void compileTriangles(GLuint list, const float* coords, const float* normals, int count)
{
    if (normals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, normals);
    }
    glVertexPointer(3, GL_FLOAT, 0, coords);
    compileArrays(list, GL_TRIANGLES, count);
    glDisableClientState(GL_NORMAL_ARRAY);
}
}  // namespace

void BasicClass::drawFunctionColours(const Palette& palette) const
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT);
    glDisable(GL_TEXTURE_1D);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glBegin(GL_TRIANGLES);
    unsigned char colour[4];
    for (int i = 0; i < nViewVertices; ++i) {
        palette.colorAt(texCoords[i], colour);
        glColor4ubv(colour);
        if (viewNormals) glNormal3fv(viewNormals + 3 * i);
        glVertex3fv(viewTriangles + 3 * i);
    }
    glEnd();
    glPopAttrib();
}

bool BasicClass::hasUniformColor() const
{
    return uniformColor[0] != 0.0f || uniformColor[1] != 0.0f || uniformColor[2] != 0.0f;
}

void BasicClass::buildLists(int func, const double* points, int pointCount, bool lineColours)
{
    if (listBase == 0) return;  // list 0 cannot be compiled, and lists 1-4 belong to another zone
    const ViewSettings& vs = viewSettings;
    glDeleteLists(listBase, 5);
    glEnableClientState(GL_VERTEX_ARRAY);

    if (vs.viewPoints) {
        glVertexPointer(3, GL_DOUBLE, 0, points);
        compileArrays(listBase + LIST_POINTS, GL_POINTS, points ? pointCount : 0);
    }
    if (nLinePoints != 0 && vs.viewEdges != 0) {
        glVertexPointer(3, GL_FLOAT, 0, linePoints);
        compileArrays(listBase + LIST_EDGES, GL_LINES, nLinePoints);
    }
    if (nViewVertices != 0) {
        if (vs.viewColorLines) {
            const bool ownColours = lineColours && colorLineRGBA;
            if (ownColours) {
                glEnableClientState(GL_COLOR_ARRAY);
                glColorPointer(4, GL_UNSIGNED_BYTE, 0, colorLineRGBA);
            }
            glVertexPointer(3, GL_FLOAT, 0, colorLinePoints);
            compileArrays(listBase + LIST_COLOR_LINES, GL_LINES, colorLinePoints ? nColorLinePoints : 0);
            if (ownColours) glDisableClientState(GL_COLOR_ARRAY);
        }
        if (!hasUniformColor()) {
            if (vs.viewFaces == 5 && func >= 0 && texCoords) {
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(1, GL_FLOAT, 0, texCoords);
            } else if (vs.viewFaces == 4 && vertexRGBA) {
                glEnableClientState(GL_COLOR_ARRAY);
                glColorPointer(4, GL_UNSIGNED_BYTE, 0, vertexRGBA);
            }
        }
        compileTriangles(listBase + LIST_FACES, viewTriangles, viewNormals, nViewVertices);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
    }
    if (nSelVertices != 0) compileTriangles(listBase + LIST_SELECTION, selTriangles, selNormals, nSelVertices);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void BasicClass::draw(Palette* palette, int func, const ConfigData* config)
{
    if (listBase == 0) return;  // the zone owns no lists yet
    const ViewSettings& vs = viewSettings;
    glEnable(GL_AUTO_NORMAL);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    drawLineWidth(1.0f);

    if (vs.viewFaces != 0 && nViewVertices != 0) {
        const bool uniform = hasUniformColor();
        // Without texture coordinates a function face is drawn as with no function at all.
        const bool textured = !uniform && vs.viewFaces == 5 && func >= 0 && texCoords && palette;
        const bool colourMaterial = !uniform && vs.viewFaces == 4;
        if (uniform) {
            setMaterial(GL_FRONT_AND_BACK, uniformColor);
        } else {
            switch (vs.viewFaces) {
            case 1:
            case 6:
            case 7: setMaterial(GL_FRONT_AND_BACK, frontColor); break;
            case 2:
                setMaterial(GL_FRONT, frontColor);
                setMaterial(GL_BACK, backColor);
                break;
            case 3: setMaterial(GL_FRONT_AND_BACK, hiddenColor); break;
            default: break;
            }
        }
        if (colourMaterial) {
            glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
            glEnable(GL_COLOR_MATERIAL);
        }
        if (textured) {
            glEnable(GL_TEXTURE_1D);
            palette->bindTexture();
        }
        if (vs.viewTransparent) {
            glEnable(GL_ALPHA_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthFunc(GL_ALWAYS);
        } else {
            glDepthFunc(GL_LESS);
        }
        glEnable(GL_LIGHTING);
        if (textured && drawSizes().record)
            drawFunctionColours(*palette);
        else
            glCallList(listBase + LIST_FACES);
        if (textured) glDisable(GL_TEXTURE_1D);
        if (colourMaterial) glDisable(GL_COLOR_MATERIAL);
        glDepthMask(GL_TRUE);
        if (vs.viewTransparent) {
            glDisable(GL_ALPHA_TEST);
            glDisable(GL_BLEND);
        }
    }

    if (nSelVertices != 0) {
        // Half the faces' offset: the selection lies in front of the faces it covers and
        // behind the edges drawn over it.
        glPolygonOffset(0.5f, 1.0f);
        setMaterial(GL_FRONT_AND_BACK, selectionColor);
        glCallList(listBase + LIST_SELECTION);
        glPolygonOffset(1.0f, 2.0f);
    }
    if (vs.viewPoints) {
        setMaterial(GL_FRONT_AND_BACK, pointsColor);
        drawPointSize(static_cast<float>(config->pointThickness));
        glCallList(listBase + LIST_POINTS);
    }
    if (nLinePoints != 0 && vs.viewEdges != 0) {
        setMaterial(GL_FRONT_AND_BACK, edgesColor);
        drawLineWidth(static_cast<float>(config->lineThickness));
        glCallList(listBase + LIST_EDGES);
    }
    if (borderEdges && nBorderEdges != 0) {
        drawLineWidth(static_cast<float>(config->boundLineThickness));
        setMaterial(GL_FRONT_AND_BACK, boundaryColor);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_DOUBLE, 0, xyz);
        glDrawElements(GL_LINES, nBorderEdges, GL_UNSIGNED_INT, borderEdges);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    if (vs.viewColorLines) {
        if (config->func_isolines) {
            glDisable(GL_LIGHTING);
            glDisable(GL_TEXTURE_1D);
            glDisable(GL_BLEND);
        } else {
            setMaterial(GL_FRONT_AND_BACK, isolinesColor);
        }
        drawLineWidth(static_cast<float>(config->isoline_width));
        glCallList(listBase + LIST_COLOR_LINES);
        drawLineWidth(1.0f);
    }
}
