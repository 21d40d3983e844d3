/*
 * Builds five groups of drawing settings and fills them from the configuration record. One table
 * describes the thickness boxes and drives both their creation and their filling, while the radio
 * pairs and the brightness box are handled one by one. Nothing here writes to the record: the
 * dialog's Apply reads the widgets through their public members, and its Reload calls fill again.
 * A new row in the table therefore also needs its own line in apply_config.
 */
#include "app/draw_page.h"

#include "app/preference_groups.h"
#include "view/gl_widget.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The rows of "The thickness", top to bottom.
struct ThicknessRow {
    const char* label;
    // Pointers to members let a row name the page's box and the record's field before any page or
    // record exists.
    QSpinBox* ConfigurationPage::*spin;
    int maximum;
    int ConfigData::*field;
};
const ThicknessRow kThicknessRows[] = {
    {QT_TRANSLATE_NOOP("QWidget", "Points thickness:"), &ConfigurationPage::spinBox_pointThickness, 30,
     &ConfigData::pointThickness},
    {QT_TRANSLATE_NOOP("QWidget", "Selected points thickness:"), &ConfigurationPage::spinBox_selPointThickness, 30,
     &ConfigData::selPointThickness},
    {QT_TRANSLATE_NOOP("QWidget", "Edges thickness:"), &ConfigurationPage::spinBox_lineThickness, 20,
     &ConfigData::lineThickness},
    {QT_TRANSLATE_NOOP("QWidget", "Boundary edges thickness:"), &ConfigurationPage::spinBox_boundLineThickness, 20,
     &ConfigData::boundLineThickness},
    {QT_TRANSLATE_NOOP("QWidget", "Axis thickness:"), &ConfigurationPage::spinBox_axisThickness, 20,
     &ConfigData::axisThickness},
    {QT_TRANSLATE_NOOP("QWidget", "Isolines width:"), &ConfigurationPage::spinBox_isolineWidth, 10,
     &ConfigData::isoline_width},
};

}  // namespace

ConfigurationPage::ConfigurationPage(GLWidget* view_, QWidget* parent) : QWidget(parent), view(view_)
{
    auto* thickness = new QGroupBox(QWidget::tr("The thickness"));
    auto* thicknessGrid = new QGridLayout;
    int row = 0;
    for (const ThicknessRow& r : kThicknessRows) {
        QSpinBox* spin = new QSpinBox;
        // setValue clamps to this range: with a maximum of 30, a stored 45 shows as 30 and a
        // stored 0 as 1, and the next Apply stores the value shown.
        spin->setRange(1, r.maximum);
        spin->setSingleStep(1);
        this->*r.spin = spin;
        thicknessGrid->addWidget(new QLabel(QWidget::tr(r.label)), row, 0);
        thicknessGrid->addWidget(spin, row, 1);
        ++row;
    }
    thickness->setLayout(thicknessGrid);

    // The buttons behind these members come from radioGroup, so all three groups must be made
    // before fill checks any of them.
    QGroupBox* draw = radioGroup(QWidget::tr("Draw settings"),
                                 {{radioButton_drawAllPoints, QWidget::tr("Draw all points")},
                                  {radioButton_drawVisiblePoints, QWidget::tr("Draw visible points")}});
    QGroupBox* shading = radioGroup(QWidget::tr("Shading settings"),
                                    {{radioButton_phong, QWidget::tr("Phong shading (normals for vertices)")},
                                     {radioButton_gouraud, QWidget::tr("Gouraud shading (normals for faces)")}});
    QGroupBox* isolineColors =
        radioGroup(QWidget::tr("Isolines colors"),
                   {{radioButton_funcIsolines, QWidget::tr("Draw isolines with function colors")},
                    {radioButton_colorIsolines, QWidget::tr("Draw isolines with colid color")}});

    doubleSpinBox_isolineV = new QDoubleSpinBox;
    doubleSpinBox_isolineV->setRange(0.0, 1.0);
    doubleSpinBox_isolineV->setSingleStep(0.01);
    auto* isolines = new QGroupBox(QWidget::tr("Isolines settings"));
    auto* isolinesGrid = new QGridLayout;
    isolinesGrid->addWidget(new QLabel(QWidget::tr("Isolines brightness:")), 0, 0);
    isolinesGrid->addWidget(doubleSpinBox_isolineV, 0, 1);
    isolines->setLayout(isolinesGrid);

    // Comes after the last widget is made, since fill writes to the spin boxes, the radio buttons
    // and the brightness box alike.
    fill(view->config);

    auto* layout = new QVBoxLayout;
    for (QGroupBox* group : {thickness, draw, shading, isolineColors, isolines}) layout->addWidget(group);
    // The stretch takes the spare height, so the groups stay together at the top.
    layout->addStretch(1);
    setLayout(layout);
}

void ConfigurationPage::fill(const ConfigData& c)
{
    for (const ThicknessRow& r : kThicknessRows) (this->*r.spin)->setValue(c.*r.field);
    // The checked button of an exclusive pair cannot be unchecked: check the other one.
    (c.drawAllPoints ? radioButton_drawAllPoints : radioButton_drawVisiblePoints)->setChecked(true);
    (c.shade_type ? radioButton_phong : radioButton_gouraud)->setChecked(true);
    (c.func_isolines ? radioButton_funcIsolines : radioButton_colorIsolines)->setChecked(true);
    // The box keeps two decimals by default: a stored 0.333 shows as 0.33, and the next Apply
    // stores 0.33.
    doubleSpinBox_isolineV->setValue(c.isoline_V);
}
