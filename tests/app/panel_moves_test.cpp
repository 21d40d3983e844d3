// Moving a panel is no request to it: the Cells neighbours panel floated by a drag of its
// title bar over the view and docked again, with real mouse events, leaves the selection
// the user made as it was. Its number fields still search when the user types a number
// and leaves them or presses Return; a field left unchanged since the last search, on the
// fly or not, searches no more.
#include "dock_drag_support.h"
#include "geometry/mesh_selection_zones.h"
#include "panels/neighbours_control.h"

#include <QApplication>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace {
// A window of 1300 x 900 with the ball of tetrahedra and the Cells neighbours panel shown
// from the Panels menu.
void openBallWithNeighbours(Session& s)
{
    s.window().resize(1300, 900);
    s.show();
    ASSERT_TRUE(s.window().loadFile(s.writeFile("ball.mesh", tetrahedralBall())));
    waitForSettledView(s);
    QDockWidget* dock = s.window().panel(PanelKind::Neighbours);
    ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, dock));
    ASSERT_FALSE(dock->isFloating());
}

int countOf(const std::vector<unsigned char>& flags) { return static_cast<int>(std::count(flags.begin(), flags.end(), 1)); }

// The cells of a band over the middle of the view, chosen in mass-select mode.
void selectBand(Session& s)
{
    s.ui().actionMassSelect->trigger();
    ASSERT_TRUE(s.view().massSelectMode);
    const QRect view = s.view().rect();
    pressMoveRelease(s.view(), view.center() - QPoint(view.width(), view.height()) / 3,
                     view.center() + QPoint(view.width(), view.height()) / 3, Qt::LeftButton);
}

std::vector<unsigned char> selectedTetrahedra(Session& s)
{
    return flagsOf(*s.models().active()->meshes.first(), KIND_TETRAHEDRON);
}

// The selection flags of the tetrahedra with the one numbered alone selected, or none.
std::vector<unsigned char> onlyTetrahedron(Session& s, int index = -1)
{
    std::vector<unsigned char> flags(selectedTetrahedra(s).size(), 0);
    if (index >= 0) flags.at(index) = 1;
    return flags;
}

// The panel opened by openBallWithNeighbours.
void openNeighbours(Session& s, NeighboursControl** panel)
{
    ASSERT_NO_FATAL_FAILURE(openBallWithNeighbours(s));
    *panel = qobject_cast<NeighboursControl*>(s.window().panel(PanelKind::Neighbours));
    ASSERT_TRUE(*panel);
}

// The focus comes to a field and goes as a click and Tab bring and take it, sent to the
// field itself: windows of other programs on the display take no part.
void sendFocus(QWidget* field, QEvent::Type type, Qt::FocusReason reason)
{
    QFocusEvent event(type, reason);
    QCoreApplication::sendEvent(field, &event);
}

void enter(QSpinBox* field) { sendFocus(field, QEvent::FocusIn, Qt::MouseFocusReason); }
void leave(QSpinBox* field) { sendFocus(field, QEvent::FocusOut, Qt::TabFocusReason); }

// The window made active within the program: the display's other windows may take the
// display's focus at any time.
void makeActive(Session& s)
{
    s.window().activateWindow();
    QApplication::setActiveWindow(&s.window());
}

// A number typed into the field as after a click into it: the field holds the focus of the
// active window.
void typeInto(Session& s, QSpinBox* field, const char* digits)
{
    makeActive(s);
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, digits);
}

}  // namespace

TEST(PanelMoves, FloatingAndDockingTheNeighboursPanelKeepsTheSelection)
{
    using Step = std::function<void(Session&, QDockWidget*)>;
    const Step dragOverTheView = [](Session& s, QDockWidget* dock) {
        dragTitleBar(s.window(), dock, s.ui().centralwidget->geometry().center());
    };
    const Step floatButton = [](Session& s, QDockWidget* dock) {
        clickTitleButton(s.window(), dock, "qt_dockwidget_floatbutton");
    };
    const Step doubleClick = [](Session& s, QDockWidget* dock) { doubleClickTitleBar(s.window(), dock); };
    struct Road {
        const char* name;
        Step away, back;
    };
    const Road roads[] = {
        {"dragged over the view, docked by a double click", dragOverTheView, doubleClick},
        {"dragged over the view, docked by the float button", dragOverTheView, floatButton},
        {"floated by the float button, docked by a double click", floatButton, doubleClick},
    };
    for (int language : {0, 1})
        for (const Road& road : roads) {
            SCOPED_TRACE(QString("language %1, %2").arg(language).arg(road.name).toStdString());
            Session s(language);
            ASSERT_NO_FATAL_FAILURE(openBallWithNeighbours(s));
            ASSERT_NO_FATAL_FAILURE(selectBand(s));
            const std::vector<unsigned char> selected = selectedTetrahedra(s);
            ASSERT_GT(countOf(selected), 1) << "the band caught no cells";
            QDockWidget* dock = s.window().panel(PanelKind::Neighbours);

            ASSERT_NO_FATAL_FAILURE(road.away(s, dock));
            waitForSettledDocks(s.window());
            ASSERT_TRUE(dock->isFloating()) << "the panel does not float";
            EXPECT_EQ(countOf(selectedTetrahedra(s)), countOf(selected)) << "floating changed the selection";
            ASSERT_NO_FATAL_FAILURE(road.back(s, dock));
            waitForSettledDocks(s.window());
            ASSERT_FALSE(dock->isFloating()) << "the panel still floats";
            EXPECT_EQ(countOf(selectedTetrahedra(s)), countOf(selected)) << "docking changed the selection";
            EXPECT_EQ(selectedTetrahedra(s), selected);
        }
}

// A number typed into the cell field searches as the field is left; left again unchanged
// it searches no more, and Return searches all the same.
TEST(PanelMoves, ATypedNumberSearchesAsTheFieldIsLeftAndReturnAlways)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        Session s(language);
        NeighboursControl* panel = nullptr;
        ASSERT_NO_FATAL_FAILURE(openNeighbours(s, &panel));
        QSpinBox* cell = panel->ui->spinBox_j;
        const std::vector<unsigned char> alone = onlyTetrahedron(s, 5), none = onlyTetrahedron(s);

        enter(cell);
        QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(cell, "5");
        ASSERT_EQ(cell->value(), 5);
        EXPECT_EQ(selectedTetrahedra(s), none) << "a search ran before the field was left";
        leave(cell);
        EXPECT_EQ(selectedTetrahedra(s), alone) << "leaving the typed field ran no search";

        s.models().active()->clearSelection();
        enter(cell);
        leave(cell);
        EXPECT_EQ(selectedTetrahedra(s), none) << "leaving the field unchanged searched again";
        enter(cell);
        QTest::keyClick(cell, Qt::Key_Return);
        EXPECT_EQ(selectedTetrahedra(s), alone) << "Return ran no search";
    }
}

// With neighbours found on the fly each step of the level grows the current selection
// once: leaving the field after the step grows it no more.
TEST(PanelMoves, StepsSearchedOnTheFlyAreNotSearchedAgainAsTheFieldIsLeft)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        Session s(language);
        NeighboursControl* panel = nullptr;
        ASSERT_NO_FATAL_FAILURE(openNeighbours(s, &panel));
        // Cell 0 alone, a seed whose rings do not reach every cell at once.
        QTest::keyClick(panel->ui->spinBox_j, Qt::Key_Return);
        ASSERT_EQ(countOf(selectedTetrahedra(s)), 1);
        panel->ui->rbCurSel->click();
        QSpinBox* level = panel->ui->spinBox_level_num;
        level->setValue(2);
        s.view().config.neighOnFly = true;
        enter(level);
        QTest::keyClick(level, Qt::Key_Down);
        ASSERT_EQ(level->value(), 1);
        const int grown = countOf(selectedTetrahedra(s));
        EXPECT_GT(grown, 1) << "the step ran no search on the fly";
        ASSERT_LT(grown, int(selectedTetrahedra(s).size())) << "one ring reached every cell";
        leave(level);
        EXPECT_EQ(countOf(selectedTetrahedra(s)), grown) << "leaving the field grew the selection again";
    }
}

// A number typed into the cell field and not yet confirmed waits while the panel floats by
// its float button, docks back by a double click and is dropped on another panel: none of
// these searches. Return then searches; typed again, the user's own leave of the field
// searches; Return on the field left unchanged, after a click into it, searches again.
TEST(PanelMoves, ATypedNumberWaitsWhileThePanelMovesAndSearchesOnReturnOrALeave)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        Session s(language);
        NeighboursControl* panel = nullptr;
        ASSERT_NO_FATAL_FAILURE(openNeighbours(s, &panel));
        QSpinBox* cell = panel->ui->spinBox_j;
        const std::vector<unsigned char> none = onlyTetrahedron(s);
        const auto moveAround = [&] {
            ASSERT_NO_FATAL_FAILURE(clickTitleButton(s.window(), panel, "qt_dockwidget_floatbutton"));
            ASSERT_TRUE(panel->isFloating());
            EXPECT_EQ(selectedTetrahedra(s), none) << "floating the panel searched";
            ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(s.window(), panel));
            ASSERT_FALSE(panel->isFloating());
            EXPECT_EQ(selectedTetrahedra(s), none) << "docking the panel back searched";
            QDockWidget* objects = s.window().panel(PanelKind::Objects);
            ASSERT_NO_FATAL_FAILURE(dragTitleBar(s.window(), panel, objects->geometry().center()));
            waitForSettledDocks(s.window());
            EXPECT_EQ(selectedTetrahedra(s), none) << "dropping the panel on another searched";
        };

        ASSERT_NO_FATAL_FAILURE(typeInto(s, cell, "5"));
        ASSERT_NO_FATAL_FAILURE(moveAround());
        ASSERT_EQ(cell->value(), 5) << "the typed value went";
        ASSERT_NO_FATAL_FAILURE(bringForward(s.window(), panel));
        enter(cell);
        QTest::keyClick(cell, Qt::Key_Return);
        EXPECT_EQ(selectedTetrahedra(s), onlyTetrahedron(s, 5)) << "Return ran no search";

        s.models().active()->clearSelection();
        ASSERT_NO_FATAL_FAILURE(typeInto(s, cell, "6"));
        ASSERT_NO_FATAL_FAILURE(moveAround());
        ASSERT_NO_FATAL_FAILURE(bringForward(s.window(), panel));
        enter(cell);
        leave(cell);
        EXPECT_EQ(selectedTetrahedra(s), onlyTetrahedron(s, 6)) << "leaving the field with the value typed ran no search";

        s.models().active()->clearSelection();
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        QTest::keyClick(cell, Qt::Key_Return);
        EXPECT_EQ(selectedTetrahedra(s), onlyTetrahedron(s, 6)) << "Return on the unchanged field ran no search";
    }
}

// A number typed into the cell field searches as the user clicks another widget of the
// window that takes the focus: another field of the panel, the list of the Objects panel
// below its entries, or the view. The click goes through the window, which moves the focus as for a
// pointer.
TEST(PanelMoves, ATypedNumberSearchesAsAClickOnAnotherWidgetLeavesTheField)
{
    struct Target {
        const char* name;
        std::function<QWidget*(Session&, NeighboursControl*)> widget;
        std::function<QPoint(QWidget*)> at;
    };
    const Target targets[] = {
        {"the level field of the panel", [](Session&, NeighboursControl* panel) { return panel->ui->spinBox_level_num; },
         [](QWidget* w) { return w->rect().center(); }},
        {"the list of the Objects panel, below its entries",
         [](Session& s, NeighboursControl*) -> QWidget* {
             auto* objects = s.window().panel(PanelKind::Objects);
             auto* list = objects ? objects->findChild<QTreeWidget*>() : nullptr;
             return list ? list->viewport() : nullptr;
         },
         [](QWidget* w) { return QPoint(w->width() / 2, w->height() - 4); }},
        {"the view", [](Session& s, NeighboursControl*) -> QWidget* { return &s.view(); },
         [](QWidget* w) { return w->rect().center(); }},
    };
    for (int language : {0, 1})
        for (const Target& target : targets) {
            SCOPED_TRACE(QString("language %1, a click on %2").arg(language).arg(target.name).toStdString());
            Session s(language);
            NeighboursControl* panel = nullptr;
            ASSERT_NO_FATAL_FAILURE(openNeighbours(s, &panel));
            QWidget* clicked = target.widget(s, panel);
            ASSERT_TRUE(clicked && clicked->isVisible());
            QSpinBox* cell = panel->ui->spinBox_j;
            ASSERT_NO_FATAL_FAILURE(typeInto(s, cell, "5"));
            ASSERT_EQ(cell->value(), 5);
            ASSERT_EQ(selectedTetrahedra(s), onlyTetrahedron(s)) << "a search ran before the field was left";
            // Typing leaves the focus where it was unless another window took the display's.
            makeActive(s);
            ASSERT_TRUE(cell->hasFocus());
            clickThroughWindow(s.window(), clicked, target.at(clicked));
            EXPECT_FALSE(cell->hasFocus()) << "the click did not take the focus from the field";
            EXPECT_EQ(selectedTetrahedra(s), onlyTetrahedron(s, 5)) << "the click ran no search";
        }
}
