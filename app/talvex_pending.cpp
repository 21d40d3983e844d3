// Operations of the main window whose bodies come with panel management, the Intersection
// panel, model information and the preferences dialog.
#include "app/talvex.h"

void Talvex::createPanel(PanelKind) {}
void Talvex::removePanel(PanelKind) {}
void Talvex::removeSelectedModels() {}
bool Talvex::cutPlaneMode() const { return false; }

void Talvex::preferences() {}
void Talvex::model_info() {}
