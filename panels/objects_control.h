#pragma once
// The Objects panel: the model tree with a visibility icon and a colour swatch on every
// row. From it models are made current, shown, hidden, recoloured, renamed and deleted.
#include "model/model_class.h"
#include "panels/panel_frame.h"

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

struct Ui_ObjectsControl : Ui_PanelFrame {
    QVBoxLayout* verticalLayout;
    QTreeWidget* treeWidget_objects;

    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);
};

class ObjectsControl : public FramedPanel<Ui_ObjectsControl> {
    Q_OBJECT
public:
    ObjectsControl(QWidget* parent, GLWidget* view);
    ~ObjectsControl() override;

    // The model a row stands for; null for a row without one.
    static ModelClass* modelOf(const QTreeWidgetItem* item);
    void rebuildTree();

    QMenu* contextMenu;

public slots:
    void updateFields();
    void itemClicked(QTreeWidgetItem* item, int column);
    void itemDoubleClicked(QTreeWidgetItem* item, int column);
    void contextMenuSelectElement();
    void contextMenuShowhideElement();
    // The given model, or the current one.
    void contextMenuChangeColorElement(ModelClass* model = nullptr);
    void contextMenuChangeNameElement();
    void contextMenuDeleteElement();
    void contextMenuJoinSelected();
    void ShowContexMenu();

private:
    void placeRow(QTreeWidgetItem* item);
    QList<QPointer<ModelClass>> selectedModels() const;
    // Each model shows or hides; the scene takes every model with it.
    void switchVisibility(const QList<QPointer<ModelClass>>& models);
};
