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

    void warningBox(QWidget*, const QString& title, const QString& text) override
    {
        shown.append({"warningBox", title, text});
    }
    // An empty queue cancels; a null string in the queue answers Ok with an empty text.
    QString getText(QWidget*, const QString& title, const QString& label, const QString& text, bool* ok) override
    {
        shown.append({"text", title, label + "|" + text});
        *ok = !texts.isEmpty();
        return texts.isEmpty() ? QString() : texts.takeFirst();
    }

    QList<QColor> colors;
    QStringList texts;
    QList<Shown> shown;
};
