#pragma once
// Answers the program's dialogs from queues and records what each one was asked to show.
// Replaces the Qt dialogs while it lives.
#include "view/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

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

    // File dialogs answer from their queues; an empty queue cancels.
    QStringList getOpenFileNames(QWidget*, const QString& title, const QString& folder, const QString& filter) override
    {
        shown.append({"open", title, folder + "|" + filter});
        return openChoices.isEmpty() ? QStringList() : openChoices.takeFirst();
    }
    QString getSaveFileName(QWidget*, const QString& title, const QString& folder, const QString& filter) override
    {
        shown.append({"save", title, folder + "|" + filter});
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
    // An empty queue cancels; the entry records the title, then value|min|max|step.
    int getInt(QWidget*, const QString& title, const QString& label, int value, int min, int max, int step,
               bool* ok) override
    {
        shown.append({"int", title, label + "|" + QString("%1|%2|%3|%4").arg(value).arg(min).arg(max).arg(step)});
        *ok = !ints.isEmpty();
        return ints.isEmpty() ? value : ints.takeFirst();
    }
    void critical(QWidget*, const QString& title, const QString& text) override
    {
        shown.append({"critical", title, text});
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
    QList<QStringList> openChoices;
    QStringList saveChoices;
    QList<bool> answers;
    QList<int> ints;
    QList<Shown> shown;
};
