#pragma once
// A main window built under a chosen interface language; the translators go with it.
#include "app/build_info.h"
#include "app/startup.h"
#include "app/talvex.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStyle>
#include <QTranslator>
#include <memory>

class WindowFixture {
public:
    explicit WindowFixture(int language = 0)
    {
        QCoreApplication::setApplicationName("Talvex");
        QCoreApplication::setApplicationVersion(programVersion());
        installTranslators(language, qtTranslator, ownTranslator);
        window = std::make_unique<Talvex>();
    }
    ~WindowFixture()
    {
        window.reset();
        QCoreApplication::removeTranslator(&qtTranslator);
        QCoreApplication::removeTranslator(&ownTranslator);
    }
    Ui_MainWindow& ui() { return window->ui; }

    QTranslator qtTranslator;
    QTranslator ownTranslator;
    std::unique_ptr<Talvex> window;
};

// The separator Qt leaves between a dock area and the view, and between two docks.
inline int separatorExtent(const QWidget& window)
{
    return window.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &window);
}
