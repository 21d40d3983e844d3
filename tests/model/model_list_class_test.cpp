/*
 * Exercises the list of loaded models together with the tree that hangs under its first entry, the
 * scene. The list is a flat sequence with the scene at index 0, while parentModel and children
 * link the same objects into a tree, and appending or removing must keep both in step. The signals
 * updateList and _repaint tell the outside about changes; the tests count them or record their
 * order. The last test reads the scene's view depth from the size, scale and shift of the models
 * below it.
 */
#include "model/model_class.h"
#include "model/model_list_class.h"
#include "model/scene_class.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <string>
#include <vector>

namespace {
// The list deletes no model: each test deletes the scene, and with it every model that
// still hangs in the tree.
class ModelList : public ::testing::Test {
protected:
    // Teardown runs before the fixture's members are destroyed, so the list can still be asked for
    // its scene.
    void TearDown() override { delete list.scene(); }

    // The model must come from new, because the scene's tree deletes it; the returned pointer is
    // borrowed.
    ModelClass* appended(ModelClass* parent = nullptr)
    {
        ModelClass* m = new ModelClass;
        list.append(m, parent);
        return m;
    }

    ModelListClass list;
};
}  // namespace

TEST_F(ModelList, FreshListHoldsTheScene)
{
    EXPECT_EQ(list.count(), 1);
    ASSERT_NE(list.scene(), nullptr);
    EXPECT_EQ(list.active(), list.scene());
    EXPECT_EQ(list.activeIndex(), 0);
    EXPECT_EQ(list.scene()->getName(), "Scene");
    EXPECT_EQ(list.scene()->getFileName(), "Scene");
    EXPECT_EQ(list.scene()->parentModel, nullptr);
    EXPECT_NE(dynamic_cast<SceneClass*>(list.scene()), nullptr);
    // An index outside the list gives null, on either side.
    EXPECT_EQ(list.at(-1), nullptr);
    EXPECT_EQ(list.at(1), nullptr);
    EXPECT_FALSE(list.isSelected(5));
}

TEST_F(ModelList, AppendWithParentHidesTheParent)
{
    ModelClass* source = new ModelClass;
    std::vector<std::string> events;
    // Connected before the append on purpose. Qt calls slots in the order of connection, so this
    // one runs ahead of the list's own and changeVisible is recorded before the _repaint it leads
    // to.
    QObject::connect(source, &ModelClass::changeVisible, [&] { events.push_back("changeVisible"); });
    list.append(source);
    // The list's signals are connected after the first append, which keeps that append out of the
    // recorded events.
    QObject::connect(&list, &ModelListClass::_repaint, [&] { events.push_back("_repaint"); });
    QObject::connect(&list, &ModelListClass::updateList, [&] { events.push_back("updateList"); });

    ModelClass* section = appended(source);
    EXPECT_FALSE(source->isVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"changeVisible", "_repaint", "updateList"}));
    EXPECT_EQ(section->parentModel, source);
    EXPECT_EQ(source->children, QList<ModelClass*>{section});
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.indexOf(section), 2);
    EXPECT_EQ(list.scene()->children, QList<ModelClass*>{source});

    // Every listed model's visibility change repaints the view.
    QSignalSpy repaints(&list, &ModelListClass::_repaint);
    section->switchVisible();
    EXPECT_EQ(repaints.count(), 1);
}

TEST_F(ModelList, AppendWithoutParentHangsUnderTheScene)
{
    QSignalSpy updates(&list, &ModelListClass::updateList);
    QSignalSpy repaints(&list, &ModelListClass::_repaint);
    ModelClass* source = appended();
    EXPECT_TRUE(list.scene()->isVisible());
    EXPECT_EQ(updates.count(), 1);
    // Nothing is hidden when the scene is the parent, so the view gets no repaint request.
    EXPECT_EQ(repaints.count(), 0);
    EXPECT_EQ(source->parentModel, list.scene());

    // A derived model that first hung under its source moves under the scene, listed once.
    ModelClass* derived = new ModelClass;
    // The model has a parent before the list sees it; the append must take it out of that parent's
    // children, or it would hang in the tree twice.
    derived->setParentModel(source);
    list.append(derived);
    EXPECT_EQ(derived->parentModel, list.scene());
    EXPECT_TRUE(source->children.isEmpty());
    EXPECT_EQ(list.scene()->children, (QList<ModelClass*>{source, derived}));
    EXPECT_TRUE(source->isVisible());
}

TEST_F(ModelList, ActiveIndexIsClamped)
{
    appended();
    appended();
    QSignalSpy updates(&list, &ModelListClass::updateList);
    struct Case {
        int requested, active;
    };
    // Three entries allow the indices 0 to 2: -5 becomes 0, while 3 and 100 become 2.
    for (const Case& c : {Case{-5, 0}, Case{1, 1}, Case{3, 2}, Case{100, 2}, Case{0, 0}}) {
        list.setActive(c.requested);
        EXPECT_EQ(list.activeIndex(), c.active) << c.requested;
        EXPECT_EQ(list.active(), list.at(c.active));
    }
    // Each call signals, including the one with 100, which leaves the index at 2 as it was.
    EXPECT_EQ(updates.count(), 5);

    list.setActiveModel(list.at(2));
    EXPECT_EQ(list.activeIndex(), 2);
    ModelClass stranger;
    // A model that is not in the list, like a null one, makes the scene active.
    list.setActiveModel(&stranger);
    EXPECT_EQ(list.activeIndex(), 0);
    list.setActiveModel(nullptr);
    EXPECT_EQ(list.activeIndex(), 0);
    EXPECT_EQ(updates.count(), 8);
}

TEST_F(ModelList, RemoveDropsTheWholeSubtree)
{
    ModelClass* before = appended();
    ModelClass* model = appended();
    ModelClass* child = appended(model);
    ModelClass* grandchild = appended(child);
    ModelClass* after = appended();
    int deleted = 0;
    for (ModelClass* m : {model, child, grandchild})
        QObject::connect(m, &QObject::destroyed, [&] { ++deleted; });
    // Index 4 is the grandchild, in the order scene, before, model, child, grandchild, after. The
    // active model is thus among those removed.
    list.setActive(4);
    QSignalSpy updates(&list, &ModelListClass::updateList);

    list.remove(list.indexOf(model));
    // Six entries less the three of the subtree.
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.models, (QList<ModelClass*>{list.scene(), before, after}));
    EXPECT_EQ(list.scene()->children, (QList<ModelClass*>{before, after}));
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(list.activeIndex(), 4);  // the caller steps the active index back
}

TEST_F(ModelList, RemoveOutsideTheLoadedModelsDoesNothing)
{
    ModelClass* model = appended();
    QSignalSpy updates(&list, &ModelListClass::updateList);
    QSignalSpy repaints(&list, &ModelListClass::_repaint);
    // This model lives on the stack, so a removal that deleted it would crash the test.
    ModelClass stranger;
    for (int index : {0, -1, list.count(), list.indexOf(&stranger)}) {
        list.remove(index);
        EXPECT_EQ(list.count(), 2) << index;
    }
    EXPECT_EQ(list.at(1), model);
    EXPECT_EQ(list.scene()->children, QList<ModelClass*>{model});
    // Neither count can be negative, so a zero sum means that both are zero.
    EXPECT_EQ(updates.count() + repaints.count(), 0);
}

TEST_F(ModelList, SceneDepthIsAtLeastOne)
{
    SceneClass* scene = static_cast<SceneClass*>(list.scene());
    ModelClass* small = appended();
    small->size = 0.5f;
    // The model's 0.5 lies below the lower limit, so the limit is returned.
    EXPECT_EQ(scene->viewDepth(), 1.0f);
    ModelClass* large = appended();
    large->size = 2;
    large->scale(1.5f);
    large->addXMove(1);
    // The shift of 1 is added to the scaled size 2 * 1.5 = 3, giving 4; the smaller model does not
    // raise it.
    EXPECT_FLOAT_EQ(scene->viewDepth(), 1 + 2 * 1.5f);
}
