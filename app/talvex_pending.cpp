// Operations of the main window whose bodies come with model information.
#include "app/talvex.h"

void Talvex::model_info() {}
