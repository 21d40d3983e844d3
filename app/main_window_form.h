#pragma once
// The main window's form record, written by hand in the style of a generated form: plain
// widget pointers owned by their Qt parents, built once by setupUi.
#include "panels/panel_registry.h"

#include <QRect>

class ColorSizeControl;
class FunctionControl;
class GLWidget;
class GradientControl;
class IJKControl;
class IntersectControl;
class IsoControl;
class MaterialsControl;
class NeighboursControl;
class ObjectsControl;
class OpacityControl;
class PointControl;
class PrimitivesControl;
class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QWidget;
class Stereo3DControl;
class Talvex;
class ZonesControl;

struct Ui_MainWindow {
    QAction* actionOpen;
    QAction* actionRefresh;
    QAction* actionRemove;
    QAction* actionClearRecentFiles;
    QAction* actionSaveAsMESH;
    QAction* actionSaveAsOFF;
    QAction* actionSaveAsVTK;
    QAction* actionSaveAsOBJ;
    QAction* actionSaveAsPLY;
    QAction* actionSaveAsDAT;
    QAction* actionSaveAsImage;
    QAction* actionSaveAsBinarySTL;
    QAction* actionSaveAsTextSTL;
    QAction* actionSaveAsStarCD;
    QAction* actionPrint;
    QAction* actionClose;
    QAction* actionModelInfo;
    QAction* actionPreferences;
    static constexpr int kRecentFiles = 10;
    // The window is never smaller than this; its open panels may call for more.
    static constexpr QSize kLeastWindowSize{640, 480};
    // The view keeps at least this much of the window: panels give way first, and where
    // they cannot, the window's least size grows. Below the narrowest view the first
    // files' panels leave at 640 x 480 (92 px, in Russian), so that they stay as they are.
    static constexpr QSize kLeastViewSize{80, 80};
    QAction* recentFileActs[kRecentFiles];
    QActionGroup* liteActionGroup;
    QAction* actionLitePoint;
    QAction* actionLiteEdges;
    QAction* actionLiteFaces;
    QAction* actionViewPoint;
    QAction* actionViewContourEdges;
    QAction* actionViewSurfaceEdges;
    QActionGroup* faceModeGroup;
    QAction* actionViewFacesNormal;
    QAction* actionViewFacesSurface;
    QAction* actionViewFacesHidden;
    QAction* actionViewFacesMaterial;
    QAction* actionViewFacesFunction;
    QAction* actionViewIsoIntersect;
    QAction* actionViewCubeIntersect;
    QAction* actionViewColorLines;
    QAction* actionViewGradient;
    QAction* actionViewBoundingBox;
    QAction* actionViewInnerEdges;
    QAction* actionViewTransparent;
    QAction* actionEditPoint;
    QAction* actionFindBorderMaterialEdges;
    QAction* actionFindBorderEdges;
    QAction* actionShowAxes;
    QAction* actionMoveCenter;
    QAction* actionRotateX;
    QAction* actionRotateY;
    QAction* actionRotateZ;
    QAction* actionShowIn3D;
    QAction* actionShowFullScreen;
    QAction* actionRuler;
    QAction* actionSplice;
    QAction* actionMassSelect;
    QAction* actionMassSelectCheck;
    QAction* actionMassSelectClean;
    QAction* actionEditSelectMaterial;
    QAction* actionRescale;
    QAction* actionZoomIn;
    QAction* actionZoomOut;
    QAction* actionAbout;
    QAction* actionFMZCM;
    QAction* actionStartPosition;
    QAction* actionMoveAllToSelect;
    QAction* actionTransformAllAsActive;
    QAction* actionCloneFullModel;
    QAction* actionCloneSelectionIntoModel;
    QAction* actionCloneVisibleIntoModel;
    QAction* actionGridToMesh;
    QAction* actionCreateSurface;
    QAction* actionTopologyMergeVertices;
    QAction* action6CellFuncsTo2VertFuncs;
    QAction* actionSetPlaneXY;
    QAction* actionSetPlaneXZ;
    QAction* actionSetPlaneYZ;
    QAction* actionChangeBackgroundColor;

    QWidget* centralwidget;
    QWidget* viewwidget;

    QMenuBar* menubar;
    QMenu* menuFile;
    QMenu* menuSaveAs;
    QMenu* menuRecentFiles;
    QMenu* menuView;
    QMenu* menuLight;
    QMenu* menuOptions;
    QMenu* menuPanels;
    QMenu* menuHelp;
    QMenu* menuCloneModel;
    QMenu* menuOperations;

    QStatusBar* statusbar;
    QToolBar* toolBar;

    // The open panels; each named pointer below reads its kind's place and is null while
    // that panel is closed.
    PanelRegistry panels;
    PanelPointer<IntersectControl> intersectDock{panels, PanelKind::Intersect};
    PanelPointer<IJKControl> ijkDock{panels, PanelKind::IJK};
    PanelPointer<OpacityControl> opacityDock{panels, PanelKind::Opacity};
    PanelPointer<FunctionControl> functionDock{panels, PanelKind::Function};
    PanelPointer<IsoControl> isoDock{panels, PanelKind::Iso};
    PanelPointer<ColorSizeControl> colorSizeDock{panels, PanelKind::ColorSize};
    PanelPointer<GradientControl> gradientDock{panels, PanelKind::Gradient};
    PanelPointer<ZonesControl> zonesDock{panels, PanelKind::Zones};
    PanelPointer<Stereo3DControl> stereo3DDock{panels, PanelKind::Stereo3D};
    PanelPointer<MaterialsControl> materialsDock{panels, PanelKind::Materials};
    PanelPointer<ObjectsControl> objectsDock{panels, PanelKind::Objects};
    PanelPointer<PointControl> pointDock{panels, PanelKind::Point};
    PanelPointer<PrimitivesControl> primitivesDock{panels, PanelKind::Primitives};
    PanelPointer<NeighboursControl> neighboursDock{panels, PanelKind::Neighbours};

    GLWidget* glWidget;

    void setupUi(Talvex* window);
    void setupActions(QMainWindow* window);
    void setupCentralArea(QMainWindow* window);
    void setupMenus();
    void setupToolBar();
    void setupConnections(Talvex* window);
    void retranslateUi(QMainWindow* window);
    // The view fills the central widget below the tool bar.
    void fitCentralWidget(QMainWindow* window);
    // Where the view stands in the window: the central widget as Qt's layout places it,
    // less what the tool bar's open extension covers.
    QRect centralRect(const QMainWindow* window) const;
    // The point and edge actions follow the current model after a file was loaded.
    void syncViewActions();

private:
    void retranslateActions();
};
