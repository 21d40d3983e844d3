#pragma once
// What the view needs of the main window, which lives in a library above it: the window
// itself (status bar, actions, dock areas), the dock panels and the Objects panel's delete.
// The main window implements it; the view finds it as its top-most ancestor.
#include <QString>
#include <QtPlugin>

class QDockWidget;
class QMainWindow;
class ViewPanels;

enum class PanelKind {
    Intersect,
    IJK,
    Opacity,
    Function,
    Iso,
    ColorSize,
    Gradient,
    Zones,
    Stereo3D,
    Materials,
    Objects,
    Point,
    Primitives,
    Neighbours,
};

// The View menu toggles that shape a model as it is loaded.
enum class ViewToggle {
    Points,
    ContourEdges,
    SurfaceEdges,
};

class MainWindowLink {
public:
    virtual QMainWindow* hostWindow() = 0;
    // The existing panel of that kind, or null.
    virtual QDockWidget* panel(PanelKind kind) const = 0;
    virtual void createPanel(PanelKind kind) = 0;
    virtual void removePanel(PanelKind kind) = 0;
    // The Objects panel deletes the models selected in its tree.
    virtual void removeSelectedModels() = 0;
    // The panel members the view runs; null without panels.
    virtual ViewPanels* viewPanels() { return nullptr; }
    // Title, actions and panels follow the model list and the current model.
    virtual void updateInterface() {}
    // Writes the dragged plane into the Intersection panel and the current model's plane,
    // then lets the panel apply it.
    virtual void pushCutPlane(const double[3], const double[3]) {}

    // The open road, for files dropped on the view and the entries of a scene script.
    virtual bool loadFile(const QString&) { return false; }
    virtual void setCurrentFile(const QString&) {}
    virtual void setLastFolder(const QString&) {}
    virtual QString lastFolder() const { return QString(); }
    virtual bool isChecked(ViewToggle) const { return false; }
    // The Intersection panel is open and draws its clipping rectangle.
    virtual bool cutPlaneMode() const { return false; }

protected:
    ~MainWindowLink() = default;
};

Q_DECLARE_INTERFACE(MainWindowLink, "org.talvex.MainWindowLink")
