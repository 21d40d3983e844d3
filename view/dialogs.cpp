#include "view/dialogs.h"

#include <QColorDialog>
#include <QInputDialog>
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

void Dialogs::warningBox(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

QString Dialogs::getText(QWidget* parent, const QString& title, const QString& label, const QString& text, bool* ok)
{
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, ok);
}

Dialogs& Dialogs::current() { return *currentDialogs; }

void Dialogs::replace(Dialogs* dialogs) { currentDialogs = dialogs ? dialogs : &qtDialogs; }
