#pragma once
// Group boxes of the preference pages: a group laid out around its widgets, and a group
// of radio buttons made exclusive by being the group's children.
#include <QString>

#include <initializer_list>

class QGroupBox;
class QRadioButton;
class QWidget;

// The widgets in a vertical (or horizontal) layout of a new group without parent.
QGroupBox* widgetGroup(const QString& title, std::initializer_list<QWidget*> widgets, bool vertical = true);

struct RadioItem {
    QRadioButton*& button;  // receives the new button
    QString text;
};
// New buttons, children of the new group, one under the other.
QGroupBox* radioGroup(const QString& title, std::initializer_list<RadioItem> items);
