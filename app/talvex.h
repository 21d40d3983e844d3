#pragma once
// The main window: form, file state of the run, layout of the central area around the
// docked panels, and the slots of the File, Options and Help menus.
#include "app/main_window_form.h"
#include "view/main_window_link.h"
#include "view/view_panels.h"

#include <QBasicTimer>
#include <QMainWindow>
#include <QHash>
#include <QPointer>
#include <QStringList>

struct InterfaceState;
class PanelBase;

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

    // An arrangement of the dock areas waits for the event loop or for the pointer to let go.
    bool arrangementPending() const { return arrangementDue.isActive(); }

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

    // The dock arrangement: panels of one dock area that need more room than it has are
    // tabbed together, in as many places as the room holds, each tab bar showing its tabs
    // whole where it can; the window's tabs come apart once the room is back. Never while
    // the pointer holds a panel or a separator: then once it lets go.
    void arrangeDocks();
    // A unit of panels that moves as one: a panel, or the panels the user tabbed together,
    // with the one in front. Its first panel is the one it stands for in its area's order:
    // panels dropped onto it come after.
    struct DockUnit {
        QList<QPointer<QDockWidget>> docks;
        QPointer<QDockWidget> front;
    };
    // The shown panels of a dock area, one list per place in it, in the order they stand:
    // the panel there and the panels tabbed with it, in the order of their tabs. False
    // when places stand side by side across the area, as only the user sets them.
    bool dockStacks(Qt::DockWidgetArea area, QList<QList<QDockWidget*>>& stacks) const;
    // The units of a place: each group of panels the window tabbed there stands apart; the
    // panels the window did not tab there are the user's, one unit.
    QList<DockUnit> placeUnits(const QList<QDockWidget*>& stack) const;
    // Drops the window's record of tabs the user has taken apart or moved.
    void forgetTabsTheUserMoved();
    // The panels whose places Qt keeps in the tab group of a panel, hidden and floating
    // ones among them; a panel alone when it has no tab group or none of it is shown.
    QList<QDockWidget*> keptTabs(QDockWidget* dock) const;
    // A panel the user dropped somewhere is no part of the window's tabs any more.
    void forgetWindowTabsOf(const QDockWidget* dock);
    // A panel that docks by a drop is the user's; one that docks back where it floated from
    // keeps its part in the window's tabs and comes in front.
    void floatingChanged(PanelBase* panel, bool floating);
    // Panels to bring in front of their tab groups at the next arrangement.
    QList<QPointer<QDockWidget>> comingForward;
    // Where Qt's layout keeps a panel: the panels of an area stand in this order, and a
    // hidden or floating panel comes back to its place in it.
    int layoutOrder(const QDockWidget* dock) const;
    bool laidOutBefore(const QDockWidget* a, const QDockWidget* b) const;
    void sortByLayout(QList<QDockWidget*>& docks) const;
    // Regroups one area when its places are not the ones its room calls for; true when it
    // did, with stacks then its new places.
    bool regroupDockArea(Qt::DockWidgetArea area, int room, QList<QList<QDockWidget*>>& stacks);
    // A hidden or floating panel whose place Qt keeps among the places laid anew from the
    // one numbered from, after a shown one: it goes after the shown panel before it, in
    // place after, and is a tab of that place when the shown panel after it is there too.
    struct KeptPlace {
        QDockWidget* dock;
        QDockWidget* before;
        int after;
        bool inside;
    };
    QList<KeptPlace> keptPlaces(Qt::DockWidgetArea area, const QList<QList<QDockWidget*>>& stacks, int from,
                                const QList<QList<QDockWidget*>>& wanted) const;
    // The width of a side area without the tabs' needs: the one the user dragged it to, or
    // its panels' own.
    int naturalWidth(Qt::DockWidgetArea area, const QList<QList<QDockWidget*>>& stacks) const;
    // Each place of the area as long as its panels and its tab bar need, or as the user
    // dragged it while the room allows, the spare length to the last place, and the area
    // wide enough for whole tabs, or as the user dragged it, as far as the view keeps its
    // least width; only when what it depends on changed.
    void fitDockArea(Qt::DockWidgetArea area, int room, bool regrouped, const QList<QList<QDockWidget*>>& stacks);
    // Hides the bars of emptied tab groups; a bar that cannot show its tabs even shortened
    // scrolls them.
    void keepTabsInSight();
    // The window's least size holds its open panels tabbed as far as they go, and the view.
    void keepLeastSizeForPanels();
    // The length of each shown place by its first panel, and the width of each side area.
    void measureDockSizes(QHash<QDockWidget*, int>& lengths, QHash<int, int>& widths) const;
    // What a drag of a separator changed is the user's from then on.
    void takeUserDockSizes();
    QHash<QDockWidget*, int> dockLengthsAtPress;
    QHash<int, int> areaWidthsAtPress;
    QHash<QDockWidget*, int> userLengths;  // by the first panel of a place
    QHash<int, int> userWidths;            // by area
    bool arrangingDocks = false;
    // Arranges once control is back in the event loop, or once the pointer lets go: the
    // application's events are watched for that release while an arrangement waits on it.
    QBasicTimer arrangementDue;
    bool waitingForRelease = false;
    void arrangeOnRelease();
    // What the window tabbed together for want of room, unit by unit: they stand apart
    // again, each as it was, once the room is back. A unit that the user takes away from
    // the units it was tabbed with is the user's from then on.
    // A panel the user drops onto such a group is a tab of the panel it was dropped on,
    // the one then in sight, and moves with it.
    struct WindowTabGroup {
        QList<DockUnit> units;
        QPointer<QDockWidget> shown;
    };
    QList<WindowTabGroup> windowTabs;
    // What an area was last fitted for and to.
    struct DockAreaFit {
        int room = 0;
        QList<QDockWidget*> firsts;
        QList<int> lengths;
        int width = 0;
        bool operator==(const DockAreaFit& other) const
        {
            return room == other.room && firsts == other.firsts && lengths == other.lengths && width == other.width;
        }
    };
    QHash<int, DockAreaFit> fittedFor;

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    // The view follows the central widget, which Qt's layout places, and the tool bar,
    // which changes height without a layout request to the window (its extension opens
    // and closes animated).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
