#include "view/dialogs.h"

#include <QColorDialog>
#include <QMessageBox>

namespace {
Dialogs qtDialogs;
Dialogs* currentDialogs = &qtDialogs;
}  // namespace

void Dialogs::about(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::about(parent, title, text);
}

QColor Dialogs::getColor(const QColor& initial, QWidget* parent)
{
    return QColorDialog::getColor(initial, parent);
}

Dialogs& Dialogs::current() { return *currentDialogs; }

void Dialogs::replace(Dialogs* dialogs) { currentDialogs = dialogs ? dialogs : &qtDialogs; }
