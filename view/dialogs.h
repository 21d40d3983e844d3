#pragma once
// Every modal dialog of the view, the main window and the panels goes through the current
// Dialogs object, so that tests can answer them. The default shows the Qt dialogs.
#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QPrinter;
class QWidget;

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void about(QWidget* parent, const QString& title, const QString& text);
    // An invalid colour when the dialog is cancelled.
    virtual QColor getColor(const QColor& initial, QWidget* parent);
    // A one-line text input; ok is false when cancelled.
    virtual QString getText(QWidget* parent, const QString& title, const QString& label, const QString& text,
                            bool* ok);
    // An integer input; ok is false when cancelled.
    virtual int getInt(QWidget* parent, const QString& title, const QString& label, int value, int minimum,
                       int maximum, int step, bool* ok);
    virtual double getDouble(QWidget* parent, const QString& title, const QString& label, double value, double minimum,
                             double maximum, int decimals, bool* ok);

    // File dialogs and message boxes of the file roads; every text is shown as plain text.
    // Empty when cancelled.
    virtual QStringList getOpenFileNames(QWidget* parent, const QString& title, const QString& folder,
                                         const QString& filter);
    // selectedFilter, when given, receives the filter chosen in the dialog.
    virtual QString getSaveFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter, QString* selectedFilter = nullptr);
    // A modal box with its OK button, without parent, title or icon.
    virtual void message(const QString& text);
    // A warning box with its one Ok button.
    virtual void warning(QWidget* parent, const QString& text, const QString& title = QString());
    // Yes is the default button, No the escape button; true for Yes.
    virtual bool question(QWidget* parent, const QString& title, const QString& text);
    // A critical box with its one Ok button.
    virtual void critical(QWidget* parent, const QString& title, const QString& text);
    // An information box with Yes (the default) and No (the escape button); true for Yes.
    virtual bool information(QWidget* parent, const QString& title, const QString& text);
    // Runs a dialog modally; its result code.
    virtual int exec(QDialog* dialog);

    // The modal print preview of printer; paint draws each page it asks for.
    virtual void printPreview(QWidget* parent, QPrinter* printer, const std::function<void(QPrinter*)>& paint);

    static Dialogs& current();
    // Not owned; null restores the Qt dialogs.
    static void replace(Dialogs* dialogs);
};

inline Dialogs& dialogs() { return Dialogs::current(); }
