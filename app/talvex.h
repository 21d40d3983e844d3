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
class PanelBase;
class QLayoutItem;
class QScreen;
class QTabBar;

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
    // Puts the window's frame at a point of the screen: the window's placement, which the
    // settings file keeps while the window stands there.
    void placeAt(const QPoint& framePosition);
    // Gives the window a size and places its frame, wholly on the screen that shows the most
    // of that frame: no larger than that screen's free area, and moved inside it by as little
    // as it takes. A frame that no screen shows opens on the primary screen.
    void placeWhole(const QPoint& framePosition, const QSize& size);
    // Where a frame moved into a room stands: its top left as near as it can be, the top
    // left corner in the room where the frame is larger; an empty room leaves it.
    static QPoint insideOf(const QRect& room, const QRect& frame);
    // The position the settings file keeps for a window placed at `placed` whose frame and
    // client area stand at the points given: the placement while one of them stands on it (a
    // desktop may take the placement for the client area's position), else the frame's.
    static QPoint positionToStore(const QPoint& placed, const QPoint& frame, const QPoint& client);
    // True only when a model file was loaded.
    bool loadFile(const QString& fileName) override;
    void updateRecentFileActions();
    // "<file>: " and the message of a load code; codes without a message add nothing.
    static QString loadFailureText(const QString& fileName, int code);
    void setCurrentFile(const QString& fileName) override { curFile = fileName; }
    void setLastFolder(const QString& folder) override { lastDir = folder; }
    QString lastFolder() const override { return lastDir; }
    bool isChecked(ViewToggle toggle) const override;

    // Shows a panel; one that was hidden arrives in its dock area.
    void showPanel(QDockWidget* dock);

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
    // The frame position the window was last placed at.
    QPoint placement;
    // The size the window was given before the window manager framed it, which it takes
    // again, whole on its screen, once it is framed; empty where it was framed.
    QSize sizeToFitWhenFramed;

    // What the window manager's frame adds to the window's size; none before it has framed
    // the window.
    QSize frameExtent() const;
    bool isFramed() const { return !frameExtent().isNull(); }
    // The window placed before the window manager framed it is placed whole again, its
    // frame counted, as it is first shown.
    void placeWholeOnceFramed();
    // Of the screens that share the window's desktop, the one that shows the most of a
    // frame; where none shows any, the primary screen (or the window's own, on a desktop
    // of its own).
    QScreen* screenShowing(const QRect& frame) const;

    void applyActions(const InterfaceState& state);
    void applyPanels(const InterfaceState& state);

    void loadSceneScript(const QString& fileName);

    // A panel shown in its dock area, made, shown again or docked back: where the area
    // cannot hold it as a place of its own, it becomes a tab of the nearest place that can.
    void panelArrived(QDockWidget* dock);
    // The places of the panel's side area that could take it as a tab, nearest first.
    QList<QDockWidget*> placesToShareWith(QDockWidget* dock) const;
    // The panel before it in its side area where that one stands alone; null otherwise.
    QDockWidget* lonePanelBefore(QDockWidget* dock) const;
    // Lays the window out at once; true where its size holds the docked panels as Qt's layout
    // stands, the view at its least, each whole and every tab in sight.
    bool holdsItsPanels() const;
    // Every tab of the side areas' tab bars stands inside its bar, none scrolled away.
    bool tabsInSight() const;
    // Qt's layout item of a docked panel: the least and greatest sizes its layout uses.
    const QLayoutItem* layoutItemOf(const QDockWidget* dock) const;
    // The panel and the open, docked panels tabbed with it.
    QList<QDockWidget*> shownTabGroup(QDockWidget* dock) const;
    // The tab bar of the tab group that holds a docked panel; null for a panel alone.
    QTabBar* tabBarOf(const QDockWidget* dock) const;
    // The panels in front in the places of a side area.
    QList<QDockWidget*> placesInSight(Qt::DockWidgetArea area) const;
    // Each place of a side area at least as long as the largest panel of its tab group.
    void givePlacesTheirLength(Qt::DockWidgetArea area);
    // The docked panels of a side area stand whole: apart, above the status bar, and each
    // panel behind a tab no larger than the place of its group.
    bool panelsStandWhole(Qt::DockWidgetArea area) const;
    // After Qt has laid out the window: its least size follows the panels, and a side area
    // whose panels do not stand whole gets its places at their least lengths.
    void keepPanelsWhole();
    // The window's least size: its own, or what the docked panels and the view need, within
    // the room of its screen.
    void keepLeastSizeForPanels();
    // The largest size the window can take on its screen, its frame counted.
    QSize roomOnScreen() const;
    // What Qt's layout needs of the window, as it last laid it out, fits that size.
    bool needFits(const QSize& room) const;
    // The panel floats whole beside its side area, inside the screen, over no other floating
    // panel where the screen has room, else over none of their title bars.
    void floatBesideArea(QDockWidget* dock, Qt::DockWidgetArea area);
    // A window that has grown past its screen's edge is moved back inside it.
    void keepInsideScreen();

protected:
    bool event(QEvent* event) override;
    // The view follows the central widget, which Qt's layout places, and the tool bar,
    // which changes height without a layout request to the window (its extension opens
    // and closes animated).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
