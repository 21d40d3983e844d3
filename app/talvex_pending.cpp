// Slots of the main window that do nothing yet: the preferences dialog.
#include "app/talvex.h"

void Talvex::preferences() {}
