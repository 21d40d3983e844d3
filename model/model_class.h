#pragma once
// One model: a file that was read or a result derived from another model. It owns its
// zones, function names and ranges, display settings (copied into every zone), camera
// and stereo values, picks, cutting plane and placement, and its subtree of models.
#include "geometry/zone_vocabulary.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class ClipPlaneClass;
class GLWidget;
class GridClass;
class MeshClass;
class QLabel;
class QTreeWidgetItem;
class TransformMatrix;
struct ColorNames;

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
    int readHxLoadList(const QString& fileName, QStringList* files);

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

    QString name;
    QString fileName;
    unsigned char visible = 1;
    float size = 0.0f;
    unsigned char multiSelect = 0;
    GLWidget* glWidget = nullptr;  // set by the view before each draw; not owned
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

public slots:
    void setVisible(bool on);
    void switchVisible();

signals:
    void changeVisible();
};

// Whether the model's row, or the row of one of its ancestors, is selected in the object
// tree; a model without a row passes the question to its parent.
bool isModelSelected(const ModelClass* model);
