/*
 * Builds titled group boxes that own their contents; callers place the returned box in a layout,
 * which gives it a parent.
 */
#include "app/preference_groups.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

QGroupBox* widgetGroup(const QString& title, std::initializer_list<QWidget*> widgets, bool vertical)
{
    auto* group = new QGroupBox(title);
    QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    for (QWidget* widget : widgets) layout->addWidget(widget);
    group->setLayout(layout);
    return group;
}

QGroupBox* radioGroup(const QString& title, std::initializer_list<RadioItem> items)
{
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout;
    for (const RadioItem& item : items) {
        // The item is const, but its reference member still writes through to the caller's
        // pointer.
        item.button = new QRadioButton(item.text, group);
        layout->addWidget(item.button);
    }
    group->setLayout(layout);
    return group;
}
