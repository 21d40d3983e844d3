// Steps that may take seconds (a picture, a print, a saved, spliced or loaded model) first
// repaint the window, with the wait cursor up and their message in the status bar; both go
// when the step ends.
#include "session_fixture.h"

#include <QAction>
#include <QCursor>

#include <functional>
#include <utility>

namespace {

// What the status bar showed, and whether the wait cursor was up, each time it was painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QStatusBar* bar) : bar(bar) { bar->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            seen.append({bar->currentMessage(), cursor && cursor->shape() == Qt::WaitCursor});
        }
        return false;
    }

    QStatusBar* bar;
    QList<std::pair<QString, bool>> seen;
};

TEST(LongSteps, TheWindowRepaintsWithTheWaitCursorAndTheStepsMessage)
{
    for (int language : {0, 1}) {
        Session s(language);
        s.show();
        ASSERT_TRUE(s.window().loadFile(s.writeFile("square.off", squareOff())));
        struct Case {
            QAction* action;
            std::function<void()> answer;
            QString message;
        };
        const bool english = language == 0;
        const Case cases[] = {
            {s.ui().actionSaveAsImage, [&] { s.dialogs.saveChoices << s.path("a.png"); },
             english ? "Saving picture..." : "Сохранение изображения..."},
            {s.ui().actionPrint, [&] { s.dialogs.printPages = true; }, english ? "Printing..." : "Печать..."},
            {s.ui().actionSaveAsOFF, [&] { s.dialogs.saveChoices << s.path("b.off"); },
             english ? "Saving file" : "Сохранение файла"},
            {s.ui().actionSplice, [&] { s.dialogs.doubles << 0.001; },
             english ? "Splicing model..." : "Склейка модели..."},
            {s.ui().actionOpen, [&] { s.dialogs.openChoices << QStringList{s.path("b.off")}; },
             english ? "Loading file..." : "Чтение модели из файла..."},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message.toStdString());
            c.answer();
            PaintWatch watch(s.ui().statusbar);
            c.action->trigger();
            EXPECT_TRUE(watch.seen.contains(std::make_pair(c.message, true)));
            EXPECT_TRUE(Session::cursorIsNormal());
            EXPECT_NE(s.status(), c.message);
        }
        EXPECT_TRUE(QFile::exists(s.path("a.png")));
        EXPECT_TRUE(QFile::exists(s.path("b.off")));
    }
}

}  // namespace
