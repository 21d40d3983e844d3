/*
 * Builds a dock frame without fields of its own and passes the stored value to the view as its
 * opacity.
 */
#include "panels/opacity_control.h"

void Ui_OpacityControl::setupUi(QDockWidget* dock)
{
    // Creates the contents widget that setWidget takes below, so it has to run first.
    setupFrame(dock, PanelKind::Opacity);
    dock->setEnabled(true);
    dock->setFloating(false);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    dock->setWidget(dockWidgetContents);
    retranslateFrame(dock, PanelKind::Opacity);
    QMetaObject::connectSlotsByName(dock);
}

OpacityControl::OpacityControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_) { show(); }

// Does nothing yet.
void OpacityControl::initialize() {}

void OpacityControl::ChangeView()
{
    if (view) view->changeOpacity(value);
}
