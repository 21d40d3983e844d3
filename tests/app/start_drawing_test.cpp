// The program started with model files on its command line, as main() starts it: what the
// screen shows of the view is the model over the background, at once and after a drag,
// whatever panels the files open beside the view.
#include "window_layout_support.h"

#include <QScreen>
#include <QSettings>
#include <QWindow>

namespace {

struct StartFiles {
    const char* name;
    QList<std::pair<const char*, QByteArray>> files;  // in command-line order
};

// What the screen shows of the view: grabbed from the display, not from the view's own
// framebuffer, so a frame drawn but never shown counts as missing.
QImage viewOnScreen(Session& s)
{
    const QRect view(s.view().mapTo(&s.window(), QPoint(0, 0)), s.view().size());
    const QImage window = s.window().screen()->grabWindow(s.window().winId()).toImage();
    return window.copy(view).convertToFormat(QImage::Format_RGB32);
}

struct Colours {
    qsizetype background = 0;
    qsizetype model = 0;  // neither background nor black
};

Colours coloursOf(const QImage& image, QRgb background)
{
    Colours colours;
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
               std::abs(qBlue(a) - qBlue(b)) <= 2;
    };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (near(pixel, background))
                ++colours.background;
            else if (qRed(pixel) + qGreen(pixel) + qBlue(pixel) > 30)
                ++colours.model;
        }
    return colours;
}

// Waits until the window has nothing left to lay out and the screen shows the view with
// both the background and the model, at most 20 seconds; what it shows last.
Colours waitForModelOnScreen(Session& s)
{
    const QRgb background = qRgb(int(s.view().background[0] * 255 + 0.5), int(s.view().background[1] * 255 + 0.5),
                                 int(s.view().background[2] * 255 + 0.5));
    Colours last;
    const qsizetype least = qsizetype(s.view().width()) * s.view().height() / 50;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (!s.view().frameShown) return false;
            last = coloursOf(viewOnScreen(s), background);
            return last.background >= least && last.model >= least;
        },
        20000));
    return last;
}

const StartFiles kStartFiles[] = {
    {"a ball of tetrahedra", {{"ball.mesh", tetrahedralBall()}}},
    {"a block and triangles", {{"zones.dat", twoZoneTecplot()}}},
    {"a structured grid", {{"grid.vtk", gridVtk()}}},
    {"a block and triangles, then a ball", {{"zones.dat", twoZoneTecplot()}, {"ball.mesh", tetrahedralBall()}}},
    {"a torus", {}},
};

TEST(StartDrawing, TheViewShowsTheModelsOfTheCommandLineAndRedrawsThemAfterADrag)
{
    for (int language : {0, 1})
        for (const StartFiles& start : kStartFiles) {
            SCOPED_TRACE(QString("%1, language %2").arg(start.name).arg(language).toStdString());
            Session s(language);
            // The settings of a window that is not maximized, 1200 x 750.
            {
                QDir().mkpath(QFileInfo(s.configPath()).path());
                QSettings settings(s.configPath(), QSettings::IniFormat);
                settings.setValue("Config/language", language);
                settings.setValue("Window/Maximized", false);
                settings.setValue("Window/Width", 1200);
                settings.setValue("Window/Height", 750);
            }
            QStringList arguments{"talvex"};
            for (const auto& [name, content] : start.files) arguments << s.writeFile(name, content);
            if (start.files.isEmpty()) arguments << TALVEX_EXAMPLES_DIR "/torus.off";
            startWindow(s.window(), arguments);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.window()));
            ASSERT_EQ(s.window().size(), QSize(1200, 750));
            ASSERT_EQ(s.loadedFiles().size(), arguments.size() - 1);
            {
                SCOPED_TRACE("at start");
                const Colours shown = waitForModelOnScreen(s);
                ASSERT_GT(shown.background, 0) << "the screen shows no background in the view";
                ASSERT_GT(shown.model, 0) << "the screen shows no model in the view";
            }
            // A drag with the left button turns the models.
            const int framesBefore = s.view().framesDrawn;
            const QPoint centre = s.view().rect().center();
            QWindow* handle = s.window().windowHandle();
            const QPoint from = s.view().mapTo(&s.window(), centre);
            QTest::mousePress(handle, Qt::LeftButton, {}, from);
            for (int step = 1; step <= 4; ++step) QTest::mouseMove(handle, from + QPoint(15 * step, 10 * step));
            QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(60, 40));
            ASSERT_TRUE(QTest::qWaitFor([&] { return s.view().framesDrawn > framesBefore; }, 20000))
                << "the drag drew no frame";
            {
                SCOPED_TRACE("after a drag");
                const Colours shown = waitForModelOnScreen(s);
                EXPECT_GT(shown.background, 0) << "the screen shows no background in the view";
                EXPECT_GT(shown.model, 0) << "the screen shows no model in the view";
            }
        }
}

}  // namespace
