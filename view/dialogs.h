#pragma once
// Every modal dialog of the view, the main window and the panels goes through the current
// Dialogs object, so that tests can answer them. The default shows the Qt dialogs.
#include <QColor>
#include <QString>

class QWidget;

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void about(QWidget* parent, const QString& title, const QString& text);
    // An invalid colour when the dialog is cancelled.
    virtual QColor getColor(const QColor& initial, QWidget* parent);
    // A warning box with its title and one Ok button.
    virtual void warningBox(QWidget* parent, const QString& title, const QString& text);
    // A one-line text input; ok is false when cancelled.
    virtual QString getText(QWidget* parent, const QString& title, const QString& label, const QString& text,
                            bool* ok);

    static Dialogs& current();
    // Not owned; null restores the Qt dialogs.
    static void replace(Dialogs* dialogs);
};

inline Dialogs& dialogs() { return Dialogs::current(); }
