// The view widget on its own and inside a stand-in main window: construction, lights,
// the panel services and the colour settings.
#include "support/queued_dialogs.h"
#include "model/model_class.h"
#include "view/gl_context_guard.h"
#include "view/gl_widget.h"
#include "view/main_window_link.h"

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QMainWindow>
#include <QMetaMethod>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <GL/gl.h>
#include <map>
#include <vector>

namespace {

// Records what the view asks of its main window.
class HostWindow : public QMainWindow, public MainWindowLink {
    Q_OBJECT
    Q_INTERFACES(MainWindowLink)
public:
    QMainWindow* hostWindow() override { return this; }
    // Looks up with find, since operator[] would insert an empty entry for an unknown kind and
    // cannot be called on a const map.
    QDockWidget* panel(PanelKind kind) const override
    {
        auto it = panels.find(kind);
        return it == panels.end() ? nullptr : it->second;
    }
    void createPanel(PanelKind kind) override { created.push_back(kind); }
    void removePanel(PanelKind kind) override { removed.push_back(kind); }
    void removeSelectedModels() override { ++modelRemovals; }

    // Docks a panel of a known width and makes it the one that panel() reports for its kind. The
    // window owns the dock. A second dock of the same kind would take over the map entry, while
    // the first stays in the window.
    QDockWidget* dock(PanelKind kind, Qt::DockWidgetArea area, int width)
    {
        auto* d = new QDockWidget(this);
        d->setFixedWidth(width);
        addDockWidget(area, d);
        panels[kind] = d;
        return d;
    }

    std::map<PanelKind, QDockWidget*> panels;
    std::vector<PanelKind> created, removed;
    int modelRemovals = 0;
};

// Shows the top window and paints the view once, after which its GL context must exist. A view
// without a main window is passed as both arguments. A failed ASSERT leaves only this function,
// which has to return void for that.
void showAndInitialise(QWidget& top, GLWidget& view)
{
    top.resize(320, 240);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    view.repaint();
    ASSERT_NE(view.context(), nullptr);
}

}  // namespace

// Covers what the constructor alone sets up, before any show: a list holding just the scene, the
// default settings and the requested surface format.
TEST(GLWidget, FreshViewOutsideAMainWindow)
{
    GLWidget view(nullptr, nullptr);
    EXPECT_EQ(view.nextListId, 1);
    ASSERT_EQ(view.modelList.count(), 1);
    EXPECT_EQ(view.modelList.scene()->name, "Scene");
    EXPECT_FALSE(view.massSelectMode);
    EXPECT_TRUE(view.acceptDrops());
    EXPECT_EQ(view.massSelectFrustum, nullptr);
    EXPECT_EQ(view.getMainWindow(), nullptr);
    EXPECT_EQ(view.config.colors.background, "#535870");
    EXPECT_TRUE(view.config.selVisiblePrims);
    // The view draws with fixed-function calls such as lighting, which need a compatibility
    // profile with the deprecated functions.
    const QSurfaceFormat format = view.format();
    EXPECT_EQ(format.profile(), QSurfaceFormat::CompatibilityProfile);
    EXPECT_TRUE(format.testOption(QSurfaceFormat::DeprecatedFunctions));
    EXPECT_EQ(format.samples(), 4);
    // Without a main window every panel service is skipped.
    view.removeModelDocks();
    view.createFunctionDock();
    view.removeMesh();
    EXPECT_EQ(view.getWidgetsWidthLeft(), 0);
    EXPECT_EQ(view.getWidgetsWidthRight(), 0);
}

// The lights are checked after the first show and paint, when the view has a GL context. Of the
// four presets only number 1, "Front", starts enabled, both in the list and in GL.
TEST(GLWidget, FirstShowAddsTheFourPresetLights)
{
    GLWidget view(nullptr, nullptr);
    showAndInitialise(view, view);
    EXPECT_FALSE(view.stereoAvailable);
    ASSERT_EQ(view.light.lights.size(), 4);
    const char* names[] = {"Monochrome", "Front", "Top", "TopRight"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(view.light.lights[i].number(), i);
        EXPECT_EQ(view.light.lights[i].name, names[i]);
        EXPECT_EQ(view.light.lights[i].enabled, i == 1);
        // No menu was given to the light manager, so its lights have no actions.
        EXPECT_EQ(view.light.lights[i].action, nullptr);
    }
    EXPECT_FLOAT_EQ(view.light.lights[0].ambient[0], 0.7f);
    EXPECT_FLOAT_EQ(view.light.lights[3].position[2], 3.0f);
    // GL state can be queried only while the view's context is current, so the guard comes before
    // the glIsEnabled calls.
    GLContextGuard guard(&view);
    ASSERT_TRUE(guard.isCurrent());
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
}

TEST(GLWidget, PanelServicesGoToTheMainWindow)
{
    HostWindow host;
    // The view's parent is a plain widget and the link comes as the second argument, so the view
    // must take its main window from that argument and not from its parent.
    auto* view = new GLWidget(new QWidget(&host), &host);
    // The link is a second base class of the host, so the pointer is converted to that base before
    // the comparison.
    EXPECT_EQ(view->getMainWindow(), static_cast<MainWindowLink*>(&host));

    view->removeModelDocks();
    // The sequence is checked as well as the set. No panel is docked here, so the view sends all
    // eight requests without first looking whether a panel exists.
    const std::vector<PanelKind> order = {PanelKind::Neighbours, PanelKind::IJK,   PanelKind::Opacity,
                                          PanelKind::Function,   PanelKind::Gradient, PanelKind::Zones,
                                          PanelKind::Materials,  PanelKind::ColorSize};
    EXPECT_EQ(host.removed, order);

    // Emptied so that the next check sees only the requests that follow.
    host.removed.clear();
    view->createFunctionDock();
    view->createIsoDock();
    view->createColorSizeDock();
    view->createIntersectDock();
    view->createMaterialsDock();
    view->removeColorSizeDock();
    view->removeMaterialsDock();
    EXPECT_EQ(host.created, (std::vector<PanelKind>{PanelKind::Function, PanelKind::Iso, PanelKind::ColorSize,
                                                    PanelKind::Intersect, PanelKind::Materials}));
    EXPECT_EQ(host.removed, (std::vector<PanelKind>{PanelKind::ColorSize, PanelKind::Materials}));

    view->removeMesh();
    EXPECT_EQ(host.modelRemovals, 1);
}

// The width comes from the first docked panel in a fixed order of kinds. Neither the order of
// docking nor the largest width decides it.
TEST(GLWidget, WidgetsWidthIsThatOfTheFirstDockedPanelOnThatSide)
{
    HostWindow host;
    auto* view = new GLWidget(new QWidget(&host), &host);
    host.setCentralWidget(view->parentWidget());
    EXPECT_EQ(view->getWidgetsWidthLeft(), 0);

    host.dock(PanelKind::Zones, Qt::LeftDockWidgetArea, 150);
    // Docked after Zones, yet its 170 is the answer, as IJK is looked at earlier than Zones.
    host.dock(PanelKind::IJK, Qt::LeftDockWidgetArea, 170);
    host.dock(PanelKind::Function, Qt::RightDockWidgetArea, 190);
    EXPECT_EQ(view->getWidgetsWidthLeft(), 170) << "IJK comes before Zones";
    EXPECT_EQ(view->getWidgetsWidthRight(), 190);

    // With IJK floating, the search goes on to Zones and finds 150.
    host.panels[PanelKind::IJK]->setFloating(true);
    EXPECT_EQ(view->getWidgetsWidthLeft(), 150) << "a floating panel does not count";
    host.dock(PanelKind::Gradient, Qt::LeftDockWidgetArea, 130);
    // Gradient also comes ahead of Zones, so the answer falls to 130 although a panel of 150 is
    // docked on the same side.
    EXPECT_EQ(view->getWidgetsWidthLeft(), 130);
}

TEST(GLWidget, LoadSettingsReadsTheRecordAndTheBackground)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        const char* content;
        int pointThickness;
        bool selAllPoints;
        float isolineV;
        const char* backgroundName;
        float red;
    };
    // A missing key keeps its default, as with thickness 4, but a key that cannot be read as a
    // number gives 0. A background name that is no colour is kept as text while its red component
    // becomes 0. The default #535870 has red 0x53 = 83, hence 83 / 255.
    const Case cases[] = {
        {"no keys", "", 4, true, 0.8f, "#535870", 83 / 255.0f},
        {"white background only", "[Colors]\nbackground=#FFFFFF\n", 4, true, 0.8f, "#FFFFFF", 1.0f},
        {"values", "[Config]\npointThickness=7\nselAllPoints=false\nisoline_V=0.5\n", 7, false, 0.5f, "#535870",
         83 / 255.0f},
        {"not numbers", "[Config]\npointThickness=abc\n[Colors]\nbackground=#zz0000\n", 0, true, 0.8f, "#zz0000",
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a file of its own, so no key of one case can show up in another.
        const QString path = dir.filePath(QString(c.name) + ".ini");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        // Closing writes the buffered text to disk, which must happen before QSettings reads the
        // path.
        file.close();
        GLWidget view(nullptr, nullptr);
        QSettings settings(path, QSettings::IniFormat);
        view.loadSettings(&settings);
        EXPECT_EQ(view.config.pointThickness, c.pointThickness);
        EXPECT_EQ(view.config.selAllPoints, c.selAllPoints);
        // No case sets this key or the front face colour below, so both must keep their defaults
        // whatever else is read.
        EXPECT_TRUE(view.config.isBSPenable);
        EXPECT_FLOAT_EQ(view.config.isoline_V, c.isolineV);
        // The palette holds its own copy of the isoline value, and loading has to update both.
        EXPECT_FLOAT_EQ(view.palette.isolineV, c.isolineV);
        EXPECT_EQ(view.config.colors.background, c.backgroundName);
        EXPECT_EQ(view.config.colors.frontFaces, "#0000DD");
        EXPECT_FLOAT_EQ(view.background[0], c.red);
        EXPECT_FLOAT_EQ(view.background[3], 1.0f);
    }
}

TEST(GLWidget, ChangeBackgroundColorTakesTheChosenColour)
{
    QueuedDialogs dialogs;
    GLWidget view(nullptr, nullptr);
    // Two answers in order: a colour for the first call, then an invalid colour, which is how the
    // colour dialog reports a cancel.
    dialogs.colors = {QColor(255, 128, 0), QColor()};
    view.changeBackgroundColor();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "#535870") << "the dialog starts at the current colour";
    // 255, 128 and 0 are ff, 80 and 00 in hexadecimal. The setting takes the lower-case form that
    // QColor's name() gives.
    EXPECT_EQ(view.config.colors.background, "#ff8000");
    EXPECT_FLOAT_EQ(view.background[0], 1.0f);
    EXPECT_FLOAT_EQ(view.background[1], 128 / 255.0f);
    EXPECT_FLOAT_EQ(view.background[2], 0.0f);

    view.changeBackgroundColor();  // cancelled
    EXPECT_EQ(view.config.colors.background, "#ff8000");
    EXPECT_FLOAT_EQ(view.background[0], 1.0f);
}

// The axis colour reaches the appended model, but the scene at the head of the list keeps its own.
TEST(GLWidget, ColoursGoToEveryModelButTheScene)
{
    GLWidget view(nullptr, nullptr);
    auto* model = new ModelClass;
    view.modelList.append(model);
    view.applyColorsToModels();  // the default names: a black axis
    EXPECT_FLOAT_EQ(model->axisColor[0], 0.0f);
    view.config.colors.axis = "#FF0000";
    view.config.colors.background = "#000080";
    // Applies both parts at once: the view's background, where 0x80 = 128 gives 128 / 255 in blue,
    // and the axis colour of the models.
    view.applyColors();
    EXPECT_FLOAT_EQ(model->axisColor[0], 1.0f);
    EXPECT_FLOAT_EQ(view.background[2], 128 / 255.0f);
    EXPECT_FLOAT_EQ(view.modelList.scene()->axisColor[0], 0.0f);
}

TEST(GLWidget, DestroyingTheViewDeletesTheModelsLeftInItsList)
{
    auto* view = new GLWidget(nullptr, nullptr);
    // A QPointer turns null when its object is destroyed, so the three pointers can still be asked
    // after the view is gone.
    QPointer<ModelClass> scene = view->modelList.scene();
    QPointer<ModelClass> model = new ModelClass;
    QPointer<ModelClass> section = new ModelClass;
    view->modelList.append(model);
    // Placed under the other model, so the test also covers a nested entry of the list.
    view->modelList.append(section, model);
    delete view;
    EXPECT_TRUE(scene.isNull());
    EXPECT_TRUE(model.isNull());
    EXPECT_TRUE(section.isNull());
}

#include "gl_widget_test.moc"
