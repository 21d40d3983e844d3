/*
 * Creates the form's actions from one constant table, kActions, and sets their texts from the same
 * table. setupActions walks the rows, makes an action for each and stores it in the form field
 * that the row points to; only then can the exclusive groups be put together from those fields.
 * retranslateActions walks the rows again for the texts, so it needs setupActions to have run. A
 * new action needs a field in Ui_MainWindow and a row here, then a place in a menu or bar and a
 * connection. The recentFileActs array has no rows and is not filled here.
 */
#include "app/main_window_form.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>

namespace {

// Says which of the two key columns of an ActionRow setupActions reads, so that the unused column
// can hold a placeholder.
enum class Keys {
    // No shortcut is set; these rows carry nullptr and UnknownKey in the key columns.
    None,
    Fixed,          // a fixed sequence such as Alt+P
    StandardAll,    // every platform binding of a standard key
    StandardFirst,  // only the primary binding of a standard key
};

// One action as constant data. The field order is also the order of the values in ROW, which fills
// the struct by position, so a field added or moved here must be added or moved there too.
struct ActionRow {
    // A pointer to member, because the table exists before there is a form: it names the field,
    // and this->*row.member later finds it in the form at hand.
    QAction* Ui_MainWindow::*member;
    // Spelled by ROW from the field's own name, so the two cannot drift apart when a field is
    // renamed.
    const char* objectName;
    // The untranslated source text, which is also the key for looking up the translation; changing
    // a word here loses the existing translation until the catalogue follows.
    const char* text;
    // A Qt resource path, or null for an action without an icon.
    const char* icon;
    Keys keys;
    // Read only for Keys::Fixed and null in the other rows.
    const char* fixedKeys;
    // Read only for the two Standard kinds; the other rows hold UnknownKey.
    QKeySequence::StandardKey standardKey;
    // Must be true for the members of the action groups below, since a group can only keep one
    // action checked if its actions can be checked at all.
    bool checkable;
};

// Builds one row from bare words. For actionZoomIn it yields &Ui_MainWindow::actionZoomIn, the
// string "actionZoomIn", Keys::StandardFirst and QKeySequence::ZoomIn, so the key arguments are
// written without their scope. It is undefined again right after the table.
#define ROW(name, text, icon, keys, fixed, standard, checkable) \
    {&Ui_MainWindow::name, #name, text, icon, Keys::keys, fixed, QKeySequence::standard, checkable}

// In the order of the form record; the texts are set by retranslateUi.
const ActionRow kActions[] = {
    ROW(actionOpen, QT_TRANSLATE_NOOP("MainWindow", "Open..."), ":/open", StandardAll, nullptr, Open, false),
    ROW(actionRefresh, QT_TRANSLATE_NOOP("MainWindow", "Refresh"), ":/refresh", StandardAll, nullptr, Refresh, false),
    ROW(actionRemove, QT_TRANSLATE_NOOP("MainWindow", "Close"), ":/delete", StandardAll, nullptr, Delete, false),
    ROW(actionClearRecentFiles, QT_TRANSLATE_NOOP("MainWindow", "Clear list"), nullptr, None, nullptr, UnknownKey, false),
    ROW(actionSaveAsMESH, QT_TRANSLATE_NOOP("MainWindow", "Save As .MESH..."), ":/save", None, nullptr, UnknownKey, false),
    ROW(actionSaveAsOFF, QT_TRANSLATE_NOOP("MainWindow", "Save As .OFF..."), ":/save", None, nullptr, UnknownKey, false),
    ROW(actionSaveAsVTK, QT_TRANSLATE_NOOP("MainWindow", "Save As .VTK..."), ":/save", None, nullptr, UnknownKey, false),
    ROW(actionSaveAsOBJ, QT_TRANSLATE_NOOP("MainWindow", "Save As .OBJ..."), ":/save", None, nullptr, UnknownKey, false),
    ROW(actionSaveAsPLY, QT_TRANSLATE_NOOP("MainWindow", "Save As .PLY..."), ":/save", None, nullptr, UnknownKey, false),
    ROW(actionSaveAsDAT, QT_TRANSLATE_NOOP("MainWindow", "Save As .DAT..."), ":/save", None, nullptr, UnknownKey, false),
    ROW(actionSaveAsImage, QT_TRANSLATE_NOOP("MainWindow", "Save As Image"), ":/save", None, nullptr, UnknownKey, false),
    ROW(actionSaveAsBinarySTL, QT_TRANSLATE_NOOP("MainWindow", "Save As binary .STL..."), ":/save", None, nullptr, UnknownKey, false),
    ROW(actionSaveAsTextSTL, QT_TRANSLATE_NOOP("MainWindow", "Save As text .STL..."), ":/save", None, nullptr, UnknownKey, false),
    ROW(actionSaveAsStarCD, QT_TRANSLATE_NOOP("MainWindow", "Save As Star CD..."), ":/save", None, nullptr, UnknownKey, false),
    ROW(actionPrint, QT_TRANSLATE_NOOP("MainWindow", "Print"), ":/print", StandardAll, nullptr, Print, false),
    ROW(actionClose, QT_TRANSLATE_NOOP("MainWindow", "Exit"), ":/ac_exit", StandardAll, nullptr, Quit, false),
    ROW(actionModelInfo, QT_TRANSLATE_NOOP("MainWindow", "Model Info"), nullptr, None, nullptr, UnknownKey, false),
    ROW(actionPreferences, QT_TRANSLATE_NOOP("MainWindow", "Preferences"), nullptr, None, nullptr, UnknownKey, false),
    ROW(actionLitePoint, QT_TRANSLATE_NOOP("MainWindow", "View Points"), ":/view_points", Fixed, "Alt+P", UnknownKey, true),
    ROW(actionLiteEdges, QT_TRANSLATE_NOOP("MainWindow", "View Edges"), ":/view_surface_edges", Fixed, "Alt+E", UnknownKey, true),
    ROW(actionLiteFaces, QT_TRANSLATE_NOOP("MainWindow", "View Faces"), ":/view_faces_normal", Fixed, "Alt+F", UnknownKey, true),
    ROW(actionViewPoint, QT_TRANSLATE_NOOP("MainWindow", "View Vertices"), ":/view_points", Fixed, "Alt+P", UnknownKey, true),
    ROW(actionViewContourEdges, QT_TRANSLATE_NOOP("MainWindow", "View contour edges"), ":/view_contour_edges", None, nullptr, UnknownKey, true),
    ROW(actionViewSurfaceEdges, QT_TRANSLATE_NOOP("MainWindow", "View surface edges"), ":/view_surface_edges", Fixed, "Alt+E", UnknownKey, true),
    ROW(actionViewFacesNormal, QT_TRANSLATE_NOOP("MainWindow", "View Faces"), ":/view_faces_normal", Fixed, "Alt+F", UnknownKey, true),
    ROW(actionViewFacesSurface, QT_TRANSLATE_NOOP("MainWindow", "View Surface"), ":/view_faces_surface", Fixed, "Alt+S", UnknownKey, true),
    ROW(actionViewFacesHidden, QT_TRANSLATE_NOOP("MainWindow", "Black-and-white mode"), ":/view_faces_hidden", Fixed, "Alt+H", UnknownKey, true),
    ROW(actionViewFacesMaterial, QT_TRANSLATE_NOOP("MainWindow", "Material"), ":/view_faces_material", Fixed, "Alt+M", UnknownKey, true),
    ROW(actionViewFacesFunction, QT_TRANSLATE_NOOP("MainWindow", "Functions"), ":/view_faces_function", Fixed, "Alt+U", UnknownKey, true),
    ROW(actionViewIsoIntersect, QT_TRANSLATE_NOOP("MainWindow", "View Isosurfaces"), ":/view_iso", Fixed, "Alt+I", UnknownKey, true),
    ROW(actionViewCubeIntersect, QT_TRANSLATE_NOOP("MainWindow", "View Intersect"), ":/view_intersect", Fixed, "Alt+B", UnknownKey, true),
    ROW(actionViewColorLines, QT_TRANSLATE_NOOP("MainWindow", "View Color Lines"), ":/view_color_lines", Fixed, "Alt+L", UnknownKey, true),
    ROW(actionViewGradient, QT_TRANSLATE_NOOP("MainWindow", "View Gradient"), ":/gradient", Fixed, "Alt+G", UnknownKey, true),
    ROW(actionViewBoundingBox, QT_TRANSLATE_NOOP("MainWindow", "View BoundingBox"), ":/boundarybox", None, nullptr, UnknownKey, true),
    ROW(actionViewInnerEdges, QT_TRANSLATE_NOOP("MainWindow", "View Inner Edges"), nullptr, None, nullptr, UnknownKey, true),
    ROW(actionViewTransparent, QT_TRANSLATE_NOOP("MainWindow", "Transparent Mode"), ":/view_transparent", Fixed, "Alt+T", UnknownKey, true),
    ROW(actionEditPoint, QT_TRANSLATE_NOOP("MainWindow", "Edit Point"), ":/edit", None, nullptr, UnknownKey, false),
    ROW(actionFindBorderMaterialEdges, QT_TRANSLATE_NOOP("MainWindow", "Find border material Edges"), nullptr, None, nullptr, UnknownKey, false),
    ROW(actionFindBorderEdges, QT_TRANSLATE_NOOP("MainWindow", "Find border Edges"), nullptr, None, nullptr, UnknownKey, false),
    ROW(actionShowAxes, QT_TRANSLATE_NOOP("MainWindow", "Show Axes"), ":/show_axes", Fixed, "Alt+X", UnknownKey, true),
    ROW(actionMoveCenter, QT_TRANSLATE_NOOP("MainWindow", "Move Center"), ":/move_center", Fixed, "Alt+C", UnknownKey, false),
    ROW(actionRotateX, QT_TRANSLATE_NOOP("MainWindow", "Rotate to X"), ":/rotateX", None, nullptr, UnknownKey, false),
    ROW(actionRotateY, QT_TRANSLATE_NOOP("MainWindow", "Rotate to Y"), ":/rotateY", None, nullptr, UnknownKey, false),
    ROW(actionRotateZ, QT_TRANSLATE_NOOP("MainWindow", "Rotate to Z"), ":/rotateZ", None, nullptr, UnknownKey, false),
    ROW(actionShowIn3D, QT_TRANSLATE_NOOP("MainWindow", "Show in 3D-Stereo"), ":/3d_stereo", Fixed, "Alt+D", UnknownKey, true),
    ROW(actionShowFullScreen, QT_TRANSLATE_NOOP("MainWindow", "Show in FullScreen"), ":/fullscreen", Fixed, "F12", UnknownKey, true),
    ROW(actionRuler, QT_TRANSLATE_NOOP("MainWindow", "Show Ruler"), ":/ruler", None, nullptr, UnknownKey, true),
    ROW(actionSplice, QT_TRANSLATE_NOOP("MainWindow", "Splice vertices"), ":/splice", None, nullptr, UnknownKey, false),
    ROW(actionMassSelect, QT_TRANSLATE_NOOP("MainWindow", "Mass Select"), ":/select", None, nullptr, UnknownKey, true),
    ROW(actionMassSelectCheck, QT_TRANSLATE_NOOP("MainWindow", "Multi select"), ":/massc", None, nullptr, UnknownKey, true),
    ROW(actionMassSelectClean, QT_TRANSLATE_NOOP("MainWindow", "Clear selection"), ":/clean", None, nullptr, UnknownKey, false),
    ROW(actionEditSelectMaterial, QT_TRANSLATE_NOOP("MainWindow", "Edit selection"), ":/editMat", None, nullptr, UnknownKey, false),
    ROW(actionRescale, QT_TRANSLATE_NOOP("MainWindow", "Rescale to screen"), ":/rescale", None, nullptr, UnknownKey, false),
    ROW(actionZoomIn, QT_TRANSLATE_NOOP("MainWindow", "Zoom in"), nullptr, StandardFirst, nullptr, ZoomIn, false),
    ROW(actionZoomOut, QT_TRANSLATE_NOOP("MainWindow", "Zoom out"), nullptr, StandardFirst, nullptr, ZoomOut, false),
    ROW(actionAbout, QT_TRANSLATE_NOOP("MainWindow", "About"), nullptr, None, nullptr, UnknownKey, false),
    ROW(actionFMZCM, QT_TRANSLATE_NOOP("MainWindow", "Fill material zeros"), ":/fmz", None, nullptr, UnknownKey, false),
    ROW(actionStartPosition, QT_TRANSLATE_NOOP("MainWindow", "Start Position"), ":/startposition", StandardAll, nullptr, Back, false),
    ROW(actionMoveAllToSelect, QT_TRANSLATE_NOOP("MainWindow", "Centering all models by selected point"), nullptr, None, nullptr, UnknownKey, false),
    ROW(actionTransformAllAsActive, QT_TRANSLATE_NOOP("MainWindow", "Transfrom all models as active model"), nullptr, Fixed, "Alt+R", UnknownKey, false),
    ROW(actionCloneFullModel, QT_TRANSLATE_NOOP("MainWindow", "Get full clone of active model"), nullptr, None, nullptr, UnknownKey, false),
    ROW(actionCloneSelectionIntoModel, QT_TRANSLATE_NOOP("MainWindow", "Clone selection into new model"), nullptr, None, nullptr, UnknownKey, false),
    ROW(actionCloneVisibleIntoModel, QT_TRANSLATE_NOOP("MainWindow", "Clone visible primitives into new model"), nullptr, None, nullptr, UnknownKey, false),
    ROW(actionGridToMesh, QT_TRANSLATE_NOOP("MainWindow", "Convert GRID to MESH"), nullptr, Fixed, "Ctrl+G", UnknownKey, false),
    ROW(actionCreateSurface, QT_TRANSLATE_NOOP("MainWindow", "Create surface of model"), nullptr, None, nullptr, UnknownKey, false),
    ROW(actionTopologyMergeVertices, QT_TRANSLATE_NOOP("MainWindow", "Topology Merge Vertices"), nullptr, None, nullptr, UnknownKey, false),
    ROW(action6CellFuncsTo2VertFuncs, QT_TRANSLATE_NOOP("MainWindow", "Convert cell functionts to vert.functions"), nullptr, None, nullptr, UnknownKey, false),
    ROW(actionSetPlaneXY, QT_TRANSLATE_NOOP("MainWindow", "Set Plane XY"), ":/setPlaneXY", None, nullptr, UnknownKey, false),
    ROW(actionSetPlaneXZ, QT_TRANSLATE_NOOP("MainWindow", "Set Plane XZ"), ":/setPlaneXZ", None, nullptr, UnknownKey, false),
    ROW(actionSetPlaneYZ, QT_TRANSLATE_NOOP("MainWindow", "Set Plane YZ"), ":/setPlaneYZ", None, nullptr, UnknownKey, false),
    ROW(actionChangeBackgroundColor, QT_TRANSLATE_NOOP("MainWindow", "Change Background Color"), ":/changeBackColor", None, nullptr, UnknownKey, false),
};

#undef ROW

}  // namespace

// Fills the action fields, which are plain pointers without initial values, so nothing may read
// them earlier. The window is parent to each action and group and deletes them with itself. Texts
// are left empty here and come from retranslateActions.
void Ui_MainWindow::setupActions(QMainWindow* window)
{
    for (const ActionRow& row : kActions) {
        QAction* action = new QAction(window);
        action->setObjectName(row.objectName);
        // The test keeps a null path from being turned into an icon; such an action simply has
        // none.
        if (row.icon) action->setIcon(QIcon(row.icon));
        switch (row.keys) {
        case Keys::None: break;
        // The text is parsed into a sequence, for example "Alt+U" for actionViewFacesFunction.
        case Keys::Fixed: action->setShortcut(QKeySequence(row.fixedKeys)); break;
        // This overload takes the whole list of the platform's bindings, so one action may answer
        // to several key combinations.
        case Keys::StandardAll: action->setShortcuts(row.standardKey); break;
        // Building a QKeySequence from the standard key keeps the platform's primary binding
        // alone. Only the two zoom rows use this.
        case Keys::StandardFirst: action->setShortcut(QKeySequence(row.standardKey)); break;
        }
        // For a checkable action a click flips the state before triggered is emitted, and the
        // signal carries the new state.
        action->setCheckable(row.checkable);
        this->*row.member = action;
    }
    // A QActionGroup is exclusive by default: checking one of these three unchecks the one checked
    // before.
    liteActionGroup = new QActionGroup(window);
    for (QAction* a : {actionLitePoint, actionLiteEdges, actionLiteFaces}) liteActionGroup->addAction(a);
    // Six ways to show the faces, one at a time. actionViewCubeIntersect, actionViewColorLines and
    // actionViewTransparent stay outside the group, so each can be checked along with a face mode.
    faceModeGroup = new QActionGroup(window);
    for (QAction* a : {actionViewFacesNormal, actionViewFacesSurface, actionViewFacesHidden, actionViewFacesMaterial,
                       actionViewFacesFunction, actionViewIsoIntersect})
        faceModeGroup->addAction(a);
}

// Can be run again after a change of language, as it replaces only the texts and leaves icons,
// shortcuts and check marks alone.
void Ui_MainWindow::retranslateActions()
{
    // The context must be "MainWindow", the same as in the table's QT_TRANSLATE_NOOP marks, or the
    // lookup misses. Without a translation the source text comes back unchanged.
    for (const ActionRow& row : kActions)
        (this->*row.member)->setText(QCoreApplication::translate("MainWindow", row.text));
}
