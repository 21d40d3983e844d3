// The Intersection panel against the real window: the in-place cut of mesh zones, cube
// and smooth sections of grid zones, and the plane's point and normal texts.
#include "model/clip_plane_class.h"
#include "panel_models.h"
#include "panels/intersect_control.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// The expectation records a null dock but does not stop the test, and the next line dereferences
// it. The dock therefore has to exist before the call: in these tests that follows either s.show()
// or createPanel(PanelKind::Intersect).
IntersectControl& panelOf(Session& s)
{
    IntersectControl* panel = s.ui().intersectDock;
    EXPECT_NE(panel, nullptr);
    return *panel;
}

// Sends real key events, so the edit reports the change as made by a user; setText would change
// the text without emitting textEdited. Selecting everything first makes the first key replace the
// old text. An empty text sends no key and leaves the old one in place.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The x range of each hexahedron of a zone.
std::vector<std::pair<double, double>> cellSpans(const MeshClass* zone)
{
    std::vector<std::pair<double, double>> spans;
    for (int c = 0; c < zone->cellCount[KIND_HEXAHEDRON]; ++c) {
        // The bounds start reversed, so the first vertex read sets both of them.
        double lo = 1e300, hi = -1e300;
        for (int v = 0; v < 8; ++v) {
            // Eight vertex indexes are stored for each hexahedron and three coordinates for each
            // vertex. Corner 5 of cell 2 is entry 8 * 2 + 5 = 21 of the cell array, and three
            // times the index found there is the place of its x.
            const double x = zone->xyz[3 * zone->cells[KIND_HEXAHEDRON][8 * c + v]];
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        spans.emplace_back(lo, hi);
    }
    // Sorting makes the result independent of the order in which the section stored its cells, so
    // expected lists can simply put the lower spans first.
    std::sort(spans.begin(), spans.end());
    return spans;
}

// Collects the indexes of the hexahedra whose filter flag is set, in ascending order. A zone
// without flags gives an empty list, not a list of all its cells, so a zone that was never cut
// can't be mistaken for one that kept everything.
std::vector<int> passing(const MeshClass* zone)
{
    std::vector<int> cells;
    for (int c = 0; c < zone->cellCount[KIND_HEXAHEDRON]; ++c)
        if (zone->filterFlags && zone->filterFlags[KIND_HEXAHEDRON][c]) cells.push_back(c);
    return cells;
}
}  // namespace

TEST(IntersectPanel, TheInPlaceCutKeepsTheCellsOfTheChosenSide)
{
    // Cells span -1.5..-0.5, -0.5..0.5 (cut by x = 0), 0.5..1.5 and 1.5..2.5.
    struct Case {
        bool include, invert;
        std::vector<int> kept;
    };
    // Without invert the side the normal points to stays, here x > 0 with cells 2 and 3. Cell 1
    // straddles the plane, so it belongs to neither side and comes in only with include, whichever
    // side is kept: {2, 3} grows to {1, 2, 3}, and {0} to {0, 1}.
    const Case cases[] = {
        {false, false, {2, 3}},
        {false, true, {0}},
        {true, false, {1, 2, 3}},
        {true, true, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "include " << c.include << " invert " << c.invert);
        // A new session for each case keeps the boxes and the plane of one case from leaking into
        // the next.
        Session s;
        s.show();
        ModelClass* model = addToView(s, zonesModel("cells", {hexRow(4, -1.5)}));
        IntersectControl& panel = panelOf(s);
        panel.ui->checkBox_include->setChecked(c.include);
        panel.ui->checkBox_invert->setChecked(c.invert);
        typeInto(panel.ui->lineEdit_point, "0;0;0");
        typeInto(panel.ui->lineEdit_normal, "1;0;0");
        click(panel.ui->pushButton_OK);
        EXPECT_EQ(passing(model->meshes.first()), c.kept);
        EXPECT_EQ(model->viewSettings.viewIntersect, 2);
        // The scene itself counts as one entry, so two means the cut changed the model where it
        // stands and added no section to the list.
        EXPECT_EQ(s.models().count(), 2);
        EXPECT_EQ(s.models().active(), model);
    }
}

TEST(IntersectPanel, PartsThatAreNotFiniteNumbersReadAsZero)
{
    // The in-place cut of the first case above, through x = 0 read from each text.
    for (const char* point : {"nan;nan;nan", "inf;0;0", "1e308;-inf;nan"}) {
        SCOPED_TRACE(point);
        Session s;
        s.show();
        ModelClass* model = addToView(s, zonesModel("cells", {hexRow(4, -1.5)}));
        IntersectControl& panel = panelOf(s);
        // The 1e308 in the last text is finite as a double but far beyond the range of a float.
        // Had it been used as it stands, no cell would lie past the plane, so the expected cells 2
        // and 3 require that it reads as zero too.
        typeInto(panel.ui->lineEdit_point, point);
        typeInto(panel.ui->lineEdit_normal, "1;0;0");
        click(panel.ui->pushButton_OK);
        EXPECT_EQ(passing(model->meshes.first()), (std::vector<int>{2, 3}));
        // Looks at the stored plane and not only at its effect, because a NaN left there would
        // spread into later cuts and texts.
        EXPECT_TRUE(std::isfinite(model->clipPlane->point[0]));
    }
}

TEST(IntersectPanel, AGridSectionReadsNormalPartsThatAreNotFiniteNumbersAsZero)
{
    // The normal reads 0;0;1: the section through z = 1 is built, not "There is no points".
    for (bool smooth : {false, true})
        for (const char* normal : {"nan;0;1", "0;-inf;1", "1e308;nan;1"}) {
            SCOPED_TRACE(testing::Message() << (smooth ? "smooth " : "cubes ") << normal);
            Session s;
            s.show();
            ModelClass* source = addToView(s, zonesModel("grid", {}, {unitGrid(3, 3, 3)}));
            IntersectControl& panel = panelOf(s);
            panel.ui->checkBox_smooth->setChecked(smooth);
            // The grid's nodes run from 0 to 2 along each axis, so this point puts the plane
            // through the middle layer of nodes.
            typeInto(panel.ui->lineEdit_point, "1;1;1");
            typeInto(panel.ui->lineEdit_normal, normal);
            click(panel.ui->pushButton_OK);
            EXPECT_TRUE(s.dialogs.of("warning").isEmpty());
            // Scene, source and the new section.
            EXPECT_EQ(s.models().count(), 3);
            const double* n = source->clipPlane->normal;
            // Exact comparison is right here: 0 and 1 have exact values, and the parts are
            // expected unscaled.
            EXPECT_EQ(std::vector<double>(n, n + 3), (std::vector<double>{0, 0, 1}));
        }
}

TEST(IntersectPanel, ACubeSectionOfTheGridJoinsTheListUnderItsSource)
{
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "cubes");
        Session s;
        s.show();
        ModelClass* source = addToView(s, zonesModel("grid", {}, {unitGrid(3, 3, 3)}));
        IntersectControl& panel = panelOf(s);
        EXPECT_TRUE(panel.ui->checkBox_smooth->isEnabled());
        panel.ui->checkBox_smooth->setChecked(smooth);
        // Checked beforehand so that the expectation after Apply can see the box being cleared;
        // left unchecked, that expectation would hold whatever Apply did.
        panel.ui->checkBox_clipping_r->setChecked(true);
        // Has to be read before Apply, since building the section moves this counter.
        const int lists = s.view().nextListId;
        typeInto(panel.ui->lineEdit_point, "1;1;1");
        // Only the point was typed; the normal is the one the panel and plane already had.
        click(panel.ui->pushButton_OK);

        ASSERT_EQ(s.models().count(), 3);
        ModelClass* section = s.models().active();
        EXPECT_EQ(section->name, (smooth ? "Sm. intersect " : "Intersect ") + source->name);
        EXPECT_EQ(section->parentModel, source);
        EXPECT_FALSE(source->isVisible());
        EXPECT_FALSE(panel.ui->checkBox_clipping_r->isChecked());
        // The section has a plane of its own. Once it is the active model, the two texts have to
        // show that plane, not what was typed for the source.
        EXPECT_EQ(panel.ui->lineEdit_point->text(), pointText(section->clipPlane->point));
        EXPECT_EQ(panel.ui->lineEdit_normal->text(), pointText(section->clipPlane->normal));
        // Each mesh or grid zone of the section takes five list ids, so a section of a single mesh
        // zone moves the counter by 5. A zone that took fewer or more would shift the ids of
        // everything added later.
        EXPECT_EQ(s.view().nextListId, lists + 5 * int(section->meshes.size() + section->grids.size()));
        EXPECT_NE(s.status(), "Building model...");
        EXPECT_TRUE(s.dialogs.of("warning").isEmpty());
    }
}

// The sense is the reverse of the in-place cut: there, an unchecked invert box keeps the side the
// normal points to.
TEST(IntersectPanel, InvertNormalAndIncludeChooseTheCellsOfTheCubeSection)
{
    // Unchecked, the cube section keeps the cells against the normal; included, the cells the
    // plane cuts come too.
    const std::pair<double, double> low{0.0, 1.0}, high{1.0, 2.0};
    struct Case {
        const char* point;
        bool invert, include;
        std::vector<std::pair<double, double>> spans;
    };
    // Three nodes along each axis make 2 x 2 x 2 cells, four of them spanning 0..1 in x and four
    // 1..2. The low ones go first because cellSpans sorts its result.
    std::vector<std::pair<double, double>> both(4, low);
    both.insert(both.end(), 4, high);
    // At x = 1 the plane runs along the faces the two layers share and cuts no cell. At x = 0.5 it
    // cuts all four low cells: not inverted, no cell lies wholly against the normal, so include
    // alone supplies them; inverted, the high cells stay and include adds the low ones, giving all
    // eight.
    const Case cases[] = {
        {"1;0;0", false, false, std::vector(4, low)},
        {"1;0;0", true, false, std::vector(4, high)},
        {"0.5;0;0", false, true, std::vector(4, low)},
        {"0.5;0;0", true, false, std::vector(4, high)},
        {"0.5;0;0", true, true, both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point << (c.invert ? " inverted" : "") << (c.include ? " included" : ""));
        Session s;
        s.show();
        addToView(s, zonesModel("grid", {}, {unitGrid(3, 3, 3)}));
        IntersectControl& panel = panelOf(s);
        panel.ui->checkBox_invert->setChecked(c.invert);
        panel.ui->checkBox_include->setChecked(c.include);
        typeInto(panel.ui->lineEdit_point, c.point);
        typeInto(panel.ui->lineEdit_normal, "1;0;0");
        click(panel.ui->pushButton_OK);
        ASSERT_EQ(s.models().count(), 3);
        const ModelClass* section = s.models().active();
        // Fatal on purpose, as first() below needs a zone to return.
        ASSERT_EQ(section->meshes.size(), 1);
        EXPECT_EQ(cellSpans(section->meshes.first()), c.spans);
    }
}

TEST(IntersectPanel, ASmoothSectionOfOnlyThePlaneHasAllItsVerticesOnIt)
{
    for (const bool onlyPlane : {false, true}) {
        SCOPED_TRACE(onlyPlane ? "only the plane" : "with the surface behind it");
        Session s;
        s.show();
        // The setting has to be in place before Apply, which builds the section.
        s.view().config.onlyIntersectPlane = onlyPlane;
        addToView(s, zonesModel("grid", {}, {unitGrid(3, 3, 3)}));
        IntersectControl& panel = panelOf(s);
        panel.ui->checkBox_smooth->setChecked(true);
        typeInto(panel.ui->lineEdit_point, "0.5;0;0");
        typeInto(panel.ui->lineEdit_normal, "1;0;0");
        click(panel.ui->pushButton_OK);
        ASSERT_EQ(s.models().count(), 3);
        const ModelClass* section = s.models().active();
        // Vertices are counted over all mesh zones of the section. One lies on the plane when its
        // x is within 1e-9 of 0.5, which leaves room for the rounding of interpolated points.
        int onPlane = 0, vertices = 0;
        for (const MeshClass* zone : section->meshes)
            for (int v = 0; v < zone->nVertices; ++v, ++vertices) onPlane += std::abs(zone->xyz[3 * v] - 0.5) < 1e-9;
        // Without this check a section with no vertices would pass the next one, as 0 == 0 would
        // count as all of them on the plane.
        ASSERT_GT(onPlane, 0);
        // Compares two truths, so it tests both ways: with the setting on, every vertex must be on
        // the plane; with it off, at least one must lie elsewhere.
        EXPECT_EQ(onPlane == vertices, onlyPlane);
    }
}

TEST(IntersectPanel, ASectionThatBuildsNothingWarnsAndChangesNothing)
{
    Session s;
    s.show();
    ModelClass* source = addToView(s, zonesModel("grid", {}, {unitGrid(3, 3, 3)}));
    IntersectControl& panel = panelOf(s);
    s.view().repaint();
    // Kept to show at the end that the failed build put back the status text and left no building
    // message behind.
    const QString message = s.status();
    // Inverted, the cube section keeps the cells on the side the normal points to.
    panel.ui->checkBox_invert->setChecked(true);
    // The grid ends at x = 2, so the whole of it lies on one side of this plane, the side that is
    // dropped here.
    typeInto(panel.ui->lineEdit_point, "100;0;0");
    click(panel.ui->pushButton_OK);
    EXPECT_EQ(s.models().count(), 2);
    EXPECT_EQ(s.models().active(), source);
    // Fatal, since the next two lines read the first warning.
    ASSERT_EQ(s.dialogs.of("warning").size(), 1);
    EXPECT_EQ(s.dialogs.of("warning").first().title, "Warning");
    EXPECT_EQ(s.dialogs.of("warning").first().text, "There is no points");
    EXPECT_EQ(s.status(), message);
}

TEST(IntersectPanel, PlaneTextsKeepTheirDecimals)
{
    Session s;
    s.window().createPanel(PanelKind::Intersect);
    IntersectControl& panel = panelOf(s);
    double normal[3] = {0, 0.5, 0.25};
    // The expected text pins the decimals part by part: three for the first two parts of this
    // normal and two for the last.
    panel.set_normal(normal);
    EXPECT_EQ(panel.ui->lineEdit_normal->text(), "0.000;0.500;0.25");
    // Each part of a point gets two decimals, so 1.234 is shortened to 1.23, and a million is
    // written out in full and not with an exponent.
    double point[3] = {1.234, -2, 1000000};
    panel.set_point(point);
    EXPECT_EQ(panel.ui->lineEdit_point->text(), "1.23;-2.00;1000000.00");

    // Starting from 7 makes an untouched array visible. A text of only two parts must leave it as
    // it was, so the caller keeps its own values.
    double read[3] = {7, 7, 7};
    panel.ui->lineEdit_point->setText("1;2");
    panel.get_point(read);
    EXPECT_EQ(read[0], 7);
    // The empty piece between the two semicolons is skipped and not read as zero, which is why 2
    // lands in the second place. The x still counts as the third part, but being no number it
    // reads as 0.
    panel.ui->lineEdit_point->setText("1;;2;x");
    panel.get_point(read);
    EXPECT_EQ(read[0], 1);
    EXPECT_EQ(read[1], 2);
    EXPECT_EQ(read[2], 0);
}

TEST(IntersectPanel, ADraggedPlaneKeepsItsExactValues)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, meshModel("a"));
    IntersectControl& panel = panelOf(s);
    panel.ui->checkBox_clipping_r->setChecked(true);
    ClipPlaneClass* plane = model->clipPlane;
    // What a drag step does: the exact plane first, then its texts, then the rectangle.
    const double point[3] = {0.123456789, 0.5, 0};
    const double normal[3] = {0.6, 0.8, 0};
    std::copy(point, point + 3, plane->point);
    std::copy(normal, normal + 3, plane->normal);
    // Gives the transform something to lose; from an identity matrix the last expectation would
    // prove nothing.
    plane->transform->moveX(0.25f);
    panel.set_point(plane->point);
    panel.set_normal(plane->normal);
    panel.ChangeSurf();
    // The text for this coordinate holds only two decimals, 0.12. If ChangeSurf read the plane
    // back from its texts, the value would come out rounded, and each drag step would shift the
    // plane a little.
    EXPECT_EQ(plane->point[0], 0.123456789);
    EXPECT_EQ(plane->normal[1], 0.8);
    TransformMatrix identity;
    // A tolerance of 0 asks for an exact identity: the move now lives in the plane's point and
    // normal, and a transform left over would apply it twice.
    EXPECT_TRUE(matricesNear(plane->transform->matrix, identity.matrix, 0));
}

TEST(IntersectPanel, ATypedPointMovesTheRectangleWhenTheBoxIsClicked)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, meshModel("a"));
    IntersectControl& panel = panelOf(s);
    // No Return and no Apply follows, so the click on the box is the step that has to carry the
    // typed point into the plane.
    typeInto(panel.ui->lineEdit_point, "0.5;0;0");
    click(panel.ui->checkBox_clipping_r);
    ASSERT_TRUE(panel.ui->checkBox_clipping_r->isChecked());
    const ClipPlaneClass* plane = model->clipPlane;
    EXPECT_EQ(plane->point[0], 0.5);
    // Guards the loop below, which would pass without checking anything on an empty rectangle.
    ASSERT_GT(plane->pointCount, 2);
    for (int p = 0; p < plane->pointCount; ++p) EXPECT_FLOAT_EQ(plane->points[3 * p], 0.5f);
}

TEST(IntersectPanel, AnIncompleteTextCutsWithThePlanesOwnPoint)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, zonesModel("cells", {hexRow(4, -1.5)}));
    IntersectControl& panel = panelOf(s);
    // Set directly in the plane, behind the panel's back, so that it differs from whatever the
    // text edit shows.
    model->clipPlane->point[0] = -0.6;
    typeInto(panel.ui->lineEdit_point, "5;5");
    QTest::keyClick(panel.ui->lineEdit_point, Qt::Key_Return);
    // At x = -0.6 the plane cuts cell 0, which spans -1.5..-0.5, and leaves 1, 2 and 3 whole on
    // the kept side. A plane at 0 would give {2, 3}, and one at 5 nothing, so the result shows
    // which point was used.
    EXPECT_EQ(passing(model->meshes.first()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(model->clipPlane->point[0], -0.6);
}

TEST(IntersectPanel, LoadFromSelTakesOnlyAVertexPickThatFitsItsZone)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, meshModel("a"));
    IntersectControl& panel = panelOf(s);
    const int vertices = model->meshes.first()->nVertices;
    struct Case {
        const char* name;
        PickRecord pick;
        QString text;
    };
    // As the cases use it, a record holds the zone's kind (1 mesh, 2 grid), the zone's index, the
    // index of the picked item, and what was picked (1 vertex, 2 cell). Indexes start at 0, so the
    // vertex count itself is the first index that no longer fits.
    const Case cases[] = {
        {"a cell pick", {1, 0, 0, 2}, "1;1;4"},
        {"a zone past the list", {1, 1, 1, 1}, "1;1;4"},
        {"a vertex past the zone", {1, 0, vertices, 1}, "1;1;4"},
        {"a grid zone the model lacks", {2, 0, 1, 1}, "1;1;4"},
        {"a vertex pick", {1, 0, 3, 1}, "2.00;1.00;0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back before each case. A refused pick is recognised by this text staying as it is,
        // while an accepted one replaces it with two-decimal numbers.
        panel.ui->lineEdit_point->setText("1;1;4");
        model->currentPick = c.pick;
        click(panel.ui->reloadSelectButton);
        EXPECT_EQ(panel.ui->lineEdit_point->text(), c.text);
    }
    // The loaded text counts as typed: Apply cuts with it.
    click(panel.ui->pushButton_OK);
    EXPECT_EQ(model->clipPlane->point[0], 2.0);
}

TEST(IntersectPanel, WithOnlyTheSceneApplyDoesNothing)
{
    Session s;
    s.window().createPanel(PanelKind::Intersect);
    IntersectControl& panel = panelOf(s);
    EXPECT_FALSE(panel.ui->checkBox_smooth->isEnabled());
    // Both buttons must cope with there being no model to cut or pick from: no dialog, and the
    // scene stays the only entry.
    click(panel.ui->pushButton_OK);
    click(panel.ui->reloadSelectButton);
    EXPECT_EQ(s.models().count(), 1);
    EXPECT_TRUE(s.dialogs.shown.isEmpty());
}

// A row of four hexahedra in the view, cut by the panel at x = 0 with the normal (1, 0, 0).
IntersectControl& rowCutAtZero(Session& s, ModelClass*& model)
{
    // The model goes back through the reference because callers compare its zone and plane with
    // later states. With include and invert unchecked, the cut leaves cells 2 and 3.
    model = addToView(s, zonesModel("cells", {hexRow(4, -1.5)}));
    IntersectControl& panel = panelOf(s);
    typeInto(panel.ui->lineEdit_point, "0;0;0");
    typeInto(panel.ui->lineEdit_normal, "1;0;0");
    click(panel.ui->pushButton_OK);
    return panel;
}

TEST(IntersectPanel, ANormalOfZeroLengthIsRefusedOnEveryRoad)
{
    struct Case {
        const char* name;
        const char* normal;
        std::function<void(IntersectControl&)> road;
    };
    // Each text has a length below 1e-10, by a different way: plain zeros, a nan that reads as
    // zero, a negative zero, or a part that is merely too small. Each road is a separate user
    // action that would otherwise apply the normal.
    const Case cases[] = {
        {"Return in the normal", "0;0;0", [](IntersectControl& p) { QTest::keyClick(p.ui->lineEdit_normal, Qt::Key_Return); }},
        {"Return in the point", "0;nan;0", [](IntersectControl& p) { QTest::keyClick(p.ui->lineEdit_point, Qt::Key_Return); }},
        {"Apply", "0;0;1e-12", [](IntersectControl& p) { click(p.ui->pushButton_OK); }},
        // Just shorter than the shortest normal a plane takes; the second is 1e-10 long in floats.
        {"Return in the normal, just short", "0.000000000099;0;0",
         [](IntersectControl& p) { QTest::keyClick(p.ui->lineEdit_normal, Qt::Key_Return); }},
        {"Apply, just short", "0;-0.0000000000999999999999;0", [](IntersectControl& p) { click(p.ui->pushButton_OK); }},
        // The rectangle is drawn, and that frame leaves the note up.
        {"Draw clipping rectangle", "-0;0;0",
         [](IntersectControl& p) {
             // The count is taken before the click, so the wait ends only at a frame drawn after
             // it. The status is checked after the road returns, and so after that frame.
             const int frames = p.view->framesDrawn;
             click(p.ui->checkBox_clipping_r);
             EXPECT_TRUE(QTest::qWaitFor([&] { return p.view->framesDrawn > frames; }, 2000));
         }},
    };
    // One session serves all the cases. Each refusal has to leave the plane, cells and text as
    // they were, or the next case would start from a wrong state.
    Session s;
    s.show();
    ModelClass* model = nullptr;
    IntersectControl& panel = rowCutAtZero(s, model);
    const MeshClass* zone = model->meshes.first();
    ASSERT_EQ(passing(zone), (std::vector<int>{2, 3}));
    // The number of view vertices shows whether the drawn surface changed, which the filter flags
    // alone wouldn't tell.
    const int drawn = zone->nViewVertices;
    ASSERT_GT(drawn, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeInto(panel.ui->lineEdit_normal, c.normal);
        c.road(panel);
        const double* n = model->clipPlane->normal;
        EXPECT_EQ(std::vector<double>(n, n + 3), (std::vector<double>{1, 0, 0}));
        // The refused text does not stay in the edit: it is replaced by the normal the plane still
        // has.
        EXPECT_EQ(panel.ui->lineEdit_normal->text(), "1.00;0.00;0.00");
        EXPECT_EQ(passing(zone), (std::vector<int>{2, 3}));
        EXPECT_EQ(zone->nViewVertices, drawn);
        // The note quotes the text exactly as typed, so it can be compared with the case's own
        // string even though the edit has already been set back.
        EXPECT_EQ(s.status(), QString("\"%1\" is no normal of a plane: its length is zero").arg(c.normal));
    }
    // The rectangle stands in the plane x = 0 it had.
    ASSERT_GT(model->clipPlane->pointCount, 2);
    for (int p = 0; p < model->clipPlane->pointCount; ++p) EXPECT_FLOAT_EQ(model->clipPlane->points[3 * p], 0.0f);

    // A grid builds no section and warns of none.
    click(panel.ui->checkBox_clipping_r);
    ModelClass* grid = addToView(s, zonesModel("grid", {}, {unitGrid(3, 3, 3)}));
    // Taken before the refusal, because this is the text the status bar is expected to return to
    // once the note has had its time.
    const QString before = s.status();
    const int count = s.models().count();
    typeInto(panel.ui->lineEdit_normal, "0;0;0");
    click(panel.ui->pushButton_OK);
    EXPECT_EQ(s.models().count(), count);
    EXPECT_EQ(s.models().active(), grid);
    EXPECT_TRUE(s.dialogs.of("warning").isEmpty());
    EXPECT_EQ(s.status(), "\"0;0;0\" is no normal of a plane: its length is zero");
    // The note must stay up for a good while before the earlier text comes back. Half the nominal
    // time is asked for, which leaves a margin for timers that run uneven.
    EXPECT_GT(waitForStatus(s, before), kRefusalShownMs / 2);
}

// A normal exactly 1e-10 long is the shortest a plane takes. Each case turns the kept side
// over (cell 1 straddles the plane), so a refused text would leave the cells as they were.
TEST(IntersectPanel, ANormalOfTheLeastLengthCutsOnEveryRoad)
{
    struct Case {
        const char* name;
        const char* normal;
        double x;
        std::vector<int> cells;
        std::function<void(IntersectControl&)> road;
    };
    // The kept cells go from {2, 3} to {0}, back to {2, 3} and to {0} again, so the order of the
    // cases matters. Cell 1 is missing from each list because include is off.
    const Case cases[] = {
        {"Apply", "-0.0000000001;0;0", -1e-10, {0}, [](IntersectControl& p) { click(p.ui->pushButton_OK); }},
        {"Return in the normal", "0.0000000001;0;0", 1e-10, {2, 3},
         [](IntersectControl& p) { QTest::keyClick(p.ui->lineEdit_normal, Qt::Key_Return); }},
        {"Return in the point", "-1e-10;0;0", -1e-10, {0},
         [](IntersectControl& p) { QTest::keyClick(p.ui->lineEdit_point, Qt::Key_Return); }},
    };
    Session s;
    s.show();
    ModelClass* model = nullptr;
    IntersectControl& panel = rowCutAtZero(s, model);
    const MeshClass* zone = model->meshes.first();
    ASSERT_EQ(passing(zone), (std::vector<int>{2, 3}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeInto(panel.ui->lineEdit_normal, c.normal);
        c.road(panel);
        const double* n = model->clipPlane->normal;
        // The normal is stored as typed and not scaled to unit length, so the exact value comes
        // back, whether it was written as a decimal or with an exponent.
        EXPECT_EQ(std::vector<double>(n, n + 3), (std::vector<double>{c.x, 0, 0}));
        EXPECT_EQ(passing(zone), c.cells);
        EXPECT_FALSE(s.status().contains("is no normal of a plane"));
    }
}
