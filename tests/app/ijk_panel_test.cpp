// The IJK panel against the real window: labels and ranges from the grids, slices and the
// boundary, one zone alone, coloured lines and the slices' grid lines.
#include "panel_models.h"
#include "panels/ijk_control.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTranslator>

namespace {
// Reads the dock pointer afresh on each call. Creating the panel again or refreshing the window
// can replace the dock, so a reference taken earlier must not be used after that.
IJKControl& panelOf(Session& s)
{
    IJKControl* panel = s.ui().ijkDock;
    EXPECT_NE(panel, nullptr);
    return *panel;
}

// The slices the model is cut by, in the order I, J, K; -1 means no slice on that axis.
std::vector<int> sliceOf(const ModelClass* model) { return {model->sliceI, model->sliceJ, model->sliceK}; }

// The choice stored by the panel, in the order I, J, K, zone. It is separate from the slices: a
// stored position can exist while no slice is applied.
std::vector<int> positionOf(const ModelClass* model)
{
    return {model->ijkPosition[0], model->ijkPosition[1], model->ijkPosition[2], model->ijkPosition[3]};
}

// One grid whose function is the sum of the coordinates, so it varies along each axis. The
// function's name and kind are set as well, since the values alone are only grid data.
ModelClass* functionGridModel(int I, int J, int K)
{
    GridClass* grid = unitGrid(I, J, K);
    addVertexFunction(*grid, [](const double* p) { return p[0] + p[1] + p[2]; });
    ModelClass* model = zonesModel("f", {}, {grid});
    model->nodeFunctionNames = {"f"};
    model->functionKind = 1;
    return model;
}
}  // namespace

TEST(IJKPanel, LabelsAndRangesComeFromTheGrids)
{
    Session s;
    s.show();
    addToView(s, zonesModel("g", {}, {unitGrid(10, 20, 30)}));
    IJKControl& panel = panelOf(s);
    EXPECT_EQ(panel.ui->label_i->text(), "I [0:9]");
    EXPECT_EQ(panel.ui->label_j->text(), "J [0:19]");
    EXPECT_EQ(panel.ui->label_k->text(), "K [0:29]");
    EXPECT_EQ(panel.ui->label_z->text(), "Zone [0:0]");
    EXPECT_EQ(panel.ui->set_j->maximum(), 19);
    EXPECT_EQ(panel.ui->set_z->maximum(), 0);
    // One step below the first index leaves room for -1, the value for no slice.
    EXPECT_EQ(panel.ui->set_i->minimum(), -1);

    QTranslator russian;
    ASSERT_TRUE(russian.load(":/ru_translate"));
    // The translator is present only while the panel is built, and the Russian text is still
    // expected once it has been removed. The axis label reads the same in both languages.
    QCoreApplication::installTranslator(&russian);
    s.window().createPanel(PanelKind::IJK);
    QCoreApplication::removeTranslator(&russian);
    EXPECT_EQ(panelOf(s).ui->label_z->text(), QString::fromUtf8("Зоны [0:0]"));
    EXPECT_EQ(panelOf(s).ui->label_i->text(), "I [0:9]");
}

TEST(IJKPanel, ANewPanelShowsTheLastChoiceWithoutApplyingIt)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, zonesModel("g", {}, {unitGrid(4, 5, 6)}));
    // Written straight to the model, past the spins, so that the value 2 can reach the new panel
    // only from the stored position.
    model->ijkPosition[0] = 2;
    s.window().createPanel(PanelKind::IJK);
    IJKControl& panel = panelOf(s);
    EXPECT_EQ(panel.ui->set_i->value(), 2);
    EXPECT_TRUE(panel.ui->radioButton_boundary->isChecked());
    // The spin shows 2, yet the boundary stays chosen and no slice is set: filling the spins must
    // not act like a user's change.
    EXPECT_EQ(sliceOf(model), std::vector({-1, -1, -1}));
}

TEST(IJKPanel, ASpinValueShowsItsSliceAndMinusOneTheBoundary)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, zonesModel("g", {}, {unitGrid(4, 5, 6)}));
    const GridClass* grid = model->grids.first();
    // The vertex count of the uncut boundary, kept to recognise its return later.
    const int shell = grid->nViewVertices;
    IJKControl& panel = panelOf(s);
    panel.ui->set_i->setValue(2);
    EXPECT_TRUE(panel.ui->radioButton_surface->isChecked());
    EXPECT_EQ(positionOf(model), std::vector({2, -1, -1, -1}));
    EXPECT_EQ(sliceOf(model), std::vector({2, -1, -1}));
    EXPECT_EQ(grid->nViewVertices, 3 * 2 * 4 * 5);

    panel.ui->set_i->setValue(-1);
    EXPECT_TRUE(panel.ui->radioButton_boundary->isChecked());
    EXPECT_EQ(sliceOf(model), std::vector({-1, -1, -1}));
    EXPECT_EQ(grid->nViewVertices, shell);

    // Boundary with a slice value kept in the spin shows the shell.
    panel.ui->set_i->setValue(1);
    panel.ui->radioButton_boundary->setChecked(true);
    // Choosing the boundary clears the stored position in the model, while the spin goes on
    // showing 1.
    EXPECT_EQ(positionOf(model), std::vector({-1, -1, -1, -1}));
    EXPECT_EQ(grid->nViewVertices, shell);
    EXPECT_EQ(panel.ui->set_i->value(), 1);
}

TEST(IJKPanel, AZoneWhoseSliceGivesNothingKeepsItsView)
{
    Session s;
    s.show();
    // I = 3 lies beyond the small grid; J = 1 of a flat grid has no quadrilateral.
    ModelClass* model = addToView(s, zonesModel("g", {}, {unitGrid(2, 2, 2), unitGrid(4, 5, 6, 3), unitGrid(1, 3, 3, 9)}));
    const GridClass* small = model->grids[0];
    const GridClass* flat = model->grids[2];
    // Both counts must be above zero at the start, or finding them unchanged later would prove
    // nothing.
    const int smallShell = small->nViewVertices, flatShell = flat->nViewVertices;
    ASSERT_GT(smallShell, 0);
    ASSERT_GT(flatShell, 0);
    IJKControl& panel = panelOf(s);
    panel.ui->set_i->setValue(3);
    // I = 3 is the last index of the 4-vertex middle grid, so this zone is cut while the small
    // one, with indices 0 and 1, keeps its shell.
    EXPECT_EQ(model->grids[1]->nViewVertices, 3 * 2 * 4 * 5);
    EXPECT_EQ(small->nViewVertices, smallShell);
    EXPECT_NE(small->viewTriangles, nullptr);
    panel.ui->set_i->setValue(-1);
    panel.ui->set_j->setValue(1);
    // The J slice holds 4 by 6 vertices, which gives 3 * 5 quadrilaterals and 90 vertices. In the
    // flat grid the same slice is 1 by 3 vertices, so 0 * 2 quadrilaterals.
    EXPECT_EQ(model->grids[1]->nViewVertices, 3 * 2 * 3 * 5);
    EXPECT_EQ(flat->nViewVertices, flatShell);
    EXPECT_NE(flat->viewNormals, nullptr);
}

TEST(IJKPanel, AChosenZoneAloneKeepsItsSurface)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, zonesModel("g", {}, {unitGrid(6, 6, 6, 0, 1), unitGrid(3, 4, 2, 8, 2)}));
    IJKControl& panel = panelOf(s);
    EXPECT_EQ(panel.ui->label_z->text(), "Zone [0:1]");
    panel.ui->set_i->setValue(5);
    panel.ui->set_k->setValue(4);
    panel.ui->set_z->setValue(1);
    const GridClass* other = model->grids[0];
    // The zone that was not chosen loses its view arrays altogether, and its count falls to zero
    // with them.
    EXPECT_EQ(other->nViewVertices, 0);
    EXPECT_EQ(other->viewTriangles, nullptr);
    EXPECT_EQ(other->viewNormals, nullptr);
    EXPECT_EQ(other->texCoords, nullptr);
    // The ranges shrink to the chosen zone and the spins are clamped to the new ends: 5 becomes 2
    // and 4 becomes 1.
    EXPECT_EQ(panel.ui->set_i->value(), 2);
    EXPECT_EQ(panel.ui->set_k->value(), 1);
    EXPECT_EQ(panel.ui->set_j->maximum(), 3);
    EXPECT_EQ(panel.ui->label_i->text(), "I [0:2]");
    EXPECT_EQ(panel.ui->label_j->text(), "J [0:3]");
    // The model stores the clamped values, not the ones typed before the zone was chosen.
    EXPECT_EQ(positionOf(model), std::vector({2, -1, 1, 1}));
    EXPECT_GT(model->grids[1]->nViewVertices, 0);
}

TEST(IJKPanel, SlicesTakeTheColouredLinesAwayAndTheBoundaryOffersThemAgain)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, functionGridModel(4, 4, 4));
    model->setViewFaces(5);
    s.view().updateInterface();
    QAction* lines = s.ui().actionViewColorLines;
    // The actions and the model's flag are set by hand to agree with each other, as the panel has
    // to switch off both sides.
    s.ui().actionViewFacesFunction->setChecked(true);
    lines->setEnabled(true);
    lines->setChecked(true);
    model->setViewColorLines(true);
    model->needUpdate = 1;
    model->updateView();
    model->generateLines(&s.view().palette);
    const GridClass* grid = model->grids.first();
    // The lines have to exist before the slice, otherwise their removal would not be tested.
    ASSERT_GT(grid->nColorLinePoints, 0);

    IJKControl& panel = panelOf(s);
    panel.ui->set_i->setValue(1);
    EXPECT_FALSE(lines->isChecked());
    EXPECT_FALSE(lines->isEnabled());
    EXPECT_FALSE(model->isViewColorLines());
    panel.ui->set_i->setValue(-1);
    // Returning to the boundary only makes the action available. It does not check it again, which
    // is why the test sets it and the model's flag itself below.
    EXPECT_TRUE(lines->isEnabled());

    // A zone choice with no slice builds the coloured lines again.
    lines->setChecked(true);
    model->setViewColorLines(true);
    panel.ui->set_z->setValue(0);
    EXPECT_GT(grid->nColorLinePoints, 0);
}

TEST(IJKPanel, EdgesInIntersectionsAddTheSlicesGridLines)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, zonesModel("g", {}, {unitGrid(3, 3, 3)}));
    s.ui().actionViewSurfaceEdges->setChecked(true);
    model->setViewEdges(2);
    const GridClass* grid = model->grids.first();
    // Taken before any slice, with surface edges on, so that the slice's own lines show up as a
    // difference.
    const int ordinary = grid->nLinePoints;
    IJKControl& panel = panelOf(s);
    panel.ui->set_i->setValue(1);
    panel.ui->checkBox_edges->setChecked(true);
    EXPECT_EQ(model->getViewEdges(), 3);
    // The slice has 3 by 3 vertices: 3 lines of 2 segments in each of 2 directions make 12
    // segments, with 2 points each, so 24.
    EXPECT_EQ(grid->nLinePoints, ordinary + 24);

    panel.ui->radioButton_boundary->setChecked(true);
    // Leaving the slice takes edge mode 3 back to 2 and removes the 24 added points.
    EXPECT_EQ(model->getViewEdges(), 2);
    EXPECT_EQ(grid->nLinePoints, ordinary);
    EXPECT_EQ(sliceOf(model), std::vector({-1, -1, -1}));
}

TEST(IJKPanel, TheChoiceSurvivesARefresh)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, zonesModel("g", {}, {unitGrid(4, 5, 6)}));
    panelOf(s).ui->set_j->setValue(3);
    s.view().updateInterface();
    // Deferred deletions are carried out before the panel is looked up again, so the value read
    // below belongs to the panel that outlives the refresh.
    flushDeletes();
    EXPECT_EQ(positionOf(model), std::vector({-1, 3, -1, -1}));
    EXPECT_EQ(panelOf(s).ui->set_j->value(), 3);
}

TEST(IJKPanel, WithoutAModelTheSpinsKeepTheirStartingRanges)
{
    Session s;
    // The panel is created directly, as no model is there to bring it up. Labels stay without a
    // range, and a changed spin must still switch the radio button with no model to cut.
    s.window().createPanel(PanelKind::IJK);
    IJKControl& panel = panelOf(s);
    EXPECT_EQ(panel.ui->label_i->text(), "I");
    EXPECT_EQ(panel.ui->label_z->text(), "ZONE");
    EXPECT_EQ(panel.ui->set_i->maximum(), 1);
    panel.ui->set_i->setValue(1);
    EXPECT_TRUE(panel.ui->radioButton_surface->isChecked());
}
