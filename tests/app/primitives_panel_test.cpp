// The Primitives panel against the real window: the cell kinds it lists and the kinds it
// lets the mesh zones draw.
#include "panel_models.h"
#include "panels/primitives_control.h"

#include <QPushButton>
#include <QTranslator>

namespace {
PrimitivesControl& panelOf(Session& s)
{
    // Looked up at each call, so a test that has refreshed the interface asks again instead of
    // keeping an old reference.
    PrimitivesControl* panel = s.ui().primitivesDock;
    EXPECT_NE(panel, nullptr);
    return *panel;
}

// A triangle, a quadrilateral and, with tetrahedra, one tetrahedron.
MeshClass* mixedZone(bool tetrahedra)
{
    auto* zone = new MeshClass;
    // Five points as x, y, z triples: 0 is the origin, 1 to 3 lie one unit along each axis, and 4
    // is (1,1,0). The quadrilateral 0, 1, 4, 2 therefore runs round the unit square in z = 0.
    setVertices(*zone, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0});
    setCells(*zone, KIND_TRIANGLE, {0, 1, 3});
    setCells(*zone, KIND_QUAD, {0, 1, 4, 2});
    if (tetrahedra) setCells(*zone, KIND_TETRAHEDRON, {0, 1, 2, 3});
    return zone;
}
}  // namespace

TEST(PrimitivesPanel, ListsThePresentKindsOnceAllSelected)
{
    Session s;
    s.show();
    addToView(s, zonesModel("m", {mixedZone(false), mixedZone(true)}));
    PrimitivesControl& panel = panelOf(s);
    // Both zones hold a triangle and a quadrilateral, yet each kind gets one row. The tetrahedron
    // of the second zone alone is enough to list its kind.
    EXPECT_EQ(rowTexts(panel.ui->listWidget_primitives), (QStringList{"3", "4", "Tetrahedron"}));
    EXPECT_EQ(selectedCount(panel.ui->listWidget_primitives), 3);
    EXPECT_EQ(panel.presentKinds[KIND_TETRAHEDRON], 1);
    EXPECT_EQ(panel.presentKinds[KIND_HEXAHEDRON], 0);
}

TEST(PrimitivesPanel, ApplyDrawsOnlyTheSelectedKindsInEveryZone)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, zonesModel("m", {mixedZone(false), mixedZone(true)}));
    PrimitivesControl& panel = panelOf(s);
    // Rows count from 0, so 2 is the tetrahedron, after "3" and "4".
    selectOnly(panel.ui->listWidget_primitives, {2});
    click(panel.ui->pushButton_apply);
    for (const MeshClass* zone : model->meshes) {
        // The flags are set in both zones alike, also in the first one, which has no tetrahedron
        // to show.
        EXPECT_EQ(zone->kindVisible[KIND_TRIANGLE], 0);
        EXPECT_EQ(zone->kindVisible[KIND_QUAD], 0);
        EXPECT_EQ(zone->kindVisible[KIND_TETRAHEDRON], 1);
        for (const auto& [kind, cell] : viewCells(zone)) EXPECT_EQ(kind, KIND_TETRAHEDRON);
    }
    // With triangles and quadrilaterals off, the first zone has nothing left to draw. The second
    // draws one tetrahedron as four triangular faces with three vertices of their own each, 12 in
    // all.
    EXPECT_EQ(model->meshes[0]->nViewVertices, 0);
    EXPECT_EQ(model->meshes[1]->nViewVertices, 3 * 4);

    // A refresh lists every present kind selected again.
    s.view().updateInterface();
    EXPECT_EQ(selectedCount(panelOf(s).ui->listWidget_primitives), 3);
}

TEST(PrimitivesPanel, ApplyNeedsASelectedEntry)
{
    Session s;
    s.show();
    addToView(s, zonesModel("m", {mixedZone(true)}));
    PrimitivesControl& panel = panelOf(s);
    click(panel.ui->pushButton_deselectAll);
    EXPECT_FALSE(panel.ui->pushButton_apply->isEnabled());
    // One selected row is enough to enable the button again.
    panel.ui->listWidget_primitives->item(0)->setSelected(true);
    EXPECT_TRUE(panel.ui->pushButton_apply->isEnabled());
}

TEST(PrimitivesPanel, WithTheSceneCurrentTheListIsEmpty)
{
    Session s;
    s.show();
    addToView(s, zonesModel("m", {mixedZone(true)}));
    PrimitivesControl& panel = panelOf(s);
    // Index 0 is the scene, which stands in the list before the loaded models.
    s.models().setActive(0);
    panel.initFields();
    EXPECT_EQ(panel.ui->listWidget_primitives->count(), 0);
}

TEST(PrimitivesPanel, AModelWithoutMeshZonesListsNoKinds)
{
    Session s;
    s.show();
    ModelClass* grid = addToView(s, gridModel("g"));
    addToView(s, zonesModel("m", {mixedZone(true)}));
    PrimitivesControl& panel = panelOf(s);
    // The list must be full first, or its being empty below would not show that initFields()
    // cleared it.
    ASSERT_EQ(panel.ui->listWidget_primitives->count(), 3);
    s.models().setActive(s.models().indexOf(grid));
    panel.initFields();
    EXPECT_EQ(panel.ui->listWidget_primitives->count(), 0);
    // The refresh for that model takes the panel away.
    s.view().updateInterface();
    // The pending deletions have to run before the dock pointer is read.
    flushDeletes();
    EXPECT_EQ(s.ui().primitivesDock, nullptr);
}

TEST(PrimitivesPanel, ThePanelGoesWithTheLastModel)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, zonesModel("m", {mixedZone(true)}));
    ASSERT_NE(s.ui().primitivesDock, nullptr);
    selectRows(s, {model});
    s.window().removeSelectedModels();
    flushDeletes();
    // The one entry left is the scene, which does not keep the panel open.
    ASSERT_EQ(s.models().count(), 1);
    EXPECT_EQ(s.ui().primitivesDock, nullptr);
}

TEST(PrimitivesPanel, ListTextsAndKindCodesGoBothWays)
{
    QTranslator russian;
    ASSERT_TRUE(russian.load(":/ru_translate"));
    // The translator is installed only while the window and its panel are built. The conversions
    // below run without it, so they give Russian texts only if the panel keeps those it was built
    // with. Removing it also keeps later tests in their own language.
    QCoreApplication::installTranslator(&russian);
    Session s;
    s.window().createPanel(PanelKind::Primitives);
    QCoreApplication::removeTranslator(&russian);
    const PrimitivesControl& panel = panelOf(s);
    struct Case {
        const char* text;
        int kind;
    };
    // A kind without a name is written as its number and read back from it, as 3 and 99 show.
    const Case cases[] = {{"Тетраэдр", 101}, {"Пирамида", 103}, {"Триуг. призма", 104},
                          {"Гексаэдр", 108}, {"3", 3},          {"99", 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(panel.kindOfText(QString::fromUtf8(c.text)), c.kind);
        EXPECT_EQ(panel.textOfKind(c.kind), QString::fromUtf8(c.text));
    }
}
