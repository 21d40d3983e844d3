// The preferences dialog on the live main window: Apply, Ok and Cancel, Reload and
// Reset, the colour swatches, the language question and what the models and the colour
// table do after Apply.
#include "geometry/grid_test_support.h"
#include "model_tree_support.h"
#include "panels/color_size_control.h"
#include "panels/gradient_control.h"
#include "preferences_fixture.h"
#include "screen_support.h"
#include "view_input_support.h"

#include "view/gl_context_guard.h"

#include <GL/gl.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <set>
#include <optional>
#include <vector>

namespace {
// Compares red with green and with blue in each four-byte entry and ignores the alpha. With n of 0
// the loop never runs and the result is true, so a caller must have a filled table for the answer
// to mean anything.
bool entriesAreGrey(const unsigned char* rgba, int n)
{
    for (int i = 0; i < n; ++i)
        if (rgba[4 * i] != rgba[4 * i + 1] || rgba[4 * i] != rgba[4 * i + 2]) return false;
    return true;
}

// Reads the copy of the table in memory, while textureIsGrey reads the one in OpenGL. Tests ask
// both, since a recomputed table that was not uploaded would pass here and still draw in the old
// colours.
bool tableIsGrey(const GLWidget& view) { return entriesAreGrey(view.palette.rgba, view.palette.functionSize); }

// The colour table as its texture holds it.
bool textureIsGrey(GLWidget& view)
{
    // The texture calls below need the view's context to be current; without one they would leave
    // the buffer at its zeros, which counts as grey.
    GLContextGuard guard(&view);
    EXPECT_TRUE(guard.isCurrent());
    // glGetTexImage writes the whole of level 0 and takes no buffer length, so this size relies on
    // the texture being exactly functionSize texels wide, at four bytes each.
    std::vector<unsigned char> pixels(4 * view.palette.functionSize);
    glBindTexture(GL_TEXTURE_1D, view.palette.textureId);
    glGetTexImage(GL_TEXTURE_1D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return entriesAreGrey(pixels.data(), view.palette.functionSize);
}

// Going through QVariant gives one spelling for each type, such as "true" for a bool, "7" for an
// int and "0.5" for a double. Widget, record and settings file can then be compared as plain
// strings.
template <class T>
QString text(T value)
{
    return QVariant(value).toString();
}

// One row of the transfer between a page and the record: the edit that sets the widget to
// the value, the widget's value, and the record field with its settings key.
struct Transfer {
    // The full key with its group, as in "Config/join" or "Colors/axis"; it also names the row in
    // failure traces.
    QString key;
    std::function<void(const Pages&)> edit;
    std::function<QString(const Pages&)> shown;
    std::function<QString(const ConfigData&)> field;
    // Must differ from what a freshly opened dialog shows with default settings, or the test that
    // runs the table stops at its first assertion for the row.
    QString value;
    bool reloads = true;  // Reload shows the file's value again
};

// The row keeps pointers to members, not to widgets, and looks the page up again on each call.
// That lets one row serve several dialogs opened one after another.
template <class Page>
Transfer spinRow(const char* key, QSpinBox* Page::*spin, int ConfigData::*field, int value)
{
    return {QString("Config/") + key, [=](const Pages& p) { (p.get<Page>()->*spin)->setValue(value); },
            [=](const Pages& p) { return text((p.get<Page>()->*spin)->value()); },
            [=](const ConfigData& c) { return text(c.*field); }, text(value)};
}

// Uses setChecked, so the edit ends in the wanted state whatever the box showed before; a click
// would only toggle it.
template <class Page>
Transfer boxRow(const char* key, QCheckBox* Page::*box, bool ConfigData::*field, bool value)
{
    return {QString("Config/") + key, [=](const Pages& p) { (p.get<Page>()->*box)->setChecked(value); },
            [=](const Pages& p) { return text((p.get<Page>()->*box)->isChecked()); },
            [=](const ConfigData& c) { return text(c.*field); }, text(value)};
}

// The field is true exactly when the first button is checked.
template <class Page>
Transfer radioRow(const char* key, QRadioButton* Page::*whenTrue, QRadioButton* Page::*whenFalse,
                  bool ConfigData::*field, bool value)
{
    // Clicks the button that stands for the wanted value. For selAllPoints with false that is
    // radioButton_selAnyPoint, the second of the pair, since clicking a checked radio button
    // cannot clear it.
    return {QString("Config/") + key,
            [=](const Pages& p) { (p.get<Page>()->*(value ? whenTrue : whenFalse))->click(); },
            [=](const Pages& p) {
                const Page* page = p.get<Page>();
                // Checked on each read, because looking at the first button alone would not notice
                // a pair with both buttons on or both off.
                EXPECT_NE((page->*whenTrue)->isChecked(), (page->*whenFalse)->isChecked());
                return text((page->*whenTrue)->isChecked());
            },
            [=](const ConfigData& c) { return text(c.*field); }, text(value)};
}

// The row holds a reference to dialogs, so the queue must outlive the table. The value has to be
// in the lower-case form of QColor::name(), as the swatch text is compared with it letter by
// letter.
Transfer colorRow(const char* key, QLabel* ColorsPage::*swatch, QString ColorNames::*field, QString value,
                  QueuedDialogs& dialogs)
{
    return {QString("Colors/") + key,
            [=, &dialogs](const Pages& p) {
                // The answer is queued before the click, because the click itself asks for the
                // colour. Assigning the list, rather than appending, drops anything left from an
                // earlier row.
                dialogs.colors = {QColor(value)};
                chooserOf(p.colors, p.colors->*swatch)->click();
            },
            [=](const Pages& p) { return (p.colors->*swatch)->text(); },
            [=](const ConfigData& c) { return c.colors.*field; }, value};
}

// Builds one row for each setting under test. A new preference needs a row here with a value other
// than its default, and the expected count in the test that walks the table has to grow with it.
std::vector<Transfer> transferTable(QueuedDialogs& dialogs)
{
    using D = ConfigurationPage;
    using S = SelectionPage;
    using T = SettingsPage;
    using C = ConfigData;
    // Holds 27 rows at first: 7 spin boxes, 6 radio pairs, 11 check boxes and 3 written out by
    // hand because no helper fits them. The colour rows are appended below.
    std::vector<Transfer> rows = {
        spinRow("pointThickness", &D::spinBox_pointThickness, &C::pointThickness, 7),
        spinRow("selPointThickness", &D::spinBox_selPointThickness, &C::selPointThickness, 9),
        spinRow("lineThickness", &D::spinBox_lineThickness, &C::lineThickness, 2),
        spinRow("boundLineThickness", &D::spinBox_boundLineThickness, &C::boundLineThickness, 5),
        spinRow("axisThickness", &D::spinBox_axisThickness, &C::axisThickness, 3),
        spinRow("isoline_width", &D::spinBox_isolineWidth, &C::isoline_width, 4),
        spinRow("printingQuality", &T::spinBox_printingQuality, &C::printingQuality, 9),
        radioRow("selActiveMat", &S::radioButton_selActiveMat, &S::radioButton_selAllMat, &C::selActiveMat, true),
        radioRow("selAllPoints", &S::radioButton_selAllPoints, &S::radioButton_selAnyPoint, &C::selAllPoints, false),
        radioRow("selVisiblePrims", &S::radioButton_selVisiblePrims, &S::radioButton_selAllPrims, &C::selVisiblePrims,
                 false),
        radioRow("drawAllPoints", &D::radioButton_drawAllPoints, &D::radioButton_drawVisiblePoints, &C::drawAllPoints,
                 true),
        radioRow("shade_type", &D::radioButton_phong, &D::radioButton_gouraud, &C::shade_type, true),
        radioRow("func_isolines", &D::radioButton_funcIsolines, &D::radioButton_colorIsolines, &C::func_isolines,
                 false),
        boxRow("neighOnFly", &S::checkBox_neighOnFly, &C::neighOnFly, true),
        boxRow("saveColorAsMat", &T::checkBox_saveColorAsMat, &C::saveColorAsMat, false),
        boxRow("isBSPenable", &T::checkBox_isBSPenable, &C::isBSPenable, false),
        boxRow("visOnlyOneModel", &T::checkBox_visOnlyOneModel, &C::visOnlyOneModel, true),
        boxRow("saveMatInOFF", &T::checkBox_saveMatInOFF, &C::saveMatInOFF, false),
        boxRow("autocenter", &T::checkBox_autocenter, &C::autocenter, false),
        boxRow("scaleToScreen", &T::checkBox_scaleToScreen, &C::scaleToScreen, false),
        boxRow("tmatrix", &T::checkBox_tmatrix, &C::tmatrix, true),
        boxRow("loadAsCellFunc", &T::checkBox_loadAsCellFunc, &C::loadAsCellFunc, false),
        boxRow("onlyIntersectPlane", &T::checkBox_onlyIntersectPlane, &C::onlyIntersectPlane, false),
        boxRow("grayScaleTexture", &ColorsPage::checkBox_grayScaleTexture, &C::grayScaleTexture, true),
        {"Config/join", [](const Pages& p) { p.settings->radioButton_join1->click(); },
         [](const Pages& p) {
             const SettingsPage* t = p.settings;
             // The answer "2" means only that neither of the first two buttons is checked; the
             // third button is not looked at.
             return t->radioButton_join0->isChecked() ? "0" : t->radioButton_join1->isChecked() ? "1" : "2";
         },
         [](const ConfigData& c) { return text(c.join); }, "1"},
        {"Config/isoline_V", [](const Pages& p) { p.draw->doubleSpinBox_isolineV->setValue(0.5); },
         [](const Pages& p) { return text(p.draw->doubleSpinBox_isolineV->value()); },
         [](const ConfigData& c) { return text(c.isoline_V); }, "0.5"},
        // The language box keeps its entry on Reload.
        {"Config/language", [](const Pages& p) { p.settings->comboBox_language->setCurrentIndex(0); },
         [](const Pages& p) { return text(p.settings->comboBox_language->currentIndex()); },
         [](const ConfigData& c) { return text(c.language); }, "0", false},
    };
    using N = ColorNames;
    using P = ColorsPage;
    // Key, swatch and field are listed side by side so that a swatch wired to the wrong field
    // shows up as a mismatch in its row.
    const std::tuple<const char*, QLabel* P::*, QString N::*> colors[] = {
        {"points", &P::label_points, &N::points},
        {"edges", &P::label_edges, &N::edges},
        {"background", &P::label_background, &N::background},
        {"frontFaces", &P::label_frontFaces, &N::frontFaces},
        {"backFaces", &P::label_backFaces, &N::backFaces},
        {"boundaryEdges", &P::label_boundaryEdges, &N::boundaryEdges},
        {"selection", &P::label_selection, &N::selection},
        {"axis", &P::label_axis, &N::axis},
        {"clipPlane", &P::label_clipPlane, &N::clipPlane},
        {"selectionEdges", &P::label_selectionEdges, &N::selectionEdges},
        {"pointCell", &P::label_pointCell, &N::pointCell},
        {"isolines", &P::label_isolines, &N::isolines},
    };
    // Counting from 1 gives each row a colour of its own: the first is QColor(20, 90, 160), or
    // "#145aa0", and the twelfth QColor(240, 90, 50), or "#f05a32". A thirteenth row would still
    // fit, with red at 260 being out of range.
    int i = 0;
    for (const auto& [key, swatch, field] : colors) {
        ++i;
        rows.push_back(colorRow(key, swatch, field, QColor(20 * i, 90, 170 - 10 * i).name(), dialogs));
    }
    return rows;
}
}  // namespace

// Each row gets a full round trip alone: edit, Apply, then a look at the record, the file and a
// second dialog, and last a Reload over a record put back to defaults. Changing one setting at a
// time shows which one fails to travel.
TEST_F(PreferencesTest, ApplyStoresEveryRowAndAnotherDialogAndReloadShowItAgain)
{
    const std::vector<Transfer> rows = transferTable(s.dialogs);
    // 27 rows plus 12 colours. The check fails when a row is added or lost without the count being
    // reconsidered.
    ASSERT_EQ(rows.size(), 39u);
    for (const Transfer& row : rows) {
        SCOPED_TRACE(row.key.toStdString());
        // The file goes first, so that loading the settings finds nothing stored by the row
        // before.
        QFile::remove(s.configPath());
        s.window().loadSettings(false);
        // Meant for the language row, whose Apply asks about a restart; the answer No keeps the
        // window open for the rows that follow.
        s.dialogs.answers = {false};
        {
            ConfigDialog& d = open();
            // If the dialog already showed the value, the edit would change nothing and the checks
            // after it would prove nothing.
            ASSERT_NE(row.shown(pages()), row.value);
            row.edit(pages());
            EXPECT_EQ(row.shown(pages()), row.value);
            press(d, "Apply");
        }
        EXPECT_EQ(row.field(config()), row.value);
        EXPECT_EQ(fileValue(row.key), row.value);

        // A newly opened dialog takes its values from the record, so this covers the way from
        // record to widgets, after the way from widgets to record above.
        open();
        EXPECT_EQ(row.shown(pages()), row.value);
        if (!row.reloads) continue;

        // A record back at the defaults shows the default until Reload reads the file.
        config() = ConfigData::defaults();
        ConfigDialog& d = open();
        // Shows that the dialog does not read the file on opening. Without this the Reload below
        // could pass while doing nothing.
        ASSERT_NE(row.shown(pages()), row.value);
        press(d, "Reload");
        EXPECT_EQ(row.shown(pages()), row.value);
        EXPECT_EQ(row.field(config()), row.value);
    }
}

// Both halves make the same edit, from the default 4 to 12, so the only difference is the button.
// Cancel must leave the record alone and must not even create the settings file.
TEST_F(PreferencesTest, OkAppliesAndClosesCancelDiscards)
{
    ConfigDialog& cancelled = open();
    // The dialog has to be visible first, or the later check that the button hid it would hold
    // from the start.
    cancelled.show();
    pages().draw->spinBox_pointThickness->setValue(12);
    press(cancelled, "Cancel");
    EXPECT_FALSE(cancelled.isVisible());
    EXPECT_EQ(config().pointThickness, 4);
    EXPECT_FALSE(QFile::exists(s.configPath()));

    ConfigDialog& accepted = open();
    accepted.show();
    pages().draw->spinBox_pointThickness->setValue(12);
    press(accepted, "Ok");
    EXPECT_FALSE(accepted.isVisible());
    EXPECT_EQ(config().pointThickness, 12);
    EXPECT_EQ(fileValue("Config/pointThickness"), "12");
}

// The table pins a rule by channel, not by overall brightness. One channel at 0x80 is enough for
// black text, as in "#800000", while "#7F7F7F" with all three just below gets white. Names without
// a usable digit pair get white, and the single pair in "#ff" is enough for black.
TEST(SwatchRule, LightColoursGetBlackTextAndDarkOnesWhite)
{
    const std::pair<const char*, const char*> cases[] = {
        {"#535870", " color: white;"}, {"#A0A0A0", " color: black;"}, {"#800000", " color: black;"},
        {"#008000", " color: black;"}, {"#000080", " color: black;"}, {"#7F7F7F", " color: white;"},
        {"#zzzzzz", " color: white;"}, {"", " color: white;"},          {"#ff", " color: black;"},
    };
    for (const auto& [name, part] : cases) EXPECT_EQ(ConfigDialog::swatchTextColor(name), part) << name;
}

TEST_F(PreferencesTest, SwatchesCarryTheirNameAndStyle)
{
    // A name that is no colour is put in the record before the dialog opens; the swatch must still
    // show it as it stands, with white text.
    config().colors.axis = "#zzzzzz";
    open();
    const ColorsPage* c = pages().colors;
    EXPECT_EQ(c->label_background->text(), "#535870");
    EXPECT_EQ(c->label_background->styleSheet(), " color: white;background-color: #535870");
    EXPECT_EQ(c->label_clipPlane->styleSheet(), " color: black;background-color: #A0A0A0");
    EXPECT_EQ(c->label_axis->styleSheet(), " color: white;background-color: #zzzzzz");

    // After a choice the text is the lower-case name from QColor, while a swatch filled from the
    // record keeps the spelling stored there, as "#A0A0A0" above.
    s.dialogs.colors = {QColor("#A0A0A0")};
    chooserOf(c, c->label_background)->click();
    EXPECT_EQ(c->label_background->text(), "#a0a0a0");
    // The style set after a choice has a space behind the semicolon, and the one set on opening
    // has none. The strings are compared exactly, so both forms matter here.
    EXPECT_EQ(c->label_background->styleSheet(), " color: black; background-color: #a0a0a0");
}

// Gives the twelve fields distinct colours, presses the buttons from top to bottom and compares
// the colours the choosers started with. Two rows with swapped buttons would yield the right
// colours in the wrong order.
TEST_F(PreferencesTest, EachRowsButtonSeedsTheChooserWithItsOwnColour)
{
    ColorNames& n = config().colors;
    // These are in the order of the transfer table, not of the grid. The colours run from
    // QColor(10, 190, 77) to QColor(120, 80, 77), so no two fields share one.
    QString* fields[] = {&n.points,    &n.edges, &n.background, &n.frontFaces,     &n.backFaces,  &n.boundaryEdges,
                         &n.selection, &n.axis,  &n.clipPlane,  &n.selectionEdges, &n.pointCell, &n.isolines};
    QStringList inGridOrder;
    int i = 0;
    for (QString* field : fields) {
        ++i;
        *field = QColor(10 * i, 200 - 10 * i, 77).name();
    }
    // Grid order: "Selected edges" comes before "Axis" and "Clipping plane".
    for (const QString* field : {&n.points, &n.edges, &n.background, &n.frontFaces, &n.backFaces, &n.boundaryEdges,
                                 &n.selection, &n.selectionEdges, &n.axis, &n.clipPlane, &n.pointCell, &n.isolines})
        inGridOrder << *field;

    QStringList messages;
    // A Qt message handler is a plain function pointer, so the lambda cannot capture the list. The
    // static pointer is how it reaches the local one.
    static QStringList* sink = nullptr;
    sink = &messages;
    // Installed before the dialog is built, because Qt warns about a missing slot at the moment of
    // connecting, not when the button is pressed.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { sink->append(m); });
    open();
    // The old handler returns before the pointer is cleared; in the other order a message in
    // between would be appended through a null pointer.
    qInstallMessageHandler(previous);
    sink = nullptr;
    for (const QString& m : messages) EXPECT_FALSE(m.contains("No such slot")) << m.toStdString();

    const QGridLayout* grid = colorGrid(pages().colors);
    // Takes the button from column 2 of each grid row, so the order of the clicks is what the user
    // sees, whatever the members are called. No colours are queued, so each choice is cancelled.
    for (int r = 0; r < 12; ++r) qobject_cast<QPushButton*>(grid->itemAtPosition(r, 2)->widget())->click();
    QStringList seeds;
    for (const auto& shown : s.dialogs.of("color")) seeds << shown.text;
    EXPECT_EQ(seeds, inGridOrder);
    // Cancelled choices change nothing.
    EXPECT_EQ(pages().colors->label_selectionEdges->text(), n.selectionEdges);
}

// Separates the two steps of a colour change: the choice alters only the swatch, and Apply carries
// it to the record, the file and the view's background.
TEST_F(PreferencesTest, AChosenColourReachesTheRecordOnlyOnApply)
{
    ConfigDialog& d = open();
    const ColorsPage* c = pages().colors;
    // One answer for each of the two chooser clicks below.
    s.dialogs.colors = {QColor("#A0A0A0"), QColor("#A0A0A0")};
    chooserOf(c, c->label_points)->click();
    chooserOf(c, c->label_background)->click();
    EXPECT_EQ(c->label_points->text(), "#a0a0a0");
    EXPECT_EQ(config().colors.points, "#000000");
    EXPECT_EQ(config().colors.background, "#535870");
    // 83 is 0x53, the red of "#535870", so the view still clears to the old background after the
    // choice.
    EXPECT_FLOAT_EQ(s.view().background[0], 83 / 255.0f);

    press(d, "Apply");
    EXPECT_EQ(config().colors.points, "#a0a0a0");
    EXPECT_EQ(fileValue("Colors/points"), "#a0a0a0");
    // 160 is 0xA0, the same in all three channels of the chosen grey.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(s.view().background[i], 160 / 255.0f);
}

// Either answer stores the new language; they differ only in whether the main window stays open.
TEST_F(PreferencesTest, ALanguageChangeAsksToRestart)
{
    struct Case {
        bool yes;
        bool windowStays;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.yes ? "Yes" : "No");
        // The pass that answers Yes closes the window, and an earlier pass leaves its dialogs,
        // language and file behind, so each pass sets all of these up again.
        s.window().show();
        s.dialogs.shown.clear();
        s.dialogs.answers = {c.yes};
        // Set before the dialog opens, so that choosing entry 0 is a real change and Apply has a
        // reason to ask.
        config().language = 1;
        QFile::remove(s.configPath());
        ConfigDialog& d = open();
        pages().settings->comboBox_language->setCurrentIndex(0);
        press(d, "Apply");
        ASSERT_EQ(s.dialogs.shown.size(), 1);
        EXPECT_EQ(s.dialogs.shown[0].kind, "information");
        EXPECT_EQ(s.dialogs.shown[0].title, "Attention");
        EXPECT_EQ(s.dialogs.shown[0].text, "To change language you must restart the program.");
        EXPECT_EQ(s.window().isVisible(), c.windowStays);
        EXPECT_EQ(config().language, 0);
        EXPECT_EQ(fileValue("Config/language"), "0");
    }
}

// The file is deleted between the two presses, so its return shows that Apply writes even when
// nothing was edited.
TEST_F(PreferencesTest, ApplyWithoutChangesAsksNothingAndRewritesTheFile)
{
    ConfigDialog& d = open();
    press(d, "Apply");
    ASSERT_TRUE(QFile::exists(s.configPath()));
    QFile::remove(s.configPath());
    press(d, "Apply");
    EXPECT_TRUE(QFile::exists(s.configPath()));
    EXPECT_TRUE(s.dialogs.shown.isEmpty());
}

TEST_F(PreferencesTest, AStoredLanguageTheBoxDoesNotListIsKeptWithoutAsking)
{
    config().language = 7;
    ConfigDialog& d = open();
    // With no entry for 7 the box has nothing selected. Apply must not take this -1 for a choice,
    // or it would ask to restart and overwrite the stored 7.
    EXPECT_EQ(pages().settings->comboBox_language->currentIndex(), -1);
    // An unrelated edit shows that Apply still does its work for the other settings while it
    // leaves the language alone.
    pages().draw->spinBox_lineThickness->setValue(2);
    press(d, "Apply");
    EXPECT_TRUE(s.dialogs.shown.isEmpty());
    EXPECT_TRUE(s.window().isVisible());
    EXPECT_EQ(config().language, 7);
    EXPECT_EQ(config().lineThickness, 2);
    EXPECT_EQ(fileValue("Config/language"), "7");
}

TEST_F(PreferencesTest, ReloadKeepsTheEditedLanguageBoxAndTheNextApplyAsks)
{
    ConfigDialog& d = open();
    // Writes the file with language 1, so that the Reload below has something to read.
    press(d, "Apply");
    pages().settings->comboBox_language->setCurrentIndex(0);
    press(d, "Reload");
    // After Reload the box says 0 while the record says 1. Reload itself asks nothing, but the
    // difference remains and the next Apply finds it.
    EXPECT_EQ(pages().settings->comboBox_language->currentIndex(), 0);
    EXPECT_EQ(config().language, 1);
    EXPECT_TRUE(s.dialogs.shown.isEmpty());
    press(d, "Apply");
    EXPECT_EQ(s.dialogs.of("information").size(), 1);
}

TEST_F(PreferencesTest, ReloadShowsTheFileOverTheEdits)
{
    {
        // The block ends before the dialog opens because QSettings writes its pending values to
        // disk at the latest when it is destroyed.
        QSettings file(s.configPath(), QSettings::IniFormat);
        file.setValue("Config/pointThickness", 6);
        file.setValue("Config/join", 1);
        file.setValue("Config/grayScaleTexture", true);
        file.setValue("Colors/axis", "#112233");
    }
    ConfigDialog& d = open();
    const Pages p = pages();
    // Each edit differs from both the default and the value in the file, so what is shown
    // afterwards can only come from the file: 6 and not 20 or 4.
    p.draw->spinBox_pointThickness->setValue(20);
    p.settings->radioButton_join2->click();
    s.dialogs.colors = {QColor("#ffffff")};
    chooserOf(p.colors, p.colors->label_axis)->click();
    press(d, "Reload");
    EXPECT_EQ(p.draw->spinBox_pointThickness->value(), 6);
    EXPECT_TRUE(p.settings->radioButton_join1->isChecked());
    EXPECT_TRUE(p.colors->checkBox_grayScaleTexture->isChecked());
    EXPECT_EQ(p.colors->label_axis->text(), "#112233");
    // The swatch is styled anew as well as renamed; all channels of "#112233" are below 0x80,
    // hence white text.
    EXPECT_EQ(p.colors->label_axis->styleSheet(), " color: white;background-color: #112233");
    EXPECT_EQ(config().pointThickness, 6);
}

TEST_F(PreferencesTest, AnUnreadableOrUndeletableFileLeavesTheRecordAsItWas)
{
    // A directory in place of the settings file can be neither read as one nor removed by a file
    // deletion, which makes both buttons fail without touching permissions.
    ASSERT_TRUE(QDir().mkpath(s.configPath()));
    config().pointThickness = 9;
    ConfigDialog& d = open();
    for (const char* button : {"Reload", "Reset"}) {
        SCOPED_TRACE(button);
        pages().draw->spinBox_pointThickness->setValue(12);
        press(d, button);
        // 9 is neither the default 4 nor the edit 12. It shows that a failed button keeps the
        // record and that the page is filled from it again, dropping the edit.
        EXPECT_EQ(config().pointThickness, 9);
        EXPECT_EQ(pages().draw->spinBox_pointThickness->value(), 9);
        EXPECT_TRUE(QFileInfo(s.configPath()).isDir());
    }
}

TEST_F(PreferencesTest, ResetDeletesTheFileAndEverythingTakesItsDefault)
{
    const QString last = s.writeFile("last.off", squareOff());
    // Reset is expected to maximize the window, so it starts out in normal size.
    s.window().showNormal();
    s.window().recentFiles = {last};
    s.window().curFile = last;
    s.window().updateRecentFileActions();
    config().pointThickness = 11;
    config().colors.background = "#010203";
    // Everything changed above is saved first, so there is a file for Reset to delete and the
    // values do not come back from it.
    s.window().saveSettings();
    ASSERT_TRUE(s.ui().menuRecentFiles->isEnabled());
    ASSERT_FALSE(s.window().isMaximized());

    ConfigDialog& d = open();
    press(d, "Reset");
    EXPECT_FALSE(QFile::exists(s.configPath()));
    EXPECT_TRUE(s.window().isMaximized());
    EXPECT_EQ(config().pointThickness, 4);
    EXPECT_EQ(config().colors.background, "#535870");
    EXPECT_TRUE(config().selVisiblePrims);
    EXPECT_TRUE(s.window().recentFiles.isEmpty());
    EXPECT_TRUE(s.window().curFile.isEmpty());
    EXPECT_FALSE(s.ui().menuRecentFiles->isEnabled());
    EXPECT_EQ(pages().draw->spinBox_pointThickness->value(), 4);
    EXPECT_EQ(pages().colors->label_background->text(), "#535870");
    EXPECT_TRUE(s.dialogs.shown.isEmpty());
}

// One Apply must reach every model in the view and not just the current one, along with the colour
// table in memory and in the texture.
TEST_F(PreferencesTest, ModelsAndTheColourTableFollowApply)
{
    ASSERT_TRUE(s.window().loadFile(s.writeFile("a.off", squareOff())));
    ASSERT_TRUE(s.window().loadFile(s.writeFile("b.off", squareOff())));
    ASSERT_EQ(s.models().count(), 3);
    ConfigDialog& d = open();
    const Pages p = pages();
    p.draw->radioButton_drawAllPoints->click();
    p.draw->radioButton_phong->click();
    p.draw->radioButton_colorIsolines->click();
    p.colors->checkBox_grayScaleTexture->setChecked(true);
    press(d, "Apply");
    for (int i = 0; i < s.models().count(); ++i) {
        SCOPED_TRACE(i);
        const ModelClass* m = s.models().at(i);
        EXPECT_EQ(m->drawAllPoints, 1);
        EXPECT_EQ(m->shadeType, 1);
        EXPECT_EQ(m->funcIsolines, 0);
    }

    EXPECT_TRUE(tableIsGrey(s.view()));
    EXPECT_TRUE(textureIsGrey(s.view()));

    // The same dialog is used for a second Apply in the other direction, so a table that could
    // only turn grey would not pass.
    p.colors->checkBox_grayScaleTexture->setChecked(false);
    press(d, "Apply");
    EXPECT_FALSE(tableIsGrey(s.view()));
    EXPECT_FALSE(textureIsGrey(s.view()));
}

// The colour column of the Gradient bar as the screen shows it: whether every pixel of it
// is grey; nothing without a bar.
std::optional<bool> barOnScreenIsGrey(Session& s)
{
    // The interface refresh may have made a new bar.
    const QImage column = onScreen(s.ui().gradientDock.get(), QRect(17, 30, 1, 190));
    // Another height means the bar was not captured whole. The empty result equals neither true
    // nor false, so the waits that compare with it go on instead of ending early.
    if (column.height() != 190) return std::nullopt;
    for (int y = 0; y < column.height(); ++y) {
        const QColor c = column.pixelColor(0, y);
        if (c.red() != c.green() || c.red() != c.blue()) return false;
    }
    return true;
}

TEST_F(PreferencesTest, ANewColourTableRepaintsTheGradientBar)
{
    ModelClass* model = meshModel("f");
    addVertexFunc(*model->meshes.at(0), {0, 1, 2, 3});
    model->nodeFunctionNames = {"f"};
    model->functionKind = 1;
    addToView(s, model);
    s.view().changeViewFaces(5);
    s.window().resize(1200, 900);  // room for the whole bar beside the other panels
    // Waits for a coloured bar to be on screen first; only then does a grey one after Apply prove
    // a repaint.
    ASSERT_TRUE(QTest::qWaitFor([&] { return barOnScreenIsGrey(s) == false; })) << "the bar shows the colour table";
    ConfigDialog& d = open();
    pages().colors->checkBox_grayScaleTexture->setChecked(true);
    press(d, "Apply");
    // The repaint comes through the event loop, so the test polls for up to two seconds instead of
    // looking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return barOnScreenIsGrey(s) == true; }, 2000)) << "the bar still shows the old table";
}

TEST_F(PreferencesTest, WithColourLinesApplyRebuildsTheLinesInTheNewBrightness)
{
    ModelClass* model = meshModel("f");
    addVertexFunc(*model->meshes.at(0), {0, 1, 2, 3});
    model->nodeFunctionNames = {"f"};
    model->functionKind = 1;
    model->setViewFaces(5);
    model->needUpdate = 1;
    addToView(s, model);
    // Triggering a disabled action does nothing, so this stops the test early if the model was not
    // ready for colour lines.
    ASSERT_TRUE(s.ui().actionViewColorLines->isEnabled());
    s.ui().actionViewColorLines->trigger();
    const MeshClass* zone = model->meshes.at(0);
    ASSERT_TRUE(model->isViewColorLines());
    // Copies the bytes, four for each point, and reads pointer and count from the zone on each
    // call, since Apply rebuilds the lines and the old array cannot be relied on.
    const auto lineColours = [zone] {
        return std::vector<unsigned char>(zone->colorLineRGBA, zone->colorLineRGBA + 4 * zone->nColorLinePoints);
    };
    ASSERT_GT(zone->nColorLinePoints, 0);
    const std::vector<unsigned char> before = lineColours();
    ConfigDialog& d = open();
    pages().draw->doubleSpinBox_isolineV->setValue(0.3);
    press(d, "Apply");
    // Checked again after Apply, because an empty result would also differ from the old colours
    // and let the last check pass.
    ASSERT_GT(zone->nColorLinePoints, 0);
    EXPECT_NE(lineColours(), before);
}

TEST_F(PreferencesTest, FunctionColoursForIsolinesDrawTheLinesInTheirOwnColours)
{
    // Coloured lines in one colour; then a plain model, hidden, is current: no Colour size
    // panel rebuilds the lines on Apply.
    config().func_isolines = false;
    ModelClass* model = meshModel("f");
    addVertexFunc(*model->meshes.at(0), {0, 1, 2, 3});
    model->nodeFunctionNames = {"f"};
    model->functionKind = 1;
    model->funcIsolines = 0;
    model->setViewFaces(5);
    model->needUpdate = 1;
    addToView(s, model);
    s.view().moveCenter();
    s.ui().actionViewColorLines->trigger();
    const MeshClass* zone = model->meshes.at(0);
    ASSERT_TRUE(model->isViewColorLines());
    // Points come in pairs, one pair for each segment, so this asks for at least two segments.
    ASSERT_GE(zone->nColorLinePoints, 4);
    addToView(s, meshModel("plain"))->setVisible(false);
    flushDeletes();
    ASSERT_EQ(s.ui().colorSizeDock.get(), nullptr);
    ASSERT_TRUE(model->isVisible());
    fitView(s, QSize(800, 600));

    ConfigDialog& d = open();
    pages().draw->radioButton_funcIsolines->click();
    pages().draw->spinBox_isolineWidth->setValue(5);
    press(d, "Apply");
    // Repeats the check from before Apply: still no Colour size panel, so the new colours on
    // screen cannot be its doing.
    ASSERT_EQ(s.ui().colorSizeDock.get(), nullptr);
    ASSERT_TRUE(config().func_isolines);
    const QImage frame = s.view().grabFramebuffer();
    // Each segment, at its middle, in the colour its points carry.
    std::set<QRgb> colours;
    // Steps from segment to segment. For the second one p is 2: its ends are the floats 6 to 11,
    // at a[0] to a[5], and its colour is the four bytes from 8.
    for (int p = 0; p < zone->nColorLinePoints; p += 2) {
        SCOPED_TRACE(p / 2);
        const float* a = zone->colorLinePoints + 3 * p;
        const unsigned char* want = zone->colorLineRGBA + 4 * p;
        const QPoint from = projected(*model, a[0], a[1], a[2]), to = projected(*model, a[3], a[4], a[5]);
        // A short piece at a corner is mostly the faces' edge.
        if ((to - from).manhattanLength() < 20) continue;
        // The middle of a segment lies farthest from its ends, where other lines meet it. The
        // tolerance of 2 in each channel below allows for rounding in the drawing.
        const QColor shown = frame.pixelColor((from + to) / 2);
        EXPECT_NEAR(shown.red(), want[0], 2);
        EXPECT_NEAR(shown.green(), want[1], 2);
        EXPECT_NEAR(shown.blue(), want[2], 2);
        colours.insert(qRgb(want[0], want[1], want[2]));
    }
    EXPECT_GE(colours.size(), 4u) << "one colour for all would pass as any colour set last";
}

// The distinct normals of a zone's view triangles.
size_t distinctNormals(const MeshClass* zone)
{
    // The set compares floats exactly, so two normals count as one only when all three components
    // are equal.
    std::set<std::vector<float>> normals;
    for (int v = 0; v < zone->nViewVertices; ++v)
        normals.insert(std::vector<float>(zone->viewNormals + 3 * v, zone->viewNormals + 3 * v + 3));
    return normals.size();
}

TEST_F(PreferencesTest, ApplyRebuildsTheShadingOfEveryModel)
{
    // Two triangles folded along their shared edge: flat shading gives each its own normal,
    // smooth shading the shared corners a third.
    std::vector<const MeshClass*> zones;
    for (const char* name : {"a", "b"}) {
        auto* zone = new MeshClass;
        // The first triangle lies in the plane z = 0 and the second rises to (1, 1, 1), sharing
        // corners 1 and 2. Smooth shading then gives three normals: one at corner 0, one at corner
        // 3 and a blend at the shared pair. Flat shading gives two.
        setVertices(*zone, {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 1});
        setCells(*zone, 3, {0, 1, 2, 1, 3, 2});
        auto* model = new ModelClass;
        model->name = name;
        model->meshes.append(zone);
        model->needUpdate = 1;
        addToView(s, model);
        zones.push_back(zone);
    }
    ConfigDialog& d = open();
    // Smooth comes first because it is not the default, so both passes are real changes. The same
    // zones are checked after each, with no model loaded again.
    for (const bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "Phong" : "Gouraud");
        (smooth ? pages().draw->radioButton_phong : pages().draw->radioButton_gouraud)->click();
        press(d, "Apply");
        for (const MeshClass* zone : zones) EXPECT_EQ(distinctNormals(zone), smooth ? 3u : 2u);
    }
}

// Both buttons start from an applied grey table and must end in colours, Reset through the default
// and Reload through the file. The table and its texture have to follow, not just the check box.
TEST_F(PreferencesTest, ResetAndReloadGiveTheColourTableTheStoredScale)
{
    for (const char* button : {"Reset", "Reload"}) {
        SCOPED_TRACE(button);
        ConfigDialog& d = open();
        pages().colors->checkBox_grayScaleTexture->setChecked(true);
        press(d, "Apply");
        ASSERT_TRUE(tableIsGrey(s.view()));
        // The stored file goes back to colours behind the dialog's back.
        if (QString(button) == "Reload") {
            // The block makes QSettings write its change to disk before Reload reads the file.
            QSettings file(s.configPath(), QSettings::IniFormat);
            file.setValue("Config/grayScaleTexture", false);
        }
        press(d, button);
        EXPECT_FALSE(config().grayScaleTexture);
        EXPECT_FALSE(pages().colors->checkBox_grayScaleTexture->isChecked());
        EXPECT_FALSE(tableIsGrey(s.view()));
        EXPECT_FALSE(textureIsGrey(s.view()));
        d.close();
    }
}

TEST_F(PreferencesTest, ThePreferencesCommandRunsADialogOnTheViewAndDeletesIt)
{
    // A QPointer turns null when its object is destroyed, which is how the test sees, after the
    // command returns, that the dialog was deleted and not just closed.
    QPointer<QDialog> shown;
    // Runs in place of the modal loop while the command is still active, so the dialog can be
    // edited and accepted from here without blocking the test.
    s.dialogs.onExec = [&](QDialog* dialog) {
        shown = dialog;
        auto* d = dynamic_cast<ConfigDialog*>(dialog);
        EXPECT_NE(d, nullptr);
        // A fatal assertion returns without a value and would not compile in a lambda that returns
        // int, hence the plain check and the early return.
        if (!d) return 0;
        pagesOf(*d).draw->spinBox_axisThickness->setValue(5);
        press(*d, "Ok");
        return 0;
    };
    s.ui().actionPreferences->trigger();
    ASSERT_EQ(s.dialogs.of("exec").size(), 1);
    EXPECT_EQ(s.dialogs.of("exec")[0].title, "Config Dialog");
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(config().axisThickness, 5);
}

TEST(PreferencesInRussian, EveryTextIsRussianButTheFourLeftAsTheyAre)
{
    // The test makes its own session, since the dialog's texts must be in the other language from
    // the start.
    Session s(1);
    s.show();
    s.window().loadSettings(false);
    ConfigDialog d(&s.view());
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Изменение параметров"));
    QStringList buttons;
    for (const QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() != "...") buttons << b->text();
    // The twelve colour buttons all read "..." and were left out above, which leaves Ok and the
    // four translated ones.
    EXPECT_EQ(buttons.size(), 5);
    for (const char* russian : {"Отмена", "Применить", "Сбросить к исходным", "Перезагрузить"})
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(russian))) << russian;
    EXPECT_TRUE(buttons.contains("Ok"));
    const auto* list = d.findChild<QListWidget*>();
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("Отрисовка"));
    EXPECT_EQ(list->item(3)->text(), QString::fromUtf8("Цвета"));

    const Pages p = pagesOf(d);
    EXPECT_EQ(p.settings->comboBox_language->itemText(0), "English");
    EXPECT_EQ(p.settings->comboBox_language->itemText(1), QString::fromUtf8("Русский"));
    EXPECT_EQ(p.selection->checkBox_neighOnFly->text(), QString::fromUtf8("Поиск соседних ячеек \"на лету\""));
    // Compared letter by letter, including the double space, so a change to the translation must
    // be made here too.
    EXPECT_EQ(p.selection->radioButton_selAnyPoint->text(),
              QString::fromUtf8("Выделять треугольник, если  выбрана хотя бы одна точка"));
    EXPECT_EQ(p.colors->checkBox_grayScaleTexture->text(),
              QString::fromUtf8("Использовать тестуру с оттенками серого"));
    // The same English text has two translations, chosen by the context it is looked up in; this
    // pair keeps the two from being mixed up.
    EXPECT_EQ(QCoreApplication::translate("QWidget", "Saving settings"), QString::fromUtf8("Настройки сохранения"));
    EXPECT_EQ(QCoreApplication::translate("Talvex", "Saving settings"), QString::fromUtf8("Сохранение настроек"));

    // Every text of the dialog differs from its English source, but the four kept ones.
    const QStringList kept = {"Ok", "...", "English", QString::fromUtf8("Русский")};
    for (const QWidget* w : d.findChildren<QWidget*>()) {
        QString shownText;
        if (const auto* label = qobject_cast<const QLabel*>(w)) shownText = label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) shownText = button->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(w)) shownText = group->title();
        // Swatch texts begin with '#' and hold colour names such as "#a0a0a0", whose letters would
        // otherwise look like untranslated text.
        if (shownText.isEmpty() || shownText.startsWith('#') || kept.contains(shownText)) continue;
        bool latin = false;
        // One lower-case Latin letter is enough to fail. Capitals alone are let through, so an
        // untranslated text made only of them would not be noticed.
        for (QChar ch : shownText) latin = latin || (ch >= 'a' && ch <= 'z');
        EXPECT_FALSE(latin) << shownText.toStdString();
    }
}

// Reload normally drops the edits, but with colour lines on, the isoline width and the brightness
// in the colour table keep the edited values. The two passes show both cases side by side.
TEST_F(PreferencesTest, WithColourLinesReloadKeepsTheEditedIsolineWidthAndBrightness)
{
    for (const bool colorLines : {false, true}) {
        SCOPED_TRACE(colorLines ? "colour lines" : "no colour lines");
        s.ui().actionViewColorLines->setChecked(colorLines);
        ConfigDialog& d = open();
        // Stores the current values first, so that Reload has a file with width 1 and brightness
        // 0.8 to read.
        press(d, "Apply");
        ConfigurationPage* draw = pages().draw;
        draw->spinBox_isolineWidth->setValue(7);
        draw->doubleSpinBox_isolineV->setValue(0.3);
        draw->spinBox_pointThickness->setValue(20);
        press(d, "Reload");
        EXPECT_EQ(config().isoline_width, colorLines ? 7 : 1);
        EXPECT_EQ(draw->spinBox_isolineWidth->value(), colorLines ? 7 : 1);
        // The stored brightness is a float, and widening 0.8f to double gives about 0.80000001,
        // which is not the double 0.8. The expected value is therefore widened in the same way.
        EXPECT_DOUBLE_EQ(s.view().palette.isolineV, colorLines ? 0.3 : double(0.8f));
        // The brightness of the record comes from the file either way.
        EXPECT_FLOAT_EQ(config().isoline_V, 0.8f);
        // The exception covers only the two isoline settings; the point size edited to 20 goes
        // back to the stored 4 in both passes.
        EXPECT_EQ(draw->spinBox_pointThickness->value(), 4);
    }
}
