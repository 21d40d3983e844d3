/*
 * Sets up and tears down the OpenGL view and carries its requests to the main window. The
 * constructor works before any context exists; Qt later calls initializeGL with the context
 * current, possibly more than once. Requests for panels and actions look the host up through
 * getMainWindow on each call, so without a main window they do nothing or give null or 0. GL work
 * outside Qt's hooks, here in the destructor and resizeToWidget, runs under a GLContextGuard.
 */
#include "view/gl_widget.h"

#include "geometry/array_buffer.h"
#include "geometry/color_helpers.h"
#include "geometry/gl_format.h"
#include "model/model_class.h"
#include "view/gl_context_guard.h"
#include "view/main_window_link.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <GL/gl.h>

#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif

QSurfaceFormat GLWidget::viewFormat()
{
    QSurfaceFormat format = legacyGLFormat();
    format.setSamples(4);
    return format;
}

GLWidget::GLWidget(QWidget* parent, MainWindowLink* mainWindow_)
    : QOpenGLWidget(parent), mainWindow(mainWindow_), light(this), config(ConfigData::defaults())
{
    // Qt creates the context from this format when the widget is first shown, so it has to be set
    // by then.
    setFormat(viewFormat());
    setAcceptDrops(true);
    // A click on the view takes the focus from a panel's field, as a click elsewhere does: the
    // field is left, and a changed value takes effect.
    setFocusPolicy(Qt::ClickFocus);
    // Until the settings are read the default background name holds.
    colorFromHex(config.colors.background, background);
    background[3] = 1.0f;
    connect(&modelList, &ModelListClass::_repaint, this, qOverload<>(&QWidget::repaint));
    // frameSwapped follows the composition of the window, so the log times a frame on screen, not
    // one merely drawn.
    connect(this, &QOpenGLWidget::frameSwapped, &frameLog, &FrameLog::frameShown);
}

GLWidget::~GLWidget()
{
    // The list deletes no model. Every model hangs in the scene's tree, so deleting the
    // scene deletes them all, with their display lists, while the Objects tree still exists.
    GLContextGuard guard(this);
    delete modelList.scene();
    // The pointers dangle once the scene is gone, so they are dropped before the list's own
    // destructor runs.
    modelList.models.clear();
    releaseArray(massSelectFrustum);
}

MainWindowLink* GLWidget::getMainWindow() const
{
    // Walks the parents afresh instead of reading the mainWindow member, so the answer follows a
    // view that moves to another window.
    QObject* root = const_cast<GLWidget*>(this);
    while (root->parent()) root = root->parent();
    return qobject_cast<MainWindowLink*>(root);
}

namespace {
void createPanel(const GLWidget* view, PanelKind kind)
{
    if (MainWindowLink* host = view->getMainWindow()) host->createPanel(kind);
}

void removePanel(const GLWidget* view, PanelKind kind)
{
    if (MainWindowLink* host = view->getMainWindow()) host->removePanel(kind);
}
}  // namespace

QDockWidget* GLWidget::panel(PanelKind kind) const
{
    const MainWindowLink* host = getMainWindow();
    return host ? host->panel(kind) : nullptr;
}

QAction* GLWidget::windowAction(const char* objectName) const
{
    MainWindowLink* host = getMainWindow();
    return host ? host->hostWindow()->findChild<QAction*>(objectName) : nullptr;
}

ViewPanels* GLWidget::viewPanels() const
{
    MainWindowLink* host = getMainWindow();
    return host ? host->viewPanels() : nullptr;
}

void GLWidget::createFunctionDock() { createPanel(this, PanelKind::Function); }
void GLWidget::createIsoDock() { createPanel(this, PanelKind::Iso); }
void GLWidget::createColorSizeDock() { createPanel(this, PanelKind::ColorSize); }
void GLWidget::removeColorSizeDock() { removePanel(this, PanelKind::ColorSize); }
void GLWidget::createIntersectDock() { createPanel(this, PanelKind::Intersect); }
void GLWidget::createMaterialsDock() { createPanel(this, PanelKind::Materials); }
void GLWidget::removeMaterialsDock() { removePanel(this, PanelKind::Materials); }

void GLWidget::removeModelDocks()
{
    // Iso and Intersect are not in this list: those panels stay when the model's go.
    for (PanelKind kind : {PanelKind::Neighbours, PanelKind::IJK, PanelKind::Opacity, PanelKind::Function,
                           PanelKind::Gradient, PanelKind::Zones, PanelKind::Materials, PanelKind::ColorSize})
        removePanel(this, kind);
}

void GLWidget::updateInterface()
{
    if (MainWindowLink* host = getMainWindow()) host->updateInterface();
}

void GLWidget::resizeToWidget()
{
    GLContextGuard guard(this);
    // Before the view has been shown there is no valid context, and the resize is skipped.
    if (guard.isCurrent()) resizeGL(width(), height());
}

int GLWidget::widgetsWidth(int dockArea)
{
    // Gives the width of the first match in the order below, not a sum. With Gradient floating and
    // Function docked left at 240, the left area gives 240 and the right 0. The floating test is
    // needed because Qt still reports a dock area for a floating dock.
    MainWindowLink* host = getMainWindow();
    if (!host) return 0;
    for (PanelKind kind : {PanelKind::Gradient, PanelKind::Function, PanelKind::IJK, PanelKind::Zones}) {
        QDockWidget* dock = host->panel(kind);
        if (dock && !dock->isFloating() && host->hostWindow()->dockWidgetArea(dock) == dockArea)
            return dock->width();
    }
    return 0;
}

int GLWidget::getWidgetsWidthLeft() { return widgetsWidth(Qt::LeftDockWidgetArea); }
int GLWidget::getWidgetsWidthRight() { return widgetsWidth(Qt::RightDockWidgetArea); }

void GLWidget::removeMesh()
{
    if (MainWindowLink* host = getMainWindow()) host->removeSelectedModels();
    updateGL();
}

void GLWidget::initializeGL()
{
    // Asks the context that was obtained, since the driver may grant less than the requested
    // format.
    stereoAvailable = context()->format().stereo();

    glClearColor(background[0], background[1], background[2], background[3]);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);

    light.initLighting();
    light.createActionGroup();
    // Qt initialises again when the widget moves to another top-level window: the lights
    // and their menu actions are made once.
    if (light.lights.isEmpty()) {
        const float front[4] = {0, 0, 1, 0}, top[4] = {0, 1, 0, 0}, topRight[4] = {1, 1, 3, 0};
        const float monoAmbient[4] = {0.7f, 0.7f, 0.7f, 1}, monoDiffuse[4] = {0.2f, 0.2f, 0.2f, 1};
        const float monoSpecular[4] = {1, 1, 1, 1};
        const float ambient[4] = {0.3f, 0.3f, 0.3f, 1}, diffuse[4] = {0.5f, 0.5f, 0.5f, 1};
        const float specular[4] = {0.1f, 0.1f, 0.1f, 1};
        light.addLight(tr("Monochrome"), front, monoAmbient, monoDiffuse, monoSpecular, false);
        light.addLight(tr("Front"), front, ambient, diffuse, specular, true);
        light.addLight(tr("Top"), top, ambient, diffuse, specular, false);
        light.addLight(tr("TopRight"), topRight, ambient, diffuse, specular, false);
    }
    // This line runs at every initialisation; without UniqueConnection each further one would add
    // another updateGL call per light change.
    connect(&light, &Light::changedLights, this, &GLWidget::updateGL, Qt::UniqueConnection);

    glShadeModel(GL_SMOOTH);
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_POINT_SMOOTH);

    palette.build(config.isoline_V, config.grayScaleTexture);
    palette.createTexture();
}
