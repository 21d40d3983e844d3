#pragma once
// What the window tests of the dock layout share: small model files whose panels crowd the
// side areas, the first steps of a new user, and the checks that every shown panel is
// whole, apart from the others and inside the window.
#include "dock_checks.h"
#include "view_input_support.h"

#include "panels/color_size_control.h"
#include "panels/intersect_control.h"
#include "panels/iso_control.h"
#include "panels/panel_registry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLayoutItem>
#include <QWidgetItem>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>



// 20 x 15 x 10 points with one vertex function.
inline QByteArray gridVtk()
{
    QByteArray text = "# vtk DataFile Version 3.0\ngrid\nASCII\nDATASET STRUCTURED_POINTS\nDIMENSIONS 20 15 10\n"
                      "ORIGIN 0 0 0\nSPACING 1 1 1\nPOINT_DATA 3000\nSCALARS p float 1\nLOOKUP_TABLE default\n";
    for (int v = 0; v < 3000; ++v) text += QByteArray::number(v % 37) + '\n';
    return text;
}

// Two hexahedra of materials 1 and 2.
inline QByteArray materialsMesh()
{
    return "MeshVersionFormatted 1\nDimension 3\nVertices\n12\n"
           "0 0 0 0\n1 0 0 0\n1 1 0 0\n0 1 0 0\n0 0 1 0\n1 0 1 0\n1 1 1 0\n0 1 1 0\n"
           "2 0 0 0\n2 1 0 0\n2 0 1 0\n2 1 1 0\n"
           "Hexahedra\n2\n1 2 3 4 5 6 7 8 1\n2 9 10 3 6 11 12 7 2\nEnd\n";
}

// A ball of tetrahedra: the six tetrahedra of each cube of a 4 x 4 x 4 block whose
// centres lie inside the ball. Vertex references that differ read as a function.
inline QByteArray tetrahedralBall(bool differentReferences = false)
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
                    // The mean of the four corners, from the block's centre.
                    double centre[3] = {-n / 2.0, -n / 2.0, -n / 2.0};
                    QByteArray line;
                    for (int c : tetrahedron) {
                        const int a = i + (c & 1), b = j + (c >> 1 & 1), d = k + (c >> 2 & 1);
                        centre[0] += a / 4.0;
                        centre[1] += b / 4.0;
                        centre[2] += d / 4.0;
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
                text += QByteArray::number(i) + ' ' + QByteArray::number(j) + ' ' + QByteArray::number(k) + ' ' +
                        QByteArray::number(differentReferences ? (i + j + k) % 3 : 0) + '\n';
    return text + "Tetrahedra\n" + QByteArray::number(count) + '\n' + cells + "End\n";
}

// A structured block and a zone of two triangles, with one value.
inline QByteArray twoZoneTecplot()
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
inline QByteArray distanceGrid()
{
    QByteArray text = "# vtk DataFile Version 3.0\ngrid\nASCII\nDATASET STRUCTURED_POINTS\nDIMENSIONS 12 10 8\n"
                      "ORIGIN 0 0 0\nSPACING 1 1 1\nPOINT_DATA 960\nSCALARS dist float 1\nLOOKUP_TABLE default\n";
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 12; ++i)
                text += QByteArray::number(std::hypot(i / 12.0 - 0.5, j / 10.0 - 0.5, k / 8.0 - 0.5), 'f', 6) + '\n';
    return text;
}

inline QString nameOf(const QWidget* w)
{
    return QString("%1 \"%2\"").arg(w->objectName(), w->property("text").toString());
}

// The form widgets directly under a container: the ones a panel's form places.
inline QList<QWidget*> shownFormChildren(const QWidget* container)
{
    QList<QWidget*> children;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->objectName().startsWith("qt_")) children.append(child);
    return children;
}

// Containers whose children are form widgets: the contents, group boxes and plain
// widgets that hold a layout.
inline bool isFormContainer(const QWidget* w)
{
    return qobject_cast<const QGroupBox*>(w) || w->metaObject() == &QWidget::staticMetaObject;
}

inline void expectWholePanel(const QDockWidget* dock)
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

// A tab bar shows every tab inside it, its title whole or shortened with the whole title
// as its tool tip. Only a bar whose tabs do not fit even shortened scrolls them.
inline void expectWholeTabs(const QTabBar* bar)
{
    const bool vertical = bar->shape() == QTabBar::RoundedWest || bar->shape() == QTabBar::RoundedEast;
    const auto length = [vertical](const QRect& r) { return vertical ? r.height() : r.width(); };
    bool scrolls = false;
    for (const QToolButton* button : bar->findChildren<QToolButton*>()) scrolls = scrolls || button->isVisible();
    int needed = 0;
    for (int t = 0; t < bar->count(); ++t) needed += length(bar->tabRect(t));
    if (scrolls) {
        EXPECT_GT(needed, length(bar->rect())) << "the tabs of " << bar->tabText(0).toStdString() << " scroll";
        return;
    }
    for (int t = 0; t < bar->count(); ++t) {
        const QRect tab = bar->tabRect(t);
        const std::string title = bar->tabText(t).toStdString();
        EXPECT_TRUE(bar->rect().contains(tab))
            << title << " at " << tab.top() << ".." << tab.bottom() << " in a bar of " << length(bar->rect());
        if (length(tab) < bar->fontMetrics().horizontalAdvance(bar->tabText(t))) {
            EXPECT_EQ(bar->tabToolTip(t), bar->tabText(t)) << title << " is cut short without its tool tip";
        }
    }
}

// A panel behind another in a tab group is visible but kept out of sight.
inline bool isShown(const QWidget* w) { return w->isVisible() && !w->visibleRegion().isEmpty(); }

// The height of a dock area's tab bar.
inline int tabBarHeight()
{
    QTabBar bar;
    bar.addTab("X");
    return bar.sizeHint().height();
}

// The least length of a panel along a side area.
inline int leastLength(QDockWidget* dock) { return QWidgetItem(dock).minimumSize().height(); }

// The open panels tabbed with a panel.
inline QList<QDockWidget*> visibleMates(Talvex& window, QDockWidget* dock)
{
    QList<QDockWidget*> mates;
    for (QDockWidget* mate : window.tabifiedDockWidgets(dock))
        if (mate->isVisible()) mates.append(mate);
    return mates;
}

// The docked panels in sight stand apart; they are returned.
inline QList<QDockWidget*> expectDocksApart(Talvex& window)
{
    QList<QDockWidget*> shown;
    for (QDockWidget* dock : window.findChildren<QDockWidget*>())
        if (isShown(dock) && !dock->isFloating()) shown.append(dock);
    for (int a = 0; a < shown.size(); ++a)
        for (int b = a + 1; b < shown.size(); ++b)
            EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
                << shown[a]->objectName().toStdString() << " overlaps " << shown[b]->objectName().toStdString();
    return shown;
}

inline void expectNoOverlappingPanels(Talvex& window)
{
    const QList<QDockWidget*> shown = expectDocksApart(window);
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

// The view fills the central area, inside the window, with at least its least size and
// under no panel.
inline void expectViewRoom(Session& s)
{
    const QRect view(s.view().mapTo(&s.window(), QPoint(0, 0)), s.view().size());
    EXPECT_EQ(view, s.ui().centralRect(&s.window()));
    EXPECT_TRUE(s.window().rect().contains(view)) << "the view stands off the window";
    EXPECT_GE(view.width(), Ui_MainWindow::kLeastViewSize.width()) << "the view is " << view.width() << " wide";
    EXPECT_GE(view.height(), Ui_MainWindow::kLeastViewSize.height()) << "the view is " << view.height() << " high";
    for (QDockWidget* dock : s.window().findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (isShown(dock) && !dock->isFloating()) {
            EXPECT_FALSE(view.intersects(dock->geometry())) << "the view lies under " << dock->objectName().toStdString();
        }
}

// Opens every panel of the Panels menu over the grid.
inline void openEveryPanel(Session& s)
{
    for (const PanelRow& row : panelRows()) {
        if (!s.window().panel(row.kind)) s.window().createPanel(row.kind);
        QDockWidget* panel = s.window().panel(row.kind);
        // The hidden ones are opened from the Panels menu, as a user does.
        if (panel->isHidden()) panel->toggleViewAction()->trigger();
    }
    waitForSettledDocks(s.window());
}

// What a new user's first steps bring into the window.
struct FirstSteps {
    const char* name;
    std::function<void(Session&)> steps;
};

inline const FirstSteps kFirstSteps[] = {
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

