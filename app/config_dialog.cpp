/*
 * Moves settings between the view's configuration record and the widgets of four pages, then
 * brings the view into line with the result. Edits stay in the widgets, colours as the text of the
 * swatch labels, until Apply copies them over, so Cancel has nothing to undo. Apply and Reload
 * both pass through the colours, the models and the coloured lines before they repaint the view.
 * Textures, display lists and coloured lines are rebuilt under a GLContextGuard. The main window
 * is looked up at each use; without one, loading, saving and the coloured lines are skipped.
 */
#include "app/config_dialog.h"

#include "app/colors_page.h"
#include "app/draw_page.h"
#include "app/selection_page.h"
#include "app/settings_page.h"
#include "app/startup.h"
#include "app/talvex.h"
#include "geometry/color_helpers.h"
#include "model/model_class.h"
#include "panels/color_size_control.h"
#include "panels/panel_registry.h"
#include "view/dialogs.h"
#include "view/gl_context_guard.h"
#include "view/gl_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The swatches and their colour names, in the order they are styled.
struct Swatch {
    QLabel* ColorsPage::*label;
    QString ColorNames::*name;
};
// Lists the same twelve labels as the rows of the Colors page. A colour with a row there but no
// entry here would start with a blank swatch, and Apply would not store it.
const Swatch kSwatches[] = {
    {&ColorsPage::label_axis, &ColorNames::axis},
    {&ColorsPage::label_backFaces, &ColorNames::backFaces},
    {&ColorsPage::label_background, &ColorNames::background},
    {&ColorsPage::label_boundaryEdges, &ColorNames::boundaryEdges},
    {&ColorsPage::label_clipPlane, &ColorNames::clipPlane},
    {&ColorsPage::label_edges, &ColorNames::edges},
    {&ColorsPage::label_frontFaces, &ColorNames::frontFaces},
    {&ColorsPage::label_points, &ColorNames::points},
    {&ColorsPage::label_selection, &ColorNames::selection},
    {&ColorsPage::label_selectionEdges, &ColorNames::selectionEdges},
    {&ColorsPage::label_pointCell, &ColorNames::pointCell},
    {&ColorsPage::label_isolines, &ColorNames::isolines},
};
}  // namespace

// The dialog has no parent widget, so Qt does not delete it along with another window. The view's
// record must be filled before this runs, because the Draw and Colors pages read it while they are
// built.
ConfigDialog::ConfigDialog(GLWidget* view) : QDialog(nullptr), glWidget(view)
{
    pageList = new QListWidget;
    pageList->setViewMode(QListView::IconMode);
    pageList->setIconSize(QSize(80, 80));
    pageList->setMovement(QListView::Static);
    pageList->setMaximumWidth(110);
    pageList->setSpacing(12);

    drawPage = new ConfigurationPage(view);
    selectionPage = new SelectionPage(view);
    settingsPage = new SettingsPage(view);
    colorsPage = new ColorsPage(view, this);

    pageStack = new QStackedWidget;
    // The order must match the entries in createIcons: changePage uses a list row as the index
    // into this stack. addWidget also makes the stack the owner of the pages.
    pageStack->addWidget(drawPage);
    pageStack->addWidget(selectionPage);
    pageStack->addWidget(settingsPage);
    pageStack->addWidget(colorsPage);

    // Needs colorsPage to be set, since the labels are reached through it.
    styleSwatches();

    auto* okButton = new QPushButton(QStringLiteral("Ok"));
    auto* cancelButton = new QPushButton(tr("Cancel"));
    auto* applyButton = new QPushButton(tr("Apply"));
    auto* resetButton = new QPushButton(tr("Reset"));
    auto* reloadButton = new QPushButton(tr("Reload"));

    // createIcons connects the list to changePage, so the stack must exist by now, and the first
    // row chosen below already goes through that slot.
    createIcons();
    pageList->setCurrentRow(0);

    connect(resetButton, &QPushButton::clicked, this, &ConfigDialog::reset_config);
    connect(reloadButton, &QPushButton::clicked, this, &ConfigDialog::reload_config);
    connect(okButton, &QPushButton::clicked, this, &ConfigDialog::ok_config);
    connect(cancelButton, &QPushButton::clicked, this, &ConfigDialog::close);
    connect(applyButton, &QPushButton::clicked, this, &ConfigDialog::apply_config);

    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->addWidget(pageList);
    horizontalLayout->addWidget(pageStack, 1);

    auto* buttonsLayout = new QHBoxLayout;
    // Spare width is shared 1 to 12: of 130 spare pixels, about 10 go left of Reset and 120
    // between Reload and Ok.
    buttonsLayout->addStretch(1);
    buttonsLayout->addWidget(resetButton);
    buttonsLayout->addWidget(reloadButton);
    buttonsLayout->addStretch(12);
    buttonsLayout->addWidget(okButton);
    buttonsLayout->addWidget(applyButton);
    buttonsLayout->addWidget(cancelButton);

    auto* mainLayout = new QVBoxLayout;
    mainLayout->addLayout(horizontalLayout);
    mainLayout->addStretch(1);
    mainLayout->addSpacing(12);
    mainLayout->addLayout(buttonsLayout);
    setLayout(mainLayout);

    setWindowTitle(tr("Config Dialog"));
}

// Compares each channel as a fraction of 1, and a single bright one is enough for black text.
// #7f7f7f has 127/255 three times, all below 128/255, so its text is white; #7f7f80 has one
// channel at the limit, so its text is black.
QString ConfigDialog::swatchTextColor(const QString& colorName)
{
    float rgb[3];
    colorFromHex(colorName, rgb);
    const float light = 128 / 255.0f;
    const bool dark = rgb[0] < light && rgb[1] < light && rgb[2] < light;
    return dark ? QStringLiteral(" color: white;") : QStringLiteral(" color: black;");
}

// The text is more than a caption: chooseColor seeds the chooser from it, and apply_config stores
// it as the colour's name.
void ConfigDialog::setButtonColor(const QString& colorName, QLabel* swatch)
{
    swatch->setStyleSheet(swatchTextColor(colorName) + QStringLiteral("background-color: %1").arg(colorName));
    swatch->setText(colorName);
}

void ConfigDialog::chooseColor(QLabel* swatch)
{
    const QColor color = dialogs().getColor(QColor(swatch->text()), this);
    // Qt's colour dialog returns an invalid colour on Cancel; the swatch then keeps its text and
    // style.
    if (!color.isValid()) return;
    // name() gives the #rrggbb form, without alpha. The record and the view do not change until
    // Apply.
    const QString name = color.name();
    swatch->setStyleSheet(swatchTextColor(name) + QStringLiteral(" background-color: %1").arg(name));
    swatch->setText(name);
}

// The list passes null when it has no current item; falling back to the previous one keeps that
// page in view.
void ConfigDialog::changePage(QListWidgetItem* current, QListWidgetItem* previous)
{
    if (!current) current = previous;
    pageStack->setCurrentIndex(pageList->row(current));
}

void ConfigDialog::changeAxisColor() { chooseColor(colorsPage->label_axis); }
void ConfigDialog::changePointsColor() { chooseColor(colorsPage->label_points); }
void ConfigDialog::changeLinesColor() { chooseColor(colorsPage->label_edges); }
void ConfigDialog::changeBackgroundColor() { chooseColor(colorsPage->label_background); }
void ConfigDialog::changeFrontFacesColor() { chooseColor(colorsPage->label_frontFaces); }
void ConfigDialog::changeBackFacesColor() { chooseColor(colorsPage->label_backFaces); }
void ConfigDialog::changeBoundaryEdgesColor() { chooseColor(colorsPage->label_boundaryEdges); }
void ConfigDialog::changeSelectionColor() { chooseColor(colorsPage->label_selection); }
void ConfigDialog::changeClipPlaneColor() { chooseColor(colorsPage->label_clipPlane); }
void ConfigDialog::changeSelectionEdgesColor() { chooseColor(colorsPage->label_selectionEdges); }
void ConfigDialog::changePointCellNumbersColor() { chooseColor(colorsPage->label_pointCell); }
void ConfigDialog::changeIsolinesColor() { chooseColor(colorsPage->label_isolines); }

void ConfigDialog::createIcons()
{
    // One entry per page, in the order of the stack. The texts are only marked here and are
    // translated by tr in the loop.
    const std::pair<const char*, const char*> pages[] = {
        {":/draw", QT_TR_NOOP("Draw")},
        {":/selection", QT_TR_NOOP("Selection")},
        {":/settings", QT_TR_NOOP("Settings")},
        {":/colors", QT_TR_NOOP("Colors")},
    };
    for (const auto& [icon, text] : pages) {
        auto* item = new QListWidgetItem(pageList);
        item->setIcon(QIcon(icon));
        item->setText(tr(text));
        item->setTextAlignment(Qt::AlignHCenter);
        // Leaves out the drag flag that list items have by default, so the page icons cannot be
        // dragged.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    // Connected once the items are in, so filling the list cannot switch pages.
    connect(pageList, &QListWidget::currentItemChanged, this, &ConfigDialog::changePage);
}

void ConfigDialog::ok_config()
{
    apply_config();
    close();
}

// Goes on through reload_config, so the pages and the view are brought up to date by the same
// steps as after a plain Reload.
void ConfigDialog::reset_config()
{
    // Whatever the result: a file that stays is read again, so nothing is reset.
    QFile::remove(settingsFilePath());
    reload_config();
}

void ConfigDialog::reload_config()
{
    // Taken before loadSettings can overwrite the record; afterwards nothing here would tell that
    // the table had been grey.
    const bool wasGrey = glWidget->config.grayScaleTexture;
    if (Talvex* window = mainWindow()) window->loadSettings(false);
    // Reading the settings rebuilds the colour table only for a grey one: a grey table
    // whose setting is read back as off would stay grey behind an unchecked box.
    if (wasGrey && !glWidget->config.grayScaleTexture) rebuildPalette();
    glWidget->applyColors();
    refreshModels();
    followColorLines();

    const ConfigData& c = glWidget->config;
    drawPage->fill(c);
    selectionPage->fill(c);
    settingsPage->fill(c);
    colorsPage->fill(c);
    // ColorsPage::fill sets only the check box, so the swatches are restyled from the record here.
    // Colours picked but not applied are lost with that.
    styleSwatches();
    glWidget->updateGL();
}

// Copies the widgets into the record ahead of each step that reads it: rebuildPalette and
// refreshModels take their values from the record, not from the pages. In each radio pair one
// button is enough to tell the choice.
void ConfigDialog::apply_config()
{
    ConfigData& c = glWidget->config;
    const ConfigurationPage* draw = drawPage;
    const SelectionPage* selection = selectionPage;
    const SettingsPage* settings = settingsPage;

    c.pointThickness = draw->spinBox_pointThickness->value();
    c.selPointThickness = draw->spinBox_selPointThickness->value();
    c.lineThickness = draw->spinBox_lineThickness->value();
    c.boundLineThickness = draw->spinBox_boundLineThickness->value();
    c.axisThickness = draw->spinBox_axisThickness->value();

    c.selActiveMat = selection->radioButton_selActiveMat->isChecked();
    c.selAllPoints = selection->radioButton_selAllPoints->isChecked();
    c.selVisiblePrims = selection->radioButton_selVisiblePrims->isChecked();

    c.saveColorAsMat = settings->checkBox_saveColorAsMat->isChecked();
    c.printingQuality = settings->spinBox_printingQuality->value();
    c.isBSPenable = settings->checkBox_isBSPenable->isChecked();
    c.visOnlyOneModel = settings->checkBox_visOnlyOneModel->isChecked();

    c.drawAllPoints = draw->radioButton_drawAllPoints->isChecked();
    c.shade_type = draw->radioButton_phong->isChecked();

    c.saveMatInOFF = settings->checkBox_saveMatInOFF->isChecked();
    c.scaleToScreen = settings->checkBox_scaleToScreen->isChecked();
    c.autocenter = settings->checkBox_autocenter->isChecked();
    c.tmatrix = settings->checkBox_tmatrix->isChecked();
    c.neighOnFly = selection->checkBox_neighOnFly->isChecked();
    c.loadAsCellFunc = settings->checkBox_loadAsCellFunc->isChecked();
    c.onlyIntersectPlane = settings->checkBox_onlyIntersectPlane->isChecked();
    // Two buttons decide among three values: 0 or 1 if the matching one is checked, otherwise 2.
    c.join = settings->radioButton_join0->isChecked() ? 0 : settings->radioButton_join1->isChecked() ? 1 : 2;

    // Stored ahead of the grey-scale test, since rebuildPalette builds the table from this value.
    c.isoline_V = static_cast<float>(draw->doubleSpinBox_isolineV->value());

    const bool grey = colorsPage->checkBox_grayScaleTexture->isChecked();
    // The table is rebuilt only when the switch really changed, and the record takes the new value
    // first because rebuildPalette reads it there.
    if (grey != c.grayScaleTexture) {
        c.grayScaleTexture = grey;
        rebuildPalette();
    }

    // The label texts are the chosen colours. They must be in the record before applyColors is
    // called.
    for (const Swatch& s : kSwatches) c.colors.*s.name = (colorsPage->*s.label)->text();
    glWidget->applyColors();

    // A box with no entry (a stored language the box does not list) leaves it as stored.
    const int language = settings->comboBox_language->currentIndex();
    if (language >= 0 && language != c.language) {
        // Stored before the question is asked, so the new language stays in the record even if the
        // restart is declined.
        c.language = language;
        const bool restart =
            dialogs().information(this, tr("Attention"), tr("To change language you must restart the program."));
        Talvex* window = mainWindow();
        if (restart && window) window->close();
    }

    // Must come before refreshModels, which hands this switch to the models.
    c.func_isolines = draw->radioButton_funcIsolines->isChecked();
    c.isoline_width = draw->spinBox_isolineWidth->value();
    glWidget->palette.isolineV = draw->doubleSpinBox_isolineV->value();

    refreshModels();
    followColorLines();
    glWidget->updateGL();
    // Saving comes last, when the record holds all that this method changes.
    if (Talvex* window = mainWindow()) window->saveSettings();
}

// The table is built with or without a current GL context, but the texture is created only if the
// guard could make the view's context current.
void ConfigDialog::rebuildPalette()
{
    const ConfigData& c = glWidget->config;
    GLContextGuard guard(glWidget);
    glWidget->palette.build(c.isoline_V, c.grayScaleTexture);
    if (guard.isCurrent()) glWidget->palette.createTexture();
    // The Gradient bar paints the table; the view repaints later.
    glWidget->repaintGradientDock();
}

// Null when the view's main window is not a Talvex, so every caller tests the result.
Talvex* ConfigDialog::mainWindow() const { return dynamic_cast<Talvex*>(glWidget->getMainWindow()); }

void ConfigDialog::styleSwatches()
{
    for (const Swatch& s : kSwatches) setButtonColor(glWidget->config.colors.*s.name, colorsPage->*s.label);
}

// The models have their own copies of these switches, so a changed record must be handed on to
// them here.
void ConfigDialog::refreshModels()
{
    const ConfigData& c = glWidget->config;
    // One guard spans the whole loop and so covers the updateView call of each model.
    GLContextGuard guard(glWidget);
    for (int i = 0; i < glWidget->modelList.count(); ++i) {
        ModelClass* model = glWidget->modelList.at(i);
        model->drawAllPoints = c.drawAllPoints;
        model->shadeType = c.shade_type;
        // Set even without a current context, when updateView is skipped.
        model->needUpdate = 1;
        model->funcIsolines = c.func_isolines;
        // Display lists need the view's context.
        if (guard.isCurrent()) model->updateView();
    }
}

// Does nothing unless there is a main window with the action checked. Width and brightness are
// taken from the Draw page's boxes, not from the record.
void ConfigDialog::followColorLines()
{
    Talvex* window = mainWindow();
    if (!window || !window->ui.actionViewColorLines->isChecked()) return;
    glWidget->config.isoline_width = drawPage->spinBox_isolineWidth->value();
    glWidget->palette.isolineV = drawPage->doubleSpinBox_isolineV->value();
    auto* colorSize = otherPanel<ColorSizeControl>(glWidget, PanelKind::ColorSize);
    // Without the panel the two values above are still kept; only the rebuild is skipped.
    if (!colorSize) return;
    GLContextGuard guard(glWidget);
    colorSize->ChangeView();
}
