#pragma once
// Answers the program's dialogs from queues and records what each one was asked to show.
// Replaces the Qt dialogs while it lives.
#include "view/dialogs.h"

#include <QList>
#include <QString>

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

    QList<QColor> colors;
    QList<Shown> shown;
};
