#pragma once
// What a docked panel's title bar shows, as the window tests measure it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDockWidget>
#include <QStyle>

#include <algorithm>

// The width the title bar leaves its title: from its frame and margin to a margin before
// its first shown button.
inline int titleRoom(const QDockWidget* dock)
{
    const QStyle* style = dock->style();
    const int frame = style->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, dock);
    const int margin = style->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, dock);
    int end = dock->width() - frame;
    for (const QAbstractButton* button : dock->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (button->isVisible() && button->objectName().startsWith("qt_dockwidget_")) end = std::min(end, button->x());
    return end - margin - (frame + margin);
}

// The title bar shows the panel's whole title between its start and its buttons.
inline void expectWholeTitle(const QDockWidget* dock)
{
    EXPECT_GE(titleRoom(dock), dock->fontMetrics().horizontalAdvance(dock->windowTitle()))
        << "the title \"" << dock->windowTitle().toStdString() << "\" in a dock of " << dock->width();
}
