/*
 * Checks the parts of a model that need no GL context: its starting state, title, colours,
 * visibility signal, clearing and transform calls, and then the tree that models form. In the tree
 * tests setParentModel links models into their parent's children list, and destroying a parent
 * destroys everything below it. Child models are therefore made with new and left to their parent,
 * while a root may live on the stack. The size tests follow values up that tree, where each child
 * adds its own move and scale.
 */
#include "geometry/config_data.h"
#include "geometry/transform_matrix.h"
#include "model/clip_plane_class.h"
#include "model/model_class.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>
#include <map>
#include <memory>

TEST(ModelClass, NewModel)
{
    ModelClass m;
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(m.getViewFaces(), 1);
    EXPECT_EQ(m.getViewEdges(), 0);
    EXPECT_FALSE(m.isViewPoints());
    EXPECT_EQ(m.viewSettings.opacity, 1.0);
    // -1 stands for nothing set, in the positions as well as in the four fields of a pick.
    for (int v : m.ijkPosition) EXPECT_EQ(v, -1);
    for (const PickRecord& p : {m.currentPick, m.previousPick})
        for (int v : {p.kind, p.zone, p.element, p.pickType}) EXPECT_EQ(v, -1);
    EXPECT_EQ(m.orthoDepth, 1.0);
    for (int i = 0; i < 16; ++i) {
        // In a flat 4 x 4 matrix the indices 0, 5, 10 and 15 form the diagonal, so both matrices
        // start as the identity.
        EXPECT_EQ(m.projection[i], i % 5 == 0 ? 1.0 : 0.0);
        EXPECT_EQ(m.modelview[i], i % 5 == 0 ? 1.0 : 0.0);
    }
    EXPECT_EQ(m.leftEye.left, 0.0);
    EXPECT_EQ(m.rightEye.offset, 0.0f);
    EXPECT_EQ(m.funcIsolines, 1);
    EXPECT_EQ(m.sliceI, -1);
    EXPECT_EQ(m.listBase, 0u);
    EXPECT_EQ(m.clipPlaneColor[3], 0.5f);
    ASSERT_NE(m.clipPlane, nullptr);
    EXPECT_EQ(m.clipPlane->normal[0], 1.0);
    ASSERT_NE(m.transform, nullptr);
    EXPECT_EQ(m.transform->scaleFactor, 1.0f);
    EXPECT_EQ(m.transform->distance(), 0.0f);
}

TEST(ModelClass, TitleFallsBackToFileNameThenAddress)
{
    struct Case {
        QString name, fileName, title;
    };
    ModelClass m;
    // The last fallback is the object's own address in hexadecimal, so it must be taken from this
    // very model.
    const QString address = QString::number(reinterpret_cast<quintptr>(&m), 16);
    const Case cases[] = {
        {"wing", "/data/wing.off", "wing"},
        {"", "/data/wing.off", "/data/wing.off"},
        {"", "", address},
    };
    for (const Case& c : cases) {
        m.setName(c.name);
        m.fileName = c.fileName;
        EXPECT_EQ(m.getTitle(), c.title);
    }
    EXPECT_FALSE(address.startsWith("0x"));
    EXPECT_EQ(address, address.toLower());
}

TEST(ModelClass, ColorUnsetReadsAsBlue)
{
    struct Case {
        int r, g, b;
        QColor want;
    };
    // One negative component is enough to make the whole colour read as blue, even if the others
    // are valid; 0, 0, 0 is a real colour and stays black.
    const Case cases[] = {
        {-1, -1, -1, QColor(0, 0, 255, 255)}, {10, -1, 30, QColor(0, 0, 255, 255)},
        {10, 20, -5, QColor(0, 0, 255, 255)}, {0, 0, 0, QColor(0, 0, 0, 255)},
        {255, 128, 7, QColor(255, 128, 7, 255)},
    };
    for (const Case& c : cases) {
        // A new model for each row, so that no colour is left over from the row before.
        ModelClass m;
        m.setColor(c.r, c.g, c.b);
        EXPECT_EQ(m.getColor(), c.want) << c.r << " " << c.g << " " << c.b;
    }
}

TEST(ModelClass, ColorNamesKeepTheModelsAlphas)
{
    ModelClass m;
    ColorNames names = ColorNames::defaults();
    names.axis = "#FF0000";
    names.selection = "#00FF00";
    names.clipPlane = "#0000FF";
    m.setColors(&names);
    // The names carry no alpha, so each colour must keep the one the model had: 1 for the axis and
    // the selection, 0.5 for the clip plane.
    const float want[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}};
    const float* got[3] = {m.axisColor, m.selectionColor, m.clipPlaneColor};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(got[k][c], want[k][c]) << k << " " << c;
}

TEST(ModelClass, VisibilitySlotsEmitOncePerCall)
{
    ModelClass m;
    QSignalSpy spy(&m, &ModelClass::changeVisible);
    m.switchVisible();
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(spy.count(), 1);
    m.switchVisible();
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(spy.count(), 2);
    // The model is visible already, yet the signal is sent again: it reports the call, not a
    // change.
    m.setVisible(true);
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(spy.count(), 3);
}

TEST(ModelClass, ClearDropsNamesAndFunctionData)
{
    ModelClass m;
    m.setName("a");
    m.fileName = "a.off";
    m.nodeFunctionNames = {"p", "t"};
    m.cellFunctionNames = {"c"};
    // The arrays are as long as the name lists, two node functions and one cell function. The test
    // never frees them; clearModel has to let go of them and leave null pointers.
    m.nodeFuncMin = new float[2]{0, 1};
    m.nodeFuncMax = new float[2]{2, 3};
    m.cellFuncMin = new float[1]{0};
    m.cellFuncMax = new float[1]{1};
    m.visibleZones = {0};
    m.visibleMaterials = {1};
    m.materials = {1, 2};
    m.size = 4;
    m.setViewFaces(5);
    m.clearModel();
    EXPECT_TRUE(m.getName().isEmpty());
    EXPECT_TRUE(m.getFileName().isEmpty());
    EXPECT_TRUE(m.nodeFunctionNames.isEmpty() && m.cellFunctionNames.isEmpty());
    EXPECT_EQ(m.nodeFuncMin, nullptr);
    EXPECT_EQ(m.cellFuncMax, nullptr);
    EXPECT_TRUE(m.visibleZones.isEmpty() && m.visibleMaterials.isEmpty() && m.materials.isEmpty());
    EXPECT_EQ(m.size, 4.0f);  // settings and geometry stay
    EXPECT_EQ(m.getViewFaces(), 5);
}

TEST(ModelClass, TransformWrappersReachTheTransform)
{
    ModelClass m;
    // A second transform receives the same calls in the same order. The order matters, because
    // rotations, scaling and moves do not commute. Both sides do identical arithmetic, so the
    // values are compared exactly.
    TransformMatrix want;
    m.addXRotation(0.3f);
    want.rotateX(0.3f);
    m.addYRotation(-0.2f);
    want.rotateY(-0.2f);
    m.addZRotation(1.1f);
    want.rotateZ(1.1f);
    m.scale(1.1f);
    want.scale(1.1f);
    m.addXMove(2);
    want.moveX(2);
    m.addYMove(-3);
    want.moveY(-3);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m.transform->matrix[i], want.matrix[i]) << i;
    EXPECT_EQ(m.transform->scaleFactor, want.scaleFactor);
    m.resetTransform();
    EXPECT_EQ(m.transform->scaleFactor, 1.0f);
    EXPECT_EQ(m.transform->distance(), 0.0f);
}

namespace {
// Counts how often each model is destroyed.
struct DeleteLog {
    std::map<const QObject*, int> deletions;
    // The lambda keeps a pointer to this log, so the log must outlive the models it watches. The
    // signal comes while the object is being destroyed, which is why the pointer serves only as a
    // key.
    void watch(ModelClass* m)
    {
        QObject::connect(m, &QObject::destroyed, [this](QObject* o) { ++deletions[o]; });
    }
    int of(const QObject* m) const
    {
        // A lookup with find leaves the map unchanged and gives 0 for a model that was never
        // destroyed.
        const auto it = deletions.find(m);
        return it == deletions.end() ? 0 : it->second;
    }
};
}  // namespace

TEST(ModelTree, DeletingAModelDeletesItsSubtreeOnce)
{
    DeleteLog log;
    ModelClass* root = new ModelClass;
    ModelClass* child = new ModelClass;
    ModelClass* grandchild = new ModelClass;
    ModelClass* sibling = new ModelClass;
    for (ModelClass* m : {root, child, grandchild, sibling}) log.watch(m);
    child->setParentModel(root);
    grandchild->setParentModel(child);
    sibling->setParentModel(root);
    delete root;
    // A count of 0 would be a leak and 2 a double deletion. The pointers are dangling by now and
    // may only be compared.
    for (const QObject* m : {root, child, grandchild, sibling}) EXPECT_EQ(log.of(m), 1);
}

TEST(ModelTree, SectionSharingTheTransformLeavesItToTheSource)
{
    ModelClass* source = new ModelClass;
    source->addXMove(3);
    ModelClass* section = new ModelClass;
    // The section's own transform is freed before the pointer is replaced, or it would leak.
    delete section->transform;
    section->transform = source->transform;
    // The flag makes the section's destructor leave the transform alone, as the source still uses
    // it.
    section->sharedTransform = 1;
    section->setParentModel(source);
    delete section;
    EXPECT_TRUE(source->children.isEmpty());
    EXPECT_FLOAT_EQ(source->transform->distance(), 3.0f);  // the sanitizer catches a freed transform

    // Now the source's destructor takes down both the child and the transform they share, which
    // must be freed just once.
    ModelClass* second = new ModelClass;  // deleted with its source this time
    delete second->transform;
    second->transform = source->transform;
    second->sharedTransform = 1;
    second->setParentModel(source);
    delete source;
}

TEST(ModelTree, ChildDeletedDirectlyLeavesItsParent)
{
    DeleteLog log;
    ModelClass* parent = new ModelClass;
    ModelClass* first = new ModelClass;
    ModelClass* second = new ModelClass;
    for (ModelClass* m : {parent, first, second}) log.watch(m);
    first->setParentModel(parent);
    second->setParentModel(parent);
    // The child has to take itself out of the parent's list as it goes; otherwise deleting the
    // parent below would delete it again.
    delete first;
    ASSERT_EQ(parent->children.size(), 1);
    EXPECT_EQ(parent->children.first(), second);
    EXPECT_EQ(parent->countChildren(), 1);
    delete parent;
    EXPECT_EQ(log.of(first), 1);
    EXPECT_EQ(log.of(second), 1);
}

TEST(ModelTree, SetParentMovesTheModel)
{
    ModelClass a, b;
    // Made with new because its last parent, b, deletes it at the end of the test.
    ModelClass* m = new ModelClass;
    m->setParentModel(&a);
    m->setParentModel(&a);  // the same parent again: listed once
    EXPECT_EQ(a.children.size(), 1);
    m->setParentModel(nullptr);  // ignored
    EXPECT_EQ(m->parentModel, &a);
    // Moving to another parent must remove the model from the old list, or both a and b would
    // delete it.
    m->setParentModel(&b);
    EXPECT_TRUE(a.children.isEmpty());
    ASSERT_EQ(b.children.size(), 1);
    EXPECT_EQ(b.children.first(), m);
    EXPECT_EQ(m->parentModel, &b);
}

TEST(ModelTree, CountsAndSizes)
{
    ModelClass root;
    root.size = 2;
    EXPECT_EQ(root.countChildren(), 0);
    EXPECT_EQ(root.maxSize(), 2.0f);

    ModelClass* first = new ModelClass;
    ModelClass* second = new ModelClass;
    ModelClass* grandchild = new ModelClass;
    first->setParentModel(&root);
    second->setParentModel(&root);
    grandchild->setParentModel(first);
    // All descendants count, not only direct children: two children and one grandchild.
    EXPECT_EQ(root.countChildren(), 3);
    EXPECT_EQ(first->countChildren(), 1);

    // The grandchild is moved by (3, 4) and then scaled by 0.5, which halves the move too.
    first->size = 1;
    grandchild->size = 4;
    grandchild->addXMove(3);
    grandchild->addYMove(4);
    grandchild->scale(0.5f);
    // The scaled size is the distance moved plus the scaled maximum size: the move (3, 4) has
    // length 5, halved to 2.5, and 4 * 0.5 adds 2, giving 4.5.
    EXPECT_FLOAT_EQ(grandchild->scaledSize(), 2.5f + 4 * 0.5f);
    // The model's own size of 1 is smaller than the 4.5 of its child, so the child's value wins.
    EXPECT_FLOAT_EQ(first->maxSize(), 4.5f);
    // Here the scale comes before the move, so the move keeps its length of 1 and the result is 1
    // + 4.5 * 2 = 10.
    first->scale(2);
    first->addXMove(1);
    EXPECT_FLOAT_EQ(first->scaledSize(), 1 + 4.5f * 2);
    second->size = 30;  // a larger child wins over the running value
    EXPECT_FLOAT_EQ(root.maxSize(), 30.0f);
    second->size = 0.5f;
    // With the second child small again, the root takes the largest of its own 2, the first
    // child's 10 and 0.5.
    EXPECT_FLOAT_EQ(root.maxSize(), 10.0f);
}
