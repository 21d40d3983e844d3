#pragma once
// Dock panel; its form and behaviour come with the panel itself.
#include <QDockWidget>

class IJKControl : public QDockWidget {
};
