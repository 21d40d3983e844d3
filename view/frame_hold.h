#pragma once
// Holds a view's frames for the length of one step that changes the window around it.
// A view that is resized paints at once, so panels docked while a model joins would draw
// a frame of the model before its view is built; held, the step ends with one update.
#include <QPointer>
#include <QWidget>

class FrameHold {
public:
    explicit FrameHold(QWidget* view) : view(view), held(view && view->updatesEnabled())
    {
        if (held) view->setUpdatesEnabled(false);
    }
    // Enabling the updates again schedules the frame.
    ~FrameHold()
    {
        if (held && view) view->setUpdatesEnabled(true);
    }
    FrameHold(const FrameHold&) = delete;
    FrameHold& operator=(const FrameHold&) = delete;

private:
    QPointer<QWidget> view;
    bool held;
};
