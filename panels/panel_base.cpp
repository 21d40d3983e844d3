#include "panels/panel_base.h"

PanelBase::PanelBase(QWidget* parent) : QDockWidget(parent) {}
