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

// How long the note of a refused value stays in the status bar.
constexpr int kRefusalShownMs = 3000;

// A typed value was refused: the note (in the interface's language, naming the text and
// why) goes into the main window's status bar for kRefusalShownMs; then the message that
// stood before it comes back, unless something else has replaced the note meanwhile.
// Notes in a row bring back the message that stood before the first.
void showRefusal(const GLWidget* view, const QString& note);
// The status text of a frame. A frame that would only repeat the message a refusal note
// covers leaves the note up; anything new replaces it.
void showFrameStatus(QStatusBar* bar, const QString& text);
