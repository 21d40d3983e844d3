// Mouse navigation in the real window: what each gesture does to the models selected in
// the Objects tree, the placement slots, cut-plane mode and the rubber band.
#include "model/clip_plane_class.h"
#include "model_tree_support.h"
#include "panels/intersect_control.h"
#include "view_input_support.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

namespace {
// Sends mouse and wheel events straight to the view of a shown session window, then compares model
// matrices, clip plane values, signal counts and frame pixels with what they were before. Most
// tests copy a matrix first, make a gesture, and check the result against an expectation worked
// out from that copy. A model has to be in the view and its row selected before a gesture reaches
// it, and the fixture does both in that order. Drags end without a release, so the state the view
// holds in mid-gesture can still be read.
constexpr float kPi = static_cast<float>(M_PI);

// The fixed size gives the pixel numbers their meaning: the centre is (400, 300) and half the
// height is 300 px, so a 30 px move is expected to shift a model by 30 / 300 = 0.1.
void fitView800x600(Session& s) { fitView(s, QSize(800, 600)); }

// A press event names one button as its cause and lists all that are held. With two buttons held
// the left one is named, so a left and right press arrives as a left press with both in the held
// set.
void press(GLWidget& view, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = buttons & Qt::LeftButton ? Qt::LeftButton
                                   : buttons & Qt::RightButton ? Qt::RightButton
                                                               : Qt::MiddleButton;
    QMouseEvent event(QEvent::MouseButtonPress, at, view.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// Qt reports no causing button for a move, so the view can learn which gesture is running only
// from the held set.
void moveTo(GLWidget& view, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// One press and one move, with no release: flags such as moved and the last position are still
// those of the gesture when the test reads them. The whole distance arrives in a single move
// event.
void drag(GLWidget& view, QPoint from, QPoint to, Qt::MouseButtons buttons)
{
    press(view, from, buttons);
    moveTo(view, to, buttons);
}

// The delta is in Qt's eighths of a degree, where 120 is one notch of a common wheel. The pixel
// delta stays null, so only the angle delta carries the step.
void wheel(GLWidget& view, int delta)
{
    const QPointF at(400, 300);
    QWheelEvent event(at, view.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &event);
}

// A copy by value, because the model's own array changes in place under the gestures. Entries 12
// to 14 hold the translation, as the tests below use them.
struct Matrix {
    float m[16];
};

Matrix matrixOf(const ModelClass* model)
{
    Matrix out;
    std::memcpy(out.m, model->transform->matrix, sizeof out.m);
    return out;
}

// R * m, with R the turn that TransformMatrix gives for that axis and angle.
Matrix turned(const Matrix& m, char axis, float angle)
{
    // The expectation goes through the same rotate functions as the program, so these tests check
    // axis, angle, sign and order of turns, not the trigonometry itself.
    TransformMatrix t;
    std::memcpy(t.matrix, m.m, sizeof m.m);
    if (axis == 'x') t.rotateX(angle);
    if (axis == 'y') t.rotateY(angle);
    if (axis == 'z') t.rotateZ(angle);
    Matrix out;
    std::memcpy(out.m, t.matrix, sizeof out.m);
    return out;
}

// The tolerance is absolute and per entry, which leaves room for float rounding between two ways
// of reaching the same product.
void expectMatrix(const ModelClass* model, const Matrix& expected)
{
    EXPECT_TRUE(matricesNear(model->transform->matrix, expected.m, 1e-6f));
}

// A turned and moved model, so that a turn is not mistaken for a fresh matrix.
ModelClass* placedModel(Session& s, const QString& name)
{
    ModelClass* model = addToView(s, meshModel(name));
    model->addXRotation(0.3f);
    model->addZRotation(-0.2f);
    model->addXMove(0.25f);
    return model;
}

// A shown window; most tests turn one placed model that is selected in the tree.
class Navigation : public ::testing::Test {
protected:
    void SetUp() override { s.show(); }

    // The placed model "a", selected; with fit, in an 800 x 600 view.
    ModelClass* selectedModel(bool fit)
    {
        ModelClass* model = placedModel(s, "a");
        selectRows(s, {model});
        if (fit) fitView800x600(s);
        return model;
    }

    // The session must be declared before the view: members are initialised in the order of
    // declaration, and the reference is taken from the session.
    Session s;
    GLWidget& view = s.view();
};
}  // namespace

TEST_F(Navigation, DragsTurnMoveAndZoomBySetAmounts)
{
    ModelClass* model = selectedModel(true);

    struct Case {
        const char* name;
        QPoint to;
        char axis;
        float angle;
    };
    // Half a degree per pixel: 10 px are 5 degrees, or pi / 36, with a negative sign for a drag to
    // the right or down.
    const Case turns[] = {
        {"10 px right", {410, 300}, 'y', -kPi / 36},
        {"10 px down", {400, 310}, 'x', -kPi / 36},
    };
    for (const Case& c : turns) {
        SCOPED_TRACE(c.name);
        // Taken again for each case, since the turns pile up on the same model.
        const Matrix before = matrixOf(model);
        QSignalSpy told(&view, &GLWidget::RotationChanged);
        drag(view, {400, 300}, c.to, Qt::LeftButton);
        expectMatrix(model, turned(before, c.axis, c.angle));
        EXPECT_EQ(told.count(), 1);
        EXPECT_TRUE(view.moved);
        EXPECT_TRUE(view.leftButtonOnly);
    }

    const Matrix before = matrixOf(model);
    drag(view, {400, 300}, {430, 240}, Qt::RightButton);
    // 30 px to the right give 30 / 300 = 0.1. The drag goes from y = 300 up to y = 240, and as
    // screen y grows downwards, those 60 px count as +0.2.
    Matrix moved = before;
    moved.m[12] += 0.1f;
    moved.m[13] += 0.2f;
    expectMatrix(model, moved);

    for (const auto& [dy, factor] : {std::pair<int, float>{5, 1.02f}, std::pair<int, float>{-5, 0.98f}}) {
        // The scale is read before each zoom, so each factor is checked by itself. After both, the
        // model stands at 1.02 * 0.98 = 0.9996 of its first scale, not back at it.
        const float scale = model->transform->scaleFactor;
        drag(view, {400, 300}, {400, 300 + dy}, Qt::LeftButton | Qt::RightButton);
        EXPECT_FLOAT_EQ(model->transform->scaleFactor, scale * factor);
        EXPECT_FALSE(view.moved) << "a two-button zoom is no move for the release";
        EXPECT_EQ(view.lastY, 300 + dy);
    }
}

TEST_F(Navigation, WheelScalesOncePerDirectionAndRefreshesEvenWithoutScaling)
{
    ModelClass* model = addToView(s, meshModel("a"));
    selectRows(s, {model});
    // Half a notch scales nothing, and two notches in one event scale by 1.1 once, not by 1.1 *
    // 1.1 = 1.21.
    const struct {
        int delta;
        float factor;
    } cases[] = {{60, 1.0f}, {240, 1.1f}, {-120, 0.9f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta);
        // A change the projection has not followed yet: the wheel's refresh catches up.
        model->scale(2.0f);
        const double depthBefore = model->projection[10];
        // Read after the doubling above, so that the factor covers the wheel alone. With delta 60
        // the scale has to stay, and the changed projection can then come only from the refresh.
        const float scale = model->transform->scaleFactor;
        wheel(view, c.delta);
        EXPECT_FLOAT_EQ(model->transform->scaleFactor, scale * c.factor);
        EXPECT_NE(model->projection[10], depthBefore);
    }
}

TEST_F(Navigation, MiddleDragTwistsAboutTheViewAxisAndSkipsTheCentrePixel)
{
    ModelClass* model = selectedModel(true);
    // The centre is (400, 300); a quarter turn from (500, 300).
    const struct {
        QPoint to;
        float angle;
    } cases[] = {{{400, 200}, -kPi / 2}, {{400, 400}, kPi / 2}};
    for (const auto& c : cases) {
        const Matrix before = matrixOf(model);
        drag(view, {500, 300}, c.to, Qt::MiddleButton);
        expectMatrix(model, turned(before, 'z', c.angle));
    }

    // The centre pixel has no direction from the centre, so no angle can be formed there. The move
    // is dropped whole: no turn, no signal, and the last position stays at the press, from where a
    // next move would be measured.
    const Matrix before = matrixOf(model);
    QSignalSpy told(&view, &GLWidget::RotationChanged);
    drag(view, {500, 300}, {400, 300}, Qt::MiddleButton);
    expectMatrix(model, before);
    EXPECT_EQ(told.count(), 0);
    EXPECT_EQ(QPoint(view.lastX, view.lastY), QPoint(500, 300));
}

TEST_F(Navigation, RotationSlotsTellOnlyWhenTheyTurn)
{
    // The slots take angles and not pixels, so the view needs no fitted size.
    ModelClass* model = selectedModel(false);
    const Matrix before = matrixOf(model);
    QSignalSpy told(&view, &GLWidget::RotationChanged);
    view.addXRotation(0);
    EXPECT_EQ(told.count(), 0);
    // Unlike the single-axis slot, the three-axis one signals even for zero angles. The matrix
    // stays as it was, which is why the next expectation can still start from the first copy.
    view.addXYZRotation(0, 0, 0);
    EXPECT_EQ(told.count(), 1);
    expectMatrix(model, before);
    view.rotateXY();
    expectMatrix(model, turned(before, 'x', kPi / 4));
}

TEST_F(Navigation, GesturesActOnTheSelectedRowsAndTheirDescendants)
{
    ModelClass* a = placedModel(s, "a");
    ModelClass* b = placedModel(s, "b");
    ModelClass* section = addSection(s, a, "a section");
    ModelClass* scene = s.models().scene();
    struct Case {
        const char* name;
        std::initializer_list<ModelClass*> rows;
        std::initializer_list<ModelClass*> moving;
    };
    // The rows name what is selected, the moving list what must change as a result: a section
    // follows its source, and the scene takes along everything beneath it, while selecting only b
    // leaves a and its section in place.
    const Case cases[] = {
        {"no row", {}, {}},
        {"one model", {b}, {b}},
        {"a source with its section", {a}, {a, section}},
        {"the scene", {scene}, {scene, a, b, section}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectRows(s, c.rows);
        std::vector<Matrix> before;
        // The order of this list has to match that of the checking loop below, where the index k
        // pairs each model with its copy.
        for (ModelClass* m : {scene, a, b, section}) before.push_back(matrixOf(m));
        QSignalSpy told(&view, &GLWidget::RotationChanged);
        drag(view, {400, 300}, {420, 300}, Qt::LeftButton);
        EXPECT_EQ(told.count(), 1) << "a left drag tells even when nothing turns";
        int k = 0;
        for (ModelClass* m : {scene, a, b, section}) {
            const bool moves = std::find(c.moving.begin(), c.moving.end(), m) != c.moving.end();
            // With tolerance 0 the slightest change of an entry counts as movement, so a model
            // that should rest must keep its matrix exactly.
            EXPECT_EQ(!matricesNear(m->transform->matrix, before[k++].m, 0), moves) << m->getTitle().toStdString();
        }
    }
}

TEST_F(Navigation, ASelectionSurvivesTheRefreshOfAnotherRowsVisibility)
{
    ModelClass* a = addToView(s, meshModel("a"));
    ModelClass* b = addToView(s, meshModel("b"));
    ModelClass* section = addSection(s, b, "b section");
    selectRows(s, {a});
    // The section is switched first and then its parent b, so both a nested row and a top row are
    // refreshed while the selection is on a.
    section->switchVisible();
    b->switchVisible();
    EXPECT_TRUE(a->treeItem->isSelected());
    const Matrix before = matrixOf(a);
    drag(s.view(), {400, 300}, {400, 320}, Qt::LeftButton);
    EXPECT_FALSE(matricesNear(a->transform->matrix, before.m, 0));
}

TEST_F(Navigation, AFreshlyLoadedModelTurnsAtOnce)
{
    ASSERT_EQ(s.view().loadModel(TALVEX_EXAMPLES_DIR "/torus.off"), 0);
    ModelClass* torus = s.models().active();
    // Nothing here selects the row: loading has to do it, or the drag below would have no model to
    // turn.
    ASSERT_TRUE(torus->treeItem->isSelected());
    const Matrix before = matrixOf(torus);
    drag(s.view(), {400, 300}, {410, 300}, Qt::LeftButton);
    expectMatrix(torus, turned(before, 'y', -kPi / 36));
}

TEST_F(Navigation, StartPositionAndTheStandardPlanesPlaceTheCurrentModel)
{
    // The turn and the scaling that follow spoil the placement on purpose, so that a position
    // merely left alone could not pass.
    ModelClass* model = selectedModel(false);
    model->addYRotation(1.0f);
    model->scale(5.0f);
    view.startPosition();
    // Unturned, centred, and its box across the view fills 0.9 of the view's half side.
    const float k = model->transform->scaleFactor;
    const float* centre = model->center;
    // The model's vertices span 2 by 1, so half the larger side is 1 and the expected scale is
    // 0.9. The translation of -k times the centre brings the centre to the origin.
    const float across = std::max(model->bboxMax[0] - model->bboxMin[0], model->bboxMax[1] - model->bboxMin[1]) / 2;
    EXPECT_FLOAT_EQ(k * across, 0.9f);
    expectMatrix(model, {{k, 0, 0, 0, 0, k, 0, 0, 0, 0, k, 0, -k * centre[0], -k * centre[1], -k * centre[2], 1}});

    model->addYRotation(1.0f);
    view.setPlaneXY();
    const Matrix fitted = matrixOf(model);
    EXPECT_FLOAT_EQ(model->transform->scaleFactor, 3.0f / model->maxSize());
    const float* m = fitted.m;
    const float* c = model->center;
    // Applies the matrix to the model's centre, one coordinate per pass: it must land on the
    // origin.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(m[k] * c[0] + m[4 + k] * c[1] + m[8 + k] * c[2] + m[12 + k], 0, 1e-6);
    EXPECT_TRUE(matricesNear(m, (Matrix{{m[0], 0, 0, 0, 0, m[0], 0, 0, 0, 0, m[0], 0, m[12], m[13], m[14], 1}}).m, 0))
        << "no turn is left";

    view.setPlaneXZ();
    expectMatrix(model, turned(fitted, 'x', kPi / 2));
    view.setPlaneYZ();
    // The turn about z comes first and the one about x is applied on top; the reverse order gives
    // another matrix. Both expectations start from the fitted matrix, so the turn of the plane
    // chosen before must not remain.
    expectMatrix(model, turned(turned(fitted, 'z', kPi / 2), 'x', kPi / 2));
}

TEST_F(Navigation, WithSeveralSelectedTheCurrentModelKeepsItsTurnOnlyWhenItIsTheLastInTheList)
{
    ModelClass* a = placedModel(s, "a");
    ModelClass* b = placedModel(s, "b");
    selectRows(s, {a, b});
    for (ModelClass* current : {a, b}) {
        SCOPED_TRACE(current->getTitle().toStdString());
        s.models().setActiveModel(current);
        // Selected again after the change of current model, so that each round starts with both
        // rows, whatever that change did to the selection.
        selectRows(s, {a, b});
        view.setPlaneXY();
        const Matrix fitted = matrixOf(current);
        view.setPlaneXZ();
        // Each pass fits the current model again; only the last pass's turn stays on it.
        expectMatrix(current, current == b ? turned(fitted, 'x', kPi / 2) : fitted);
    }
}

TEST_F(Navigation, InCutPlaneModeGesturesMoveOnlyThePlane)
{
    ModelClass* model = selectedModel(true);
    IntersectControl* panel = s.ui().intersectDock;
    ASSERT_NE(panel, nullptr);
    panel->ui->checkBox_clipping_r->setChecked(true);
    ClipPlaneClass* plane = model->clipPlane;
    const Matrix before = matrixOf(model);
    // The plane's own matrix is expected to stay this identity throughout: the gestures write into
    // its normal and point instead.
    const Matrix identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

    wheel(view, 120);
    view.zoomIn();
    view.zoomOut();
    expectMatrix(model, before);

    // A drag to the right turns the normal (1, 0, 0) towards +z.
    drag(view, {400, 300}, {410, 300}, Qt::LeftButton);
    expectMatrix(model, before);
    EXPECT_NEAR(plane->normal[0], std::cos(kPi / 36), 1e-6);
    EXPECT_NEAR(plane->normal[1], 0, 1e-6);
    EXPECT_NEAR(plane->normal[2], std::sin(kPi / 36), 1e-6);
    EXPECT_TRUE(matricesNear(plane->transform->matrix, identity.m, 0));
    // cos 5° = 0.99619 and sin 5° = 0.08716; the field shows the first two numbers with three
    // decimals and the last with two.
    EXPECT_EQ(panel->ui->lineEdit_normal->text(), "0.996;0.000;0.09");

    const double point[3] = {plane->point[0], plane->point[1], plane->point[2]};
    const float k = model->transform->scaleFactor;
    drag(view, {400, 300}, {430, 300}, Qt::RightButton);
    // The drag covers 0.1 in view units, and the point is kept in the model's units, hence the
    // division by the scale: at a scale of 2 it would move by 0.05.
    EXPECT_NEAR(plane->point[0], point[0] + 0.1 / k, 1e-6);
    EXPECT_NEAR(plane->point[1], point[1], 1e-6);
    const double moved[3] = {point[0] + 0.1 / k, point[1], point[2]};
    EXPECT_EQ(panel->ui->lineEdit_point->text(), pointText(moved));
    EXPECT_TRUE(matricesNear(plane->transform->matrix, identity.m, 0));
    expectMatrix(model, before);

    panel->ui->checkBox_clipping_r->setChecked(false);
    drag(view, {400, 300}, {410, 300}, Qt::LeftButton);
    // The copy from the start still serves, as no gesture in between was allowed to touch the
    // model.
    expectMatrix(model, turned(before, 'y', -kPi / 36));
}

TEST_F(Navigation, ClosingTheIntersectionPanelEndsTheClippingRectangleMode)
{
    ModelClass* model = selectedModel(true);
    IntersectControl* panel = s.ui().intersectDock;
    ASSERT_NE(panel, nullptr);
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"close button", [&] { panel->close(); }},
        {"Panels menu entry", [&] { panel->toggleViewAction()->trigger(); }},
    };
    for (const auto& [name, closePanel] : roads) {
        SCOPED_TRACE(name);
        // The round before left the panel hidden. It must be showing here, because the menu entry
        // toggles: on a hidden panel it would open it.
        panel->show();
        panel->ui->checkBox_clipping_r->setChecked(true);
        ASSERT_TRUE(s.window().cutPlaneMode());
        closePanel();
        EXPECT_TRUE(panel->isHidden());
        EXPECT_FALSE(s.window().cutPlaneMode());
        const double normal[3] = {model->clipPlane->normal[0], model->clipPlane->normal[1], model->clipPlane->normal[2]};
        // The first round has already turned the model, so each round needs its own copy.
        const Matrix before = matrixOf(model);
        drag(view, {400, 300}, {410, 300}, Qt::LeftButton);
        expectMatrix(model, turned(before, 'y', -kPi / 36));
        for (int a = 0; a < 3; ++a) EXPECT_EQ(model->clipPlane->normal[a], normal[a]);
    }
}

TEST_F(Navigation, TheRubberBandIsPaintedOverTheFrozenFrame)
{
    addToView(s, meshModel("a"));
    fitView800x600(s);
    view.massSelectMode = true;
    QCoreApplication::processEvents();  // frames still waiting are painted
    const QImage shown = view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    // Read after the grab, so that a drawing caused by the grab itself is not counted against the
    // press.
    const int drawn = view.framesDrawn;
    press(view, {100, 100}, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.framesDrawn, drawn) << "the frame on screen is frozen as it is, not drawn again";
    EXPECT_EQ(view.frozenFrame, shown);
    moveTo(view, {140, 130}, Qt::LeftButton);
    ASSERT_FALSE(view.frozenFrame.isNull());
    const QImage frame = view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    // The band from (100, 100) to (139, 129): its top and bottom lines, and each side within
    // the pixel that the paint engine rounds it to.
    const auto magenta = [&](int x, int y) { return (frame.pixel(x, y) & 0xFFFFFF) == 0x800080u; };
    for (int x : {100, 120, 138}) {
        EXPECT_TRUE(magenta(x, 100)) << x;
        EXPECT_TRUE(magenta(x, 130)) << x;
    }
    for (int y : {105, 115, 125}) {
        EXPECT_TRUE(magenta(99, y) || magenta(100, y)) << y;
        EXPECT_TRUE(magenta(139, y) || magenta(140, y)) << y;
    }
    for (const QPoint outside : {QPoint(50, 50), QPoint(400, 300), QPoint(700, 500)})
        EXPECT_EQ(frame.pixel(outside), view.frozenFrame.pixel(outside)) << outside.x() << "," << outside.y();
}

// A change whose frame is still to be painted is on the frozen frame.
TEST_F(Navigation, ThePressFreezesAFrameThatShowsTheLastChange)
{
    addToView(s, meshModel("a"));
    fitView800x600(s);
    view.massSelectMode = true;
    QCoreApplication::processEvents();
    view.grabFramebuffer();
    // The update only asks for a repaint, and no events are processed before the press. The green
    // background is therefore still unpainted when the frame is frozen, and the press has to bring
    // the frame up to date itself.
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    std::memcpy(view.background, green, sizeof green);
    view.update();
    press(view, {100, 100}, Qt::LeftButton);
    ASSERT_FALSE(view.frozenFrame.isNull());
    EXPECT_EQ(view.frozenFrame.pixel(2, 2) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(view.frozenFrame, view.grabFramebuffer().convertToFormat(QImage::Format_RGB32));
}
