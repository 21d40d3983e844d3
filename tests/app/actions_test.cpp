// The seventy-one actions of the main window's form, once in English and once in Russian.
#include "window_fixture.h"
#include "view/gl_widget.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>

namespace {

// Checks the actions of the main window against one table of expected values. The table holds a
// row for an action with its texts, icon, shortcuts, checkable flag and group; a parameterised
// test walks it once for each language on a freshly opened window. Further tests cover what a
// table cannot show: that the exclusive groups uncheck their other members, and which of two
// actions with the same shortcut reacts to the key. Each test builds its own WindowFixture, and
// since that window has no model, tests that need a model-dependent action enable it by hand.
enum Keys { NONE, FIXED, ALL, FIRST };
// The QActionGroup a row's action must belong to: LITE stands for liteActionGroup, FACES for
// faceModeGroup, and NO_GROUP means that actionGroup() must be null.
enum Group { NO_GROUP, LITE, FACES };

// One expected action. Which of the shortcut fields counts depends on keys: fixed is read for
// FIXED, standard for ALL and FIRST, and neither for NONE. The unused ones hold nullptr and U.
struct ActionCase {
    // A pointer to member rather than to an action, so the table can exist before any window does
    // and serve the window of each test in turn.
    QAction* Ui_MainWindow::*member;
    const char* objectName;
    const char* english;
    const char* russian;
    // Resource path of the icon; nullptr means the action must have no icon at all, not that the
    // icon is left unchecked.
    const char* icon;
    // NONE allows no shortcut, FIXED exactly the one in fixed, ALL the platform's full list for
    // the standard key, and FIRST just the first entry of that list.
    Keys keys;
    const char* fixed;
    QKeySequence::StandardKey standard;
    bool checkable;
    Group group;
};

// Fills the first two fields from one name, the member pointer and its spelling as a string. The
// test therefore requires an action's objectName to equal the name of its member.
#define A(m) &Ui_MainWindow::m, #m
const auto U = QKeySequence::UnknownKey;

const ActionCase kActions[] = {
    {A(actionOpen), "Open...", "Открыть...", ":/open", ALL, nullptr, QKeySequence::Open, false, NO_GROUP},
    {A(actionRefresh), "Refresh", "Перезагрузить", ":/refresh", ALL, nullptr, QKeySequence::Refresh, false, NO_GROUP},
    {A(actionRemove), "Close", "Закрыть", ":/delete", ALL, nullptr, QKeySequence::Delete, false, NO_GROUP},
    {A(actionPrint), "Print", "Печать", ":/print", ALL, nullptr, QKeySequence::Print, false, NO_GROUP},
    {A(actionClose), "Exit", "Выход", ":/ac_exit", ALL, nullptr, QKeySequence::Quit, false, NO_GROUP},
    {A(actionSaveAsMESH), "Save As .MESH...", "Сохранить как .MESH...", ":/save", NONE, nullptr, U, false, NO_GROUP},
    {A(actionSaveAsOFF), "Save As .OFF...", "Сохранить как .OFF...", ":/save", NONE, nullptr, U, false, NO_GROUP},
    {A(actionSaveAsVTK), "Save As .VTK...", "Сохранить как .VTK...", ":/save", NONE, nullptr, U, false, NO_GROUP},
    {A(actionSaveAsOBJ), "Save As .OBJ...", "Сохранить как .OBJ...", ":/save", NONE, nullptr, U, false, NO_GROUP},
    {A(actionSaveAsPLY), "Save As .PLY...", "Сохранить как .PLY...", ":/save", NONE, nullptr, U, false, NO_GROUP},
    {A(actionSaveAsDAT), "Save As .DAT...", "Сохранить как .DAT...", ":/save", NONE, nullptr, U, false, NO_GROUP},
    {A(actionSaveAsBinarySTL), "Save As binary .STL...", "Сохранить как бинарный .STL...", ":/save", NONE, nullptr,
     U, false, NO_GROUP},
    {A(actionSaveAsTextSTL), "Save As text .STL...", "Сохранить как текстовый .STL...", ":/save", NONE, nullptr, U,
     false, NO_GROUP},
    {A(actionSaveAsStarCD), "Save As Star CD...", "Сохранить как Star CD...", ":/save", NONE, nullptr, U, false,
     NO_GROUP},
    {A(actionSaveAsImage), "Save As Image", "Сохранить как изображение", ":/save", NONE, nullptr, U, false, NO_GROUP},
    {A(actionClearRecentFiles), "Clear list", "Очистить список", nullptr, NONE, nullptr, U, false, NO_GROUP},

    {A(actionStartPosition), "Start Position", "Сброс матрицы трансформации", ":/startposition", ALL, nullptr,
     QKeySequence::Back, false, NO_GROUP},
    {A(actionViewPoint), "View Vertices", "Показывать точки", ":/view_points", FIXED, "Alt+P", U, true, NO_GROUP},
    {A(actionViewContourEdges), "View contour edges", "Показывать граничные ребра", ":/view_contour_edges", NONE,
     nullptr, U, true, NO_GROUP},
    {A(actionViewSurfaceEdges), "View surface edges", "Показывать все ребра на поверхности", ":/view_surface_edges",
     FIXED, "Alt+E", U, true, NO_GROUP},
    {A(actionViewFacesNormal), "View Faces", "Отображать грани", ":/view_faces_normal", FIXED, "Alt+F", U, true,
     FACES},
    {A(actionViewFacesSurface), "View Surface", "Отображать лицевые и изнаночные грани", ":/view_faces_surface",
     FIXED, "Alt+S", U, true, FACES},
    {A(actionViewFacesHidden), "Black-and-white mode", "Ч/Б режим", ":/view_faces_hidden", FIXED, "Alt+H", U, true,
     FACES},
    {A(actionViewFacesMaterial), "Material", "Материалы", ":/view_faces_material", FIXED, "Alt+M", U, true, FACES},
    {A(actionViewFacesFunction), "Functions", "Функции", ":/view_faces_function", FIXED, "Alt+U", U, true, FACES},
    {A(actionViewIsoIntersect), "View Isosurfaces", "Построить изоповерхности", ":/view_iso", FIXED, "Alt+I", U, true,
     FACES},
    {A(actionViewCubeIntersect), "View Intersect", "Построить сечение", ":/view_intersect", FIXED, "Alt+B", U, true,
     NO_GROUP},
    {A(actionViewColorLines), "View Color Lines", "Отображать изолинии", ":/view_color_lines", FIXED, "Alt+L", U,
     true, NO_GROUP},
    {A(actionViewTransparent), "Transparent Mode", "Прозрачность", ":/view_transparent", FIXED, "Alt+T", U, true,
     NO_GROUP},
    {A(actionShowAxes), "Show Axes", "Оси", ":/show_axes", FIXED, "Alt+X", U, true, NO_GROUP},
    {A(actionViewBoundingBox), "View BoundingBox", "Показывать объемлющий куб", ":/boundarybox", NONE, nullptr, U,
     true, NO_GROUP},
    {A(actionViewInnerEdges), "View Inner Edges", "Отображать внутренние ребра", nullptr, NONE, nullptr, U, true,
     NO_GROUP},
    {A(actionMoveCenter), "Move Center", "Переместить в центр", ":/move_center", FIXED, "Alt+C", U, false, NO_GROUP},
    {A(actionRotateX), "Rotate to X", "Поворот по \u0425", ":/rotateX", NONE, nullptr, U, false, NO_GROUP},
    {A(actionRotateY), "Rotate to Y", "Поворот по Y", ":/rotateY", NONE, nullptr, U, false, NO_GROUP},
    {A(actionRotateZ), "Rotate to Z", "Поворот по Z", ":/rotateZ", NONE, nullptr, U, false, NO_GROUP},
    {A(actionShowIn3D), "Show in 3D-Stereo", "Режим 3D-Stereo", ":/3d_stereo", FIXED, "Alt+D", U, true, NO_GROUP},
    {A(actionShowFullScreen), "Show in FullScreen", "Полный экран", ":/fullscreen", FIXED, "F12", U, true, NO_GROUP},
    {A(actionRuler), "Show Ruler", "Линейка", ":/ruler", NONE, nullptr, U, true, NO_GROUP},
    {A(actionZoomIn), "Zoom in", "Приблизить", nullptr, FIRST, nullptr, QKeySequence::ZoomIn, false, NO_GROUP},
    {A(actionZoomOut), "Zoom out", "Отдалить", nullptr, FIRST, nullptr, QKeySequence::ZoomOut, false, NO_GROUP},

    {A(actionCloneFullModel), "Get full clone of active model", "Скопировать активную модель", nullptr, NONE, nullptr,
     U, false, NO_GROUP},
    {A(actionCloneSelectionIntoModel), "Clone selection into new model",
     "Скопировать выделенную область в новую модель", nullptr, NONE, nullptr, U, false, NO_GROUP},
    {A(actionCloneVisibleIntoModel), "Clone visible primitives into new model",
     "Скопировать видимые примитивы в новую модель", nullptr, NONE, nullptr, U, false, NO_GROUP},
    {A(actionMassSelect), "Mass Select", "Выделение области", ":/select", NONE, nullptr, U, true, NO_GROUP},
    {A(actionSplice), "Splice vertices", "Склейка вершин", ":/splice", NONE, nullptr, U, false, NO_GROUP},
    {A(actionFMZCM), "Fill material zeros", "Заполнить материал нулями", ":/fmz", NONE, nullptr, U, false, NO_GROUP},
    {A(actionEditPoint), "Edit Point", "Редактировать точку", ":/edit", NONE, nullptr, U, false, NO_GROUP},
    {A(actionFindBorderEdges), "Find border Edges", "Найти граничные ребра", nullptr, NONE, nullptr, U, false,
     NO_GROUP},
    {A(actionFindBorderMaterialEdges), "Find border material Edges", "Найти граничные ребра для материалов", nullptr,
     NONE, nullptr, U, false, NO_GROUP},
    {A(actionMoveAllToSelect), "Centering all models by selected point",
     "Центрировать все модели по выделенной точке", nullptr, NONE, nullptr, U, false, NO_GROUP},
    {A(actionTransformAllAsActive), "Transfrom all models as active model", "Трансформировать все модели как текущую",
     nullptr, FIXED, "Alt+R", U, false, NO_GROUP},
    {A(action6CellFuncsTo2VertFuncs), "Convert cell functionts to vert.functions", "Преобразование UV-функций",
     nullptr, NONE, nullptr, U, false, NO_GROUP},
    {A(actionCreateSurface), "Create surface of model", "Создать поверхностную сетку", nullptr, NONE, nullptr, U,
     false, NO_GROUP},
    {A(actionTopologyMergeVertices), "Topology Merge Vertices", "Топологическое упрощение примитивов", nullptr, NONE,
     nullptr, U, false, NO_GROUP},
    {A(actionGridToMesh), "Convert GRID to MESH", "Преобразовать GRID в MESH", nullptr, FIXED, "Ctrl+G", U, false,
     NO_GROUP},
    {A(actionModelInfo), "Model Info", "Информация о модели", nullptr, NONE, nullptr, U, false, NO_GROUP},
    {A(actionPreferences), "Preferences", "Параметры", nullptr, NONE, nullptr, U, false, NO_GROUP},
    {A(actionAbout), "About", "О программе", nullptr, NONE, nullptr, U, false, NO_GROUP},

    {A(actionMassSelectCheck), "Multi select", "Мульти-выбор", ":/massc", NONE, nullptr, U, true, NO_GROUP},
    {A(actionMassSelectClean), "Clear selection", "Очистить выделение", ":/clean", NONE, nullptr, U, false, NO_GROUP},
    {A(actionEditSelectMaterial), "Edit selection", "Изменить материал в выделенной области", ":/editMat", NONE,
     nullptr, U, false, NO_GROUP},
    {A(actionRescale), "Rescale to screen", "На весь экран", ":/rescale", NONE, nullptr, U, false, NO_GROUP},
    {A(actionSetPlaneXY), "Set Plane XY", "Вид в плоскости XY", ":/setPlaneXY", NONE, nullptr, U, false, NO_GROUP},
    {A(actionSetPlaneXZ), "Set Plane XZ", "Вид в плоскости XZ", ":/setPlaneXZ", NONE, nullptr, U, false, NO_GROUP},
    {A(actionSetPlaneYZ), "Set Plane YZ", "Вид в плоскости YZ", ":/setPlaneYZ", NONE, nullptr, U, false, NO_GROUP},
    {A(actionLitePoint), "View Points", "Отображать точки", ":/view_points", FIXED, "Alt+P", U, true, LITE},
    {A(actionLiteEdges), "View Edges", "Отображать ребра", ":/view_surface_edges", FIXED, "Alt+E", U, true, LITE},
    {A(actionLiteFaces), "View Faces", "Отображать грани", ":/view_faces_normal", FIXED, "Alt+F", U, true, LITE},
    {A(actionViewGradient), "View Gradient", "Отображать градиент", ":/gradient", FIXED, "Alt+G", U, true, NO_GROUP},
    {A(actionChangeBackgroundColor), "Change Background Color", "Изменить цвет фона", ":/changeBackColor", NONE,
     nullptr, U, false, NO_GROUP},
};
#undef A

// The parameter is the language, 0 for English and 1 for Russian, and goes on to WindowFixture
// unchanged.
class ActionsTest : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(ActionsTest, EveryActionHasItsNameTextIconShortcutAndFlags)
{
    const bool russian = GetParam() == 1;
    WindowFixture f(GetParam());
    Ui_MainWindow& ui = f.ui();
    // The title is compared whole, with its version number and in both languages, so a new version
    // in the application means a change here too.
    EXPECT_EQ(f.window->windowTitle(), "Talvex v1.1.256");
    // The window starts without a model: the interface disables what needs one.
    const QSet<QString> needModel = {
        "actionMoveCenter", "actionRefresh", "actionRemove", "actionSaveAsMESH", "actionSaveAsOFF",
        "actionModelInfo", "actionViewPoint", "actionViewContourEdges", "actionViewSurfaceEdges",
        "actionViewFacesNormal", "actionViewFacesSurface", "actionViewFacesHidden", "actionViewFacesMaterial",
        "actionViewFacesFunction", "actionViewIsoIntersect", "actionViewCubeIntersect", "actionViewColorLines",
        "actionViewGradient", "actionViewTransparent", "actionShowAxes", "actionStartPosition", "actionShowIn3D",
        "actionPrint", "actionViewBoundingBox", "actionViewInnerEdges", "actionRuler", "actionSplice",
        "actionMassSelect", "actionFMZCM", "actionEditPoint", "actionRotateX", "actionRotateY", "actionRotateZ",
        "actionRescale", "actionFindBorderEdges", "actionFindBorderMaterialEdges", "actionTransformAllAsActive",
        "actionMoveAllToSelect", "actionMassSelectCheck", "actionMassSelectClean", "actionEditSelectMaterial",
        "actionSetPlaneXY", "actionSetPlaneXZ", "actionSetPlaneYZ", "actionGridToMesh"};
    // Collects the actions met in the loop. Two rows that name the same member would leave it
    // smaller than the table, which the size check after the loop catches.
    QSet<QAction*> distinct;
    for (const ActionCase& c : kActions) {
        // Adds the action's name to any failure inside the loop; otherwise the message would not
        // tell which row it came from.
        SCOPED_TRACE(c.objectName);
        // The dot binds tighter than .*, so this reads as ui.*(c.member): the member pointer comes
        // from the row and is applied to this window's form.
        QAction* action = ui.*c.member;
        // An ASSERT, because the lines below use the pointer; it ends the test at once. The EXPECT
        // checks let the loop go on and report the other rows as well.
        ASSERT_NE(action, nullptr);
        distinct.insert(action);
        EXPECT_EQ(action->objectName(), c.objectName);
        EXPECT_EQ(action->parent(), f.window.get());
        // The literals are read as UTF-8, which the Russian column depends on.
        EXPECT_EQ(action->text(), QString::fromUtf8(russian ? c.russian : c.english));
        if (c.icon) {
            // Paths that start with ":/" are looked up in the resources built into the program, so
            // this fails when an icon is missing there, whatever lies on disk.
            EXPECT_TRUE(QFile::exists(c.icon));
            EXPECT_FALSE(QIcon(c.icon).isNull());
            EXPECT_FALSE(action->icon().isNull());
        } else {
            EXPECT_TRUE(action->icon().isNull());
        }
        switch (c.keys) {
        case NONE: EXPECT_TRUE(action->shortcuts().isEmpty()); break;
        // Whole lists are compared, so a second shortcut added to the action fails as well as a
        // wrong one.
        case FIXED: EXPECT_EQ(action->shortcuts(), QList<QKeySequence>{QKeySequence(c.fixed)}); break;
        // Both sides come from Qt's bindings for the platform the test runs on, so no key is
        // spelled out here. Where a standard key has several bindings, the action must carry all
        // of them in the same order.
        case ALL: EXPECT_EQ(action->shortcuts(), QKeySequence::keyBindings(c.standard)); break;
        case FIRST:
            // value(0) gives an empty sequence instead of reading past the end when the platform
            // has no binding for the key.
            EXPECT_EQ(action->shortcuts(), QList<QKeySequence>{QKeySequence::keyBindings(c.standard).value(0)});
            break;
        }
        EXPECT_EQ(action->isCheckable(), c.checkable);
        EXPECT_FALSE(action->isChecked());
        // Works in both directions: a name in needModel must be disabled and any other enabled.
        // actionRuler has to be off in the empty window, while actionOpen and actionLitePoint have
        // to be on.
        EXPECT_EQ(action->isEnabled(), !needModel.contains(c.objectName));
        QActionGroup* expected = c.group == LITE ? ui.liteActionGroup : c.group == FACES ? ui.faceModeGroup : nullptr;
        EXPECT_EQ(action->actionGroup(), expected);
    }
    // The cast makes both sides signed for the comparison.
    EXPECT_EQ(distinct.size(), int(std::size(kActions)));
    EXPECT_TRUE(ui.liteActionGroup->isExclusive());
    EXPECT_TRUE(ui.faceModeGroup->isExclusive());
    // These counts match the rows marked LITE and FACES. They also catch an action that was put in
    // a group of the form but has no row in the table, which the loop alone could not see.
    EXPECT_EQ(ui.liteActionGroup->actions().size(), 3);
    EXPECT_EQ(ui.faceModeGroup->actions().size(), 6);
}

// Compares the two live texts with each other instead of with the table, so it holds for any
// wording as long as both actions change together in each language.
TEST_P(ActionsTest, TheTwoViewFacesActionsShareOneText)
{
    WindowFixture f(GetParam());
    EXPECT_EQ(f.ui().actionLiteFaces->text(), f.ui().actionViewFacesNormal->text());
}

INSTANTIATE_TEST_SUITE_P(Languages, ActionsTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Supplies the last part of the test name, so a report shows English
                             // or Russian instead of the index 0 or 1. GoogleTest accepts no
                             // spaces or punctuation here.
                             return info.param == 1 ? std::string("Russian") : std::string("English");
                         });

// Triggers two members of the face group in turn and expects the second to switch the first off,
// then triggers a checkable action outside the group and expects the choice to stay.
TEST(Actions, ExclusiveGroupsUncheckTheOtherMembers)
{
    WindowFixture f;
    Ui_MainWindow& ui = f.ui();
    // Without a model the interface disables them.
    for (QAction* action : ui.faceModeGroup->actions()) action->setEnabled(true);
    // Not a member of faceModeGroup, so the loop above does not reach it. A disabled action cannot
    // be relied on to react to trigger().
    ui.actionViewCubeIntersect->setEnabled(true);
    ui.actionViewFacesNormal->trigger();
    ui.actionViewFacesMaterial->trigger();
    EXPECT_FALSE(ui.actionViewFacesNormal->isChecked());
    EXPECT_TRUE(ui.actionViewFacesMaterial->isChecked());
    // Would uncheck actionViewFacesMaterial if this action were ever moved into the exclusive
    // group, and the check below would fail.
    ui.actionViewCubeIntersect->trigger();
    EXPECT_TRUE(ui.actionViewFacesMaterial->isChecked()) << "View Intersect is outside the group";
}

// actionViewPoint and actionLitePoint both carry Alt+P. Qt treats a key as ambiguous when two
// enabled actions claim it in the same context, and then emits triggered for neither, so a count
// of 1 shows that the key reaches the first action without a clash.
TEST(Actions, AltPTriggersOnlyTheViewMenuAction)
{
    WindowFixture f;
    Talvex& window = *f.window;
    f.ui().actionViewPoint->setEnabled(true);  // the interface disables it without a model
    window.show();
    window.activateWindow();
    // Shortcuts work in the active window only. If it never becomes active the test ends here,
    // rather than failing later with a misleading count of 0.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The spies must exist before the key is sent, as they count only signals emitted after their
    // creation.
    QSignalSpy viewPoint(f.ui().actionViewPoint, &QAction::triggered);
    QSignalSpy litePoint(f.ui().actionLitePoint, &QAction::triggered);
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(viewPoint.count(), 1);
    // This action is enabled even without a model, as the table test checks, so its silence does
    // not come from being disabled.
    EXPECT_EQ(litePoint.count(), 0);
}
