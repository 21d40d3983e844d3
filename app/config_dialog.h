#pragma once
// The preferences dialog: the view's configuration record on four pages. Apply writes
// the pages into the record, refreshes the models and the colour table and rewrites the
// settings file; Reload reads the file again and refills the pages; Reset deletes it.
#include <QDialog>

class ColorsPage;
class ConfigurationPage;
class GLWidget;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class SelectionPage;
class SettingsPage;
class Talvex;

class ConfigDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConfigDialog(GLWidget* view);

    // " color: black;" on a light colour (a red, green or blue pair of 0x80 or more),
    // else " color: white;"; a pair that is not hexadecimal counts as 0.
    static QString swatchTextColor(const QString& colorName);
    // The swatch shows the colour as its background and its name as its text.
    void setButtonColor(const QString& colorName, QLabel* swatch);
    // The colour chooser, seeded with the swatch's colour; a choice restyles the swatch.
    void chooseColor(QLabel* swatch);

public slots:
    void changePage(QListWidgetItem* current, QListWidgetItem* previous);
    void changeAxisColor();
    void changePointsColor();
    void changeLinesColor();
    void changeBackgroundColor();
    void changeFrontFacesColor();
    void changeBackFacesColor();
    void changeBoundaryEdgesColor();
    void changeSelectionColor();
    void changeClipPlaneColor();
    void changeSelectionEdgesColor();
    void changePointCellNumbersColor();
    void changeIsolinesColor();

private slots:
    void createIcons();
    void ok_config();
    void reset_config();
    void reload_config();
    void apply_config();

private:
    Talvex* mainWindow() const;
    void styleSwatches();
    // Every model, the scene included, takes the record's drawing switches and is rebuilt.
    void refreshModels();
    // The colour table and its texture after the record's grey-scale switch.
    void rebuildPalette();
    // With View Color Lines checked: the isoline width and brightness of the Draw page,
    // and the Colour-size panel's rebuild of the coloured lines.
    void followColorLines();

    GLWidget* glWidget;
    QListWidget* pageList;
    QStackedWidget* pageStack;
    ConfigurationPage* drawPage;
    SelectionPage* selectionPage;
    SettingsPage* settingsPage;
    ColorsPage* colorsPage;
};
