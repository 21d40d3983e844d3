/*
 * Builds the widgets for a configuration's switches, printing quality, join rule and language, and
 * shows the record's values in them. A table pairs each check box with its bool field, so fill
 * sets them in one loop; the spin box and the radio buttons are set separately. The constructor
 * creates every widget before it calls fill, then selects the language itself, because fill leaves
 * that box alone.
 */
#include "app/settings_page.h"

#include "app/preference_groups.h"
#include "view/gl_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Pointers to members, not to objects, so one constant table serves whichever page and record fill
// works on.
struct BoxField {
    QCheckBox* SettingsPage::*box;
    bool ConfigData::*field;
};
// One name yields both members: BOX_FIELD(tmatrix) pairs checkBox_tmatrix with ConfigData's
// tmatrix, so the two names must match apart from the prefix.
#define BOX_FIELD(name) {&SettingsPage::checkBox_##name, &ConfigData::name}
// A check box missing from this table would not be set by fill; the order of the entries has no
// effect.
const BoxField kBoxes[] = {
    BOX_FIELD(saveColorAsMat), BOX_FIELD(isBSPenable), BOX_FIELD(visOnlyOneModel),
    BOX_FIELD(saveMatInOFF),   BOX_FIELD(autocenter),  BOX_FIELD(scaleToScreen),
    BOX_FIELD(tmatrix),        BOX_FIELD(loadAsCellFunc), BOX_FIELD(onlyIntersectPlane),
};
#undef BOX_FIELD
}  // namespace

SettingsPage::SettingsPage(GLWidget* view_, QWidget* parent) : QWidget(parent), view(view_)
{
    checkBox_saveColorAsMat = new QCheckBox(QWidget::tr("Save color as material (if possible)"));
    checkBox_saveMatInOFF = new QCheckBox(QWidget::tr("Save material in OFF (if possible)"));
    checkBox_isBSPenable = new QCheckBox(QWidget::tr("Use BSP-sort"));
    QGroupBox* join = radioGroup(
        QWidget::tr("Join settings"),
        {{radioButton_join0, QWidget::tr("Join models in one zone without change material numbers")},
         {radioButton_join1, QWidget::tr("Join models in one zone with unique material numbers")},
         {radioButton_join2, QWidget::tr("Join models in several zone without change material numbers")}});
    QGroupBox* saving = widgetGroup(QWidget::tr("Saving settings"),
                                    {checkBox_saveColorAsMat, checkBox_saveMatInOFF, checkBox_isBSPenable});

    checkBox_visOnlyOneModel = new QCheckBox(QWidget::tr("Show only last model"));
    checkBox_visOnlyOneModel->setToolTip(QWidget::tr("Hide opened models (when opening new one)"));
    checkBox_scaleToScreen = new QCheckBox(QWidget::tr("Scale all models to screen"));
    checkBox_autocenter = new QCheckBox(QWidget::tr("Autocentering opening model"));
    checkBox_loadAsCellFunc = new QCheckBox(QWidget::tr("Load materials as cell functions"));
    checkBox_tmatrix = new QCheckBox(QWidget::tr("Copy transform matrix"));
    QGroupBox* open = widgetGroup(QWidget::tr("Open settings"),
                                  {checkBox_visOnlyOneModel, checkBox_scaleToScreen, checkBox_autocenter,
                                   checkBox_loadAsCellFunc, checkBox_tmatrix});

    spinBox_printingQuality = new QSpinBox;
    // Set before fill runs, since the spin box clamps to its range: a stored 100 shows as 64 and a
    // stored 0 as 1.
    spinBox_printingQuality->setRange(1, 64);
    spinBox_printingQuality->setSingleStep(1);
    QGroupBox* printing = widgetGroup(QWidget::tr("Printing settings"),
                                      {new QLabel(QWidget::tr("Printing quality:")), spinBox_printingQuality}, false);

    checkBox_onlyIntersectPlane = new QCheckBox(QWidget::tr("Construct only intersection plane"));
    QGroupBox* intersection = widgetGroup(QWidget::tr("Intersection settings"), {checkBox_onlyIntersectPlane}, false);

    // The languages' own names, the same in every language.
    comboBox_language = new QComboBox;
    // The position in the list is the language number, 0 for English and 1 for Russian, so the
    // order must stay.
    comboBox_language->addItem(QStringLiteral("English"));
    comboBox_language->addItem(QString::fromUtf8("Русский"));
    QGroupBox* language = widgetGroup(QWidget::tr("Language settings"),
                                      {new QLabel(QWidget::tr("Interface language:")), comboBox_language}, false);

    fill(view->config);
    comboBox_language->setCurrentIndex(view->config.language);

    auto* layout = new QVBoxLayout;
    for (QGroupBox* group : {printing, open, saving, intersection, join, language}) layout->addWidget(group);
    layout->addStretch(1);
    setLayout(layout);
}

void SettingsPage::fill(const ConfigData& c)
{
    for (const BoxField& b : kBoxes) (this->*b.box)->setChecked(c.*b.field);
    // The join rule below takes 0 and 1 as they are; every other value, such as 2 or 7, checks
    // radioButton_join2.
    spinBox_printingQuality->setValue(c.printingQuality);
    (c.join == 0 ? radioButton_join0 : c.join == 1 ? radioButton_join1 : radioButton_join2)->setChecked(true);
}
