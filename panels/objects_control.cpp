/*
 * Keeps a tree of rows in step with the view's model list and turns clicks and menu actions on the
 * rows into calls on that list. A model holds its row in treeItem and the row holds the model's
 * pointer in its user data, so either leads to the other. updateFields creates missing rows and
 * refreshes and nests the rest when the list or a visibility changes; rebuildTree clears the tree,
 * runs updateFields and only then hangs the parentless rows at the top. Index 0 of the list is the
 * scene, which can be neither deleted nor joined from here.
 */
#include "panels/objects_control.h"

#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "view/dialogs.h"
#include "view/gl_context_guard.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString swatchStyle(const QColor& color)
{
    return "QLabel { margin:1px;background:" + color.name() + ";border:#000000;}";
}

// The colour the model's faces are drawn with. Every load re-applies the configured colours
// over a colour of the model's own, so the swatch follows the zones, not the model record;
// a model without zones (the scene) shows its own colour.
QColor drawnColor(const ModelClass* model)
{
    // The first mesh zone decides, then the first grid zone; the cast gives both branches the
    // common base type that the conditional needs.
    const BasicClass* zone = !model->meshes.isEmpty() ? static_cast<const BasicClass*>(model->meshes.first())
                             : !model->grids.isEmpty() ? model->grids.first()
                                                       : nullptr;
    if (!zone) return model->getColor();
    return QColor::fromRgbF(zone->frontColor[0], zone->frontColor[1], zone->frontColor[2]);
}
}  // namespace

void Ui_ObjectsControl::setupUi(QDockWidget* dock)
{
    // Creates dockWidgetContents, so it has to run before the layout and the tree take that widget
    // as their parent.
    setupFrame(dock, PanelKind::Objects);
    verticalLayout = new QVBoxLayout(dockWidgetContents);
    verticalLayout->setSpacing(0);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    treeWidget_objects = new QTreeWidget(dockWidgetContents);
    treeWidget_objects->setObjectName("treeWidget_objects");
    treeWidget_objects->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    treeWidget_objects->setAutoFillBackground(false);
    treeWidget_objects->setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalLayout->addWidget(treeWidget_objects);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void Ui_ObjectsControl::retranslateUi(QDockWidget* dock)
{
    retranslateFrame(dock, PanelKind::Objects);
    QTreeWidgetItem* header = treeWidget_objects->headerItem();
    header->setText(1, QCoreApplication::translate("ObjectsControl", "v", "visible"));
    header->setText(0, QCoreApplication::translate("ObjectsControl", "name"));
}

ObjectsControl::ObjectsControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_)
{
    QTreeWidget* tree = ui->treeWidget_objects;
    // Column 0 holds the name, 1 the visibility icon and 2 the colour swatch; itemClicked tells
    // the actions apart by these numbers.
    tree->setColumnCount(3);
    tree->setHeaderLabels({QStringLiteral("Name"), QString(), QString()});
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    tree->setColumnWidth(0, 175);
    tree->setColumnWidth(1, 22);
    tree->setColumnWidth(2, 22);

    rebuildTree();
    // A double click on a name makes the model current, so it must not also fold or unfold the
    // row.
    tree->setExpandsOnDoubleClick(false);
    if (const ModelClass* current = view->modelList.active())
        if (current->treeItem && current->treeItem->treeWidget() == tree) current->treeItem->setSelected(true);

    connect(&view->modelList, &ModelListClass::updateList, this, &ObjectsControl::updateFields);
    connect(tree, &QTreeWidget::itemClicked, this, &ObjectsControl::itemClicked);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &ObjectsControl::itemDoubleClicked);
    show();

    contextMenu = new QMenu(tree);
    // Qt pops up the actions added to the tree itself, in the order of the addActions call; an
    // action missing there would not show.
    tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(contextMenu, &QMenu::aboutToShow, this, &ObjectsControl::ShowContexMenu);
    auto* setActive = new QAction(tr("Set active"), contextMenu);
    auto* showHide = new QAction(tr("Show/Hide"), contextMenu);
    auto* changeColor = new QAction(tr("Change color"), contextMenu);
    auto* remove = new QAction(tr("Delete"), contextMenu);
    auto* join = new QAction(tr("Join models"), contextMenu);
    auto* rename = new QAction(tr("Change name"), contextMenu);
    tree->addActions({setActive, remove, join, showHide, changeColor, rename});
    connect(setActive, &QAction::triggered, this, &ObjectsControl::contextMenuSelectElement);
    connect(showHide, &QAction::triggered, this, &ObjectsControl::contextMenuShowhideElement);
    // triggered carries a bool that does not fit the slot's model parameter; the lambda drops it,
    // and the null default then means the current model.
    connect(changeColor, &QAction::triggered, this, [this] { contextMenuChangeColorElement(); });
    connect(rename, &QAction::triggered, this, &ObjectsControl::contextMenuChangeNameElement);
    connect(remove, &QAction::triggered, this, &ObjectsControl::contextMenuDeleteElement);
    connect(join, &QAction::triggered, this, &ObjectsControl::contextMenuJoinSelected);
}

ObjectsControl::~ObjectsControl()
{
    // The rows go with the tree; the models must not keep them. Without the view the
    // models are gone already, and their rows with them.
    if (!view) return;
    // ui is still valid here, as the base class deletes it after this body. A row in another tree
    // is left to its model.
    for (ModelClass* model : view->modelList.models)
        if (model->treeItem && model->treeItem->treeWidget() == ui->treeWidget_objects) model->treeItem = nullptr;
}

ModelClass* ObjectsControl::modelOf(const QTreeWidgetItem* item)
{
    if (!item) return nullptr;
    const QVariant data = item->data(0, Qt::UserRole);
    // Only the exact type void* passes, so whoever writes this role must wrap the pointer as
    // updateFields does; missing data yields null too.
    if (data.metaType() != QMetaType::fromType<void*>()) return nullptr;
    return static_cast<ModelClass*>(data.value<void*>());
}

// Takes a row out of wherever it hangs, so that it can hang under another row.
void ObjectsControl::placeRow(QTreeWidgetItem* item)
{
    QTreeWidget* tree = ui->treeWidget_objects;
    // A top-level row has no parent() and must be taken out through the tree; a row that hangs
    // nowhere is left alone.
    if (QTreeWidgetItem* parent = item->parent())
        parent->removeChild(item);
    else if (item->treeWidget() == tree)
        tree->takeTopLevelItem(tree->indexOfTopLevelItem(item));
}

// Gives every model a row and nests it under its parent's row, but leaves a new row without a
// parent outside the tree: hanging it at the top is rebuildTree's part.
void ObjectsControl::updateFields()
{
    if (!view) return;
    ModelListClass& list = view->modelList;
    QTreeWidget* tree = ui->treeWidget_objects;
    // Moving rows drops their selection, and navigation acts on the selection.
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    const QFont normal;
    QFont bold = normal;
    bold.setWeight(QFont::Bold);

    // All rows have to exist before the next loop, which looks up the rows of children that may
    // stand later in the list.
    for (ModelClass* model : list.models) {
        if (model->treeItem) continue;
        // The 0 is the item type, not a parent, so the row starts outside any tree.
        model->treeItem = new QTreeWidgetItem(0);
        connect(model, &ModelClass::changeVisible, this, &ObjectsControl::updateFields);
    }

    for (int i = 0; i < list.count(); ++i) {
        ModelClass* model = list.at(i);
        QTreeWidgetItem* item = model->treeItem;
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(model));
        item->setText(0, model->getTitle());
        item->setFont(0, i == list.activeIndex() ? bold : normal);
        item->setData(1, Qt::UserRole, i);
        item->setIcon(1, QIcon(model->isVisible() ? ":/show" : ":/hide"));

        // A swatch that never reached the tree has no owner but the model.
        if (model->colorSwatch && !model->colorSwatch->parent()) delete model->colorSwatch.data();
        auto* swatch = new QLabel;
        swatch->setFixedHeight(18);
        swatch->setFixedWidth(18);
        swatch->setStyleSheet(swatchStyle(drawnColor(model)));
        model->colorSwatch = swatch;
        // Only a row already in the tree can carry a widget; for the others rebuildTree attaches
        // the remembered swatch later.
        if (item->treeWidget() == tree) tree->setItemWidget(item, 2, swatch);

        QList<QTreeWidgetItem*> wanted;
        for (const ModelClass* child : model->children)
            if (child->treeItem) wanted.append(child->treeItem);
        QList<QTreeWidgetItem*> present;
        for (int k = 0; k < item->childCount(); ++k) present.append(item->child(k));
        // Order counts as well as membership: with children A, C and rows A, B, C the lists differ
        // and the rows are hung anew, while equal lists are left alone so that their expansion
        // survives.
        if (wanted != present) {
            // The old children are freed first, then placeRow frees the wanted ones that hang
            // elsewhere, because addChildren accepts only free rows.
            item->takeChildren();
            for (QTreeWidgetItem* row : wanted) placeRow(row);
            item->addChildren(wanted);
        }
    }

    // Every ancestor of the current model is expanded; a parent outside the list ends it.
    for (int i = list.activeIndex(); i > 0;) {
        // With the current model at 5, its parent at 2 and the scene at 0 as that one's parent,
        // rows 2 and 0 are expanded and the loop stops at 0.
        const ModelClass* parent = list.at(i)->parentModel;
        if (!parent) break;
        if (parent->treeItem && parent->treeItem->treeWidget() == tree) parent->treeItem->setExpanded(true);
        i = list.indexOf(parent);
    }

    for (QTreeWidgetItem* item : selected)
        if (item->treeWidget() == tree) item->setSelected(true);
    if (const ModelClass* current = list.active())
        if (current->treeItem && current->treeItem->treeWidget() == tree) current->treeItem->setSelected(true);

    view->updateInterface();
}

void ObjectsControl::rebuildTree()
{
    QTreeWidget* tree = ui->treeWidget_objects;
    tree->clear();
    // Rows still held by an Objects panel on its way out stay with it.
    for (ModelClass* model : view->modelList.models)
        if (model->treeItem && model->treeItem->treeWidget() && model->treeItem->treeWidget() != tree)
            model->treeItem = nullptr;
    // Rows are made and nested while still outside the tree, so the loop below can tell a root by
    // its missing parent.
    updateFields();
    for (ModelClass* model : view->modelList.models) {
        QTreeWidgetItem* item = model->treeItem;
        if (!item || item->parent() || item->treeWidget() == tree) continue;
        tree->addTopLevelItem(item);
        item->setExpanded(true);
    }
    // Swatches can be shown only once their rows are in the tree.
    for (ModelClass* model : view->modelList.models)
        if (model->treeItem && model->colorSwatch && model->treeItem->treeWidget() == tree)
            tree->setItemWidget(model->treeItem, 2, model->colorSwatch);
}

void ObjectsControl::itemDoubleClicked(QTreeWidgetItem* item, int column)
{
    ModelClass* model = modelOf(item);
    if (!model || column != 0 || !view) return;
    view->modelList.setActive(view->modelList.indexOf(model));
    view->updateInterface();
    view->repaint();
}

void ObjectsControl::itemClicked(QTreeWidgetItem* item, int column)
{
    ModelClass* model = modelOf(item);
    if (!model) return;
    // The icon acts on all selected rows, the swatch only on the clicked model.
    if (column == 1)
        contextMenuShowhideElement();
    else if (column == 2)
        contextMenuChangeColorElement(model);
}

void ObjectsControl::contextMenuSelectElement()
{
    const QList<QTreeWidgetItem*> selected = ui->treeWidget_objects->selectedItems();
    if (selected.isEmpty() || !view) return;
    const ModelClass* model = modelOf(selected.first());
    if (model) view->modelList.setActive(view->modelList.indexOf(model));
}

// Guarded pointers turn null when a model is deleted while the list is being worked through. A row
// without a model also gives a null entry, so callers test each one.
QList<QPointer<ModelClass>> ObjectsControl::selectedModels() const
{
    QList<QPointer<ModelClass>> models;
    for (const QTreeWidgetItem* item : ui->treeWidget_objects->selectedItems()) models.append(modelOf(item));
    return models;
}

void ObjectsControl::contextMenuShowhideElement() { switchVisibility(selectedModels()); }

void ObjectsControl::switchVisibility(const QList<QPointer<ModelClass>>& models)
{
    if (!view) return;
    ModelListClass& list = view->modelList;
    GLContextGuard guard(view);
    for (ModelClass* model : models) {
        if (!model) continue;
        model->switchVisible();
        // At index 0 stands the scene: once it has turned hidden, a visible model is switched and
        // an already hidden one is left, so that both match the scene.
        if (list.indexOf(model) != 0) continue;
        // All models follow the scene.
        for (int i = 1; i < list.count(); ++i)
            if (list.at(i)->isVisible() != model->isVisible()) list.at(i)->switchVisible();
    }
}

void ObjectsControl::contextMenuChangeColorElement(ModelClass* model)
{
    if (!model && view) model = view->modelList.active();
    if (!model) return;
    const QColor chosen = dialogs().getColor(drawnColor(model), this);
    if (!chosen.isValid()) return;
    GLContextGuard guard(view);
    model->setColor(chosen.red(), chosen.green(), chosen.blue());
    // Read back through drawnColor instead of taken from chosen, so the swatch shows the colour
    // the zones now hold.
    if (model->colorSwatch) model->colorSwatch->setStyleSheet(swatchStyle(drawnColor(model)));
    if (view) view->updateGL();
}

void ObjectsControl::contextMenuChangeNameElement()
{
    ModelClass* model = view ? view->modelList.active() : nullptr;
    if (!model) return;
    bool ok = false;
    const QString name = dialogs().getText(this, tr("Rename object"), tr("Enter new name"), model->getTitle(), &ok);
    if (!ok || name.isEmpty()) return;
    model->setName(name);
    updateFields();
}

void ObjectsControl::contextMenuDeleteElement()
{
    if (!view) return;
    ModelListClass& list = view->modelList;
    // Models read first: a selected descendant may go with its ancestor.
    QList<QPointer<ModelClass>> models;
    for (const QTreeWidgetItem* item : ui->treeWidget_objects->selectedItems()) models.append(modelOf(item));
    GLContextGuard guard(view);
    bool removed = false;
    int candidate = 0;
    for (ModelClass* model : models) {
        // A model already gone with its ancestor is null and becomes -1, which the next test skips
        // together with the scene at 0.
        const int i = model ? list.indexOf(model) : -1;
        if (i <= 0) continue;
        // Counted before the removal, as the model may not exist afterwards.
        const int descendants = model->countChildren();
        list.remove(i);
        candidate = (list.count() >= i ? i - 1 : i) - descendants;
        removed = true;
    }
    // Set once after the loop, so the last removal decides the current model; when nothing was
    // removed the current one stays.
    if (removed) list.setActive(candidate);
    view->updateInterface();
    view->updateGL();
}

void ObjectsControl::contextMenuJoinSelected()
{
    if (!view) return;
    ModelListClass& list = view->modelList;
    QList<int> indices;
    for (const QTreeWidgetItem* item : ui->treeWidget_objects->selectedItems()) {
        const ModelClass* model = modelOf(item);
        const int i = model ? list.indexOf(model) : -1;
        if (i == 0) return;  // the scene is never joined
        if (i > 0) indices.append(i);
    }
    if (indices.isEmpty()) return;
    // Taken before the joint model enters the list, since a refresh then may change the selection.
    const QList<QPointer<ModelClass>> sources = selectedModels();

    ModelClass* joint = view->joinModels(indices);
    joint->children.clear();
    // A join without vertices (only grids, or numbers beyond int) or one that cannot be
    // prepared adds nothing, and the sources stay as they are.
    const bool empty = std::none_of(joint->meshes.begin(), joint->meshes.end(),
                                    [](const MeshClass* zone) { return zone->nVertices > 0; });
    if (empty) delete joint;
    // The test of empty comes first so that the deleted joint never reaches addPreparedModel.
    if (empty || !view->addPreparedModel(joint, true)) {
        warnNoPoints(this);
        return;
    }
    // The joint model stands for its sources: they are hidden, and a hidden one stays so.
    GLContextGuard guard(view);
    for (ModelClass* source : sources)
        if (source && source->isVisible()) source->setVisible(false);
}

void ObjectsControl::ShowContexMenu() { qDebug() << "ObjectsControl::ShowContexMenu"; }
