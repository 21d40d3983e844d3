#pragma once
// Dock panel; its form and behaviour come with the panel itself.
#include <QDockWidget>

class MaterialsControl : public QDockWidget {
};
