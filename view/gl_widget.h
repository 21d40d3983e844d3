#pragma once
// The OpenGL view of the main window, and the controller through which the main window,
// the dock panels and the preferences dialog reach the models.
#include "geometry/config_data.h"
#include "geometry/palette.h"
#include "model/model_list_class.h"
#include "model/view_text_renderer.h"
#include "view/frame_log.h"
#include "view/light.h"
#include "view/main_window_link.h"
#include "view/view_panels.h"

#include <QImage>
#include <QStringList>
#include <QOpenGLWidget>
#include <QRect>

class MainWindowLink;
class ModelClass;
class QAction;
class QDockWidget;
class QMouseEvent;
class QWheelEvent;
class QDragEnterEvent;
class QDropEvent;
class QFont;
class QOpenGLFramebufferObject;
class QPrinter;
class QSettings;
class QSurfaceFormat;

typedef double _DREAL;
typedef _DREAL _DREAL3[3];

class GLWidget : public QOpenGLWidget, public ViewTextRenderer {
    Q_OBJECT
public:
    GLWidget(QWidget* parent, MainWindowLink* mainWindow);
    ~GLWidget() override;

    // The format every view asks for: legacy GL with lights and display lists, multisampled.
    static QSurfaceFormat viewFormat();

    // The top-most ancestor as the main window; null when the view has no main window.
    MainWindowLink* getMainWindow() const;
    void createFunctionDock();
    void createIsoDock();
    void createColorSizeDock();
    void removeColorSizeDock();
    void createIntersectDock();
    void createMaterialsDock();
    void removeMaterialsDock();
    // The panels that depend on the current model.
    void removeModelDocks();
    // The Gradient panel repaints its bar while a loaded model is current.
    void repaintGradientDock();
    void resizeToWidget();

    void loadSettings(QSettings* settings);
    // Groups "Config" and "Colors", with the keys that loadSettings reads.
    void saveSettings(QSettings* settings) const;
    void applyColors();
    void applyColorsToModels();
    void updateInterface();

    // Reads a model file into a new model, places it and makes it current: 0 or the code.
    int loadModel(const QString& fileName);
    // The road by which every new model joins the list; centre allows auto-centring.
    void addModel(ModelClass* model, bool centre);
    // A model built from others joins as a loaded file does: prepared from nextListId,
    // placed as a new file when place is set (scale and "tmatrix"), its plane outlined, and
    // added with centring allowed. False, with the model deleted, when it cannot be prepared.
    bool addPreparedModel(ModelClass* model, bool place);
    // The part of that road that every joining model takes, also one a panel built under
    // parent: it joins the list, takes the colours, gets fresh view arrays when asked,
    // becomes current and takes its display-list numbers.
    void joinModel(ModelClass* model, ModelClass* parent, bool freshView);
    // Appends the surface files that a scene script lists; the script reader's code.
    int loadSceneScript(const QString& fileName, class ScriptEntries* files);
    // Writes the current model with the writer whose word the filter holds; 0 when none.
    int saveModel(const QString& filter, const QString& fileName, bool binary);
    void updateStereo();
    // A new model of the selected (visibleOnly false) or filtered cells of the current
    // model; a message when no mesh zone has one such cell flagged.
    void extractModel(bool visibleOnly);
    // The models at those list indices joined as the setting "join" asks, named
    // "Joint model"; neither added nor prepared. Index 0 and indices outside the list add nothing.
    ModelClass* joinModels(QList<int> indices);
    ModelClass* joinModelsInOneZone(QList<int> indices, bool uniqueMaterials);
    ModelClass* joinModelsInZones(QList<int> indices);

    // Display modes. The point, edge, face and opacity commands act on the current model,
    // or on every loaded model while the scene is current.
    // The current model shows one kind of element: 0 points, 1 contour edges, 2 faces.
    void setLightView(int mode);
    void applyViewPoints(ModelClass* model, bool on);
    void applyViewEdges(ModelClass* model, int mode);
    // Face mode 1..5 (the current mode again switches faces off); 6 keeps the face mode
    // and only opens the panels of the isosurface build, which changeViewFaces runs once.
    void applyFaceMode(ModelClass* model, int mode);
    // The IJK panel's slice, when one of its spins holds 0 or more, becomes the model's.
    void applyIJKSlice(ModelClass* model) const;
    // The current model's point display and edge mode; false and 0 without a loaded model.
    bool isViewPoints() const;
    int getViewEdges() const;
    // The main window's action of that object name, or null.
    QAction* windowAction(const char* objectName) const;
    // The main window's panel of that kind, or null.
    QDockWidget* panel(PanelKind kind) const;
    // What the view runs on the panels, through the main window; null without one.
    ViewPanels* viewPanels() const;
    // The statistics of the current model for the Model Info box; fills its title.
    QString getModelInfo(QString& title);

    // Pictures: the frame at printingQuality times the window size, drawn off screen
    // (null when it cannot be had), and where a picture goes on a printed page.
    QImage magnifiedFrame();
    // Whether that picture fits in the memory budget of derived arrays.
    bool magnifiedFrameFits() const;
    static QRect printTarget(const QSize& picture, const QSize& page);
    // What the last vector page was handed: gl2ps format, sort, options, the final
    // feedback-buffer size and the number of passes.
    struct VectorPage {
        int format = 0, sort = 0, options = 0, buffer = 0, passes = 0;
    } lastVectorPage;
    // Test settings: a smaller largest tile of the magnified frame (0: the GL's limits),
    // and the feedback-buffer size a vector page starts with.
    int grabTileLimit = 0;
    int vectorBufferStart = 9999999;
    // Text in the current GL colour at the window position of (x, y, z) in the current
    // modelview space, drawn into the frame so that it shows in grabs.
    void renderText(double x, double y, double z, const QString& text, const QFont& font) override;
    void resizeGL(int w, int h) override;

    int nextListId = 1;
    bool massSelectMode = false;
    ModelListClass modelList;
    MainWindowLink* mainWindow;
    double* massSelectFrustum = nullptr;
    bool leftButtonOnly = false;
    QImage frozenFrame;
    int lastX = 0, lastY = 0;
    int pressX = 0, pressY = 0;
    int releaseX = 0, releaseY = 0;
    bool moved = false;
    Light light;
    bool stereoAvailable = false;
    Palette palette;
    float background[4];
    int viewport[4] = {0, 0, 0, 0};
    ConfigData config;
    // The rectangle of a mass-selection drag, painted over frozenFrame while active.
    QRect rubberBand;
    bool rubberBandActive = false;
    // paintGL calls so far.
    int framesDrawn = 0;
    // The last paint drew the models as they are now, at the view's present size.
    bool frameShown = false;
    QSize shownSize;
    // Long steps running: their frames leave the step's status message in place.
    int statusHolds = 0;

signals:
    void RotationChanged();

public slots:
    int getWidgetsWidthLeft();
    int getWidgetsWidthRight();
    void addXRotation(float angle);
    void addYRotation(float angle);
    void addZRotation(float angle);
    void addXYZRotation(float x, float y, float z);
    void addXYmove(float dx, float dy);
    void startPosition();
    void moveCenter();
    void save2pic();
    void rotateXY();
    void rotateXZ();
    void rotateYZ();
    void setPlaneXY();
    void setPlaneXZ();
    void setPlaneYZ();
    void moveAllCenter();
    void transformAll();
    void getCloneFullModel();
    void getModelFromSelection();
    void getModelFromVisible();
    void convertGridToMesh();
    void convert6CellFuncsTo2VertFuncs();
    void actionCreateSurfaceOfModel();
    void actionTopologyMergeVertices();
    void changeBackgroundColor();
    void zoomIn();
    void zoomOut();
    void removeMesh();
    void printGLpreview();
    void printGLprint(QPrinter* printer);
    void pointEditClick();
    void changePointAttr(_DREAL x, _DREAL y, _DREAL z);
    void changeLightPoints();
    void changeLightEdges();
    void changeLightFaces();
    void changeViewPoint(bool on);
    void changeViewEdges(int mode);
    void changeViewEdgesSurface();
    void changeViewEdgesContour();
    void changeViewFaces(int mode);
    void changeViewFacesNormal();
    void changeViewFacesSurface();
    void changeViewFacesHidden();
    void changeViewFacesMaterial();
    void changeViewFacesFunction();
    void changeViewIso();
    void changeViewCubeIntersect();
    void changeViewColorLines();
    void changeViewTransparent(bool on);
    void changeViewBBox();
    void rulerClick();
    void getSplice();
    void massSelectClick(bool on);
    void massSelectCheckClick(bool on);
    void massSelectClearClick();
    void massSelectEditMaterialClick();
    void changeViewInnerEdges();
    void changeShowAxes();
    void changeShowIn3D();
    void changeOpacity(int opacity);
    void fmzcm();
    void rescaleModel();
    void findBorderEdges();
    void findBorderMaterialEdges();
    // Schedules one frame; the status text and the captured matrices are fresh at return.
    void updateGL();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Ends a rubber band, or picks a cell (Ctrl) or a vertex (Shift) after a click.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void initializeGL() override;
    void paintGL() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int widgetsWidth(int dockArea);
    // Navigation: the projection follows the models' scaled size, then the frame.
    void refresh();
    bool isCutPlaneMode() const;
    void scaleSelected(float factor);
    bool turnSelected(void (ModelClass::*turn)(float), float angle);
    void turnXYZ(float x, float y, float z);
    void twist(int x, int y);
    void foldCutPlane();
    void placeOnPlane(bool turnZ, bool turnX);
    // True when the frame is the frozen one with the band over it.
    bool paintRubberBand();
    // The frame of paintGL; true when it drew models.
    bool drawFrame();
    // What the frame leaves for callers (lights, captured matrices, status text), undrawn.
    void captureFrame();
    QString statusText() const;
    void drawRuler(const double* a, const double* b);
    void openDropped(const QString& path);
    // A model derived from the current one joins the list under the scene, current and
    // drawn; a prepared one is prepared here first, and dropped when that fails.
    void addDerivedModel(ModelClass* model, bool prepare);
    // The scale of the screen or of the current model and the current model's matrix
    // (with place), then the plane outlined in the model's box with its transform.
    void placeNewModel(ModelClass* model, bool place);
    // A model opened while auto-centring is on (and no matrix is copied) is centred.
    bool centresNewModels() const;
    // The placement reset, then scaled (and centred as a new model is) to fit in the view.
    void fitToView(ModelClass* model);

    // The models a display command acts on: the current one, or every loaded model while
    // the scene is current.
    QList<ModelClass*> modelsInScope() const;
    // Runs a member of an open panel; false when the panel is absent.
    template <class... Args>
    bool callPanel(bool (ViewPanels::*member)(Args...), Args... args) const
    {
        ViewPanels* panels = viewPanels();
        return panels && (panels->*member)(args...);
    }
    // The frustum of the band from (x0, y0) to (x1, y1) into massSelectFrustum.
    void unprojectBand(const ModelClass* model, int x0, int y0, int x1, int y1);
    void selectInBand(ModelClass* model);
    void pickAt(ModelClass* model, QPoint at, Qt::KeyboardModifiers modifiers);
    int pictureQuality() const;
    bool drawPictureTiles(QImage* picture, QOpenGLFramebufferObject* target, QOpenGLFramebufferObject* resolved);
    // False when the page cannot be written whole.
    bool writeVectorPage(const QString& fileName, int format);
    // The frame on screen, read back without drawing it again; null when the context is lost.
    QImage shownFrame();
    static constexpr int kMaxGrabTile = 4096;
    static constexpr int kMaxVectorBuffer = 1 << 30;
    bool vectorPageOpen = false;

    FrameLog frameLog;
};
