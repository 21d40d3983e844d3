// Slots of the view that do nothing yet: display modes, export and printing, picking, the
// ruler and mass selection. They exist so that the main window's
// connections and the panels can be wired now.
#include "view/gl_widget.h"

void GLWidget::save2pic() {}
void GLWidget::moveAllCenter() {}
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
void GLWidget::changeViewColorLines() {}
void GLWidget::changeViewTransparent(bool) {}
void GLWidget::changeViewBBox() {}
void GLWidget::rulerClick() {}
void GLWidget::massSelectClick(bool) {}
void GLWidget::massSelectCheckClick(bool) {}
void GLWidget::massSelectClearClick() {}
void GLWidget::massSelectEditMaterialClick() {}
void GLWidget::changeViewInnerEdges() {}
void GLWidget::changeShowAxes() {}
void GLWidget::changeOpacity(int) {}
