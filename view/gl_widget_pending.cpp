// Slots of the view that do nothing yet: display modes, export and printing, picking, the
// ruler, mass selection and the model operations. They exist so that the main window's
// connections and the panels can be wired now.
#include "view/gl_widget.h"

void GLWidget::save2pic() {}
void GLWidget::getCloneFullModel() {}
void GLWidget::getModelFromSelection() {}
void GLWidget::getModelFromVisible() {}
void GLWidget::convertGridToMesh() {}
void GLWidget::convert6CellFuncsTo2VertFuncs() {}
void GLWidget::actionCreateSurfaceOfModel() {}
void GLWidget::actionTopologyMergeVertices() {}
void GLWidget::printGLpreview() {}
void GLWidget::printGLprint(QPrinter*) {}
void GLWidget::changeViewCubeIntersect() {}
void GLWidget::getSplice() {}
void GLWidget::fmzcm() {}
void GLWidget::findBorderEdges() {}
void GLWidget::findBorderMaterialEdges() {}
