#include "view/dialogs.h"

#include <QColorDialog>
#include <QInputDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>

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

QString Dialogs::getText(QWidget* parent, const QString& title, const QString& label, const QString& text, bool* ok)
{
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, ok);
}

int Dialogs::getInt(QWidget* parent, const QString& title, const QString& label, int value, int minimum, int maximum,
                    int step, bool* ok)
{
    return QInputDialog::getInt(parent, title, label, value, minimum, maximum, step, ok);
}

double Dialogs::getDouble(QWidget* parent, const QString& title, const QString& label, double value, double minimum,
                          double maximum, int decimals, bool* ok)
{
    return QInputDialog::getDouble(parent, title, label, value, minimum, maximum, decimals, ok);
}

QStringList Dialogs::getOpenFileNames(QWidget* parent, const QString& title, const QString& folder,
                                      const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, title, folder, filter);
}

QString Dialogs::getSaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                                 QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, title, folder, filter, selectedFilter);
}

void Dialogs::message(const QString& text)
{
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

void Dialogs::warning(QWidget* parent, const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool Dialogs::question(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void Dialogs::critical(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool Dialogs::information(QWidget* parent, const QString& title, const QString& text)
{
    return QMessageBox::information(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

int Dialogs::exec(QDialog* dialog) { return dialog->exec(); }

void Dialogs::printPreview(QWidget* parent, QPrinter* printer, const std::function<void(QPrinter*)>& paint)
{
    QPrintPreviewDialog preview(printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, parent, paint);
    preview.exec();
}

Dialogs& Dialogs::current() { return *currentDialogs; }

void Dialogs::replace(Dialogs* dialogs) { currentDialogs = dialogs ? dialogs : &qtDialogs; }
