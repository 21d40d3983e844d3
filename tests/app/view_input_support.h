#pragma once
// Mouse input sent to the view of a session, and where a model point lands on it.
#include "model/model_class.h"
#include "session_fixture.h"

#include <GL/glu.h>

#include <QCoreApplication>
#include <QDockWidget>
#include <QMouseEvent>

// The window sized so that its view has the given size, once the models (and with them
// the panels) are in place, and the panels hidden; the matrices of the models are
// captured again.
inline void fitView(Session& s, QSize size)
{
    // Panels stacked beside the view would hold the window taller; their rows still work.
    for (QDockWidget* dock : s.window().findChildren<QDockWidget*>()) dock->hide();
    for (int tries = 0; tries < 5 && s.view().size() != size; ++tries) {
        s.window().resize(s.window().size() + size - s.view().size());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    ASSERT_EQ(s.view().size(), size);
    s.view().resizeToWidget();
    s.view().updateGL();
}

// The widget position of a model point, from the matrices captured at the model's last draw.
inline QPoint projected(const ModelClass& model, double x, double y, double z)
{
    double wx = 0, wy = 0, wz = 0;
    EXPECT_TRUE(gluProject(x, y, z, model.modelview, model.projection, model.viewport, &wx, &wy, &wz));
    return QPoint(static_cast<int>(wx), model.viewport[3] - static_cast<int>(wy));
}

inline void sendMouse(GLWidget& view, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, at, view.mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(&view, &event);
}

// Press at from, move to to (when they differ), release there.
inline void pressMoveRelease(GLWidget& view, QPoint from, QPoint to, Qt::MouseButton button,
                             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendMouse(view, QEvent::MouseButtonPress, from, button, button, modifiers);
    if (to != from) sendMouse(view, QEvent::MouseMove, to, Qt::NoButton, button, modifiers);
    sendMouse(view, QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
}

inline void click(GLWidget& view, QPoint at, Qt::KeyboardModifiers modifiers, Qt::MouseButton button = Qt::LeftButton)
{
    pressMoveRelease(view, at, at, button, modifiers);
}
