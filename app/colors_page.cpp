#include "app/colors_page.h"

#include "app/preference_groups.h"
#include "view/gl_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The grid rows, top to bottom, each with the parent's slot of its button.
struct ColorRow {
    const char* name;
    QLabel* ColorsPage::*swatch;
    const char* slot;
};
const ColorRow kRows[] = {
    {QT_TRANSLATE_NOOP("QWidget", "Points"), &ColorsPage::label_points, SLOT(changePointsColor())},
    {QT_TRANSLATE_NOOP("QWidget", "Edges"), &ColorsPage::label_edges, SLOT(changeLinesColor())},
    {QT_TRANSLATE_NOOP("QWidget", "Background"), &ColorsPage::label_background, SLOT(changeBackgroundColor())},
    {QT_TRANSLATE_NOOP("QWidget", "Front faces"), &ColorsPage::label_frontFaces, SLOT(changeFrontFacesColor())},
    {QT_TRANSLATE_NOOP("QWidget", "Back faces"), &ColorsPage::label_backFaces, SLOT(changeBackFacesColor())},
    {QT_TRANSLATE_NOOP("QWidget", "Boundary edges"), &ColorsPage::label_boundaryEdges,
     SLOT(changeBoundaryEdgesColor())},
    {QT_TRANSLATE_NOOP("QWidget", "Selected primitives"), &ColorsPage::label_selection, SLOT(changeSelectionColor())},
    {QT_TRANSLATE_NOOP("QWidget", "Selected edges"), &ColorsPage::label_selectionEdges,
     SLOT(changeSelectionEdgesColor())},
    {QT_TRANSLATE_NOOP("QWidget", "Axis"), &ColorsPage::label_axis, SLOT(changeAxisColor())},
    {QT_TRANSLATE_NOOP("QWidget", "Clipping plane"), &ColorsPage::label_clipPlane, SLOT(changeClipPlaneColor())},
    {QT_TRANSLATE_NOOP("QWidget", "Points and Cells numbers"), &ColorsPage::label_pointCell,
     SLOT(changePointCellNumbersColor())},
    {QT_TRANSLATE_NOOP("QWidget", "Isolines"), &ColorsPage::label_isolines, SLOT(changeIsolinesColor())},
};
}  // namespace

ColorsPage::ColorsPage(GLWidget* view_, QWidget* parent) : QWidget(parent), view(view_)
{
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 160);
    grid->setColumnMinimumWidth(1, 160);
    int row = 0;
    for (const ColorRow& r : kRows) {
        QLabel* swatch = new QLabel;
        this->*r.swatch = swatch;
        // Looked up by name on the parent: the dialog provides every row's slot.
        auto* button = new QPushButton(QStringLiteral("..."));
        connect(button, SIGNAL(clicked()), parent, r.slot);
        grid->addWidget(new QLabel(QWidget::tr(r.name)), row, 0);
        grid->addWidget(swatch, row, 1);
        grid->addWidget(button, row, 2);
        ++row;
    }
    auto* colors = new QGroupBox(QWidget::tr("Colors"));
    colors->setLayout(grid);

    checkBox_grayScaleTexture = new QCheckBox(QWidget::tr("Use grey scale texture"));
    QGroupBox* texture = widgetGroup(QWidget::tr("Texture settings"), {checkBox_grayScaleTexture}, false);
    fill(view->config);

    auto* layout = new QVBoxLayout;
    layout->addWidget(colors);
    layout->addWidget(texture);
    layout->addSpacing(160);
    layout->addStretch(1);
    setLayout(layout);
}

void ColorsPage::fill(const ConfigData& c) { checkBox_grayScaleTexture->setChecked(c.grayScaleTexture); }
