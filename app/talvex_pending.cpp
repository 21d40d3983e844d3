// Operations of the main window whose bodies come with the preferences dialog.
#include "app/talvex.h"

void Talvex::preferences() {}
