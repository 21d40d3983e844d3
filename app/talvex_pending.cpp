// Operations of the main window whose bodies come with model information and the
// preferences dialog.
#include "app/talvex.h"

void Talvex::preferences() {}
void Talvex::model_info() {}
