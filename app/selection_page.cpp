/*
 * Builds one page of radio pairs and a check box, then shows the view's configuration in them. The
 * constructor creates the widgets, calls fill to set them and stacks their groups; fill can run
 * again with another record and changes the widgets, not the configuration. The view must not be
 * null, as its configuration is read during construction.
 */
#include "app/selection_page.h"

#include "app/preference_groups.h"
#include "view/gl_widget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

SelectionPage::SelectionPage(GLWidget* view_, QWidget* parent) : QWidget(parent), view(view_)
{
    QGroupBox* material = radioGroup(QWidget::tr("By material selection"),
                                     {{radioButton_selAllMat, QWidget::tr("Select all materials")},
                                      {radioButton_selActiveMat, QWidget::tr("Select active material")}});
    QGroupBox* points =
        radioGroup(QWidget::tr("By points selection"),
                   {{radioButton_selAllPoints, QWidget::tr("Select triangle, if all points are selected")},
                    {radioButton_selAnyPoint, QWidget::tr("Select triangle, if any point is selected")}});
    QGroupBox* visible = radioGroup(QWidget::tr("By visible selection"),
                                    {{radioButton_selAllPrims, QWidget::tr("Select all primitives")},
                                     {radioButton_selVisiblePrims, QWidget::tr("Select visible primitives")}});
    checkBox_neighOnFly = new QCheckBox(QWidget::tr("Finding neighbours on fly"));
    QGroupBox* neighbours = widgetGroup(QWidget::tr("Neighbours faces"), {checkBox_neighOnFly});

    // Runs after radioGroup has set the button pointers, which hold no valid address before that.
    fill(view->config);

    auto* layout = new QVBoxLayout;
    for (QGroupBox* group : {material, points, visible, neighbours}) layout->addWidget(group);
    layout->addStretch(1);
    setLayout(layout);
}

// Checks just the wanted button of each pair, and exclusivity clears the other: selAllPoints false
// checks radioButton_selAnyPoint.
void SelectionPage::fill(const ConfigData& c)
{
    (c.selActiveMat ? radioButton_selActiveMat : radioButton_selAllMat)->setChecked(true);
    (c.selAllPoints ? radioButton_selAllPoints : radioButton_selAnyPoint)->setChecked(true);
    (c.selVisiblePrims ? radioButton_selVisiblePrims : radioButton_selAllPrims)->setChecked(true);
    checkBox_neighOnFly->setChecked(c.neighOnFly);
}
