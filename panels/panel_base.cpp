#include "panels/panel_base.h"

PanelBase::PanelBase(QWidget* parent) : QDockWidget(parent) {}

// A floating panel closes its window as it goes, after its own part is gone: a field that
// loses the focus then (a spin box ends its editing) must not call the panel's slots.
PanelBase::~PanelBase()
{
    for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
}

// A panel that follows its contents asks for the least size that shows every text: a list
// in it takes no more room than the panel table gives.
QSize PanelBase::sizeHint() const { return followsContents ? minimumSizeHint() : QDockWidget::sizeHint(); }
