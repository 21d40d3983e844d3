#include "panels/panel_base.h"

#include <QEvent>
#include <QScopedValueRollback>

PanelBase::PanelBase(QWidget* parent) : QDockWidget(parent) {}

// A panel that follows its contents asks for the least size that shows every text: a list
// in it takes no more room than the panel table gives.
QSize PanelBase::sizeHint() const { return followsContents ? minimumSizeHint() : QDockWidget::sizeHint(); }

bool PanelBase::event(QEvent* event)
{
    const QScopedValueRollback<bool> release(releasing, releasing || event->type() == QEvent::MouseButtonRelease);
    return QDockWidget::event(event);
}
