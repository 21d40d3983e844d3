// Slots of the view that do nothing yet: display modes, export and printing, picking, the
// ruler, mass selection and the model operations. They exist so that the main window's
// connections and the panels can be wired now.
#include "view/gl_widget.h"

void GLWidget::save2pic() {}
void GLWidget::moveAllCenter() {}
void GLWidget::getCloneFullModel() {}
void GLWidget::getModelFromSelection() {}
void GLWidget::getModelFromVisible() {}
void GLWidget::convertGridToMesh() {}
void GLWidget::convert6CellFuncsTo2VertFuncs() {}
void GLWidget::actionCreateSurfaceOfModel() {}
void GLWidget::actionTopologyMergeVertices() {}
void GLWidget::printGLpreview() {}
void GLWidget::printGLprint(QPrinter*) {}
void GLWidget::pointEditClick() {}
void GLWidget::changePointAttr(_DREAL, _DREAL, _DREAL) {}
void GLWidget::changeLightPoints() {}
void GLWidget::changeLightEdges() {}
void GLWidget::changeLightFaces() {}
void GLWidget::changeViewPoint(bool) {}
void GLWidget::changeViewEdges(int) {}
void GLWidget::changeViewEdgesSurface() {}
void GLWidget::changeViewEdgesContour() {}
void GLWidget::changeViewFaces(int) {}
void GLWidget::changeViewFacesNormal() {}
void GLWidget::changeViewFacesSurface() {}
void GLWidget::changeViewFacesHidden() {}
void GLWidget::changeViewFacesMaterial() {}
void GLWidget::changeViewFacesFunction() {}
void GLWidget::changeViewIso() {}
void GLWidget::changeViewCubeIntersect() {}
void GLWidget::changeViewColorLines() {}
void GLWidget::changeViewTransparent(bool) {}
void GLWidget::changeViewBBox() {}
void GLWidget::rulerClick() {}
void GLWidget::getSplice() {}
void GLWidget::massSelectClick(bool) {}
void GLWidget::massSelectCheckClick(bool) {}
void GLWidget::massSelectClearClick() {}
void GLWidget::massSelectEditMaterialClick() {}
void GLWidget::changeViewInnerEdges() {}
void GLWidget::changeShowAxes() {}
void GLWidget::changeOpacity(int) {}
void GLWidget::fmzcm() {}
void GLWidget::findBorderEdges() {}
void GLWidget::findBorderMaterialEdges() {}
