/*
 * Builds the colour grid from one table: each row makes a caption, a blank swatch label and a
 * button, and stores the label in the page member the row points to. A click goes straight to a
 * slot of the dialog, which writes the chosen colour into that label. The labels stay blank here
 * because the dialog can style them only after this constructor returns and its own page pointer
 * is set.
 */
#include "app/colors_page.h"

#include "app/config_dialog.h"
#include "app/preference_groups.h"
#include "view/gl_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The grid rows, top to bottom, each with the dialog's slot of its button.
struct ColorRow {
    // Marked for translation in the QWidget context, the one in which the constructor looks it up.
    const char* name;
    QLabel* ColorsPage::*swatch;
    void (ConfigDialog::*slot)();
};
// Each label_ member gets its value from its row here and nowhere else. Without a row it would
// stay an uninitialised pointer, which the dialog follows when it styles the swatches and on
// Apply.
const ColorRow kRows[] = {
    {QT_TRANSLATE_NOOP("QWidget", "Points"), &ColorsPage::label_points, &ConfigDialog::changePointsColor},
    {QT_TRANSLATE_NOOP("QWidget", "Edges"), &ColorsPage::label_edges, &ConfigDialog::changeLinesColor},
    {QT_TRANSLATE_NOOP("QWidget", "Background"), &ColorsPage::label_background, &ConfigDialog::changeBackgroundColor},
    {QT_TRANSLATE_NOOP("QWidget", "Front faces"), &ColorsPage::label_frontFaces, &ConfigDialog::changeFrontFacesColor},
    {QT_TRANSLATE_NOOP("QWidget", "Back faces"), &ColorsPage::label_backFaces, &ConfigDialog::changeBackFacesColor},
    {QT_TRANSLATE_NOOP("QWidget", "Boundary edges"), &ColorsPage::label_boundaryEdges,
     &ConfigDialog::changeBoundaryEdgesColor},
    {QT_TRANSLATE_NOOP("QWidget", "Selected primitives"), &ColorsPage::label_selection, &ConfigDialog::changeSelectionColor},
    {QT_TRANSLATE_NOOP("QWidget", "Selected edges"), &ColorsPage::label_selectionEdges,
     &ConfigDialog::changeSelectionEdgesColor},
    {QT_TRANSLATE_NOOP("QWidget", "Axis"), &ColorsPage::label_axis, &ConfigDialog::changeAxisColor},
    {QT_TRANSLATE_NOOP("QWidget", "Clipping plane"), &ColorsPage::label_clipPlane, &ConfigDialog::changeClipPlaneColor},
    {QT_TRANSLATE_NOOP("QWidget", "Points and Cells numbers"), &ColorsPage::label_pointCell,
     &ConfigDialog::changePointCellNumbersColor},
    {QT_TRANSLATE_NOOP("QWidget", "Isolines"), &ColorsPage::label_isolines, &ConfigDialog::changeIsolinesColor},
};
}  // namespace

ColorsPage::ColorsPage(GLWidget* view_, ConfigDialog* parent) : QWidget(parent), view(view_)
{
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 160);
    grid->setColumnMinimumWidth(1, 160);
    int row = 0;
    for (const ColorRow& r : kRows) {
        QLabel* swatch = new QLabel;
        this->*r.swatch = swatch;
        auto* button = new QPushButton(QStringLiteral("..."));
        // The dialog is still under construction at this point. Its slots use its page pointer
        // only at a click, when it has long been set.
        connect(button, &QPushButton::clicked, parent, r.slot);
        grid->addWidget(new QLabel(QWidget::tr(r.name)), row, 0);
        grid->addWidget(swatch, row, 1);
        grid->addWidget(button, row, 2);
        ++row;
    }
    auto* colors = new QGroupBox(QWidget::tr("Colors"));
    colors->setLayout(grid);

    checkBox_grayScaleTexture = new QCheckBox(QWidget::tr("Use grey scale texture"));
    QGroupBox* texture = widgetGroup(QWidget::tr("Texture settings"), {checkBox_grayScaleTexture}, false);
    // Must follow the creation of the check box, which fill writes to.
    fill(view->config);

    auto* layout = new QVBoxLayout;
    layout->addWidget(colors);
    layout->addWidget(texture);
    layout->addSpacing(160);
    layout->addStretch(1);
    setLayout(layout);
}

void ColorsPage::fill(const ConfigData& c) { checkBox_grayScaleTexture->setChecked(c.grayScaleTexture); }
