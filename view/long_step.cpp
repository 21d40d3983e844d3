#include "view/long_step.h"

#include "view/gl_widget.h"

#include <QCoreApplication>
#include <QEvent>

LongStep::LongStep(GLWidget* view, const QString& text) : view(view), status(view, text)
{
    if (!view) return;
    ++view->statusHolds;
    repaintWindowNow(view);
}

LongStep::~LongStep()
{
    if (view) --view->statusHolds;
}

void repaintWindowNow(GLWidget* view)
{
    if (!view) return;
    ++view->statusHolds;
    // A repaint() soon after the last composed frame is put off to the event loop, which
    // a long step does not reach: the update request is delivered here instead.
    QWidget* window = view->window();
    window->update();
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    --view->statusHolds;
}
