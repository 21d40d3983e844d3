#include "geometry/basic_class.h"

#include "geometry/config_data.h"
#include "geometry/draw_sizes.h"
#include "geometry/palette.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

namespace {
void setMaterial(GLenum face, const float color[4])
{
    glMaterialfv(face, GL_AMBIENT_AND_DIFFUSE, color);
}

// The client-array pointer of a buffer offset.
const void* at(long long offset)
{
    return reinterpret_cast<const void*>(static_cast<std::intptr_t>(offset));
}
}  // namespace

void BasicClass::fillBuffer(ViewBuffer b, int count, std::initializer_list<std::pair<const void*, long long>> arrays)
{
    staleBuffers &= ~(1u << b);
    ++bufferFills[b];
    bufferVertices[b] = 0;
    bufferSecond[b] = 0;
    long long total = 0;
    for (const auto& a : arrays)
        if (a.first) total += a.second;
    if (count <= 0 || total == 0 || !arrays.begin()->first) {
        // An empty buffer frees the driver's copy; drawing it draws nothing.
        if (bufferNames[b] != 0) {
            glBindBuffer(GL_ARRAY_BUFFER, bufferNames[b]);
            glBufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
        }
        return;
    }
    if (bufferNames[b] == 0) glGenBuffers(1, &bufferNames[b]);
    glBindBuffer(GL_ARRAY_BUFFER, bufferNames[b]);
    const auto only = arrays.begin();
    if (arrays.size() == 1 || !(only + 1)->first) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(only->second), only->first, GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, GL_STATIC_DRAW);
        long long offset = 0;
        for (const auto& a : arrays) {
            if (!a.first) continue;
            if (offset != 0) bufferSecond[b] = offset;
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(a.second), a.first);
            offset += a.second;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    bufferVertices[b] = count;
}

void BasicClass::deleteBuffers()
{
    // A zone without list numbers never made buffers and may go without a GL context.
    if (listBase != 0)
        for (unsigned int& name : bufferNames)
            if (name != 0) glDeleteBuffers(1, &name);
    for (int b = 0; b < BUFFER_COUNT; ++b) {
        bufferNames[b] = 0;
        bufferVertices[b] = 0;
        bufferSecond[b] = 0;
    }
    staleBuffers = (1u << BUFFER_COUNT) - 1;
    listedKinds = 0;
    pointsFilledFrom = nullptr;
}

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
    if (listBase == 0) return;  // the zone owns no list numbers, so no buffers either
    const ViewSettings& vs = viewSettings;
    const auto stale = [&](ViewBuffer b) { return (staleBuffers & (1u << b)) != 0; };
    // As with lists, a kind whose condition fails draws nothing; its buffer waits unchanged.
    listedKinds = 0;
    const auto list = [&](ViewKind k) { listedKinds |= 1u << k; };
    if (vs.viewPoints) {
        list(VIEW_POINTS);
        const int count = points ? pointCount : 0;
        if (stale(BUFFER_POINTS) || points != pointsFilledFrom || count != bufferVertices[BUFFER_POINTS]) {
            fillBuffer(BUFFER_POINTS, count, {{points, 24LL * count}});
            pointsFilledFrom = points;
        }
    }
    if (nLinePoints != 0 && vs.viewEdges != 0) {
        list(VIEW_EDGES);
        if (stale(BUFFER_EDGES)) fillBuffer(BUFFER_EDGES, nLinePoints, {{linePoints, 12LL * nLinePoints}});
    }
    if (nViewVertices != 0) {
        list(VIEW_FACES);
        if (vs.viewColorLines) list(VIEW_COLOR_LINES);
        if (vs.viewColorLines && (stale(BUFFER_COLOR_LINES) || lineColours != lineColoursFilled)) {
            const int count = colorLinePoints ? nColorLinePoints : 0;
            const unsigned char* colours = lineColours ? colorLineRGBA : nullptr;
            fillBuffer(BUFFER_COLOR_LINES, count, {{colorLinePoints, 12LL * count}, {colours, 4LL * count}});
            lineColoursFilled = lineColours;
        }
        if (stale(BUFFER_FACES))
            fillBuffer(BUFFER_FACES, nViewVertices,
                       {{viewTriangles, 12LL * nViewVertices}, {viewNormals, 12LL * nViewVertices}});
        // The faces carry texture coordinates or colours as the face mode at this build says.
        faceColouring = FACE_PLAIN;
        if (!hasUniformColor()) {
            if (vs.viewFaces == 5 && func >= 0 && texCoords) {
                faceColouring = FACE_TEXCOORDS;
                if (stale(BUFFER_FACE_TEXCOORDS)) fillBuffer(BUFFER_FACE_TEXCOORDS, nViewVertices, {{texCoords, 4LL * nViewVertices}});
            } else if (vs.viewFaces == 4 && vertexRGBA) {
                faceColouring = FACE_COLOURS;
                if (stale(BUFFER_FACE_COLOURS)) fillBuffer(BUFFER_FACE_COLOURS, nViewVertices, {{vertexRGBA, 4LL * nViewVertices}});
            }
        }
    }
    if (nSelVertices != 0) {
        list(VIEW_SELECTION);
        if (stale(BUFFER_SELECTION))
            fillBuffer(BUFFER_SELECTION, nSelVertices,
                       {{selTriangles, 12LL * nSelVertices}, {selNormals, 12LL * nSelVertices}});
    }
}

void BasicClass::callList(int kind) const
{
    static const ViewBuffer main[5] = {BUFFER_POINTS, BUFFER_EDGES, BUFFER_FACES, BUFFER_SELECTION, BUFFER_COLOR_LINES};
    if (kind < 0 || kind > 4 || !(listedKinds & (1u << kind)) || !filled(main[kind])) return;
    const ViewBuffer b = main[kind];
    const int count = bufferVertices[b];
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glBindBuffer(GL_ARRAY_BUFFER, bufferNames[b]);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, kind == VIEW_POINTS ? GL_DOUBLE : GL_FLOAT, 0, nullptr);
    const bool second = bufferSecond[b] != 0;
    if (kind == VIEW_FACES || kind == VIEW_SELECTION) {
        if (second) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, 0, at(bufferSecond[b]));
        }
    } else if (kind == VIEW_COLOR_LINES && second) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, at(bufferSecond[b]));
    }
    if (kind == VIEW_FACES && faceColouring != FACE_PLAIN) {
        const ViewBuffer extra = faceColouring == FACE_TEXCOORDS ? BUFFER_FACE_TEXCOORDS : BUFFER_FACE_COLOURS;
        if (filled(extra) && bufferVertices[extra] == count) {
            glBindBuffer(GL_ARRAY_BUFFER, bufferNames[extra]);
            if (extra == BUFFER_FACE_TEXCOORDS) {
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(1, GL_FLOAT, 0, nullptr);
            } else {
                glEnableClientState(GL_COLOR_ARRAY);
                glColorPointer(4, GL_UNSIGNED_BYTE, 0, nullptr);
            }
        }
    }
    glDrawArrays(kind == VIEW_POINTS ? GL_POINTS : kind == VIEW_FACES || kind == VIEW_SELECTION ? GL_TRIANGLES : GL_LINES,
                 0, count);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glPopClientAttrib();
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
            callList(VIEW_FACES);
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
        callList(VIEW_SELECTION);
        glPolygonOffset(1.0f, 2.0f);
    }
    if (vs.viewPoints) {
        setMaterial(GL_FRONT_AND_BACK, pointsColor);
        drawPointSize(static_cast<float>(config->pointThickness));
        callList(VIEW_POINTS);
    }
    if (nLinePoints != 0 && vs.viewEdges != 0) {
        setMaterial(GL_FRONT_AND_BACK, edgesColor);
        drawLineWidth(static_cast<float>(config->lineThickness));
        callList(VIEW_EDGES);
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
        callList(VIEW_COLOR_LINES);
        drawLineWidth(1.0f);
    }
}
