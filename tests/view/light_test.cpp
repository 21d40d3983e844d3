// The light manager under a plain current context: numbering, switching, GL state.
#include "support/gl_context.h"
#include "view/light.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSignalSpy>

#include <GL/gl.h>

namespace {
const float kPosition[4] = {0, 0, 1, 0};
const float kGrey[4] = {0.3f, 0.3f, 0.3f, 1};

// The GL light constants are consecutive, so light n is GL_LIGHT0 + n.
bool lightOn(int n) { return glIsEnabled(GL_LIGHT0 + n) == GL_TRUE; }

class LightTest : public GLContextTest {
protected:
    void TearDown() override
    {
        // Eight lights are the number that GL guarantees. Switching them all off keeps a light
        // enabled by one test from being read as on in the next.
        for (int n = 0; n < 8; ++n) glDisable(GL_LIGHT0 + n);
    }
    // Adds a light whose vectors do not matter to the test and returns the number it was given.
    int add(Light& light, const QString& name, bool on)
    {
        return light.addLight(name, kPosition, kGrey, kGrey, kGrey, on);
    }
};
}  // namespace

// A light's number and its place in the list are different things. Removing number 1 leaves 0, 2,
// 3; the next light takes the free number 1 but goes to the end, so the list reads 0, 2, 3, 1 and
// indexOf(1) is 3.
TEST_F(LightTest, NumbersAreTheLowestFreeInOrderOfAddition)
{
    Light light;
    EXPECT_EQ(add(light, "a", false), 0);
    EXPECT_EQ(add(light, "b", true), 1);
    EXPECT_EQ(add(light, "c", false), 2);
    EXPECT_EQ(add(light, "d", false), 3);
    light.lights.removeAt(1);
    EXPECT_EQ(add(light, "e", false), 1);
    EXPECT_EQ(light.indexOf(1), 3);
    EXPECT_TRUE(light.contains(3));
    EXPECT_FALSE(light.contains(4));
    EXPECT_EQ(light.indexOf(4), -1);
}

TEST_F(LightTest, SetLightCopiesValuesAndSwitchesTheGLLight)
{
    Light light;
    add(light, "a", false);
    add(light, "b", false);
    const float position[4] = {1, 2, 3, 0};
    const float ambient[4] = {0.1f, 0.2f, 0.3f, 1};
    // A result of 0 means that the light was found. The enabled flag reaches GL at once, without a
    // call of apply().
    EXPECT_EQ(light.setLight(1, "lamp", position, ambient, kGrey, kGrey, true), 0);
    EXPECT_TRUE(lightOn(1));
    EXPECT_FALSE(lightOn(0));
    const LightSource& l = light.lights[1];
    EXPECT_EQ(l.name, "lamp");
    EXPECT_FLOAT_EQ(l.position[2], 3.0f);
    EXPECT_FLOAT_EQ(l.ambient[1], 0.2f);
    EXPECT_TRUE(l.enabled);
    EXPECT_EQ(l.action, nullptr);

    EXPECT_EQ(light.setLight(1, "lamp", position, ambient, kGrey, kGrey, false), 0);
    EXPECT_FALSE(lightOn(1));
}

// An unknown number returns 1. The call asks for a light to be off, so light 0 staying on shows
// that it did not fall through to another light.
TEST_F(LightTest, SetLightOfAnUnknownNumberChangesNothing)
{
    Light light;
    add(light, "a", true);
    EXPECT_EQ(light.setLight(5, "other", kPosition, kGrey, kGrey, kGrey, false), 1);
    ASSERT_EQ(light.lights.size(), 1);
    EXPECT_EQ(light.lights[0].name, "a");
    EXPECT_TRUE(light.lights[0].enabled);
    EXPECT_TRUE(lightOn(0));
}

// Without a menu no group is made, and the lights get no actions. switchLight() then has no
// checked action to follow: it leaves the flags alone but still emits the signal.
TEST_F(LightTest, WithoutMenuThereAreNoActionsAndSwitchingStillSignals)
{
    Light light;
    light.createActionGroup();
    EXPECT_TRUE(light.group.isNull());
    add(light, "a", true);
    QSignalSpy changed(&light, &Light::changedLights);
    light.switchLight();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(light.lights[0].enabled);
    EXPECT_TRUE(lightOn(0));
}

TEST_F(LightTest, MenuActionsSwitchExclusively)
{
    QWidget owner;
    QMenu* menu = new QMenu(&owner);
    Light light;
    // The menu must be set before createActionGroup(), and the group must exist before lights are
    // added, for each light to get its action.
    light.menu = menu;
    light.createActionGroup();
    ASSERT_FALSE(light.group.isNull());
    // The group belongs to the menu's parent, not to the menu, which decides when it is destroyed.
    EXPECT_EQ(light.group->parent(), &owner);
    add(light, "a", true);
    add(light, "b", false);
    add(light, "c", false);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[2]->text(), "c");
    EXPECT_TRUE(light.lights[0].action->isChecked());

    QSignalSpy changed(&light, &Light::changedLights);
    light.lights[2].action->trigger();
    // One click gives one signal, though two actions change state: "a" goes off and "c" goes on.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(light.lights[0].action->isChecked());
    EXPECT_FALSE(lightOn(0));
    EXPECT_FALSE(lightOn(1));
    EXPECT_TRUE(lightOn(2));
    EXPECT_TRUE(light.lights[2].enabled);
    EXPECT_FALSE(light.lights[0].enabled);
}

TEST_F(LightTest, ApplyHandsTheVectorsAndStateToGL)
{
    Light light;
    const float position[4] = {0, 1, 0, 0};
    const float diffuse[4] = {0.5f, 0.25f, 0.125f, 1};
    light.addLight("a", position, kGrey, diffuse, kGrey, false);
    light.lights[0].enabled = true;  // as switched on outside the GL hooks
    glMatrixMode(GL_MODELVIEW);
    // GL transforms a light's position by the current modelview matrix when it is set. With the
    // identity, (0, 1, 0, 0) reads back unchanged.
    glLoadIdentity();
    light.apply();
    EXPECT_TRUE(lightOn(0));
    float read[4];
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, read);
    EXPECT_FLOAT_EQ(read[1], 0.25f);
    glGetLightfv(GL_LIGHT0, GL_POSITION, read);
    EXPECT_FLOAT_EQ(read[1], 1.0f);
}

// The inner block ends the manager's life while the menu and its owner live on, so whatever
// disappears was removed by the manager itself. The actions leave the menu together with the
// group.
TEST_F(LightTest, DestroyingTheManagerSwitchesItsLightsOffAndDeletesTheGroup)
{
    QWidget owner;
    QMenu* menu = new QMenu(&owner);
    QPointer<QActionGroup> group;
    {
        Light light;
        light.menu = menu;
        light.createActionGroup();
        group = light.group;
        add(light, "a", true);
        EXPECT_TRUE(lightOn(0));
    }
    EXPECT_FALSE(lightOn(0));
    EXPECT_TRUE(group.isNull());
    EXPECT_TRUE(menu->actions().isEmpty());
}

TEST_F(LightTest, AGroupDeletedByItsParentFirstIsNotDeletedAgain)
{
    auto* owner = new QWidget;
    QMenu* menu = new QMenu(owner);
    Light light;
    light.menu = menu;
    light.createActionGroup();
    add(light, "a", false);
    // The group is a child of this widget and goes with it. The manager is destroyed later, at the
    // end of the test, and must by then see a null group.
    delete owner;
    EXPECT_TRUE(light.group.isNull());
}
