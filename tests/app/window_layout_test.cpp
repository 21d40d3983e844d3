// The window as a new user meets it: every panel of the Panels menu open over a grid with
// a vertex function or a mesh with materials, and the panels that a user's first models
// bring, in both languages, at the start size and at larger ones. No two shown panels
// overlap, no two widgets of a panel overlap, every label, button and list entry shows
// its whole text inside its panel, and tab bars show whole tabs, never one alone and
// never over a panel. Crowded areas are tabbed by the window and untabbed once there is
// room; the user's own tabs stay.
#include "dock_checks.h"
#include "view_input_support.h"

#include "panels/color_size_control.h"
#include "panels/intersect_control.h"
#include "panels/iso_control.h"
#include "panels/panel_registry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLayoutItem>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// 20 x 15 x 10 points with one vertex function.
QByteArray gridVtk()
{
    QByteArray text = "# vtk DataFile Version 3.0\ngrid\nASCII\nDATASET STRUCTURED_POINTS\nDIMENSIONS 20 15 10\n"
                      "ORIGIN 0 0 0\nSPACING 1 1 1\nPOINT_DATA 3000\nSCALARS p float 1\nLOOKUP_TABLE default\n";
    for (int v = 0; v < 3000; ++v) text += QByteArray::number(v % 37) + '\n';
    return text;
}

// Two hexahedra of materials 1 and 2.
QByteArray materialsMesh()
{
    return "MeshVersionFormatted 1\nDimension 3\nVertices\n12\n"
           "0 0 0 0\n1 0 0 0\n1 1 0 0\n0 1 0 0\n0 0 1 0\n1 0 1 0\n1 1 1 0\n0 1 1 0\n"
           "2 0 0 0\n2 1 0 0\n2 0 1 0\n2 1 1 0\n"
           "Hexahedra\n2\n1 2 3 4 5 6 7 8 1\n2 9 10 3 6 11 12 7 2\nEnd\n";
}

// A ball of tetrahedra: the six tetrahedra of each cube of a 4 x 4 x 4 block whose
// centres lie inside the ball.
QByteArray tetrahedralBall()
{
    constexpr int n = 4;
    auto vertex = [](int i, int j, int k) { return 1 + i + (n + 1) * (j + (n + 1) * k); };
    QByteArray cells;
    int count = 0;
    constexpr int corners[6][4] = {{0, 1, 3, 7}, {0, 3, 2, 7}, {0, 2, 6, 7}, {0, 6, 4, 7}, {0, 4, 5, 7}, {0, 5, 1, 7}};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k)
                for (const auto& tetrahedron : corners) {
                    double centre[3] = {0, 0, 0};
                    QByteArray line;
                    for (int c : tetrahedron) {
                        const int a = i + (c & 1), b = j + (c >> 1 & 1), d = k + (c >> 2 & 1);
                        centre[0] += a / 4.0 - n / 2.0;
                        centre[1] += b / 4.0 - n / 2.0;
                        centre[2] += d / 4.0 - n / 2.0;
                        line += QByteArray::number(vertex(a, b, d)) + ' ';
                    }
                    if (std::hypot(centre[0], centre[1], centre[2]) > n / 2.0) continue;
                    cells += line + "1\n";
                    ++count;
                }
    QByteArray text = "MeshVersionFormatted 1\nDimension 3\nVertices\n" + QByteArray::number((n + 1) * (n + 1) * (n + 1)) + '\n';
    for (int k = 0; k <= n; ++k)
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
                text += QByteArray::number(i) + ' ' + QByteArray::number(j) + ' ' + QByteArray::number(k) + " 0\n";
    return text + "Tetrahedra\n" + QByteArray::number(count) + '\n' + cells + "End\n";
}

// A structured block and a zone of two triangles, with one value.
QByteArray twoZoneTecplot()
{
    QByteArray text = "VARIABLES = \"x\" \"y\" \"z\" \"p\"\nZONE T=\"block\", I=4, J=3, K=2, DATAPACKING=POINT\n";
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 4; ++i)
                text += QString("%1 %2 %3 %4\n").arg(i).arg(j).arg(k).arg(i + j + k).toLatin1();
    return text + "ZONE T=\"triangles\", N=4, E=2, ZONETYPE=FETRIANGLE, DATAPACKING=POINT\n"
                  "0 0 3 0\n3 0 3 1\n3 2 3 2\n0 2 3 3\n1 2 3\n1 3 4\n";
}

// 12 x 10 x 8 points with their distance from the centre: its isosurfaces have long names.
QByteArray distanceGrid()
{
    QByteArray text = "# vtk DataFile Version 3.0\ngrid\nASCII\nDATASET STRUCTURED_POINTS\nDIMENSIONS 12 10 8\n"
                      "ORIGIN 0 0 0\nSPACING 1 1 1\nPOINT_DATA 960\nSCALARS dist float 1\nLOOKUP_TABLE default\n";
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 12; ++i)
                text += QByteArray::number(std::hypot(i / 12.0 - 0.5, j / 10.0 - 0.5, k / 8.0 - 0.5), 'f', 6) + '\n';
    return text;
}

QString nameOf(const QWidget* w)
{
    return QString("%1 \"%2\"").arg(w->objectName(), w->property("text").toString());
}

// The form widgets directly under a container: the ones a panel's form places.
QList<QWidget*> shownFormChildren(const QWidget* container)
{
    QList<QWidget*> children;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->objectName().startsWith("qt_")) children.append(child);
    return children;
}

// Containers whose children are form widgets: the contents, group boxes and plain
// widgets that hold a layout.
bool isFormContainer(const QWidget* w)
{
    return qobject_cast<const QGroupBox*>(w) || w->metaObject() == &QWidget::staticMetaObject;
}

void expectWholePanel(const QDockWidget* dock)
{
    SCOPED_TRACE(dock->objectName().toStdString());
    expectWholeTitle(dock);
    QList<const QWidget*> containers{dock->widget()};
    for (const QWidget* w : dock->widget()->findChildren<QWidget*>())
        if (w->isVisible() && isFormContainer(w)) containers.append(w);
    for (const QWidget* container : containers) {
        const QList<QWidget*> children = shownFormChildren(container);
        for (int a = 0; a < children.size(); ++a)
            for (int b = a + 1; b < children.size(); ++b)
                EXPECT_FALSE(children[a]->geometry().intersects(children[b]->geometry()))
                    << nameOf(children[a]).toStdString() << " overlaps " << nameOf(children[b]).toStdString();
    }
    QList<QWidget*> texts;
    for (QWidget* w : dock->widget()->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) texts.append(w);
    for (const QWidget* w : texts) {
        EXPECT_GE(w->width(), w->sizeHint().width()) << nameOf(w).toStdString();
        const QRect inDock(w->mapTo(dock, QPoint(0, 0)), w->size());
        EXPECT_TRUE(dock->rect().contains(inDock)) << nameOf(w).toStdString();
    }
    // A list shows its longest entry whole unless it already spans its dock, up to the
    // margins of the panel's layout.
    for (const QListWidget* list : dock->widget()->findChildren<QListWidget*>()) {
        if (!list->isVisible() || list->count() == 0) continue;
        const int longest = list->sizeHintForColumn(0);
        const int right = list->mapTo(dock, QPoint(list->width(), 0)).x();
        if (longest > list->viewport()->width()) {
            EXPECT_GE(right, dock->width() - 8) << list->objectName().toStdString() << " is " << list->width()
                                                << " wide in a dock of " << dock->width() << " and its longest entry "
                                                << longest;
        }
    }
}

// A tab bar shows every tab whole inside it, with no scroll buttons: a title cut short
// has the whole title as its tool tip. Only tabs that do not fit even shortened scroll.
void expectWholeTabs(const QTabBar* bar)
{
    if (bar->usesScrollButtons()) {
        int least = 0;
        for (int t = 0; t < bar->count(); ++t) least += bar->tabRect(t).width();
        EXPECT_GT(least, bar->width()) << "the tabs of " << bar->tabText(0).toStdString() << " scroll";
        return;
    }
    for (const QToolButton* button : bar->findChildren<QToolButton*>())
        EXPECT_FALSE(button->isVisible()) << "a scroll button over the tabs of " << bar->tabText(0).toStdString();
    for (int t = 0; t < bar->count(); ++t) {
        const QRect tab = bar->tabRect(t);
        const std::string title = bar->tabText(t).toStdString();
        EXPECT_TRUE(bar->rect().contains(tab))
            << title << " at " << tab.left() << ".." << tab.right() << " in a bar of " << bar->width();
        if (tab.width() < bar->fontMetrics().horizontalAdvance(bar->tabText(t))) {
            EXPECT_EQ(bar->tabToolTip(t), bar->tabText(t)) << title << " is cut short without its tool tip";
        }
    }
}

// A panel behind another in a tab group is visible but kept out of sight.
bool isShown(const QWidget* w) { return w->isVisible() && !w->visibleRegion().isEmpty(); }

void expectNoOverlappingPanels(Talvex& window)
{

    QList<QDockWidget*> shown;
    for (QDockWidget* dock : window.findChildren<QDockWidget*>())
        if (isShown(dock) && !dock->isFloating()) shown.append(dock);
    for (int a = 0; a < shown.size(); ++a)
        for (int b = a + 1; b < shown.size(); ++b)
            EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
                << shown[a]->objectName().toStdString() << " overlaps " << shown[b]->objectName().toStdString();
    // Nothing of a panel reaches past its dock or under the status bar.
    const int statusTop = window.statusBar()->isVisible() ? window.statusBar()->y() : window.height();
    for (const QDockWidget* dock : shown) {
        EXPECT_TRUE(window.rect().contains(dock->geometry())) << dock->objectName().toStdString();
        EXPECT_LE(dock->geometry().bottom(), statusTop - 1) << dock->objectName().toStdString();
        for (const QWidget* w : dock->widget()->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            const QRect inWindow(w->mapTo(&window, QPoint(0, 0)), w->size());
            EXPECT_LE(inWindow.bottom(), std::min(dock->geometry().bottom(), statusTop - 1))
                << dock->objectName().toStdString() << ": " << nameOf(w).toStdString() << " reaches to "
                << inWindow.bottom();
        }
        expectWholePanel(dock);
    }
    // The tabs of a crowded area show whole titles, no tab bar covers a panel and its
    // controls, and a bar on the window holds more than one tab.
    for (const QTabBar* bar : window.findChildren<QTabBar*>()) {
        if (!bar->isVisible() || !window.rect().intersects(bar->geometry())) continue;
        EXPECT_GT(bar->count(), 1) << "a tab bar shows " << bar->tabText(0).toStdString() << " alone";
        for (const QDockWidget* dock : shown)
            EXPECT_FALSE(bar->geometry().intersects(dock->geometry()))
                << "a tab bar of " << bar->count() << " tabs covers " << dock->objectName().toStdString();
        expectWholeTabs(bar);
    }
}

// Panels shown or hidden are laid out once the window's events are through: until the
// docks stand still for a while, at most two seconds.
void waitForSettledDocks(Talvex& window)
{
    const auto places = [&] {
        QList<QRect> rects;
        for (const QDockWidget* dock : window.findChildren<QDockWidget*>())
            rects.append(dock->isVisible() ? dock->geometry() : QRect());
        return rects;
    };
    QElapsedTimer clock;
    clock.start();
    QList<QRect> last = places();
    int still = 0;
    while (still < 3 && clock.elapsed() < 2000) {
        QTest::qWait(25);
        const QList<QRect> now = places();
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

// Opens every panel of the Panels menu over the grid.
void openEveryPanel(Session& s)
{
    for (const PanelRow& row : panelRows()) {
        if (!s.window().panel(row.kind)) s.window().createPanel(row.kind);
        QDockWidget* panel = s.window().panel(row.kind);
        // The hidden ones are opened from the Panels menu, as a user does.
        if (panel->isHidden()) panel->toggleViewAction()->trigger();
    }
    waitForSettledDocks(s.window());
}

TEST(WindowLayout, EveryPanelIsWholeInBothLanguagesAtEverySize)
{
    for (int language : {0, 1}) {
        for (const QSize size : {QSize(), QSize(1300, 900)}) {
            for (const char* file : {"grid.vtk", "materials.mesh"}) {
                SCOPED_TRACE(QString("language %1, %2x%3, %4")
                                 .arg(language)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(file)
                                 .toStdString());
                Session s(language);
                if (size.isValid()) s.window().resize(size);
                s.show();
                const QByteArray content = QByteArray(file).endsWith(".vtk") ? gridVtk() : materialsMesh();
                ASSERT_TRUE(s.window().loadFile(s.writeFile(file, content)));
                openEveryPanel(s);
                expectNoOverlappingPanels(s.window());
                // A panel behind a tab comes to the front whole.
                for (const PanelRow& row : panelRows()) {
                    QDockWidget* panel = s.window().panel(row.kind);
                    SCOPED_TRACE(panel->objectName().toStdString());
                    panel->raise();
                    QTest::qWait(5);
                    EXPECT_TRUE(isShown(panel)) << panel->objectName().toStdString();
                    expectNoOverlappingPanels(s.window());
                }
            }
        }
    }
}

// Panels tabbed in a small window stand alone again once a larger window holds them all,
// in the order they were made, and are tabbed again when it shrinks back; with every panel
// open, the panels stay whole whatever the size.
TEST(WindowLayout, TabsMadeForWantOfRoomGoWhenTheRoomComesBack)
{
    for (int language : {0, 1}) {
        for (bool everyPanel : {false, true}) {
            SCOPED_TRACE(
                QString("language %1, %2").arg(language).arg(everyPanel ? "every panel" : "the grid's").toStdString());
            Session s(language);
            s.show();
            ASSERT_TRUE(s.window().loadFile(s.writeFile("grid.vtk", gridVtk())));
            if (everyPanel) openEveryPanel(s);
            const auto tabbed = [&] {
                int count = 0;
                for (QDockWidget* dock : s.window().findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
                    if (dock->isVisible() && !s.window().tabifiedDockWidgets(dock).isEmpty()) ++count;
                return count;
            };
            const QSize start = s.window().size();
            const int tabbedAtStart = tabbed();
            ASSERT_GT(tabbedAtStart, 0);
            s.window().resize(1300, 900);
            waitForSettledDocks(s.window());
            expectNoOverlappingPanels(s.window());
            if (!everyPanel) {
                EXPECT_EQ(tabbed(), 0);
                // Top to bottom in the order the grid brings them.
                const char* order[] = {"IntersectControl", "IsoControl", "IJKControl", "FunctionControl"};
                for (int d = 1; d < 4; ++d) {
                    const auto* above = s.window().findChild<QDockWidget*>(order[d - 1]);
                    const auto* below = s.window().findChild<QDockWidget*>(order[d]);
                    ASSERT_TRUE(above && below);
                    EXPECT_LT(above->y(), below->y()) << order[d];
                }
            }
            s.window().resize(start);
            waitForSettledDocks(s.window());
            EXPECT_GT(tabbed(), 0);
            expectNoOverlappingPanels(s.window());
        }
    }
}

// What a new user's first steps bring into the window.
struct FirstSteps {
    const char* name;
    std::function<void(Session&)> steps;
};

const FirstSteps kFirstSteps[] = {
    {"a ball of tetrahedra, then a block and triangles",
     [](Session& s) {
         ASSERT_TRUE(s.window().loadFile(s.writeFile("ball.mesh", tetrahedralBall())));
         ASSERT_TRUE(s.window().loadFile(s.writeFile("zones.dat", twoZoneTecplot())));
         ASSERT_NE(s.window().panel(PanelKind::Zones), nullptr);
     }},
    {"a ball of tetrahedra, then a block and triangles in function faces",
     [](Session& s) {
         ASSERT_TRUE(s.window().loadFile(s.writeFile("ball.mesh", tetrahedralBall())));
         ASSERT_TRUE(s.window().loadFile(s.writeFile("zones.dat", twoZoneTecplot())));
         s.ui().actionViewFacesFunction->trigger();
         for (PanelKind kind : {PanelKind::Zones, PanelKind::Function, PanelKind::ColorSize})
             ASSERT_TRUE(s.window().panel(kind) && s.window().panel(kind)->isVisible());
     }},
    // The Color size panel grows a row once the other panels are laid out.
    {"a torus, then a grid cut smooth, in colour lines at an exact value",
     [](Session& s) {
         ASSERT_TRUE(s.window().loadFile(TALVEX_EXAMPLES_DIR "/torus.off"));
         ASSERT_TRUE(s.window().loadFile(s.writeFile("dist.vtk", distanceGrid())));
         IntersectControl* cut = s.ui().intersectDock;
         ASSERT_TRUE(cut && cut->ui->checkBox_smooth->isEnabled());
         cut->ui->checkBox_smooth->setChecked(true);
         cut->ui->pushButton_OK->click();
         s.ui().actionViewFacesFunction->trigger();
         s.ui().actionViewColorLines->trigger();
         ASSERT_TRUE(s.ui().actionViewColorLines->isChecked());
         waitForSettledDocks(s.window());
         ColorSizeControl* colours = s.ui().colorSizeDock.get();
         ASSERT_NE(colours, nullptr);
         colours->ui.checkBox_exact->click();
         ASSERT_TRUE(colours->ui.lineEdit_exact->isVisible());
     }},
    {"isosurfaces of a grid",
     [](Session& s) {
         ASSERT_TRUE(s.window().loadFile(s.writeFile("dist.vtk", distanceGrid())));
         ASSERT_NE(s.ui().isoDock.get(), nullptr);
         s.ui().isoDock->ChangeView();
         ASSERT_TRUE(s.models().active()->isIsosurface);
         ASSERT_EQ(s.models().active()->meshes.size(), 3);
         ASSERT_NE(s.window().panel(PanelKind::Zones), nullptr);
     }},
    {"a grid in function faces",
     [](Session& s) {
         ASSERT_TRUE(s.window().loadFile(s.writeFile("grid.vtk", gridVtk())));
         s.ui().actionViewFacesFunction->trigger();
         for (QDockWidget* panel : {s.window().panel(PanelKind::Function), s.window().panel(PanelKind::ColorSize),
                                    s.window().panel(PanelKind::Iso), s.window().panel(PanelKind::Intersect)})
             ASSERT_TRUE(panel && panel->isVisible());
     }},
};

TEST(WindowLayout, FirstStepsLeaveEveryPanelWholeInBothLanguagesAtEverySize)
{
    for (int language : {0, 1})
        for (const QSize size : {QSize(1200, 750), QSize(1300, 900), QSize(1560, 940)})
            for (const FirstSteps& road : kFirstSteps) {
                SCOPED_TRACE(QString("language %1, %2x%3, %4")
                                 .arg(language)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(road.name)
                                 .toStdString());
                Session s(language);
                s.window().resize(size);
                s.show();
                road.steps(s);
                waitForSettledDocks(s.window());
                expectNoOverlappingPanels(s.window());
            }
}

// While its plane acts on the view, the Intersection panel stands in front of the panels
// tabbed with it: it comes forward when its mode is switched on and when a drag moves the
// plane.
TEST(WindowLayout, TheIntersectionPanelComesForwardWhileItsPlaneActs)
{
    const std::pair<const char*, std::function<void(Session&, IntersectControl*)>> roads[] = {
        {"mode switched on", [](Session&, IntersectControl* panel) { panel->ui->checkBox_clipping_r->setChecked(true); }},
        {"plane dragged",
         [](Session& s, IntersectControl* panel) {
             panel->ui->checkBox_clipping_r->setChecked(true);
             s.ui().isoDock->raise();
             QTest::qWait(5);
             ASSERT_FALSE(isShown(panel));
             const QPoint centre = s.view().rect().center();
             pressMoveRelease(s.view(), centre, centre + QPoint(20, 0), Qt::LeftButton);
         }},
    };
    for (const auto& [name, act] : roads) {
        SCOPED_TRACE(name);
        Session s;
        s.window().resize(1300, 900);
        s.show();
        ASSERT_TRUE(s.window().loadFile(s.writeFile("grid.vtk", gridVtk())));
        IntersectControl* panel = s.ui().intersectDock;
        ASSERT_NE(panel, nullptr);
        s.window().tabifyDockWidget(panel, s.ui().isoDock);
        s.ui().isoDock->raise();
        QTest::qWait(5);
        ASSERT_FALSE(isShown(panel));
        act(s, panel);
        QTest::qWait(5);
        EXPECT_TRUE(isShown(panel));
        EXPECT_TRUE(s.window().cutPlaneMode());
    }
}

// Two panels the user tabs together by hand stay tabbed when the window grows, whether the
// window had tabbed them further for want of room or had tabbed one of them before, while
// the window's own tabs go.
TEST(WindowLayout, TabsTheUserMadeStayWhenTheWindowGrows)
{
    struct Case {
        const char* name;
        QSize tabbedAt;
        PanelKind first, second;
    };
    const QSize roomy(1560, 940), crowded(1200, 560);
    const Case cases[] = {
        {"tabbed in a roomy window that is then crowded", roomy, PanelKind::IJK, PanelKind::Function},
        {"one taken from the window's tabs in a crowded window", crowded, PanelKind::Objects, PanelKind::IJK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.window().resize(c.tabbedAt);
        s.show();
        ASSERT_TRUE(s.window().loadFile(s.writeFile("grid.vtk", gridVtk())));
        QTest::qWait(20);
        QDockWidget* first = s.window().panel(c.first);
        QDockWidget* second = s.window().panel(c.second);
        ASSERT_TRUE(first && second);
        ASSERT_FALSE(s.window().tabifiedDockWidgets(first).contains(second));
        // The crowded window has tabbed the second panel with others.
        if (c.tabbedAt == crowded) {
            ASSERT_FALSE(s.window().tabifiedDockWidgets(second).isEmpty());
        }
        // As a drop of one panel on the other does.
        s.window().tabifyDockWidget(first, second);
        QTest::qWait(20);
        s.window().resize(crowded);
        QTest::qWait(20);
        // The window has tabbed the pair further, with others.
        if (c.tabbedAt == roomy) {
            ASSERT_GT(s.window().tabifiedDockWidgets(first).size(), 1);
        }
        s.window().resize(roomy);
        QTest::qWait(20);
        EXPECT_EQ(s.window().tabifiedDockWidgets(first), QList<QDockWidget*>{second});
        for (QDockWidget* dock : s.window().findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
            if (dock != first && dock != second && dock->isVisible()) {
                EXPECT_TRUE(s.window().tabifiedDockWidgets(dock).isEmpty()) << dock->objectName().toStdString();
            }
        expectNoOverlappingPanels(s.window());
    }
}

}  // namespace

namespace {

// The shown panels of the window's side areas, each with the panels tabbed with it.
QList<QDockWidget*> tabbedWith(Talvex& window, QDockWidget* dock)
{
    QList<QDockWidget*> mates;
    for (QDockWidget* mate : window.tabifiedDockWidgets(dock))
        if (mate->isVisible()) mates.append(mate);
    return mates;
}

// The tab bar that holds a panel's tab, and its titles in order.
QStringList tabTitlesWith(Talvex& window, const QDockWidget* dock)
{
    for (const QTabBar* bar : window.findChildren<QTabBar*>()) {
        QStringList titles;
        for (int t = 0; t < bar->count(); ++t) titles.append(bar->tabText(t));
        if (bar->isVisible() && titles.contains(dock->windowTitle())) return titles;
    }
    return {};
}

// The grid's panels of the right area, in the order they were made.
QList<QDockWidget*> rightPanels(Session& s)
{
    return {s.window().panel(PanelKind::Intersect), s.window().panel(PanelKind::Iso), s.window().panel(PanelKind::IJK),
            s.window().panel(PanelKind::Function)};
}

const QSize kRoomy(1560, 940), kCrowded(1200, 560);

// The window at that size, showing the grid once its panels stand still.
void showGridAt(Session& s, QSize size)
{
    s.window().resize(size);
    s.show();
    ASSERT_TRUE(s.window().loadFile(s.writeFile("grid.vtk", gridVtk())));
    waitForSettledDocks(s.window());
}

TEST(WindowLayout, APanelClosedInTheWindowsTabsStaysClosedWhenTheyComeApart)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showGridAt(s, kCrowded));
    QDockWidget* closed = nullptr;
    for (QDockWidget* dock : rightPanels(s))
        if (!closed && !tabbedWith(s.window(), dock).isEmpty()) closed = dock;
    ASSERT_NE(closed, nullptr) << "the crowded window tabs none of the right area's panels";
    closed->close();
    waitForSettledDocks(s.window());
    s.window().resize(kRoomy);
    waitForSettledDocks(s.window());
    EXPECT_TRUE(closed->isHidden());
    EXPECT_FALSE(closed->toggleViewAction()->isChecked());
    for (QDockWidget* dock : rightPanels(s)) {
        if (dock == closed) continue;
        EXPECT_TRUE(dock->isVisible()) << dock->objectName().toStdString();
        EXPECT_TRUE(tabbedWith(s.window(), dock).isEmpty()) << dock->objectName().toStdString();
    }
    expectNoOverlappingPanels(s.window());
}

TEST(WindowLayout, PanelsComeApartInTheOrderMadeWhicheverTabTheUserRaised)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showGridAt(s, kRoomy));
    // The user's own group: the Functions panel dropped on the IJK panel, which leads the
    // tabs, and shown in front.
    QDockWidget* leader = s.window().panel(PanelKind::IJK);
    QDockWidget* follower = s.window().panel(PanelKind::Function);
    s.window().tabifyDockWidget(leader, follower);
    follower->raise();
    waitForSettledDocks(s.window());
    const QStringList userTabs = tabTitlesWith(s.window(), leader);
    ASSERT_EQ(userTabs.size(), 2);

    s.window().resize(kCrowded);
    waitForSettledDocks(s.window());
    // The earliest-made panel that the window tabbed behind another comes to the front.
    QDockWidget* raised = nullptr;
    for (QDockWidget* dock : rightPanels(s))
        if (!raised && !tabbedWith(s.window(), dock).isEmpty() && !isShown(dock)) raised = dock;
    ASSERT_NE(raised, nullptr) << "the crowded window hides none of the right area's panels behind a tab";
    raised->raise();
    waitForSettledDocks(s.window());
    ASSERT_TRUE(isShown(raised));

    s.window().resize(kRoomy);
    waitForSettledDocks(s.window());
    // Top to bottom in the order made, the user's group in the place of its leader.
    QList<QDockWidget*> order = rightPanels(s);
    order.removeAll(follower);
    const auto top = [&](QDockWidget* dock) { return (dock == leader ? follower : dock)->y(); };
    for (int d = 1; d < order.size(); ++d)
        EXPECT_LT(top(order[d - 1]), top(order[d])) << order[d]->objectName().toStdString();
    EXPECT_EQ(tabbedWith(s.window(), leader), QList<QDockWidget*>{follower});
    EXPECT_EQ(tabTitlesWith(s.window(), leader), userTabs);
    EXPECT_EQ(userTabs.front(), leader->windowTitle());
    EXPECT_TRUE(isShown(follower));
    EXPECT_FALSE(isShown(leader));
    expectNoOverlappingPanels(s.window());
}

// The least length of the shown panels of the right area, with the separators between them.
int rightAreaNeeds(Talvex& window)
{
    const int separator = window.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &window);
    int needed = -separator;
    for (QDockWidget* dock : window.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (dock->isVisible() && window.dockWidgetArea(dock) == Qt::RightDockWidgetArea)
            needed += QWidgetItem(dock).minimumSize().height() + separator;
    return needed;
}

TEST(WindowLayout, PanelsStandApartWithRoomToThePixel)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showGridAt(s, kRoomy));
    const QList<QDockWidget*> right = rightPanels(s);
    for (QDockWidget* dock : right) ASSERT_TRUE(tabbedWith(s.window(), dock).isEmpty());
    // Untabbed, the area's panels span its whole length.
    const int room = right.back()->geometry().bottom() + 1 - right.front()->y();
    const int spare = room - rightAreaNeeds(s.window());
    ASSERT_GT(spare, 0);
    const int exact = kRoomy.height() - spare;
    struct Case {
        int height;
        bool tabbed;
    };
    for (const Case& c : {Case{exact, false}, Case{exact - 1, true}, Case{exact, false}}) {
        SCOPED_TRACE(c.height);
        s.window().resize(kRoomy.width(), c.height);
        waitForSettledDocks(s.window());
        int tabbed = 0;
        for (QDockWidget* dock : right) tabbed += tabbedWith(s.window(), dock).isEmpty() ? 0 : 1;
        EXPECT_EQ(tabbed > 0, c.tabbed);
        expectNoOverlappingPanels(s.window());
    }
}

}  // namespace
