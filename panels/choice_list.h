#pragma once
// The widgets of the panels that choose entries from a list (zones, materials, cell
// kinds): the list with its Apply, SelectAll and DeselectAll buttons, and its rows.
#include <QList>
#include <QStringList>

class QListWidget;
class QPushButton;
class QWidget;

// Extended selection, single-pass layout and no current row; the parent, the panel's
// contents, spans its dock.
QListWidget* choiceList(QWidget* parent, const char* name);
// One row per text, every row selected, no current row.
void fillChoiceList(QListWidget* list, const QStringList& texts);
// The rows of the selection, in the order of the widget's selection.
QList<int> selectedRows(const QListWidget* list);
// Whether two lists hold the same numbers, repeats and order aside.
bool sameNumbers(QList<int> a, QList<int> b);
