#include "panels/choice_list.h"

#include "panels/panel_frame.h"

#include <QItemSelectionModel>
#include <QListWidget>

#include <algorithm>

QListWidget* choiceList(QWidget* parent, const char* name)
{
    auto* list = formWidget<QListWidget>(parent, name);
    // The buttons below the list give the panel its width, and the list takes all of the
    // width its dock has: the names of the entries are often longer than the buttons.
    list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    parent->setSizePolicy(QSizePolicy::Preferred, parent->sizePolicy().verticalPolicy());
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setLayoutMode(QListView::SinglePass);
    list->setCurrentRow(-1);
    return list;
}

void fillChoiceList(QListWidget* list, const QStringList& texts)
{
    list->clear();
    list->addItems(texts);
    list->selectAll();
    list->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
}

QList<int> selectedRows(const QListWidget* list)
{
    QList<int> rows;
    const QModelIndexList indexes = list->selectionModel()->selectedIndexes();
    rows.reserve(indexes.size());
    for (const QModelIndex& index : indexes) rows.append(index.row());
    return rows;
}

bool sameNumbers(QList<int> a, QList<int> b)
{
    for (QList<int>* list : {&a, &b}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    return a == b;
}
