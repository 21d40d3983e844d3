#pragma once
// Dock panel; its form and behaviour come with the panel itself.
#include <QDockWidget>

class Stereo3DControl : public QDockWidget {
};
