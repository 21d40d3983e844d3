#pragma once
// Answers the program's dialogs from queues and records what each one was asked to show.
// Replaces the Qt dialogs while it lives.
#include "view/dialogs.h"

#include <QDialog>
#include <QList>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <functional>

class QueuedDialogs : public Dialogs {
public:
    struct Shown {
        QString kind;
        QString title;
        QString text;
    };

    QueuedDialogs() { Dialogs::replace(this); }
    ~QueuedDialogs() override { Dialogs::replace(nullptr); }

    void about(QWidget*, const QString& title, const QString& text) override
    {
        shown.append({"about", title, text});
    }
    // An empty queue answers as a cancelled dialog.
    QColor getColor(const QColor& initial, QWidget*) override
    {
        shown.append({"color", QString(), initial.name()});
        return colors.isEmpty() ? QColor() : colors.takeFirst();
    }

    // An empty queue cancels; a null string in the queue answers Ok with an empty text.
    QString getText(QWidget*, const QString& title, const QString& label, const QString& text, bool* ok) override
    {
        shown.append({"text", title, label + "|" + text});
        *ok = !texts.isEmpty();
        return texts.isEmpty() ? QString() : texts.takeFirst();
    }
    // An empty queue cancels.
    int getInt(QWidget*, const QString& title, const QString& label, int value, int minimum, int maximum, int step,
               bool* ok) override
    {
        shown.append({"int", title, QString("%1|%2|%3..%4/%5").arg(label).arg(value).arg(minimum).arg(maximum).arg(step)});
        *ok = !ints.isEmpty();
        return ints.isEmpty() ? value : ints.takeFirst();
    }

    // As getInt, with the decimals in place of the step. With inputDialogs the program's
    // own input dialog is built and handed to exec().
    double getDouble(QWidget* parent, const QString& title, const QString& label, double value, double min,
                     double max, int decimals, bool* ok) override
    {
        const auto number = [](double x) { return QString::number(x, 'g', 15); };
        shown.append({"double", title,
                      QString("%1|%2|%3..%4/%5").arg(label, number(value), number(min), number(max)).arg(decimals)});
        if (inputDialogs) return Dialogs::getDouble(parent, title, label, value, min, max, decimals, ok);
        *ok = !doubles.isEmpty();
        return doubles.isEmpty() ? value : doubles.takeFirst();
    }

    // File dialogs answer from their queues; an empty queue cancels.
    QStringList getOpenFileNames(QWidget*, const QString& title, const QString& folder, const QString& filter) override
    {
        shown.append({"open", title, folder + "|" + filter});
        return openChoices.isEmpty() ? QStringList() : openChoices.takeFirst();
    }
    // The filter chosen comes from its own queue; an empty one chooses none.
    QString getSaveFileName(QWidget*, const QString& title, const QString& folder, const QString& filter,
                            QString* selectedFilter) override
    {
        shown.append({"save", title, folder + "|" + filter});
        if (selectedFilter && !saveFilters.isEmpty()) *selectedFilter = saveFilters.takeFirst();
        return saveChoices.isEmpty() ? QString() : saveChoices.takeFirst();
    }
    void message(const QString& text) override { shown.append({"message", QString(), text}); }
    void warning(QWidget*, const QString& text, const QString& title) override
    {
        shown.append({"warning", title, text});
    }
    // An empty queue answers No.
    bool question(QWidget*, const QString& title, const QString& text) override
    {
        shown.append({"question", title, text});
        return !answers.isEmpty() && answers.takeFirst();
    }
    void critical(QWidget*, const QString& title, const QString& text) override
    {
        shown.append({"critical", title, text});
    }
    // Records the printer's mode and orientation; with printPages, paints one page.
    void printPreview(QWidget*, QPrinter* printer, const std::function<void(QPrinter*)>& paint) override
    {
        shown.append({"print", QString(),
                      QString("%1 %2").arg(printer->resolution() > 300 ? "high" : "screen",
                                           printer->pageLayout().orientation() == QPageLayout::Landscape
                                               ? "landscape"
                                               : "portrait")});
        if (printPages) paint(printer);
    }
    // Answers from the same queue as question().
    bool information(QWidget*, const QString& title, const QString& text) override
    {
        shown.append({"information", title, text});
        return !answers.isEmpty() && answers.takeFirst();
    }
    // Runs onExec on the dialog instead of showing it; without it the dialog is rejected.
    int exec(QDialog* dialog) override
    {
        shown.append({"exec", dialog->windowTitle(), QString()});
        return onExec ? onExec(dialog) : 0;
    }
    // The shown entries of one kind, oldest first.
    QList<Shown> of(const QString& kind) const
    {
        QList<Shown> found;
        for (const Shown& s : shown)
            if (s.kind == kind) found.append(s);
        return found;
    }

    QList<QColor> colors;
    QStringList texts;
    QList<int> ints;
    QList<double> doubles;
    QList<QStringList> openChoices;
    QStringList saveChoices;
    QStringList saveFilters;
    QList<bool> answers;
    bool printPages = false;
    bool inputDialogs = false;
    std::function<int(QDialog*)> onExec;
    QList<Shown> shown;
};
