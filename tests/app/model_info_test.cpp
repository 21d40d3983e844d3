// The Model Info box: the statistics text of the current model and the box that shows it.
#include "geometry/grid_class.h"
#include "model/model_test_zones.h"
#include "session_fixture.h"

#include <QTranslator>

namespace {
// The unit square as two triangles.
const QByteArray kSquare = "OFF\n4 2 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n3 0 1 2\n3 0 2 3\n";

// Prepared and refreshed, as the view adds every model.
void addPrepared(Session& s, ModelClass* model)
{
    // On failure ASSERT_EQ returns from this helper only. The model is then not added, and the
    // calling test carries on without it and fails at its own checks.
    ASSERT_EQ(model->prepareData(), 0);
    s.view().addModel(model, false);
}

// The eight corners of the unit cube as x, y, z triples: 0 to 3 go round the face z = 0, and 4 to
// 7 lie above them at z = 1. The tetrahedra below refer to these numbers.
const std::vector<double> kCube = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};
}  // namespace

// Compares the complete text, so the order of rows, the blank line between the two parts and the
// lack of a final newline all count. Each triangle is half the square, hence 0.5 twice. The
// diagonal is shared, so 4 of the 5 edges are boundary, and the Euler characteristic is 4 - 5 + 2
// = 1.
TEST(ModelInfo, TheUnitSquareGivesEveryRowInOrder)
{
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("a.off", kSquare)), 0);
    s.models().active()->setName("a");
    QString title;
    EXPECT_EQ(s.view().getModelInfo(title),
              "File info:\nCount of zones = 1\nCount of points = 4\nCount of 3 -gons = 2\n\nModel info:\n"
              "Min area of N-gon = 0.5\nMax area of N-gon = 0.5\nEuler characteristic = 1\n"
              "Count of lost vertices = 0\nCount of outer vertices = 4\nCount of inner vertices = 0\n"
              "Count of boundary edges = 4\nCount of boundary vertices = 4");
    EXPECT_EQ(title, "Model: a");
}

// Each row supplies a function that builds its model, so nothing is allocated until the row runs
// in its own session. Only fragments are compared here; the full layout is checked by the test
// above.
TEST(ModelInfo, RowsFollowWhatTheModelHolds)
{
    struct Case {
        const char* name;
        std::function<ModelClass*()> make;
        QStringList present, absent;
    };
    const Case cases[] = {
        {"3x3x3 grid",
         [] {
             auto* m = new ModelClass;
             const double origin[3] = {0, 0, 0};
             // 3 x 3 x 3 gives 27 nodes. A node is inner when none of its indices is at an end,
             // which leaves the centre alone, so 26 are outer. A grid has no polygons and thus no
             // area or Euler rows.
             m->grids.append(spacedGrid(3, 3, 3, origin, 1.0));
             return m;
         },
         {"Count of points = 27", "Count of outer vertices = 26", "Count of inner vertices = 1",
          "Count of functions = 2"},
         {"Min area", "Euler", "lost"}},
        {"quadrilateral and pentagon",
         [] {
             auto* m = new ModelClass;
             // The quadrilateral measures 2 by 1, the maximum area of 2. Vertex 5 at (9, 9, 9) is
             // used by no cell, which makes it the one lost vertex.
             MeshClass* z = meshOf({0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0, 3, 0.5, 0, 9, 9, 9}, KIND_QUAD, {0, 1, 2, 3});
             // The pentagon repeats vertex 2 to fill its five places, so it covers only the
             // triangle 1, 4, 2 with base 1 and height 1: the minimum area of 0.5.
             setCells(*z, 5, {1, 4, 2, 2, 2});
             m->meshes.append(z);
             return m;
         },
         {"Count of 4 -gons = 1\nCount of 5 -gons = 1\n", "Count of lost vertices = 1", "Min area of N-gon = 0.5",
          "Max area of N-gon = 2"},
         {"Euler"}},
        {"unit cube of five tetrahedra",
         [] {
             auto* m = new ModelClass;
             // Four tetrahedra cut off a corner each, with volume 1/6. The last, 1 3 4 6, is the
             // core with volume 1/3. Together they fill the cube: 4/6 + 1/3 = 1.
             m->meshes.append(meshOf(kCube, KIND_TETRAHEDRON, {0, 1, 3, 4, 1, 2, 3, 6, 1, 4, 5, 6, 3, 4, 6, 7, 1, 3, 4, 6}));
             return m;
         },
         {"Count of tetrahedrons = 5", "Min volume of tetrahedron = 0.166667", "Max volume of tetrahedron = 0.333333",
          "Count of lost vertices = 0"},
         {"Euler", "N-gon", "functions"}},
        {"two vertex functions",
         [] {
             auto* m = new ModelClass;
             m->meshes.append(triangleSheet(1, 1.0, 0, 0, 0));
             return m;
         },
         {"Count of functions = 2", "Count of 3 -gons = 2"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.show();
        addPrepared(s, c.make());
        QString title;
        const QString text = s.view().getModelInfo(title);
        // Both meshes and grids count as zones, so every row opens with the same two lines.
        EXPECT_TRUE(text.startsWith("File info:\nCount of zones = 1")) << text.toStdString();
        for (const QString& row : c.present) EXPECT_TRUE(text.contains(row)) << row.toStdString() << "\n" << text.toStdString();
        for (const QString& row : c.absent) EXPECT_FALSE(text.contains(row)) << row.toStdString() << "\n" << text.toStdString();
    }
}

// Covers two ways of having no selected model: nothing loaded, and a loaded model while the scene,
// index 0, is current.
TEST(ModelInfo, WithoutASelectedModelTheTitleNamesTheScene)
{
    Session s;
    s.show();
    QString title;
    EXPECT_EQ(s.view().getModelInfo(title), "There is no selected model.");
    EXPECT_EQ(title, "Model: Scene");

    ASSERT_EQ(s.view().loadModel(s.writeFile("a.off", kSquare)), 0);
    s.models().setActive(0);
    // Emptied so that the second call has to write the title itself and cannot pass on what the
    // first one left.
    title.clear();
    EXPECT_EQ(s.view().getModelInfo(title), "There is no selected model.");
    EXPECT_EQ(title, "Model: Scene");
}

TEST(ModelInfo, RowsReadInRussian)
{
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("a.off", kSquare)), 0);
    QTranslator translator;
    ASSERT_TRUE(translator.load(":/ru_translate"));
    // Installed only around the one call, so the rows have to be translated when the text is
    // built. It is removed before the checks, so a failing expectation cannot leave later tests in
    // Russian.
    QCoreApplication::installTranslator(&translator);
    QString title;
    const QString text = s.view().getModelInfo(title);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Информация о файле:\nКоличество зон = 1\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Количество 3-угольников = 2"))) << text.toStdString();
}

TEST(ModelInfo, TheBoxShowsTheTextUnderItsTitleAndKeepsShownBorderEdges)
{
    Session s;
    s.show();
    ASSERT_EQ(s.view().loadModel(s.writeFile("a.off", kSquare)), 0);
    ModelClass* model = s.models().active();
    model->setName("a");
    MeshClass* zone = model->meshes.first();
    int vertices = 0;
    // Returns the number of edges, 4 for the outline of the square, while nBorderEdges counts
    // their end points, two per edge, hence the 8 below.
    ASSERT_EQ(zone->constructBorderEdges(&vertices, false), 4);
    s.ui().actionModelInfo->trigger();

    const auto boxes = s.dialogs.of("about");
    ASSERT_EQ(boxes.size(), 1);
    QString title;
    EXPECT_EQ(boxes[0].text, s.view().getModelInfo(title));
    EXPECT_EQ(boxes[0].title, "Model: a");
    // The text counts boundary edges too, and by now it has been built twice, for the box and for
    // the comparison. Neither may replace or free the edges the user has on display.
    EXPECT_EQ(zone->nBorderEdges, 8);
    ASSERT_NE(zone->borderEdges, nullptr);
}
