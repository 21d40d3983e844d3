// Operations of the main window whose bodies come with the file roads, the settings file,
// model information and the preferences dialog.
#include "app/talvex.h"

void Talvex::loadSettings(bool) {}
void Talvex::saveSettings() {}
bool Talvex::loadFile(const QString&) { return false; }

void Talvex::preferences() {}
void Talvex::model_info() {}
void Talvex::openFile() {}
void Talvex::saveAsMESH() {}
void Talvex::saveAsOFF() {}
void Talvex::saveAsVTK() {}
void Talvex::saveAsOBJ() {}
void Talvex::saveAsPLY() {}
void Talvex::saveAsDAT() {}
void Talvex::saveAsStarCD() {}
void Talvex::saveAsBinarySTL() {}
void Talvex::saveAsTextSTL() {}
void Talvex::saveAs(const QString&, bool) {}
void Talvex::refreshFile() {}
void Talvex::clearRecentFileList() {}
void Talvex::openRecentFile() {}
