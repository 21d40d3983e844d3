#pragma once
// A step that may take seconds (a picture, a print, a saved model): the wait cursor and a
// status message go up, and the window is repainted at once, so that a dialog just closed
// leaves nothing behind; both stay until the step ends, and the step's frames leave the
// message in place.
#include "view/status_message.h"
#include "view/wait_cursor.h"

#include <QPointer>

class LongStep {
public:
    LongStep(GLWidget* view, const QString& text);
    ~LongStep();
    LongStep(const LongStep&) = delete;
    LongStep& operator=(const LongStep&) = delete;

private:
    QPointer<GLWidget> view;
    StatusMessage status;
    WaitCursor wait;
};

// Paints the view's window now, leaving the status bar's message as it is.
void repaintWindowNow(GLWidget* view);
