// Slots of the main window that do nothing yet: model information and the preferences
// dialog.
#include "app/talvex.h"

void Talvex::preferences() {}
void Talvex::model_info() {}
