// Models joining the view: loading a file, adding a model, scene scripts, dropped files,
// and the placement slots that fit, centre and align models.
#include "view/gl_widget.h"

#include "files/script_entries.h"
#include "geometry/transform_matrix.h"
#include "files/open_and_prepare.h"
#include "model/clip_plane_class.h"
#include "model/model_class.h"
#include "view/frame_hold.h"
#include "view/gl_context_guard.h"
#include "view/main_window_link.h"
#include "view/picked_vertex.h"
#include "view/wait_cursor.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMimeData>
#include <QStatusBar>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstring>

namespace {
// 3 over the model's largest size; 1 when that size gives no finite scale.
float screenScale(const ModelClass& model)
{
    const float size = model.maxSize();
    const float scale = 3.0f / size;
    return size > 0.0f && std::isfinite(scale) ? scale : 1.0f;
}

// The view shows -1..1 across its shorter side and more across the longer one, so a model
// inside that square stays whole at every aspect ratio. A fitted model's box fills this
// share of it.
constexpr float kFitShare = 0.9f;

// The scale at which the model's box, seen along the view axis with the placement reset,
// lies in the square: measured from its centre when it is centred, else from the origin.
// A box flat to the view axis is measured along that axis; 1 when nothing gives a scale.
float viewFitScale(const ModelClass& model, bool centred)
{
    auto reach = [&](int axis) {
        const float lo = model.bboxMin[axis], hi = model.bboxMax[axis];
        return centred ? (hi - lo) / 2.0f : std::max(std::fabs(lo), std::fabs(hi));
    };
    float across = std::max(reach(0), reach(1));
    if (!(across > 0.0f)) across = reach(2);
    const float scale = kFitShare / across;
    return across > 0.0f && std::isfinite(scale) ? scale : 1.0f;
}

// The scale goes along with the matrix: the normal matrix and the next model's scale
// are derived from it.
void copyPlacement(const TransformMatrix& from, TransformMatrix& to)
{
    if (&from == &to) return;
    std::memcpy(to.matrix, from.matrix, sizeof to.matrix);
    to.scaleFactor = from.scaleFactor;
    to.updateRotation();
    to.updateNormalMatrix();
}

void showStatus(const GLWidget* view, const QString& text)
{
    if (MainWindowLink* host = view->getMainWindow()) host->hostWindow()->statusBar()->showMessage(text);
}
}  // namespace

int GLWidget::loadModel(const QString& fileName)
{
    GLContextGuard guard(this);
    std::optional<WaitCursor> wait(std::in_place);
    MainWindowLink* host = getMainWindow();
    auto* model = new ModelClass;
    OpenSteps steps;
    steps.viewEdges = 0;
    if (host && host->isChecked(ViewToggle::ContourEdges)) steps.viewEdges = 1;
    if (host && host->isChecked(ViewToggle::SurfaceEdges)) steps.viewEdges = 2;
    steps.viewPoints = host && host->isChecked(ViewToggle::Points);
    steps.listBase = nextListId;
    steps.buildView = false;  // addModel builds them once the colours are in
    steps.reached = [this](OpenSteps::Step step) {
        if (step == OpenSteps::Opened) {
            showStatus(this, tr("Preparing data for draw..."));
        } else {
            massSelectMode = false;
            showStatus(this, tr("Drawing..."));
        }
    };
    // A model whose data cannot be prepared is dropped like one that cannot be read.
    const int code = openAndPrepare(*model, fileName, &config, steps);
    if (code != ERR_NONE) {
        delete model;
    } else {
        if (config.visOnlyOneModel)
            for (int i = 1; i < modelList.count(); ++i)
                if (modelList.at(i)->isVisible()) modelList.at(i)->setVisible(false);
        placeNewModel(model, true);
        addModel(model, true);
    }
    wait.reset();
    if (guard.isCurrent()) resizeGL(width(), height());
    updateGL();
    return code;
}

void GLWidget::placeNewModel(ModelClass* model, bool place)
{
    if (place) {
        const ModelClass* current = modelList.active();
        const bool fit = modelList.count() < 2 || config.scaleToScreen;
        model->scale(fit ? viewFitScale(*model, centresNewModels()) : current->transform->scaleFactor);
        if (config.tmatrix && modelList.activeIndex() > 0) copyPlacement(*current->transform, *model->transform);
    }
    model->clipPlane->computePolygon(model->bboxMin, model->bboxMax);
    model->clipPlane->setMatrix(model->transform);
}

bool GLWidget::addPreparedModel(ModelClass* model, bool place)
{
    GLContextGuard guard(this);
    model->setListBase(nextListId);
    // Like a file that cannot be prepared, the model is dropped.
    if (model->prepareData() != ERR_NONE) {
        delete model;
        return false;
    }
    model->needUpdate = 1;
    placeNewModel(model, place);
    addModel(model, true);
    return true;
}

void GLWidget::joinModel(ModelClass* model, ModelClass* parent, bool freshView)
{
    const FrameHold hold(this);  // the panels that appear with it resize the view
    modelList.append(model, parent);
    applyColorsToModels();
    if (freshView) {
        model->sliceI = model->sliceJ = model->sliceK = -1;
        model->updateView();
    }
    modelList.setActive(modelList.count() - 1);
    nextListId += 5 * static_cast<int>(model->meshes.size() + model->grids.size());
}

void GLWidget::addModel(ModelClass* model, bool centre)
{
    GLContextGuard guard(this);
    const FrameHold hold(this);
    joinModel(model, nullptr, true);
    // The Objects panel's tree, reached through the scene's row.
    const QTreeWidgetItem* sceneItem = modelList.scene()->treeItem;
    if (QTreeWidget* tree = sceneItem ? sceneItem->treeWidget() : nullptr) {
        tree->clearSelection();
        if (model->treeItem && model->treeItem->treeWidget() == tree) model->treeItem->setSelected(true);
    }
    if (centre && centresNewModels()) moveCenter();
    updateInterface();
    model->glWidget = this;
    updateGL();
}

int GLWidget::loadSceneScript(const QString& fileName, ScriptEntries* files)
{
    GLContextGuard guard(this);
    int code;
    {
        ModelClass reader;
        code = reader.readHxLoadList(fileName, files);
    }
    modelList.setActive(1);
    resizeToWidget();
    updateGL();
    moveCenter();
    transformAll();
    resizeToWidget();
    updateGL();
    if (MainWindowLink* host = getMainWindow()) host->setCurrentFile(fileName);
    return code;
}

void GLWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat("text/uri-list")) event->acceptProposedAction();
}

void GLWidget::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl& url : urls) {
        // Anything but a local file would become an empty path.
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (!QFileInfo(path).isDir()) {
            openDropped(path);
            continue;
        }
        const QFileInfoList entries = QDir(path).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo& entry : entries) openDropped(entry.absoluteFilePath());
    }
    event->acceptProposedAction();
}

void GLWidget::openDropped(const QString& path)
{
    MainWindowLink* host = getMainWindow();
    if (!host) return;
    host->setCurrentFile(path);
    host->setLastFolder(QFileInfo(path).absolutePath());
    host->loadFile(path);
    host->hostWindow()->statusBar()->clearMessage();
}

void GLWidget::moveCenter()
{
    ModelClass* model = modelList.active();
    if (model && modelList.activeIndex() > 0) {
        const PickRecord& pick = model->currentPick;
        if (pick.kind < 1 || pick.pickType == 2) {
            model->transform->moveToOrigin(model->center);
        } else if (pick.pickType == 1) {
            if (const double* v = pickedVertex(*model, pick)) {
                const float p[3] = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
                model->transform->moveToOrigin(p);
            }
        }
    }
    updateGL();
}

void GLWidget::rescaleModel()
{
    if (ModelClass* model = modelList.active()) {
        TransformMatrix& t = *model->transform;
        t.reset();
        t.moveToOrigin(model->center);
        t.scale(screenScale(*model));
    }
    resizeToWidget();
    updateGL();
}

bool GLWidget::centresNewModels() const { return config.autocenter && !config.tmatrix; }

void GLWidget::fitToView(ModelClass* model)
{
    model->resetTransform();
    const bool centred = centresNewModels();
    model->scale(viewFitScale(*model, centred));
    if (centred) model->transform->moveToOrigin(model->center);
}

void GLWidget::transformAll()
{
    const ModelClass* current = modelList.active();
    if (current && modelList.activeIndex() > 0)
        for (int i = 1; i < modelList.count(); ++i)
            if (i != modelList.activeIndex()) copyPlacement(*current->transform, *modelList.at(i)->transform);
    updateGL();
}
