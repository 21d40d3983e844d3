// A slot of the main window that does nothing yet: model information.
#include "app/talvex.h"

void Talvex::model_info() {}
