// The model's side of the object tree: rows and swatches made by the panel, owned by
// the model. Needs the QApplication of a display.
#include "model/model_class.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <memory>

namespace {
class ObjectTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(QApplication::instance(), nullptr) << "widget tests need a display (run under xvfb-run)";
        tree = std::make_unique<QTreeWidget>();
        tree->setColumnCount(2);
        tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }

    // A row under the parent's row (or at the top) with a swatch, as the panel makes them.
    void addRow(ModelClass* m, ModelClass* parent)
    {
        m->treeItem = parent && parent->treeItem ? new QTreeWidgetItem(parent->treeItem) : new QTreeWidgetItem(tree.get());
        m->treeItem->setText(0, m->getTitle());
        m->colorSwatch = new QLabel;
        tree->setItemWidget(m->treeItem, 1, m->colorSwatch);
    }

    std::unique_ptr<QTreeWidget> tree;
};

int rowCount(const QTreeWidget& tree)
{
    int n = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) ++n;
    return n;
}
}  // namespace

TEST_F(ObjectTree, SelectionCoversDescendants)
{
    ModelClass* root = new ModelClass;
    ModelClass* child = new ModelClass;
    ModelClass* rowless = new ModelClass;  // no row: asks its parent
    ModelClass* other = new ModelClass;
    child->setParentModel(root);
    rowless->setParentModel(child);
    addRow(root, nullptr);
    addRow(child, root);
    addRow(other, nullptr);

    EXPECT_FALSE(isModelSelected(nullptr));
    EXPECT_FALSE(isModelSelected(rowless));
    root->treeItem->setSelected(true);
    for (const ModelClass* m : {root, child, rowless}) EXPECT_TRUE(isModelSelected(m));
    EXPECT_FALSE(isModelSelected(other));

    root->treeItem->setSelected(false);
    child->treeItem->setSelected(true);
    EXPECT_FALSE(isModelSelected(root));
    EXPECT_TRUE(isModelSelected(rowless));

    // A row outside any tree counts as not selected.
    QTreeWidgetItem* loose = new QTreeWidgetItem;
    loose->setSelected(true);
    ModelClass looseModel;
    looseModel.treeItem = loose;
    EXPECT_FALSE(isModelSelected(&looseModel));

    delete root;
    delete other;
}

TEST_F(ObjectTree, DeletingAModelTakesOnlyItsOwnRowAndSwatch)
{
    ModelClass* source = new ModelClass;
    ModelClass* section = new ModelClass;
    ModelClass* neighbour = new ModelClass;
    section->setParentModel(source);
    addRow(source, nullptr);
    addRow(section, source);
    addRow(neighbour, nullptr);
    // A row of another model placed under this model's row by the panel.
    ModelClass* lodger = new ModelClass;
    addRow(lodger, source);
    ASSERT_EQ(rowCount(*tree), 4);

    const QPointer<QLabel> sourceSwatch = source->colorSwatch;
    const QPointer<QLabel> sectionSwatch = section->colorSwatch;
    delete source;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sourceSwatch.isNull());
    EXPECT_TRUE(sectionSwatch.isNull());
    EXPECT_EQ(rowCount(*tree), 1);
    EXPECT_EQ(tree->topLevelItem(0), neighbour->treeItem);
    EXPECT_FALSE(neighbour->colorSwatch.isNull());
    EXPECT_EQ(lodger->treeItem->parent(), nullptr);  // taken out, still alive

    // The tree disposes of a swatch it replaces; the model then holds none.
    tree->setItemWidget(neighbour->treeItem, 1, new QLabel);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(neighbour->colorSwatch.isNull());
    delete neighbour;
    delete lodger;
    EXPECT_EQ(rowCount(*tree), 0);
}
