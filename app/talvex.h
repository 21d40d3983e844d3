#pragma once
// The main window: form, file state of the run, layout of the central area around the
// docked panels, and the slots of the File, Options and Help menus.
#include "app/main_window_form.h"
#include "view/main_window_link.h"
#include "view/view_panels.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

struct InterfaceState;

class Talvex : public QMainWindow, public MainWindowLink, public ViewPanels {
    Q_OBJECT
    Q_INTERFACES(MainWindowLink)
public:
    explicit Talvex(QWidget* parent = nullptr);
    ~Talvex() override;

    // The settings file (window state, files, view configuration); askReopen offers the
    // last file. 1 when the file cannot be used, else 0.
    int loadSettings(bool askReopen);
    void saveSettings();
    // True only when a model file was loaded.
    bool loadFile(const QString& fileName) override;
    void updateRecentFileActions();
    // "<file>: " and the message of a load code; codes without a message add nothing.
    static QString loadFailureText(const QString& fileName, int code);
    void setCurrentFile(const QString& fileName) override { curFile = fileName; }
    void setLastFolder(const QString& folder) override { lastDir = folder; }
    QString lastFolder() const override { return lastDir; }
    bool isChecked(ViewToggle toggle) const override;

    QMainWindow* hostWindow() override { return this; }
    QDockWidget* panel(PanelKind kind) const override;
    void createPanel(PanelKind kind) override;
    void removePanel(PanelKind kind) override;
    void removeSelectedModels() override;
    void updateInterface() override;
    bool cutPlaneMode() const override;
    void pushCutPlane(const double point[3], const double normal[3]) override;
    ViewPanels* viewPanels() override { return this; }

    bool ijkDrawEdges() override;
    bool materialsInitFields() override;
    bool materialsInitWithoutDraw() override;
    bool isoChangeView() override;
    bool colorSizeChangeView() override;
    bool opacityChangeView() override;
    bool intersectChangeView() override;
    bool pointSetCoords(double x, double y, double z) override;

    // One panel of each kind at most: create replaces an existing one, remove deletes it.
    // The named operations below are createPanel and removePanel of their kind.
    void createIntersectDock();
    void removeIntersectDock();
    void createIJKDock();
    void removeIJKDock();
    void createOpacityDock();
    void removeOpacityDock();
    void createFunctionDock();
    void removeFunctionDock();
    void createIsoDock();
    void removeIsoDock();
    void createColorSizeDock();
    void removeColorSizeDock();
    void createGradientDock();
    void removeGradientDock();
    void createZonesDock();
    void removeZonesDock();
    void createStereo3DDock();
    void removeStereo3DDock();
    void createMaterialsDock();
    void removeMaterialsDock();
    void createObjectsDock();
    void removeObjectsDock();
    void createPointDock();
    void removePointDock();
    void createPrimitivesDock();
    void removePrimitivesDock();
    void createNeighboursDock();
    void removeNeighboursDock();

    QStringList recentFiles;
    QString curFile;
    QString lastDir;
    Ui_MainWindow ui;

public slots:
    void resizeSlot();
    // The File, Options and Help menus' slots.
    void about();
    void preferences();
    void model_info();
    void openFile();
    void saveAsMESH();
    void saveAsOFF();
    void saveAsVTK();
    void saveAsOBJ();
    void saveAsPLY();
    void saveAsDAT();
    void saveAsStarCD();
    void saveAsBinarySTL();
    void saveAsTextSTL();
    void saveAs(const QString& filter, bool binary = false);
    void refreshFile();
    void clearRecentFileList();
    void openRecentFile();
    void closeFile();
    void changeShowFullScreen();

private:
    void applyActions(const InterfaceState& state);
    void applyPanels(const InterfaceState& state);

    void loadSceneScript(const QString& fileName);
    // Panels of one dock area that need more room than it has are tabbed together.
    void keepDockAreasWhole();
    // The shown panels of a dock area, one list per place in it: the panel there and the
    // panels tabbed with it, in the order they were made.
    QList<QList<QDockWidget*>> dockStacks(Qt::DockWidgetArea area) const;
    // Each place of the area at least as long as its panels and their tab bar need: after a
    // new arrangement Qt can leave a tab group no room for its bar, which then lies over
    // the panel in front.
    void fitDockStacks(Qt::DockWidgetArea area);
    void hideEmptyTabBars();
    // The parts of a tab group: first the panels that stay when the window undoes its own
    // tabs (empty when none stays), then each group of panels the window tabbed there.
    QList<QList<QDockWidget*>> stackParts(const QList<QDockWidget*>& stack) const;
    bool arrangingDocks = false;
    // What the window tabbed for want of room, each a panel with the panels the user had
    // tabbed with it by hand: they stand apart again, still together, once the room is back.
    // A unit that the user takes elsewhere, away from the panels it was tabbed with, is the
    // user's from then on.
    struct TabbedUnit {
        QList<QPointer<QDockWidget>> docks;
        QList<QPointer<QDockWidget>> with;
    };
    QList<TabbedUnit> tabbedToFit;
    // The panels in the order they were made, which is their order in their dock areas.
    QList<QPointer<QDockWidget>> panelsMade;
    bool madeBefore(QDockWidget* a, QDockWidget* b) const;
    // Gives the tabs of a scrolling tab bar the whole width it shows tabs in.
    QStyle* tabStyle = nullptr;

protected:
    bool event(QEvent* event) override;
    // The tool bar changes height without a layout request to the window (its extension
    // opens and closes animated): the central area follows each of its resizes.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
