// Slots of the view that do nothing yet: the model operations. They exist so that the main
// window's connections and the panels can be wired now.
#include "view/gl_widget.h"

void GLWidget::getCloneFullModel() {}
void GLWidget::getModelFromSelection() {}
void GLWidget::getModelFromVisible() {}
void GLWidget::convertGridToMesh() {}
void GLWidget::convert6CellFuncsTo2VertFuncs() {}
void GLWidget::actionCreateSurfaceOfModel() {}
void GLWidget::actionTopologyMergeVertices() {}
void GLWidget::changeViewCubeIntersect() {}
void GLWidget::getSplice() {}
void GLWidget::fmzcm() {}
void GLWidget::findBorderEdges() {}
void GLWidget::findBorderMaterialEdges() {}
