#pragma once
// One model: a file that was read or a result derived from another model. It owns its
// zones, function names and ranges, display settings (copied into every zone), camera
// and stereo values, picks, cutting plane and placement, and its subtree of models.
#include "geometry/zone_vocabulary.h"
#include "model/view_text_renderer.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class BasicClass;
class ClipPlaneClass;
class GridClass;
class MeshClass;
class Palette;
class QLabel;
class QTreeWidgetItem;
class TransformMatrix;
struct ColorNames;
struct ConfigData;

// The frustum of one eye at the near plane, and the sideways shift of the scene for it.
struct EyeFrustum {
    double left = 0, right = 0, bottom = 0, top = 0;
    float offset = 0;
};

// A pick: kind 1 mesh zone, 2 grid zone; the zone's index in its list; the vertex number
// (pick type 1) or view-triangle number (pick type 2). All -1 when empty.
struct PickRecord {
    int kind = -1;
    int zone = -1;
    int element = -1;
    int pickType = -1;
};

class ModelClass : public QObject {
    Q_OBJECT

public:
    ModelClass();
    // Releases the display lists (only with a list base), the zones, the transform
    // (unless shared), the plane, the subtree, and the object tree's row and swatch.
    ~ModelClass() override;
    ModelClass(const ModelClass&) = delete;
    ModelClass& operator=(const ModelClass&) = delete;

    // Names, function names and ranges and the zone choices; zones, tree and settings stay.
    void clear();
    void clearModel();

    QString getName() const;
    QString getFileName() const;
    void setName(const QString& newName);
    // The name, else the file name, else the model's address in hexadecimal.
    QString getTitle() const;
    bool isVisible() const;

    // Display setters store the value in the model and in every zone; the caller refreshes.
    bool isViewPoints() const;
    void setViewPoints(bool on);
    // Draw-all-points, shading and isoline-colour switches as the configuration has them.
    void takeDrawSwitches(const struct ConfigData& config);
    int getViewEdges() const;
    void setViewEdges(int mode);  // grid zones rebuild their edge lines at once
    int getViewFaces() const;
    void setViewFaces(int mode);
    bool isViewColorLines() const;
    void setViewColorLines(bool on);
    bool isMultiSelect() const;
    void setMultiSelect(bool on);
    void clearColorLines();
    void setListBase(unsigned int base);

    void addXRotation(float radians);
    void addYRotation(float radians);
    void addZRotation(float radians);
    void scale(float factor);
    void resetTransform();
    void addXMove(float d);
    void addYMove(float d);

    // The model colour, or opaque blue while any component is unset (negative).
    QColor getColor() const;
    // Into the model and the zones' RGB; the zones' alpha stays.
    void setColor(int r, int g, int b);
    // The configured colour names into every zone and the model's own colours.
    void setColors(const ColorNames* names);

    // The model tree; QObject parenthood is not used for it.
    void setParentModel(ModelClass* p);
    int countChildren() const;  // the whole subtree, itself excluded
    float maxSize() const;      // own size or the largest scaled size of a child
    float scaledSize() const;   // translation length + maxSize() x scale

    // Model files: reading and writing, implemented in files/
    // The open road: 3 for a name without a supported extension (the model untouched);
    // otherwise the transform is reset and load() gives the reader's code.
    int openModelFile(const QString& fileName, struct ConfigData* config);
    int load(const QString& fileName, struct ConfigData* config);
    static bool isSupportedFileName(const QString& fileName);
    // The shared line readers; each physical line read adds 1 to the counter. The line is a
    // view into the reader, valid until its next read; empty at the end of the file.
    static void readNonEmptyLine(class LineReader& in, std::string_view& line, int& counter);
    // Also skips lines starting with "#".
    static std::string_view readDataLine(class LineReader& in, int& counter);

    // Readers: 0 or an errors code; on failure the model keeps no zone of the file.
    int loadOFF(const QString& fileName);
    int loadMESH(const QString& fileName);
    int loadTecplot(const QString& fileName);
    int loadVTK(const QString& fileName, struct ConfigData* config);
    int loadPLY(const QString& fileName);
    int loadOBJ(const QString& fileName);
    int loadSTL(const QString& fileName);
    int loadStarCD(const QString& fileName);
    int loadSurf(const QString& fileName);
    // The two STL bodies on the file loadSTL opened, the binary one after the nine bytes of
    // its form test. result comes in as 0, gets the code of a failure and is returned.
    int readSTLAscii(class LineReader& in, MeshClass*& zone, int& result);
    int readSTLBinary(class BinaryReader& in, MeshClass*& zone, int& result);
    // Appends the surface files an Amira script loads; reads nothing of the model.
    int readHxLoadList(const QString& fileName, class ScriptEntries* files);

    // Writers: the output name is made from fileName with the format's extension;
    // 0 written, 2 not opened, 1 a failed write.
    int saveOFF(const QString& fileName, bool saveColorAsMat, bool saveMatInOFF);
    int saveMESH(const QString& fileName, bool saveColorAsMat);
    int saveVTK(const QString& fileName);
    int saveOBJ(const QString& fileName);
    int savePLY(const QString& fileName);
    int saveDAT(const QString& fileName);
    int saveStarCD(const QString& fileName);
    int saveBinarySTL(const QString& fileName);
    int saveTextSTL(const QString& fileName);
    // Face lines of every zone, numbered across zones (meshes first): OFF/PLY style (a
    // vertex count first) or OBJ style ("f "), with each cell's material on request.
    void writeFaces(class QTextStream& out, bool offStyle, int indexBase, bool withMaterial) const;
    // One STL facet of the cells of a kind; a, b and c are positions in its connectivity.
    // The binary stream is little-endian.
    static void writeStlFacetText(class QTextStream& out, const MeshClass* mesh, int kind, int a, int b, int c);
    static void writeStlFacetBinary(class QDataStream& out, const MeshClass* mesh, int kind, int a, int b, int c);
    static void writeGridFacesOff(class QTextStream& out, const GridClass* grid, int vertexOffset, bool offStyle, int indexBase);
    // The cells of a grid as lines of eight vertex numbers counted from base + 1, "8 " first
    // (VTK) or " 0" last (meshStyle, MESH).
    static void writeGridHexahedra(class QTextStream& out, const GridClass* grid, int base, bool meshStyle);
    // The triangular (kind 3) or quadrilateral (kind 4) faces of every mesh zone's prisms,
    // then of its pyramids, as MESH element lines.
    void writeMeshCellFaces(class QTextStream& out, int kind) const;
    // Every quadrilateral face of a grid, numbered from base + 1, " 0" last on request.
    static void writeGridQuadsMesh(class QTextStream& out, const GridClass* grid, int base, bool withReference);
    // VTK value readers over the lines after a SCALARS or FIELD line. The point and grid-cell
    // readers add m functions (one) of n (the grid's cells) values to the tables they are
    // given; when the file cannot hold them all they withdraw the functions and the last
    // names appended for them, and return false. readIntValues appends one array of n reals
    // and throws ERR_UNEXPECTED_END when the file ends first.
    bool readVTKPointData(double**& vertexFuncs, unsigned char*& vertexFuncFlags, int& nVertexFuncs, int n, int m,
                          class LineReader& in, int& counter);
    bool readVTKCellData(double**& cellFunctions, int& nCellFuncs, class LineReader& in, int& counter, int I, int J, int K);
    static void readIntValues(QList<QList<double>>& arrays, int n, class LineReader& in, int& counter);

    // ---- Sections and isosurfaces ----
    // Sections and isosurfaces of the grid zones: each builds a new model that hangs under
    // this one and shares its transform. Results: 0 built (the model in *out); -1 nothing
    // to build (*out null); 1 memory ran out (*out holds the zones finished before).
    // properties gives the name, settings and function names; listBase the new lists.
    static void copyBlockProperties(BasicClass* zone, const BasicClass* source);
    // Finishes a derived model under this one; kind is the face mode of its zones
    // (6 for isosurfaces, which also take no function names).
    int copyModelProperties(ModelClass* derived, ModelClass* properties, int listBase, int kind);
    // Whole hexahedra of the grid cells on one side of the plane through a with the normal
    // (with includeCut the cut cells too), or, byRange, those whose current function lies
    // in a[0]..a[1]; points are shared.
    int setCubesIntersection(bool byRange, const double a[3], const double normal[3], ModelClass** out,
                             ModelClass* properties, int listBase, bool includeCut, bool positiveSide);
    // Mesh zones are filtered in place by func in min..max (*out = this when there are any);
    // the grid zones give a range cube section by the current function.
    int setFuncIntersection(float max, float min, int func, ModelClass** out, ModelClass* properties,
                            int listBase, Palette* palette);
    // The exact polygons of the plane inside the grid cells; unless onlyPlane, also the outer
    // faces of the part on the negative side. Points are not shared.
    int setSmoothIntersection(const double point[3], const double normal[3], ModelClass** out,
                              ModelClass* properties, int listBase, bool onlyPlane);
    // One surface zone per level of the current vertex function; the levels are sorted in place.
    int setIsosurfaces(float* levels, int n, ModelClass** out, ModelClass* properties, int listBase);
    // n RGBA colours (allocated, caller releases): blue at min through green to red at max.
    static int levelColors(float min, float max, const float* levels, int n, float** colours);
    // Appends the pieces of the level's surface in the cells of code 0 to mesh; 0, or 1
    // when memory ran out (mesh unchanged).
    int buildGridIsosurface(int func, float level, const int* codes, GridClass* zone, MeshClass* mesh);

private:
    // Hands a finished section over through out, or deletes it when it has no zone and
    // nothing failed (-1, *out null); fileName and name prefix as the operation gives them.
    int finishSection(ModelClass* derived, ModelClass** out, ModelClass* properties, int listBase, int kind,
                      int result, const QString& fileName, const QString& namePrefix);

public:
    // ---- Preparation, refresh, drawing and picking ----
    // Zone sizes, functions and view surfaces, then extent, box, centre, function ranges,
    // grid dimensions and the plane point; 0 or an errors code (later zones unprepared).
    int prepareData();
    // Refreshes the zones that are shown: settings, colouring and display lists.
    void updateView();
    // Sorted distinct materials of the shown mesh zones (all of them while none is chosen).
    void updateMaterialsList();
    void setPlaneIntersection(double point[3], double normal[3], bool any, bool negativeSide);
    // Every mesh zone drops its filter and shows all its materials again, coloured by the
    // model's current function as the cut was.
    void clearPlaneIntersection(bool smoothNormals);
    // Coloured lines on the colour-band boundaries of every zone.
    void generateLines(const Palette* palette);
    // One isoline at a normalised value in every zone.
    void generateIsoLines(double value);
    void createZeroMaterials();
    // Shows or hides the border edges of each mesh zone.
    void findBorderEdges();
    void findBorderMaterialEdges(int material);
    // Whether the zone takes part in refresh and drawing.
    bool isZoneShown(const BasicClass* zone) const;

    // Draws the shown zones, plane, box, picks and axes; the stereo passes when the
    // context offers stereo and showIn3D is set.
    void draw(Palette* palette, bool drawPlane, ConfigData* config);
    // What draw leaves behind for picking and selection, without drawing: the viewport and
    // matrices of the mono road (the stereo road stores none) and the axes' normal matrix.
    void captureView();
    // One eye's image of the stereo road: eye 0 left, 1 right.
    void drawStereoPass(int eye, Palette* palette, bool drawPlane, ConfigData* config);
    void drawBoundingBox();
    void drawAxes();
    void computeStereoFrustum();

    // Selection-mode pick of a vertex (type 1) or cell (type 2) at widget x, y.
    void pick(int x, int y, int type, const int* viewport, bool append, bool deselect);
    // Vertex of a vertex pick, or null when the pick no longer fits its zone.
    const double* pickedVertex(const PickRecord& p) const;
    // The selection records of that pick in buffer and their count (negative: they did not
    // fit even the buffer grown for every element sent). With cull, the elements wholly
    // outside the pick box are not sent, which leaves the records as they are.
    int selectionRecords(int x, int y, int type, const int* viewport, bool cull, std::vector<unsigned int>& buffer);
    // Takes the nearest of hits selection records (a negative count: none) as the pick.
    void takePick(const unsigned int* buffer, int hits, int bufferSize, int type, bool append, bool deselect);
    // Status text of the current cell pick.
    QString selectionInfo() const;
    // The (kind, cell) of a mesh zone's view triangle, false when stale.
    bool triangleCell(const MeshClass* zone, int triangle, int* kind, int* cell) const;
    // Material of the picked mesh cell, or -1.
    int selectedMaterial() const;
    void clearSelection();
    // Mode 1: material a becomes b; 2: the same for selected cells; 3: selected cells get b.
    // Each prepares the model again, which builds every mesh zone's view surface with every
    // material, and refreshes the view; 0 or the preparation's errors code.
    int setCellMaterials(int mode, int a, int b);
    int changeMaterial(int oldMaterial, int newMaterial);
    // Every mesh cell whose material is one of oldMaterials gets newMaterial, in one pass
    // and one preparation.
    int changeMaterial(const QSet<int>& oldMaterials, int newMaterial);
    void changeSelectedMaterial(int oldMaterial, int newMaterial);
    void setSelectedMaterial(int newMaterial);
    void setOpacity(bool transparent, double alpha);
    // Highlights the block of cells within depth of the picked grid cell.
    void selectedCellNeighbours(int depth);

    // ---- Derived models, vertex splicing and grid to mesh ----
    // Names, ranges, display, camera and stereo settings, box, plane and transform into a
    // freshly constructed model; zones, picks, list base and tree place are not copied.
    void copySettingsTo(ModelClass* target) const;
    // New models for the view to add; zone k of each gets the lists from firstList + 5k,
    // its parent is this model's parent. The source is left as it is.
    ModelClass* cloneModel(unsigned int firstList) const;
    // One mesh zone per grid zone; mesh zones are not taken over.
    ModelClass* convertGridToMesh(unsigned int firstList) const;
    // The outer surface of each mesh zone, grid zones cloned; prepared and refreshed.
    // Null when memory runs out.
    ModelClass* createSurface(unsigned int firstList) const;
    // Each mesh zone with its collapsed hexahedra as tetrahedra, grid zones cloned;
    // prepared and refreshed. Null when memory runs out.
    ModelClass* makeTopologyMergeVertices(unsigned int firstList) const;
    // The filtered (filtered set) or selected cells of the mesh zones, with their old
    // vertex and cell numbers as added functions; hangs under this model. Unprepared.
    ModelClass* extractModel(unsigned int firstList, bool filtered);
    // In place: every triangle corner gets a vertex of its own, and the first six cell
    // functions (two quantities per corner) become two vertex functions. False, with
    // nothing changed, unless every mesh zone holds only triangles with six cell
    // functions and there is no grid zone.
    bool convert6CellFuncsTo2VertFuncs();
    // In place: in every mesh zone, vertices whose coordinates agree to the decimal digits
    // eps implies become the first of them. Nothing for eps <= 0 or NaN.
    void splice(double eps);
    // Digits after the decimal point that eps asks for, 0 to 16.
    static int spliceDigits(double eps);
    // One coordinate of a splice key, as the 'e' number format writes it with digits
    // digits (-0 as 0), into out of at least 32 chars; returns its length.
    static int spliceKeyText(double value, int digits, char* out);
    // An unstructured copy of a grid zone: hexahedra, or quadrilaterals for a flat block;
    // prepared, list base 0. Null when memory runs out or a count exceeds 32 bits.
    MeshClass* gridToMesh(const GridClass* grid) const;

private:
    // Construction, settings and list base of a derived model.
    ModelClass* startDerivedModel(unsigned int firstList) const;
    // Zone list bases, the zone and material choices and the tree place.
    void finishDerivedModel(ModelClass* derived) const;
    // The two operations that prepare their model: the zones made from each mesh zone,
    // grid zones cloned, prepared and refreshed; null when memory runs out.
    ModelClass* derivePreparedModel(unsigned int firstList, MeshClass* (MeshClass::*build)()) const;

private:
    // After materials changed: the data prepared anew and the view refreshed.
    int prepareAfterMaterials();
    // Function, range and kind a zone is coloured by; kind 0 colours by nothing.
    struct Colouring {
        int func = 0;
        float min = 0, max = 0;
        int kind = 0;
    };
    Colouring colouringOf(const BasicClass* zone) const;
    unsigned int zoneListBase(int k) const;
    void rebuildLists(BasicClass* zone, const double* points, int pointCount);
    bool drawsStereo() const;
    // Loads the placement matrix and stores viewport, projection and model-view.
    void loadPlacementAndStore();
    void drawZones(Palette* palette, ConfigData* config);
    void drawPlaneAndBox(bool drawPlane, const ConfigData* config);
    void drawPickedVertices(const ConfigData* config);
    void drawPickedCell();
    // View points (type 1) or view triangles (type 2) of each zone, meshes first.
    QList<int> pickCounts(int type) const;
    // One pass in selection mode; with cull, kept holds (or, when empty, gets) the elements
    // of each zone to send.
    int selectionPass(int x, int y, int type, const int* viewport, bool cull, std::vector<std::vector<int>>& kept,
                      unsigned int* buffer, int size);
    // The cell (i, j, k) of a grid zone's view triangle, false when stale.
    bool gridCell(const GridClass* zone, int triangle, int ijk[3]) const;

public:
    QString name;
    QString fileName;
    unsigned char visible = 1;
    float size = 0.0f;
    unsigned char multiSelect = 0;
    ViewTextRenderer* glWidget = nullptr;  // the view, set before each draw; not owned
    int color[3] = {-1, -1, -1};
    ViewSettings viewSettings;
    int ijkPosition[4] = {-1, -1, -1, -1};  // I, J, K and zone the IJK panel applied last
    unsigned char orthographic = 1;
    unsigned char invertChannels = 0;
    double cameraZ = -10.0;
    double fovy = 50.0;
    double aspect = 1.0;
    double zNear = 0.1;
    double zFar = 500.0;
    double focalLength = 15.0;
    double eyeSeparation = 0.5;
    double orthoHalfWidth = 0.0;
    double orthoExtent = 0.0;
    double nearFactor = 1.0;
    double focalFactor = 1.0;
    double farFactor = 1.0;
    EyeFrustum leftEye;
    EyeFrustum rightEye;
    PickRecord currentPick;
    PickRecord previousPick;
    QStringList nodeFunctionNames;
    QStringList cellFunctionNames;
    int functionKind = 0;  // 1 vertex functions, 2 cell functions, 0 none
    int currentFunction = 0;
    float* nodeFuncMin = nullptr;  // one per function name; owned
    float* nodeFuncMax = nullptr;
    float* cellFuncMin = nullptr;
    float* cellFuncMax = nullptr;
    double* selectionFrustum = nullptr;  // the view's eight corners, z, y, x each; not owned
    float center[3] = {0, 0, 0};
    float bboxMin[3] = {0, 0, 0};
    float bboxMax[3] = {0, 0, 0};
    int maxI = 0, maxJ = 0, maxK = 0;
    unsigned int listBase = 0;  // zone k owns the five lists from listBase + 5k
    float selectionColor[4] = {1, 1, 1, 1};
    float axisColor[4] = {0, 0, 0, 1};
    float clipPlaneColor[4] = {0, 0, 0, 0.5f};
    int viewport[4] = {0, 0, 0, 0};
    double projection[16];
    double modelview[16];
    double orthoDepth = 1.0;  // picking may read it before any resize reached this model
    unsigned char sharedTransform = 0;  // sections and isosurface sets use their source's
    unsigned char isIsosurface = 0;
    ModelClass* parentModel = nullptr;  // not owned
    QList<ModelClass*> children;        // owned
    QTreeWidgetItem* treeItem = nullptr;
    // The tree disposes of a swatch it replaces, so a guarded pointer.
    QPointer<QLabel> colorSwatch;
    QList<MeshClass*> meshes;
    QList<GridClass*> grids;
    ClipPlaneClass* clipPlane;
    QList<int> materials;
    QList<int> visibleZones;
    QList<int> visibleMaterials;
    TransformMatrix* transform;
    unsigned char needUpdate = 0;
    int sliceI = -1, sliceJ = -1, sliceK = -1;
    unsigned char drawAllPoints = 0;
    unsigned char shadeType = 0;
    unsigned char funcIsolines = 1;

private:
    // Tecplot reading (files/tecplot_file.cpp): the companion solution file of a grid file,
    // and the function values of a block-packed structured zone.
    friend class TecplotReader;
    int loadTecplotData(const QString& fileName, QList<int>& cellCentred, const class TecplotPatterns& patterns, int& zonesFilled);
    static void readDoubleValues(GridClass* grid, class TecplotTokens& tokens, const QList<int>& cellCentred, int nv);
    int writeTecplotGridZones(class QTextStream& out) const;

public slots:
    void setVisible(bool on);
    void switchVisible();

signals:
    void changeVisible();
};

// Whether the model's row, or the row of one of its ancestors, is selected in the object
// tree; a model without a row passes the question to its parent.
bool isModelSelected(const ModelClass* model);

// The order of isosurface levels: negative, 0 or positive like a qsort comparator; NaN
// comes after every number, so sorting stays a strict weak order.
int compareFloats(const float* a, const float* b);
