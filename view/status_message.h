#pragma once
// Shows a progress message in the main window's status bar while it lives; the message
// that was there before comes back at restore() or at the end, once. Nothing without a
// main window.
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
    void restore();

private:
    QPointer<QStatusBar> bar;
    QString kept;
    bool restored = false;
};
