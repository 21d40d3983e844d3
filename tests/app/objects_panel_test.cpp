// The Objects panel against the real window: rows of the model tree, deleting models with
// their descendants, and the row actions.
#include "model_tree_support.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QSignalSpy>

namespace {
// Icons are compared as rendered 16 by 16 pixels, because QIcon has no equality operator and two
// icons loaded from the same resource are still separate objects.
QImage iconImage(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

// The count is checked with EXPECT because a gtest ASSERT cannot be used in a function that
// returns a value. With no rows at all, topLevelItem(0) returns null, so callers rely on the
// scene's row being there.
QTreeWidgetItem* onlyRow(Session& s)
{
    QTreeWidget& tree = objectsTree(s);
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    return tree.topLevelItem(0);
}

// A click of the mouse in a column of the row.
void clickRow(Session& s, ModelClass* model, int column, bool twice = false)
{
    QTreeWidget& tree = objectsTree(s);
    // Scrolling comes first: visualItemRect gives viewport coordinates, and a row scrolled out of
    // view would put the click outside the viewport.
    tree.scrollToItem(model->treeItem);
    const QRect row = tree.visualItemRect(model->treeItem);
    // The x position is the middle of the column in viewport coordinates. A column that starts at
    // 100 and is 40 wide is clicked at 100 + 40 / 2 = 120.
    const QPoint at(tree.header()->sectionViewportPosition(column) + tree.header()->sectionSize(column) / 2,
                    row.center().y());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // A double click is a click followed by the double-click event.
    if (twice) QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}
}  // namespace

TEST(ObjectsPanel, WithOnlyTheSceneThereIsOneBoldExpandedRow)
{
    Session s;
    ObjectsControl* panel = s.ui().objectsDock;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->windowTitle(), "Objects");
    EXPECT_EQ(s.window().dockWidgetArea(panel), Qt::LeftDockWidgetArea);
    QTreeWidget& tree = objectsTree(s);
    EXPECT_EQ(tree.columnCount(), 3);
    EXPECT_EQ(tree.headerItem()->text(0), "Name");
    EXPECT_EQ(tree.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_FALSE(tree.expandsOnDoubleClick());
    EXPECT_EQ(tree.actions().size(), 6);

    QTreeWidgetItem* row = onlyRow(s);
    ModelClass* scene = s.models().scene();
    EXPECT_EQ(row, scene->treeItem);
    EXPECT_EQ(ObjectsControl::modelOf(row), scene);
    EXPECT_EQ(row->text(0), "Scene");
    EXPECT_TRUE(row->font(0).bold());
    EXPECT_TRUE(row->isExpanded());
    EXPECT_EQ(iconImage(row->icon(1)), iconImage(QIcon(":/show")));
    // Nothing refreshes the panel between this call and the next check, so setVisible itself has
    // to bring the row's icon up to date.
    scene->setVisible(false);
    EXPECT_EQ(iconImage(row->icon(1)), iconImage(QIcon(":/hide")));
    ASSERT_NE(scene->colorSwatch, nullptr);
    // The swatch in column 2 has to be the very widget the model points to, since recolouring the
    // model changes the row through that pointer.
    EXPECT_EQ(tree.itemWidget(row, 2), scene->colorSwatch.data());
}

TEST(ObjectsPanel, DeleteTakesTheModelWithAllItsDescendants)
{
    Session s;
    s.show();
    ModelClass* a = addToView(s, meshModel("a"));
    // QPointer turns null when its object is destroyed, so the checks below prove that the models
    // are really deleted and not just taken out of the list.
    QPointer<ModelClass> s1 = addSection(s, a, "s1");
    QPointer<ModelClass> s2 = addSection(s, s1, "s2");
    QPointer<ModelClass> pa = a;
    // The count includes the scene: scene, a, s1 and s2 make 4. Deleting a takes the whole chain
    // below it and leaves 1.
    ASSERT_EQ(s.models().count(), 4);
    EXPECT_EQ(s2->treeItem->parent(), s1->treeItem);
    selectRows(s, {a});
    s.ui().objectsDock->contextMenuDeleteElement();
    EXPECT_EQ(s.models().count(), 1);
    EXPECT_TRUE(pa.isNull());
    EXPECT_TRUE(s1.isNull());
    EXPECT_TRUE(s2.isNull());
    EXPECT_EQ(onlyRow(s)->childCount(), 0);
    // Index 0 is the scene, which becomes current when no other model is left.
    EXPECT_EQ(s.models().activeIndex(), 0);
}

TEST(ObjectsPanel, AModelSelectedWithItsDescendantGoesOnce)
{
    Session s;
    s.show();
    ModelClass* a = addToView(s, meshModel("a"));
    ModelClass* b = addToView(s, meshModel("b"));
    ModelClass* section = addSection(s, a, "section");
    // The section is both selected itself and a descendant of the selected a, so a delete that
    // walks the selection meets it twice. Four models (scene, a, b, section) must become two, with
    // b moved up to index 1.
    selectRows(s, {section, a});
    s.ui().objectsDock->contextMenuDeleteElement();
    ASSERT_EQ(s.models().count(), 2);
    EXPECT_EQ(s.models().at(1), b);
}

TEST(ObjectsPanel, AfterDeleteAnEarlierModelBecomesCurrent)
{
    struct Case {
        const char* name;
        int models;     // loaded models a, b, e, ...
        int sectionOf;  // index of the model that gets a section, or 0
        int deleted;
        int current;
    };
    // In the last case the list is scene 0, A 1, B 2, S 3. Deleting B takes S along, and the scene
    // becomes current, not A, so the expected index is not simply the one before the deleted
    // model. In the second case it is: deleting 3 gives 2.
    const Case cases[] = {
        {"[scene, A], delete A", 1, 0, 1, 0},
        {"[scene, A, B, E], delete E", 3, 0, 3, 2},
        {"[scene, A, B, S under B], delete B", 2, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.show();
        for (int i = 0; i < c.models; ++i) addToView(s, meshModel(QString(QChar('a' + i))));
        // Index 0 can stand for "no section" because it is the scene's own index. The new section
        // comes after the loaded models, so the index in "deleted" still names the intended model.
        if (c.sectionOf) addSection(s, s.models().at(c.sectionOf), "section");
        ModelClass* deleted = s.models().at(c.deleted);
        selectRows(s, {deleted});
        s.ui().objectsDock->contextMenuDeleteElement();
        EXPECT_EQ(s.models().activeIndex(), c.current);
        EXPECT_TRUE(s.models().active()->treeItem->font(0).bold());
    }
}

TEST(ObjectsPanel, DeleteSkipsTheSceneAndRowsWithoutAModel)
{
    Session s;
    s.show();
    ModelClass* a = addToView(s, meshModel("a"));
    auto* stray = new QTreeWidgetItem(&objectsTree(s), QStringList{"stray"});
    // Rows carry their model in the user role of column 0. A string there imitates a row from
    // which no model can be read, and deleting has to pass over it.
    stray->setData(0, Qt::UserRole, QString("not a model"));
    selectRows(s, {s.models().scene()});
    // The stray row has no model to hand to selectRows, so it is added to the selection
    // afterwards, which the tree's extended selection mode allows.
    stray->setSelected(true);
    s.ui().objectsDock->contextMenuDeleteElement();
    EXPECT_EQ(s.models().count(), 2);
    EXPECT_EQ(s.models().at(1), a);
    // The second round deletes with nothing selected, which must leave the models as they are.
    objectsTree(s).clearSelection();
    s.ui().objectsDock->contextMenuDeleteElement();
    EXPECT_EQ(s.models().count(), 2);
    // Deleting the item also takes it out of the tree, so this has to happen while the session and
    // its tree still exist.
    delete stray;
}

TEST(ObjectsPanel, FileCloseRemovesTheSelectedModels)
{
    Session s;
    s.show();
    ModelClass* a = addToView(s, meshModel("a"));
    ModelClass* b = addToView(s, meshModel("b"));
    QPointer<ModelClass> gone = b;
    selectRows(s, {b});
    s.ui().actionRemove->trigger();
    EXPECT_TRUE(gone.isNull());
    ASSERT_EQ(s.models().count(), 2);
    EXPECT_EQ(s.models().active(), a);
}

TEST(ObjectsPanel, ShowHideOnTheSceneRowTakesEveryModelAlong)
{
    Session s;
    s.show();
    ModelClass* a = addToView(s, meshModel("a"));
    ModelClass* b = addToView(s, meshModel("b"));
    // One model starts out hidden, to tell setting from toggling: if each model flipped its own
    // state, b would become visible when the scene is hidden.
    b->setVisible(false);
    selectRows(s, {s.models().scene()});
    ObjectsControl* panel = s.ui().objectsDock;
    panel->contextMenuShowhideElement();
    EXPECT_FALSE(s.models().scene()->isVisible());
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    selectRows(s, {s.models().scene()});  // the refresh has added the current row
    panel->contextMenuShowhideElement();
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(iconImage(a->treeItem->icon(1)), iconImage(QIcon(":/show")));
}

TEST(ObjectsPanel, RenameActsOnTheCurrentModelAndKeepsTheNameWhenEmptyOrCancelled)
{
    Session s;
    s.show();
    ModelClass* a = addToView(s, meshModel("a"));
    ModelClass* b = addToView(s, meshModel("b"));
    // The selection and the current model differ on purpose: a is selected, but b was added last
    // and is current. The rename must go to b, as the dialog's initial name shows.
    selectRows(s, {a});
    ObjectsControl* panel = s.ui().objectsDock;
    s.dialogs.texts = {"renamed"};
    panel->contextMenuChangeNameElement();
    ASSERT_EQ(s.dialogs.of("text").size(), 1);
    EXPECT_EQ(s.dialogs.of("text")[0].title, "Rename object");
    EXPECT_EQ(s.dialogs.of("text")[0].text, "Enter new name|b");
    EXPECT_EQ(b->getName(), "renamed");
    EXPECT_EQ(b->treeItem->text(0), "renamed");
    EXPECT_EQ(a->getName(), "a");
    s.dialogs.texts = {""};
    panel->contextMenuChangeNameElement();
    panel->contextMenuChangeNameElement();  // cancelled
    EXPECT_EQ(b->getName(), "renamed");
}

TEST(ObjectsPanel, ChangeColorSetsTheModelAndItsSwatch)
{
    Session s;
    s.show();
    ModelClass* a = addToView(s, meshModel("a"));
    ObjectsControl* panel = s.ui().objectsDock;
    // Only one colour is queued, so the second request further down is a cancelled one. Both
    // dialogs are recorded all the same, which is why two are counted at the end.
    s.dialogs.colors = {QColor(255, 0, 0)};
    panel->contextMenuChangeColorElement();
    EXPECT_EQ(a->getColor(), QColor(255, 0, 0));
    EXPECT_TRUE(a->colorSwatch->styleSheet().contains("#ff0000"));
    panel->contextMenuChangeColorElement();  // cancelled
    EXPECT_EQ(a->getColor(), QColor(255, 0, 0));
    EXPECT_EQ(s.dialogs.of("color").size(), 2);
    EXPECT_EQ(s.dialogs.of("color")[1].text, "#ff0000") << "the dialog starts at the model's colour";
}

// The colour a row's swatch shows, and the colour its model's faces are drawn with.
std::string swatchColour(const ModelClass* model)
{
    // A model without a swatch gives an empty style, so the search below finds nothing and the
    // result is an empty string instead of a null access.
    const QString style = model->colorSwatch ? model->colorSwatch->styleSheet() : QString();
    const qsizetype at = style.indexOf("background:");
    // "background:" has 11 characters and a colour written as #rrggbb has 7, so
    // "background:#ff0000" gives "#ff0000". The colour has to follow the colon without a space.
    return at < 0 ? std::string() : style.mid(at + 11, 7).toStdString();
}
std::string drawnColour(const ModelClass* model)
{
    // Only the first mesh is read, so the model needs at least one.
    const float* rgb = model->meshes.first()->frontColor;
    // The components run from 0 to 1, and name() writes them as #rrggbb. Red as 1, 0, 0 becomes
    // "#ff0000", the same form swatchColour returns, so the two can be compared as strings.
    return QColor::fromRgbF(rgb[0], rgb[1], rgb[2]).name().toStdString();
}

// A model recoloured through its swatch is redrawn at once; a later load re-applies the
// configured colours to every model, and each swatch then shows them too.
TEST(ObjectsPanel, SwatchesAndModelsAgreeThroughRecolouringAndLoading)
{
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(TALVEX_EXAMPLES_DIR "/torus.off"), 0);
    ModelClass* torus = s.models().active();
    EXPECT_EQ(swatchColour(torus), drawnColour(torus));

    // The counter is read before the click because the redraw comes later, from the event loop.
    // Reading it afterwards could already include the frame that is waited for.
    const int drawnBefore = s.view().framesDrawn;
    s.dialogs.colors = {QColor(255, 0, 0)};
    clickRow(s, torus, 2);
    EXPECT_EQ(drawnColour(torus), "#ff0000");
    EXPECT_EQ(swatchColour(torus), "#ff0000");
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.view().framesDrawn > drawnBefore; }, 20000))
        << "the view is redrawn in the new colour";

    ASSERT_EQ(s.view().loadModel(TALVEX_EXAMPLES_DIR "/cube.off"), 0);
    QCoreApplication::processEvents();
    EXPECT_NE(drawnColour(torus), "#ff0000") << "the load re-applies the configured colours";
    EXPECT_EQ(swatchColour(torus), drawnColour(torus));
    EXPECT_EQ(swatchColour(s.models().active()), drawnColour(s.models().active()));
}

TEST(ObjectsPanel, ClicksOnTheRowsMakeCurrentToggleAndRecolour)
{
    Session s;
    s.show();
    ModelClass* a = addToView(s, meshModel("a"));
    ModelClass* b = addToView(s, meshModel("b"));
    // The double click on a proves something only if another model is current beforehand.
    ASSERT_EQ(s.models().active(), b);

    clickRow(s, a, 0, true);
    EXPECT_EQ(s.models().active(), a);
    EXPECT_TRUE(a->treeItem->font(0).bold());
    EXPECT_FALSE(b->treeItem->font(0).bold());

    // A single click in column 1 toggles the visibility of the clicked row's model, whichever
    // model is current: a is current here and has to stay visible.
    clickRow(s, b, 1);
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(a->isVisible());

    // The colour has to be queued before the click, since the click itself opens the colour dialog
    // and takes the answer.
    s.dialogs.colors = {QColor(0, 255, 0)};
    clickRow(s, b, 2);
    EXPECT_EQ(b->getColor(), QColor(0, 255, 0));
    EXPECT_NE(a->getColor(), QColor(0, 255, 0));
}
