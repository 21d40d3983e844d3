/*
 * Puts the application's modal questions and messages to the user through Qt's own dialogs.
 * Callers reach them through current(), which returns the object last given to replace(), or the
 * built-in one if there is none. A substitute can override single methods and leave the rest to
 * Qt. Most methods are one call or one message box; getDouble() builds its own input dialog,
 * widens its spin box and runs it through the virtual exec(), so an override of exec() meets that
 * dialog too.
 */
#include "view/dialogs.h"

#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPointer>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace {
Dialogs qtDialogs;
// Never null: it starts at the built-in object, and replace() turns a null argument back into that
// object.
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

namespace {
// A spin box sizes itself for at most 18 characters of its limits, so a value with many
// decimals does not fit: it is made wide enough for the widest text it can show (its value
// or either limit), its line edit's margins and the cursor, with the frame and the buttons
// around them.
void fitWholeText(QDoubleSpinBox* spin)
{
    // The line edit is an internal child of the spin box, so it has to be searched for. If the
    // spin box or its line edit is missing, the dialog keeps its normal width.
    const QLineEdit* edit = spin ? spin->findChild<QLineEdit*>() : nullptr;
    if (!edit) return;
    const QMargins text = edit->textMargins(), contents = edit->contentsMargins();
    // The line edit's own space on each side of its text, and one pixel for the cursor.
    constexpr int innerMargin = 2, cursor = 1;
    int widest = 0;
    // Either limit can be the widest: from -1000 to 10 with two decimals, "-1000.00" is longer
    // than "10.00". Prefix and suffix are measured too, as they share the same line.
    for (const QString& shown : {edit->text(), spin->textFromValue(spin->minimum()), spin->textFromValue(spin->maximum())})
        widest = std::max(widest, edit->fontMetrics().horizontalAdvance(spin->prefix() + shown + spin->suffix()));
    // A widest text of 100 pixels with no extra margins gives 100 + 2 * 2 + 1 = 105.
    const int width = widest + 2 * innerMargin + cursor + text.left() + text.right() + contents.left() + contents.right();
    // Filled in by hand, because the spin box's own initStyleOption() is protected.
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.frame = spin->hasFrame();
    option.buttonSymbols = spin->buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    if (spin->buttonSymbols() != QAbstractSpinBox::NoButtons)
        option.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const QSize inside(width, edit->sizeHint().height());
    // The style turns the inner size into the outer one, as only it knows how much room its frame
    // and buttons take.
    const QSize around = spin->style()->sizeFromContents(QStyle::CT_SpinBox, &option, inside, spin);
    // Never less than the spin box's own hint. It is a minimum and not a fixed width, so the
    // layout may still stretch the box.
    spin->setMinimumWidth(std::max(around.width(), spin->sizeHint().width()));
}
}  // namespace

double Dialogs::getDouble(QWidget* parent, const QString& title, const QString& label, double value, double minimum,
                          double maximum, int decimals, bool* ok)
{
    // The parent may go while the dialog runs, and the dialog with it.
    QPointer<QInputDialog> dialog = new QInputDialog(parent);
    dialog->setWindowTitle(title);
    dialog->setLabelText(label);
    // The decimals come first, because the spin box rounds its limits and value to them: at the
    // default of 2, a minimum of 0.0005 would become 0. The range comes before the value, which
    // would otherwise be clamped to the default limits.
    dialog->setDoubleDecimals(decimals);
    dialog->setDoubleRange(minimum, maximum);
    dialog->setDoubleValue(value);
    // Must follow the setters above, since it measures the value and the limits as they will be
    // shown.
    fitWholeText(dialog->findChild<QDoubleSpinBox*>());
    const bool accepted = exec(dialog) == QDialog::Accepted;
    // The second test covers a dialog destroyed while it ran: the pointer is then null and the
    // input counts as cancelled. The caller may pass a null ok.
    if (ok) *ok = accepted && dialog;
    // When cancelled, the caller gets back the value it passed in.
    const double chosen = accepted && dialog ? dialog->doubleValue() : value;
    // Does nothing if the dialog has already gone with its parent.
    delete dialog;
    return chosen;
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
    // Closing the box from its title bar also counts as No, so only an explicit Yes returns true.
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
    // parent is the context object of the connection, so it must not be null, or the preview would
    // have nothing to draw its pages. The signal comes again whenever the preview has to rebuild
    // them, so paint must be able to run more than once.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, parent, paint);
    preview.exec();
}

Dialogs& Dialogs::current() { return *currentDialogs; }

// A substitute stays owned by the caller, who must call this again, with null or another object,
// before destroying it. References taken from current() earlier still point to the old object.
void Dialogs::replace(Dialogs* dialogs) { currentDialogs = dialogs ? dialogs : &qtDialogs; }
