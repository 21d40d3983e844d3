/*
 * Draws zones through a real OpenGL context and checks what arrives. A test fills a zone's arrays,
 * gives it a listBase, calls buildLists and then draws with callList or draw. Results are read in
 * three ways: feedback mode counts primitives and gives their positions and colours, GL queries
 * show the state left behind, and an offscreen framebuffer gives pixels. The fixture sets up that
 * framebuffer before each test and reports a GL error still pending at the end.
 */
#define GL_GLEXT_PROTOTYPES
#include "geometry/array_buffer.h"
#include "geometry/basic_class.h"
#include "geometry/config_data.h"
#include "geometry/palette.h"
#include "support/gl_context.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace {
// Makes a separate array from the listed values, since the list's own storage does not outlive the
// call. Tests pass such arrays to releaseArray, so a zone must not be given the list's memory
// itself.
template <typename T>
T* arrayOf(std::initializer_list<T> values)
{
    return copyArray(values.begin(), static_cast<long long>(values.size()));
}

// Four corners of a square inside the clip volume, two view triangles over it, its four
// edges, one selection triangle, three coloured segments and two border edges.
void fillZone(BasicClass& z)
{
    z.nVertices = 4;
    z.xyz = arrayOf<double>({-0.5, -0.5, 0, 0.5, -0.5, 0, 0.5, 0.5, 0, -0.5, 0.5, 0});
    // This counts points, not edges: four edges with two ends each make 8. Selection and coloured
    // line counts work the same way, 3 for one triangle and 6 for three segments.
    z.nLinePoints = 8;
    z.linePoints = arrayOf<float>({-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0,
                                   0.5f, 0.5f, 0, -0.5f, 0.5f, 0, -0.5f, 0.5f, 0, -0.5f, -0.5f, 0});
    z.nViewVertices = 6;
    z.viewTriangles = arrayOf<float>({-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0,
                                      -0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0});
    z.viewNormals = arrayOf<float>({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});
    z.texCoords = arrayOf<float>({0.1f, 0.9f, 0.9f, 0.1f, 0.9f, 0.1f});
    z.vertexRGBA = allocArray<unsigned char>(24);
    for (int v = 0; v < 6; ++v) {
        const unsigned char c[4] = {204, 153, 102, 255};
        std::copy(c, c + 4, z.vertexRGBA + 4 * v);
    }
    z.nSelVertices = 3;
    z.selTriangles = arrayOf<float>({-0.4f, -0.4f, 0, 0.4f, -0.4f, 0, 0.4f, 0.4f, 0});
    z.selNormals = arrayOf<float>({0, 0, 1, 0, 0, 1, 0, 0, 1});
    z.nColorLinePoints = 6;
    z.colorLinePoints = arrayOf<float>({-0.3f, 0, 0, 0.3f, 0, 0, -0.3f, 0.1f, 0, 0.3f, 0.1f, 0,
                                        -0.3f, 0.2f, 0, 0.3f, 0.2f, 0});
    z.colorLineRGBA = allocArray<unsigned char>(24);
    // The values run from 0 to 230, so they fit a byte and no two are equal; a colour taken from
    // the wrong vertex or component would show.
    for (int i = 0; i < 24; ++i) z.colorLineRGBA[i] = static_cast<unsigned char>(10 * i);
    // Here the count is of indices, two for each edge: 0-1 and 1-2. They refer to the vertices in
    // xyz.
    z.nBorderEdges = 4;
    z.borderEdges = arrayOf<int>({0, 1, 1, 2});
}

// The field order is that of a GL_3D_COLOR feedback vertex in RGBA mode, seven floats, which is
// the step used when the buffer is decoded.
struct Vertex {
    float x, y, z, r, g, b, a;
};

// What a feedback render of f produced (3D positions in window coordinates, RGBA colours).
struct Feedback {
    int points = 0;
    int polygons = 0;
    std::vector<std::array<Vertex, 2>> lines;
};

// Runs f in feedback mode, where GL writes each primitive as a token and its vertices into a
// buffer instead of drawing pixels, then walks that buffer. The buffer has to be set before the
// mode is entered. Clipped primitives do not appear, so geometry meant to be counted must lie
// inside the clip volume.
template <typename F>
Feedback feedback(F f)
{
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    f();
    // Leaving feedback mode returns the number of floats written, or a negative value if they did
    // not fit. In that case the loop below does not run and the result stays empty.
    const int size = glRenderMode(GL_RENDER);
    EXPECT_GE(size, 0) << "feedback buffer overflow";
    Feedback out;
    const auto vertexAt = [&](int i) {
        return Vertex{buffer[i], buffer[i + 1], buffer[i + 2], buffer[i + 3], buffer[i + 4], buffer[i + 5],
                      buffer[i + 6]};
    };
    for (int i = 0; i < size;) {
        const int token = static_cast<int>(buffer[i++]);
        switch (token) {
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            // The four tokens each carry one vertex and are stepped over alike, but only real
            // points are counted.
            out.points += token == GL_POINT_TOKEN;
            i += 7;
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            // A reset token marks a line on which the stipple pattern starts again; it has the
            // same two vertices, so both tokens count as one segment.
            out.lines.push_back({vertexAt(i), vertexAt(i + 7)});
            i += 14;
            break;
        case GL_POLYGON_TOKEN:
            ++out.polygons;
            // A polygon gives its vertex count first. For a triangle the step is 1 + 7 * 3 = 22
            // floats.
            i += 1 + 7 * static_cast<int>(buffer[i]);
            break;
        case GL_PASS_THROUGH_TOKEN: i += 1; break;
        // The length of an unknown record cannot be told, so the walk stops; going on would read
        // coordinates as tokens.
        default: ADD_FAILURE() << "unknown feedback token " << token; return out;
        }
    }
    return out;
}

int primitives(const Feedback& f) { return f.points + f.polygons + static_cast<int>(f.lines.size()); }

const int kWidth = 48;
const int kHeight = 8;

// A colour framebuffer object of kWidth x kHeight, bound while it lives, with identity
// matrices and the viewport over it.
class Framebuffer {
public:
    // Storage is allocated for the renderbuffer before it is attached, and the framebuffer is
    // bound before the clear, so that the clear reaches it and not the window. The context is
    // borrowed and must outlive this object.
    explicit Framebuffer(QOpenGLContext* context) : context_(context), gl_(context->functions())
    {
        gl_->glGenFramebuffers(1, &fbo_);
        gl_->glGenRenderbuffers(1, &colour_);
        gl_->glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        gl_->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        gl_->glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        gl_->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        // Kept as a flag because a constructor cannot use gtest's fatal assertions; the fixture
        // asserts it afterwards.
        complete_ = gl_->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ~Framebuffer()
    {
        // Qt's default framebuffer need not be number 0, so the context is asked for it. Binding
        // it first means the object being deleted is no longer in use.
        gl_->glBindFramebuffer(GL_FRAMEBUFFER, context_->defaultFramebufferObject());
        gl_->glDeleteRenderbuffers(1, &colour_);
        gl_->glDeleteFramebuffers(1, &fbo_);
    }
    bool complete() const { return complete_; }
    // Reads one row of the framebuffer bound at the moment, y counted from the bottom, four bytes
    // a pixel. A row is 4 * 48 = 192 bytes, a multiple of four, so the default pack alignment adds
    // no padding.
    std::vector<unsigned char> row(int y) const
    {
        std::vector<unsigned char> pixels(4 * kWidth);
        glReadPixels(0, y, kWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

private:
    QOpenGLContext* context_;
    QOpenGLFunctions* gl_;
    GLuint fbo_ = 0;
    GLuint colour_ = 0;
    bool complete_ = false;
};

// The face must be GL_FRONT or GL_BACK, as GL does not accept both at once in a query. That is why
// callers ask for each side in turn.
std::array<float, 4> material(GLenum face, GLenum which)
{
    std::array<float, 4> c{};
    glGetMaterialfv(face, which, c.data());
    return c;
}

void expectColour(const std::array<float, 4>& got, const float* want, const char* what)
{
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 1e-3) << what << " component " << k;
}
}  // namespace

class ZoneDrawing : public GLContextTest {
protected:
    void SetUp() override
    {
        GLContextTest::SetUp();
        // Without a context no GL call may be made, so the setup ends here if the base class
        // failed.
        if (HasFatalFailure()) return;
        framebuffer_ = std::make_unique<Framebuffer>(context());
        ASSERT_TRUE(framebuffer_->complete());
        // GL keeps errors until they are read. Old ones are drained here so that the check in
        // TearDown speaks for this test alone.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override
    {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // The destructor makes GL calls, so the framebuffer is released here and not left to the
        // fixture's destructor.
        framebuffer_.reset();
    }

    std::unique_ptr<Framebuffer> framebuffer_;
    ConfigData config_ = ConfigData::defaults();
};

TEST_F(ZoneDrawing, KindsAreDrawnUnderTheirConditions)
{
    // Apart from the name, a row holds either view settings or which arrays the zone still has.
    // optionalArrays stands for normals, texture coordinates and colours, without which the shapes
    // must still be drawn.
    struct Row {
        const char* name;
        bool points;
        int edges;
        bool lines, triangles, selection, colourLines;
        int faces;
        bool optionalArrays;
    };
    const Row rows[] = {
        {"everything, function faces", true, 1, true, true, true, true, 5, true},
        {"edge mode 0, material faces", false, 0, true, true, false, true, 4, true},
        {"edges without line points, no triangles", true, 2, false, false, true, true, 1, true},
        {"nothing shown", false, 0, true, false, false, false, 1, true},
        {"function faces without optional arrays", false, 1, true, true, true, true, 5, false},
        {"material faces without optional arrays", true, 1, true, true, false, true, 4, false},
    };
    // Five numbers in a row, one for each kind that callList takes. glGenLists returns 0 on
    // failure, hence the assertion.
    const GLuint base = glGenLists(5);
    ASSERT_NE(base, 0u);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BasicClass z;
        fillZone(z);
        z.listBase = base;
        // Everything drawn once: a kind whose condition then fails must draw nothing.
        z.viewSettings.viewPoints = 1;
        z.viewSettings.viewEdges = 1;
        z.viewSettings.viewColorLines = 1;
        z.viewSettings.viewFaces = 5;
        z.buildLists(0, z.xyz, 4, true);
        z.viewSettings.viewPoints = r.points;
        z.viewSettings.viewEdges = r.edges;
        z.viewSettings.viewColorLines = r.colourLines;
        z.viewSettings.viewFaces = r.faces;
        if (!r.lines) {
            releaseArray(z.linePoints);
            z.nLinePoints = 0;
        }
        // The triangle array stays and only its count drops to 0, so the count alone must be
        // enough to stop the drawing. For line points above, the array goes as well.
        if (!r.triangles) z.nViewVertices = 0;
        if (!r.selection) z.nSelVertices = 0;
        if (!r.optionalArrays) {
            releaseArray(z.viewNormals);
            releaseArray(z.texCoords);
            releaseArray(z.vertexRGBA);
            releaseArray(z.selNormals);
            releaseArray(z.colorLineRGBA);
        }
        // The arrays and counts were changed directly, after a build had already used them. This
        // call stands between those changes and the second build, which must not keep the first
        // one's contents.
        z.allViewArraysChanged();
        z.buildLists(0, z.xyz, 4, true);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

        // Edges need both a mode and line points, and coloured lines need triangles as well as
        // their own setting. In the third row edge mode 2 without line points gives no edges, and
        // colour lines without triangles give none either, so just 4 points and 1 selected
        // triangle remain.
        const bool shown[5] = {r.points, r.edges != 0 && r.lines, r.triangles, r.selection,
                               r.colourLines && r.triangles};
        Feedback drawn[5];
        for (int k = 0; k < 5; ++k) drawn[k] = feedback([&] { z.callList(k); });
        EXPECT_EQ(drawn[0].points, shown[0] ? 4 : 0);
        EXPECT_EQ(drawn[1].lines.size(), shown[1] ? 4u : 0u);
        EXPECT_EQ(drawn[2].polygons, shown[2] ? 2 : 0);
        EXPECT_EQ(drawn[3].polygons, shown[3] ? 1 : 0);
        EXPECT_EQ(drawn[4].lines.size(), shown[4] ? 3u : 0u);
        // A client array or buffer left active would be read by the next draw call, even one from
        // another zone, so both are checked after the five kinds.
        for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY})
            EXPECT_FALSE(glIsEnabled(array)) << "client array left enabled: " << array;
        GLint bound = -1;
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
        EXPECT_EQ(bound, 0);
    }
    glDeleteLists(base, 5);
}

TEST_F(ZoneDrawing, ZoneWithoutListBaseDrawsNothingAndLeavesTheOwnersAlone)
{
    BasicClass owner;
    fillZone(owner);
    // The owner takes numbers 1 to 5. A zone that simply added the kind to a base of 0 would land
    // among them, and that is the mix-up this test would catch.
    owner.listBase = 1;
    owner.viewSettings.viewPoints = 1;
    owner.viewSettings.viewEdges = 1;
    owner.viewSettings.viewFaces = 1;
    owner.viewSettings.viewColorLines = 1;
    owner.buildLists(-1, owner.xyz, 4, true);
    int before[5];
    for (int k = 0; k < 5; ++k) before[k] = primitives(feedback([&] { owner.callList(k); }));

    BasicClass unnumbered;
    fillZone(unnumbered);
    unnumbered.viewSettings = owner.viewSettings;
    unnumbered.buildLists(-1, unnumbered.xyz, 4, true);
    // No fills means that the build stopped before it sent anything to a buffer.
    for (int b = 0; b < BasicClass::BUFFER_COUNT; ++b) EXPECT_EQ(unnumbered.bufferFills[b], 0) << b;
    Palette palette;
    const Feedback drawn = feedback([&] { unnumbered.draw(&palette, -1, &config_); });
    EXPECT_EQ(primitives(drawn), 0);
    // These two calls clean up, and for a zone without numbers they must not touch the buffers or
    // lists of another; the loop below confirms it.
    unnumbered.clearSelection();
    unnumbered.free();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    for (int k = 0; k < 5; ++k) {
        // Without this check the comparison would also pass for an owner that had never drawn
        // anything.
        EXPECT_GT(before[k], 0) << k;
        EXPECT_EQ(primitives(feedback([&] { owner.callList(k); })), before[k]) << k;
    }
    owner.clearSelection();
    EXPECT_EQ(primitives(feedback([&] { owner.callList(BasicClass::VIEW_SELECTION); })), 0);
    EXPECT_EQ(primitives(feedback([&] { owner.callList(BasicClass::VIEW_FACES); })), before[BasicClass::VIEW_FACES]);
    // Faces whose arrays no longer are what the draw was handed are not read.
    owner.nViewVertices -= 3;
    EXPECT_EQ(primitives(feedback([&] { owner.callList(BasicClass::VIEW_FACES); })), 0);
    // Restoring the count is enough to draw again: no build takes place in between, so the refused
    // draw must have left the buffer as it was.
    owner.nViewVertices += 3;
    EXPECT_EQ(primitives(feedback([&] { owner.callList(BasicClass::VIEW_FACES); })), before[BasicClass::VIEW_FACES]);
    owner.free();
    for (int k = 0; k < 5; ++k) EXPECT_EQ(primitives(feedback([&] { owner.callList(k); })), 0) << k;
}

TEST_F(ZoneDrawing, FaceStateByFaceMode)
{
    const float front[4] = {0.1f, 0.2f, 0.3f, 1.0f};
    const float back[4] = {0.4f, 0.5f, 0.6f, 1.0f};
    const float white[4] = {1, 1, 1, 1};
    const float uniform[4] = {0.2f, 0.4f, 0.6f, 1.0f};
    // Loaded into the material before each draw. A row that expects it back says that the draw set
    // no material.
    const float untouched[4] = {0.7f, 0.7f, 0.7f, 0.7f};
    struct Row {
        int faces, func;
        bool texCoords, uniform, transparent;
        const float* frontWant;
        const float* backWant;
        GLenum depthFunc;
    };
    // Modes 1, 6 and 7 put the front colour on both sides, 2 uses both colours and 3 is white. A
    // uniform colour overrides modes 4 and 5, and transparency changes the depth test to
    // GL_ALWAYS. A null colour skips the material check.
    const Row rows[] = {
        {1, 0, true, false, false, front, front, GL_LESS},
        {6, 0, true, false, false, front, front, GL_LESS},
        {7, 0, true, false, false, front, front, GL_LESS},
        {2, 0, true, false, false, front, back, GL_LESS},
        {3, 0, true, false, false, white, white, GL_LESS},
        // Colour material: Mesa does not store list colours into the queried material; the
        // vertex colours are checked on pixels instead.
        {4, 0, true, false, false, nullptr, nullptr, GL_LESS},
        {5, 0, true, false, false, untouched, untouched, GL_LESS},
        // Without its texture a function face takes the front colour, not the last one set.
        {5, -1, true, false, false, front, front, GL_LESS},
        {5, 0, false, false, false, front, front, GL_LESS},
        {4, 0, true, true, false, uniform, uniform, GL_LESS},
        {5, 0, true, true, false, uniform, uniform, GL_LESS},
        {1, 0, true, false, true, front, front, GL_ALWAYS},
        {5, 0, true, false, true, untouched, untouched, GL_ALWAYS},
        {8, 0, true, false, false, untouched, untouched, GL_LESS},
        {0, 0, true, false, true, untouched, untouched, GL_LEQUAL},  // faces hidden: nothing set
    };
    Palette palette;
    palette.build(0.8f, false);
    palette.createTexture();
    const GLuint base = glGenLists(5);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "face mode " << r.faces << " func " << r.func << " texCoords "
                                        << r.texCoords << " uniform " << r.uniform << " transparent "
                                        << r.transparent);
        BasicClass z;
        fillZone(z);
        // Selection, edges and border edges are emptied so that they do not change the material or
        // other state after the faces have set it.
        z.nSelVertices = 0;
        z.nLinePoints = 0;
        z.nBorderEdges = 0;
        z.listBase = base;
        std::copy(front, front + 4, z.frontColor);
        std::copy(back, back + 4, z.backColor);
        // In the other rows the zone keeps its initial uniform colour, which must not replace the
        // colours expected there.
        if (r.uniform) std::copy(uniform, uniform + 4, z.uniformColor);
        if (!r.texCoords) releaseArray(z.texCoords);
        z.viewSettings.viewFaces = r.faces;
        z.viewSettings.viewTransparent = r.transparent;
        z.buildLists(r.func, z.xyz, 4, false);

        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, untouched);
        // GL_LEQUAL is neither of the values a draw with visible faces leaves, so finding it
        // afterwards proves that the depth test was not changed.
        glDepthFunc(GL_LEQUAL);
        z.draw(&palette, r.func, &config_);

        if (r.frontWant) {
            expectColour(material(GL_FRONT, GL_AMBIENT), r.frontWant, "front ambient");
            expectColour(material(GL_FRONT, GL_DIFFUSE), r.frontWant, "front diffuse");
            expectColour(material(GL_BACK, GL_AMBIENT), r.backWant, "back ambient");
            expectColour(material(GL_BACK, GL_DIFFUSE), r.backWant, "back diffuse");
        }
        for (GLenum cap : {GL_TEXTURE_1D, GL_COLOR_MATERIAL, GL_BLEND, GL_ALPHA_TEST})
            EXPECT_FALSE(glIsEnabled(cap)) << "left enabled: " << cap;
        GLint depthFunc = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        EXPECT_EQ(depthFunc, static_cast<GLint>(r.depthFunc));
        // Polygon offset is meant to stay on after a draw, in the hidden row too. It moves filled
        // faces back in depth so that lines in the same plane are not lost in them.
        EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
        float factor = 0, units = 0;
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
        EXPECT_EQ(factor, 1.0f);
        EXPECT_EQ(units, 2.0f);
    }
    glDisable(GL_LIGHTING);
    glDepthFunc(GL_LESS);
    glDeleteTextures(1, &palette.textureId);
}

TEST_F(ZoneDrawing, FunctionFacesShowThePaletteClampedAtBothEnds)
{
    Palette palette;
    // With eight texels over a coordinate range of 1, and 24 pixels to that range, each texel is
    // three pixels wide and its middle column can be sampled.
    palette.functionSize = 8;
    palette.paletteSize = 8;
    palette.build(0.8f, false);
    palette.createTexture();

    // A quad over the whole viewport whose texture coordinate runs from -0.5 to 1.5, so
    // pixel column 13 + 3i is the centre of texel i and the outer columns lie beyond the ends.
    auto quad = [&](BasicClass& z, int func, bool withTexCoords) {
        z.listBase = glGenLists(5);
        z.nViewVertices = 6;
        z.viewTriangles = arrayOf<float>({-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, -1, 1, 0});
        z.viewNormals = arrayOf<float>({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});
        if (withTexCoords) z.texCoords = arrayOf<float>({-0.5f, 1.5f, 1.5f, -0.5f, 1.5f, -0.5f});
        z.viewSettings.viewFaces = 5;
        z.buildLists(func, nullptr, 0, false);
        // The three quads share one framebuffer, so without a clear a quad that was not drawn
        // would leave the previous picture and pass for it.
        glClear(GL_COLOR_BUFFER_BIT);
        z.draw(&palette, func, &config_);
        return framebuffer_->row(kHeight / 2);
    };

    BasicClass textured;
    const std::vector<unsigned char> row = quad(textured, 0, true);
    const unsigned char* first = palette.rgba;
    const unsigned char* last = palette.rgba + 4 * 7;
    // For i = 0 column 13 has the coordinate -0.5 + 13.5 / 24 = 0.0625, the middle of the first of
    // eight texels. A difference of 1 allows for rounding.
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(row[4 * (13 + 3 * i) + k], palette.rgba[4 * i + k], 1) << i;
    // Columns 0 to 11 lie below coordinate 0 and 36 to 47 above 1. Clamping must repeat the end
    // colours there; a repeating texture would show the other end of the palette.
    for (int c = 0; c < 12; ++c)
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(row[4 * c + k], first[k]) << "column " << c;
            EXPECT_EQ(row[4 * (kWidth - 1 - c) + k], last[k]) << "column " << kWidth - 1 - c;
        }

    // Without a function, or without coordinates, the faces are untextured alike.
    glTexCoord1f(0.5f);
    // The preset coordinate of 0.5 is what GL would use for a zone without coordinates. If the
    // texture were left on for noCoords, the quad would take its colour from the middle of the
    // palette.
    BasicClass noFunction, noCoords;
    const std::vector<unsigned char> plain = quad(noFunction, -1, true);
    EXPECT_EQ(quad(noCoords, 0, false), plain);
    EXPECT_NE(plain, row);
    glDisable(GL_LIGHTING);
    glDeleteTextures(1, &palette.textureId);
}

TEST_F(ZoneDrawing, MaterialFacesShowTheirVertexColours)
{
    BasicClass z;
    z.listBase = glGenLists(5);
    z.nViewVertices = 6;
    z.viewTriangles = arrayOf<float>({-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, -1, 1, 0});
    z.viewNormals = arrayOf<float>({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});
    // The three vertices of a triangle share a colour, so each half of the quad is flat and can be
    // tested at any pixel away from the diagonal.
    z.vertexRGBA = arrayOf<unsigned char>({200, 40, 40, 255, 200, 40, 40, 255, 200, 40, 40, 255,
                                           40, 200, 90, 255, 40, 200, 90, 255, 40, 200, 90, 255});
    z.viewSettings.viewFaces = 4;
    z.buildLists(0, nullptr, 0, false);

    // One head-on white light and no ambient light: a lit face shows its colour unchanged.
    const float noAmbient[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
    // Light 0 is white and shines along the z axis by default, straight onto normals of (0, 0, 1),
    // so the diffuse factor is 1.
    glEnable(GL_LIGHT0);
    z.draw(nullptr, 0, &config_);
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHTING);

    const std::vector<unsigned char> row = framebuffer_->row(kHeight / 2);
    const unsigned char lowerRight[3] = {200, 40, 40};  // first triangle, below the diagonal
    const unsigned char upperLeft[3] = {40, 200, 90};
    for (int k = 0; k < 3; ++k) {
        // Column 44 of row 4 is at x = 0.854, y = 0.125, below the diagonal and so in the first
        // triangle. Column 3 is at x = -0.854, in the second.
        EXPECT_NEAR(row[4 * (kWidth - 4) + k], lowerRight[k], 1) << k;
        EXPECT_NEAR(row[4 * 3 + k], upperLeft[k], 1) << k;
    }
}

TEST_F(ZoneDrawing, BorderEdgesAndColouredLines)
{
    BasicClass z;
    fillZone(z);
    z.listBase = glGenLists(5);
    z.viewSettings.viewEdges = 0;  // border edges are drawn all the same
    z.viewSettings.viewColorLines = 1;
    z.nSelVertices = 0;
    z.buildLists(0, z.xyz, 4, true);
    // Both widths differ from 1, so the width read after the draw shows whether it was put back.
    config_.boundLineThickness = 5;
    config_.isoline_width = 3;
    const float isolines[4] = {0.3f, 0.6f, 0.9f, 1.0f};
    std::copy(isolines, isolines + 4, z.isolinesColor);

    for (bool ownColours : {true, false}) {
        SCOPED_TRACE(ownColours ? "own colours" : "isoline colour");
        config_.func_isolines = ownColours;
        // These are switched on before each pass so that the checks below can tell what the draw
        // itself turns off.
        glEnable(GL_LIGHTING);
        glEnable(GL_TEXTURE_1D);
        glEnable(GL_BLEND);
        const Feedback drawn = feedback([&] { z.draw(nullptr, 0, &config_); });
        // This has to be fatal, since the loops below index the five segments directly.
        ASSERT_EQ(drawn.lines.size(), 5u);  // two border edges, then three coloured segments
        // Maps clip coordinates to pixels as the viewport does: -0.5 becomes 12 and 0.5 becomes
        // 36. The first border edge therefore runs from 12 to 36, and the second stays at 36.
        const auto windowX = [](double x) { return (x + 1) * kWidth / 2; };
        for (int e = 0; e < 2; ++e)
            for (int end = 0; end < 2; ++end) {
                const int v = z.borderEdges[2 * e + end];
                EXPECT_NEAR(drawn.lines[e][end].x, windowX(z.xyz[3 * v]), 1e-3) << e;
            }
        if (ownColours) {
            for (int s = 0; s < 3; ++s)
                for (int end = 0; end < 2; ++end) {
                    const Vertex& v = drawn.lines[2 + s][end];
                    // Each segment has two colours of four bytes. The start of segment 1 reads
                    // from byte 8, giving 80, 90 and 100, or about 0.314, 0.353 and 0.392.
                    const unsigned char* want = z.colorLineRGBA + 4 * (2 * s + end);
                    EXPECT_NEAR(v.r, want[0] / 255.0, 1e-3) << s;
                    EXPECT_NEAR(v.g, want[1] / 255.0, 1e-3) << s;
                    EXPECT_NEAR(v.b, want[2] / 255.0, 1e-3) << s;
                }
            // Own colours must reach the screen as stored, so lighting and texturing are off. With
            // the isoline colour it is the other way round: the colour is a material and needs
            // lighting.
            EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_1D));
            EXPECT_FALSE(glIsEnabled(GL_BLEND));
        } else {
            EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
            expectColour(material(GL_FRONT, GL_DIFFUSE), isolines, "isoline material");
        }
        float width = 0;
        glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_EQ(width, 1.0f);
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_BLEND);
}

namespace {
// Vertices of one draw call of a zone: 65536 triangles.
constexpr long long kRunVertices = 3 * 65536;

// x of element i of n spread evenly over the width of the viewport, in drawing order.
double spreadX(long long i, long long n)
{
    // The half step keeps elements off the edges of the viewport: for n = 4 they lie at -0.75,
    // -0.25, 0.25 and 0.75.
    return -1.0 + 2.0 * (static_cast<double>(i) + 0.5) / static_cast<double>(n);
}

// A strip of triangles over the whole viewport from left to right: triangle t joins points
// t, t + 1 and t + 2 of a zigzag between the bottom and the top edge.
float* triangleStrip(long long triangles)
{
    // Triangles do not share vertices: each takes nine floats of its own. A strip of T triangles
    // has T + 2 zigzag points, so the last one, p = T + 1, falls exactly on x = 1. For T = 2 the
    // points are at -1, -1/3, 1/3 and 1. Neighbouring triangles wind in opposite directions, so
    // this relies on faces not being culled.
    float* v = allocArray<float>(9 * triangles);
    for (long long t = 0; t < triangles; ++t)
        for (long long p = t; p < t + 3; ++p) {
            float* at = v + 9 * t + 3 * (p - t);
            at[0] = static_cast<float>(-1.0 + 2.0 * static_cast<double>(p) / static_cast<double>(triangles + 1));
            at[1] = p % 2 == 0 ? -1.0f : 1.0f;
            at[2] = 0.0f;
        }
    return v;
}

// Normals along +z, one for each vertex, to go with triangles that lie in the z = 0 plane.
float* facingNormals(long long vertices)
{
    float* n = allocArray<float>(3 * vertices);
    for (long long i = 0; i < vertices; ++i) {
        n[3 * i] = n[3 * i + 1] = 0.0f;
        n[3 * i + 2] = 1.0f;
    }
    return n;
}

// Segments over the whole height, one after the other from left to right.
float* verticalSegments(long long segments)
{
    // Six floats a segment, two ends at the same x. The full height makes sure that the row being
    // read is crossed.
    float* v = allocArray<float>(6 * segments);
    for (long long s = 0; s < segments; ++s) {
        const float x = static_cast<float>(spreadX(s, segments));
        const float ends[6] = {x, -1.0f, 0.0f, x, 1.0f, 0.0f};
        std::copy(ends, ends + 6, v + 6 * s);
    }
    return v;
}
}  // namespace

// Each kind of element of a zone goes to the screen in runs: with elements of two and a half
// runs spread from left to right, every run's band of columns must be covered.
TEST_F(ZoneDrawing, EveryRunOfALargeZoneReachesTheScreen)
{
    // That is 491520 vertices, which divides into 163840 whole triangles or 245760 whole segments,
    // so one size serves the five kinds.
    const long long vertices = 5 * kRunVertices / 2;  // two full runs and a half
    const int row = kHeight / 2;
    // The height of the pixel centre of row 4 is 2 * 4.5 / 8 - 1 = 0.125. Points are placed
    // exactly there, as unlike triangles and segments they cover no other row.
    const double rowY = 2.0 * (row + 0.5) / kHeight - 1.0;
    const struct {
        const char* name;
        int kind;
    } kinds[] = {{"faces", BasicClass::VIEW_FACES},
                 {"selection", BasicClass::VIEW_SELECTION},
                 {"edges", BasicClass::VIEW_EDGES},
                 {"coloured lines", BasicClass::VIEW_COLOR_LINES},
                 {"points", BasicClass::VIEW_POINTS}};
    const GLuint base = glGenLists(5);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        BasicClass z;
        z.listBase = base;
        switch (k.kind) {
        case BasicClass::VIEW_FACES:
            z.viewSettings.viewFaces = 1;
            z.nViewVertices = static_cast<int>(vertices);
            z.viewTriangles = triangleStrip(vertices / 3);
            z.viewNormals = facingNormals(vertices);
            break;
        case BasicClass::VIEW_SELECTION:
            z.nSelVertices = static_cast<int>(vertices);
            z.selTriangles = triangleStrip(vertices / 3);
            z.selNormals = facingNormals(vertices);
            break;
        case BasicClass::VIEW_EDGES:
            z.viewSettings.viewEdges = 1;
            z.nLinePoints = static_cast<int>(vertices);
            z.linePoints = verticalSegments(vertices / 2);
            break;
        case BasicClass::VIEW_COLOR_LINES:
            // Coloured lines belong to zones with faces; the one face here lies off screen.
            z.viewSettings.viewColorLines = 1;
            z.nViewVertices = 3;
            z.viewTriangles = arrayOf<float>({5, 5, 0, 6, 5, 0, 5, 6, 0});
            z.nColorLinePoints = static_cast<int>(vertices);
            z.colorLinePoints = verticalSegments(vertices / 2);
            z.colorLineRGBA = allocArray<unsigned char>(4 * vertices);
            // Opaque white differs from the clear colour in each component, so a line drawn in its
            // own colour cannot be taken for an empty column.
            std::fill(z.colorLineRGBA, z.colorLineRGBA + 4 * vertices, 255);
            break;
        default:
            z.viewSettings.viewPoints = 1;
            z.nPoints = static_cast<int>(vertices);
            z.pointsXYZ = allocArray<double>(3 * vertices);
            for (long long p = 0; p < vertices; ++p) {
                const double at[3] = {spreadX(p, vertices), rowY, 0.0};
                std::copy(at, at + 3, z.pointsXYZ + 3 * p);
            }
            break;
        }
        // The points go in as arguments as well as being in the zone; the other kinds pass
        // whatever a new zone starts with.
        z.buildLists(-1, z.pointsXYZ, z.nPoints, true);
        // Otherwise the columns filled by the previous kind would hide a gap left by this one.
        glClear(GL_COLOR_BUFFER_BIT);
        z.draw(nullptr, -1, &config_);
        glDisable(GL_LIGHTING);

        const std::vector<unsigned char> pixels = framebuffer_->row(row);
        std::vector<int> empty;
        // A column is empty when its four bytes still have the clear value 0; a black pixel with
        // some alpha counts as drawn.
        for (int c = 0; c < kWidth; ++c)
            if (std::all_of(pixels.begin() + 4 * c, pixels.begin() + 4 * c + 4, [](unsigned char b) { return b == 0; }))
                empty.push_back(c);
        // A full run covers 48 * 196608 / 491520 = 19.2 columns, printed as 19. Empty columns from
        // about 19 on therefore point to a second run that is missing, and from about 38 on to the
        // half run at the end.
        EXPECT_TRUE(empty.empty()) << "nothing drawn in " << empty.size() << " columns from column "
                                   << (empty.empty() ? -1 : empty.front()) << "; a run covers "
                                   << kWidth * kRunVertices / vertices << " columns";
    }
    glDeleteLists(base, 5);
}
