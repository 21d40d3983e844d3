#include "panels/panel_frame.h"

#include "model/model_class.h"
#include "panels/color_size_control.h"
#include "panels/ijk_control.h"
#include "view/dialogs.h"
#include "view/gl_context_guard.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QSpinBox>
#include <QStatusBar>
#include <QStringList>

namespace {
constexpr QSizePolicy::Policy Fixed = QSizePolicy::Fixed;
constexpr QSizePolicy::Policy Preferred = QSizePolicy::Preferred;
constexpr Qt::DockWidgetArea Left = Qt::LeftDockWidgetArea;
constexpr Qt::DockWidgetArea Right = Qt::RightDockWidgetArea;

PanelShape fixedShape(const char* className, const char* title, int w, int h, bool leftRightOnly,
                      Qt::DockWidgetArea area, bool features = false, bool hidden = false,
                      QSizePolicy::Policy policy = Fixed)
{
    return {className, title, {w, h}, {w, h}, {w, h}, policy, policy, leftRightOnly, area, features, hidden};
}

// The texts of the panels that build models, each in its panel's own context.
[[maybe_unused]] const char* const kBuilderTexts[] = {
    QT_TRANSLATE_NOOP("IntersectControl", "Building model..."),
    QT_TRANSLATE_NOOP("IntersectControl", "Warning"),
    QT_TRANSLATE_NOOP("IntersectControl", "There is no points"),
    QT_TRANSLATE_NOOP("FunctionControl", "Building model..."),
    QT_TRANSLATE_NOOP("FunctionControl", "Warning"),
    QT_TRANSLATE_NOOP("FunctionControl", "There is no points"),
    QT_TRANSLATE_NOOP("IsoControl", "Building model..."),
    QT_TRANSLATE_NOOP("IsoControl", "Warning"),
    QT_TRANSLATE_NOOP("IsoControl", "There is no points"),
};

QString panelText(const QDockWidget* panel, const char* source)
{
    return QCoreApplication::translate(panel->metaObject()->className(), source);
}
}  // namespace

const PanelShape& panelShape(PanelKind kind)
{
    static const PanelShape intersect = fixedShape("IntersectControl", QT_TRANSLATE_NOOP("IntersectControl", "Intersection"), 160, 225, true, Right);
    static const PanelShape ijk = fixedShape("IJKControl", QT_TRANSLATE_NOOP("IJKControl", "IJK control"), 160, 200, true, Right, true);
    static const PanelShape opacity = {"OpacityControl", QT_TRANSLATE_NOOP("OpacityControl", "Opacity"), {160, 44}, {160, 44}, {99999, 44}, Preferred, Fixed, true, Left, false, false};
    static const PanelShape function = fixedShape("FunctionControl", QT_TRANSLATE_NOOP("FunctionControl", "Functions"), 160, 175, true, Right, true);
    static const PanelShape iso = fixedShape("IsoControl", QT_TRANSLATE_NOOP("IsoControl", "Isosurfaces control"), 160, 100, true, Right);
    static const PanelShape colorSize = fixedShape("ColorSizeControl", QT_TRANSLATE_NOOP("ColorSizeControl", "Color size control"), 160, 130, true, Right);
    static const PanelShape gradient = fixedShape("GradientControl", QT_TRANSLATE_NOOP("GradientControl", "Gradient"), 160, 250, true, Left);
    static const PanelShape zones = fixedShape("ZonesControl", QT_TRANSLATE_NOOP("ZonesControl", "Zones"), 160, 175, false, Right, true);
    static const PanelShape stereo = fixedShape("Stereo3DControl", QT_TRANSLATE_NOOP("Stereo3DControl", "Stereo 3D settings"), 160, 180, true, Left);
    static const PanelShape materials = fixedShape("MaterialsControl", QT_TRANSLATE_NOOP("MaterialsControl", "Materials"), 160, 155, false, Right);
    static const PanelShape objects = {"ObjectsControl", QT_TRANSLATE_NOOP("ObjectsControl", "Objects"), {225, 230}, {225, 210}, {88888, 230}, Fixed, Preferred, false, Left, false, false};
    static const PanelShape point = fixedShape("PointControl", QT_TRANSLATE_NOOP("PointControl", "Point control"), 160, 110, true, Right);
    static const PanelShape primitives = fixedShape("PrimitivesControl", QT_TRANSLATE_NOOP("PrimitivesControl", "Primitives"), 160, 155, false, Right, false, true);
    static const PanelShape neighbours = fixedShape("NeighboursControl", QT_TRANSLATE_NOOP("NeighboursControl", "Cells neighbours"), 160, 275, false, Left, false, true, Preferred);
    switch (kind) {
    case PanelKind::Intersect: return intersect;
    case PanelKind::IJK: return ijk;
    case PanelKind::Opacity: return opacity;
    case PanelKind::Function: return function;
    case PanelKind::Iso: return iso;
    case PanelKind::ColorSize: return colorSize;
    case PanelKind::Gradient: return gradient;
    case PanelKind::Zones: return zones;
    case PanelKind::Stereo3D: return stereo;
    case PanelKind::Materials: return materials;
    case PanelKind::Objects: return objects;
    case PanelKind::Point: return point;
    case PanelKind::Primitives: return primitives;
    case PanelKind::Neighbours: return neighbours;
    }
    return objects;
}

void Ui_PanelFrame::setupFrame(QDockWidget* dock, PanelKind kind)
{
    const PanelShape& shape = panelShape(kind);
    if (dock->objectName().isEmpty()) dock->setObjectName(shape.className);
    dock->resize(shape.size);
    QSizePolicy policy(shape.horizontal, shape.vertical);
    policy.setHeightForWidth(dock->sizePolicy().hasHeightForWidth());
    dock->setSizePolicy(policy);
    dock->setMinimumSize(shape.minimum);
    dock->setMaximumSize(shape.maximum);
    if (shape.leftRightOnly) dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    dockWidgetContents = new QWidget();
    dockWidgetContents->setObjectName("dockWidgetContents");
}

void Ui_PanelFrame::retranslateFrame(QDockWidget* dock, PanelKind kind)
{
    const PanelShape& shape = panelShape(kind);
    dock->setWindowTitle(QCoreApplication::translate(shape.className, shape.title));
}

void refreshModel(GLWidget* view, ModelClass* model, bool followSlices)
{
    if (!view || !model) return;
    model->needUpdate = 1;
    model->sliceI = model->sliceJ = model->sliceK = -1;
    const MainWindowLink* host = view->getMainWindow();
    const auto* ijk = followSlices && host ? static_cast<IJKControl*>(host->panel(PanelKind::IJK)) : nullptr;
    if (ijk) {
        const int i = ijk->ui->set_i->value(), j = ijk->ui->set_j->value(), k = ijk->ui->set_k->value();
        if (i >= 0 || j >= 0 || k >= 0) {
            model->sliceI = i;
            model->sliceJ = j;
            model->sliceK = k;
        }
    }
    GLContextGuard guard(view);
    model->updateView();
}

void redrawView(GLWidget* view, bool colorLines)
{
    if (!view) return;
    const QAction* lines = windowAction(view, "actionViewColorLines");
    const MainWindowLink* host = view->getMainWindow();
    auto* colorSize = host ? static_cast<ColorSizeControl*>(host->panel(PanelKind::ColorSize)) : nullptr;
    if (colorLines && colorSize && lines && lines->isChecked())
        colorSize->ChangeView();
    else
        view->repaint();
}

BuildingStatus::BuildingStatus(QDockWidget* panel, GLWidget* view)
{
    const MainWindowLink* host = view ? view->getMainWindow() : nullptr;
    if (!host) return;
    statusBar = const_cast<MainWindowLink*>(host)->hostWindow()->statusBar();
    kept = statusBar->currentMessage();
    statusBar->showMessage(panelText(panel, "Building model..."));
}

BuildingStatus::~BuildingStatus() { restore(); }

void BuildingStatus::restore()
{
    if (restored) return;
    restored = true;
    if (statusBar) statusBar->showMessage(kept);
}

void addBuiltModel(GLWidget* view, ModelClass* model, ModelClass* source, BuildingStatus& status)
{
    GLContextGuard guard(view);
    model->takeDrawSwitches(view->config);
    view->joinModel(model, source, false);
    view->updateInterface();
    status.restore();
    redrawView(view, true);
}

void warnNoPoints(QDockWidget* panel)
{
    dialogs().warning(panel, panelText(panel, "There is no points"), panelText(panel, "Warning"));
}

QAction* windowAction(const GLWidget* view, const char* objectName)
{
    MainWindowLink* host = view ? view->getMainWindow() : nullptr;
    return host ? host->hostWindow()->findChild<QAction*>(objectName) : nullptr;
}

bool readPointText(const QString& text, double target[3])
{
    const QStringList parts = text.split(';', Qt::SkipEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 3) return false;
    for (int i = 0; i < 3; ++i) target[i] = parts[i].toDouble();
    return true;
}

QString pointText(const double p[3], int decimalsX, int decimalsY, int decimalsZ)
{
    return QString::number(p[0], 'f', decimalsX) + ';' + QString::number(p[1], 'f', decimalsY) + ';' +
           QString::number(p[2], 'f', decimalsZ);
}
