/*
 * Shows the active model's grids either as a boundary or as index slices, and keeps the panel, the
 * model and the window's actions in step. A spin change passes through ChangeIJK, which picks the
 * radio button and calls ChangeView; a radio button calls ChangeView directly. ChangeView stores
 * the choice in the model, rebuilds the surfaces and ends in DrawEdges, which the edges box also
 * calls by itself. Signals of the spins and radio buttons are blocked while these methods move
 * them, so that one user action leads to one rebuild.
 */
#include "panels/ijk_control.h"

#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "model/model_class.h"
#include "view/gl_context_guard.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <GL/gl.h>

namespace {
QLabel* axisLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// -1 is no slice on that axis (or no zone).
QSpinBox* sliceSpin(QWidget* parent, const char* name)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    spin->setReadOnly(false);
    // The range comes before the value: a new spin box starts with a minimum of 0, and -1 would be
    // clamped to 0.
    spin->setRange(-1, 1);
    spin->setValue(-1);
    return spin;
}

QString rangeText(const char* axis, int last) { return QString("%1 [0:%2]").arg(axis).arg(last); }

bool noSlice(int i, int j, int k) { return i < 0 && j < 0 && k < 0; }

// A null action counts as unchecked, so callers pass the result of windowAction straight in.
bool checked(const QAction* action) { return action && action->isChecked(); }
}  // namespace

void Ui_IJKControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::IJK);
    layoutWidget = formWidget<QWidget>(dockWidgetContents, "layoutWidget");
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName("gridLayout");
    gridLayout->setContentsMargins(0, 0, 0, 0);
    QLabel** labels[] = {&label_i, &label_j, &label_k, &label_z};
    QSpinBox** spins[] = {&set_i, &set_j, &set_k, &set_z};
    const char* labelNames[] = {"label_i", "label_j", "label_k", "label_z"};
    const char* spinNames[] = {"set_i", "set_j", "set_k", "set_z"};
    for (int row = 0; row < 4; ++row) {
        *labels[row] = axisLabel(layoutWidget, labelNames[row]);
        gridLayout->addWidget(*labels[row], row, 0);
        *spins[row] = sliceSpin(layoutWidget, spinNames[row]);
        gridLayout->addWidget(*spins[row], row, 1);
    }
    layoutWidget3 = formWidget<QWidget>(dockWidgetContents, "layoutWidget3");
    verticalLayout = new QVBoxLayout(layoutWidget3);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    radioButton_boundary = new QRadioButton(layoutWidget3);
    radioButton_boundary->setObjectName("radioButton_boundary");
    radioButton_boundary->setChecked(true);
    verticalLayout->addWidget(radioButton_boundary);
    radioButton_surface = new QRadioButton(layoutWidget3);
    radioButton_surface->setObjectName("radioButton_surface");
    verticalLayout->addWidget(radioButton_surface);
    checkBox_edges = formWidget<QCheckBox>(dockWidgetContents, "checkBox_edges");
    FormRows(dockWidgetContents).row(layoutWidget3).row(checkBox_edges).row(layoutWidget);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void Ui_IJKControl::retranslateUi(QDockWidget* dock)
{
    auto translate = [](const char* source) { return QCoreApplication::translate("IJKControl", source); };
    retranslateFrame(dock, PanelKind::IJK);
    label_i->setText(translate("I"));
    label_j->setText(translate("J"));
    label_k->setText(translate("K"));
    label_z->setText(translate("ZONE"));
    radioButton_boundary->setText(translate("Boundary"));
    radioButton_surface->setText(translate("Coordinate surface"));
    checkBox_edges->setText(translate("Edges in intersections"));
}

IJKControl::IJKControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_)
{
    const ModelClass* model = view && view->modelList.activeIndex() >= 1 ? view->modelList.active() : nullptr;
    if (model && !model->grids.isEmpty()) {
        // Set before the connections exist, so nothing is applied.
        boundSpins(-1);
        // boundSpins has widened the ranges by now; under the initial limit of 1 a stored slice of
        // 5 would be clamped to 1.
        ui->set_i->setValue(model->ijkPosition[0]);
        ui->set_j->setValue(model->ijkPosition[1]);
        ui->set_k->setValue(model->ijkPosition[2]);
        ui->set_z->setRange(-1, int(model->grids.size()) - 1);
        ui->set_z->setValue(model->ijkPosition[3]);
        ui->label_z->setText(tr("Zone [0:") + QString::number(model->grids.size() - 1) + "]");
    }
    // One apply per change: the button turned off by the exclusive group does not apply again.
    for (QRadioButton* radio : {ui->radioButton_boundary, ui->radioButton_surface})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ChangeView();
        });
    connect(ui->checkBox_edges, &QCheckBox::toggled, this, &IJKControl::DrawEdges);
    for (QSpinBox* spin : {ui->set_i, ui->set_j, ui->set_k, ui->set_z})
        connect(spin, &QSpinBox::valueChanged, this, &IJKControl::ChangeIJK);
    show();
}

// Needs a view with an active model and a zone below the number of grids, which both callers make
// sure of. A zone of -1 takes maxI, maxJ and maxK from the model instead of one grid's sizes.
void IJKControl::boundSpins(int zone)
{
    const ModelClass* model = view->modelList.active();
    int dims[3] = {model->maxI, model->maxJ, model->maxK};
    if (zone >= 0) {
        const GridClass* g = model->grids[zone];
        dims[0] = g->I;
        dims[1] = g->J;
        dims[2] = g->K;
    }
    QLabel* labels[] = {ui->label_i, ui->label_j, ui->label_k};
    QSpinBox* spins[] = {ui->set_i, ui->set_j, ui->set_k};
    const char* axes[] = {"I", "J", "K"};
    for (int a = 0; a < 3; ++a) {
        labels[a]->setText(rangeText(axes[a], dims[a] - 1));
        // Lowering a value here is part of this apply, not a new one.
        const QSignalBlocker blocker(spins[a]);
        // Going from a grid with I = 20 to one with I = 8 turns a value of 15 into 7, the last
        // index, and the range into -1 to 7.
        if (spins[a]->value() > dims[a] - 1) spins[a]->setValue(dims[a] - 1);
        spins[a]->setRange(-1, dims[a] - 1);
    }
}

void IJKControl::ChangeIJK()
{
    {
        // Checking one button unchecks the other; the apply follows once, below.
        const QSignalBlocker boundary(ui->radioButton_boundary);
        const QSignalBlocker surface(ui->radioButton_surface);
        // The zone is left out of the test: with the three axes at -1 a zone change keeps the
        // boundary. A single axis at 0 or more is enough for the surface button.
        if (noSlice(ui->set_i->value(), ui->set_j->value(), ui->set_k->value()))
            ui->radioButton_boundary->setChecked(true);
        else
            ui->radioButton_surface->setChecked(true);
    }
    ChangeView();
}

void IJKControl::ChangeView()
{
    if (!view) return;
    if (view->modelList.count() < 2) {
        DrawEdges();
        return;
    }
    ModelClass* model = view->modelList.active();
    const int z = ui->set_z->value();
    // The zone spin may still hold a value chosen for another model with more grids, so it is
    // checked before it is used as an index.
    if (!model || z < -1 || z >= model->grids.size()) return;
    GLContextGuard guard(view);
    model->clearSelection();
    QAction* colorLines = windowAction(view, "actionViewColorLines");
    if (noSlice(ui->set_i->value(), ui->set_j->value(), ui->set_k->value())) {
        if (colorLines && checked(windowAction(view, "actionViewFacesFunction"))) colorLines->setEnabled(true);
    } else if (colorLines) {
        // Coloured lines are not offered on slices.
        if (colorLines->isChecked()) {
            model->setViewColorLines(false);
            model->clearColorLines();
        }
        colorLines->setChecked(false);
        colorLines->setEnabled(false);
    }

    // Must run before the spins are read: it may lower them to fit the chosen zone, and the
    // lowered values are the ones to apply.
    boundSpins(z);
    int i = -1, j = -1, k = -1;
    if (ui->radioButton_boundary->isChecked()) {
        const QSignalBlocker blocker(ui->radioButton_surface);
        ui->radioButton_surface->setChecked(false);
    } else {
        i = ui->set_i->value();
        j = ui->set_j->value();
        k = ui->set_k->value();
    }
    // Kept so that a panel built later for this model can start from the same choice. The boundary
    // is stored as three times -1 even if the spins still hold slices.
    model->ijkPosition[0] = i;
    model->ijkPosition[1] = j;
    model->ijkPosition[2] = k;
    model->ijkPosition[3] = z;

    // Any slice in the spins has unchecked the action above, so this holds only when all three
    // stand at -1.
    const bool lines = checked(colorLines);
    if (lines) model->clearColorLines();
    // The flag is up for the first updateView, which makes the texture coordinates, and taken down
    // before the second, which has to bring in the lines.
    model->needUpdate = 1;
    model->sliceI = model->sliceJ = model->sliceK = -1;
    if (noSlice(i, j, k)) {
        model->prepareData();
    } else {
        for (GridClass* grid : model->grids) grid->intersectIJK(i, j, k);
        model->sliceI = i;
        model->sliceJ = j;
        model->sliceK = k;
    }
    model->updateView();
    if (noSlice(i, j, k) && lines) {
        // Lines come from the texture coordinates that the update has just made.
        model->generateLines(&view->palette);
        model->needUpdate = 0;
        model->updateView();
    }
    if (z != -1) {
        // Only the chosen zone keeps its surface in the view.
        for (int g = 0; g < model->grids.size(); ++g) {
            if (g == z) continue;
            GridClass* grid = model->grids[g];
            // The count goes to zero together with the arrays, so it never promises vertices that
            // have been released. With zone 1 of three chosen, this happens to grids 0 and 2.
            grid->nViewVertices = 0;
            releaseArray(grid->viewTriangles);
            releaseArray(grid->viewNormals);
            releaseArray(grid->texCoords);
            // Deleting a display list needs a current context; a listBase of 0 means that the grid
            // has no lists.
            if (grid->listBase != 0 && guard.isCurrent()) glDeleteLists(grid->listBase + 2, 1);
        }
    }
    DrawEdges();
}

void IJKControl::DrawEdges()
{
    qDebug() << "DrawEdges";
    if (!view) return;
    ModelClass* model = view->modelList.count() >= 2 ? view->modelList.active() : nullptr;
    if (!model) {
        view->update();
        return;
    }
    GLContextGuard guard(view);
    const bool boundary = ui->radioButton_boundary->isChecked();
    int i = ui->set_i->value(), j = ui->set_j->value(), k = ui->set_k->value();
    // 0 stands for neither action checked, 1 for contour edges, 2 for surface edges; 3 is kept for
    // slices with their grid lines and never comes from the actions.
    int mode = 0;
    if (checked(windowAction(view, "actionViewContourEdges")))
        mode = 1;
    else if (checked(windowAction(view, "actionViewSurfaceEdges")))
        mode = 2;
    if (ui->checkBox_edges->isChecked() && !noSlice(i, j, k) && !boundary) {
        model->setViewEdges(mode);
        for (GridClass* grid : model->grids) grid->constructIntersectEdges(i, j, k, 3 * grid->nLinePoints);
        model->setViewEdges(3);
    } else {
        // Mode 3 doubles as the mark that slice lines are in the grids. In any other mode there is
        // nothing to take away, and the slice indices are left as they were.
        if (model->getViewEdges() != 3) {
            view->update();
            return;
        }
        for (GridClass* grid : model->grids) {
            grid->nLinePoints = 0;
            releaseArray(grid->linePoints);
        }
        model->setViewEdges(mode);
        // The boundary shows no slice, whatever the spins still hold.
        if (boundary) i = j = k = -1;
    }
    // Written again because the edges box reaches this point without passing through ChangeView.
    model->sliceI = i;
    model->sliceJ = j;
    model->sliceK = k;
    model->needUpdate = 0;
    model->updateView();
    view->update();
}
