// The window as a new user meets it: every panel of the Panels menu open over a grid with
// a vertex function or a mesh with materials, in both languages, at the start size and at
// a larger one. No two shown panels overlap, no two widgets of a panel overlap, and every
// label and button shows its whole text inside its panel.
#include "session_fixture.h"

#include "panels/panel_registry.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>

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
    for (const QDockWidget* dock : shown) {
        EXPECT_TRUE(window.rect().contains(dock->geometry())) << dock->objectName().toStdString();
        expectWholePanel(dock);
    }
    // The tabs of a crowded area show whole titles, and no tab bar covers a panel.
    for (const QTabBar* bar : window.findChildren<QTabBar*>()) {
        if (!bar->isVisible()) continue;
        for (const QDockWidget* dock : shown)
            EXPECT_FALSE(bar->geometry().intersects(dock->geometry()))
                << "a tab bar of " << bar->count() << " tabs covers " << dock->objectName().toStdString();
        for (int t = 0; t < bar->count(); ++t)
            EXPECT_GE(bar->tabRect(t).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(t)))
                << bar->tabText(t).toStdString();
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
    QTest::qWait(50);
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
            QTest::qWait(50);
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
            QTest::qWait(50);
            EXPECT_GT(tabbed(), 0);
            expectNoOverlappingPanels(s.window());
        }
    }
}

}  // namespace
