// The function view's panels against the real main window: Functions (choosing and
// filtering by a function), Colour size (palette, lines, the Gradient panel), Gradient
// (the painted bar) and Isosurfaces (building isosurface models).
#include "geometry/grid_test_support.h"
#include "geometry/palette.h"
#include "model_tree_support.h"
#include "panels/color_size_control.h"
#include "panels/function_control.h"
#include "panels/gradient_control.h"
#include "panels/iso_control.h"
#include "screen_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
// A strip of triangles in z = 0, columns at x = 0..n-1, with vertex function "f" given
// per vertex (two vertices, y = 0 and y = 1, per column); f = x when values is empty.
ModelClass* stripModel(const QString& name, int columns, std::vector<double> values = {})
{
    ModelClass* model = meshModel(name);
    MeshClass* zone = model->meshes.first();
    std::vector<double> xyz;
    std::vector<int> triangles;
    // Column i has vertex 2i at y = 0 and vertex 2i + 1 at y = 1, so n columns give 2n vertices
    // and 2(n - 1) triangles.
    for (int i = 0; i < columns; ++i) {
        xyz.insert(xyz.end(), {double(i), 0, 0, double(i), 1, 0});
        // Fills in f = x while values are short. With three columns and none given the result is
        // 0, 0, 1, 1, 2, 2; a full list is never added to.
        if (values.size() < std::size_t(2 * columns)) values.insert(values.end(), {double(i), double(i)});
        // The square between two columns is split into two triangles of the same winding. The last
        // column has no neighbour and starts none.
        if (i + 1 < columns) triangles.insert(triangles.end(), {2 * i, 2 * i + 2, 2 * i + 1, 2 * i + 2, 2 * i + 3, 2 * i + 1});
    }
    setVertices(*zone, xyz);
    setCells(*zone, 3, triangles);
    addVertexFunc(*zone, values);
    model->nodeFunctionNames = {"f"};
    model->functionKind = 1;
    return model;
}

// A grid of cells along x (x = 0..cells) with cell function "c"; vertex function
// "f" = x on request.
ModelClass* cellGridModel(const QString& name, const std::vector<double>& cellValues, bool withX = false)
{
    auto* model = new ModelClass;
    model->name = name;
    // One more x coordinate than there are cells; y and z have a single step each, so the cell
    // index runs along x and can index cellValues directly.
    std::unique_ptr<GridClass> grid = makeGrid(unitSteps(int(cellValues.size()) + 1), unitSteps(2), unitSteps(2));
    addCellFunctions(*grid, 1, [&](int, int c) { return cellValues[c]; });
    model->cellFunctionNames = {"c"};
    model->functionKind = 2;
    if (withX) {
        addVertexFunction(*grid, [](const double* p) { return p[0]; });
        model->nodeFunctionNames = {"f"};
    }
    // The model takes the grid over from the unique_ptr. The model itself is returned bare and
    // belongs to whoever lists it.
    model->grids.append(grid.release());
    return model;
}

// A grid of x = 0..2 with "f" = x, or without functions.
ModelClass* isoGridModel(const QString& name, bool withFunction = true)
{
    auto* model = new ModelClass;
    model->name = name;
    std::unique_ptr<GridClass> grid = makeGrid(unitSteps(3), unitSteps(2), unitSteps(2));
    if (withFunction) {
        addVertexFunction(*grid, [](const double* p) { return p[0]; });
        model->nodeFunctionNames = {"f"};
        model->functionKind = 1;
    }
    model->grids.append(grid.release());
    return model;
}

// Returns its argument so that it can wrap the call that makes the model.
ModelClass* inFunctionMode(ModelClass* model)
{
    model->setViewFaces(5);
    return model;
}

void setRange(FunctionControl* panel, const QString& min, const QString& max)
{
    // While this box is checked the fields do not set the range, so it is cleared first. Nothing
    // is applied yet: the tests click the button themselves.
    panel->ui->checkBox_all->setChecked(false);
    panel->ui->lineEdit_min->setText(min);
    panel->ui->lineEdit_max->setText(max);
}

int listed(Session& s, const ModelClass* model)
{
    // A count rather than a search, so that a model listed twice is caught as well.
    return int(std::count(s.models().models.begin(), s.models().models.end(), model));
}

std::vector<int> flagsOfTriangles(const MeshClass* zone)
{
    std::vector<int> flags;
    // A zone without filter flags shows its triangles, so missing flags read as 1 and an
    // unfiltered zone compares equal to one whose flags are all set.
    for (int c = 0; c < zone->cellCount[3]; ++c)
        flags.push_back(zone->filterFlags && zone->filterFlags[3] ? zone->filterFlags[3][c] : 1);
    return flags;
}

// A two-entry table, blue for the minimum and red for the maximum.
void blueToRed(Palette& palette)
{
    const unsigned char bytes[] = {0, 0, 255, 255, 255, 0, 0, 255};
    // The palette's table was allocated with new[] and is replaced by another of the same kind.
    // Two entries of four bytes need 8 bytes, and functionSize must be changed with it or readers
    // would run past the end.
    delete[] palette.rgba;
    palette.rgba = new unsigned char[8];
    std::memcpy(palette.rgba, bytes, 8);
    palette.functionSize = 2;
}

bool near(QColor c, int r, int g, int b)
{
    // Allows a difference of 8 per channel, for blending and rounding in the painted bar.
    return std::abs(c.red() - r) <= 8 && std::abs(c.green() - g) <= 8 && std::abs(c.blue() - b) <= 8;
}
}  // namespace

TEST(FunctionsApply, RangedApplyFiltersMeshZonesInPlace)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, stripModel("a", 5));  // f = x over [0, 4]
    FunctionControl* panel = s.ui().functionDock;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ui->lineEdit_min->text(), "0");
    EXPECT_EQ(panel->ui->lineEdit_max->text(), "4");
    const int count = s.models().count();
    setRange(panel, "1", "3");
    panel->ui->pushButton->click();
    // Mesh zones are only flagged, so the list must not grow; a grid, tested further down, gets a
    // new model instead.
    EXPECT_EQ(s.models().count(), count);
    const MeshClass* zone = model->meshes.first();
    // Two triangles per column; those of columns 1..2 and 2..3 lie in [1, 3].
    EXPECT_EQ(flagsOfTriangles(zone), (std::vector<int>{0, 0, 1, 1, 1, 1, 0, 0}));
    EXPECT_TRUE(s.dialogs.of("warning").isEmpty());
}

TEST(FunctionsApply, TheFullRangeShowsTheCellsAtBothExtremes)
{
    Session s;
    s.show();
    // Every vertex has its own value, and the two extremes need more than the six digits that the
    // fields show.
    ModelClass* model = addToView(s, stripModel("a", 2, {0.1234567, 0.3, 0.4, 0.7654321}));
    FunctionControl* panel = s.ui().functionDock;
    ASSERT_NE(panel, nullptr);
    // The rounded minimum 0.123457 lies above the true 0.1234567 and the rounded maximum 0.765432
    // below 0.7654321. Taken literally, the range in the fields would cut off both extreme
    // vertices, and with them both triangles.
    EXPECT_EQ(panel->ui->lineEdit_min->text(), "0.123457");
    EXPECT_EQ(panel->ui->lineEdit_max->text(), "0.765432");
    panel->ui->pushButton->click();  // "All"
    EXPECT_EQ(flagsOfTriangles(model->meshes.first()), (std::vector<int>{1, 1}));
    panel->ui->checkBox_all->setChecked(false);
    panel->ui->pushButton->click();  // the range as the fields show it
    EXPECT_EQ(flagsOfTriangles(model->meshes.first()), (std::vector<int>{1, 1}));
}

TEST(FunctionsApply, GridApplyAddsTheRangeModelAndReplacesThePanelAfterItsSlot)
{
    Session s;
    s.show();
    ModelClass* source = addToView(s, cellGridModel("g", {0, 10}));
    // A QPointer becomes null when the panel is destroyed, which is how the deletion is observed
    // below.
    QPointer<FunctionControl> old = s.ui().functionDock;
    ASSERT_TRUE(old);
    s.ui().statusbar->showMessage("kept");
    const int count = s.models().count();
    const int nextList = s.view().nextListId;
    // Of the two cells, with values 0 and 10, only the second lies in this range, so the result is
    // a real part of the grid.
    setRange(old, "5", "10");
    // The final repaint writes the view's own status text when the window is already exposed,
    // so the kept message is checked in the sequence of messages shown.
    QStringList messages;
    const QMetaObject::Connection recording =
        QObject::connect(s.ui().statusbar, &QStatusBar::messageChanged, [&](const QString& m) { messages << m; });
    old->ui->pushButton->click();
    QObject::disconnect(recording);

    ASSERT_EQ(s.models().count(), count + 1);
    ModelClass* built = s.models().active();
    EXPECT_EQ(built->name, "Intersect g");
    // The link has to hold both ways: the new model names its source as parent, and the source
    // lists it once among its children.
    EXPECT_EQ(built->parentModel, source);
    EXPECT_EQ(source->children.count(built), 1);
    EXPECT_EQ(listed(s, built), 1);
    EXPECT_FALSE(source->isVisible());
    // Five display list numbers are reserved per zone, meshes and grids alike, so a model of one
    // zone moves the next free number on by 5.
    EXPECT_EQ(s.view().nextListId, nextList + 5 * int(built->meshes.size() + built->grids.size()));
    const qsizetype building = messages.indexOf("Building model...");
    ASSERT_GE(building, 0);
    // The search starts at the building message, so it finds the old text only if it was put back
    // afterwards. A text that never returned gives -1 and fails.
    EXPECT_GE(messages.indexOf("kept", building), 0);
    // The refresh inside the slot removed the panel; it went once the slot had returned.
    flushDeletes();
    EXPECT_TRUE(old.isNull());
    // The old panel is gone and its replacement is the single one in the window.
    EXPECT_EQ(s.window().findChildren<FunctionControl*>().size(), 1);
}

TEST(FunctionsApply, GridRangesThatBuildNothingChangeNothing)
{
    Session s;
    s.show();
    ModelClass* source = addToView(s, cellGridModel("g", {0, 10}));
    FunctionControl* panel = s.ui().functionDock;
    ASSERT_NE(panel, nullptr);
    const int count = s.models().count();
    // "All" builds the model of the whole range and deletes it at once.
    panel->ui->pushButton->click();
    EXPECT_EQ(s.models().count(), count);
    // The discarded model must leave no trace in its source either: no child entry, and the source
    // is still shown.
    EXPECT_TRUE(source->children.isEmpty());
    EXPECT_TRUE(source->isVisible());
    // No cell value lies in [4, 6].
    s.ui().statusbar->showMessage("kept");
    setRange(panel, "4", "6");
    panel->ui->pushButton->click();
    // Exactly one warning so far, so the click with the whole range raised none.
    ASSERT_EQ(s.dialogs.of("warning").size(), 1);
    EXPECT_EQ(s.dialogs.of("warning")[0].title, "Warning");
    EXPECT_EQ(s.dialogs.of("warning")[0].text, "There is no points");
    EXPECT_EQ(s.models().count(), count);
    EXPECT_EQ(s.models().active(), source);
    EXPECT_EQ(s.status(), "kept");
}

TEST(FunctionsApply, ABoundThatIsNotAFiniteNumberReadsAsZero)
{
    // Mesh zones: f = x over [0, 4]; MIN reads 0, so the columns 0..3 show.
    for (const char* min : {"nan", "-inf", "1e39"}) {
        SCOPED_TRACE(min);
        Session s;
        s.show();
        ModelClass* model = addToView(s, stripModel("a", 5));
        FunctionControl* panel = s.ui().functionDock;
        ASSERT_NE(panel, nullptr);
        setRange(panel, min, "3");
        panel->ui->pushButton->click();
        // The range is [0, 3]: the six triangles between columns 0 and 3 lie in it, and the two
        // that reach x = 4 do not.
        EXPECT_EQ(flagsOfTriangles(model->meshes.first()), (std::vector<int>{1, 1, 1, 1, 1, 1, 0, 0}));
        EXPECT_TRUE(s.dialogs.of("warning").isEmpty());
    }
    // Grid zones: the range [0, 5] holds the cell of value 0, so the range model is built.
    Session s;
    s.show();
    addToView(s, cellGridModel("g", {0, 10}));
    FunctionControl* panel = s.ui().functionDock;
    ASSERT_NE(panel, nullptr);
    const int count = s.models().count();
    setRange(panel, "nan", "5");
    panel->ui->pushButton->click();
    EXPECT_TRUE(s.dialogs.of("warning").isEmpty());
    // Cell value 0 lies in [0, 5] and 10 does not, so only a part of the grid is built and the
    // model stays in the list.
    EXPECT_EQ(s.models().count(), count + 1);
}

TEST(FunctionKinds, TheCellsBoxFollowsTheFirstZone)
{
    struct Row {
        const char* name;
        bool vertexFunctions, cellFunctions;
        int kind;
        bool checkedBefore;
        bool enabled, checked;
    };
    // The box can be changed only when both kinds of function exist. With cell functions present
    // it follows the model's kind; with vertex functions alone it keeps the state it had, which
    // the last two rows tell apart.
    const Row rows[] = {
        {"both kinds, cell kind", true, true, 2, false, true, true},
        {"both kinds, vertex kind", true, true, 1, false, true, false},
        {"cell functions only", false, true, 2, false, false, true},
        {"vertex functions only, unchecked", true, false, 1, false, false, false},
        {"vertex functions only, checked", true, false, 1, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session s;
        ModelClass* model = meshModel("a");
        MeshClass* zone = model->meshes.first();
        if (row.vertexFunctions) {
            addVertexFunc(*zone, {0, 1, 2, 3});
            model->nodeFunctionNames = {"v"};
        }
        if (row.cellFunctions) {
            // Index 3 stands for triangles; the zone gets one function with a value for each of
            // its two triangles.
            setCellFuncs(*zone, 3, 1, {5, 6});
            model->cellFunctionNames = {"c"};
        }
        model->functionKind = row.kind;
        addToView(s, model);
        FunctionControl* panel = s.ui().functionDock;
        ASSERT_NE(panel, nullptr);
        panel->ui->checkBox_inCells->setChecked(row.checkedBefore);
        // The panel has already been set up once by now, so the method is called again to see what
        // it makes of the state set on the line above.
        panel->initCheckBox();
        EXPECT_EQ(panel->ui->checkBox_inCells->isEnabled(), row.enabled);
        EXPECT_EQ(panel->ui->checkBox_inCells->isChecked(), row.checked);
    }
    // With the scene current there is nothing to choose.
    Session s;
    addToView(s, stripModel("a", 2));
    s.models().setActive(0);
    // The panel is created anew, now with the scene current, so its constructor meets the case of
    // no model.
    s.window().createFunctionDock();
    FunctionControl* panel = s.ui().functionDock;
    EXPECT_FALSE(panel->ui->checkBox_inCells->isEnabled());
    EXPECT_FALSE(panel->ui->checkBox_inCells->isChecked());
    EXPECT_EQ(panel->ui->comboBox->count(), 0);
}

TEST(FunctionKinds, SwitchingKindsListsTheOtherNamesAndKeepsTheIndex)
{
    Session s;
    s.show();
    ModelClass* model = meshModel("a");
    MeshClass* zone = model->meshes.first();
    addVertexFunc(*zone, {0, 1, 2, 3});
    addVertexFunc(*zone, {3, 2, 1, 0});
    // The values are stored cell by cell: the first triangle has c0 = 5 and c1 = 50, the second 6
    // and 60. So c1 spans 50 to 60, and c0 spans 5 to 6.
    setCellFuncs(*zone, 3, 2, {5, 50, 6, 60});
    model->nodeFunctionNames = {"v0", "v1"};
    model->cellFunctionNames = {"c0", "c1"};
    model->functionKind = 1;
    // The second function is current, so an index that was reset to 0 by the switch would show.
    model->currentFunction = 1;
    addToView(s, model);
    FunctionControl* panel = s.ui().functionDock;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ui->comboBox->currentText(), "v1");
    panel->ui->checkBox_inCells->click();
    EXPECT_EQ(model->functionKind, 2);
    EXPECT_EQ(model->currentFunction, 1);
    EXPECT_EQ(panel->ui->comboBox->itemText(0), "c0");
    EXPECT_EQ(panel->ui->comboBox->currentText(), "c1");
    EXPECT_EQ(panel->ui->lineEdit_min->text(), "50");
    EXPECT_EQ(panel->ui->lineEdit_max->text(), "60");
    // Choosing another entry makes it current.
    panel->ui->comboBox->setCurrentIndex(0);
    EXPECT_EQ(model->currentFunction, 0);
    EXPECT_EQ(panel->ui->lineEdit_max->text(), "6");
}

TEST(FunctionKinds, AnUnlistedCurrentFunctionReadsNoRange)
{
    Session s;
    s.show();
    ModelClass* model = inFunctionMode(stripModel("a", 3));
    model->currentFunction = 1;  // equal to the number of names
    addToView(s, model);
    s.window().createFunctionDock();
    FunctionControl* panel = s.ui().functionDock;
    ASSERT_NE(panel, nullptr);
    // The list falls back to its first entry for display, but the model's own index is left as it
    // was.
    EXPECT_EQ(panel->ui->comboBox->currentIndex(), 0);
    EXPECT_EQ(model->currentFunction, 1);
    EXPECT_TRUE(panel->ui->lineEdit_min->text().isEmpty());
    panel->ui->pushButton->click();  // nothing happens
    // Filtering would have created the flags, so a null pointer shows that the click did nothing.
    EXPECT_EQ(model->meshes.first()->filterFlags, nullptr);
    ASSERT_NE(s.ui().gradientDock, nullptr);
    s.ui().gradientDock->grab();  // paints nothing, reads nothing
}

TEST(ColorSize, ThePanelWritesThePalette)
{
    Session s;
    s.show();
    addToView(s, inFunctionMode(stripModel("a", 3)));
    ColorSizeControl* panel = s.ui().colorSizeDock;
    ASSERT_NE(panel, nullptr);
    Palette& palette = s.view().palette;
    panel->ui.spinBox_func_size->setValue(20);
    panel->ui.spinBox_palette_size->setValue(5);
    // With repetition on, the 20 function colours stay while the palette has 5. Turning it off
    // brings the function size down to the palette's 5. The palette stores the setting as 2 for on
    // and 0 for off.
    panel->ui.checkBox_repeat->setChecked(true);
    EXPECT_EQ(palette.functionSize, 20);
    EXPECT_EQ(palette.paletteSize, 5);
    EXPECT_EQ(palette.repeatColors, 2);
    panel->ui.checkBox_repeat->setChecked(false);
    EXPECT_EQ(palette.functionSize, 5);
    EXPECT_EQ(palette.repeatColors, 0);
    panel->ui.checkBox_color->setChecked(true);
    EXPECT_EQ(palette.linesWithoutColors, 1);
    // Four bytes per entry; the three colour channels must be full in each, and the fourth is not
    // checked.
    for (int i = 0; i < palette.functionSize; ++i)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(palette.rgba[4 * i + c], 255) << i;
}

TEST(ColorSize, TheConstructorMirrorsThePaletteWithoutRebuildingIt)
{
    Session s;
    s.show();
    Palette& palette = s.view().palette;
    ASSERT_NE(palette.rgba, nullptr);
    // The sizes are changed without building, so they no longer match the table of nine entries. A
    // constructor that rebuilt it from its widgets would change the bytes compared below.
    palette.functionSize = 7;
    palette.paletteSize = 3;
    palette.repeatColors = 2;
    palette.linesWithoutColors = 1;
    const std::vector<unsigned char> before(palette.rgba, palette.rgba + 4 * 9);  // built with 9 entries
    s.window().createColorSizeDock();
    ColorSizeControl* panel = s.ui().colorSizeDock;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ui.spinBox_func_size->value(), 7);
    EXPECT_EQ(panel->ui.spinBox_palette_size->value(), 3);
    EXPECT_TRUE(panel->ui.checkBox_repeat->isChecked());
    EXPECT_TRUE(panel->ui.checkBox_color->isChecked());
    // isVisibleTo asks whether the field would be visible if the panel were, so the answer does
    // not depend on the panel itself being on screen.
    EXPECT_FALSE(panel->ui.lineEdit_exact->isVisibleTo(panel));
    EXPECT_EQ(std::vector<unsigned char>(palette.rgba, palette.rgba + 4 * 9), before);
    EXPECT_EQ(palette.functionSize, 7);
}

TEST(ColorSize, WhiteLinesRemoveTheGradientPanelOnlyInTheFunctionMode)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, inFunctionMode(stripModel("a", 3)));
    ColorSizeControl* panel = s.ui().colorSizeDock;
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(s.ui().gradientDock, nullptr);
    panel->ui.checkBox_color->setChecked(true);
    // In the function mode checking the box removes the panel, and unchecking it must bring one
    // back; this need not be the same object, so just the pointer is tested.
    EXPECT_EQ(s.ui().gradientDock, nullptr);
    panel->ui.checkBox_color->setChecked(false);
    EXPECT_NE(s.ui().gradientDock, nullptr);

    // In face mode 1 the same two clicks must leave the panel alone. It is held by a QPointer, so
    // a panel that was deleted and made again would not compare equal.
    model->setViewFaces(1);
    QPointer<GradientControl> gradient = s.ui().gradientDock;
    panel->ui.checkBox_color->setChecked(true);
    EXPECT_EQ(s.view().palette.linesWithoutColors, 1);
    EXPECT_EQ(s.ui().gradientDock, gradient.data());
    s.view().palette.linesWithoutColors = 0;
    // Hiding the panel keeps the object, and unchecking the box must not put a new one in its
    // place.
    s.ui().gradientDock->hide();
    panel->ui.checkBox_color->setChecked(false);
    EXPECT_EQ(s.ui().gradientDock, gradient.data());
}

TEST(ColorSize, TheExactValueFieldOnlyShowsAndHides)
{
    Session s;
    addToView(s, inFunctionMode(stripModel("a", 3)));
    ColorSizeControl* panel = s.ui().colorSizeDock;
    ASSERT_NE(panel, nullptr);
    // Set behind the panel's back, so a rebuild from the spin boxes would overwrite it.
    s.view().palette.functionSize = 9;
    panel->ui.checkBox_exact->setChecked(true);
    EXPECT_TRUE(panel->ui.lineEdit_exact->isVisibleTo(panel));
    EXPECT_TRUE(panel->ui.label_exact->isVisibleTo(panel));
    panel->ui.checkBox_exact->setChecked(false);
    EXPECT_FALSE(panel->ui.lineEdit_exact->isVisibleTo(panel));
    EXPECT_EQ(s.view().palette.functionSize, 9);  // nothing was rebuilt from the widgets
}

TEST(ColorSize, LinesAtTheBandsOrAtOneExactValue)
{
    // The exact isoline is also written to "iso.off" in the working folder.
    QTemporaryDir folder;
    // The folder is remembered and set back at the end, before the temporary one is removed; a
    // process cannot remove its own working folder on every platform.
    const QString oldFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    {
        // The inner block destroys the session while the temporary folder is still the current
        // one, so nothing it writes on the way out lands elsewhere.
        Session s;
        s.show();
        ModelClass* model = inFunctionMode(stripModel("a", 3));  // f = x over [0, 2]
        model->setViewColorLines(true);
        addToView(s, model);
        ColorSizeControl* panel = s.ui().colorSizeDock;
        ASSERT_NE(panel, nullptr);
        const MeshClass* zone = model->meshes.first();
        refreshModel(&s.view(), model, false);  // the face mode's refresh builds the view arrays
        // Rebuilds the lines at the palette's bands. That some exist here shows that the range 0
        // to 2 is crossed before exact values are tried.
        panel->ChangeView();
        EXPECT_GT(zone->nColorLinePoints, 0);
        panel->ui.checkBox_exact->setChecked(true);
        struct Case {
            const char* value;
            bool lines;
        };
        // "nan" is no number and reads 0, like "abc": the line of the range's low end.
        for (const Case& c : {Case{"0.5", true}, Case{"10", false}, Case{"1.5", true}, Case{"abc", true},
                              Case{"nan", true}, Case{"1e39", true}}) {
            SCOPED_TRACE(c.value);
            panel->ui.lineEdit_exact->setText(c.value);
            // setText does not emit returnPressed, so the key press is imitated by emitting the
            // signal.
            emit panel->ui.lineEdit_exact->returnPressed();
            EXPECT_EQ(zone->nColorLinePoints > 0, c.lines);  // 10 lies outside the range
            // The file is expected for a value without a line as well. Removing it after each
            // value makes the next one prove that it wrote its own.
            EXPECT_TRUE(QFile::exists("iso.off"));
            QFile::remove("iso.off");
        }
    }
    QDir::setCurrent(oldFolder);
}

TEST(Gradient, TheBarShowsThePaletteFromBottomToTop)
{
    Session s;
    s.show();
    addToView(s, inFunctionMode(stripModel("a", 3)));
    GradientControl* gradient = s.ui().gradientDock;
    ASSERT_NE(gradient, nullptr);
    // Just two colours, so that the bottom and the top of the bar cannot be mistaken for each
    // other.
    blueToRed(s.view().palette);
    QImage image = gradient->grab().toImage();
    // Row 222 is near the bottom of the bar and row 28 near its top, so the minimum's blue must be
    // below and the maximum's red above.
    EXPECT_TRUE(near(image.pixelColor(15, 222), 0, 0, 255)) << image.pixelColor(15, 222).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(15, 28), 255, 0, 0)) << image.pixelColor(15, 28).name().toStdString();

    s.view().palette.functionSize = 9;
    s.view().palette.linesWithoutColors = 1;
    // The white setting takes effect when the table is built, so the size and the flag are set
    // first. Three heights are sampled, as a white bar has no gradient left.
    s.view().palette.build(0.8f, false);
    image = gradient->grab().toImage();
    for (int y : {40, 120, 200}) EXPECT_TRUE(near(image.pixelColor(15, y), 255, 255, 255)) << y;

    // With the scene current nothing is painted on the bar's place.
    blueToRed(s.view().palette);
    s.models().setActive(0);
    s.window().createGradientDock();
    image = s.ui().gradientDock->grab().toImage();
    // The point (150, 240) lies off the bar and gives the panel's plain background. The table was
    // coloured again just before, so a bar that was still painted would differ from it.
    EXPECT_EQ(image.pixelColor(15, 120), image.pixelColor(150, 240));
}

TEST(Gradient, ChoosingAnotherFunctionRepaintsTheBar)
{
    Session s;
    s.show();
    ModelClass* model = inFunctionMode(stripModel("a", 3));
    // Three columns need six values. This function spans 5 to 9, unlike f with 0 to 2, so the
    // numbers beside the bar change as well as the name.
    addVertexFunc(*model->meshes.first(), {5, 5, 7, 7, 9, 9});
    model->nodeFunctionNames = {"f", "g"};
    addToView(s, model);
    FunctionControl* panel = s.ui().functionDock;
    ASSERT_NE(panel, nullptr);
    // Floating, the bar is a window of its own, which the view's repaint does not reach.
    GradientControl* gradient = s.ui().gradientDock;
    ASSERT_NE(gradient, nullptr);
    gradient->setFloating(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(gradient));
    // The window has to show its first picture before the function changes, or a late first paint
    // could be taken for the repaint under test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsItsCurrentPaint(gradient); }));
    const QImage first = gradient->grab().toImage();
    panel->ui->comboBox->setCurrentIndex(1);
    ASSERT_EQ(model->currentFunction, 1);
    ASSERT_EQ(s.ui().gradientDock.get(), gradient);
    // grab paints the panel afresh, so this proves only that the picture should differ. Whether
    // the window on the screen was repainted is what the wait below finds out.
    ASSERT_NE(gradient->grab().toImage(), first);  // another name and range
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsItsCurrentPaint(gradient); }, 2000))
        << "the bar still shows the first function";
}

TEST(ColorSize, NewLinesAreDrawnAtOnce)
{
    Session s;
    s.show();
    ModelClass* model = inFunctionMode(stripModel("a", 3));
    model->setViewColorLines(true);
    addToView(s, model);
    s.view().moveCenter();
    ColorSizeControl* panel = s.ui().colorSizeDock;
    ASSERT_NE(panel, nullptr);
    refreshModel(&s.view(), model, false);
    panel->ChangeView();
    // The frame with the lines at the initial bands, kept to show that the change of palette is
    // visible at all.
    const QImage nine = s.view().grabFramebuffer();
    panel->ui.spinBox_palette_size->setValue(3);  // other bands, other lines
    const QImage shown = s.view().grabFramebuffer();
    ASSERT_NE(shown, nine);
    refreshModel(&s.view(), model, false);  // everything rebuilt from the model as it is now
    // A frame grabbed right after the change must equal one drawn after a full refresh. If the
    // drawing still used what was prepared for the old bands, the two would differ.
    EXPECT_EQ(shown, s.view().grabFramebuffer()) << "the old lines are drawn";
}

TEST(Isosurfaces, OneModelUnderTheSourceWithAZonePerLevel)
{
    Session s;
    s.show();
    ModelClass* source = addToView(s, isoGridModel("a"));
    IsoControl* panel = s.ui().isoDock;
    ASSERT_NE(panel, nullptr);
    s.ui().statusbar->showMessage("kept");
    const int count = s.models().count();
    const int nextList = s.view().nextListId;
    // The levels divide the range of f, 0 to 2, evenly without touching its ends: level k of n is
    // 2k / (n + 1).
    panel->ui->spinBox_count->setValue(2);  // builds at once: levels 2/3 and 4/3
    ASSERT_EQ(s.models().count(), count + 1);
    ModelClass* built = s.models().active();
    EXPECT_EQ(built->name, "Isosurface a");
    EXPECT_EQ(built->parentModel, source);
    EXPECT_EQ(source->children.count(built), 1);
    EXPECT_EQ(listed(s, built), 1);
    EXPECT_FALSE(source->isVisible());
    EXPECT_TRUE(built->isIsosurface);
    EXPECT_EQ(built->meshes.size(), 2);
    // As for other models, five display list numbers per zone, and there is one zone per level.
    EXPECT_EQ(s.view().nextListId, nextList + 5 * 2);
    EXPECT_EQ(s.status(), "kept");
    // The source takes its isosurface set with it.
    selectRows(s, {source});
    s.ui().objectsDock->contextMenuDeleteElement();
    // Only the scene is left, though just the source was selected.
    EXPECT_EQ(s.models().count(), 1);
}

TEST(Isosurfaces, WithTheSceneCurrentEveryModelGetsItsSet)
{
    Session s;
    s.show();
    ModelClass* a = addToView(s, isoGridModel("a"));
    ModelClass* b = addToView(s, isoGridModel("b"));
    s.models().setActive(0);
    IsoControl* panel = s.ui().isoDock;
    ASSERT_NE(panel, nullptr);
    panel->ChangeView();
    // The scene, the two sources and one set for each.
    EXPECT_EQ(s.models().count(), 5);
    ASSERT_EQ(a->children.size(), 1);
    ASSERT_EQ(b->children.size(), 1);
    EXPECT_EQ(a->children[0]->name, "Isosurface a");
    EXPECT_EQ(b->children[0]->name, "Isosurface b");
    // With a single source the new model becomes current; here the scene stays current.
    EXPECT_EQ(s.models().activeIndex(), 0);
}

TEST(Isosurfaces, TypedLevelsThatAreNotFiniteNumbersReadAsZero)
{
    // f = x over [0, 2]: "nan" and "inf" are the level 0, as "abc" is; 1 is a level.
    const auto build = [](const char* values) {
        // A session of its own for each call, so one call's isosurfaces cannot be counted by the
        // next.
        Session s;
        s.show();
        addToView(s, isoGridModel("a"));
        IsoControl* panel = s.ui().isoDock;
        EXPECT_NE(panel, nullptr);
        // An ASSERT cannot be used in a lambda that returns a value, so a missing panel is
        // reported above and an empty list returned.
        if (!panel) return std::vector<int>{};
        // Switches from evenly spaced levels to the ones typed, separated by semicolons.
        panel->ui->checkBox_uniformity->setChecked(false);
        panel->ui->lineEdit_count->setText(values);
        panel->ChangeView();
        const ModelClass* built = s.models().active();
        EXPECT_TRUE(built->isIsosurface);
        // The vertex count of each zone, after checking they are finite.
        std::vector<int> vertices;
        for (const MeshClass* zone : built->meshes) {
            for (int i = 0; i < 3 * zone->nVertices; ++i) EXPECT_TRUE(std::isfinite(zone->xyz[i]));
            vertices.push_back(zone->nVertices);
        }
        return vertices;
    };
    // The reference: text that is no number gives level 0 beside level 1. It must not be empty, or
    // the comparisons below would pass on nothing built at all.
    const std::vector<int> asText = build("abc;1");
    ASSERT_FALSE(asText.empty());
    for (const char* values : {"nan;1", "inf;1", "-inf;1", "1e39;1"}) {
        SCOPED_TRACE(values);
        // Equal vertex counts, zone by zone, show that the same levels were cut. As a float, 1e39
        // overflows to infinity and so belongs with the others.
        EXPECT_EQ(build(values), asText);
    }
}

TEST(Isosurfaces, NothingBuiltWarnsAndKeepsTheList)
{
    struct Case {
        const char* name;
        bool function;
        const char* values;  // null: the uniform count
    };
    // Three ways to get nothing: no function to cut, levels 5 and 9 beyond the maximum of 2, and
    // an empty list of levels.
    const Case cases[] = {
        {"no vertex function", false, nullptr},
        {"levels outside the range", true, "5;9"},
        {"no levels", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.show();
        addToView(s, isoGridModel("a", c.function));
        IsoControl* panel = s.ui().isoDock;
        ASSERT_NE(panel, nullptr);
        if (c.values) {
            panel->ui->checkBox_uniformity->setChecked(false);
            // The two inputs take each other's place: the text field for typed levels, the spin
            // box for a uniform count.
            EXPECT_TRUE(panel->ui->lineEdit_count->isVisibleTo(panel));
            EXPECT_FALSE(panel->ui->spinBox_count->isVisibleTo(panel));
            panel->ui->lineEdit_count->setText(c.values);
        } else {
            // Without a vertex function the count cannot be changed by hand, which is why the
            // build is started by a direct call below.
            EXPECT_FALSE(panel->ui->spinBox_count->isEnabled());
        }
        s.ui().statusbar->showMessage("kept");
        const int count = s.models().count();
        panel->ChangeView();
        EXPECT_EQ(s.models().count(), count);
        ASSERT_EQ(s.dialogs.of("warning").size(), 1);
        EXPECT_EQ(s.dialogs.of("warning")[0].text, "There is no points");
        // The text shown before the attempt must be back even though the build gave nothing.
        EXPECT_EQ(s.status(), "kept");
    }
}
