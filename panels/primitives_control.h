#pragma once
// Which cell kinds the mesh zones of the current model draw.
#include "panels/panel_frame.h"

#include "geometry/zone_vocabulary.h"

class QListWidget;
class QPushButton;

struct Ui_PrimitivesControl : Ui_PanelFrame {
    QListWidget* listWidget_primitives;
    QPushButton* pushButton_apply;
    QPushButton* pushButton_selectAll;
    QPushButton* pushButton_deselectAll;

    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);
};

class PrimitivesControl : public FramedPanel<Ui_PrimitivesControl> {
    Q_OBJECT
public:
    PrimitivesControl(QWidget* parent, GLWidget* view);
    // The interface update's refresh: initFields.
    void refreshFromView() override { initFields(); }

    // A list text for a kind code: the polygon's vertex count or the solid's name.
    QString textOfKind(int kind) const;
    // The kind code of a list text: a solid's name, else the number the text holds.
    int kindOfText(const QString& text) const;

    // 1 for each kind code with cells in some mesh zone of the current model.
    unsigned char presentKinds[KIND_COUNT] = {};
    const QString pyramidName;
    const QString prismName;
    const QString hexahedronName;
    const QString tetrahedronName;

private slots:
    void SelectAll();
    void DeSelectAll();
    // "Apply" only while some entry is selected.
    void EnableButton();

public slots:
    // In every mesh zone exactly the selected kinds are drawn.
    void ChangeView();
    // Every kind present in the mesh zones, all selected.
    void initFields();
};
