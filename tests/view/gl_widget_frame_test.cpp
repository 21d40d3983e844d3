// The view's own text drawing and its stereo switches, on the view in a stand-in window.
#include "model/model_class.h"
#include "view/gl_context_guard.h"
#include "view/gl_widget.h"
#include "view/main_window_link.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QMainWindow>
#include <QOpenGLFramebufferObject>
#include <QTest>

#include <GL/gl.h>
#include <vector>

namespace {
// Stands in for the main window and logs each request for a panel in call order. It reports no
// panel as present, so the view can only ask for panels, not reach one.
class StereoHost : public QMainWindow, public MainWindowLink {
    Q_OBJECT
    Q_INTERFACES(MainWindowLink)
public:
    QMainWindow* hostWindow() override { return this; }
    QDockWidget* panel(PanelKind) const override { return nullptr; }
    void createPanel(PanelKind kind) override { created.push_back(kind); }
    void removePanel(PanelKind kind) override { removed.push_back(kind); }
    void removeSelectedModels() override {}

    std::vector<PanelKind> created, removed;
};

// Counts the near-white pixels of an area. QRect's bottom() and right() are the last row and
// column inside it, hence the <= in both loops.
int brightPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The truth value adds 0 or 1. Each channel must pass 200, so dim, smoothed glyph
            // edges are left out of the count.
            count += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
        }
    return count;
}
}  // namespace

TEST(ViewText, TextStandsOnItsBaseLineAtThePointsWindowPosition)
{
    StereoHost host;
    auto* view = new GLWidget(&host, &host);
    host.setCentralWidget(view);
    host.resize(320, 240);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    view->repaint();
    GLContextGuard guard(view);
    ASSERT_TRUE(guard.isCurrent());

    QOpenGLFramebufferObject target(200, 100);
    ASSERT_TRUE(target.bind());
    glViewport(0, 0, 200, 100);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel of the 200 by 100 target, so the point (20, 50) lands on window pixel
    // (20, 50), counted from the lower left.
    glOrtho(0, 200, 0, 100, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Switched on so that the check after the drawing can tell whether renderText brings lighting
    // back.
    glEnable(GL_LIGHTING);
    glColor3f(1, 1, 1);
    const QFont font("Arial Black", 15, QFont::Normal);
    view->renderText(20, 50, 0, "S = 3", font);
    // Outside the volume: no raster position, nothing drawn.
    view->renderText(500, 50, 0, "far away", font);
    // The GL state is left as it was.
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    glDisable(GL_LIGHTING);
    const QImage frame = target.toImage();
    target.release();

    // Image rows run top-down: the base line y = 50 is row 49.
    EXPECT_GT(brightPixels(frame, QRect(20, 30, 60, 20)), 20);
    // Columns 0 to 18: the text may not start left of its point at x = 20.
    EXPECT_EQ(brightPixels(frame, QRect(0, 0, 19, 100)), 0);
    // Rows 60 to 99 lie well below the base line, and "S = 3" has no descender to reach them.
    EXPECT_EQ(brightPixels(frame, QRect(0, 60, 200, 40)), 0);
}

TEST(ViewStereo, ShowIn3DTogglesTheFlagAndThePanel)
{
    StereoHost host;
    auto* view = new GLWidget(&host, &host);
    host.setCentralWidget(view);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    auto* model = new ModelClass;
    view->modelList.append(model);
    // Index 0 is the scene, so the model just appended is number 1.
    view->modelList.setActive(1);
    // Starts in perspective, so the true value found at the end can only come from switching the
    // stereo view off.
    model->orthographic = 0;

    view->changeShowIn3D();
    EXPECT_TRUE(model->viewSettings.showIn3D);
    EXPECT_EQ(host.created, std::vector<PanelKind>{PanelKind::Stereo3D});
    EXPECT_FALSE(model->orthographic);
    view->updateStereo();

    view->changeShowIn3D();
    EXPECT_FALSE(model->viewSettings.showIn3D);
    // Switching off sets orthographic to true; it does not bring back the 0 from before.
    EXPECT_TRUE(model->orthographic);
    EXPECT_EQ(host.removed, std::vector<PanelKind>{PanelKind::Stereo3D});
}

#include "gl_widget_frame_test.moc"
