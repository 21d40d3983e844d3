#pragma once
// Models of mesh and grid zones for the tests of the panels that cut and restrict the
// current model, and the steps a user takes on those panels.
#include "geometry/grid_test_support.h"
#include "model_tree_support.h"

#include <QAbstractButton>
#include <QListWidget>

#include <initializer_list>
#include <set>

// A row of n unit hexahedra along x from x0; cell c spans x0 + c to x0 + c + 1.
inline MeshClass* hexRow(int n, double x0, int zoneNumber = 0)
{
    auto* zone = new MeshClass;
    makeCubeBlock(*zone, n, 1, 1, BlockCells::Hexahedra);
    for (int v = 0; v < zone->nVertices; ++v) zone->xyz[3 * v] += x0;
    zone->zoneNumber = zoneNumber;
    return zone;
}

// A grid of unit spacing whose vertex (i, j, k) lies at (x0 + i, j, k).
inline GridClass* unitGrid(int I, int J, int K, double x0 = 0, int zoneNumber = 0)
{
    std::vector<double> xs = unitSteps(I);
    for (double& x : xs) x += x0;
    GridClass* zone = makeGrid(xs, unitSteps(J), unitSteps(K)).release();
    zone->zoneNumber = zoneNumber;
    return zone;
}

inline ModelClass* zonesModel(const QString& name, std::initializer_list<MeshClass*> meshes,
                              std::initializer_list<GridClass*> grids = {})
{
    auto* model = new ModelClass;
    model->name = name;
    for (MeshClass* zone : meshes) model->meshes.append(zone);
    for (GridClass* zone : grids) model->grids.append(zone);
    return model;
}

inline void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

inline QStringList rowTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
    return texts;
}

inline int selectedCount(const QListWidget* list) { return int(list->selectedItems().size()); }

// Exactly these rows selected.
inline void selectOnly(QListWidget* list, std::initializer_list<int> rows)
{
    list->clearSelection();
    for (int row : rows) list->item(row)->setSelected(true);
}

inline std::set<int> asSet(const QList<int>& numbers) { return {numbers.begin(), numbers.end()}; }

// The (kind, cell) of every view triangle of a mesh zone.
inline std::vector<std::pair<int, int>> viewCells(const MeshClass* zone)
{
    std::vector<std::pair<int, int>> cells;
    for (int t = 0; t < zone->nViewVertices / 3; ++t)
        cells.emplace_back(zone->triangleCells[2 * t], zone->triangleCells[2 * t + 1]);
    return cells;
}
