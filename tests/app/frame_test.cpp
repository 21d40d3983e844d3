// The frame of the view in the main window: projection, the status text of the current
// model, the ruler label and the lights.
#include "geometry/array_buffer.h"
#include "geometry/mesh_class.h"
#include "geometry/transform_matrix.h"
#include "session_fixture.h"
#include "support/mesh_blocks.h"
#include "view/gl_context_guard.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <GL/gl.h>
#include <GL/glu.h>
#include <array>
#include <functional>

namespace {
// Reads the projection matrix that the last call left in the view's context. OpenGL stores it by
// columns, so for an orthographic volume elements 0, 5 and 10 are the scales and 12 to 14 the
// shifts.
std::array<double, 16> projectionMatrix(GLWidget& view)
{
    std::array<double, 16> m{};
    GLContextGuard guard(&view);
    glGetDoublev(GL_PROJECTION_MATRIX, m.data());
    return m;
}

// Where the point of the model's own space lands in a grabbed frame (rows top-down).
QPoint framePoint(Session& s, const ModelClass* model, double x, double y, double z)
{
    const std::array<double, 16> projection = projectionMatrix(s.view());
    // gluProject takes doubles, so the model's matrix is copied element by element.
    double modelview[16], wx = 0, wy = 0, wz = 0;
    for (int i = 0; i < 16; ++i) modelview[i] = model->transform->matrix[i];
    EXPECT_TRUE(gluProject(x, y, z, modelview, projection.data(), s.view().viewport, &wx, &wy, &wz));
    // gluProject counts rows from the bottom, a QImage from the top. In a viewport 600 high, wy =
    // 100.4 becomes row 600 - 1 - 100 = 499.
    return QPoint(int(wx), s.view().viewport[3] - 1 - int(wy));
}

const QRgb kBackground = qRgb(0x53, 0x58, 0x70);
}  // namespace

TEST(Frame, WithOnlyTheSceneResizeChangesNothingAndPaintOnlyClears)
{
    Session s;
    s.show();
    const auto before = projectionMatrix(s.view());
    {
        // resizeGL is called directly here, without Qt making the context current first, so the
        // guard does that.
        GLContextGuard guard(&s.view());
        s.view().resizeGL(800, 600);
    }
    EXPECT_EQ(projectionMatrix(s.view()), before);
    // A width of 0 after a resize to 800 by 600 shows that the viewport array was left alone as
    // well.
    EXPECT_EQ(s.view().viewport[2], 0);
    const QImage frame = s.view().grabFramebuffer();
    ASSERT_FALSE(frame.isNull());
    int others = 0;
    // Samples each seventh pixel of each seventh row. The mask drops the alpha byte, which the
    // comparison should not depend on.
    for (int y = 0; y < frame.height(); y += 7)
        for (int x = 0; x < frame.width(); x += 7) others += (frame.pixel(x, y) & 0xFFFFFF) != (kBackground & 0xFFFFFF);
    EXPECT_EQ(others, 0);
    EXPECT_TRUE(s.status().isEmpty());
}

TEST(Frame, TheOrthographicVolumeFollowsTheWindowAndTheScene)
{
    struct Case {
        int w, h;
        float modelSize;
        double m0, m5, m10;
    };
    // The shorter side of the window spans -1 to 1 and the longer one proportionally more: at 800
    // by 600 the half width is 800 / 600, so m[0] is 0.75. The depth scale is -1 for size 0.5 and
    // -1/4 for size 4, so the half depth is 1 in the first case and grows to 4 in the last.
    const Case cases[] = {
        {800, 600, 0.5f, 0.75, 1.0, -1.0},
        {600, 800, 0.5f, 1.0, 0.75, -1.0},
        {800, 800, 4.0f, 1.0, 1.0, -0.25},
    };
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("square.off", squareOff())), 0);
    ModelClass* model = s.models().active();
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1x%2 size %3").arg(c.w).arg(c.h).arg(c.modelSize).toStdString());
        model->transform->reset();
        model->size = c.modelSize;
        {
            // The guard has a block of its own, so it is gone before projectionMatrix opens
            // another.
            GLContextGuard guard(&s.view());
            s.view().resizeGL(c.w, c.h);
        }
        const auto m = projectionMatrix(s.view());
        EXPECT_NEAR(m[0], c.m0, 1e-6);
        EXPECT_NEAR(m[5], c.m5, 1e-6);
        EXPECT_NEAR(m[10], c.m10, 1e-6);
        // No shift in depth: the near and far planes lie equally far from the origin.
        EXPECT_NEAR(m[14], 0.0, 1e-6);
        EXPECT_EQ(s.view().viewport[2], c.w);
        EXPECT_EQ(s.view().viewport[3], c.h);
        EXPECT_FLOAT_EQ(model->orthoExtent, c.modelSize);
        // The half width is the reciprocal of the horizontal scale, for example 1 / 0.75 = 4/3 at
        // 800 by 600.
        EXPECT_DOUBLE_EQ(model->orthoHalfWidth, 1.0 / c.m0);
    }
}

TEST(Frame, TheStatusTextDescribesTheCurrentModelAndItsPick)
{
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("square.off", squareOff())), 0);
    ModelClass* model = s.models().active();
    MeshClass* zone = model->meshes.at(0);
    // The box is set by hand with a height of 0.25, which the flat square does not have, so the
    // text can be matched only if it is read from the model's own box.
    const float boxMin[3] = {-1, -1, 0}, boxMax[3] = {1, 1, 0.25f};
    std::copy(boxMin, boxMin + 3, model->bboxMin);
    std::copy(boxMax, boxMax + 3, model->bboxMax);
    // One value per vertex; vertex 2, the one picked below, has 1.5.
    addVertexFunc(*zone, {0.0, 0.5, 1.5, 2.0});
    model->nodeFunctionNames = {"f"};
    const QString box = "X in [-1;1]; Y in [-1;1]; Z in [0;0.25]";
    const QString point = "; Point: (1;1;0); (Zone number=0; Vertex number=2)";

    struct Case {
        const char* name;
        PickRecord current, previous;
        int faces, functionKind;
        bool textured;
        int active;
        QString expected;
    };
    const PickRecord none;
    // The second number is the zone, the third the vertex or cell in it, and the last the kind of
    // pick: 1 for a vertex, 2 for a cell.
    const PickRecord vertex2{1, 0, 2, 1};
    // The function value is expected only for a valid vertex pick in face mode 5 with function
    // kind 1 and texture coordinates present; the rows take these conditions away one at a time.
    // Vertex 4 is one past the square's last vertex, 3, and must add nothing to the box.
    const Case cases[] = {
        {"no pick", none, none, 1, 0, false, 1, box},
        {"vertex", vertex2, none, 1, 0, false, 1, box + point},
        {"vertex in function mode", vertex2, none, 5, 1, true, 1, box + point + "; f = 1.5"},
        {"function mode without texture", vertex2, none, 5, 1, false, 1, box + point},
        {"cell functions", vertex2, none, 5, 2, true, 1, box + point},
        {"two vertices: the ruler stands for the point", vertex2, PickRecord{1, 0, 0, 1}, 1, 0, false, 1, box},
        {"stale vertex", PickRecord{1, 0, 4, 1}, none, 5, 1, true, 1, box},
        {"stale zone", PickRecord{1, 3, 0, 1}, none, 1, 0, false, 1, box},
        {"scene current: the box of the models shown", vertex2, none, 1, 0, false, 0, box},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->currentPick = c.current;
        model->previousPick = c.previous;
        model->viewSettings.viewFaces = c.faces;
        model->functionKind = c.functionKind;
        // The array left by the previous row is released first: rows without texture depend on its
        // absence, and the others put a new one in its place.
        releaseArray(zone->texCoords);
        if (c.textured) zone->texCoords = allocArray<float>(3);
        s.models().setActive(c.active);
        s.view().updateGL();
        EXPECT_EQ(s.status(), c.expected);
    }

    // A picked cell: a blank and the model's description of it.
    s.models().setActive(1);
    model->previousPick = none;
    model->currentPick = PickRecord{1, 0, 0, 2};
    s.view().updateGL();
    // The expected text comes from the model itself, so only the way it is joined to the box is
    // fixed here. The check for emptiness keeps a missing description from passing.
    const QString cell = model->selectionInfo();
    EXPECT_FALSE(cell.isEmpty());
    EXPECT_EQ(s.status(), box + " " + cell);
}

TEST(Frame, TheScenesStatusTextSpansTheModelsShown)
{
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("square.off", squareOff())), 0);
    ModelClass* square = s.models().active();
    ASSERT_EQ(s.view().loadModel(s.writeFile("bar.off", "OFF\n3 1 3\n2 0 -1\n5 0 -1\n2 0.5 3\n3 0 1 2\n")), 0);
    ModelClass* bar = s.models().active();
    // With a model current the text would describe that model, so the scene is made current.
    s.models().setActive(0);
    struct Case {
        const char* name;
        bool squareShown, barShown;
        const char* expected;
    };
    // The range is the union over the visible models: with both shown, X runs from the square's -1
    // to the bar's 5. With nothing shown it reads as zeros.
    const Case cases[] = {
        {"both", true, true, "X in [-1;5]; Y in [-1;1]; Z in [-1;3]"},
        {"the square", true, false, "X in [-1;1]; Y in [-1;1]; Z in [0;0]"},
        {"the bar", false, true, "X in [2;5]; Y in [0;0.5]; Z in [-1;3]"},
        {"none", false, false, "X in [0;0]; Y in [0;0]; Z in [0;0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        square->setVisible(c.squareShown);
        bar->setVisible(c.barShown);
        s.view().updateGL();
        EXPECT_EQ(s.status(), c.expected);
    }
}

TEST(Frame, SelectedCellsKeepTheirEdgesVisible)
{
    Session s;
    s.show();
    // Two triangles whose shared diagonal runs through the middle of the square.
    ASSERT_EQ(s.view().loadModel(s.writeFile("two.off", "OFF\n4 2 5\n-1 -1 0\n1 -1 0\n1 1 0\n-1 1 0\n3 0 1 2\n3 0 2 3\n")), 0);
    ModelClass* model = s.models().active();
    MeshClass* zone = model->meshes.at(0);
    const float pureRed[4] = {1, 0, 0, 1};
    std::copy(pureRed, pureRed + 4, zone->selectionColor);  // white by default, like the faces
    // The outer array has a slot per cell kind, and only the triangles' slot is filled, with one
    // flag for each of the two triangles.
    zone->selectFlags = allocArray<unsigned char*>(KIND_COUNT);
    zone->selectFlags[KIND_TRIANGLE] = allocArray<unsigned char>(2);
    std::fill_n(zone->selectFlags[KIND_TRIANGLE], 2, 1);
    {
        GLContextGuard guard(&s.view());
        // The order matters: the first updateView builds the ordinary view with the edges on, then
        // the selected surface is constructed from the flags, and the second updateView follows
        // with needUpdate cleared.
        model->setViewEdges(2);
        model->needUpdate = 1;
        model->updateView();
        // As a mass selection shows it.
        zone->constructSelectedSurface();
        zone->constructSelectedTriangles();
        model->needUpdate = 0;
        model->updateView();
    }
    // Checked before the frame is examined, so that an empty selection is reported as such and not
    // as missing red pixels.
    ASSERT_GT(zone->nSelVertices, 0);
    const QImage frame = s.view().grabFramebuffer();

    // Across the diagonal near the centre: a pixel of the edges' colour among the red ones.
    const QPoint at = framePoint(s, model, 0.25, 0.25, 0);
    const int x0 = at.x(), y0 = at.y();
    int red = 0, edge = 0;
    // Of these 13 pixels at least 7 must be red and at least one dark. White faces fail the red
    // test by their green, and the background fails the dark test by its blue of 0x70, which is
    // 112.
    for (int x = x0 - 6; x <= x0 + 6; ++x) {
        const QRgb p = frame.pixel(x, y0);
        if (qRed(p) > 150 && qGreen(p) < 80) ++red;
        if (qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100) ++edge;
    }
    EXPECT_GT(red, 6);
    EXPECT_GE(edge, 1);
}

TEST(Frame, TwoPickedVerticesShowTheirDistanceAtTheirMidpoint)
{
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("bar.off", "OFF\n3 1 3\n-1.5 0 0\n1.5 0 0\n-1.5 0.2 0\n3 0 1 2\n")), 0);
    ModelClass* model = s.models().active();
    // Two different vertices of one zone, at x = -1.5 and x = 1.5, so their midpoint is the
    // origin.
    model->previousPick = PickRecord{1, 0, 0, 1};
    model->currentPick = PickRecord{1, 0, 1, 1};
    const QImage frame = s.view().grabFramebuffer();

    // Where the midpoint lands: the label starts there, on its base line.
    const QPoint at = framePoint(s, model, 0, 0, 0);
    const int x0 = at.x(), y0 = at.y();
    int white = 0;
    // The box searched is 25 rows by 61 columns, mostly above and to the right of the point where
    // the text starts. Pixels outside the frame are skipped.
    for (int y = y0 - 20; y <= y0 + 4; ++y)
        for (int x = x0; x <= x0 + 60; ++x)
            if (frame.valid(x, y) && qRed(frame.pixel(x, y)) > 240 && qGreen(frame.pixel(x, y)) > 240 &&
                qBlue(frame.pixel(x, y)) > 240)
                ++white;
    EXPECT_GT(white, 10);
    // The status bar shows only the box.
    EXPECT_TRUE(s.status().startsWith("X in ["));
    EXPECT_FALSE(s.status().contains("Point"));
}

TEST(Frame, TheLightsStayFixedToTheViewer)
{
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("square.off", squareOff())), 0);
    s.models().active()->addXRotation(1.0f);
    s.models().active()->addYRotation(0.5f);
    s.view().updateGL();
    float position[4];
    GLContextGuard guard(&s.view());
    // OpenGL returns a light's position in eye coordinates. The model has been turned about two
    // axes, so a light placed under the model's matrix would no longer read (0, 0, 1); the last
    // component, 0, makes it a direction.
    glGetLightfv(GL_LIGHT1, GL_POSITION, position);
    EXPECT_FLOAT_EQ(position[0], 0.0f);
    EXPECT_FLOAT_EQ(position[1], 0.0f);
    EXPECT_FLOAT_EQ(position[2], 1.0f);
    EXPECT_FLOAT_EQ(position[3], 0.0f);
}

namespace {
// Runs the event loop until no frame is pending.
void settle()
{
    // Handling one event may post another, so several passes are made. The number is fixed, so a
    // view that kept asking for frames could not hang the test.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The frames drawn by step and by the event loop after it.
template <typename Step>
int framesOf(GLWidget& view, Step step)
{
    // Frames still pending from earlier work are drawn before the counter is read, so they are not
    // charged to the step.
    settle();
    const int before = view.framesDrawn;
    step();
    settle();
    return view.framesDrawn - before;
}

// The event is delivered synchronously, so the view has handled it on return and it may live on
// the stack. For a move, button is NoButton and the held button goes into buttons.
void sendMouse(GLWidget& view, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, view.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}
}  // namespace

// A change shows in one frame; the status text and the captured matrices are fresh as
// soon as updateGL returns, before that frame is drawn. The first model also brings up
// the panels, which resize the view: still one frame.
TEST(Frame, AnUpdateADragStepAndALoadEachDrawOneFrame)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    const QString file = s.writeFile("square.off", squareOff());
    // An ASSERT inside the lambda leaves only the lambda; the test itself goes on to compare the
    // count.
    EXPECT_EQ(framesOf(view, [&] { ASSERT_EQ(view.loadModel(file), 0); }), 1) << "first file load";
    ASSERT_TRUE(s.ui().panels.at(PanelKind::Primitives)) << "the panels of a loaded model";
    // The panels are already there this time, so this counts a load without the resizing they
    // cause.
    const int loadFrames = framesOf(view, [&] { ASSERT_EQ(view.loadModel(file), 0); });
    EXPECT_EQ(loadFrames, 1) << "file load";
    ModelClass* model = s.models().active();

    const int updateFrames = framesOf(view, [&] {
                  model->addXRotation(0.5f);
                  view.updateGL();
                  // These checks sit inside the step, before settle runs the event loop, which is
                  // what shows that the values do not wait for the frame.
                  for (int i = 0; i < 16; ++i) EXPECT_EQ(model->modelview[i], double(model->transform->matrix[i])) << i;
                  EXPECT_EQ(model->projection[0], projectionMatrix(view)[0]);
                  // The viewport is in device pixels, the widget's width in logical ones: 400
                  // logical pixels at a ratio of 2 must give 800.
                  EXPECT_EQ(model->viewport[2], view.width() * view.devicePixelRatio());
                  model->currentPick = PickRecord{1, 0, 2, 1};
                  view.updateGL();
                  EXPECT_TRUE(s.status().contains("Point")) << s.status().toStdString();
              });
    EXPECT_EQ(updateFrames, 1) << "two updateGL calls in a row";

    const QPoint from(100, 100);
    // The press is sent outside the counted step; a frame it asks for is drawn by the settle at
    // the start of framesOf.
    sendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const float before = model->transform->matrix[0];
    const int dragFrames =
        framesOf(view, [&] { sendMouse(view, QEvent::MouseMove, from + QPoint(12, 5), Qt::NoButton, Qt::LeftButton); });
    EXPECT_EQ(dragFrames, 1) << "drag step";
    // A move that was ignored could still coincide with a frame, so the rotation itself is checked
    // too.
    EXPECT_NE(model->transform->matrix[0], before);
}

namespace {
#ifndef GL_PRIMITIVES_GENERATED
// For a GL/gl.h that does not declare the token.
#define GL_PRIMITIVES_GENERATED 0x8C87
#endif
// The primitives that the view's context draws during step, outside the event loop.
template <typename Step>
GLuint primitivesDrawnBy(GLWidget& view, Step step)
{
    // The guard must come first: the functions are taken from the current context, and the query
    // counts only what that context draws.
    GLContextGuard guard(&view);
    QOpenGLExtraFunctions* gl = QOpenGLContext::currentContext()->extraFunctions();
    GLuint query = 0;
    gl->glGenQueries(1, &query);
    gl->glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    step();
    gl->glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint primitives = 0;
    // Asking for the result waits until the GL has finished counting, so no polling is needed.
    gl->glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    gl->glDeleteQueries(1, &query);
    return primitives;
}
}  // namespace

// Loading builds what the frame draws but draws nothing itself, the panels it brings up
// included: the model's triangles reach the screen once, in the one frame that follows.
// A clone joins by the same road.
TEST(Frame, ALoadDrawsNothingBeforeItsFrame)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    const QString file = s.writeFile("square.off", squareOff());
    const struct {
        const char* name;
        std::function<void()> step;
    } steps[] = {
        {"first load", [&] { EXPECT_EQ(view.loadModel(file), 0); }},
        {"second load", [&] { EXPECT_EQ(view.loadModel(file), 0); }},
        {"clone", [&] { view.getCloneFullModel(); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        settle();
        const int before = view.framesDrawn;
        // The query finds primitives drawn outside a regular frame, which the frame counter
        // checked next would miss.
        EXPECT_EQ(primitivesDrawnBy(view, step.step), 0u);
        EXPECT_EQ(view.framesDrawn, before);
        settle();
        EXPECT_EQ(view.framesDrawn, before + 1);
    }
    // The scene, two loaded models and the clone.
    EXPECT_EQ(s.models().count(), 4);
}

// Started as the program starts it, with a file named: the window lays out its panels as
// it is shown and when the model brings up its own, and the first frame shows the model.
TEST(Frame, AStartWithAFileDrawsOneFrameToIdle)
{
    Session s;
    const QString file = s.writeFile("square.off", squareOff());
    // The first argument stands for the program's own name, the second is the file to open.
    startWindow(s.window(), {"talvex", file});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.window()));
    settle();
    EXPECT_EQ(s.models().count(), 2);
    // The absolute count since the view was made, not a difference, so a frame of the empty scene
    // drawn before the model would fail here.
    EXPECT_EQ(s.view().framesDrawn, 1);
}

