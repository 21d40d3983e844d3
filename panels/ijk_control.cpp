#include "panels/ijk_control.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QSpinBox>

namespace {
// -1 is no slice on that axis.
QSpinBox* sliceSpin(QWidget* parent, const char* name, int y)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setGeometry(60, y, 90, 22);
    spin->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    spin->setRange(-1, 1 << 20);
    spin->setValue(-1);
    return spin;
}
}  // namespace

void Ui_IJKControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::IJK);
    set_i = sliceSpin(dockWidgetContents, "set_i", 0);
    set_j = sliceSpin(dockWidgetContents, "set_j", 26);
    set_k = sliceSpin(dockWidgetContents, "set_k", 52);
    checkBox_edges = new QCheckBox(dockWidgetContents);
    checkBox_edges->setObjectName("checkBox_edges");
    checkBox_edges->setGeometry(4, 47, 151, 17);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void Ui_IJKControl::retranslateUi(QDockWidget* dock)
{
    retranslateFrame(dock, PanelKind::IJK);
    checkBox_edges->setText(QCoreApplication::translate("IJKControl", "Edges in intersections"));
}

IJKControl::IJKControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_) { show(); }

void IJKControl::DrawEdges() { ++drawEdgesCalls; }
