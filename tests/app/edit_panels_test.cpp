// The Opacity, Point control and Stereo 3D settings panels against the real main window,
// and the place in the window of these and the Cells neighbours panel.
#include "model_tree_support.h"
#include "panels/neighbours_control.h"
#include "panels/opacity_control.h"
#include "panels/point_control.h"
#include "panels/stereo3d_control.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <cstring>
#include <vector>

namespace {
// Compares all three coordinates byte by byte, so even a last-digit rounding of a vertex counts as
// a change.
bool bitIdentical(const double* a, const double* b) { return std::memcmp(a, b, 3 * sizeof(double)) == 0; }

// The order is that of the fields in the panel, top factor first, so a pair of swapped captions
// fails the comparison.
QStringList labelsOf(const Ui_Stereo3DControl& u)
{
    return {u.label_eye_x->text(), u.label_eye_z->text(), u.label_focus_z->text()};
}

class EditPanels : public ::testing::Test {
protected:
    void SetUp() override { s.show(); }
    QAction* action(const char* name) { return s.view().windowAction(name); }
    // setChecked() emits toggled but not triggered, so the view's handler is called by hand with
    // the same state as the action.
    void openTransparent()
    {
        action("actionViewTransparent")->setChecked(true);
        s.view().changeViewTransparent(true);
    }
    // Pending deletions run before the lookup, so the result is the panel that stays, or null once
    // it is gone. Fetch it again after each refresh instead of keeping the pointer.
    OpacityControl* opacity()
    {
        flushDeletes();
        return s.ui().opacityDock.get();
    }
    // Dereferences the panel unchecked, so tests first assert that opacity() is not null.
    QSlider* slider() { return opacity()->ui->horizontalSlider; }

    // The picked vertex of the current model in the Point panel.
    PointControl* editVertex(ModelClass* model, int vertex)
    {
        // The third value is the vertex index and the last tells the kind of pick: 1 here for a
        // vertex, 2 for a cell further down. The pick must be set before pointEditClick(), which
        // opens the panel for it.
        model->currentPick = PickRecord{1, 0, vertex, 1};
        s.view().pointEditClick();
        flushDeletes();
        return s.ui().pointDock.get();
    }

    Session s;
};
}  // namespace

TEST_F(EditPanels, OpacityStartsFromTheModelAndHalvesAnOpaqueOne)
{
    ModelClass* a = addToView(s, meshModel("a"));
    ModelClass* b = addToView(s, meshModel("b"));
    struct Case {
        const char* name;
        int current;
        double opacity;
        int shown;
    };
    // The slider shows opacity * 255, so 0.4 gives 102. A fully opaque start would give 255, and
    // the panel opens at 128 instead. Index 0 is the scene and 2 is model b.
    const Case cases[] = {
        {"opaque", 2, 1.0, 128},
        {"0.4", 2, 0.4, 102},
        {"the scene", 0, 1.0, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both models are reset because the case before left its opacity and transparency on them.
        a->setOpacity(false, 1.0);
        b->setOpacity(false, 1.0);
        s.models().setActive(c.current);
        // This must come before the panel opens, since the panel takes its first slider value from
        // the active entry.
        s.models().active()->viewSettings.opacity = c.opacity;
        openTransparent();
        ASSERT_NE(opacity(), nullptr);
        EXPECT_EQ(slider()->value(), c.shown);
        EXPECT_EQ(s.view().palette.alpha, c.shown);
        // The model ends on the slider's step and not on the value it began with: an opaque one
        // goes from 1.0 to 128 / 255, about 0.502.
        EXPECT_DOUBLE_EQ(b->viewSettings.opacity, c.shown / 255.0);
        EXPECT_TRUE(b->viewSettings.viewTransparent);
        // Only the scene's panel reaches every model.
        EXPECT_EQ(a->viewSettings.viewTransparent != 0, c.current == 0);
    }

    // Without the 250 rule: an opaque model shows opaque, and transparency goes.
    s.models().setActive(2);
    // initialize() reads the model again in the panel already open, so 1.0 shows as 255 and is not
    // halved as it is on opening.
    b->viewSettings.opacity = 1.0;
    opacity()->initialize();
    EXPECT_EQ(slider()->value(), 255);
    EXPECT_FALSE(b->viewSettings.viewTransparent);
    EXPECT_DOUBLE_EQ(b->viewSettings.opacity, 1.0);
}

TEST_F(EditPanels, TransparencyGivenByTheSceneOutlivesTheRefresh)
{
    ModelClass* a = addToView(s, meshModel("a"));
    ModelClass* b = addToView(s, meshModel("b"));
    s.models().setActive(0);
    openTransparent();
    ASSERT_NE(opacity(), nullptr);
    slider()->setValue(90);
    // The second pass begins from the panel and values the first one left, so a drift or a fall
    // back to 128 at each refresh would show.
    for (int refresh = 0; refresh < 2; ++refresh) {
        SCOPED_TRACE(refresh);
        s.view().updateInterface();
        ASSERT_NE(opacity(), nullptr);
        EXPECT_TRUE(action("actionViewTransparent")->isChecked());
        EXPECT_EQ(slider()->value(), 90);
        for (const ModelClass* model : {a, b}) {
            EXPECT_TRUE(model->viewSettings.viewTransparent);
            EXPECT_DOUBLE_EQ(model->viewSettings.opacity, 90 / 255.0);
        }
    }
    // Unchecked, the models are opaque and the panel goes for good.
    action("actionViewTransparent")->setChecked(false);
    s.view().changeViewTransparent(false);
    s.view().updateInterface();
    EXPECT_EQ(opacity(), nullptr);
    EXPECT_FALSE(action("actionViewTransparent")->isChecked());
    EXPECT_FALSE(a->viewSettings.viewTransparent);
}

TEST_F(EditPanels, OpacityValuesComeBackFromTheModelUnchanged)
{
    ModelClass* model = addToView(s, meshModel("a"));
    openTransparent();
    ASSERT_NE(opacity(), nullptr);
    // The spy stays bound to this one slider, which works because initialize() keeps the panel;
    // the refresh that replaces it comes only after the loop.
    QSignalSpy applied(slider(), &QSlider::valueChanged);
    for (int v = 0; v <= 255; ++v) {
        slider()->setValue(v);
        // The count is taken after setValue(), so only signals from initialize() could raise it.
        // Each of the 256 steps must come back from v / 255.0 as the same v, with no second
        // valueChanged.
        const int changes = int(applied.size());
        opacity()->initialize();
        EXPECT_EQ(slider()->value(), v);
        EXPECT_EQ(applied.size(), changes) << v;
    }
    EXPECT_DOUBLE_EQ(model->viewSettings.opacity, 1.0);

    // The interface refresh makes the panel anew: a nearly opaque model goes to 128 first,
    // and the refresh then finds the slider at the model's value.
    slider()->setValue(251);
    s.view().updateInterface();
    ASSERT_NE(opacity(), nullptr);
    EXPECT_EQ(slider()->value(), 128);
    EXPECT_DOUBLE_EQ(model->viewSettings.opacity, 128 / 255.0);
}

TEST_F(EditPanels, PointFieldsShowSixDigitsAndSaveMovesThePickedVertex)
{
    ModelClass* model = addToView(s, meshModel("a"));
    PointControl* panel = editVertex(model, 3);
    ASSERT_NE(panel, nullptr);
    Ui_PointControl& u = *panel->ui;
    // Six significant digits, not six decimals: 123456.7 rounds to 123457, and 1e-7 turns to
    // exponent form with a two-digit exponent.
    const std::pair<double, const char*> texts[] = {{0.5, "0.5"}, {3, "3"}, {123456.7, "123457"}, {1e-7, "1e-07"}};
    for (const auto& [value, text] : texts) {
        panel->setPointCoords(value, value, value);
        for (const QLineEdit* field : {u.lnEd_X, u.lnEd_Y, u.lnEd_Z}) EXPECT_EQ(field->text(), text);
    }
    EXPECT_EQ(u.label->font().family(), "Arial");
    EXPECT_EQ(u.label_3->font().pointSize(), 10);
    EXPECT_TRUE(u.label_2->font().bold());
    // With no validator any text can be typed, so the check on saving is what keeps bad values
    // out.
    EXPECT_EQ(u.lnEd_X->validator(), nullptr);

    u.lnEd_X->setText("5");
    u.lnEd_Y->setText("-6.25");
    u.lnEd_Z->setText("7e1");
    // Return in one field saves all three, just as the button does.
    QTest::keyClick(u.lnEd_Y, Qt::Key_Return);
    // Coordinates are packed three doubles to a vertex, so vertex 3 starts at index 9.
    const double* v = model->meshes.first()->xyz + 3 * 3;
    EXPECT_EQ(std::vector<double>(v, v + 3), (std::vector<double>{5, -6.25, 70}));
    // Each new coordinate lies beyond the old extent on its side, so the bounding box has to
    // follow the move.
    EXPECT_FLOAT_EQ(model->bboxMax[0], 5);
    EXPECT_FLOAT_EQ(model->bboxMin[1], -6.25);
    EXPECT_FLOAT_EQ(model->bboxMax[2], 70);
}

TEST_F(EditPanels, PointSaveKeepsUneditedValuesAndRefusesTextsThatAreNotNumbers)
{
    ModelClass* model = addToView(s, meshModel("a"));
    double* v = model->meshes.first()->xyz + 3 * 1;
    // None of these survives six digits: the fields read 0.123457, 1e+07 and -0.666667. Saving the
    // parsed texts would therefore move a vertex nobody edited.
    v[0] = 0.1234567891;
    v[1] = 1e7 + 0.3;
    v[2] = -2.0 / 3;
    const double original[3] = {v[0], v[1], v[2]};
    PointControl* panel = editVertex(model, 1);
    ASSERT_NE(panel, nullptr);
    Ui_PointControl& u = *panel->ui;
    s.window().activateWindow();
    // focusWidget() returns null while the application has no active window, and the focus checks
    // below depend on it.
    QApplication::setActiveWindow(&s.window());

    u.pushButton->click();
    EXPECT_TRUE(bitIdentical(v, original));

    QLineEdit* fields[3] = {u.lnEd_X, u.lnEd_Y, u.lnEd_Z};
    for (int axis = 0; axis < 3; ++axis) {
        // "nan", "inf" and a number beyond float are not numbers a user means.
        for (const char* text : {"", "abc", "1,5", "nan", "inf", "-inf", "1e308"}) {
            SCOPED_TRACE(std::to_string(axis) + " '" + text + "'");
            // Puts good texts back in all three fields, so the refusal can come only from the axis
            // under test and not from the one before.
            panel->setPointCoords(v[0], v[1], v[2]);
            fields[axis]->setText(text);
            u.pushButton->click();
            EXPECT_TRUE(bitIdentical(v, original));
            // A refusal puts the focus on the offending field with its whole text selected, ready
            // to be typed over. For the empty text the selection is empty too.
            EXPECT_EQ(QApplication::focusWidget(), fields[axis]);
            EXPECT_EQ(fields[axis]->selectedText(), text);
        }
    }

    panel->setPointCoords(v[0], v[1], v[2]);
    u.lnEd_X->setText("2.5");
    QTest::keyClick(u.lnEd_Z, Qt::Key_Return);
    // Only X was edited, so Y and Z must keep their full stored precision, not the rounded texts
    // on show.
    EXPECT_EQ(v[0], 2.5);
    EXPECT_EQ(v[1], original[1]);
    EXPECT_EQ(v[2], original[2]);

    // A cell pick at save time: nothing moves.
    const double before[3] = {v[0], v[1], v[2]};
    // The panel is still open from the vertex pick, so the save has to look at the current pick
    // again and not rely on the one it was opened for.
    model->currentPick = PickRecord{1, 0, 0, 2};
    u.lnEd_Y->setText("9");
    u.pushButton->click();
    EXPECT_TRUE(bitIdentical(v, before));
}

TEST_F(EditPanels, PointRefusalSaysWhyThenBringsBackTheStatusText)
{
    ModelClass* model = addToView(s, meshModel("a"));
    double* v = model->meshes.first()->xyz + 3 * 1;
    const double original[3] = {v[0], v[1], v[2]};
    model->currentPick = PickRecord{1, 0, 1, 1};
    // The frame writes the picked point into the status bar, so the pick must be set before it and
    // the text read after it.
    s.view().updateGL();
    const QString before = s.status();
    ASSERT_TRUE(before.contains("Point:")) << before.toStdString();
    QAction* editPoint = action("actionEditPoint");
    editPoint->setEnabled(true);
    for (const char* text : {"nan", "1e400", "abc", ""}) {
        SCOPED_TRACE(std::string("'") + text + "'");
        // The panel is reached through the Operations menu, the one way to it.
        chooseFromMenu(s.ui().menuOperations, editPoint);
        flushDeletes();
        PointControl* panel = s.ui().pointDock.get();
        ASSERT_NE(panel, nullptr);
        panel->ui->lnEd_X->setText(text);
        panel->ui->pushButton->click();
        EXPECT_TRUE(bitIdentical(v, original));
        EXPECT_EQ(s.status(), QString("\"%1\" is not a number a coordinate can take: the vertex stays").arg(text));
    }
    // The notes in a row bring back the text that stood before the first, in a few seconds.
    EXPECT_GT(waitForStatus(s, before), kRefusalShownMs / 2);
    // An accepted value moves the vertex, and the frame shows where it now is.
    s.ui().pointDock->ui->lnEd_X->setText("1.5");
    s.ui().pointDock->ui->pushButton->click();
    EXPECT_EQ(v[0], 1.5);
    EXPECT_TRUE(s.status().contains("Point: (1.5;")) << s.status().toStdString();
}

TEST_F(EditPanels, StereoPanelWritesItsFactorsAndProjectionIntoTheModel)
{
    ModelClass* model = addToView(s, meshModel("a"));
    // Values other than the defaults make the reset visible: opening the panel sets the three
    // factors to 1 and turns the orthographic projection on.
    model->nearFactor = 2;
    model->focalFactor = 3;
    model->farFactor = 4;
    model->orthographic = 0;
    s.view().changeShowIn3D();
    flushDeletes();
    Stereo3DControl* panel = s.ui().stereo3DDock.get();
    ASSERT_NE(panel, nullptr);
    Ui_Stereo3DControl& u = *panel->ui;
    EXPECT_EQ(model->nearFactor, 1);
    EXPECT_EQ(model->focalFactor, 1);
    EXPECT_EQ(model->farFactor, 1);
    EXPECT_TRUE(model->orthographic);
    EXPECT_EQ(labelsOf(u), QStringList({"Eye X-diff", "Eye Z", "Focus Z"}));

    u.rb_frustrum->click();
    EXPECT_FALSE(model->orthographic);
    EXPECT_FALSE(u.rb_ortho->isChecked());
    EXPECT_EQ(labelsOf(u), QStringList({"Near", "Focus", "Far"}));
    // The third box writes farFactor although its name speaks of focus; its caption is "Far" in
    // perspective and "Focus Z" in orthographic mode.
    u.set_focus_z->setValue(-20);
    EXPECT_EQ(model->farFactor, -20);
    u.rb_ortho->click();
    EXPECT_TRUE(model->orthographic);
    EXPECT_EQ(labelsOf(u), QStringList({"Eye X-diff", "Eye Z", "Focus Z"}));

    struct Range {
        QDoubleSpinBox* spin;
        double limit, step;
    };
    for (const Range& r : {Range{u.set_eye_x, 5, 0.05}, Range{u.set_eye_z, 50, 0.1}, Range{u.set_focus_z, 50, 0.1}}) {
        SCOPED_TRACE(r.spin->objectName().toStdString());
        EXPECT_EQ(r.spin->minimum(), -r.limit);
        EXPECT_EQ(r.spin->maximum(), r.limit);
        EXPECT_EQ(r.spin->singleStep(), r.step);
        EXPECT_EQ(r.spin->decimals(), 2);
        EXPECT_EQ(r.spin->maximumWidth(), 50);
    }
}

TEST_F(EditPanels, StereoSwapOnlyRedrawsAndTheBoxShowsTheModelsSwap)
{
    ModelClass* model = addToView(s, meshModel("a"));
    model->invertChannels = 1;
    s.view().changeShowIn3D();
    flushDeletes();
    Stereo3DControl* panel = s.ui().stereo3DDock.get();
    ASSERT_NE(panel, nullptr);
    Ui_Stereo3DControl& u = *panel->ui;
    EXPECT_TRUE(u.checkBox_invertChanel->isChecked());
    EXPECT_EQ(model->invertChannels, 1);

    u.rb_frustrum->click();
    // This copy and the factor changed next work together: computing the eyes again with
    // nearFactor 3 would alter the frustum, so equal values afterwards mean that the swap left it
    // alone.
    const EyeFrustum left = model->leftEye;
    model->nearFactor = 3;
    // A drawn frame captures the viewport again.
    model->viewport[2] = -1;
    u.checkBox_invertChanel->click();
    EXPECT_EQ(model->invertChannels, 0);
    EXPECT_GT(model->viewport[2], 0);
    EXPECT_EQ(model->leftEye.left, left.left);
    EXPECT_EQ(model->leftEye.right, left.right);
    EXPECT_EQ(model->leftEye.offset, left.offset);
}

TEST_F(EditPanels, PanelsTakeTheirPlacesAndTheRefreshMakesOnlyCellsNeighboursAnew)
{
    addToView(s, meshModel("a"));
    s.window().createPanel(PanelKind::Opacity);
    s.window().createPanel(PanelKind::Point);
    s.window().createPanel(PanelKind::Stereo3D);
    flushDeletes();
    constexpr Qt::DockWidgetArea L = Qt::LeftDockWidgetArea, R = Qt::RightDockWidgetArea;
    constexpr QSizePolicy::Policy Fixed = QSizePolicy::Fixed, Preferred = QSizePolicy::Preferred;
    struct Row {
        PanelKind kind;
        QSize size;
        QSizePolicy::Policy horizontal, vertical;
        Qt::DockWidgetArea area;
        bool shown;
    };
    const Row rows[] = {
        {PanelKind::Opacity, {160, 44}, Preferred, Fixed, L, true},
        {PanelKind::Stereo3D, {160, 180}, Fixed, Fixed, L, true},
        {PanelKind::Point, {160, 110}, Fixed, Fixed, R, true},
        {PanelKind::Neighbours, {160, 275}, Preferred, Preferred, L, false},
    };
    for (const Row& row : rows) {
        QDockWidget* panel = s.window().panel(row.kind);
        ASSERT_NE(panel, nullptr);
        SCOPED_TRACE(panel->objectName().toStdString());
        // expandedTo() takes the larger value in each direction, so equality means the minimum is
        // at least the row's size both ways. A minimum of 150 x 50 against 160 x 44 would grow to
        // 160 x 50 and fail.
        EXPECT_EQ(panel->minimumSize().expandedTo(row.size), panel->minimumSize());
        EXPECT_EQ(panel->sizePolicy().horizontalPolicy(), row.horizontal);
        EXPECT_EQ(panel->sizePolicy().verticalPolicy(), row.vertical);
        EXPECT_EQ(s.window().dockWidgetArea(panel), row.area);
        EXPECT_FALSE(panel->isFloating());
        EXPECT_EQ(panel->isVisible(), row.shown);
        EXPECT_EQ(panel->toggleViewAction()->isChecked(), row.shown);
    }

    // A QPointer turns null when its object is deleted. A plain pointer could match a new panel
    // made at the same address.
    QPointer<QDockWidget> neighbours = s.window().panel(PanelKind::Neighbours);
    // Shown first, so that finding its successor hidden, with its menu entry unchecked, tells
    // something about the refresh.
    neighbours->show();
    QPointer<QDockWidget> point = s.window().panel(PanelKind::Point);
    QPointer<QDockWidget> stereo = s.window().panel(PanelKind::Stereo3D);
    s.view().updateInterface();
    flushDeletes();
    EXPECT_TRUE(neighbours.isNull());
    ASSERT_NE(s.ui().neighboursDock.get(), nullptr);
    EXPECT_FALSE(s.ui().neighboursDock->isVisible());
    EXPECT_FALSE(s.ui().neighboursDock->toggleViewAction()->isChecked());
    // Still the same objects: the refresh keeps these two, along with whatever the user has typed
    // into them.
    EXPECT_EQ(s.window().panel(PanelKind::Point), point.data());
    EXPECT_EQ(s.window().panel(PanelKind::Stereo3D), stereo.data());
}

TEST(EditPanelsTexts, TheRussianProcessShowsTheTranslatedTexts)
{
    Session s(1);
    s.show();
    addToView(s, meshModel("a"));
    s.view().windowAction("actionViewTransparent")->setChecked(true);
    s.view().changeViewTransparent(true);
    s.window().createPanel(PanelKind::Point);
    s.window().createPanel(PanelKind::Stereo3D);
    flushDeletes();
    EXPECT_EQ(s.ui().opacityDock->windowTitle(), QString::fromUtf8("Прозрачность"));
    EXPECT_EQ(s.ui().pointDock->windowTitle(), QString::fromUtf8("Редактирование точки"));
    EXPECT_EQ(s.ui().pointDock->ui->pushButton->text(), QString::fromUtf8("Сохранить"));
    EXPECT_EQ(s.ui().pointDock->ui->label->text(), "X:");
    Ui_Stereo3DControl& u = *s.ui().stereo3DDock->ui;
    // The Russian orthographic captions do not follow the English ones word for word, and the
    // focus comes third here but second in perspective, so the two lists cannot be derived from
    // each other.
    EXPECT_EQ(labelsOf(u), QStringList({QString::fromUtf8("Ближний интервал"), QString::fromUtf8("Дальний интервал"),
                                        QString::fromUtf8("Фокус")}));
    u.rb_frustrum->click();
    EXPECT_EQ(labelsOf(u),
              QStringList({QString::fromUtf8("Ближняя"), QString::fromUtf8("Фокус"), QString::fromUtf8("Дальняя")}));
    EXPECT_EQ(u.rb_frustrum->text(), QString::fromUtf8("Перспективный"));
}
