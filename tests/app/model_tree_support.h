#pragma once
// Small models joined to a session's view, sections under them, and the Objects tree's
// selection, for the tests of panels, interface state and navigation.
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "geometry/transform_matrix.h"
#include "panels/objects_control.h"
#include "panels/panel_frame.h"
#include "session_fixture.h"
#include "support/mesh_blocks.h"

#include <QCoreApplication>
#include <QTreeWidget>

#include <initializer_list>

struct MeshOptions {
    bool materials = false;
    int zones = 1;
};

// A model of triangle zones in the plane z = 0.
inline ModelClass* meshModel(const QString& name, MeshOptions options = {})
{
    auto* model = new ModelClass;
    model->name = name;
    for (int i = 0; i < options.zones; ++i) {
        auto* zone = new MeshClass;
        setVertices(*zone, {0, 0, 0, 2, 0, 0, 0, 1, 0, 2, 1, 0});
        if (options.materials)
            setCells(*zone, 3, {0, 1, 2, 1, 3, 2}, {1, 2});
        else
            setCells(*zone, 3, {0, 1, 2, 1, 3, 2});
        model->meshes.append(zone);
    }
    return model;
}

// A model of one 2 x 2 x 2 grid zone.
inline ModelClass* gridModel(const QString& name)
{
    auto* model = new ModelClass;
    model->name = name;
    auto* grid = new GridClass;
    grid->I = grid->J = grid->K = 2;
    grid->nVertices = 8;
    grid->xyz = allocArray<double>(24);
    for (int v = 0; v < 8; ++v)
        for (int a = 0; a < 3; ++a) grid->xyz[3 * v + a] = (v >> a) & 1;
    model->grids.append(grid);
    return model;
}

// Joins the model to the view as a loaded file does; it becomes current.
inline ModelClass* addToView(Session& s, ModelClass* model)
{
    GLWidget& view = s.view();
    model->setListBase(view.nextListId);
    EXPECT_EQ(model->prepareData(), 0);
    view.addModel(model, false);
    return model;
}

// A model built by a panel, hung under its source.
inline ModelClass* addSection(Session& s, ModelClass* source, const QString& name)
{
    ModelClass* section = meshModel(name);
    section->setListBase(s.view().nextListId);
    EXPECT_EQ(section->prepareData(), 0);
    BuildingStatus status(s.ui().objectsDock, &s.view());
    addBuiltModel(&s.view(), section, source, status);
    return section;
}

inline QTreeWidget& objectsTree(Session& s) { return *s.ui().objectsDock->ui->treeWidget_objects; }

// Exactly these models' rows selected.
inline void selectRows(Session& s, std::initializer_list<ModelClass*> models)
{
    objectsTree(s).clearSelection();
    for (ModelClass* model : models) model->treeItem->setSelected(true);
}

// Removed panels are deleted once control is back in the event loop.
inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

inline bool matricesNear(const float* a, const float* b, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}
