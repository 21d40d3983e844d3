#pragma once
// Shows a progress message in the main window's status bar while it lives; the message
// that was there before comes back at the end. Nothing without a main window.
#include <QPointer>
#include <QString>

class GLWidget;
class QStatusBar;

class StatusMessage {
public:
    StatusMessage(const GLWidget* view, const QString& text);
    ~StatusMessage();
    StatusMessage(const StatusMessage&) = delete;
    StatusMessage& operator=(const StatusMessage&) = delete;

private:
    QPointer<QStatusBar> bar;
    QString kept;
};
