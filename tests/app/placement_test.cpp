// Models joining the view: display-list numbers, scale and matrix of a new model, and
// the slots that centre, fit and align models.
#include "geometry/mesh_class.h"
#include "geometry/transform_matrix.h"
#include "session_fixture.h"
#include "support/mesh_blocks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Where the model's matrix takes point p.
std::array<float, 3> placed(const ModelClass& model, const float p[3])
{
    // The matrix is stored column by column: entries 0 to 2, 4 to 6 and 8 to 10 are the turned and
    // scaled axes, and 12 to 14 the shift. The point counts as w = 1, so the shift is added whole.
    const float* m = model.transform->matrix;
    std::array<float, 3> out{};
    for (int k = 0; k < 3; ++k) out[k] = m[k] * p[0] + m[4 + k] * p[1] + m[8 + k] * p[2] + m[12 + k];
    return out;
}

// The tolerance absorbs what is left when the shift cancels the turned and scaled point in float
// arithmetic.
void expectAtOrigin(const ModelClass& model, const float p[3])
{
    const auto q = placed(model, p);
    for (float v : q) EXPECT_NEAR(v, 0.0f, 1e-5f);
}

// A model of n one-triangle zones.
ModelClass* modelOfZones(int n)
{
    auto* model = new ModelClass;
    for (int i = 0; i < n; ++i) {
        auto* zone = new MeshClass;
        setVertices(*zone, {0, 0, 0, 1, 0, 0, 0, 1, 0});
        setCells(*zone, 3, {0, 1, 2});
        model->meshes.append(zone);
    }
    return model;
}

// Leaves a turn about two axes, a scale and a shift in the matrix at once, so a slot that drops or
// resets one of these parts shows up in the comparisons.
void turnAndScale(ModelClass& model)
{
    model.addXRotation(0.4f);
    model.addZRotation(-0.7f);
    model.scale(2.5f);
    model.addXMove(0.3f);
}

// Compares without tolerance, which holds only where the placement was copied and not worked out
// again. The normal matrix is not covered here.
bool sameMatrix(const ModelClass& a, const ModelClass& b)
{
    return std::equal(a.transform->matrix, a.transform->matrix + 16, b.transform->matrix) &&
           a.transform->scaleFactor == b.transform->scaleFactor;
}
// Half the larger side of the model's box across the view: a fitted model, centred, shows
// it as 0.9 of the half side that the view shows at every aspect ratio.
float reachAcross(const ModelClass& model)
{
    return std::max(model.bboxMax[0] - model.bboxMin[0], model.bboxMax[1] - model.bboxMin[1]) / 2;
}

}  // namespace

TEST(Placement, EachModelTakesFiveListNumbersPerZone)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    // Five numbers per zone: 2 zones take 1 to 10, so the next base is 11, and 3 zones take 11 to
    // 25, which leaves 26 as the next free number.
    for (const auto& [zones, base] : {std::pair<int, int>{2, 1}, std::pair<int, int>{3, 11}}) {
        ModelClass* model = modelOfZones(zones);
        // The base is given before the model joins the view, from the number that is free at that
        // moment.
        model->setListBase(view.nextListId);
        view.addModel(model, false);
        EXPECT_EQ(model->listBase, unsigned(base));
        EXPECT_EQ(s.models().active(), model);
    }
    EXPECT_EQ(view.nextListId, 26);
    // loadModel draws its base from the same counter. The one zone of the file takes 26 to 30.
    ASSERT_EQ(view.loadModel(s.writeFile("square.off", squareOff())), 0);
    EXPECT_EQ(s.models().active()->listBase, 26u);
    EXPECT_EQ(view.nextListId, 31);
}

TEST(Placement, TheFirstModelFitsTheScreenAndTheNextTakesTheCurrentScale)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    // Even with fitting switched off the first model is fitted, as there is no current model to
    // take a scale from. Its box runs from 0 to 0.5 in x and y, so the reach is 0.25 and the scale
    // 0.9 / 0.25 = 3.6.
    view.config.scaleToScreen = false;
    ASSERT_EQ(view.loadModel(s.writeFile("small.off", "OFF\n3 1 3\n0 0 0\n0.5 0 0\n0 0.5 0\n3 0 1 2\n")), 0);
    ModelClass* first = s.models().active();
    ASSERT_GT(first->size, 0.0f);
    EXPECT_FLOAT_EQ(first->transform->scaleFactor * reachAcross(*first), 0.9f);
    // Centred on its box.
    EXPECT_NEAR(first->transform->matrix[12], -first->center[0] * first->transform->scaleFactor, 1e-5f);

    // Moves the current scale off its fitted value, so that the next model can match it only by
    // taking it over.
    first->scale(2.0f);
    ASSERT_EQ(view.loadModel(s.writeFile("square.off", squareOff())), 0);
    EXPECT_FLOAT_EQ(s.models().active()->transform->scaleFactor, first->transform->scaleFactor);

    // Now the load fits the model to its own box and ignores the scale of the current one.
    view.config.scaleToScreen = true;
    ASSERT_EQ(view.loadModel(s.writeFile("again.off", squareOff())), 0);
    EXPECT_FLOAT_EQ(s.models().active()->transform->scaleFactor * reachAcross(*s.models().active()), 0.9f);
}

TEST(Placement, TheMatrixIsCopiedOnlyFromALoadedCurrentModel)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    view.config.tmatrix = true;
    // The scene is current: nothing to copy, and no centring either.
    ASSERT_EQ(view.loadModel(s.writeFile("first.off", "OFF\n3 1 3\n10 0 0\n12 0 0\n10 2 0\n3 0 1 2\n")), 0);
    ModelClass* first = s.models().active();
    // The centre has to lie well away from zero, or the zero shift expected next would also come
    // out of a centred model.
    ASSERT_GT(first->center[0], 10.0f);
    EXPECT_FLOAT_EQ(first->transform->matrix[12], 0.0f);
    EXPECT_FLOAT_EQ(first->transform->matrix[1], 0.0f);

    turnAndScale(*first);
    ASSERT_EQ(view.loadModel(s.writeFile("second.off", squareOff())), 0);
    ModelClass* second = s.models().active();
    // Without this check, comparing a model with itself would pass.
    ASSERT_NE(second, first);
    EXPECT_TRUE(sameMatrix(*first, *second));
}

TEST(Placement, WithoutASizeTheScaleIsOne)
{
    // A single vertex gives a box without extent, and a fit that divides by it would put
    // infinities or NaN into the matrix. The scale falls back to one, both on loading and in
    // rescaleModel when the size is zero.
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("point.off", "OFF\n1 0 0\n0 0 0\n")), 0);
    ModelClass* model = s.models().active();
    EXPECT_FLOAT_EQ(model->transform->scaleFactor, 1.0f);
    for (float v : model->transform->matrix) EXPECT_TRUE(std::isfinite(v));
    model->size = 0.0f;
    s.view().rescaleModel();
    EXPECT_FLOAT_EQ(model->transform->scaleFactor, 1.0f);
}

TEST(Placement, RescaleFitsTheCurrentModelAroundItsCentre)
{
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("square.off", squareOff())), 0);
    ModelClass* model = s.models().active();
    turnAndScale(*model);
    // Centre and size are overwritten with values that don't belong to the square, so the result
    // shows that rescaleModel reads these fields. Size 2 gives scale 1.5, and with the turn gone
    // the shift must be -1.5 times the centre: (-7.5, 3, -1.5).
    const float centre[3] = {5.0f, -2.0f, 1.0f};
    std::copy(centre, centre + 3, model->center);
    model->size = 2.0f;
    s.view().rescaleModel();
    EXPECT_FLOAT_EQ(model->transform->scaleFactor, 1.5f);
    EXPECT_FLOAT_EQ(model->transform->matrix[0], 1.5f);
    EXPECT_FLOAT_EQ(model->transform->matrix[1], 0.0f);
    expectAtOrigin(*model, centre);
}

TEST(Placement, TransformAllCopiesTheCurrentPlacementToTheOthers)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    ASSERT_EQ(view.loadModel(s.writeFile("a.off", squareOff())), 0);
    ASSERT_EQ(view.loadModel(s.writeFile("b.off", squareOff())), 0);
    ModelClass* a = s.models().at(1);
    ModelClass* b = s.models().at(2);
    turnAndScale(*a);
    // A copy of the values, because transformAll writes into the matrix of b in place.
    const std::array<float, 16> before = [&] {
        std::array<float, 16> m{};
        std::copy(b->transform->matrix, b->transform->matrix + 16, m.begin());
        return m;
    }();

    // Index 0 is the scene, not a model, so there is no placement to hand out and b must stay as
    // it was. The models begin at index 1.
    s.models().setActive(0);
    view.transformAll();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), b->transform->matrix));
    EXPECT_FALSE(sameMatrix(*a, *b));

    s.models().setActive(1);
    view.transformAll();
    EXPECT_TRUE(sameMatrix(*a, *b));
    // The copy is whole: the normal matrix is the turn without the scale.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(b->transform->normalMatrix[i] * b->transform->scaleFactor, b->transform->matrix[i], 1e-5f);
}

TEST(Placement, MoveCenterBringsThePickedVertexOrTheCentreToTheOrigin)
{
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("square.off", squareOff())), 0);
    ModelClass* model = s.models().active();
    turnAndScale(*model);
    // Differs from the picked vertex in each coordinate, so the two targets can't be mistaken for
    // each other.
    const float centre[3] = {0.5f, 0.25f, -1.0f};
    std::copy(centre, centre + 3, model->center);

    const float scale = model->transform->scaleFactor;
    const std::array<float, 3> firstColumn = {model->transform->matrix[0], model->transform->matrix[1],
                                              model->transform->matrix[2]};
    // The last field tells the kind of pick, 1 for a vertex and 2 for a cell, and the one before
    // it is the index. Vertex 2 of the square is (1, 1, 0).
    model->currentPick = PickRecord{1, 0, 2, 1};
    s.view().moveCenter();
    const float vertex[3] = {1, 1, 0};
    expectAtOrigin(*model, vertex);
    // Turn and scale stay.
    EXPECT_EQ(model->transform->scaleFactor, scale);
    EXPECT_TRUE(std::equal(firstColumn.begin(), firstColumn.end(), model->transform->matrix));

    model->currentPick = PickRecord{1, 0, 7, 2};  // a cell pick: the centre
    s.view().moveCenter();
    expectAtOrigin(*model, centre);

    // A stale vertex moves nothing.
    const std::array<float, 3> before = placed(*model, centre);
    // Index 99 is past the last vertex of the square. The result is compared exactly, since not
    // even rounding may change a matrix that is left alone.
    model->currentPick = PickRecord{1, 0, 99, 1};
    s.view().moveCenter();
    EXPECT_EQ(placed(*model, centre), before);
}
