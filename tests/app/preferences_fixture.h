/*
 * Opens the preferences dialog over a running session and gives tests its four pages, its buttons
 * and the settings file. SetUp shows the window and loads the settings without a question. A test
 * must call open() before pages(), since both work on the one stored dialog. config() gives the
 * live record held by the view, while fileKeys() and fileValue() read the file itself, so a test
 * can tell a changed record from a saved one.
 */
#pragma once
// The preferences dialog built on the live view of a shown main window, whose record
// holds the defaults of a run without settings file.
#include "app/colors_page.h"
#include "app/config_dialog.h"
#include "app/draw_page.h"
#include "app/selection_page.h"
#include "app/settings_page.h"
#include "session_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>

#include <map>
#include <memory>
#include <type_traits>

struct Pages {
    ConfigurationPage* draw;
    SelectionPage* selection;
    SettingsPage* settings;
    ColorsPage* colors;

    // Chosen at compile time, because the four returns have different types and would not all
    // convert to Page*.
    template <class Page>
    Page* get() const
    {
        if constexpr (std::is_same_v<Page, ConfigurationPage>)
            return draw;
        else if constexpr (std::is_same_v<Page, SelectionPage>)
            return selection;
        else if constexpr (std::is_same_v<Page, SettingsPage>)
            return settings;
        else
            return colors;
    }
};

inline QStackedWidget* stackOf(const ConfigDialog& dialog) { return dialog.findChild<QStackedWidget*>(); }

inline Pages pagesOf(const ConfigDialog& dialog)
{
    // Pages are found by their place in the stack. If another type stands at an index, the cast
    // leaves that member null.
    QStackedWidget* stack = stackOf(dialog);
    return {dynamic_cast<ConfigurationPage*>(stack->widget(0)), dynamic_cast<SelectionPage*>(stack->widget(1)),
            dynamic_cast<SettingsPage*>(stack->widget(2)), dynamic_cast<ColorsPage*>(stack->widget(3))};
}

// Clicks the dialog's push button of that text.
inline void press(ConfigDialog& dialog, const QString& text)
{
    QPushButton* found = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text) {
            // A failed ASSERT leaves press() alone; the calling test runs on without the click.
            ASSERT_EQ(found, nullptr) << "two buttons " << text.toStdString();
            found = button;
        }
    ASSERT_NE(found, nullptr) << "no button " << text.toStdString();
    found->click();
}

inline QGridLayout* colorGrid(const ColorsPage* page) { return page->findChild<QGridLayout*>(); }

// The "..." button on the row of that swatch.
inline QPushButton* chooserOf(const ColorsPage* page, QLabel* swatch)
{
    QGridLayout* grid = colorGrid(page);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // Only the row is used: the swatch may stand in any column, the button is taken from column 2.
    grid->getItemPosition(grid->indexOf(swatch), &row, &column, &rowSpan, &columnSpan);
    return qobject_cast<QPushButton*>(grid->itemAtPosition(row, 2)->widget());
}

// The text of the checked button among a page's radio buttons, or empty.
inline QString checkedText(std::initializer_list<const QRadioButton*> buttons)
{
    for (const QRadioButton* b : buttons)
        if (b->isChecked()) return b->text();
    return QString();
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.show();
        s.window().loadSettings(false);
    }

    ConfigDialog& open()
    {
        // The new dialog is built before the earlier one is destroyed, and references to the
        // earlier one end here.
        dialog = std::make_unique<ConfigDialog>(&s.view());
        return *dialog;
    }
    Pages pages() const { return pagesOf(*dialog); }
    ConfigData& config() { return s.view().config; }
    // Every key of the settings file with its text.
    std::map<QString, QString> fileKeys() const
    {
        std::map<QString, QString> keys;
        QSettings file(s.configPath(), QSettings::IniFormat);
        for (const QString& key : file.allKeys()) keys[key] = file.value(key).toString();
        return keys;
    }
    QString fileValue(const QString& key) const
    {
        return QSettings(s.configPath(), QSettings::IniFormat).value(key).toString();
    }

    Session s;
    // Declared after the session so that it is destroyed first, while the view it was given still
    // exists.
    std::unique_ptr<ConfigDialog> dialog;
};
