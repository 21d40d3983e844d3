// The four pages of the preferences dialog: what they show of the record, how values
// outside their ranges come out, and how they are laid out.
#include "preferences_fixture.h"

#include <QGroupBox>
#include <QLayout>

#include <functional>

namespace {
// Collects the titles in layout order. Spacers and nested layouts give a null widget, which the
// cast passes on as null, so they are skipped along with widgets that are not group boxes. Groups
// inside a nested layout are not found.
QStringList groupTitles(const QWidget* page)
{
    QStringList titles;
    const QLayout* layout = page->layout();
    for (int i = 0; i < layout->count(); ++i)
        if (const auto* group = qobject_cast<QGroupBox*>(layout->itemAt(i)->widget())) titles << group->title();
    return titles;
}
}  // namespace

TEST_F(PreferencesTest, TheDefaultRecordOnThePages)
{
    open();
    const Pages p = pages();
    const ConfigurationPage* d = p.draw;
    // Gathered into one vector so that a failure prints all the values together. The order of the
    // boxes is that of the expected numbers.
    std::vector<int> spins;
    for (const QSpinBox* spin : {d->spinBox_pointThickness, d->spinBox_selPointThickness, d->spinBox_lineThickness,
                                 d->spinBox_boundLineThickness, d->spinBox_axisThickness, d->spinBox_isolineWidth})
        spins.push_back(spin->value());
    EXPECT_EQ(spins, (std::vector<int>{4, 8, 1, 3, 1, 1}));
    // Comparing the text of the checked button tests the default choice and the label on the
    // button at the same time.
    EXPECT_EQ(checkedText({d->radioButton_drawAllPoints, d->radioButton_drawVisiblePoints}), "Draw visible points");
    EXPECT_EQ(checkedText({d->radioButton_phong, d->radioButton_gouraud}), "Gouraud shading (normals for faces)");
    EXPECT_EQ(checkedText({d->radioButton_funcIsolines, d->radioButton_colorIsolines}),
              "Draw isolines with function colors");
    // The record holds this value as a float, and 0.8f widened to double is not 0.8. The
    // comparison holds because the spin box rounds to its two decimals.
    EXPECT_DOUBLE_EQ(d->doubleSpinBox_isolineV->value(), 0.8);
    EXPECT_EQ(d->doubleSpinBox_isolineV->decimals(), 2);
    EXPECT_DOUBLE_EQ(d->doubleSpinBox_isolineV->singleStep(), 0.01);

    const SelectionPage* sel = p.selection;
    EXPECT_EQ(checkedText({sel->radioButton_selAllMat, sel->radioButton_selActiveMat}), "Select all materials");
    EXPECT_EQ(checkedText({sel->radioButton_selAllPoints, sel->radioButton_selAnyPoint}),
              "Select triangle, if all points are selected");
    EXPECT_EQ(checkedText({sel->radioButton_selAllPrims, sel->radioButton_selVisiblePrims}),
              "Select visible primitives");
    EXPECT_FALSE(sel->checkBox_neighOnFly->isChecked());

    const SettingsPage* set = p.settings;
    // The text of the box is added to the message, since the loop would otherwise not tell which
    // one failed.
    for (const QCheckBox* box : {set->checkBox_saveColorAsMat, set->checkBox_saveMatInOFF, set->checkBox_isBSPenable,
                                 set->checkBox_scaleToScreen, set->checkBox_autocenter, set->checkBox_loadAsCellFunc,
                                 set->checkBox_onlyIntersectPlane})
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    EXPECT_FALSE(set->checkBox_visOnlyOneModel->isChecked());
    EXPECT_FALSE(set->checkBox_tmatrix->isChecked());
    EXPECT_EQ(set->spinBox_printingQuality->value(), 4);
    EXPECT_TRUE(set->radioButton_join0->isChecked());
    // English is item 0 of two, so the current text also shows that the default is the second
    // item.
    EXPECT_EQ(set->comboBox_language->count(), 2);
    EXPECT_EQ(set->comboBox_language->itemText(0), "English");
    EXPECT_EQ(set->comboBox_language->currentText(), QString::fromUtf8("Русский"));

    EXPECT_FALSE(p.colors->checkBox_grayScaleTexture->isChecked());
}

TEST_F(PreferencesTest, ValuesOutsideTheRangesShowAsTheNearestBoundAndAreStoredSo)
{
    // One row of the table: set puts a value into the record, shown reads the widget after opening
    // and must give shows, and field reads the record after Apply and must give stored.
    struct Case {
        const char* name;
        std::function<void(ConfigData&)> set;
        std::function<QString(const Pages&)> shown;
        QString shows;
        std::function<QString(const ConfigData&)> field;
        QString stored;
    };
    // Brings int, float and bool to text, so that one table can hold them all: 30 becomes "30",
    // 1.0f becomes "1" and true becomes "true".
    const auto text = [](auto value) { return QVariant(value).toString(); };
    // Values past a bound come out at that bound: 45 as 30, 0 as 1, 1.5 as 1 and 100 as 64. 0.123
    // is within its range and is only rounded to two decimals. Its stored value is expected as
    // text(0.12f), so both sides go through the same float conversion.
    const Case cases[] = {
        {"pointThickness 45", [](ConfigData& c) { c.pointThickness = 45; },
         [&](const Pages& p) { return text(p.draw->spinBox_pointThickness->value()); }, "30",
         [&](const ConfigData& c) { return text(c.pointThickness); }, "30"},
        {"isoline_width 0", [](ConfigData& c) { c.isoline_width = 0; },
         [&](const Pages& p) { return text(p.draw->spinBox_isolineWidth->value()); }, "1",
         [&](const ConfigData& c) { return text(c.isoline_width); }, "1"},
        {"isoline_V 0.123", [](ConfigData& c) { c.isoline_V = 0.123f; },
         [&](const Pages& p) { return text(p.draw->doubleSpinBox_isolineV->value()); }, "0.12",
         [&](const ConfigData& c) { return text(c.isoline_V); }, text(0.12f)},
        {"isoline_V 1.5", [](ConfigData& c) { c.isoline_V = 1.5f; },
         [&](const Pages& p) { return text(p.draw->doubleSpinBox_isolineV->value()); }, "1",
         [&](const ConfigData& c) { return text(c.isoline_V); }, "1"},
        {"printingQuality 100", [](ConfigData& c) { c.printingQuality = 100; },
         [&](const Pages& p) { return text(p.settings->spinBox_printingQuality->value()); }, "64",
         [&](const ConfigData& c) { return text(c.printingQuality); }, "64"},
        {"join 5", [](ConfigData& c) { c.join = 5; },
         [&](const Pages& p) {
             // The three buttons stand for 0, 1 and 2, so 5 ends at the last button and is stored
             // as 2.
             const SettingsPage* t = p.settings;
             return checkedText({t->radioButton_join0, t->radioButton_join1, t->radioButton_join2});
         },
         "Join models in several zone without change material numbers",
         [&](const ConfigData& c) { return text(c.join); }, "2"},
        {"selActiveMat true", [](ConfigData& c) { c.selActiveMat = true; },
         [&](const Pages& p) {
             // A bool has no range to leave. This row checks that the value which is not the
             // default reaches its button and survives Apply.
             return checkedText({p.selection->radioButton_selAllMat, p.selection->radioButton_selActiveMat});
         },
         "Select active material", [&](const ConfigData& c) { return text(c.selActiveMat); }, "true"},
    };
    // A copy taken before any row has changed the record.
    const ConfigData defaults = config();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what Apply stored for the row before, so each row differs from the defaults in
        // one field only. The record must be ready before open(), because the pages are expected
        // to show it from then on.
        config() = defaults;
        c.set(config());
        ConfigDialog& d = open();
        EXPECT_EQ(c.shown(pages()), c.shows);
        // The shown value is checked before this, so a wrong bound in the widget can be told from
        // a wrong write to the record.
        press(d, "Apply");
        EXPECT_EQ(c.field(config()), c.stored);
    }
}

TEST_F(PreferencesTest, SelectAllPrimitivesChangesOnlyItsRule)
{
    ConfigDialog& d = open();
    // Applies the untouched pages first, so that the comparison starts from a file the dialog
    // itself has written and not from whatever was there before.
    press(d, "Apply");
    const auto before = fileKeys();
    // Visible primitives are the default, so this click does change the choice.
    pages().selection->radioButton_selAllPrims->click();
    press(d, "Apply");
    const auto after = fileKeys();
    // With equal sizes, and before.at() throwing on an unknown key, the two files must hold the
    // same keys. What remains to compare is the values.
    ASSERT_EQ(after.size(), before.size());
    std::vector<QString> changed;
    for (const auto& [key, value] : after)
        if (before.at(key) != value) changed.push_back(key);
    // The two buttons share one bool in the file, so changing the choice alters a single key.
    EXPECT_EQ(changed, std::vector<QString>{"Config/selVisiblePrims"});
    EXPECT_FALSE(config().selVisiblePrims);
}

TEST_F(PreferencesTest, RadioPairsAreExclusiveAndIndependent)
{
    open();
    const Pages p = pages();
    // Each page holds three of these pairs. Qt makes radio buttons with the same parent exclude
    // each other, so pairs that were not kept apart would clear one another on a click.
    const std::pair<QRadioButton*, QRadioButton*> pairs[] = {
        {p.draw->radioButton_drawAllPoints, p.draw->radioButton_drawVisiblePoints},
        {p.draw->radioButton_phong, p.draw->radioButton_gouraud},
        {p.draw->radioButton_funcIsolines, p.draw->radioButton_colorIsolines},
        {p.selection->radioButton_selAllMat, p.selection->radioButton_selActiveMat},
        {p.selection->radioButton_selAllPoints, p.selection->radioButton_selAnyPoint},
        {p.selection->radioButton_selAllPrims, p.selection->radioButton_selVisiblePrims},
    };
    // Flattens the pairs into one list of twelve flags, where pair n takes entries 2n and 2n + 1.
    const auto states = [&] {
        std::vector<bool> checked;
        for (const auto& [a, b] : pairs) checked.insert(checked.end(), {a->isChecked(), b->isChecked()});
        return checked;
    };
    for (size_t pair = 0; pair < std::size(pairs); ++pair) {
        const auto [a, b] = pairs[pair];
        SCOPED_TRACE(a->text().toStdString());
        // Clicking one button and then the other makes the choice change in at least one step,
        // whichever was checked at the start. A click on a checked button must leave it checked.
        for (QRadioButton* button : {a, b}) {
            const std::vector<bool> before = states();
            button->click();
            // Starts from the state before the click and sets only the two entries of this pair. A
            // click on b of pair 2 gives false at 4 and true at 5, and the other ten must match as
            // they were.
            std::vector<bool> expected = before;
            expected[2 * pair] = button == a;
            expected[2 * pair + 1] = button == b;
            EXPECT_EQ(states(), expected);
        }
    }
}

TEST_F(PreferencesTest, PagesListIconsAndGroupsInOrder)
{
    ConfigDialog& d = open();
    const auto* list = d.findChild<QListWidget*>();
    // Stops the test here if the count is wrong, since item() returns null past the end and the
    // loop below uses its result.
    ASSERT_EQ(list->count(), 4);
    const char* names[] = {"Draw", "Selection", "Settings", "Colors"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list->item(i)->text(), names[i]);
        EXPECT_FALSE(list->item(i)->icon().isNull()) << names[i];
        // The flags are compared as a whole, so the dragging, dropping and checking that Qt allows
        // on a new item by default must be off.
        EXPECT_EQ(list->item(i)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    EXPECT_EQ(list->iconSize(), QSize(80, 80));
    EXPECT_EQ(d.windowTitle(), "Config Dialog");
    // No parent means that the dialog is a window of its own and that no other object deletes it.
    EXPECT_EQ(d.parent(), nullptr);

    const Pages p = pages();
    const std::pair<const QWidget*, QStringList> groups[] = {
        {p.draw, {"The thickness", "Draw settings", "Shading settings", "Isolines colors", "Isolines settings"}},
        {p.selection, {"By material selection", "By points selection", "By visible selection", "Neighbours faces"}},
        {p.settings,
         {"Printing settings", "Open settings", "Saving settings", "Intersection settings", "Join settings",
          "Language settings"}},
        {p.colors, {"Colors", "Texture settings"}},
    };
    for (const auto& [page, titles] : groups) EXPECT_EQ(groupTitles(page), titles);

    // findChildren goes through the whole tree, including pages the stack is not showing, so the
    // list proves that there is a single tooltip in the dialog.
    QStringList tips;
    for (const QWidget* w : d.findChildren<QWidget*>())
        if (!w->toolTip().isEmpty()) tips << w->toolTip();
    EXPECT_EQ(tips, QStringList{"Hide opened models (when opening new one)"});
    // value(0) gives an empty string if no tooltip was found, so this line then fails as a check
    // and does not read past the list.
    EXPECT_EQ(p.settings->checkBox_visOnlyOneModel->toolTip(), tips.value(0));
}

TEST_F(PreferencesTest, ColorsGridRowsAndColumns)
{
    open();
    const ColorsPage* c = pages().colors;
    const QGridLayout* grid = colorGrid(c);
    EXPECT_EQ(grid->columnMinimumWidth(0), 160);
    EXPECT_EQ(grid->columnMinimumWidth(1), 160);
    // The rows in grid order: the caption expected in column 0 and the label expected in column 1.
    // Column 2 holds the button.
    const std::pair<const char*, QLabel*> rows[] = {
        {"Points", c->label_points},
        {"Edges", c->label_edges},
        {"Background", c->label_background},
        {"Front faces", c->label_frontFaces},
        {"Back faces", c->label_backFaces},
        {"Boundary edges", c->label_boundaryEdges},
        {"Selected primitives", c->label_selection},
        {"Selected edges", c->label_selectionEdges},
        {"Axis", c->label_axis},
        {"Clipping plane", c->label_clipPlane},
        {"Points and Cells numbers", c->label_pointCell},
        {"Isolines", c->label_isolines},
    };
    // Keeps the loop within both the grid and the table. itemAtPosition gives null for a cell that
    // holds nothing.
    ASSERT_EQ(grid->rowCount(), 12);
    for (int r = 0; r < 12; ++r) {
        SCOPED_TRACE(rows[r].first);
        EXPECT_EQ(qobject_cast<QLabel*>(grid->itemAtPosition(r, 0)->widget())->text(), rows[r].first);
        // Compares the widget itself and not its look, so two colour labels in each other's rows
        // would be noticed.
        EXPECT_EQ(grid->itemAtPosition(r, 1)->widget(), rows[r].second);
        EXPECT_EQ(qobject_cast<QPushButton*>(grid->itemAtPosition(r, 2)->widget())->text(), "...");
    }
}

TEST_F(PreferencesTest, TheDrawPageShowsOnOpenWhateverWasShownBefore)
{
    {
        ConfigDialog& d = open();
        d.show();
        // Selecting a row in the list must switch the stack to the page with the same index, here
        // the last one.
        d.findChild<QListWidget*>()->setCurrentRow(3);
        EXPECT_EQ(stackOf(d)->currentIndex(), 3);
        EXPECT_EQ(stackOf(d)->currentWidget(), pages().colors);
        d.close();
    }
    // The row and the page are both checked after reopening, because a list at row 0 beside a
    // stack still on page 3 would be out of step.
    ConfigDialog& again = open();
    EXPECT_EQ(again.findChild<QListWidget*>()->currentRow(), 0);
    EXPECT_EQ(stackOf(again)->currentWidget(), pages().draw);
    // Without a current item the previous one names the page.
    again.changePage(nullptr, again.findChild<QListWidget*>()->item(2));
    // Item 2 was passed as the previous item, so the stack must go to index 2 although the list
    // itself is still on row 0.
    EXPECT_EQ(stackOf(again)->currentIndex(), 2);
}
