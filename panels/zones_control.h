#pragma once
// Which zones of the current model are drawn: one row per zone, grid zones first.
#include "panels/panel_frame.h"

#include <QList>
#include <QStringList>

class QListWidget;
class QPushButton;

struct Ui_ZonesControl : Ui_PanelFrame {
    QListWidget* listWidget_zones;
    QPushButton* pushButton_apply;
    QPushButton* pushButton_selectAll;
    QPushButton* pushButton_deselectAll;

    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);
};

class ZonesControl : public FramedPanel<Ui_ZonesControl> {
    Q_OBJECT
public:
    ZonesControl(QWidget* parent, GLWidget* view);

    // Row i shows zoneNames[i] and stands for zone number zoneNumbers[i].
    QStringList zoneNames;
    QList<int> zoneNumbers;

private slots:
    void SelectAll();
    void DeSelectAll();

public slots:
    // The selected rows' numbers become the model's visible zones, following the IJK
    // panel's slices; the Materials panel then lists the materials of those zones.
    void ChangeView();
    // One row per zone, all selected, and applied.
    void initFields();
};
