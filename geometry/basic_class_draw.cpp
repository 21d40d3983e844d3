/*
 * Draws a zone's points, edges, faces, selection and coloured lines from client-side vertex arrays
 * through fixed-function OpenGL. buildLists decides which kinds are shown and records in drawn the
 * arrays each one uses; draw then sets up materials, widths and depth state and has callList issue
 * the draw calls. The two halves meet in drawn, listedKinds and faceColouring, so a kind newly
 * switched on or given new arrays appears only after buildLists has run again. Border edges are
 * the exception: draw reads them straight from the members.
 */
#include "geometry/basic_class.h"

#include "geometry/config_data.h"
#include "geometry/draw_sizes.h"
#include "geometry/palette.h"

#include <GL/gl.h>

#include <algorithm>

namespace {
// Vertices of one draw call: whole triangles and whole lines.
constexpr int kDrawRun = 3 * 2 * 32768;

void setMaterial(GLenum face, const float color[4])
{
    glMaterialfv(face, GL_AMBIENT_AND_DIFFUSE, color);
}
}  // namespace

// Makes arrays the recorded source for buffer b. Clearing the stale bit is what keeps the next
// buildLists from handing the same arrays over again.
void BasicClass::handOver(ViewBuffer b, const DrawnArrays& arrays)
{
    staleBuffers &= ~(1u << b);
    ++bufferFills[b];
    // Nothing to draw is drawn as nothing.
    drawn[b] = arrays.count > 0 && arrays.first ? arrays : DrawnArrays();
}

// Gives what the members hold for b at this moment, whereas drawn holds what was last handed over.
// The meaning of second depends on the buffer: normals for faces and selection, colours for
// coloured lines, null for the rest.
BasicClass::DrawnArrays BasicClass::liveArrays(ViewBuffer b) const
{
    switch (b) {
    case BUFFER_POINTS: {
        // The model shows either every vertex or the view points.
        const void* points = drawn[b].first;
        // The recorded pointer tells which set was handed over. If it is still xyz, the count to
        // match is nVertices; otherwise the record is measured against the view points.
        if (points && points == xyz) return {xyz, nullptr, nVertices};
        return {pointsXYZ, nullptr, nPoints};
    }
    case BUFFER_EDGES: return {linePoints, nullptr, nLinePoints};
    case BUFFER_FACES: return {viewTriangles, viewNormals, nViewVertices};
    case BUFFER_FACE_COLOURS: return {vertexRGBA, nullptr, nViewVertices};
    case BUFFER_FACE_TEXCOORDS: return {texCoords, nullptr, nViewVertices};
    case BUFFER_SELECTION: return {selTriangles, selNormals, nSelVertices};
    // The colours belong to the record only if the last build asked for them. Without that test,
    // lines built without colours would never match their record and would not be drawn.
    case BUFFER_COLOR_LINES: return {colorLinePoints, lineColoursFilled ? colorLineRGBA : nullptr, nColorLinePoints};
    default: return {};
    }
}

bool BasicClass::drawable(ViewBuffer b) const { return drawn[b].count > 0 && drawn[b] == liveArrays(b); }

void BasicClass::forgetDrawnArrays()
{
    for (DrawnArrays& d : drawn) d = DrawnArrays();
    // Sets one bit per buffer (a count of 7 would give 127), so the next buildLists hands over
    // again whatever it shows.
    staleBuffers = (1u << BUFFER_COUNT) - 1;
    listedKinds = 0;
}

// Draws the faces in immediate mode with the palette looked up at each vertex, in place of the 1D
// texture. It needs texCoords to be set, which draw has checked through its textured flag; normals
// are optional.
void BasicClass::drawFunctionColours(const Palette& palette) const
{
    // These groups hold the enables, the current colour and normal, and the material with its
    // colour-material mode, so nothing changed below outlasts the pop.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT);
    glDisable(GL_TEXTURE_1D);
    // The mode is chosen before the enable because enabling at once starts copying the current
    // colour into the material parameters then selected.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glBegin(GL_TRIANGLES);
    unsigned char colour[4];
    for (int i = 0; i < nViewVertices; ++i) {
        // Colour and normal come before the position, since glVertex takes whatever values are
        // current when it is called.
        palette.colorAt(texCoords[i], colour);
        glColor4ubv(colour);
        if (viewNormals) glNormal3fv(viewNormals + 3 * i);
        glVertex3fv(viewTriangles + 3 * i);
    }
    glEnd();
    glPopAttrib();
}

// Black stands for "no uniform colour": (0, 0, 0) gives false whatever the fourth component holds,
// while (0, 0, 0.1) gives true.
bool BasicClass::hasUniformColor() const
{
    return uniformColor[0] != 0.0f || uniformColor[1] != 0.0f || uniformColor[2] != 0.0f;
}

// Chooses the kinds to show and hands over only those arrays that are stale, so a repeated call
// with nothing changed leaves the records as they are. The arrays of a kind that is switched off
// keep their stale bit until a later build shows them.
void BasicClass::buildLists(int func, const double* points, int pointCount, bool lineColours)
{
    if (listBase == 0) return;  // the zone owns no list numbers, so nothing is drawn
    const ViewSettings& vs = viewSettings;
    const auto stale = [&](ViewBuffer b) { return (staleBuffers & (1u << b)) != 0; };
    // As with lists, a kind whose condition fails draws nothing; its arrays wait unchanged.
    listedKinds = 0;
    const auto list = [&](ViewKind k) { listedKinds |= 1u << k; };
    if (vs.viewPoints) {
        list(VIEW_POINTS);
        const DrawnArrays shown = points && pointCount > 0 ? DrawnArrays{points, nullptr, pointCount} : DrawnArrays();
        // The record is compared as well as the stale bit because the caller can switch between
        // two point sets without either of them having changed.
        if (stale(BUFFER_POINTS) || !(shown == drawn[BUFFER_POINTS])) handOver(BUFFER_POINTS, shown);
    }
    if (nLinePoints != 0 && vs.viewEdges != 0) {
        list(VIEW_EDGES);
        if (stale(BUFFER_EDGES)) handOver(BUFFER_EDGES, liveArrays(BUFFER_EDGES));
    }
    if (nViewVertices != 0) {
        list(VIEW_FACES);
        if (vs.viewColorLines) list(VIEW_COLOR_LINES);
        if (vs.viewColorLines && (stale(BUFFER_COLOR_LINES) || lineColours != lineColoursFilled)) {
            // Must be set before liveArrays is called, which reads it to decide whether the colour
            // pointer is included.
            lineColoursFilled = lineColours;
            handOver(BUFFER_COLOR_LINES, liveArrays(BUFFER_COLOR_LINES));
        }
        if (stale(BUFFER_FACES)) handOver(BUFFER_FACES, liveArrays(BUFFER_FACES));
        // The faces carry texture coordinates or colours as the face mode at this build says.
        faceColouring = FACE_PLAIN;
        // A uniform colour wins over both modes, leaving the faces plain and their colour and
        // coordinate arrays untouched.
        if (!hasUniformColor()) {
            if (vs.viewFaces == 5 && func >= 0 && texCoords) {
                faceColouring = FACE_TEXCOORDS;
                if (stale(BUFFER_FACE_TEXCOORDS)) handOver(BUFFER_FACE_TEXCOORDS, liveArrays(BUFFER_FACE_TEXCOORDS));
            } else if (vs.viewFaces == 4 && vertexRGBA) {
                faceColouring = FACE_COLOURS;
                if (stale(BUFFER_FACE_COLOURS)) handOver(BUFFER_FACE_COLOURS, liveArrays(BUFFER_FACE_COLOURS));
            }
        }
    }
    if (nSelVertices != 0) {
        list(VIEW_SELECTION);
        if (stale(BUFFER_SELECTION)) handOver(BUFFER_SELECTION, liveArrays(BUFFER_SELECTION));
    }
}

// Draws one kind from its recorded arrays, or nothing if the last build did not list it or the
// live arrays no longer equal the record. The table is indexed by kind, so its order must follow
// the ViewKind values.
void BasicClass::callList(int kind) const
{
    static const ViewBuffer main[5] = {BUFFER_POINTS, BUFFER_EDGES, BUFFER_FACES, BUFFER_SELECTION, BUFFER_COLOR_LINES};
    if (kind < 0 || kind > 4 || !(listedKinds & (1u << kind)) || !drawable(main[kind])) return;
    const DrawnArrays& d = drawn[main[kind]];
    // Saves the array enables and pointers, so the pop at the end undoes everything set in between
    // and one kind's normals or colours cannot carry over to the next.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    // Points come from arrays of doubles, the other kinds from arrays of floats. A stride of 0
    // means the vertices are tightly packed.
    glVertexPointer(3, kind == VIEW_POINTS ? GL_DOUBLE : GL_FLOAT, 0, d.first);
    if (kind == VIEW_FACES || kind == VIEW_SELECTION) {
        if (d.second) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, 0, d.second);
        }
    } else if (kind == VIEW_COLOR_LINES && d.second) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, d.second);
    }
    if (kind == VIEW_FACES && faceColouring != FACE_PLAIN) {
        const ViewBuffer extra = faceColouring == FACE_TEXCOORDS ? BUFFER_FACE_TEXCOORDS : BUFFER_FACE_COLOURS;
        // One index reads all enabled arrays, so the extra array must be as long as the face
        // array. On a mismatch it is left out rather than read past its end.
        if (drawable(extra) && drawn[extra].count == d.count) {
            if (extra == BUFFER_FACE_TEXCOORDS) {
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(1, GL_FLOAT, 0, drawn[extra].first);
            } else {
                glEnableClientState(GL_COLOR_ARRAY);
                glColorPointer(4, GL_UNSIGNED_BYTE, 0, drawn[extra].first);
            }
        }
    }
    const GLenum mode = kind == VIEW_POINTS ? GL_POINTS : kind == VIEW_FACES || kind == VIEW_SELECTION ? GL_TRIANGLES : GL_LINES;
    // The software rasteriser bins a whole draw before it rasterises it: runs, each
    // flushed, keep its bins to the size of one run instead of the zone's.
    for (int first = 0; first < d.count; first += kDrawRun) {
        // 300000 vertices, for example, go out as runs of 196608 and 103392. A draw that fits in
        // one run skips the flush.
        glDrawArrays(mode, first, std::min(kDrawRun, d.count - first));
        if (d.count > kDrawRun) glFlush();
    }
    glPopClientAttrib();
}

// Pushes filled polygons slightly back in depth, so that lines lying on them pass the depth test.
// draw calls it a second time to restore these values after the selection has used its own.
void BasicClass::useFaceOffset()
{
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
}

// Draws faces, selection, points, edges, border edges and coloured lines, in that order. palette
// may be null, which only turns texturing off, but config is read without a test as soon as
// points, edges, border edges or coloured lines are shown.
void BasicClass::draw(Palette* palette, int func, const ConfigData* config)
{
    if (listBase == 0) return;  // the zone owns no lists yet
    const ViewSettings& vs = viewSettings;
    glEnable(GL_AUTO_NORMAL);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    useFaceOffset();
    drawLineWidth(1.0f);

    if (vs.viewFaces != 0 && nViewVertices != 0) {
        const bool uniform = hasUniformColor();
        // Without texture coordinates a function face is drawn as with no function at all.
        const bool textured = !uniform && vs.viewFaces == 5 && func >= 0 && texCoords && palette;
        // In mode 4 the vertex colours act as the material, which is why the switch below has no
        // case for it.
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
            case 5:
                // Untextured, the faces would take whatever colour was set last (a picked
                // vertex's, the axes'): they are drawn as with no function at all.
                if (!textured) setMaterial(GL_FRONT_AND_BACK, frontColor);
                break;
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
            // With blending, faces hidden behind others must still contribute, so no fragment is
            // rejected by depth. The setting stays in force for the kinds drawn after the faces.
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
        useFaceOffset();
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
        // nBorderEdges counts indices, not segments: a value of 12 draws 6 lines. Each index
        // selects a vertex of xyz.
        glDrawElements(GL_LINES, nBorderEdges, GL_UNSIGNED_INT, borderEdges);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    if (vs.viewColorLines) {
        if (config->func_isolines) {
            // With lighting off, the lines show the colours of their own array instead of a lit
            // material.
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
